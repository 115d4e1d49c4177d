// The Sky Alarms window as the observer meets it: an alarm put together and added from the
// keyboard, switched off and on, changed and removed, each stored at once; the rows that never
// ring say why; damaged lines shown and kept byte for byte; a file that takes no write keeps
// the list as it was; the cells read by a screen reader.

#include "sky/SkyAlarmsModel.h"
#include "sky/SkyAlarmsWindow.h"

#include "clock/Face.h"
#include "formats/LongitudeLine.h"
#include "FakeMainWindow.h"
#include "LayoutChecks.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimeZone>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::FakeMainWindow;
using kelvora::test::TestPlatform;

namespace {

// Passed to computeFace as the zone table's Eastern, so the face's 12:00 on 7 March lines up with
// the clock's 17:00 UTC that open() sets, five hours apart.
constexpr int kEastern = 2;

}  // namespace

// Each slot gets a fresh platform and fake main window from init, writes whatever files it needs,
// and only then calls open(), because the window shows what is stored when it is built.
class SkyAlarmsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Writes New York's latitude and two targets, Vega and Deneb, for every test; a test that
    // wants no latitude deletes the file again.
    void init();
    // The window goes first, before the fake main window and the platform it was built on.
    void cleanup();

    // Each _data slot feeds its rows to the slot of the same name, read there with QFETCH.
    void alarmAddedFromTheKeyboardIsStored_data();
    void alarmAddedFromTheKeyboardIsStored();
    void switchChangeAndRemoveStoreAtOnce();
    void onBoxSetByAScreenReader();
    void rowsThatNeverRingSayWhy_data();
    void rowsThatNeverRingSayWhy();
    void damagedLinesStayUntilTheUserSays();
    void fileThatTakesNoWriteKeepsTheList();
    void screenReaderHearsEveryCell();
    void nothingIsCutOffOrOverlaps();

private:
    // Sets the clock and the face, then builds and shows the window.
    SkyAlarmsWindow* open();
    template <class Widget>
    Widget* child(SkyAlarmsControl control) const
    {
        // Looks the control up by the object name test::nameOf gives it; null when no widget of
        // that type carries the name.
        return m_window->findChild<Widget*>(test::nameOf(control));
    }
    QString cell(int row, int column) const
    {
        // Reads the model's display text, the same text the table draws.
        return m_window->model().data(m_window->model().index(row, column)).toString();
    }
    // Alt and the underlined letter, as the user reaches a button.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); }

    // Outlives m_window, which keeps the platform it was given.
    std::unique_ptr<TestPlatform> m_env;
    std::unique_ptr<FakeMainWindow> m_main;
    std::unique_ptr<SkyAlarmsWindow> m_window;
};

void SkyAlarmsWindowTest::init()
{
    m_env = std::make_unique<TestPlatform>();
    m_main = std::make_unique<FakeMainWindow>();
    m_env->writeFile(QStringLiteral("Userlatitude"), "N40.71\r\n");
    m_env->writeFile(QStringLiteral("Targets"), "Vega\t18.615649\t+38.78369\r\nDeneb\t20.690532\t+45.28034\r\n");
}

void SkyAlarmsWindowTest::cleanup()
{
    m_window.reset();
    m_main.reset();
    m_env.reset();
}

SkyAlarmsWindow* SkyAlarmsWindowTest::open()
{
    // 7 March 2026, 12:00 EST in New York.
    m_env->clock.set(QDateTime(QDate(2026, 3, 7), QTime(17, 0), QTimeZone::utc()));
    // The reading {2026, 3, 7, 12, 0, 0} is local time on the Eastern face, which is 17:00 UTC,
    // the instant the clock was set to just above.
    m_main->shownFace = clock::computeFace({2026, 3, 7, 12, 0, 0}, kEastern, clock::parseLongitude("W074.00"));
    m_window = std::make_unique<SkyAlarmsWindow>(*m_main, m_env->platform());
    m_window->show();
    // Only warns; a window that never got focus shows up later, in the focus checks of the
    // keyboard tests.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the window did not become active");
    return m_window.get();
}

void SkyAlarmsWindowTest::alarmAddedFromTheKeyboardIsStored_data()
{
    // In these rows 0 is Sunset, 6 civil dawn, 10 transit and 11 rising; from 10 up the target box
    // is enabled.
    QTest::addColumn<int>("eventDown");   // Down presses in the event box from the first, Sunset
    QTest::addColumn<int>("targetDown");  // Down presses in the target box (Vega first)
    QTest::addColumn<QString>("altitude");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<bool>("switchOff");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("next");  // the row's next ring, from PyEphem's instants (see tst_skyalarms)
    // Sunset comes at 22:54 UTC, 17:54 EST, and the alarm is 30 minutes earlier, so the next ring
    // is 17:24.
    QTest::newRow("sunset, half an hour before") << 0 << 0 << QString() << QStringLiteral("-30") << false
                                                 << QByteArray("sunset\t-30\ton\r\n")
                                                 << QStringLiteral("Sat 7 Mar 17:24 (event at 17:54)");
    // A row switched off shows "Off" rather than a time.
    QTest::newRow("civil dawn, off") << 6 << 0 << QString() << QStringLiteral("0") << true
                                     << QByteArray("civil dawn\t0\toff\r\n") << QStringLiteral("Off");
    // The next column is left empty here, so the test only checks that the cell names an event
    // time.
    QTest::newRow("transit of Deneb") << 10 << 1 << QString() << QStringLiteral("5") << false
                                      << QByteArray("transit\t5\ton\tDeneb\r\n") << QString();
    // Vega passes 30 degrees at 07:05:20 UTC, which is 02:05 on this face with no daylight saving;
    // 10 minutes after gives 02:15.
    QTest::newRow("Vega above 30 degrees") << 11 << 0 << QStringLiteral("30") << QStringLiteral("10") << false
                                           << QByteArray("rising\t10\ton\tVega\t30\r\n")
                                           << QStringLiteral("Sun 8 Mar 02:15 (event at 02:05)");
}

void SkyAlarmsWindowTest::alarmAddedFromTheKeyboardIsStored()
{
    QFETCH(int, eventDown);
    QFETCH(int, targetDown);
    QFETCH(QString, altitude);
    QFETCH(QString, offset);
    QFETCH(bool, switchOff);
    QFETCH(QByteArray, stored);
    QFETCH(QString, next);
    open();
    auto* eventBox = child<QComboBox>(SkyAlarmsControl::Event);
    QVERIFY(eventBox);
    // The Down presses must reach the event box, so it takes focus first.
    eventBox->setFocus();
    for (int i = 0; i < eventDown; ++i)
        QTest::keyClick(eventBox, Qt::Key_Down);
    // The target box is enabled exactly for the events that need a target.
    QVERIFY(child<QComboBox>(SkyAlarmsControl::Target)->isEnabled() == (eventDown >= 10));
    if (eventDown >= 10) {
        // From the event box, Tab leads to the target box; the check fails if the tab order
        // changes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), test::nameOf(SkyAlarmsControl::Target));
        for (int i = 0; i < targetDown; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    if (!altitude.isEmpty()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), test::nameOf(SkyAlarmsControl::Altitude));
        // Ctrl+A selects the box's current text, so the typed digits replace it rather than being
        // added to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), altitude);
    }
    // Alt+F reaches the offset by its caption.
    press(Qt::Key_F);
    QCOMPARE(QApplication::focusWidget()->objectName(), test::nameOf(SkyAlarmsControl::Offset));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), offset);
    if (switchOff) {
        press(Qt::Key_O);
        // Waited for, since an access key's click lands a moment later.
        QTRY_VERIFY(!child<QCheckBox>(SkyAlarmsControl::On)->isChecked());
    }
    // A button's access key clicks it a moment later, as the button is seen going down.
    press(Qt::Key_A);
    // The file is polled until the button's delayed click has stored the line.
    QTRY_COMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), stored);
    // The model gains exactly one row.
    QCOMPARE(m_window->model().rowCount(), 1);
    QVERIFY2(m_window->message().startsWith(QStringLiteral("Added: ")), qPrintable(m_window->message()));
    if (!next.isEmpty())
        QCOMPARE(cell(0, SkyAlarmsModel::NextColumn), next);
    else
        QVERIFY(cell(0, SkyAlarmsModel::NextColumn).contains(QStringLiteral(" (event at ")));
}

// Each edit must reach the file before the next key is pressed, which is why every step polls the
// file.
void SkyAlarmsWindowTest::switchChangeAndRemoveStoreAtOnce()
{
    m_env->writeFile(QStringLiteral("SkyAlarms"), "sunset\t-30\ton\r\nmoonrise\t0\ton\r\n");
    open();
    auto* table = child<QTableView>(SkyAlarmsControl::Table);
    table->setFocus();
    // The first alarm is selected as the window opens; the arrows move through the list.
    QTest::keyClick(table, Qt::Key_Down);
    // Moving to the moonrise row loads its offset, 0, into the editor.
    QCOMPARE(child<QSpinBox>(SkyAlarmsControl::Offset)->value(), 0);
    QTest::keyClick(table, Qt::Key_Up);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().front().row(), 0);
    // Back on sunset, the editor shows -30 again, so the Change below starts from that alarm.
    QCOMPARE(child<QSpinBox>(SkyAlarmsControl::Offset)->value(), -30);

    // Alt+W flips the selected alarm off, and a second press flips it back; the other line stays
    // as it was.
    press(Qt::Key_W);
    QTRY_COMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), QByteArray("sunset\t-30\toff\r\nmoonrise\t0\ton\r\n"));
    QCOMPARE(cell(0, SkyAlarmsModel::OnColumn), QStringLiteral("off"));
    QCOMPARE(cell(0, SkyAlarmsModel::NextColumn), QStringLiteral("Off"));
    press(Qt::Key_W);
    QTRY_COMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), QByteArray("sunset\t-30\ton\r\nmoonrise\t0\ton\r\n"));

    // A new offset for the selected alarm.
    press(Qt::Key_F);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-60"));
    // Alt+H rewrites the selected line in place, keeping it first in the file.
    press(Qt::Key_H);
    QTRY_COMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), QByteArray("sunset\t-60\ton\r\nmoonrise\t0\ton\r\n"));
    QCOMPARE(m_window->message(), QStringLiteral("Changed: 60 minutes before sunset."));

    // The message names the alarm as changed, at -60, showing that Remove took the stored version.
    press(Qt::Key_R);
    QTRY_COMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), QByteArray("moonrise\t0\ton\r\n"));
    QCOMPARE(m_window->model().rowCount(), 1);
    QCOMPARE(m_window->message(), QStringLiteral("Removed: 60 minutes before sunset."));
}

void SkyAlarmsWindowTest::rowsThatNeverRingSayWhy_data()
{
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("next");
    // Altair is not among the targets init wrote, which are only Vega and Deneb.
    QTest::newRow("target removed") << true << QByteArray("transit\t0\ton\tAltair")
                                    << QStringLiteral("Target removed from the list: never rings");
    QTest::newRow("needs a latitude") << false << QByteArray("moonset\t0\ton")
                                      << QStringLiteral("Needs a latitude, set in Sky \u203a Targets: never rings");
    // 12:28:53 UTC by PyEphem; the zone table keeps no daylight saving after 2010, so EST.
    QTest::newRow("a transit needs none") << false << QByteArray("transit\t0\ton\tVega")
                                          << QStringLiteral("Sun 8 Mar 07:29 (event at 07:29)");
    // Vega never climbs to 89.9 degrees at 40.71 N (it culminates at 88.07).
    QTest::newRow("never that high") << true << QByteArray("rising\t0\ton\tVega\t89.9")
                                     << QStringLiteral("Its event does not come in the next nights");
}

void SkyAlarmsWindowTest::rowsThatNeverRingSayWhy()
{
    QFETCH(bool, latitude);
    QFETCH(QByteArray, line);
    QFETCH(QString, next);
    // remove returns false for a file that is not there, so the check also confirms init wrote it.
    if (!latitude)
        QVERIFY(QFile::remove(m_env->path(QStringLiteral("Userlatitude"))));
    m_env->writeFile(QStringLiteral("SkyAlarms"), line + "\r\n");
    open();
    QCOMPARE(cell(0, SkyAlarmsModel::NextColumn), next);
    // Explaining why a row never rings leaves the stored line untouched.
    QCOMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), line + "\r\n");
}

// The On box changed by a screen reader, by its Toggle (no click) and its Press: the alarm
// added next is stored as the box shows it.
void SkyAlarmsWindowTest::onBoxSetByAScreenReader()
{
    open();
    auto* on = child<QCheckBox>(SkyAlarmsControl::On);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(on);
    QVERIFY(heard && heard->actionInterface());
    QVERIFY(on->isChecked());
    // The toggle action unchecks the box without any mouse click.
    heard->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!on->isChecked());
    // The accessible state follows the box.
    QVERIFY(!heard->state().checked);
    QTest::mouseClick(child<QPushButton>(SkyAlarmsControl::Add), Qt::LeftButton);
    // The click on Add stores the alarm as off, as the box now shows.
    QCOMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), QByteArray("sunset\t0\toff\r\n"));
    heard->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(on->isChecked());
    QTest::mouseClick(child<QPushButton>(SkyAlarmsControl::Add), Qt::LeftButton);
    // The second Add is appended below the first, so the earlier line keeps its place.
    QCOMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), QByteArray("sunset\t0\toff\r\nsunset\t0\ton\r\n"));
}

void SkyAlarmsWindowTest::damagedLinesStayUntilTheUserSays()
{
    // An offset of 999 and an event named breakfast make two lines that do not parse.
    const QByteArray damaged = "sunset\t999\ton\r\nbreakfast\t0\ton\r\n";
    m_env->writeFile(QStringLiteral("SkyAlarms"), damaged);
    open();
    QCOMPARE(m_window->model().rowCount(), 2);
    // A damaged line is shown with each tab replaced by two spaces.
    QCOMPARE(cell(0, SkyAlarmsModel::EventColumn), QStringLiteral("Damaged line: sunset  999  on"));
    QVERIFY2(m_window->message().startsWith(QStringLiteral("2 lines of \"SkyAlarms\" are damaged")),
             qPrintable(m_window->message()));
    // An Add keeps them byte for byte.
    child<QPushButton>(SkyAlarmsControl::Add)->click();
    // The damaged bytes stay ahead of the new line, unchanged.
    QCOMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), damaged + "sunset\t0\ton\r\n");
    // Switching has nothing to switch on a damaged line; Change puts an alarm in its place.
    m_window->findChild<QTableView*>()->selectRow(1);
    QVERIFY(!child<QPushButton>(SkyAlarmsControl::Switch)->isEnabled());
    child<QPushButton>(SkyAlarmsControl::Change)->click();
    // Change replaced the breakfast line in place with the editor's alarm; the 999 line above it
    // stays.
    QCOMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), "sunset\t999\ton\r\nsunset\t0\ton\r\nsunset\t0\ton\r\n");
    m_window->findChild<QTableView*>()->selectRow(0);
    // Row 0 is still the 999 line.
    child<QPushButton>(SkyAlarmsControl::Remove)->click();
    QCOMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), "sunset\t0\ton\r\nsunset\t0\ton\r\n");
    QCOMPARE(m_window->message(), QStringLiteral("The damaged line is removed."));
}

void SkyAlarmsWindowTest::fileThatTakesNoWriteKeepsTheList()
{
    m_env->writeFile(QStringLiteral("SkyAlarms"), "sunset\t0\ton\r\n");
    open();
    // The file turns into a directory behind the window's back.
    QVERIFY(QFile::remove(m_env->path(QStringLiteral("SkyAlarms"))));
    QVERIFY(m_env->obstruct(QStringLiteral("SkyAlarms"), test::Obstacle::Directory));
    // Add fails on the directory; the message gives the reason in parentheses and the list keeps
    // its one row.
    child<QPushButton>(SkyAlarmsControl::Add)->click();
    QVERIFY2(m_window->message().startsWith(QStringLiteral("\"SkyAlarms\" could not be written (")),
             qPrintable(m_window->message()));
    QVERIFY(m_window->message().endsWith(QStringLiteral("); it keeps the alarms it had.")));
    QCOMPARE(m_window->model().rowCount(), 1);

    // Opened on a directory, the window refuses every edit with the reason and touches nothing.
    m_window.reset();
    open();
    QCOMPARE(m_window->model().rowCount(), 0);
    QVERIFY(!m_window->message().isEmpty());
    const QString refusal = m_window->message();
    child<QPushButton>(SkyAlarmsControl::Add)->click();
    QCOMPARE(m_window->message(), refusal);
    // Nothing was written, and the path is still a directory.
    QVERIFY(QFileInfo(m_env->path(QStringLiteral("SkyAlarms"))).isDir());
}

void SkyAlarmsWindowTest::screenReaderHearsEveryCell()
{
    m_env->writeFile(QStringLiteral("SkyAlarms"), "sunset\t-30\ton\r\n");
    open();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(child<QTableView>(SkyAlarmsControl::Table));
    QVERIFY(table && table->tableInterface());
    // Read in column order; the offset -30 is spoken as "30 min before".
    const QStringList expected = {QStringLiteral("Sunset"), QStringLiteral("30 min before"), QStringLiteral("on"),
                                  QStringLiteral("Sat 7 Mar 17:24 (event at 17:54)")};
    for (int column = 0; column < expected.size(); ++column) {
        QAccessibleInterface* cellInterface = table->tableInterface()->cellAt(0, column);
        QVERIFY(cellInterface);
        QCOMPARE(cellInterface->text(QAccessible::Name), expected[column]);
    }
    // The header of the next-ring column is what a screen reader announces with the cell.
    QCOMPARE(table->tableInterface()->columnDescription(SkyAlarmsModel::NextColumn), QStringLiteral("Next ring"));
    // Every box of the editor has a name.
    for (SkyAlarmsControl control : {SkyAlarmsControl::Event, SkyAlarmsControl::Target, SkyAlarmsControl::Altitude,
                                     SkyAlarmsControl::Offset}) {
        QWidget* widget = m_window->findChild<QWidget*>(test::nameOf(control));
        QVERIFY(widget);
        QVERIFY(!QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty());
    }
}

void SkyAlarmsWindowTest::nothingIsCutOffOrOverlaps()
{
    // The longest captions of the editor, a target of forty characters.
    m_env->writeFile(QStringLiteral("Targets"), "NGC 7000 North America Nebula in Cygnus.\t20.980000\t+44.33000\r\n");
    // The longest captions are a rising with a large negative offset, switched off, with the
    // forty-character target and a two-decimal altitude.
    m_env->writeFile(QStringLiteral("SkyAlarms"), "rising\t-180\toff\tNGC 7000 North America Nebula in Cygnus.\t89.9\r\n");
    open();
    auto* eventBox = child<QComboBox>(SkyAlarmsControl::Event);
    // The last event is selected before the layout checks run.
    eventBox->setCurrentIndex(eventBox->count() - 1);
    QVERIFY2(test::clippedTexts(m_window.get()).isEmpty(), qPrintable(test::clippedTexts(m_window.get()).join(u'\n')));
    QVERIFY2(test::misplacedControls(m_window.get()).isEmpty(),
             qPrintable(test::misplacedControls(m_window.get()).join(u'\n')));
    // Every event's caption fits the closed box.
    const QStyleOptionComboBox option = [&] {
        QStyleOptionComboBox made;
        made.initFrom(eventBox);
        return made;
    }();
    // The style's edit field is the width the closed box leaves for text, without its arrow.
    const QRect room = eventBox->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                         eventBox);
    // Every caption's pixel advance in the box's own font must fit within that width.
    for (int i = 0; i < eventBox->count(); ++i)
        QVERIFY2(eventBox->fontMetrics().horizontalAdvance(eventBox->itemText(i)) <= room.width(),
                 qPrintable(eventBox->itemText(i)));
}

// QTEST_MAIN builds the application and runs each private slot in turn; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SkyAlarmsWindowTest)
#include "tst_skyalarmswindow.moc"
