// An alarm's state without its window: the setting taken from a time text and rebuilt by the
// spinners, typed over, switched on (or refused) and off, and what it rang at.

#include "alarms/AlarmState.h"

#include <QtTest>

using namespace kelvora;

Q_DECLARE_METATYPE(kelvora::AlarmClock)
Q_DECLARE_METATYPE(kelvora::TimePart)

class AlarmStateTest : public QObject {
    Q_OBJECT

private slots:
    void spinnersRebuildTheSetting_data();
    void spinnersRebuildTheSetting();
    void switchedOnOnlyWhereATimeReachesTheSetting_data();
    void switchedOnOnlyWhereATimeReachesTheSetting();
    void ringsPastTheSettingWhileOn_data();
    void ringsPastTheSettingWhileOn();
    void aNewSettingEndsTheRefusal();
};

void AlarmStateTest::spinnersRebuildTheSetting_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<TimePart>("part");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("setting");

    // The parts are taken by position with what follows them; the spun part is written with
    // two digits and its own tail, the others stay as they were taken (the LST seconds part
    // with its blank, before the suffix's two).
    QTest::newRow("local hours") << AlarmClock::Local << "14:23:45" << TimePart::Hours << 7 << "07:23:45";
    QTest::newRow("local seconds") << AlarmClock::Local << "14:23:45" << TimePart::Seconds << 0 << "14:23:00";
    QTest::newRow("UTC seconds drop the suffix") << AlarmClock::Utc << "09:15:42  UTC" << TimePart::Seconds << 5
                                                 << "09:15:05";
    QTest::newRow("UTC minutes keep it") << AlarmClock::Utc << "09:15:42  UTC" << TimePart::Minutes << 59
                                         << "09:59:42 ";
    QTest::newRow("LST hours") << AlarmClock::Lst << "05h 30m 00s  LST" << TimePart::Hours << 23
                               << "23h 30m 00s   LST";
    QTest::newRow("LST seconds") << AlarmClock::Lst << "05h 30m 00s  LST" << TimePart::Seconds << 9
                                 << "05h 30m 09s  LST";
    QTest::newRow("short text: empty parts") << AlarmClock::Local << "1:2" << TimePart::Minutes << 30 << "1:230:";
}

void AlarmStateTest::spinnersRebuildTheSetting()
{
    QFETCH(AlarmClock, clock);
    QFETCH(QString, reference);
    QFETCH(TimePart, part);
    QFETCH(int, value);
    QFETCH(QString, setting);

    AlarmState state(clock);
    state.takeParts(reference);
    QCOMPARE(state.setting(), reference);
    state.spin(part, value);
    QCOMPARE(state.setting(), setting);
    // A typed setting does not change the parts: the next spin rebuilds from them.
    state.setSetting(QStringLiteral("typed"));
    state.spin(part, value);
    QCOMPARE(state.setting(), setting);
}

void AlarmStateTest::switchedOnOnlyWhereATimeReachesTheSetting_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("on");

    QTest::newRow("local noon") << AlarmClock::Local << "12:00:00" << true;
    QTest::newRow("local last second") << AlarmClock::Local << "23:59:59" << false;
    QTest::newRow("local hour 24") << AlarmClock::Local << "24:00:00" << false;
    QTest::newRow("local one-digit hour") << AlarmClock::Local << "7:30:00" << false;
    QTest::newRow("local empty") << AlarmClock::Local << "" << true;
    QTest::newRow("UTC without suffix") << AlarmClock::Utc << "23:59:59" << true;
    QTest::newRow("UTC last second") << AlarmClock::Utc << "23:59:59  UTC" << false;
    QTest::newRow("LST spun") << AlarmClock::Lst << "05h 30m 09s  LST" << true;
    QTest::newRow("LST with colons") << AlarmClock::Lst << "25:00:00" << false;
}

void AlarmStateTest::switchedOnOnlyWhereATimeReachesTheSetting()
{
    QFETCH(AlarmClock, clock);
    QFETCH(QString, setting);
    QFETCH(bool, on);

    AlarmState state(clock);
    state.setSetting(setting);
    QCOMPARE(state.switchOn(), on);
    QCOMPARE(state.isOn(), on);
    QCOMPARE(state.isRefused(), !on);
    // The setting stays as it was, to be put right.
    QCOMPARE(state.setting(), setting);
    state.switchOff();
    QVERIFY(!state.isOn());
    QVERIFY(!state.isRefused());
}

void AlarmStateTest::ringsPastTheSettingWhileOn_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("rings");

    QTest::newRow("one second past") << "12:00:00" << true << "12:00:01" << true;
    QTest::newRow("at the setting") << "12:00:00" << true << "12:00:00" << false;
    QTest::newRow("before it") << "12:00:00" << true << "11:59:59" << false;
    QTest::newRow("past it, off") << "12:00:00" << false << "12:00:01" << false;
    QTest::newRow("empty setting, any time") << "" << true << "00:00:00" << true;
}

void AlarmStateTest::ringsPastTheSettingWhileOn()
{
    QFETCH(QString, setting);
    QFETCH(bool, on);
    QFETCH(QString, reference);
    QFETCH(bool, rings);

    AlarmState state(AlarmClock::Local);
    state.setSetting(setting);
    if (on)
        QVERIFY(state.switchOn());
    QCOMPARE(state.ringsAt(reference), rings);
    QCOMPARE(state.lastRung(), rings ? setting : QString());
}

void AlarmStateTest::aNewSettingEndsTheRefusal()
{
    AlarmState state(AlarmClock::Utc);
    state.takeParts(QStringLiteral("09:15:42  UTC"));
    state.setSetting(QStringLiteral("24:00:00"));
    QVERIFY(!state.switchOn());
    QVERIFY(state.isRefused());
    state.spin(TimePart::Hours, 23);
    QVERIFY(!state.isRefused());
    QCOMPARE(state.setting(), QStringLiteral("23:15:42 "));
    QVERIFY(state.switchOn());
    QVERIFY(state.ringsAt(QStringLiteral("23:15:43  UTC")));
    QCOMPARE(state.lastRung(), QStringLiteral("23:15:42 "));
}

QTEST_APPLESS_MAIN(AlarmStateTest)
#include "tst_alarmstate.moc"
