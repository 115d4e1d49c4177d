// The sky windows as the user meets them: the Time Scales window through the main window's
// ticks (the leap second at the end of 2016, a date past the leap-second table, the clock not
// yet ticked), and the Targets window with its files, typed entries, refused entries,
// damaged lines, files that cannot be read or written, and the target observed with its BJD_TDB.

#include "sky/TargetsModel.h"
#include "sky/TargetsWindow.h"
#include "sky/TimeScalesWindow.h"
#include "clock/Face.h"
#include "clock/SkyTime.h"
#include "FaceAt.h"
#include "Assistive.h"
#include "FakeMainWindow.h"
#include "LayoutChecks.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <erfa.h>
#include <erfam.h>

#include <memory>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::FakeMainWindow;
using kelvora::test::faceAt;
using kelvora::test::nameOf;
using kelvora::test::TestPlatform;
using Value = TimeScalesWindow::Value;

Q_DECLARE_METATYPE(kelvora::TargetsControl)

namespace {

QString shown(QLabel* label)
{
    return label->text();
}

// What a screen reader hears of a control: its accessible name.
QString heardName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The refused box has the focus and keeps what the user typed, all of it selected, so the
// next key replaces it.
void checkKeptAndSelected(QLineEdit* box, const QString& typed)
{
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->text(), typed);
    QCOMPARE(box->selectedText(), typed);
}

// Types into a box as the user does: focus, select what is there, type.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused, box);
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(focused, Qt::Key_Delete);
    for (const QChar c : text) {
        // A character beyond ASCII (the minus sign) comes as the text of a key, as an input
        // method or a paste of a single character delivers it.
        if (c.unicode() < 0x80)
            QTest::keyClick(focused, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// "+hh:mm:ss" with a true minus sign or a plus, as seconds.
double signedSeconds(QString text)
{
    const double sign = text.startsWith(QChar(0x2212)) ? -1 : 1;
    const QStringList parts = text.mid(1).split(QLatin1Char(':'));
    return sign * (parts.value(0).toInt() * 3600 + parts.value(1).toInt() * 60 + parts.value(2).toInt());
}

struct TargetsFixture {
    explicit TargetsFixture(const QByteArray& targets = QByteArray(), const QByteArray& latitude = QByteArray())
    {
        if (!targets.isNull())
            env.writeFile(QStringLiteral("Targets"), targets);
        if (!latitude.isNull())
            env.writeFile(QStringLiteral("Userlatitude"), latitude);
        main.shownFace = faceAt(2024, 1, 15, 3, 0, 0);
    }

    TargetsWindow* open()
    {
        window = std::make_unique<TargetsWindow>(main, env.platform());
        window->show();
        // The window the user types into is the active one; typeInto checks that the keys
        // reach the focused box.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        return window.get();
    }

    template <class T>
    T* child(TargetsControl control) const
    {
        T* found = window->findChild<T*>(nameOf(control));
        if (!found)
            qFatal("no %s", qPrintable(nameOf(control)));
        return found;
    }
    QLineEdit* box(TargetsControl control) const { return child<QLineEdit>(control); }
    void click(TargetsControl control) const { QTest::mouseClick(child<QPushButton>(control), Qt::LeftButton); }
    int rows() const { return window->model()->rowCount(); }
    QString cellText(int row, int column) const
    {
        return window->model()->index(row, column).data().toString();
    }
    QByteArray file() const { return env.readFile(QStringLiteral("Targets")); }
    QByteArray observing() const { return env.readFile(QStringLiteral("Observing")); }
    QString observedShown() const { return child<QLabel>(TargetsControl::Observed)->text(); }
    // Selects a row from the keyboard: the table focused, Ctrl+End and Ctrl+Home (the first
    // row may be current without being selected), then Down to it.
    void selectByKeys(int row) const
    {
        window->table()->setFocus();
        QCOMPARE(QApplication::focusWidget(), window->table());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(window->table()->selectionModel()->selectedRows().value(0).row(), row);
    }
    // The Observing button pressed with its mnemonic, Alt+O, from wherever the focus is.
    void pressObserving() const
    {
        QSignalSpy pressed(child<QPushButton>(TargetsControl::Observe), &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        // A mnemonic clicks the button the way a click animates.
        QTRY_COMPARE(pressed.count(), 1);
    }

    TestPlatform env;
    FakeMainWindow main;
    std::unique_ptr<TargetsWindow> window;
};

const QByteArray kThreeStars = "Betelgeuse\t5.919530\t+7.40706\r\n"
                               "Sirius\t6.752481\t-16.71611\r\n"
                               "Polaris\t2.530303\t+89.26411\r\n";

}  // namespace

class SkyWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void timeScalesFollowTheTick();
    void timeScalesPastTheLeapSecondTable();
    void timeScalesBeforeTheFirstTickAndBefore1960();
    void timeScalesLaidOutAndNamed();

    void targetsShowPlacesAtTheTick();
    void targetsWithoutLatitudeShowADash_data();
    void targetsWithoutLatitudeShowADash();
    void latitudeSetFromTheWindow();
    void targetAddedChangedRemovedByTyping();
    void refusedEntryNamesTheFieldAndChangesNothing_data();
    void refusedEntryNamesTheFieldAndChangesNothing();
    void valuesCopiedOutOfTheWindowGoBackIn();
    void damagedLinesStayUntilTheUserSays();
    void unreadableOrHugeTargetsFileIsLeftAlone_data();
    void unreadableOrHugeTargetsFileIsLeftAlone();
    void failedWriteKeepsFileAndList();
    void modelHoldsItsListWhenTheStoreFails_data();
    void modelHoldsItsListWhenTheStoreFails();
    void targetsLaidOutAndNamed();

    void observingChosenAndClearedByKeys();
    void observingChosenByAScreenReader_data();
    void observingChosenByAScreenReader();
    void observedBjdFollowsTheTick();
    void observedTargetRenamedOrRemoved_data();
    void observedTargetRenamedOrRemoved();
    void observingNamingNoTargetIsLeftAlone_data();
    void observingNamingNoTargetIsLeftAlone();
    void observingRefusedWithoutAWholeTarget();
    void observingNotStoredKeepsTheChoice();
    void observingWaitsForTheLatitude();
};

void SkyWindowsTest::timeScalesFollowTheTick()
{
    FakeMainWindow main;
    main.shownFace = faceAt(2016, 12, 31, 23, 59, 59);
    TimeScalesWindow window(main);
    window.show();
    QCOMPARE(shown(window.valueLabel(Value::Utc)), QStringLiteral("23:59:59.0"));
    QCOMPARE(shown(window.valueLabel(Value::TaiMinusUtc)), QStringLiteral("36 s"));
    QCOMPARE(shown(window.valueLabel(Value::Tai)), QStringLiteral("00:00:35.0"));

    // The leap second itself is no second of the computer's clock; the next tick is 2017.
    main.shownFace = faceAt(2017, 1, 1, 0, 0, 0, "E151.21");
    main.tick();
    QCOMPARE(shown(window.valueLabel(Value::Utc)), QStringLiteral("00:00:00.0"));
    QCOMPARE(shown(window.valueLabel(Value::TaiMinusUtc)), QStringLiteral("37 s"));
    QCOMPARE(shown(window.valueLabel(Value::TtMinusUtc)), QStringLiteral("69.184 s"));
    QCOMPARE(shown(window.valueLabel(Value::Gps)), QStringLiteral("00:00:18.0"));
    QCOMPARE(shown(window.valueLabel(Value::Longitude)), QStringLiteral("E 151.21"));

    // Every value as the clock's texts give it, a minus shown as the minus sign.
    const std::optional<clock::TimeScales> scales = clock::timeScalesAt(main.shownFace.utc);
    QVERIFY(scales);
    const clock::TimeScaleTexts texts = clock::timeScaleTexts(*scales, main.shownFace.observerLongitude);
    QCOMPARE(shown(window.valueLabel(Value::JulianDateUtc)), QString::fromStdString(texts.julianDateUtc));
    QCOMPARE(shown(window.valueLabel(Value::ModifiedJulianDateUtc)), QStringLiteral("57754.000000"));
    QCOMPARE(shown(window.valueLabel(Value::LocalApparentSidereal)),
             QString::fromStdString(texts.localApparentSidereal));
    QString equinoxes = QString::fromStdString(texts.equationOfEquinoxes);
    equinoxes.replace(QLatin1Char('-'), QChar(0x2212));
    QCOMPARE(shown(window.valueLabel(Value::EquationOfEquinoxes)), equinoxes);

    // The local sidereal times lie the longitude's hours from Greenwich's.
    const auto seconds = [](const QString& t) {
        const QStringList p = t.split(QLatin1Char(':'));
        return p[0].toInt() * 3600 + p[1].toInt() * 60 + p[2].toDouble();
    };
    double offset = seconds(shown(window.valueLabel(Value::LocalMeanSidereal)))
        - seconds(shown(window.valueLabel(Value::GreenwichMeanSidereal)));
    if (offset < 0)
        offset += 86400;
    QVERIFY2(std::fabs(offset - 151.21 * 240) < 0.011, qPrintable(QString::number(offset)));
    QVERIFY(window.findChild<QLabel*>(nameOf(TimeScalesControl::Ut1Note))->text().contains(QStringLiteral("UT1")));
}

void SkyWindowsTest::timeScalesPastTheLeapSecondTable()
{
    double dat = 0;
    int year = 2000;
    while (eraDat(year, 1, 1, 0.0, &dat) != 1)
        ++year;
    FakeMainWindow main;
    main.shownFace = faceAt(year - 1, 12, 31, 23, 59, 59);
    TimeScalesWindow window(main);
    QCOMPARE(shown(window.valueLabel(Value::TaiMinusUtc)), QStringLiteral("%1 s").arg(dat));
    main.shownFace = faceAt(year, 1, 1, 0, 0, 0);
    main.tick();
    QVERIFY2(shown(window.valueLabel(Value::TaiMinusUtc)).contains(QStringLiteral("may be out of date")),
             qPrintable(shown(window.valueLabel(Value::TaiMinusUtc))));
    QVERIFY(window.findChild<QLabel*>(nameOf(TimeScalesControl::LeapSecondNote))->isVisibleTo(&window));
    main.shownFace = faceAt(year - 1, 6, 1, 0, 0, 0);
    main.tick();
    QVERIFY(!window.findChild<QLabel*>(nameOf(TimeScalesControl::LeapSecondNote))->isVisibleTo(&window));
}

void SkyWindowsTest::timeScalesBeforeTheFirstTickAndBefore1960()
{
    FakeMainWindow main;
    TimeScalesWindow window(main);
    for (int i = 0; i < TimeScalesWindow::kValueCount; ++i)
        QCOMPARE(shown(window.valueLabel(static_cast<Value>(i))), QStringLiteral("\u2014"));

    main.shownFace = faceAt(1959, 12, 31, 12, 0, 0);
    main.tick();
    QCOMPARE(shown(window.valueLabel(Value::Tai)), QStringLiteral("\u2014"));
    QVERIFY(window.findChild<QLabel*>(nameOf(TimeScalesControl::Ut1Note))->text().contains(QStringLiteral("1960")));

    main.shownFace = faceAt(1960, 1, 1, 12, 0, 0);
    main.tick();
    QVERIFY(shown(window.valueLabel(Value::Tai)).startsWith(QStringLiteral("12:00:")));
}

void SkyWindowsTest::timeScalesLaidOutAndNamed()
{
    FakeMainWindow main;
    main.shownFace = faceAt(2099, 12, 31, 23, 59, 59, "E179.99");  // the longest texts, the leap-second note
    // Closed, it goes: made on the heap as the menu item makes it.
    QPointer<TimeScalesWindow> made = new TimeScalesWindow(main);
    TimeScalesWindow& window = *made;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.objectName(), QStringLiteral("FormTimeScales"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(iface->role(), QAccessible::Dialog);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Kelvora Time Scales"));
    // A screen reader hears each value with its caption, and the value as it changes.
    const auto heard = [&](Value value) {
        return QAccessible::queryAccessibleInterface(window.valueLabel(value))->text(QAccessible::Name);
    };
    QCOMPARE(heard(Value::Utc), QStringLiteral("UTC: 23:59:59.0"));
    QCOMPARE(heard(Value::TtMinusUtc), QStringLiteral("TT \u2212 UTC: ") + shown(window.valueLabel(Value::TtMinusUtc)));
    for (int i = 0; i < TimeScalesWindow::kValueCount; ++i) {
        QLabel* value = window.valueLabel(static_cast<Value>(i));
        QVERIFY2(heard(static_cast<Value>(i)).endsWith(QStringLiteral(": ") + value->text()),
                 qPrintable(value->objectName()));
    }
    main.shownFace = faceAt(2099, 12, 31, 23, 59, 58, "E179.99");
    main.tick();
    QCOMPARE(heard(Value::Utc), QStringLiteral("UTC: 23:59:58.0"));
    QVERIFY2(test::clippedTexts(&window).isEmpty(), qPrintable(test::clippedTexts(&window).join(u'\n')));
    QVERIFY2(test::misplacedControls(&window).isEmpty(), qPrintable(test::misplacedControls(&window).join(u'\n')));

    // The values are read, not visited: Tab stays on the Close button. Alt+C closes.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget*>(nameOf(TimeScalesControl::Close)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CloseButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CloseButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(made.isNull());
}

void SkyWindowsTest::targetsShowPlacesAtTheTick()
{
    TargetsFixture f(kThreeStars, "N38.90\r\n");
    f.open();
    QCOMPARE(f.rows(), 3);
    QCOMPARE(f.cellText(0, TargetsModel::NameColumn), QStringLiteral("Betelgeuse"));
    QCOMPARE(f.cellText(0, TargetsModel::RaColumn), QStringLiteral("05 55 10.3"));
    QCOMPARE(f.cellText(1, TargetsModel::DecColumn), QStringLiteral("\u221216 42 58"));

    // Each hour angle and altitude against ERFA at two ticks an hour apart; the next transits
    // from tools/transit-reference.py (python3-erfa's eraAtco13 halved to the crossing),
    // rounded to the second.
    const char* const transits[2][3] = {
        {"03:30:07", "04:19:44", "00:33:09"},  // 2024-01-15 03:00:00 UTC
        {"03:26:11", "04:19:44", "00:33:09"},  // 2024-01-15 04:00:00 UTC
    };
    for (int hour : {3, 4}) {
        f.main.shownFace = faceAt(2024, 1, 15, hour, 0, 0);
        f.main.tick();
        double u1 = 0, u2 = 0;
        eraDtf2d("UTC", 2024, 1, 15, hour, 0, 0, &u1, &u2);
        const double stars[3][2] = {{5.919530, 7.40706}, {6.752481, -16.71611}, {2.530303, 89.26411}};
        for (int row = 0; row < 3; ++row) {
            double aob, zob, hob, dob, rob, eo;
            eraAtco13(stars[row][0] * 15 * ERFA_DD2R, stars[row][1] * ERFA_DD2R, 0, 0, 0, 0, u1, u2, 0,
                      -77.5 * ERFA_DD2R, 38.9 * ERFA_DD2R, 0, 0, 0, 0, 0, 0, 0.55, &aob, &zob, &hob, &dob, &rob, &eo);
            const double hourAngle = signedSeconds(f.cellText(row, TargetsModel::HourAngleColumn));
            QVERIFY2(std::fabs(hourAngle - hob / ERFA_D2PI * 86400) <= 1.0,
                     qPrintable(f.cellText(row, TargetsModel::HourAngleColumn)));
            QString altitude = f.cellText(row, TargetsModel::AltitudeColumn);
            altitude.replace(QChar(0x2212), QLatin1Char('-')).chop(1);
            const double degrees = 90 - zob / ERFA_DD2R;
            QVERIFY2(std::fabs(altitude.toDouble() - degrees) <= 0.051, qPrintable(altitude));
            QCOMPARE(f.cellText(row, TargetsModel::UpColumn), degrees > 0 ? QStringLiteral("yes") : QStringLiteral("no"));

            QCOMPARE(f.cellText(row, TargetsModel::TransitColumn), QString::fromLatin1(transits[hour - 3][row]));
        }
    }
}

void SkyWindowsTest::targetsWithoutLatitudeShowADash_data()
{
    QTest::addColumn<QByteArray>("latitude");  // null: no file
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("damaged") << QByteArray("N9O.5\r\n");
    QTest::newRow("beyond the pole") << QByteArray("S95.00\r\n");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3);
}

void SkyWindowsTest::targetsWithoutLatitudeShowADash()
{
    QFETCH(QByteArray, latitude);
    TargetsFixture f(kThreeStars, latitude);
    f.open();
    f.main.tick();
    QVERIFY(!f.cellText(0, TargetsModel::HourAngleColumn).isEmpty());
    QVERIFY(f.cellText(0, TargetsModel::HourAngleColumn) != QStringLiteral("\u2014"));
    QCOMPARE(f.cellText(0, TargetsModel::AltitudeColumn), QStringLiteral("\u2014"));
    QCOMPARE(f.cellText(2, TargetsModel::UpColumn), QStringLiteral("\u2014"));
    QVERIFY(f.child<QLabel>(TargetsControl::StoredLatitude)->text().contains(QStringLiteral("No latitude")));
    // What was there stays there.
    QCOMPARE(f.env.exists(QStringLiteral("Userlatitude")), !latitude.isNull());
    if (!latitude.isNull())
        QCOMPARE(f.env.readFile(QStringLiteral("Userlatitude")), latitude);
}

void SkyWindowsTest::latitudeSetFromTheWindow()
{
    TargetsFixture f(kThreeStars);
    f.open();
    typeInto(f.box(TargetsControl::Latitude), QStringLiteral("north"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(f.window->message().startsWith(QStringLiteral("Latitude:")));
    QVERIFY(!f.env.exists(QStringLiteral("Userlatitude")));
    checkKeptAndSelected(f.box(TargetsControl::Latitude), QStringLiteral("north"));
    // Refused again from its button, reached by Tab and pressed with Space.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), nameOf(TargetsControl::SetLatitude));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    checkKeptAndSelected(f.box(TargetsControl::Latitude), QStringLiteral("north"));
    QVERIFY(!f.env.exists(QStringLiteral("Userlatitude")));

    typeInto(f.box(TargetsControl::Latitude), QStringLiteral("-33.866"));
    f.click(TargetsControl::SetLatitude);
    QCOMPARE(f.env.readFile(QStringLiteral("Userlatitude")), QByteArray("S33.87\r\n"));
    QCOMPARE(f.child<QLabel>(TargetsControl::StoredLatitude)->text(), QStringLiteral("Stored: S 33.87"));
    // Altitudes at once, without waiting for the next tick: Polaris is below a southern horizon.
    QVERIFY(f.cellText(2, TargetsModel::AltitudeColumn).startsWith(QChar(0x2212)));
    QCOMPARE(f.cellText(2, TargetsModel::UpColumn), QStringLiteral("no"));
}

void SkyWindowsTest::targetAddedChangedRemovedByTyping()
{
    TargetsFixture f;
    f.open();
    QCOMPARE(f.rows(), 0);

    typeInto(f.box(TargetsControl::Name), QStringLiteral("M42 Orion Nebula"));
    typeInto(f.box(TargetsControl::RightAscension), QStringLiteral("05 35 17.3"));
    typeInto(f.box(TargetsControl::Declination), QStringLiteral("-05 23 28"));
    f.click(TargetsControl::Add);
    QCOMPARE(f.rows(), 1);
    QCOMPARE(f.file(), QByteArray("M42 Orion Nebula\t5.588139\t-5.39111\r\n"));
    QVERIFY(f.cellText(0, TargetsModel::HourAngleColumn) != QStringLiteral("\u2014"));

    typeInto(f.box(TargetsControl::Name), QStringLiteral("Vega"));
    typeInto(f.box(TargetsControl::RightAscension), QStringLiteral("18.615649"));
    typeInto(f.box(TargetsControl::Declination), QStringLiteral("38.78369"));
    f.click(TargetsControl::Add);
    QCOMPARE(f.rows(), 2);

    // Selecting a row fills the boxes with its target; a change replaces it in place.
    f.window->table()->selectRow(0);
    QCOMPARE(f.box(TargetsControl::Name)->text(), QStringLiteral("M42 Orion Nebula"));
    QCOMPARE(f.box(TargetsControl::Declination)->text(), QStringLiteral("-05 23 28"));
    typeInto(f.box(TargetsControl::Name), QStringLiteral("M42"));
    f.click(TargetsControl::Change);
    QCOMPARE(f.file(), QByteArray("M42\t5.588139\t-5.39111\r\nVega\t18.615649\t+38.78369\r\n"));

    f.window->table()->selectRow(1);
    f.click(TargetsControl::Remove);
    QCOMPARE(f.file(), QByteArray("M42\t5.588139\t-5.39111\r\n"));
    QCOMPARE(f.rows(), 1);

    f.window->table()->clearSelection();
    f.click(TargetsControl::Remove);
    QVERIFY(f.window->message().contains(QStringLiteral("Select")));
    QCOMPARE(f.rows(), 1);
}

void SkyWindowsTest::refusedEntryNamesTheFieldAndChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("field");         // the message's start
    QTest::addColumn<TargetsControl>("refused");  // the box that gets the focus
    QTest::newRow("no name") << "" << "1" << "1" << "Name:" << TargetsControl::Name;
    QTest::newRow("name too long") << QString(41, QLatin1Char('n')) << "1" << "1" << "Name:" << TargetsControl::Name;
    QTest::newRow("RA 24 h") << "x" << "24 00 00" << "1" << "Right ascension:" << TargetsControl::RightAscension;
    QTest::newRow("RA in degrees") << "x" << "83.8" << "1" << "Right ascension:" << TargetsControl::RightAscension;
    QTest::newRow("Dec beyond the pole") << "x" << "1" << "-90 00 01" << "Declination:" << TargetsControl::Declination;
    QTest::newRow("Dec with letters") << "x" << "1" << "7d24m" << "Declination:" << TargetsControl::Declination;
    QTest::newRow("Dec beyond the pole, minus sign") << "x" << "1" << "\u221290 00 01" << "Declination:" << TargetsControl::Declination;
}

void SkyWindowsTest::refusedEntryNamesTheFieldAndChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    QFETCH(QString, field);
    QFETCH(TargetsControl, refused);
    TargetsFixture f(kThreeStars);
    f.open();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    typeInto(f.box(TargetsControl::Name), name);
    typeInto(f.box(TargetsControl::RightAscension), ra);
    typeInto(f.box(TargetsControl::Declination), dec);
    // Add from the keyboard: its access key, typed in the last box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!f.window->message().isEmpty());
    QVERIFY2(f.window->message().startsWith(field), qPrintable(f.window->message()));
    QVERIFY(f.window->message().contains(QStringLiteral("as ")));  // an example of the accepted form
    // A screen reader hears the refusal itself.
    QCOMPARE(heardName(f.child<QLabel>(TargetsControl::Message)), f.window->message());
    checkKeptAndSelected(f.box(refused), refused == TargetsControl::Name             ? name
                                         : refused == TargetsControl::RightAscension ? ra
                                                                                     : dec);
    QCOMPARE(f.rows(), 3);
    QCOMPARE(f.file(), kThreeStars);
}

void SkyWindowsTest::valuesCopiedOutOfTheWindowGoBackIn()
{
    TargetsFixture f(kThreeStars);
    f.open();
    // Sirius's declination as the table shows it, with the minus sign, typed back in.
    const QString shownDeclination = f.cellText(1, TargetsModel::DecColumn);
    QCOMPARE(shownDeclination, QStringLiteral("\u221216 42 58"));
    f.window->table()->selectRow(1);
    typeInto(f.box(TargetsControl::Name), QStringLiteral("Sirius A"));
    typeInto(f.box(TargetsControl::Declination), shownDeclination);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);  // Change
    QTRY_VERIFY(f.window->message().endsWith(QStringLiteral("changed.")));
    QVERIFY2(f.file().contains("\r\nSirius A\t6.752472\t-16.71611\r\n"), f.file().constData());
    QCOMPARE(f.cellText(1, TargetsModel::DecColumn), shownDeclination);

    // A latitude with the minus sign, as another program may show it.
    typeInto(f.box(TargetsControl::Latitude), QStringLiteral("\u221233.866"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.env.readFile(QStringLiteral("Userlatitude")), QByteArray("S33.87\r\n"));
    QCOMPARE(heardName(f.child<QLabel>(TargetsControl::StoredLatitude)), QStringLiteral("Stored: S 33.87"));
}

void SkyWindowsTest::damagedLinesStayUntilTheUserSays()
{
    const QByteArray file = "Betelgeuse\t5.919530\t+7.40706\r\n"
                            "lost its tabs 5.9 7.4\r\n"
                            "Vega\t25\t38\n"
                            "Sirius\t6.752481\t-16.71611\r\n";
    TargetsFixture f(file);
    f.open();
    f.main.tick();
    QCOMPARE(f.rows(), 4);
    QCOMPARE(f.cellText(1, TargetsModel::NameColumn), QStringLiteral("Damaged line: lost its tabs 5.9 7.4"));
    QCOMPARE(f.cellText(1, TargetsModel::HourAngleColumn), QString());
    // Set apart from the targets: in italics, with a tool tip that says why.
    const QModelIndex damagedName = f.window->model()->index(1, TargetsModel::NameColumn);
    QVERIFY(damagedName.data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(!f.window->model()->index(0, TargetsModel::NameColumn).data(Qt::FontRole).value<QFont>().italic());
    QCOMPARE(damagedName.data(Qt::ToolTipRole).toString(),
             QStringLiteral("This line of \"Targets\" holds no target; it is kept as it is."));
    QVERIFY(f.window->message().contains(QStringLiteral("2 lines")));
    QCOMPARE(f.file(), file);

    // Adding a target keeps both damaged lines, as they were, and ends every line in CR LF.
    typeInto(f.box(TargetsControl::Name), QStringLiteral("Deneb"));
    typeInto(f.box(TargetsControl::RightAscension), QStringLiteral("20 41 25.9"));
    typeInto(f.box(TargetsControl::Declination), QStringLiteral("+45 16 49"));
    f.click(TargetsControl::Add);
    QCOMPARE(f.file(), QByteArray("Betelgeuse\t5.919530\t+7.40706\r\n"
                                  "lost its tabs 5.9 7.4\r\n"
                                  "Vega\t25\t38\r\n"
                                  "Sirius\t6.752481\t-16.71611\r\n"
                                  "Deneb\t20.690528\t+45.28028\r\n"));

    // The user corrects one (Change) and deletes the other (Remove).
    f.window->table()->selectRow(2);
    QCOMPARE(f.box(TargetsControl::RightAscension)->text(), QStringLiteral("25"));
    QVERIFY(f.window->message().contains(QStringLiteral("damaged")));
    typeInto(f.box(TargetsControl::RightAscension), QStringLiteral("18 36 56.3"));
    f.click(TargetsControl::Change);
    QCOMPARE(f.cellText(2, TargetsModel::NameColumn), QStringLiteral("Vega"));
    f.window->table()->selectRow(1);
    f.click(TargetsControl::Remove);
    QCOMPARE(f.file(), QByteArray("Betelgeuse\t5.919530\t+7.40706\r\n"
                                  "Vega\t18.615639\t+38.00000\r\n"
                                  "Sirius\t6.752481\t-16.71611\r\n"
                                  "Deneb\t20.690528\t+45.28028\r\n"));
}

void SkyWindowsTest::unreadableOrHugeTargetsFileIsLeftAlone_data()
{
    QTest::addColumn<int>("obstacle");  // -1: a file past the size limit
    QTest::newRow("directory") << int(test::Obstacle::Directory);
    QTest::newRow("pipe") << int(test::Obstacle::Pipe);
    QTest::newRow("huge") << -1;
}

void SkyWindowsTest::unreadableOrHugeTargetsFileIsLeftAlone()
{
    QFETCH(int, obstacle);
    TargetsFixture f;
    QByteArray huge;
    if (obstacle < 0) {
        while (huge.size() <= SkyFiles::kTargetsMaxBytes)
            huge += kThreeStars;
        f.env.writeFile(QStringLiteral("Targets"), huge);
    } else if (!f.env.obstruct(QStringLiteral("Targets"), static_cast<test::Obstacle>(obstacle))) {
        QSKIP("the obstacle cannot be made here");
    }
    f.open();
    f.main.tick();
    QVERIFY2(f.window->message().contains(QStringLiteral("left as it is")), qPrintable(f.window->message()));
    if (obstacle < 0)
        QVERIFY(f.rows() > 1000);

    typeInto(f.box(TargetsControl::Name), QStringLiteral("Deneb"));
    typeInto(f.box(TargetsControl::RightAscension), QStringLiteral("20.69"));
    typeInto(f.box(TargetsControl::Declination), QStringLiteral("45.28"));
    const int rows = f.rows();
    f.click(TargetsControl::Add);
    QCOMPARE(f.rows(), rows);
    QVERIFY(f.window->message().contains(QStringLiteral("left as it is")));
    if (obstacle < 0)
        QCOMPARE(f.file(), huge);
    else
        QVERIFY(!QFileInfo(f.env.path(QStringLiteral("Targets"))).isFile());
}

void SkyWindowsTest::failedWriteKeepsFileAndList()
{
    TargetsFixture f(kThreeStars);
    f.open();
    // A directory in place of the latitude file: the latitude is refused calmly.
    QVERIFY(f.env.obstruct(QStringLiteral("Userlatitude"), test::Obstacle::Directory));
    typeInto(f.box(TargetsControl::Latitude), QStringLiteral("N40.5"));
    f.click(TargetsControl::SetLatitude);
    QVERIFY2(f.window->message().contains(QStringLiteral("could not be stored")), qPrintable(f.window->message()));
    QVERIFY(f.child<QLabel>(TargetsControl::StoredLatitude)->text().contains(QStringLiteral("No latitude")));

    // The same for the targets: the list stays as the file has it.
    QVERIFY(QFile::remove(f.env.path(QStringLiteral("Targets"))));
    QVERIFY(f.env.obstruct(QStringLiteral("Targets"), test::Obstacle::Directory));
    f.window->table()->selectRow(0);
    f.click(TargetsControl::Remove);
    QVERIFY2(f.window->message().contains(QStringLiteral("could not be written")), qPrintable(f.window->message()));
    QCOMPARE(f.rows(), 3);
}

void SkyWindowsTest::modelHoldsItsListWhenTheStoreFails_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("edited");  // the names once the edit is made
    QTest::addColumn<bool>("storeTakesIt");
    for (const bool takes : {true, false}) {
        const char* store = takes ? "stored" : "refused";
        QTest::addRow("add, %s", store) << "add" << QStringList{"Betelgeuse", "Sirius", "Polaris", "Vega"} << takes;
        QTest::addRow("change, %s", store) << "change" << QStringList{"Betelgeuse", "Vega", "Polaris"} << takes;
        QTest::addRow("remove, %s", store) << "remove" << QStringList{"Betelgeuse", "Polaris"} << takes;
    }
}

void SkyWindowsTest::modelHoldsItsListWhenTheStoreFails()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, edited);
    QFETCH(bool, storeTakesIt);
    std::vector<std::vector<clock::TargetLine>> offered;  // every list the model asked to store
    TargetsModel model([&](const std::vector<clock::TargetLine>& lines) {
        offered.push_back(lines);
        return storeTakesIt ? FileResult{} : FileResult::failure(QStringLiteral("No space left on device"));
    });
    model.setLines(clock::parseTargetsFile(kThreeStars.toStdString()));
    QVERIFY(offered.empty());  // what was read is not written back
    model.showFace(faceAt(2024, 1, 15, 3, 0, 0));
    const QString siriusHourAngle = model.index(1, TargetsModel::HourAngleColumn).data().toString();
    QVERIFY(siriusHourAngle.contains(QLatin1Char(':')));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    const clock::Target vega{"Vega", 18.615649, 38.78369};
    const FileResult result = edit == QLatin1String("add") ? model.add(vega)
        : edit == QLatin1String("change")                  ? model.change(1, vega)
                                                           : model.remove(1);

    QCOMPARE(result.ok, storeTakesIt);
    QCOMPARE(result.error.isEmpty(), storeTakesIt);
    // The store is offered the list as it is to be, once.
    QCOMPARE(offered.size(), size_t(1));
    QStringList offeredNames;
    for (const clock::TargetLine& line : offered.front())
        offeredNames << QString::fromStdString(line.target->name);
    QCOMPARE(offeredNames, edited);
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, TargetsModel::NameColumn).data().toString();
    QCOMPARE(names, (storeTakesIt ? edited : QStringList{"Betelgeuse", "Sirius", "Polaris"}));
    if (!storeTakesIt) {
        // Nothing moved: no row came or went, no cell changed, Sirius keeps its place.
        QCOMPARE(inserted.count() + removed.count() + changed.count(), 0);
        QCOMPARE(model.index(1, TargetsModel::HourAngleColumn).data().toString(), siriusHourAngle);
    } else {
        QCOMPARE(inserted.count(), edit == QLatin1String("add") ? 1 : 0);
        QCOMPARE(removed.count(), edit == QLatin1String("remove") ? 1 : 0);
    }
}

void SkyWindowsTest::targetsLaidOutAndNamed()
{
    TargetsFixture f(kThreeStars + "a damaged line\r\n", "N38.90\r\n");
    TargetsWindow* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    f.main.tick();
    QCOMPARE(w->objectName(), nameOf(TargetsControl::Window));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QCOMPARE(iface->role(), QAccessible::Dialog);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Kelvora Targets"));
    for (QWidget* widget : w->findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<QPushButton*>(widget) && !widget->objectName().isEmpty())
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
    QVERIFY2(test::clippedTexts(w).isEmpty(), qPrintable(test::clippedTexts(w).join(u'\n')));
    QVERIFY2(test::misplacedControls(w).isEmpty(), qPrintable(test::misplacedControls(w).join(u'\n')));

    // Tab with the key itself, from where the window opens: every control once, the latitude
    // box and its button included, and round again.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QStringList order;
    for (const TargetsControl control :
         {TargetsControl::Latitude, TargetsControl::SetLatitude, TargetsControl::Table, TargetsControl::Name,
          TargetsControl::RightAscension, TargetsControl::Declination, TargetsControl::Add, TargetsControl::Change,
          TargetsControl::Remove, TargetsControl::Observe, TargetsControl::Close})
        order << nameOf(control);
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    QStringList walked{order.first()};
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, order + QStringList{order.first()});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), nameOf(TargetsControl::Close));

    // From the keyboard alone: Down in the table selects a row, Alt+M removes it.
    w->table()->setFocus();
    QCOMPARE(QApplication::focusWidget(), w->table());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(!w->table()->selectionModel()->selectedRows().isEmpty());
    const int rows = w->model()->rowCount();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(w->model()->rowCount(), rows - 1);  // a mnemonic clicks the button the way a click animates
}

// The target observed chosen and cleared from the keyboard alone; the window shows it, the
// table marks it, a screen reader hears it, and "Observing" keeps it by name.
void SkyWindowsTest::observingChosenAndClearedByKeys()
{
    TargetsFixture f(kThreeStars, "N38.90\r\n");
    f.open();
    f.main.tick();
    QCOMPARE(f.observedShown(), QStringLiteral("Observing: none"));
    QVERIFY(!f.env.exists(QStringLiteral("Observing")));

    f.selectByKeys(1);
    auto* button = f.child<QPushButton>(TargetsControl::Observe);
    QVERIFY(!button->isChecked());
    f.pressObserving();
    QCOMPARE(f.observing(), QByteArray("Sirius\r\n"));
    QCOMPARE(f.window->message(), QStringLiteral("Sirius is the target observed."));
    QVERIFY(button->isChecked());
    QVERIFY(f.observedShown().startsWith(QStringLiteral("Observing: Sirius, BJD_TDB 2460324.")));
    // Caption and value together, to a screen reader as on the screen.
    QCOMPARE(heardName(f.child<QLabel>(TargetsControl::Observed)), f.observedShown());
    const QModelIndex sirius = f.window->model()->index(1, TargetsModel::NameColumn);
    QVERIFY(sirius.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(sirius.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("The target observed"));
    QVERIFY(!f.window->model()->index(0, TargetsModel::NameColumn).data(Qt::FontRole).value<QFont>().bold());
    // The "Targets" file is as it was.
    QCOMPARE(f.file(), kThreeStars);

    // Another row: the button shows it is not the one observed; choosing it moves the choice.
    f.selectByKeys(2);
    QVERIFY(!button->isChecked());
    f.pressObserving();
    QCOMPARE(f.observing(), QByteArray("Polaris\r\n"));
    QVERIFY(f.observedShown().startsWith(QStringLiteral("Observing: Polaris, BJD_TDB ")));
    QVERIFY(!sirius.data(Qt::FontRole).value<QFont>().bold());

    // Tab to the button and Space: the choice is cleared, the file holds no name.
    f.box(TargetsControl::Declination)->setFocus();
    for (int i = 0; i < 4 && QApplication::focusWidget() != button; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(f.observing(), QByteArray());
    QVERIFY(!button->isChecked());
    QCOMPARE(f.observedShown(), QStringLiteral("Observing: none"));
    QCOMPARE(f.window->message(), QStringLiteral("No target is observed."));

    // A window opened afterwards reads the choice back.
    f.selectByKeys(0);
    f.pressObserving();
    f.window.reset();
    f.open();
    QVERIFY(f.observedShown().startsWith(QStringLiteral("Observing: Betelgeuse, BJD_TDB ")));
}

// The BJD_TDB shown at each tick against Astropy 5.2.1 (python3-astropy, computed offline on
// 2026-12-14 as tools/barycentric-reference.py does, ephemeris builtin, UT1 taken as UTC):
// Sirius (6.752481 h, -16.71611 deg) from 38.9 N 77.5 W at sea level.
void SkyWindowsTest::observingChosenByAScreenReader_data()
{
    test::addScreenReaderWays();
}

// A screen reader's Toggle changes the button without a click, its Press clicks it: either
// way the choice is stored and shown, and the button shows what is stored.
void SkyWindowsTest::observingChosenByAScreenReader()
{
    QFETCH(QString, way);
    TargetsFixture f(kThreeStars, "N38.90\r\n");
    f.open();
    f.main.tick();
    auto* button = f.child<QPushButton>(TargetsControl::Observe);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(button);
    QVERIFY(heard && heard->actionInterface());
    QVERIFY(heard->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    // No row selected: nothing is chosen, and the button says so.
    f.window->table()->clearSelection();
    heard->actionInterface()->doAction(way);
    QTRY_COMPARE(f.window->message(), QStringLiteral("Select the target to observe in the table first."));
    QVERIFY(!button->isChecked());
    QVERIFY(!f.env.exists(QStringLiteral("Observing")));

    f.selectByKeys(1);
    heard->actionInterface()->doAction(way);
    QTRY_COMPARE(f.observing(), QByteArray("Sirius\r\n"));
    QVERIFY(button->isChecked());
    QVERIFY(heard->state().checked);
    QVERIFY(f.observedShown().startsWith(QStringLiteral("Observing: Sirius, BJD_TDB 2460324.")));
    QCOMPARE(f.window->message(), QStringLiteral("Sirius is the target observed."));

    heard->actionInterface()->doAction(way);
    QTRY_COMPARE(f.observing(), QByteArray());
    QVERIFY(!button->isChecked());
    QCOMPARE(f.observedShown(), QStringLiteral("Observing: none"));

    // A choice that cannot be stored leaves the button as the file is.
    QFile::remove(f.env.path(QStringLiteral("Observing")));
    QVERIFY(f.env.obstruct(QStringLiteral("Observing"), test::Obstacle::Directory));
    heard->actionInterface()->doAction(way);
    QTRY_VERIFY(f.window->message().endsWith(QStringLiteral("; the choice is as it was.")));
    QVERIFY(!button->isChecked());
    QCOMPARE(f.observedShown(), QStringLiteral("Observing: none"));
}

void SkyWindowsTest::observedBjdFollowsTheTick()
{
    TargetsFixture f(kThreeStars, "N38.90\r\n");
    f.env.writeFile(QStringLiteral("Observing"), "Sirius\r\n");
    f.open();
    const std::pair<int, double> reference[] = {
        {3, 2460324.630105953},  // 2024-01-15 03:00:00 UTC
        {4, 2460324.671772072},  // 2024-01-15 04:00:00 UTC
    };
    for (const auto& [hour, bjd] : reference) {
        f.main.shownFace = faceAt(2024, 1, 15, hour, 0, 0);
        f.main.tick();
        const QString prefix = QStringLiteral("Observing: Sirius, BJD_TDB ");
        QVERIFY2(f.observedShown().startsWith(prefix), qPrintable(f.observedShown()));
        const QString shownBjd = f.observedShown().mid(prefix.size());
        QCOMPARE(shownBjd.size(), 16);  // eight decimals
        const double seconds = (shownBjd.left(7).toDouble() - 2460324.0 + shownBjd.mid(7).toDouble()
                                - (bjd - 2460324.0)) * 86400.0;
        QVERIFY2(std::fabs(seconds) < 1e-3 + 0.5e-8 * 86400.0, qPrintable(shownBjd));
        QCOMPARE(heardName(f.child<QLabel>(TargetsControl::Observed)), f.observedShown());
    }
}

void SkyWindowsTest::observedTargetRenamedOrRemoved_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("edit");     // "rename", "move" (new coordinates, same name), "remove"
    QTest::addColumn<bool>("forgotten");

    QTest::newRow("observed renamed") << 1 << QStringLiteral("rename") << true;
    QTest::newRow("observed moved") << 1 << QStringLiteral("move") << false;
    QTest::newRow("observed removed") << 1 << QStringLiteral("remove") << true;
    QTest::newRow("another renamed") << 0 << QStringLiteral("rename") << false;
    QTest::newRow("another removed") << 2 << QStringLiteral("remove") << false;
}

void SkyWindowsTest::observedTargetRenamedOrRemoved()
{
    QFETCH(int, row);
    QFETCH(QString, edit);
    QFETCH(bool, forgotten);
    TargetsFixture f(kThreeStars, "N38.90\r\n");
    f.env.writeFile(QStringLiteral("Observing"), "Sirius\r\n");
    f.open();
    f.main.tick();
    QVERIFY(f.observedShown().startsWith(QStringLiteral("Observing: Sirius, BJD_TDB ")));

    f.selectByKeys(row);
    if (edit == QLatin1String("remove")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    } else {
        if (edit == QLatin1String("rename"))
            typeInto(f.box(TargetsControl::Name), QStringLiteral("Renamed"));
        else
            typeInto(f.box(TargetsControl::RightAscension), QStringLiteral("6.75"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    }
    QTRY_VERIFY(f.file() != kThreeStars);

    auto* button = f.child<QPushButton>(TargetsControl::Observe);
    if (forgotten) {
        QCOMPARE(f.observing(), QByteArray());
        QCOMPARE(f.observedShown(), QStringLiteral("Observing: none"));
        QVERIFY(f.window->message().endsWith(QStringLiteral(" Sirius was the target observed; no target is observed now.")));
        QVERIFY(!button->isChecked());
    } else {
        QCOMPARE(f.observing(), QByteArray("Sirius\r\n"));
        QVERIFY(f.observedShown().startsWith(QStringLiteral("Observing: Sirius, BJD_TDB ")));
        QVERIFY(!f.window->message().contains(QStringLiteral("observed")));
        const int sirius = f.window->model()->observedRow();
        QCOMPARE(f.cellText(sirius, TargetsModel::NameColumn), QStringLiteral("Sirius"));
        QCOMPARE(button->isChecked(), f.window->table()->selectionModel()->selectedRows().value(0).row() == sirius);
    }
}

void SkyWindowsTest::observingNamingNoTargetIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("observing");
    QTest::newRow("no such target") << QByteArray("Deneb\r\n");
    QTest::newRow("not a name") << QByteArray("Sir\tius\r\n");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\r\n", 5);
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("a name too long") << QByteArray(300, 'x');
}

// A choice that names no target of the list shows none, and the file stays as it is until the
// user chooses.
void SkyWindowsTest::observingNamingNoTargetIsLeftAlone()
{
    QFETCH(QByteArray, observing);
    TargetsFixture f(kThreeStars, "N38.90\r\n");
    f.env.writeFile(QStringLiteral("Observing"), observing);
    f.open();
    f.main.tick();
    QCOMPARE(f.observedShown(), QStringLiteral("Observing: none"));
    QCOMPARE(f.window->model()->observedRow(), -1);
    f.selectByKeys(0);
    QVERIFY(!f.child<QPushButton>(TargetsControl::Observe)->isChecked());
    QCOMPARE(f.observing(), observing);

    f.pressObserving();
    QCOMPARE(f.observing(), QByteArray("Betelgeuse\r\n"));
}

void SkyWindowsTest::observingRefusedWithoutAWholeTarget()
{
    TargetsFixture f(kThreeStars + "a damaged line\r\n", "N38.90\r\n");
    f.open();
    f.window->table()->clearSelection();
    f.box(TargetsControl::Name)->setFocus();
    f.pressObserving();
    QCOMPARE(f.window->message(), QStringLiteral("Select the target to observe in the table first."));
    QVERIFY(!f.env.exists(QStringLiteral("Observing")));
    QVERIFY(!f.child<QPushButton>(TargetsControl::Observe)->isChecked());

    f.selectByKeys(3);
    f.pressObserving();
    QCOMPARE(f.window->message(), QStringLiteral("A damaged line cannot be observed: correct it first (Change)."));
    QVERIFY(!f.env.exists(QStringLiteral("Observing")));
    QVERIFY(!f.child<QPushButton>(TargetsControl::Observe)->isChecked());
    QCOMPARE(f.observedShown(), QStringLiteral("Observing: none"));
}

// A directory in the place of "Observing": the choice cannot be stored, the window says why and
// shows the choice as it was.
void SkyWindowsTest::observingNotStoredKeepsTheChoice()
{
    TargetsFixture f(kThreeStars, "N38.90\r\n");
    QVERIFY(f.env.obstruct(QStringLiteral("Observing"), test::Obstacle::Directory));
    f.open();
    f.main.tick();
    f.selectByKeys(0);
    f.pressObserving();
    QVERIFY2(f.window->message().startsWith(QStringLiteral("The target observed could not be stored in \"Observing\" (")),
             qPrintable(f.window->message()));
    QVERIFY(f.window->message().endsWith(QStringLiteral("); the choice is as it was.")));
    QVERIFY(!f.child<QPushButton>(TargetsControl::Observe)->isChecked());
    QCOMPARE(f.observedShown(), QStringLiteral("Observing: none"));
    QCOMPARE(f.file(), kThreeStars);
}

void SkyWindowsTest::observingWaitsForTheLatitude()
{
    TargetsFixture f(kThreeStars);
    f.env.writeFile(QStringLiteral("Observing"), "Polaris\r\n");
    f.open();
    f.main.tick();
    QCOMPARE(f.observedShown(), QStringLiteral("Observing: Polaris, BJD_TDB needs your latitude"));
    typeInto(f.box(TargetsControl::Latitude), QStringLiteral("N38.90"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(f.observedShown().startsWith(QStringLiteral("Observing: Polaris, BJD_TDB 2460324.")),
             qPrintable(f.observedShown()));
}

QTEST_MAIN(SkyWindowsTest)
#include "tst_skywindows.moc"
