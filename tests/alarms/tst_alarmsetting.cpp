// The rules of the alarm setting on their own: the parts taken out of a time text by
// position, the spinner patterns, the key filter's verdicts, the comparison that rings, and
// which settings some time of each clock can ever ring against.

#include "formats/AlarmSetting.h"

#include <QtTest>

#include <algorithm>
#include <map>

using namespace kelvora;

Q_DECLARE_METATYPE(kelvora::AlarmClock)

namespace {

// Every reference text a clock shows in a day, one a second, written here from the layouts of
// the three texts.
QStringList textsOfTheDay(AlarmClock clock)
{
    QStringList texts;
    texts.reserve(24 * 3600);
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    for (int h = 0; h < 24; ++h) {
        for (int m = 0; m < 60; ++m) {
            for (int s = 0; s < 60; ++s) {
                switch (clock) {
                case AlarmClock::Local:
                    texts << two(h) + u':' + two(m) + u':' + two(s);
                    break;
                case AlarmClock::Utc:
                    texts << two(h) + u':' + two(m) + u':' + two(s) + QStringLiteral("  UTC");
                    break;
                case AlarmClock::Lst:
                    texts << two(h) + QStringLiteral("h ") + two(m) + QStringLiteral("m ") + two(s)
                                 + QStringLiteral("s  LST");
                    break;
                }
            }
        }
    }
    return texts;
}

}  // namespace

class AlarmSettingTest : public QObject {
    Q_OBJECT

private slots:
    void partsByPosition_data();
    void partsByPosition();
    void spinnerPatterns_data();
    void spinnerPatterns();
    void ringing_data();
    void ringing();
    void reachableSettings_data();
    void reachableSettings();
};

void AlarmSettingTest::partsByPosition_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("part");

    QTest::newRow("local hours") << "14:23:45" << 1 << 3 << "14:";
    QTest::newRow("local minutes") << "14:23:45" << 4 << 3 << "23:";
    QTest::newRow("local seconds") << "14:23:45" << 7 << 2 << "45";
    QTest::newRow("UTC seconds keep one blank") << "09:15:42  UTC" << 7 << 3 << "42 ";
    QTest::newRow("LST hours") << "05h 30m 00s  LST" << 1 << 4 << "05h ";
    QTest::newRow("LST minutes") << "05h 30m 00s  LST" << 5 << 4 << "30m ";
    QTest::newRow("LST seconds keep s and one blank") << "05h 30m 00s  LST" << 9 << 4 << "00s ";
    QTest::newRow("empty text before the first tick") << "" << 7 << 3 << "";
    QTest::newRow("short text gives what there is") << "09:1" << 4 << 3 << "1";
}

void AlarmSettingTest::partsByPosition()
{
    QFETCH(QString, reference);
    QFETCH(int, position);
    QFETCH(int, length);
    QFETCH(QString, part);
    QCOMPARE(takePart(reference, SettingPart{position, length, ""}), part);
}

void AlarmSettingTest::spinnerPatterns_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("text");

    QTest::newRow("0#: below ten") << 7 << ":" << "07:";
    QTest::newRow("0#: zero") << 0 << ":" << "00:";
    QTest::newRow("0# two digits") << 59 << "" << "59";
    QTest::newRow("0#h ") << 6 << "h " << "06h ";
    QTest::newRow("0#m ") << 23 << "m " << "23m ";
    QTest::newRow("0#s") << 5 << "s" << "05s";
}

void AlarmSettingTest::spinnerPatterns()
{
    QFETCH(int, value);
    QFETCH(QString, tail);
    QFETCH(QString, text);
    const QByteArray tailBytes = tail.toLatin1();
    QCOMPARE(spunPart(value, SettingPart{1, 3, tailBytes.constData()}), text);
}

void AlarmSettingTest::ringing_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("rings");

    QTest::newRow("equal texts do not ring") << "07:30:00" << "07:30:00" << false;
    QTest::newRow("one second past rings") << "07:30:01" << "07:30:00" << true;
    QTest::newRow("one second before does not") << "07:29:59" << "07:30:00" << false;
    QTest::newRow("after midnight it stops") << "00:00:00" << "07:30:00" << false;
    QTest::newRow("UTC text beginning with the setting rings") << "07:30:00  UTC" << "07:30:00" << true;
    QTest::newRow("UTC setting with its blank rings at the same second") << "10:15:42  UTC" << "10:15:42 " << true;
    QTest::newRow("UTC setting equal to the text") << "10:15:42  UTC" << "10:15:42  UTC" << false;
    QTest::newRow("LST setting of 17 characters rings at its second") << "06h 30m 00s  LST" << "06h 30m 00s   LST" << true;
    QTest::newRow("LST setting of 16 characters waits a second") << "06h 30m 00s  LST" << "06h 30m 00s  LST" << false;
    QTest::newRow("LST past the setting") << "06h 30m 01s  LST" << "06h 30m 00s  LST" << true;
    QTest::newRow("no leading zero never rings") << "23:59:59" << "7:30:00" << false;
    QTest::newRow("empty setting always rings") << "00:00:00" << "" << true;
    QTest::newRow("empty reference never rings") << "" << "" << false;
    QTest::newRow("letters compare by code") << "07:30:00" << "07:30:0a" << false;
}

void AlarmSettingTest::ringing()
{
    QFETCH(QString, reference);
    QFETCH(QString, setting);
    QFETCH(bool, rings);
    QCOMPARE(passesSetting(reference, setting), rings);
}

void AlarmSettingTest::reachableSettings_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("reachable");

    const AlarmClock local = AlarmClock::Local;
    const AlarmClock utc = AlarmClock::Utc;
    const AlarmClock lst = AlarmClock::Lst;
    QTest::newRow("local spun 07:30:00") << local << "07:30:00" << true;
    QTest::newRow("local 25:99:99") << local << "25:99:99" << false;
    QTest::newRow("local 7:30:00 without its zero") << local << "7:30:00" << false;
    QTest::newRow("local 24:00:00") << local << "24:00:00" << false;
    QTest::newRow("local 23:59:59, the last second") << local << "23:59:59" << false;
    QTest::newRow("local 23:59:58") << local << "23:59:58" << true;
    QTest::newRow("local 23:59:59 and more") << local << "23:59:590" << false;
    QTest::newRow("local mis-edit 12:60:00 passed at 13:00") << local << "12:60:00" << true;
    QTest::newRow("local 23:60") << local << "23:60" << false;
    QTest::newRow("local 23:5") << local << "23:5" << true;
    QTest::newRow("local 2") << local << "2" << true;
    QTest::newRow("local 3") << local << "3" << false;
    QTest::newRow("local empty") << local << "" << true;
    QTest::newRow("local colon first") << local << ":" << false;
    QTest::newRow("local 0:00:00 without its zero") << local << "0:00:00" << true;
    QTest::newRow("UTC eight characters 23:59:59") << utc << "23:59:59" << true;
    QTest::newRow("UTC whole text of the last second") << utc << "23:59:59  UTC" << false;
    QTest::newRow("UTC loaded 09:15:42 and a blank") << utc << "09:15:42 " << true;
    QTest::newRow("UTC 23:59:59 and a blank") << utc << "23:59:59 " << true;
    QTest::newRow("UTC 23:59:590") << utc << "23:59:590" << false;
    QTest::newRow("UTC 25:99:99") << utc << "25:99:99" << false;
    QTest::newRow("UTC 7:30:00") << utc << "7:30:00" << false;
    QTest::newRow("LST spun 06h 30m 00s, three blanks") << lst << "06h 30m 00s   LST" << true;
    QTest::newRow("LST last second, spun") << lst << "23h 59m 59s  LST" << false;
    QTest::newRow("LST last second, three blanks") << lst << "23h 59m 59s   LST" << true;
    QTest::newRow("LST typed 07:30:00") << lst << "07:30:00" << true;
    QTest::newRow("LST typed 23:59:59") << lst << "23:59:59" << true;
    QTest::newRow("LST typed 24") << lst << "24" << false;
    QTest::newRow("LST 23h 60m") << lst << "23h 60m 00s  LST" << false;
}

void AlarmSettingTest::reachableSettings()
{
    QFETCH(AlarmClock, clock);
    QFETCH(QString, setting);
    QFETCH(bool, reachable);
    QCOMPARE(canEverRing(clock, setting), reachable);

    // The same answer from the day itself: some second of it rings against the setting.
    static std::map<AlarmClock, QStringList> days;
    if (!days.count(clock))
        days[clock] = textsOfTheDay(clock);
    const QStringList& day = days[clock];
    const bool someSecondRings
        = std::any_of(day.cbegin(), day.cend(), [&](const QString& text) { return passesSetting(text, setting); });
    QCOMPARE(someSecondRings, reachable);
}

QTEST_APPLESS_MAIN(AlarmSettingTest)
#include "tst_alarmsetting.moc"
