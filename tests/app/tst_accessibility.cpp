// The windows as assistive technology and the keyboard meet them: each tool window is a
// dialog named by its title, every edit and list box has a name of its own that says what it
// holds, and Tab walks each window's controls in the order they are laid out.

#include "app/MainWindow.h"
#include "eventlog/EventLogWindow.h"
#include "session/SessionWindow.h"
#include "settings/LongitudeWindow.h"
#include "settings/TimeZoneWindow.h"
#include "EventExamples.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace kelvora;
using kelvora::test::nameOf;

namespace {

// Gives the name that assistive technology reads for any object, taken from its accessibility
// interface. An object without an interface gives an empty string, which the callers' non-empty
// and equality checks then reject.
QString accessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The control that has the keyboard focus; the line edit of an editable list box counts as
// the box.
QString focusedControl()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("<none>");
    // An editable list box passes focus to its inner line edit. Mapping that edit back to the
    // box's object name lets the expected Tab orders list boxes by their own names, such as
    // Combo1.
    if (auto* combo = qobject_cast<QComboBox*>(focus->parentWidget()); combo && combo->lineEdit() == focus)
        return combo->objectName();
    return focus->objectName();
}

}  // namespace

// Opens one window per data row through open() and checks what the accessibility layer and the
// keyboard report for it. init and cleanup give every row a fresh platform and main window, so no
// row sees another's state.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowsAreAnnouncedWithTheirTitles_data();
    void windowsAreAnnouncedWithTheirTitles();
    void everyBoxIsNamed_data();
    void everyBoxIsNamed();
    void boxNamesSayWhatTheyHold_data();
    void boxNamesSayWhatTheyHold();
    void tabFollowsTheLayout_data();
    void tabFollowsTheLayout();
    void framesAndLabelsAnnounceTheirOwnCaptions_data();
    void framesAndLabelsAnnounceTheirOwnCaptions();

private:
    QWidget* open(const QString& form);

    // Built anew in init for each row; the main window and every tool window are created from its
    // platform.
    std::unique_ptr<test::TestPlatform> m_env;
    std::unique_ptr<MainWindow> m_main;
    // Owns the tool window opened by open(). It stays empty when the row's form is the main window
    // itself.
    std::unique_ptr<QWidget> m_tool;
    // Handed by reference to EventLogWindow::open. As a member of the test object it outlives
    // every tool window, since cleanup resets m_tool after each row.
    EventLogState m_logState;
};

void AccessibilityTest::init()
{
    m_env = std::make_unique<test::TestPlatform>();
    // Writes the example event log item into the platform's files before anything is built from
    // them.
    m_env->writeFile(QStringLiteral("EventLog"), test::kExampleItem);
    m_main = std::make_unique<MainWindow>(m_env->platform());
}

void AccessibilityTest::cleanup()
{
    // Torn down in reverse order of building: first the tool window, then the main window it may
    // have been opened from, then the platform both were made on.
    m_tool.reset();
    m_main.reset();
    m_env.reset();
}

QWidget* AccessibilityTest::open(const QString& form)
{
    // Form1 is the main window itself: it is shown and returned without touching m_tool.
    if (form == QLatin1String("Form1")) {
        m_main->show();
        return m_main.get();
    }
    if (form == QLatin1String("Form4")) {
        // The session window as the start mark leaves it: some values shown, some empty.
        m_main->tick();
        // Form4 is reached through the start-elapsed-time menu item after one tick. The session
        // window this creates is then looked up by name among the main window's children.
        m_main->menuItem(MenuItem::StartElapsedTime)->trigger();
        m_tool.reset(m_main->findChild<QWidget*>(nameOf(SessionControl::Window)));
        // Detached into a top-level window that keeps its window flags, so m_tool holds it alone
        // and it shows as a window of its own. If the lookup found nothing, m_tool stays empty and
        // the caller's QVERIFY fails.
        if (m_tool)
            m_tool->setParent(nullptr, m_tool->windowFlags());
    } else if (form == QLatin1String("Form10"))
        m_tool = std::make_unique<TimeZoneWindow>(m_env->platform());
    else if (form == QLatin1String("Form11"))
        m_tool = std::make_unique<LongitudeWindow>(m_env->platform());
    else
        m_tool.reset(EventLogWindow::open(*m_main, m_env->platform(), m_logState, nullptr));
    // Any form not named above (Form12 in these rows) falls to the event log window. Whatever tool
    // was made is shown, and a null pointer is returned as it is.
    if (m_tool)
        m_tool->show();
    return m_tool.get();
}

void AccessibilityTest::windowsAreAnnouncedWithTheirTitles_data()
{
    QTest::addColumn<QString>("form");
    // The role travels as an int and is compared as one, so a mismatch prints as a plain number.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    // The main window is expected as a plain window, with its title's trailing spaces kept
    // exactly; each tool window is expected as a dialog named by its title.
    QTest::newRow("main window") << "Form1" << int(QAccessible::Window) << "Kelvora  ";
    QTest::newRow("time zone") << "Form10" << int(QAccessible::Dialog) << "User's Time Zone";
    QTest::newRow("longitude") << "Form11" << int(QAccessible::Dialog) << "Observer's Longitude";
    QTest::newRow("event log") << "Form12" << int(QAccessible::Dialog) << "Event Log";
}

void AccessibilityTest::windowsAreAnnouncedWithTheirTitles()
{
    QFETCH(QString, form);
    QFETCH(int, role);
    QFETCH(QString, name);

    QWidget* window = open(form);
    QVERIFY(window);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void AccessibilityTest::everyBoxIsNamed_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("boxes");  // how many edit and list boxes the window has

    QTest::newRow("main window") << "Form1" << 0;
    QTest::newRow("time zone") << "Form10" << 1;
    // Form11 counts seven boxes: Combo1, Text1 to Text3, Combo2, Text4 and Text5, the same boxes
    // named in boxNamesSayWhatTheyHold_data.
    QTest::newRow("longitude") << "Form11" << 7;
    QTest::newRow("event log") << "Form12" << 1;
}

void AccessibilityTest::everyBoxIsNamed()
{
    QFETCH(QString, form);
    QFETCH(int, boxes);

    QWidget* window = open(form);
    QVERIFY(window);
    QStringList names;
    // findChildren searches recursively, so boxes inside group boxes are found too.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget)
            && !qobject_cast<QPlainTextEdit*>(widget))
            continue;
        // The line edit inside an editable list box is part of it: it has the focus and
        // announces the box by the box's name.
        auto* combo = qobject_cast<QComboBox*>(widget);
        if (auto* owner = qobject_cast<QComboBox*>(widget->parentWidget()); owner && owner->lineEdit() == widget)
            continue;
        // An editable box must announce the same name through its line edit as the box carries,
        // because the line edit is what takes focus.
        if (combo && combo->isEditable())
            QCOMPARE(accessibleName(combo->lineEdit()), combo->accessibleName());
        // On Linux a list box offers its current text as its name and is labelled by its
        // accessible name (Qt's AT-SPI bridge); elsewhere the name is the accessible name.
        const QString name = combo ? combo->accessibleName() : accessibleName(widget);
        // A blank or whitespace-only name fails and reports the widget's object name. A name
        // already collected fails as a duplicate, so no two boxes in one window sound alike.
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(widget->objectName() + QStringLiteral(": ") + name));
        names << name;
    }
    // The count of named boxes must equal the row's number, zero for the main window, so no box is
    // missed or extra.
    QCOMPARE(names.size(), boxes);
}

void AccessibilityTest::boxNamesSayWhatTheyHold_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("Form10 Combo1") << "Form10" << "Combo1" << "Time zone";
    QTest::newRow("Form11 Combo1") << "Form11" << "Combo1" << "Hemisphere, W or E (degrees, minutes and seconds)";
    QTest::newRow("Form11 Text1") << "Form11" << "Text1" << "Longitude degrees (degrees, minutes and seconds)";
    QTest::newRow("Form11 Text2") << "Form11" << "Text2" << "Longitude minutes (degrees, minutes and seconds)";
    QTest::newRow("Form11 Text3") << "Form11" << "Text3" << "Longitude seconds (degrees, minutes and seconds)";
    QTest::newRow("Form11 Command1") << "Form11" << "Command1" << "Enter the longitude (degrees, minutes and seconds)";
    QTest::newRow("Form11 Combo2") << "Form11" << "Combo2" << "Hemisphere, W or E (decimal degrees)";
    QTest::newRow("Form11 Text4") << "Form11" << "Text4" << "Longitude whole degrees (decimal degrees)";
    QTest::newRow("Form11 Text5") << "Form11" << "Text5" << "Longitude hundredths of a degree (decimal degrees)";
    QTest::newRow("Form11 Command4") << "Form11" << "Command4" << "Enter the longitude (decimal degrees)";
    QTest::newRow("Form11 Label6") << "Form11" << "Label6" << "Decimal point";
    QTest::newRow("Form11 Command2") << "Form11" << "Command2" << "Clear";
    QTest::newRow("Form12 Text1") << "Form12" << "Text1" << "Event log records";
    QTest::newRow("Form12 Command3") << "Form12" << "Command3" << "Save Log As";
    QTest::newRow("Form1 Command2") << "Form1" << "Command2" << "Capture Event Time to File";
    // A display label is read by its text and described by what it shows.
    QTest::newRow("Form1 Label3") << "Form1" << "Label3" << "21:30:15";
}

void AccessibilityTest::boxNamesSayWhatTheyHold()
{
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QString, name);

    // The clock is set so Form1's Label3 shows 21:30:15, the name its row expects.
    m_env->clock.set(2002, 10, 25, 21, 30, 15);
    QWidget* window = open(form);
    QVERIFY(window);
    auto* widget = window->findChild<QWidget*>(control);
    QVERIFY(widget);
    QWidget* announced = widget;
    // A list box is checked by its accessibleName property. When it is editable, its line edit
    // becomes the widget whose announced name is checked below; a non-editable box is not checked
    // again through its interface.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QCOMPARE(combo->accessibleName(), name);
        if (combo->isEditable())
            announced = combo->lineEdit();
    }
    if (!qobject_cast<QComboBox*>(announced))
        QCOMPARE(accessibleName(announced), name);
    // Only the main window's controls must also carry a non-empty description.
    if (form == QLatin1String("Form1")) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    }
}

void AccessibilityTest::tabFollowsTheLayout_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("order");  // from the first control, round to it again

    QTest::newRow("main window") << "Form1" << QStringList{"Command2"};
    QTest::newRow("time zone") << "Form10" << QStringList{"Combo1"};
    QTest::newRow("longitude") << "Form11"
        << QStringList{"Combo1", "Text1", "Text2", "Text3", "Command1", "Combo2", "Text4", "Text5",
                       "Command4", "Command2", "Command3"};
    QTest::newRow("event log") << "Form12" << QStringList{"Text1", "Command1", "Command3", "Command2", "Command4"};
}

void AccessibilityTest::tabFollowsTheLayout()
{
    QFETCH(QString, form);
    QFETCH(QStringList, order);

    QWidget* window = open(form);
    QVERIFY(window);
    // Key clicks reach the focused widget of the active window, so the window is activated and
    // waited for before focus is placed.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* first = window->findChild<QWidget*>(order.first());
    QVERIFY(first);
    // TabFocusReason places focus as Tab would, and QTRY_COMPARE waits for the focus change to
    // arrive.
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusedControl(), order.first());

    QStringList walked{focusedControl()};
    // One Tab per listed control walks the whole cycle and back to the start. For Form11's eleven
    // controls the walk holds twelve names and ends on Combo1 again; for Form10 it is Combo1
    // twice.
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Each click goes to whatever has focus now, which for an editable box is its line edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focusedControl();
    }
    QCOMPARE(walked, order + QStringList{order.first()});
    // Tab typed nothing into the boxes it passed.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        QVERIFY2(!edit->text().contains(QLatin1Char('\t')), qPrintable(edit->objectName()));
}

void AccessibilityTest::framesAndLabelsAnnounceTheirOwnCaptions_data()
{
    QTest::addColumn<QString>("form");

    QTest::newRow("main window") << "Form1";
    QTest::newRow("session, frames in frames and empty values") << "Form4";
    QTest::newRow("time zone") << "Form10";
    QTest::newRow("longitude") << "Form11";
    QTest::newRow("event log") << "Form12";
}

void AccessibilityTest::framesAndLabelsAnnounceTheirOwnCaptions()
{
    QFETCH(QString, form);

    m_env->clock.set(2002, 10, 25, 21, 30, 15);
    QWidget* window = open(form);
    QVERIFY(window);
    // Drops access-key markers. A doubled ampersand stands for a literal one and is parked as \x01
    // while single ampersands are removed, so "&Save && Close" becomes "Save & Close".
    const auto withoutAccessKey = [](QString text) {
        text.replace(QLatin1String("&&"), QLatin1String("\x01"));
        text.remove(QLatin1Char('&'));
        return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    };
    int frames = 0;
    int emptyLabels = 0;
    // Every frame, shown or hidden, is counted and must be announced by its title, without access
    // keys and trimmed.
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        ++frames;
        QCOMPARE(accessibleName(frame), withoutAccessKey(frame->title()).trimmed());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // A label named on purpose says what it is (a picture, a decimal point); any other
        // is announced by its own text, even an empty one.
        if (!label->accessibleName().isEmpty() || !label->isVisibleTo(window))
            continue;
        // Blank labels are counted here and still go through the comparison below, which expects
        // their announced name to equal their text exactly.
        if (label->text().trimmed().isEmpty())
            ++emptyLabels;
        QVERIFY2(accessibleName(label) == withoutAccessKey(label->text()),
                 qPrintable(label->objectName() + QStringLiteral(" is announced as '") + accessibleName(label)
                            + QStringLiteral("' instead of '") + label->text() + QLatin1Char('\'')));
    }
    if (form == QLatin1String("Form4")) {
        // For Form4, 17 frames are counted across the nested frames.
        QCOMPARE(frames, 17);
        QVERIFY(emptyLabels > 0);  // the end and elapsed values before the end mark
    }
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
