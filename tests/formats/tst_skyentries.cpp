// The typed target and latitude and the "Targets", "Userlatitude" and "SkyAlarms" lines: the
// forms a right ascension and a declination are typed in, which field a refused target names,
// the texts the entries show reading back, damaged lines kept, the latitude's stored and typed
// forms, the sky alarms as stored, and the target being observed.

#include "formats/LatitudeEntry.h"
#include "formats/LatitudeLine.h"
#include "formats/ObservingFile.h"
#include "formats/TargetEntry.h"
#include "formats/SkyAlarmsFile.h"
#include "formats/TargetsFile.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace kelvora::clock;

namespace {

// Reads a std::string as UTF-8 into a QString, so results can be compared with QString literals.
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The difference of two times of day, across midnight.
double apart(double a, double b)
{
    // Two times of day in seconds may lie either side of midnight. For 86399 and 1, subtraction
    // gives 86398, but 86400 − 86398 = 2 seconds on the clock, and the smaller of the two is
    // returned.
    const double d = std::fabs(a - b);
    return std::min(d, 86400.0 - d);
}

}  // namespace

// Each slot drives free functions of kelvora::clock, passing typed text or stored bytes and
// checking what comes back.
class SkyEntriesTest : public QObject {
    Q_OBJECT

private slots:
    void rightAscension_data();
    void rightAscension();
    void declination_data();
    void declination();
    void targetEntryNamesTheField_data();
    void targetEntryNamesTheField();
    void entryTextsReadBack();
    void targetsFileKeepsDamagedLines();
    void latitudeLine_data();
    void latitudeLine();
    void latitudeEntry_data();
    void latitudeEntry();
    void skyAlarmEventNames_data();
    void skyAlarmEventNames();
    void skyAlarmLine_data();
    void skyAlarmLine();
    void skyAlarmWritten_data();
    void skyAlarmWritten();
    void skyAlarmsFileKeepsDamagedLines_data();
    void skyAlarmsFileKeepsDamagedLines();
    void observingFile_data();
    void observingFile();
    void observingFileWritten();
    void observedTarget_data();
    void observedTarget();
    void observedCaptureFields_data();
    void observedCaptureFields();
};

// A right ascension is hours from 0 up to but not including 24. It can be typed as hours, minutes
// and seconds (blank- or colon-separated), as hours and decimal minutes, or as decimal hours, with
// outer blanks trimmed. Minutes and seconds stay below 60, and there is no sign, no unit letter
// and no fourth field; "nan" and a second point are refused. hours holds -1 on a refused row,
// since a taken value is not negative.
void SkyEntriesTest::rightAscension_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("hours");  // negative: refused
    // 5 + 55/60 + 10.3/3600 = 5.919528 hours.
    QTest::newRow("hh mm ss.s") << "05 55 10.3" << 5 + 55 / 60.0 + 10.3 / 3600;
    QTest::newRow("colons") << "05:55:10.3" << 5 + 55 / 60.0 + 10.3 / 3600;
    QTest::newRow("hours and minutes") << " 5 55.5 " << 5 + 55.5 / 60;
    QTest::newRow("decimal hours") << "5.9195" << 5.9195;
    QTest::newRow("zero") << "0" << 0.0;
    // 24 hours is refused, not wrapped to 0.
    QTest::newRow("24 hours") << "24" << -1.0;
    QTest::newRow("23 60 00") << "23 60 00" << -1.0;
    QTest::newRow("seconds 60") << "05 55 60" << -1.0;
    QTest::newRow("negative") << "-1.5" << -1.0;
    // A right ascension has no sign: the minus sign is refused as the hyphen is.
    QTest::newRow("minus sign") << "\u22121.5" << -1.0;
    QTest::newRow("letters") << "5h55m" << -1.0;
    QTest::newRow("four fields") << "1 2 3 4" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("not a number") << "nan" << -1.0;
    QTest::newRow("two points") << "5.5.5" << -1.0;
}

void SkyEntriesTest::rightAscension()
{
    QFETCH(QString, text);
    QFETCH(double, hours);
    // text.toStdString() passes UTF-8, so U+2212 reaches the parser as a multibyte sequence.
    const std::optional<double> parsed = parseRightAscension(text.toStdString());
    QCOMPARE(parsed.has_value(), hours >= 0);
    if (parsed)
        QVERIFY(std::fabs(*parsed - hours) < 1e-12);
}

// A declination runs from -90 to +90 degrees, in the same field forms as the right ascension. An
// optional sign, a hyphen, a plus or the minus sign U+2212, comes once and only before the number.
// It applies to the whole value, so "-00 30 00" is -0.5 even though the degrees are zero.
void SkyEntriesTest::declination_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("+dd mm ss") << "+07 24 25" << 7 + 24 / 60.0 + 25 / 3600.0 << true;
    QTest::newRow("-dd mm ss") << "-16 42 58" << -(16 + 42 / 60.0 + 58 / 3600.0) << true;
    QTest::newRow("minus below one degree") << "-00 30 00" << -0.5 << true;
    QTest::newRow("no sign") << "89 15 51" << 89 + 15 / 60.0 + 51 / 3600.0 << true;
    QTest::newRow("decimal") << "-5.391" << -5.391 << true;
    QTest::newRow("the pole") << "+90" << 90.0 << true;
    // 90°00'01" passes the pole by one second of arc and is refused, while "+90" is taken.
    QTest::newRow("beyond the pole") << "90 00 01" << 0.0 << false;
    QTest::newRow("91") << "91" << 0.0 << false;
    QTest::newRow("minutes 60") << "10 60 00" << 0.0 << false;
    QTest::newRow("two signs") << "+-5" << 0.0 << false;
    // The minus sign U+2212, as the Targets table shows a southern declination.
    QTest::newRow("minus sign") << "\u221216 42 58" << -(16 + 42 / 60.0 + 58 / 3600.0) << true;
    // A blank may come between U+2212 and the digits, and outer blanks are trimmed.
    QTest::newRow("minus sign, blank after") << " \u2212 05 23 28 " << -(5 + 23 / 60.0 + 28 / 3600.0) << true;
    QTest::newRow("minus sign, decimal") << "\u22125.391" << -5.391 << true;
    QTest::newRow("minus sign, colons") << "\u221200:30:00" << -0.5 << true;
    QTest::newRow("minus sign twice") << "\u2212\u22125" << 0.0 << false;
    QTest::newRow("hyphen and minus sign") << "-\u22125" << 0.0 << false;
    QTest::newRow("minus sign after") << "5\u2212" << 0.0 << false;
    // An en dash is not taken as a minus sign.
    QTest::newRow("en dash") << "\u20135" << 0.0 << false;
    // fromUtf8 turns the incomplete sequence into a replacement character, so what reaches the
    // parser is neither a sign nor a digit.
    QTest::newRow("minus sign cut short") << QString::fromUtf8("\xe2\x88") + "5" << 0.0 << false;
    // A text of blanks alone counts as empty and is refused.
    QTest::newRow("empty") << " " << 0.0 << false;
}

void SkyEntriesTest::declination()
{
    QFETCH(QString, text);
    QFETCH(double, degrees);
    QFETCH(bool, accepted);
    const std::optional<double> parsed = parseDeclination(text.toStdString());
    QCOMPARE(parsed.has_value(), accepted);
    if (parsed)
        QVERIFY(std::fabs(*parsed - degrees) < 1e-12);
}

// refused holds the TargetField of the refused field, or -1 when the entry is taken. The name's
// 40-character limit counts characters: forty é (80 UTF-8 bytes) pass, while 41 x are refused. A
// blank name or one with a tab is refused.
void SkyEntriesTest::targetEntryNamesTheField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<int>("refused");  // -1: accepted
    QTest::newRow("good") << "M42 Orion Nebula" << "05 35 17.3" << "-05 23 28" << -1;
    QTest::newRow("40 characters") << QString(40, QChar(0x00e9)) << "1" << "1" << -1;
    QTest::newRow("41 characters") << QString(41, QLatin1Char('x')) << "1" << "1" << int(TargetField::Name);
    QTest::newRow("empty name") << "  " << "1" << "1" << int(TargetField::Name);
    QTest::newRow("tab in name") << "a\tb" << "1" << "1" << int(TargetField::Name);
    QTest::newRow("bad ra") << "Vega" << "25" << "38" << int(TargetField::RightAscension);
    QTest::newRow("bad dec") << "Vega" << "18 36 56" << "38 47 01 5" << int(TargetField::Declination);
}

void SkyEntriesTest::targetEntryNamesTheField()
{
    QFETCH(QString, name);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    QFETCH(int, refused);
    const TargetEntry entry = parseTargetEntry(name.toStdString(), ra.toStdString(), dec.toStdString());
    QCOMPARE(entry.target.has_value(), refused < 0);
    if (refused < 0)
        return;
    QCOMPARE(int(entry.refused), refused);
    // The message names the field and shows an accepted form.
    const QString message = q(refusalMessage(entry.refused));
    // The array is indexed by the TargetField value, so Name, RightAscension and Declination must
    // count 0, 1 and 2 in that order.
    const char* field[] = {"Name:", "Right ascension:", "Declination:"};
    QVERIFY2(message.startsWith(QLatin1String(field[refused])), qPrintable(message));
    // Every message must contain a digit, carried by the accepted form it shows.
    QVERIFY(message.contains(QRegularExpression(QStringLiteral("\\d"))));
}

void SkyEntriesTest::entryTextsReadBack()
{
    // 23.99999 h is 86399.964 s, which rounds to 86400 s and is written as 0. apart measures
    // across midnight, so the read-back 0 is 0.036 s away.
    for (double hours : {0.0, 5.919527, 23.99999, 12.5}) {
        const std::optional<double> back = parseRightAscension(rightAscensionText(hours));
        QVERIFY(back);
        QVERIFY2(apart(*back * 3600, hours * 3600) <= 0.05 + 1e-9, rightAscensionText(hours).c_str());
    }
    for (double degrees : {0.0, -0.2, 7.4069, -16.7161, 89.2642, 90.0, -90.0}) {
        const std::optional<double> back = parseDeclination(declinationText(degrees));
        QVERIFY(back);
        QVERIFY2(std::fabs(*back - degrees) * 3600 <= 0.5 + 1e-9, declinationText(degrees).c_str());
        // As the Targets table shows it, with the minus sign, it reads back the same.
        QString shown = q(declinationText(degrees));
        // Only the first character can be the sign. Putting U+2212 in place of the hyphen must
        // leave the parsed value unchanged.
        if (shown.startsWith(QLatin1Char('-')))
            shown[0] = QChar(0x2212);
        QCOMPARE(parseDeclination(shown.toStdString()), back);
    }
    // The sign stays when the degrees are 0: -0.2° is -12′, written "-00 12 00".
    QCOMPARE(q(declinationText(-0.2)), QStringLiteral("-00 12 00"));
    // 23.999999 h rounds up to a whole day and is written as 0, not as 24 hours.
    QCOMPARE(q(rightAscensionText(23.999999)), QStringLiteral("00 00 00.0"));
}

// The file has seven lines. The empty line and the line of blanks and a tab are dropped, leaving
// five. The line without tabs and Vega at 25 hours are damaged but kept by their text. Each line
// holds a name, the right ascension in hours and the declination in degrees, tab-separated and
// each trimmed, in decimal or sexagesimal form; LF alone ends a line as CR LF does.
void SkyEntriesTest::targetsFileKeepsDamagedLines()
{
    const std::string file = "Betelgeuse\t5.919528\t+7.40694\r\n"
                             "\r\n"
                             "broken line without tabs\r\n"
                             "Sirius\t6.752481\t-16.71611\n"
                             "Vega\t25\t38.78\r\n"
                             "  \t\r\n"
                             "Polaris \t 2 31 49.1 \t +89 15 51";
    const std::vector<TargetLine> lines = parseTargetsFile(file);
    QCOMPARE(lines.size(), size_t(5));
    QVERIFY(lines[0].target);
    QCOMPARE(q(lines[0].target->name), QStringLiteral("Betelgeuse"));
    QVERIFY(!lines[1].target);
    QCOMPARE(q(lines[1].text), QStringLiteral("broken line without tabs"));
    QVERIFY(lines[2].target);
    // Sirius's declination reads as the signed decimal -16.71611.
    QVERIFY(std::fabs(lines[2].target->declination + 16.71611) < 1e-9);
    QVERIFY(!lines[3].target);
    QVERIFY(lines[4].target);
    QCOMPARE(q(lines[4].target->name), QStringLiteral("Polaris"));

    // Written back: every target, the damaged lines as they were, CR LF after each.
    const std::string written = targetsFileText(lines);
    // The dropped blank lines do not come back: the broken line is followed directly by Sirius.
    QVERIFY(q(written).contains(QStringLiteral("broken line without tabs\r\nSirius")));
    QVERIFY(q(written).contains(QStringLiteral("Vega\t25\t38.78\r\n")));
    QVERIFY(q(written).endsWith(QStringLiteral("\r\n")));
    // Read again, the written file gives the same lines, whole or damaged as before.
    const std::vector<TargetLine> again = parseTargetsFile(written);
    QCOMPARE(again.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        QCOMPARE(again[i].target.has_value(), lines[i].target.has_value());

    // A target's own line reads back as the same target.
    const Target vega{"Vega", 18.615649, 38.783689};
    // targetFileLine writes a single target. Read through the file, it comes back within 1e-6
    // hours (0.0036 s) and 1e-5 degrees (0.036″).
    const std::vector<TargetLine> one = parseTargetsFile(targetFileLine(vega) + "\r\n");
    QCOMPARE(one.size(), size_t(1));
    QVERIFY(one[0].target);
    QVERIFY(std::fabs(one[0].target->rightAscension - vega.rightAscension) < 1e-6);
    QVERIFY(std::fabs(one[0].target->declination - vega.declination) < 1e-5);
}

// A stored latitude line is a letter N or S in either case, then degrees, after any leading
// blanks; whatever follows the number is ignored, so "  N05.25,x" gives 5.25. South is negative
// and the range ends at 90. A line with no letter, with E, with a letter alone or with bytes that
// form no number is refused.
void SkyEntriesTest::latitudeLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("north") << QByteArray("N40.50") << 40.5 << true;
    QTest::newRow("south small letter") << QByteArray("s33.87") << -33.87 << true;
    QTest::newRow("blanks and a comma") << QByteArray("  N05.25,x") << 5.25 << true;
    QTest::newRow("the pole") << QByteArray("S90.00") << -90.0 << true;
    QTest::newRow("beyond the pole") << QByteArray("N90.01") << 0.0 << false;
    QTest::newRow("no letter") << QByteArray("40.50") << 0.0 << false;
    QTest::newRow("east") << QByteArray("E40.50") << 0.0 << false;
    QTest::newRow("letter alone") << QByteArray("N") << 0.0 << false;
    QTest::newRow("binary") << QByteArray("N\x01\xff") << 0.0 << false;
    QTest::newRow("empty") << QByteArray() << 0.0 << false;
}

void SkyEntriesTest::latitudeLine()
{
    QFETCH(QByteArray, line);
    QFETCH(double, degrees);
    QFETCH(bool, accepted);
    const std::optional<double> parsed = parseLatitudeLine(line.toStdString());
    QCOMPARE(parsed.has_value(), accepted);
    if (!parsed)
        return;
    QCOMPARE(*parsed, degrees);
    // The line latitudeLine writes for a taken value must read back as the same value.
    QCOMPARE(parseLatitudeLine(kelvora::clock::latitudeLine(*parsed)), parsed);
}

// A typed latitude takes a letter before or after the number, a plus, a hyphen or U+2212, or no
// mark, which means north. stored is the line latitudeLine writes, rounded to the hundredth:
// -33.866 gives S33.87, and -0.001 rounds to zero and is stored as N00.00. A sign together with a
// letter, two letters, two signs, or more than 90 are refused.
void SkyEntriesTest::latitudeEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");  // empty: refused
    QTest::newRow("as stored") << "N40.50" << "N40.50";
    QTest::newRow("letter after") << "33.9 S" << "S33.90";
    QTest::newRow("signed") << "-33.866" << "S33.87";
    QTest::newRow("small") << "0.001" << "N00.00";
    QTest::newRow("tiny south") << "-0.001" << "N00.00";
    QTest::newRow("plain") << "52" << "N52.00";
    QTest::newRow("beyond") << "91" << "";
    QTest::newRow("words") << "north" << "";
    QTest::newRow("two letters") << "N40S" << "";
    QTest::newRow("minus sign") << "\u221233.866" << "S33.87";
    QTest::newRow("minus sign, blank after") << "\u2212 33.866 " << "S33.87";
    QTest::newRow("plus") << "+52" << "N52.00";
    QTest::newRow("minus sign and letter") << "\u221233.9 S" << "";
    QTest::newRow("minus sign twice") << "\u2212\u221233" << "";
}

void SkyEntriesTest::latitudeEntry()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    const std::optional<double> parsed = parseLatitudeEntry(text.toStdString());
    QCOMPARE(parsed.has_value(), !stored.isEmpty());
    if (parsed)
        QCOMPARE(q(kelvora::clock::latitudeLine(*parsed)), stored);
}

// Each row pairs an event with its one lower-case name, whose words are separated by one blank.
// Reading a name ignores case and outer blanks, but refuses a trailing "s" or a missing first
// letter.
void SkyEntriesTest::skyAlarmEventNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("event");
    QTest::newRow("sunset") << QByteArray("sunset") << int(SkyEventKind::Sunset);
    QTest::newRow("civil dusk") << QByteArray("civil dusk") << int(SkyEventKind::CivilDusk);
    QTest::newRow("nautical dusk") << QByteArray("nautical dusk") << int(SkyEventKind::NauticalDusk);
    QTest::newRow("astronomical dusk") << QByteArray("astronomical dusk") << int(SkyEventKind::AstronomicalDusk);
    QTest::newRow("astronomical dawn") << QByteArray("astronomical dawn") << int(SkyEventKind::AstronomicalDawn);
    QTest::newRow("nautical dawn") << QByteArray("nautical dawn") << int(SkyEventKind::NauticalDawn);
    QTest::newRow("civil dawn") << QByteArray("civil dawn") << int(SkyEventKind::CivilDawn);
    QTest::newRow("sunrise") << QByteArray("sunrise") << int(SkyEventKind::Sunrise);
    QTest::newRow("moonrise") << QByteArray("moonrise") << int(SkyEventKind::Moonrise);
    QTest::newRow("moonset") << QByteArray("moonset") << int(SkyEventKind::Moonset);
    QTest::newRow("transit") << QByteArray("transit") << int(SkyEventKind::Transit);
    QTest::newRow("rising") << QByteArray("rising") << int(SkyEventKind::Rising);
}

void SkyEntriesTest::skyAlarmEventNames()
{
    QFETCH(QByteArray, name);
    QFETCH(int, event);
    const auto expected = static_cast<SkyEventKind>(event);
    QCOMPARE(QByteArray(skyAlarmEventName(expected).data(), qsizetype(skyAlarmEventName(expected).size())), name);
    QCOMPARE(skyAlarmEventNamed(name.toStdString()), std::optional(expected));
    QCOMPARE(skyAlarmEventNamed(name.toUpper().toStdString()), std::optional(expected));
    QCOMPARE(skyAlarmEventNamed(" " + name.toStdString() + "  "), std::optional(expected));
    QVERIFY(!skyAlarmEventNamed(name.toStdString() + "s"));
    QVERIFY(!skyAlarmEventNamed(name.toStdString().substr(1)));

    // A line of the event with the fields it takes holds an alarm; one field fewer or more
    // leaves it damaged.
    QByteArrayList fields{name, "0", "on"};
    // Every line holds the name, the offset and on or off. An event for which isTargetEvent holds
    // adds the target's name, and a rising adds its altitude as well, so Sun and Moon events take
    // three fields, transit four and rising five.
    if (isTargetEvent(expected))
        fields << "Vega";
    if (expected == SkyEventKind::Rising)
        fields << "30";
    const std::vector<SkyAlarmLine> whole = parseSkyAlarmsFile(fields.join('\t').toStdString());
    QCOMPARE(whole.size(), size_t(1));
    QVERIFY(whole[0].alarm);
    QCOMPARE(whole[0].alarm->event, expected);
    QCOMPARE(q(whole[0].alarm->target), isTargetEvent(expected) ? QStringLiteral("Vega") : QString());
    // fewer drops the last field and more adds "x"; both must leave the line damaged.
    const QByteArrayList fewer = fields.mid(0, fields.size() - 1);
    const QByteArrayList more = fields + QByteArrayList{"x"};
    for (const QByteArrayList& wrong : {fewer, more}) {
        const std::vector<SkyAlarmLine> damaged = parseSkyAlarmsFile(wrong.join('\t').toStdString());
        QCOMPARE(damaged.size(), size_t(1));
        QVERIFY2(!damaged[0].alarm, wrong.join('|').constData());
    }
}

// The rows fix these rules. The offset is whole minutes from -180 to +180, with at most one hyphen
// or plus and no blank inside; U+2212 is refused here. On and off ignore case, and fields are
// trimmed, but an event name with a doubled blank is unknown. A target name is trimmed, 1 to 40
// characters, valid UTF-8 and free of control characters. A rising's altitude runs from 0 up to
// but not including 90.
void SkyEntriesTest::skyAlarmLine_data()
{
    // A line as stored; the alarm it holds, or none (event -1) where it is damaged.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("target");
    QTest::addColumn<double>("altitude");
    const int sunset = int(SkyEventKind::Sunset);
    const int transit = int(SkyEventKind::Transit);
    const int rising = int(SkyEventKind::Rising);
    // An event of -1 marks a damaged line; the other columns are then not read.
    const int damaged = -1;
    const QString none;
    QTest::newRow("as written") << QByteArray("sunset\t-30\ton") << sunset << -30 << true << none << 0.0;
    QTest::newRow("most before") << QByteArray("sunset\t-180\ton") << sunset << -180 << true << none << 0.0;
    QTest::newRow("at the event") << QByteArray("sunset\t0\toff") << sunset << 0 << false << none << 0.0;
    QTest::newRow("most after") << QByteArray("sunset\t180\ton") << sunset << 180 << true << none << 0.0;
    QTest::newRow("plus sign") << QByteArray("sunset\t+15\ton") << sunset << 15 << true << none << 0.0;
    QTest::newRow("plus most after") << QByteArray("sunset\t+180\ton") << sunset << 180 << true << none << 0.0;
    // "-0" is taken as 0 minutes.
    QTest::newRow("minus zero") << QByteArray("sunset\t-0\ton") << sunset << 0 << true << none << 0.0;
    QTest::newRow("blanks around the fields")
        << QByteArray("  sunset \t -30  \t on ") << sunset << -30 << true << none << 0.0;
    QTest::newRow("upper case") << QByteArray("SUNSET\t5\tOFF") << sunset << 5 << false << none << 0.0;
    QTest::newRow("mixed case")
        << QByteArray("Civil Dusk\t5\tOn") << int(SkyEventKind::CivilDusk) << 5 << true << none << 0.0;
    QTest::newRow("beyond before") << QByteArray("sunset\t-181\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("beyond after") << QByteArray("sunset\t181\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("plus beyond") << QByteArray("sunset\t+181\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("fraction of a minute") << QByteArray("sunset\t15.5\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("two signs") << QByteArray("sunset\t+-5\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("blank inside the offset") << QByteArray("sunset\t- 5\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("minus sign") << QByteArray("sunset\t\xe2\x88\x92" "5\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("no offset") << QByteArray("sunset\t\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("neither on nor off") << QByteArray("sunset\t0\tyes") << damaged << 0 << false << none << 0.0;
    QTest::newRow("unknown event") << QByteArray("noon\t0\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("event with a blank inside")
        << QByteArray("civil  dusk\t0\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("no tabs") << QByteArray("sunset 0 on") << damaged << 0 << false << none << 0.0;
    QTest::newRow("missing field") << QByteArray("sunset\t0") << damaged << 0 << false << none << 0.0;
    QTest::newRow("surplus field") << QByteArray("moonset\t0\ton\tVega") << damaged << 0 << false << none << 0.0;
    // A tab at the end adds an empty fourth field, so a sunset line has one field too many.
    QTest::newRow("tab at the end") << QByteArray("sunset\t0\ton\t") << damaged << 0 << false << none << 0.0;
    QTest::newRow("transit") << QByteArray("transit\t-10\ton\tM42 Orion Nebula") << transit << -10 << true
                             << QStringLiteral("M42 Orion Nebula") << 0.0;
    QTest::newRow("name with outer blanks")
        << QByteArray("transit\t0\ton\t  Vega  ") << transit << 0 << true << QStringLiteral("Vega") << 0.0;
    // Forty é take 80 UTF-8 bytes and pass, because the limit counts characters, not bytes.
    QTest::newRow("40 characters") << QByteArray("transit\t0\ton\t") + QString(40, QChar(0x00e9)).toUtf8() << transit
                                   << 0 << true << QString(40, QChar(0x00e9)) << 0.0;
    QTest::newRow("41 characters") << QByteArray("transit\t0\ton\t") + QByteArray(41, 'x') << damaged << 0 << false
                                   << none << 0.0;
    QTest::newRow("name not UTF-8") << QByteArray("transit\t0\ton\tbad\xff") << damaged << 0 << false << none << 0.0;
    QTest::newRow("name cut inside a character")
        << QByteArray("transit\t0\ton\t\xc3") << damaged << 0 << false << none << 0.0;
    QTest::newRow("control character in the name")
        << QByteArray("transit\t0\ton\ta\x01z") << damaged << 0 << false << none << 0.0;
    QTest::newRow("blank name") << QByteArray("transit\t0\ton\t   ") << damaged << 0 << false << none << 0.0;
    QTest::newRow("transit without a name") << QByteArray("transit\t0\ton") << damaged << 0 << false << none << 0.0;
    QTest::newRow("transit with an altitude")
        << QByteArray("transit\t0\ton\tVega\t30") << damaged << 0 << false << none << 0.0;
    QTest::newRow("rising") << QByteArray("rising\t-15\ton\tVega\t30") << rising << -15 << true
                            << QStringLiteral("Vega") << 30.0;
    QTest::newRow("rising, decimal altitude") << QByteArray("RISING\t+5\tOff\tDeneb\t 12.5 ") << rising << 5 << false
                                              << QStringLiteral("Deneb") << 12.5;
    QTest::newRow("rising at the horizon")
        << QByteArray("rising\t0\ton\tVega\t0") << rising << 0 << true << QStringLiteral("Vega") << 0.0;
    QTest::newRow("rising, highest altitude")
        << QByteArray("rising\t0\ton\tVega\t89.9") << rising << 0 << true << QStringLiteral("Vega") << 89.9;
    QTest::newRow("rising to the zenith") << QByteArray("rising\t0\ton\tVega\t90") << damaged << 0 << false << none << 0.0;
    QTest::newRow("rising below the horizon")
        << QByteArray("rising\t0\ton\tVega\t-1") << damaged << 0 << false << none << 0.0;
    QTest::newRow("rising to words") << QByteArray("rising\t0\ton\tVega\tabc") << damaged << 0 << false << none << 0.0;
    QTest::newRow("rising, no altitude") << QByteArray("rising\t0\ton\tVega\t") << damaged << 0 << false << none << 0.0;
    QTest::newRow("rising without its altitude field")
        << QByteArray("rising\t0\ton\tVega") << damaged << 0 << false << none << 0.0;
    QTest::newRow("rising, surplus field")
        << QByteArray("rising\t0\ton\tVega\t30\tx") << damaged << 0 << false << none << 0.0;
}

void SkyEntriesTest::skyAlarmLine()
{
    QFETCH(QByteArray, line);
    QFETCH(int, event);
    QFETCH(int, offset);
    QFETCH(bool, on);
    QFETCH(QString, target);
    QFETCH(double, altitude);
    // CR LF is appended, and the text read back must be the line without it.
    const std::vector<SkyAlarmLine> lines = parseSkyAlarmsFile((line + "\r\n").toStdString());
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(QByteArray::fromStdString(lines[0].text), line);
    QCOMPARE(lines[0].alarm.has_value(), event >= 0);
    if (!lines[0].alarm) {
        // Damaged: written back byte for byte.
        QCOMPARE(QByteArray::fromStdString(skyAlarmsFileText(lines)), line + "\r\n");
        return;
    }
    const SkyAlarm& alarm = *lines[0].alarm;
    QCOMPARE(int(alarm.event), event);
    QCOMPARE(alarm.offsetMinutes, offset);
    QCOMPARE(alarm.on, on);
    QCOMPARE(q(alarm.target), target);
    QCOMPARE(alarm.altitude, altitude);
    // The alarm's own line reads back as the same alarm.
    const std::vector<SkyAlarmLine> again = parseSkyAlarmsFile(skyAlarmFileLine(alarm));
    QCOMPARE(again.size(), size_t(1));
    QVERIFY(again[0].alarm);
    // The alarm's own line reads back equal, altitude included, since every altitude here has at
    // most one decimal.
    QVERIFY(*again[0].alarm == alarm);
}

// A written line holds the lower-case event name, the offset with no plus, "on" or "off", then the
// name for a target event and, for a rising, the altitude rounded to the tenth with a trailing
// ".0" dropped. Worked examples: 30.96 gives "31", 0.04 gives "0" and 12.46 gives "12.5".
void SkyEntriesTest::skyAlarmWritten_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("target");
    QTest::addColumn<double>("altitude");
    QTest::addColumn<QByteArray>("line");
    const QString vega = QStringLiteral("Vega");
    const int rising = int(SkyEventKind::Rising);
    QTest::newRow("before") << int(SkyEventKind::AstronomicalDusk) << -30 << true << QString() << 0.0
                            << QByteArray("astronomical dusk\t-30\ton");
    QTest::newRow("after, off") << int(SkyEventKind::Moonrise) << 15 << false << QString() << 0.0
                                << QByteArray("moonrise\t15\toff");
    // What a Sun or Moon alarm holds beyond its three fields is not written.
    QTest::newRow("sun event with a name") << int(SkyEventKind::Sunrise) << 0 << true << vega << 20.0
                                           << QByteArray("sunrise\t0\ton");
    QTest::newRow("transit") << int(SkyEventKind::Transit) << -180 << true << QStringLiteral("M42 Orion Nebula")
                             << 0.0 << QByteArray("transit\t-180\ton\tM42 Orion Nebula");
    QTest::newRow("whole degrees") << rising << 180 << true << vega << 30.0 << QByteArray("rising\t180\ton\tVega\t30");
    QTest::newRow("a tenth") << rising << 0 << true << vega << 12.5 << QByteArray("rising\t0\ton\tVega\t12.5");
    QTest::newRow("rounded down") << rising << 0 << true << vega << 12.44 << QByteArray("rising\t0\ton\tVega\t12.4");
    QTest::newRow("rounded up") << rising << 0 << true << vega << 12.46 << QByteArray("rising\t0\ton\tVega\t12.5");
    QTest::newRow("rounded to whole") << rising << 0 << true << vega << 30.96 << QByteArray("rising\t0\ton\tVega\t31");
    QTest::newRow("horizon") << rising << 0 << true << vega << 0.0 << QByteArray("rising\t0\ton\tVega\t0");
    QTest::newRow("next to the horizon") << rising << 0 << true << vega << 0.04 << QByteArray("rising\t0\ton\tVega\t0");
    QTest::newRow("highest") << rising << 0 << true << vega << 89.9 << QByteArray("rising\t0\ton\tVega\t89.9");
}

void SkyEntriesTest::skyAlarmWritten()
{
    QFETCH(int, event);
    QFETCH(int, offset);
    QFETCH(bool, on);
    QFETCH(QString, target);
    QFETCH(double, altitude);
    QFETCH(QByteArray, line);
    // The alarm is built from event, offset, on, target and altitude, in that order.
    const SkyAlarm alarm{static_cast<SkyEventKind>(event), offset, on, target.toStdString(), altitude};
    QCOMPARE(QByteArray::fromStdString(skyAlarmFileLine(alarm)), line);
    // Read back: the same alarm, the altitude to its written tenth.
    const std::vector<SkyAlarmLine> back = parseSkyAlarmsFile(line.toStdString());
    QCOMPARE(back.size(), size_t(1));
    QVERIFY(back[0].alarm);
    QCOMPARE(back[0].alarm->event, alarm.event);
    QCOMPARE(back[0].alarm->offsetMinutes, offset);
    QCOMPARE(back[0].alarm->on, on);
    QCOMPARE(q(back[0].alarm->target), isTargetEvent(alarm.event) ? target : QString());
    // The altitude read back must be within half a tenth. Events other than rising write no
    // altitude, so 0 is expected for them.
    QVERIFY(std::fabs(back[0].alarm->altitude - (alarm.event == SkyEventKind::Rising ? altitude : 0.0)) <= 0.05 + 1e-9);
}

void SkyEntriesTest::skyAlarmsFileKeepsDamagedLines_data()
{
    // A file; the lines read from it, each as "+" (an alarm) or "!" (damaged) and its text.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::newRow("CR LF") << QByteArray("sunset\t-30\ton\r\nrising\t0\toff\tVega\t30\r\n")
                           << QByteArrayList{"+sunset\t-30\ton", "+rising\t0\toff\tVega\t30"};
    QTest::newRow("LF alone") << QByteArray("sunset\t-30\ton\nmoonset\t5\ton\n")
                              << QByteArrayList{"+sunset\t-30\ton", "+moonset\t5\ton"};
    QTest::newRow("no end at the last line") << QByteArray("sunset\t-30\ton\r\nmoonset\t5\ton")
                                             << QByteArrayList{"+sunset\t-30\ton", "+moonset\t5\ton"};
    QTest::newRow("blank lines") << QByteArray("\r\n  \r\n\t \nsunset\t0\ton\r\n\r\n\n")
                                 << QByteArrayList{"+sunset\t0\ton"};
    QTest::newRow("nothing but blank lines") << QByteArray("\r\n \t\n\n") << QByteArrayList{};
    QTest::newRow("empty") << QByteArray() << QByteArrayList{};
    QTest::newRow("damaged among alarms")
        << QByteArray("sunset\t-30\ton\r\nbroken line\r\nsunset\t181\ton\nrising\t0\ton\tVega\t90\r\nsunrise\t0\ton\r\n")
        << QByteArrayList{"+sunset\t-30\ton", "!broken line", "!sunset\t181\ton", "!rising\t0\ton\tVega\t90",
                          "+sunrise\t0\ton"};
    QTest::newRow("blanks kept in a damaged line")
        << QByteArray("  broken  \t line \r\n") << QByteArrayList{"!  broken  \t line "};
    QTest::newRow("bytes not UTF-8 kept") << QByteArray("transit\t0\ton\t\xff\xfe\r\n\x80\x01\x02\n")
                                          << QByteArrayList{"!transit\t0\ton\t\xff\xfe", "!\x80\x01\x02"};
    // Lines are split at LF, and a single CR just before the LF is dropped. Any other CR stays in
    // the text and damages the line, so "sunset\t0\ton\r\r\n" keeps one CR.
    QTest::newRow("stray CR inside") << QByteArray("sunset\t0\ton\r\r\nsun\rset\t0\ton\r\n")
                                     << QByteArrayList{"!sunset\t0\ton\r", "!sun\rset\t0\ton"};
    // The length 15 keeps the NUL inside the array, and the line keeps it too: 14 bytes before the
    // CR LF.
    QTest::newRow("NUL inside") << QByteArray("sunset\t0\ton\0x\r\n", 15) << QByteArrayList{QByteArray("!sunset\t0\ton\0x", 14)};
}

void SkyEntriesTest::skyAlarmsFileKeepsDamagedLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, lines);
    const std::vector<SkyAlarmLine> read = parseSkyAlarmsFile(std::string_view(file.constData(), size_t(file.size())));
    QCOMPARE(read.size(), size_t(lines.size()));
    QByteArray expectedText;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // mid(1) removes the "+" or "!" marker, leaving the expected text.
        const QByteArray text = lines[i].mid(1);
        QCOMPARE(QByteArray::fromStdString(read[size_t(i)].text), text);
        QCOMPARE(read[size_t(i)].alarm.has_value(), lines[i].startsWith('+'));
        expectedText += text + "\r\n";
    }
    // Written back: every line as it was read, each ending in CR LF; read again, the same.
    const std::string written = skyAlarmsFileText(read);
    QCOMPARE(QByteArray::fromStdString(written), expectedText);
    const std::vector<SkyAlarmLine> again = parseSkyAlarmsFile(written);
    QCOMPARE(again.size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        QCOMPARE(again[i].text, read[i].text);
        // Comparing the optionals uses SkyAlarm's operator==; a damaged line compares as two empty
        // optionals.
        QVERIFY(again[i].alarm == read[i].alarm);
    }
}

// Only the first line is read. Once trimmed, it must be a non-empty name of at most 40 characters,
// valid UTF-8, with no tab or NUL. A blank first line gives no name even when a name follows it.
void SkyEntriesTest::observingFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("name");

    QTest::newRow("as written") << QByteArray("Vega\r\n") << true << QStringLiteral("Vega");
    QTest::newRow("LF alone") << QByteArray("Vega\n") << true << QStringLiteral("Vega");
    QTest::newRow("no line end") << QByteArray("WASP-18 b") << true << QStringLiteral("WASP-18 b");
    QTest::newRow("blanks around") << QByteArray("  M 45, Pleiades  \r\n") << true
                                   << QStringLiteral("M 45, Pleiades");
    QTest::newRow("UTF-8") << QByteArray("\xce\xb4 Cephei\r\n") << true << QStringLiteral("\u03b4 Cephei");
    QTest::newRow("only the first line") << QByteArray("Vega\r\nDeneb\r\n") << true << QStringLiteral("Vega");
    QTest::newRow("empty") << QByteArray() << false << QString();
    QTest::newRow("blank line") << QByteArray("  \r\nVega\r\n") << false << QString();
    QTest::newRow("41 characters") << QByteArray(41, 'x') + "\r\n" << false << QString();
    QTest::newRow("tab inside") << QByteArray("Vega\t18.6\r\n") << false << QString();
    QTest::newRow("not UTF-8") << QByteArray("Veg\xe1\r\n") << false << QString();
    QTest::newRow("NUL inside") << QByteArray("Ve\0ga\r\n", 8) << false << QString();
}

void SkyEntriesTest::observingFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, named);
    QFETCH(QString, name);
    // The view carries the byte count, so a NUL inside reaches the parser.
    const std::optional<std::string> read = parseObservingFile(std::string_view(bytes.constData(), bytes.size()));
    QCOMPARE(read.has_value(), named);
    if (named)
        QCOMPARE(q(*read), name);
}

void SkyEntriesTest::observingFileWritten()
{
    QCOMPARE(observingFileText(std::string("\xce\xb4 Cephei")), std::string("\xce\xb4 Cephei\r\n"));
    // With no target observed the text is empty; a name is written followed by CR LF.
    QCOMPARE(observingFileText(std::nullopt), std::string());
    // What is written reads back.
    QCOMPARE(parseObservingFile(observingFileText(std::string("M 45, Pleiades"))), std::optional<std::string>("M 45, Pleiades"));
}

// observedTarget matches the chosen name exactly, case included, against whole target lines in
// file order. The damaged Algol line at 25 hours is passed over, and the first whole Algol wins
// over the later one at 3.2 hours. A rightAscension of -1 marks no target.
void SkyEntriesTest::observedTarget_data()
{
    QTest::addColumn<QByteArray>("targets");
    QTest::addColumn<QString>("name");  // empty: none chosen
    QTest::addColumn<double>("rightAscension");  // -1: no target

    const QByteArray list = "Vega\t18.615649\t+38.78369\r\nAlgol\t25\t+40\r\nAlgol\t3.136148\t+40.95565\r\n"
                            "Algol\t3.2\t+41\r\n";
    QTest::newRow("found") << list << QStringLiteral("Vega") << 18.615649;
    QTest::newRow("damaged line passed by, first whole one") << list << QStringLiteral("Algol") << 3.136148;
    QTest::newRow("renamed or removed") << list << QStringLiteral("Deneb") << -1.0;
    QTest::newRow("case counts") << list << QStringLiteral("vega") << -1.0;
    QTest::newRow("none chosen") << list << QString() << -1.0;
    QTest::newRow("no targets") << QByteArray() << QStringLiteral("Vega") << -1.0;
}

void SkyEntriesTest::observedTarget()
{
    QFETCH(QByteArray, targets);
    QFETCH(QString, name);
    QFETCH(double, rightAscension);
    const std::vector<TargetLine> lines = parseTargetsFile(std::string_view(targets.constData(), targets.size()));
    // An empty name becomes nullopt, meaning no target is chosen.
    const std::optional<Target> found = kelvora::clock::observedTarget(
        name.isEmpty() ? std::nullopt : std::optional<std::string>(name.toStdString()), lines);
    QCOMPARE(found.has_value(), rightAscension >= 0.0);
    if (found) {
        QCOMPARE(q(found->name), name);
        QCOMPARE(found->rightAscension, rightAscension);
    }
}

// The three fields stay empty unless a target is observed, found among the targets, and the stored
// latitude line reads. In "N9O.5" the letter O stands where a digit belongs.
void SkyEntriesTest::observedCaptureFields_data()
{
    QTest::addColumn<QByteArray>("observing");
    QTest::addColumn<QByteArray>("latitude");
    QTest::addColumn<bool>("filled");

    QTest::newRow("observed, latitude stored") << QByteArray("Sirius\r\n") << QByteArray("N38.90\r\n") << true;
    QTest::newRow("none observed") << QByteArray() << QByteArray("N38.90\r\n") << false;
    QTest::newRow("observed target removed") << QByteArray("Deneb\r\n") << QByteArray("N38.90\r\n") << false;
    QTest::newRow("no latitude") << QByteArray("Sirius\r\n") << QByteArray() << false;
    QTest::newRow("damaged latitude") << QByteArray("Sirius\r\n") << QByteArray("N9O.5\r\n") << false;
}

// From the files as stored to a capture's fields. The reference: Astropy 5.2.1
// (python3-astropy, computed offline on 2026-12-14 as tools/barycentric-reference.py does,
// ephemeris builtin, UT1 taken as UTC) for Sirius (6.752481 h, -16.71611 deg) from 38.9 N
// 77.5 W at sea level, 2024-01-15T03:00:00.250Z: BJD_TDB 2460324.630108846, HJD_UTC
// 2460324.629313292.
void SkyEntriesTest::observedCaptureFields()
{
    QFETCH(QByteArray, observing);
    QFETCH(QByteArray, latitude);
    QFETCH(bool, filled);
    const QByteArray targets = "Betelgeuse\t5.919530\t+7.40706\r\nSirius\t6.752481\t-16.71611\r\n";
    const std::int64_t utcMsecs = 1705287600250;  // 2024-01-15T03:00:00.250Z
    // The longitude is passed in radians, west negative (-77.5 × π/180). After the time come the
    // observing file, the targets and the latitude, each as stored bytes.
    const BarycentricFields fields = kelvora::clock::observedCaptureFields(
        utcMsecs, -77.5 * 3.14159265358979323846 / 180.0, std::string_view(observing.constData(), observing.size()),
        std::string_view(targets.constData(), targets.size()), std::string_view(latitude.constData(), latitude.size()));
    if (!filled) {
        QVERIFY(fields.target.empty() && fields.bjdTdb.empty() && fields.hjdUtc.empty());
        return;
    }
    QCOMPARE(q(fields.target), QStringLiteral("Sirius"));
    // The latitude as stored, to the hundredth (some 1 km, 3 us of light time); the text to
    // its last digit, 0.86 ms.
    const auto secondsFrom = [](const std::string& text, double reference) {
        // Each field text is split after its first seven characters, the whole day number. 2460324
        // is taken off each part before the fraction is compared with the reference's, so the day
        // count is removed before the difference is scaled by 86400 into seconds.
        return (std::stod(text.substr(0, 7)) - 2460324.0 + std::stod(text.substr(7)) - (reference - 2460324.0)) * 86400.0;
    };
    // The tolerance is 1 ms plus half a unit in the eighth decimal of a day: 0.5e-8 × 86400 =
    // 0.432 ms.
    QVERIFY2(std::fabs(secondsFrom(fields.bjdTdb, 2460324.630108846)) < 1e-3 + 0.5e-8 * 86400.0, fields.bjdTdb.c_str());
    QVERIFY2(std::fabs(secondsFrom(fields.hjdUtc, 2460324.629313292)) < 1e-3 + 0.5e-8 * 86400.0, fields.hjdUtc.c_str());
}

QTEST_APPLESS_MAIN(SkyEntriesTest)
#include "tst_skyentries.moc"
