// The time zone window driven as a user would: its look, the message by the stored index,
// every pick by mouse and by arrow keys with the exact bytes of "Zone", an unwritable
// program directory, and its life as a window of the main window.

#include "ui/Layout.h"
#include "app/MainWindow.h"
#include "clock/Zones.h"
#include "platform/Files.h"
#include "settings/TimeZoneWindow.h"
#include "FaultyFileSystem.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <cerrno>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::TestPlatform;

namespace {

const QString kZone = QStringLiteral("Zone");
const QString kNotSaved = QStringLiteral("Time zone NOT saved: the file \"Zone\" cannot be written");

// Builds the stored form of an index: a blank, the decimal index, a blank, then CR LF. For
// example, zoneBytes(7) gives " 7 \r\n", which is five bytes. Any two-digit index would give six
// bytes.
QByteArray zoneBytes(int index)
{
    return QByteArray(" ") + QByteArray::number(index) + QByteArray(" \r\n");
}

// Opens the list with a click, moves onto the entry and clicks it, as the mouse does.
void pickWithMouse(QComboBox* combo, int row)
{
    // Clicking the closed combo drops the list down. The popup appears asynchronously, so the next
    // line waits for it rather than checking once.
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QPoint item = view->visualRect(view->model()->index(row, 0)).center();
    // The list follows the pointer; a move onto the entry from elsewhere makes it current.
    QTest::mouseMove(view->viewport(), QPoint(1, 1));
    QTest::mouseMove(view->viewport(), item);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, item);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, item);
    // Waiting for the popup to fold up means the click has been fully handled, so callers can
    // check the label and the file straight away.
    QTRY_VERIFY(!view->isVisible());
}

// What a screen reader hears of the list: its entry (value) and its description.
QString heard(QComboBox* combo, QAccessible::Text text)
{
    // Reads one text role, such as the value or the description, from the accessibility interface
    // Qt gives for the combo.
    return QAccessible::queryAccessibleInterface(combo)->text(text);
}

// Delivers pending deferred-delete events at once. Objects scheduled with deleteLater are
// therefore destroyed now, and a QPointer to them reads null when the caller checks it.
void destroyClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TimeZoneWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAndControls();
    void listTextsExactly_data();
    void listTextsExactly();

    void openingTellsTheStoredZone_data();
    void openingTellsTheStoredZone();

    void pickWithMouseStoresTheIndex_data();
    void pickWithMouseStoresTheIndex();
    void arrowKeysStoreEverySelection();
    void pickingTheSameEntryAgainWritesAgain();
    void unwritableDirectoryIsToldAndKeepsTheFile();
    void escapeClosesTheWindowOrTheOpenList();

    void menuOpensTheWindowAndTheClockFollows();
    void menuBringsAnOpenWindowForward();
    void closingUnloadsAndReopeningReadsAfresh();

private:
    // init creates this before every test function and every data row, and cleanup deletes it
    // afterwards, so no two runs share it.
    TestPlatform* m_test = nullptr;
};

void TimeZoneWindowTest::init()
{
    // QtTest calls init before each data row, not only once per test function, so each row starts
    // with a new TestPlatform.
    m_test = new TestPlatform;
}

void TimeZoneWindowTest::cleanup()
{
    delete m_test;
    m_test = nullptr;
}

void TimeZoneWindowTest::windowAndControls()
{
    TimeZoneWindow window(m_test->platform());
    QCOMPARE(window.objectName(), QStringLiteral("Form10"));
    QCOMPARE(window.windowTitle(), QStringLiteral("User's Time Zone"));
    // Only the size of the rectangle is compared; its offset is ignored here.
    QCOMPARE(window.size(), twipsRect(0, 0, 7080, 1260).size());
    // Equal minimum and maximum sizes leave the user nothing to resize.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // Of the three title-bar buttons, only the close button is expected; minimize and maximize
    // must be absent.
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));

    auto* frame = window.findChild<QGroupBox*>(nameOf(TimeZoneControl::Frame));
    auto* label = window.findChild<QLabel*>(nameOf(TimeZoneControl::CurrentZone));
    auto* combo = window.findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    // Checked together before any of the three pointers is dereferenced below.
    QVERIFY(frame && label && combo);
    QCOMPARE(frame->title(), QStringLiteral("Time Zone"));
    // The frame's geometry is relative to the window, while the label's and the combo's are
    // relative to the frame, which is their parent.
    QCOMPARE(frame->geometry(), twipsRect(68, 120, 6945, 1095));
    QCOMPARE(label->parentWidget(), frame);
    QCOMPARE(label->geometry(), twipsRect(120, 360, 6735, 375));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QVERIFY(label->font().bold());
    QCOMPARE(combo->parentWidget(), frame);
    QCOMPARE(combo->geometry(), twipsRect(120, 720, 6735, 330));
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->toolTip(), QStringLiteral("Select a time zone"));
    // The list holds one entry per zone in the clock's table; every test here uses indices 0 to 9.
    QCOMPARE(combo->count(), clock::kZoneCount);
}

void TimeZoneWindowTest::listTextsExactly_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    // The texts must match character for character. The row names point out the irregular spacing
    // in rows 6, 8 and 9, so tidying those strings makes this test fail.
    QTest::newRow("0") << 0 << "(GMT - 00:00) Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London";
    QTest::newRow("1") << 1 << "(GMT - 04:00) Atlantic Time (Canada)";
    QTest::newRow("2") << 2 << "(GMT - 05:00) Eastern Time (US & Canada)";
    QTest::newRow("3") << 3 << "(GMT - 06:00) Central Time (US & Canada)";
    QTest::newRow("4") << 4 << "(GMT - 07:00) Mountain Time (US & Canada)";
    QTest::newRow("5") << 5 << "(GMT - 08:00) Pacific Time (US & Canada); Tijuana";
    QTest::newRow("6 leading blank") << 6 << " Hawaii-Aleutian";
    QTest::newRow("7") << 7 << "(GMT) Casablanca, Monrovia";
    QTest::newRow("8 eight trailing blanks") << 8 << "(GMT + 03:00) Finland        ";
    QTest::newRow("9 no blank after semicolon") << 9
        << "(GMT + 10:00) Australian Eastern Standard Time (AEST);New South Wales, Victoria";
}

void TimeZoneWindowTest::listTextsExactly()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    TimeZoneWindow window(m_test->platform());
    auto* combo = window.findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    // itemText is compared untrimmed, so leading and trailing blanks count.
    QCOMPARE(combo->itemText(index), text);
}

void TimeZoneWindowTest::openingTellsTheStoredZone_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("message");

    // The label text for each stored index, in list order; index i maps to opening[i] in the loop
    // below.
    const QString opening[] = {
        QStringLiteral("Kelvora is currently set to GMT Time Zone with DST"),
        QStringLiteral("Kelvora is currently set to Atlantic Time Zone"),
        QStringLiteral("Kelvora is currently set to Eastern Time Zone"),
        QStringLiteral("Kelvora is currently set to Central Time Zone"),
        QStringLiteral("Kelvora is currently set to Mountain Time Zone"),
        QStringLiteral("Kelvora is currently set to Pacific Time Zone"),
        QStringLiteral("Kelvora is currently set to Hawaii-Aleutian Time Zone"),
        QStringLiteral("Kelvora is currently set to GMT"),
        QStringLiteral("Kelvora is currently set to Finland Time Zone"),
        QStringLiteral("Kelvora is currently set to Australian Eastern Standard Time Zone"),
    };
    // One row per valid index, each stored in the exact form that a pick writes.
    for (int i = 0; i < 10; ++i)
        QTest::addRow("index %d", i) << true << zoneBytes(i) << opening[i];

    // The reader accepts the index without its surrounding blanks, and also without a line end.
    QTest::newRow("without the blanks") << true << QByteArray("2\r\n") << opening[2];
    QTest::newRow("no line end") << true << QByteArray(" 5 ") << opening[5];
    // Every stored value outside 0..9, or not a plain integer, leaves the label as a single blank.
    // The same holds for an empty or absent file.
    QTest::newRow("index 10") << true << QByteArray(" 10 \r\n") << " ";
    QTest::newRow("negative") << true << QByteArray("-1 \r\n") << " ";
    QTest::newRow("fraction") << true << QByteArray(" 3.5 \r\n") << " ";
    QTest::newRow("letters") << true << QByteArray("Eastern\r\n") << " ";
    QTest::newRow("empty file") << true << QByteArray() << " ";
    // The explicit length keeps the embedded NUL, which the char-pointer constructor would
    // otherwise stop at.
    QTest::newRow("binary") << true << QByteArray("\0\xff\x01\r\n", 5) << " ";
    // 1 << 20 is 1048576 bytes, all 'x', so opening must cope with a large file that holds no
    // number.
    QTest::newRow("huge garbage") << true << QByteArray(1 << 20, 'x') << " ";
    // With present false, nothing is written, so the window opens with no "Zone" file at all.
    QTest::newRow("missing file") << false << QByteArray() << " ";
}

void TimeZoneWindowTest::openingTellsTheStoredZone()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, stored);
    QFETCH(QString, message);
    // The file is only written for rows that have one.
    if (present)
        m_test->writeFile(kZone, stored);

    TimeZoneWindow window(m_test->platform());
    window.show();
    QCOMPARE(window.findChild<QLabel*>(nameOf(TimeZoneControl::CurrentZone))->text(), message);
    auto* combo = window.findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    // Whatever is stored, the list opens with no entry selected; the stored zone shows only in the
    // label.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    // With no entry chosen, the list tells a screen reader what is set.
    QCOMPARE(heard(combo, QAccessible::Value), QString());
    // For the rows whose label is a lone blank, trimmed() is empty, so the description falls back
    // to "No zone stored".
    QCOMPARE(heard(combo, QAccessible::Description),
             message.trimmed().isEmpty() ? QStringLiteral("No zone stored") : message);
    // Opening writes nothing.
    QCOMPARE(m_test->readFile(kZone), stored);
    // Opening does not create the file when it was absent.
    QCOMPARE(m_test->exists(kZone), present);
}

void TimeZoneWindowTest::pickWithMouseStoresTheIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("clockShows");  // Label5 of the main window in mid-January 2002

    QTest::newRow("0") << 0 << "GMT Time Zone set" << "UK + 0";
    QTest::newRow("1") << 1 << "Atlantic Time Zone set" << "Atlantic - 4";
    QTest::newRow("2") << 2 << "Eastern Time Zone set" << "Eastern - 5";
    QTest::newRow("3") << 3 << "Central Time Zone set" << "Central - 6";
    QTest::newRow("4") << 4 << "Mountain Time Zone set" << "Mountain - 7";
    QTest::newRow("5") << 5 << "Pacific Time Zone set" << "Pacific - 8";
    QTest::newRow("6") << 6 << "Hawaii-Aleutian Time Zone set" << "Hawaii-A - 10";
    QTest::newRow("7") << 7 << "GMT set" << "GMT";
    QTest::newRow("8") << 8 << "Finland Time Zone set" << "Finland + 2";
    QTest::newRow("9") << 9 << "Australian Eastern Standard Time Zone set" << "AEST + 11";
}

void TimeZoneWindowTest::pickWithMouseStoresTheIndex()
{
    QFETCH(int, index);
    QFETCH(QString, message);
    // Pre-stores an index different from the one about to be picked, so the later file check
    // proves the pick wrote it. For example, for index 3 the file starts as " 4 \r\n", and for
    // every other index it starts as " 3 \r\n".
    m_test->writeFile(kZone, zoneBytes(index == 3 ? 4 : 3));

    TimeZoneWindow window(m_test->platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* combo = window.findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    pickWithMouse(combo, index);

    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(window.findChild<QLabel*>(nameOf(TimeZoneControl::CurrentZone))->text(), message);
    // The file holds exactly the picked index in the stored form, and it is five bytes long
    // because every index here is one digit.
    QCOMPARE(m_test->readFile(kZone), zoneBytes(index));
    QCOMPARE(m_test->readFile(kZone).size(), 5);

    // The row names the zone the clock then shows: the list and the clock's table agree.
    QFETCH(QString, clockShows);
    m_test->clock.set(2002, 1, 15, 12, 0, 0);
    // The main window is built after the pick, so it starts from the file the pick wrote.
    MainWindow main(m_test->platform());
    // The zone label is filled by a tick, so one tick runs before it is read.
    main.tick();
    QCOMPARE(main.labelText(FaceLabel::Zone), clockShows);
}

void TimeZoneWindowTest::arrowKeysStoreEverySelection()
{
    TimeZoneWindow window(m_test->platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* combo = window.findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    auto* label = window.findChild<QLabel*>(nameOf(TimeZoneControl::CurrentZone));
    // Focus goes to the list as a keyboard user would give it; the arrow keys below are sent to
    // it.
    combo->setFocus();
    // The test starts with no file, so the first Down must create it.
    QCOMPARE(m_test->exists(kZone), false);

    // From no selection the first Down picks the first entry; each further key stores again.
    const QStringList told = {
        "GMT Time Zone set", "Atlantic Time Zone set", "Eastern Time Zone set",
        "Central Time Zone set", "Mountain Time Zone set", "Pacific Time Zone set",
        "Hawaii-Aleutian Time Zone set", "GMT set", "Finland Time Zone set",
        "Australian Eastern Standard Time Zone set",
    };
    QCOMPARE(told.size(), clock::kZoneCount);
    // After i + 1 presses of Down from no selection, the current entry is i. For example, the
    // first press selects 0 and the tenth selects 9.
    for (int i = 0; i < clock::kZoneCount; ++i) {
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(m_test->readFile(kZone), zoneBytes(i));
        QCOMPARE(label->text(), told[i]);
        // The value heard is the entry's own list text, and the description is the same message as
        // the label.
        QCOMPARE(heard(combo, QAccessible::Value), TimeZoneWindow::listText(i));
        QCOMPARE(heard(combo, QAccessible::Description), told[i]);
    }
    // After ten Downs, the last entry, index 9, is stored.
    QCOMPARE(m_test->readFile(kZone), QByteArray(" 9 \r\n"));

    // Up moves back one entry and stores at once: from 9 it stores " 8 \r\n".
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(m_test->readFile(kZone), QByteArray(" 8 \r\n"));
    QCOMPARE(label->text(), QStringLiteral("Finland Time Zone set"));
    QTest::keyClick(combo, Qt::Key_Up);
    // Two more Ups pass 7 and stop on 6. Only the final write, " 6 \r\n", is checked.
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(m_test->readFile(kZone), QByteArray(" 6 \r\n"));
    QCOMPARE(label->text(), QStringLiteral("Hawaii-Aleutian Time Zone set"));
}

void TimeZoneWindowTest::pickingTheSameEntryAgainWritesAgain()
{
    TimeZoneWindow window(m_test->platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* combo = window.findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    pickWithMouse(combo, 7);
    QCOMPARE(m_test->readFile(kZone), QByteArray(" 7 \r\n"));

    // Somebody else changes the file; picking the shown entry again stores it again.
    m_test->writeFile(kZone, QByteArray(" 2 \r\n"));
    // The list already shows entry 7, so its index does not change here. The file is rewritten
    // anyway, which shows that the window stores on every pick, not only when the index changes.
    pickWithMouse(combo, 7);
    QCOMPARE(m_test->readFile(kZone), QByteArray(" 7 \r\n"));
    QCOMPARE(window.findChild<QLabel*>(nameOf(TimeZoneControl::CurrentZone))->text(), QStringLiteral("GMT set"));
}

void TimeZoneWindowTest::unwritableDirectoryIsToldAndKeepsTheFile()
{
    // Index 3 (Central) is stored, so the file's unchanged content can be recognised after the
    // failed picks.
    m_test->writeFile(kZone, zoneBytes(3));
    TimeZoneWindow window(m_test->platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* combo = window.findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    auto* label = window.findChild<QLabel*>(nameOf(TimeZoneControl::CurrentZone));
    QCOMPARE(label->text(), QStringLiteral("Kelvora is currently set to Central Time Zone"));

    {
        // The directory and its files read-only, for root as for any user.
        test::FaultyFileSystem readOnly;
        // The permission failure lasts as long as readOnly exists; leaving the enclosing block
        // makes the directory writable again.
        readOnly.add(test::FaultyFileSystem::Kind::PermissionDenied);
        pickWithMouse(combo, 2);
        QCOMPARE(label->text(), kNotSaved);
        // The reason is the line's tool tip, and is heard with it.
        QCOMPARE(label->toolTip(), reasonFor(EACCES));
        // The description joins the label's message with the reason, in parentheses.
        QCOMPARE(heard(combo, QAccessible::Description), kNotSaved + QStringLiteral(" (%1)").arg(reasonFor(EACCES)));
        // The failed write leaves the earlier file byte for byte, still " 3 \r\n", not a truncated
        // or partial one.
        QCOMPARE(m_test->readFile(kZone), zoneBytes(3));
        // Down moves the list from 2 to 3, and that store fails the same way.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(label->text(), kNotSaved);
        QCOMPARE(m_test->readFile(kZone), zoneBytes(3));
    }

    // Writable again: the next pick is stored and told as usual.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(label->text(), QStringLiteral("Mountain Time Zone set"));
    QCOMPARE(label->toolTip(), QString());
    QCOMPARE(m_test->readFile(kZone), zoneBytes(4));
}

void TimeZoneWindowTest::escapeClosesTheWindowOrTheOpenList()
{
    m_test->writeFile(kZone, zoneBytes(2));
    // The window is created on the heap and watched through a QPointer, so its deletion on close
    // can be observed.
    QPointer<TimeZoneWindow> window = new TimeZoneWindow(m_test->platform());
    window->show();
    window->activateWindow();
    // The window must be active before focus and the key clicks below reach its list.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* combo = window->findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    // When the window opens, focus lands on the list, so Escape and Alt+Down are sent there.
    QCOMPARE(QApplication::focusWidget(), combo);

    // With the list dropped down, Escape folds it up and leaves the window and the file.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!combo->view()->isVisible());
    QVERIFY(window->isVisible());

    // Then Escape closes the window, which has no button of its own; nothing is written.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    destroyClosedWindows();
    // Null after the deferred deletes have run, which means closing deletes the window rather than
    // just hiding it.
    QVERIFY(window.isNull());
    QCOMPARE(m_test->readFile(kZone), zoneBytes(2));
}

void TimeZoneWindowTest::menuOpensTheWindowAndTheClockFollows()
{
    // 25 October 2002, 21:30:15 local time: daylight saving in force in the US zones.
    m_test->clock.set(2002, 10, 25, 21, 30, 15);
    // Index 7 is stored, which the clock face shows as "GMT".
    m_test->writeFile(kZone, zoneBytes(7));
    MainWindow main(m_test->platform());
    main.show();
    main.tick();
    QCOMPARE(main.labelText(FaceLabel::Zone), QStringLiteral("GMT"));

    // The window does not exist until the menu item is first triggered.
    QVERIFY(!main.findChild<TimeZoneWindow*>());
    main.findChild<QAction*>(nameOf(MenuItem::TimeZone))->trigger();
    // The window is found as a named child of the main window, yet it is also a separate top-level
    // window.
    auto* window = main.findChild<TimeZoneWindow*>(nameOf(TimeZoneControl::Window));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->findChild<QLabel*>(nameOf(TimeZoneControl::CurrentZone))->text(),
             QStringLiteral("Kelvora is currently set to GMT"));

    pickWithMouse(window->findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList)), 2);
    // Picking a zone does not update the clock face by itself; the new zone appears only at the
    // next tick.
    QCOMPARE(main.labelText(FaceLabel::Zone), QStringLiteral("GMT"));
    main.tick();
    // Eastern shows - 4 here, with daylight saving in force, against - 5 in the January row of the
    // pick test.
    QCOMPARE(main.labelText(FaceLabel::Zone), QStringLiteral("Eastern - 4"));
    // In a zone four hours behind UTC, 21:30:15 local is 01:30:15 UTC.
    QCOMPARE(main.labelText(FaceLabel::UtcTime), QStringLiteral("01:30:15  UTC"));
}

void TimeZoneWindowTest::menuBringsAnOpenWindowForward()
{
    // Index 1 (Atlantic) is stored before the window is first opened.
    m_test->writeFile(kZone, zoneBytes(1));
    MainWindow main(m_test->platform());
    main.show();
    QAction* item = main.findChild<QAction*>(nameOf(MenuItem::TimeZone));
    item->trigger();
    QPointer<TimeZoneWindow> first = main.findChild<TimeZoneWindow*>(nameOf(TimeZoneControl::Window));
    QVERIFY(first);
    auto* label = first->findChild<QLabel*>(nameOf(TimeZoneControl::CurrentZone));
    QCOMPARE(label->text(), QStringLiteral("Kelvora is currently set to Atlantic Time Zone"));

    // The file changes behind the window's back; the menu only brings the window forward.
    m_test->writeFile(kZone, zoneBytes(5));
    // The main window is made active first, so the window becoming active after the second trigger
    // can be seen.
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    item->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), first.data());
    // The second trigger creates no second window.
    QCOMPARE(main.findChildren<TimeZoneWindow*>().size(), 1);
    QCOMPARE(main.findChild<TimeZoneWindow*>(nameOf(TimeZoneControl::Window)), first.data());
    QVERIFY(first->isVisible());
    // The label still tells the zone read at the first opening, so bringing the window forward
    // does not read the file again.
    QCOMPARE(label->text(), QStringLiteral("Kelvora is currently set to Atlantic Time Zone"));
}

void TimeZoneWindowTest::closingUnloadsAndReopeningReadsAfresh()
{
    m_test->writeFile(kZone, zoneBytes(1));
    MainWindow main(m_test->platform());
    main.show();
    QAction* item = main.findChild<QAction*>(nameOf(MenuItem::TimeZone));
    item->trigger();
    QPointer<TimeZoneWindow> first = main.findChild<TimeZoneWindow*>(nameOf(TimeZoneControl::Window));
    QVERIFY(first);
    // close() returns true only when the close was accepted.
    QVERIFY(first->close());
    destroyClosedWindows();
    QVERIFY(first.isNull());
    // Closing wrote nothing.
    QCOMPARE(m_test->readFile(kZone), zoneBytes(1));

    // A different index is stored while no window is open, so that reopening can be seen to read
    // the file again.
    m_test->writeFile(kZone, zoneBytes(8));
    item->trigger();
    auto* second = main.findChild<TimeZoneWindow*>(nameOf(TimeZoneControl::Window));
    QVERIFY(second);
    QVERIFY(second->isVisible());
    // The new window's label tells index 8, read from the file just written.
    QCOMPARE(second->findChild<QLabel*>(nameOf(TimeZoneControl::CurrentZone))->text(),
             QStringLiteral("Kelvora is currently set to Finland Time Zone"));
}

QTEST_MAIN(TimeZoneWindowTest)
#include "tst_timezonewindow.moc"
