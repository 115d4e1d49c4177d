// The calendar, the map, the information window and the About message, opened from the main
// window's menus as a user would.

#include "accessories/About.h"
#include "accessories/CalendarWindow.h"
#include "accessories/InformationWindow.h"
#include "accessories/MapWindow.h"
#include "app/MainWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

using namespace kelvora;
using kelvora::test::nameOf;

namespace {

// Collects every child of the main window with the given object name, so a caller can count
// windows and not just find one.
template <class Window>
QList<Window*> windowsOf(const MainWindow& main, const char* name)
{
    return main.findChildren<Window*>(QString::fromLatin1(name));
}

}  // namespace

// init gives each test a fresh fake platform and a shown main window, and cleanup tears them down,
// so no window or recorded message carries over from one test to the next.
class AccessoryWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openOnceAndComeForward_data();
    void openOnceAndComeForward();
    void closingUnloadsTheCalendarAndTheMap_data();
    void closingUnloadsTheCalendarAndTheMap();
    void calendarWindow();
    void mapPictureAtItsOwnSize();

    void informationTextLayout();
    void informationWindow();
    void informationStaysLoadedWhenClosed();
    void informationTextIsSelectableNotEditable();

    void aboutMessage();

private:
    // The fake platform records dialogs in dialogs.messages rather than showing them, and
    // aboutMessage reads that list.
    std::unique_ptr<test::TestPlatform> m_env;
    std::unique_ptr<MainWindow> m_main;
};

void AccessoryWindowsTest::init()
{
    m_env = std::make_unique<test::TestPlatform>();
    m_main = std::make_unique<MainWindow>(m_env->platform());
    // The main window is shown, so windows that its menus open can become visible.
    m_main->show();
}

void AccessoryWindowsTest::cleanup()
{
    // The main window was built from m_env's platform, so it is destroyed first and never outlives
    // that platform.
    m_main.reset();
    m_env.reset();
}

void AccessoryWindowsTest::openOnceAndComeForward_data()
{
    // The menu item is stored as an int and turned back into a MenuItem with static_cast when
    // fetched.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("calendar") << int(MenuItem::ViewCalendar) << nameOf(CalendarControl::Window) << "Calendar";
    QTest::newRow("map") << int(MenuItem::TimeZoneMap) << nameOf(MapControl::Window) << "Kelvora World Time Zone Map";
    QTest::newRow("information") << int(MenuItem::AboutTime) << nameOf(InformationControl::Window) << "Information";
}

void AccessoryWindowsTest::openOnceAndComeForward()
{
    QFETCH(int, item);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QAction* action = m_main->menuItem(static_cast<MenuItem>(item));

    action->trigger();
    // Exactly one match shows that the first trigger created a single window under that name.
    const QList<QWidget*> first = m_main->findChildren<QWidget*>(name);
    QCOMPARE(first.size(), 1);
    QWidget* window = first.first();
    QVERIFY(window->isWindow());
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->accessibleName(), caption);
    // None of these three windows offers a maximise button.
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));

    // Minimised, then chosen again: the same window comes back, no second one opens.
    window->showMinimized();
    action->trigger();
    // Comparing whole pointer lists shows the second trigger reused the same window and added no
    // second one.
    QCOMPARE(m_main->findChildren<QWidget*>(name), first);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
}

void AccessoryWindowsTest::closingUnloadsTheCalendarAndTheMap_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("calendar") << int(MenuItem::ViewCalendar) << nameOf(CalendarControl::Window);
    QTest::newRow("map") << int(MenuItem::TimeZoneMap) << nameOf(MapControl::Window);
}

void AccessoryWindowsTest::closingUnloadsTheCalendarAndTheMap()
{
    QFETCH(int, item);
    QFETCH(QString, name);
    QAction* action = m_main->menuItem(static_cast<MenuItem>(item));
    action->trigger();
    // A QPointer becomes null when its object is deleted, so it can tell a deleted window from a
    // hidden one.
    QPointer<QWidget> window = m_main->findChild<QWidget*>(name);
    QVERIFY(window);
    QVERIFY(window->close());
    // QTRY_VERIFY keeps processing events until the pointer is null, which gives deferred deletion
    // time to run. Closing these two windows deletes them.
    QTRY_VERIFY(!window);
    // After the unload, triggering the item again must build one new, visible window.
    action->trigger();
    QCOMPARE(m_main->findChildren<QWidget*>(name).size(), 1);
    QVERIFY(m_main->findChild<QWidget*>(name)->isVisible());
}

void AccessoryWindowsTest::calendarWindow()
{
    m_main->menuItem(MenuItem::ViewCalendar)->trigger();
    auto* window = m_main->findChild<CalendarWindow*>(nameOf(CalendarControl::Window));
    QVERIFY(window);
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    // Equal minimum and maximum sizes mean the calendar window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    auto* calendar = window->findChild<QCalendarWidget*>(nameOf(CalendarControl::MonthView));
    QVERIFY(calendar);
    QCOMPARE(calendar->pos(), QPoint(3, 1));
    QVERIFY(!calendar->accessibleName().isEmpty());
    // In the control's own settings: today selected, and room for every day.
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    QVERIFY(calendar->width() >= calendar->minimumSizeHint().width());
    QVERIFY(calendar->height() >= calendar->minimumSizeHint().height());
    QVERIFY(window->rect().contains(calendar->geometry()));
    // From the keyboard: the arrow keys move the day.
    calendar->setFocus();
    const QDate before = calendar->selectedDate();
    // The key goes to the calendar's focus child when it has one, since that child handles the
    // arrows. Otherwise it goes to the calendar itself.
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
    // One Right press moves the selection one day later; for example, a selected 10th becomes the
    // 11th.
    QCOMPARE(calendar->selectedDate(), before.addDays(1));
}

void AccessoryWindowsTest::mapPictureAtItsOwnSize()
{
    m_main->menuItem(MenuItem::TimeZoneMap)->trigger();
    auto* window = m_main->findChild<MapWindow*>(nameOf(MapControl::Window));
    QVERIFY(window);
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!window->windowIcon().isNull());
    // Both expected sizes are the twips divided by 15: 12855 / 15 = 857 and 8535 / 15 = 569.
    QCOMPARE(window->size(), QSize(857, 569));  // 12855 x 8535 twips
    QCOMPARE(window->minimumSize(), window->maximumSize());

    auto* picture = window->findChild<QLabel*>(nameOf(MapControl::Picture));
    QVERIFY(picture);
    // The label starts 32 by 24 pixels above and left of the client area. Its far edges land
    // exactly on the window's: -32 + 889 = 857 and -24 + 593 = 569.
    QCOMPARE(picture->geometry(), QRect(-32, -24, 889, 593));
    QCOMPARE(picture->frameShape(), QFrame::NoFrame);
    QVERIFY(!picture->hasScaledContents());
    QVERIFY(!picture->accessibleName().isEmpty());

    const QPixmap pixmap = picture->pixmap();
    // With scaling off, the pixmap keeps its own 916 x 619 size even though it is larger than the
    // 889 x 593 label.
    QCOMPARE(pixmap.size(), QSize(916, 619));
    // The stored picture is a JPEG.
    QFile file(MapWindow::picturePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(3) == QByteArray("\xFF\xD8\xFF"));
}

void AccessoryWindowsTest::informationTextLayout()
{
    const QByteArray bytes = InformationWindow::informationText().toUtf8();
    QVERIFY(!bytes.isEmpty());
    // CR LF line ends only, none at the very end.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    // With no line end at the very end, the split below yields no empty last element, so the last
    // section ends on its last paragraph.
    QVERIFY(!bytes.endsWith('\n'));
    for (const char c : bytes)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "plain ASCII");

    // Splitting on LF leaves a CR at the end of each line but the last; the lambda chops it off
    // before any comparison.
    const QList<QByteArray> lines = bytes.split('\n');
    const QByteArray rule(31, '~');
    QStringList headings;
    QList<int> paragraphs;
    int i = 0;
    const auto text = [&](int n) { return lines.at(n).endsWith('\r') ? lines.at(n).chopped(1) : lines.at(n); };
    // Each pass reads one section: its heading, an optional abbreviation, one blank line, its
    // paragraphs, and then, except after the last section, the rule.
    while (i < lines.size()) {
        // Heading "~ Name ~", its abbreviation line where there is one, one empty line.
        const QByteArray heading = text(i);
        QVERIFY2(heading.startsWith("~ ") && heading.endsWith(" ~") && heading.size() > 4, heading.constData());
        headings << QString::fromLatin1(heading);
        ++i;
        // An abbreviation line is optional; when present, it must be wrapped in parentheses.
        if (text(i).startsWith('(')) {
            QVERIFY2(text(i).endsWith(')'), text(i).constData());
            ++i;
        }
        QVERIFY(text(i).isEmpty());
        ++i;
        // Paragraphs: one non-empty line each, each followed by one empty line, until the
        // rule; the last section ends with its last paragraph.
        int count = 0;
        while (i < lines.size() && text(i) != rule) {
            QVERIFY2(!text(i).isEmpty() && !text(i).startsWith("~"), qPrintable(QStringLiteral("line %1").arg(i + 1)));
            ++count;
            ++i;
            // Reaching the end right after a paragraph ends the last section; that section has no
            // blank line after its text.
            if (i == lines.size())
                break;
            QVERIFY2(text(i).isEmpty(), qPrintable(QStringLiteral("line %1").arg(i + 1)));
            ++i;
        }
        paragraphs << count;
        if (i < lines.size()) {
            QCOMPARE(text(i), rule);
            QVERIFY(text(i + 1).isEmpty());
            QVERIFY(text(i + 2).isEmpty());
            // The step of three skips the rule and the two blank lines after it, landing on the
            // next heading.
            i += 3;
        }
    }
    QCOMPARE(headings, (QStringList{"~ Local Time ~", "~ Universal Time Coordinated ~", "~ Greenwich Sidereal Time ~",
                                    "~ Local Sidereal Time ~", "~ Julian Dates ~"}));
    // The number of paragraphs in each of the five sections, in order; for example, the Universal
    // Time section has eight.
    QCOMPARE(paragraphs, (QList<int>{1, 8, 2, 4, 5}));
    // Four rules with a CR LF after each separate the five sections, and no rule follows the last
    // one.
    QCOMPARE(bytes.count(rule + "\r\n"), 4);
}

void AccessoryWindowsTest::informationWindow()
{
    m_main->menuItem(MenuItem::AboutTime)->trigger();
    auto* window = m_main->findChild<InformationWindow*>(nameOf(InformationControl::Window));
    QVERIFY(window);
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());
    auto* text = window->findChild<QTextEdit*>(nameOf(InformationControl::Text));
    auto* close = window->findChild<QPushButton*>(nameOf(InformationControl::Close));
    QVERIFY(text && close);
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->geometry(), QRect(6, 8, 625, 243));
    // The text box holds its line ends as LF, so the expected text has each CR LF replaced before
    // comparing.
    QCOMPARE(text->toPlainText(), InformationWindow::informationText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(text->document()->defaultTextOption().alignment() & Qt::AlignHCenter);
    QVERIFY(!text->accessibleName().isEmpty());
    // The text is longer than the box: it scrolls.
    QVERIFY(text->verticalScrollBar()->maximum() > 0);

    QCOMPARE(close->text(), QStringLiteral("Close"));
    QCOMPARE(close->toolTip(), QStringLiteral("Close this window."));
    // The button is at least as wide as its text needs, lies inside the window and does not cover
    // the text.
    QVERIFY(close->width() >= close->sizeHint().width());
    QVERIFY(window->rect().contains(close->geometry()));
    QVERIFY(!close->geometry().intersects(text->geometry()));
}

void AccessoryWindowsTest::informationStaysLoadedWhenClosed()
{
    QAction* action = m_main->menuItem(MenuItem::AboutTime);
    action->trigger();
    // A QPointer shows whether the window is deleted or merely hidden.
    QPointer<InformationWindow> window = m_main->findChild<InformationWindow*>(nameOf(InformationControl::Window));
    auto* text = window->findChild<QTextEdit*>(nameOf(InformationControl::Text));
    const QString shown = text->toPlainText();
    // The scroll position is moved to the bottom so the test can later show that the reader's
    // place was kept.
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    const QPoint place = window->pos();

    // Close hides the window; it stays loaded.
    QTest::mouseClick(window->findChild<QPushButton*>(nameOf(InformationControl::Close)), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // Processing events lets any deferred deletion run, so the pointer check after it proves the
    // window is still loaded.
    QCoreApplication::processEvents();
    QVERIFY(window);

    // The close box does the same.
    action->trigger();
    QVERIFY(window->isVisible());
    QVERIFY(window->close());
    QCoreApplication::processEvents();
    QVERIFY(window);
    QVERIFY(!window->isVisible());

    // Chosen again: the same window, place and text, and the reader's place in the text.
    action->trigger();
    QCOMPARE(m_main->findChildren<InformationWindow*>(nameOf(InformationControl::Window)).size(), 1);
    QVERIFY(window->isVisible());
    QCOMPARE(window->pos(), place);
    QCOMPARE(text->toPlainText(), shown);
    // Still at the bottom means the same text widget, with its state, came back.
    QCOMPARE(text->verticalScrollBar()->value(), text->verticalScrollBar()->maximum());
}

void AccessoryWindowsTest::informationTextIsSelectableNotEditable()
{
    m_main->menuItem(MenuItem::AboutTime)->trigger();
    auto* text = m_main->findChild<QTextEdit*>(nameOf(InformationControl::Text));
    QVERIFY(text);
    const QString before = text->toPlainText();
    text->setFocus();
    QTest::keyClicks(text->viewport(), QStringLiteral("xyz"));
    QTest::keyClick(text->viewport(), Qt::Key_Delete);
    QTest::keyClick(text->viewport(), Qt::Key_Backspace);
    // Typed characters, Delete and Backspace leave the read-only text unchanged.
    QCOMPARE(text->toPlainText(), before);

    // Selected from the keyboard and copied.
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    QTest::keyClick(text->viewport(), Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home goes to the start of the text, and Shift+End selects to the end of that first
    // line, which is the first heading.
    QTest::keyClick(text->viewport(), Qt::Key_End, Qt::ShiftModifier);
    QVERIFY(text->textCursor().hasSelection());
    const QString line = text->textCursor().selectedText();
    QCOMPARE(line, QStringLiteral("~ Local Time ~"));
    text->copy();
    // copy() places the selected heading on the system clipboard, where the test reads it back.
    QCOMPARE(QGuiApplication::clipboard()->text(), line);
}

void AccessoryWindowsTest::aboutMessage()
{
    m_main->menuItem(MenuItem::About)->trigger();
    // The fake platform records the message box instead of showing it, so exactly one entry must
    // appear.
    QCOMPARE(m_env->dialogs.messages.size(), 1);
    const auto& message = m_env->dialogs.messages.first();
    QCOMPARE(message.title, QStringLiteral("Kelvora"));
    const QStringList lines = message.text.split(QStringLiteral("\r\n"));
    // Exactly six parts means the text has no trailing CR LF; one would add an empty seventh part.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("Kelvora"));
    QCOMPARE(lines[1], QStringLiteral("version 3.3.2"));
    QCOMPARE(lines[2], QStringLiteral("Released 2002 10 25"));
    QCOMPARE(lines[3], QStringLiteral("by: ") + Maker::name());
    QVERIFY(!Maker::name().trimmed().isEmpty());
    QCOMPARE(lines[4], Maker::email());
    // One @ with no white space on either side, and a final dot followed only by lowercase
    // letters.
    QVERIFY(QRegularExpression(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[a-z]+$")).match(lines[4]).hasMatch());
    // The maker's web page: the user guide beside the program, by its file address.
    const QString guide = QCoreApplication::applicationDirPath() + QStringLiteral("/guide/index.html");
    QVERIFY2(QFileInfo(guide).isFile(), qPrintable(guide));
    QCOMPARE(lines[5], QStringLiteral("file://") + guide);
    QVERIFY(QUrl(lines[5], QUrl::StrictMode).isValid());
    // Only lines ending in CR LF: no stray CR or LF inside a line.
    for (const QString& line : lines)
        QVERIFY(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
}

// QTEST_MAIN creates the application and runs each private slot in turn, with init and cleanup
// around each test.
QTEST_MAIN(AccessoryWindowsTest)
#include "tst_accessorywindows.moc"
