// Every stored line and typed entry, written and read back: what the writer makes, the reader
// takes to the same value, and what the reader refuses is refused. The values here are the
// ones a user meets (the zones, whole and hundredth longitudes, latitudes at the poles and the
// equator, targets near 0 h and 24 h), the edges where a rounding could carry, and damaged
// lines as a crash or a hand edit leaves them.

#include "clock/ClockError.h"
#include "clock/Sidereal.h"
#include "formats/AlarmSetting.h"
#include "formats/ComputerZoneLine.h"
#include "formats/EventCsv.h"
#include "formats/EventLogRecord.h"
#include "formats/LatitudeEntry.h"
#include "formats/LatitudeLine.h"
#include "formats/LongitudeLine.h"
#include "formats/TargetEntry.h"
#include "formats/TargetsFile.h"
#include "formats/WaitingRecords.h"
#include "formats/ZoneLine.h"
#include "EventExamples.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <optional>

using namespace kelvora;
using kelvora::test::exampleTexts;
using kelvora::test::kExampleItem;

// Qt's meta-type system must know each of these types before it can be used as a column of a QTest
// data table. The optional types also let a row hold "no value".
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(clock::EventCsvLayout)

class FormatsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest first runs each slot ending in _data to build a table of named rows, then runs its
    // twin once per row, and QFETCH reads that row's columns. The slots without a twin run once.
    void zoneLine_data();
    void zoneLine();
    void longitudeLine_data();
    void longitudeLine();
    void parseZoneIndex_data();
    void parseZoneIndex();
    void parseLongitudeField_data();
    void parseLongitudeField();
    void computerZoneLine();
    void latitudeLine_data();
    void latitudeLine();
    void latitudeEntryTakesTheStoredLine_data();
    void latitudeEntryTakesTheStoredLine();
    void targetEntryTexts_data();
    void targetEntryTexts();
    void targetNameCharacters_data();
    void targetNameCharacters();
    void targetsFile_data();
    void targetsFile();
    void damagedLineFields_data();
    void damagedLineFields();
    void recordOfTheExampleMoment();
    void recordOfEmptyLabels();
    void doubleQuoteNeverEntersARecord();
    void eventLogRecord();
    void eventLogRecordInEveryTwoPieces();
    void waitingRecordsCutShort_data();
    void waitingRecordsCutShort();
    void moveMark_data();
    void moveMark();
    void eventCsvHeader_data();
    void eventCsvHeader();
    void eventCsvHeaderLength_data();
    void eventCsvHeaderLength();
    void lineOfAnInstant_data();
    void lineOfAnInstant();
    void eventCsvLine_data();
    void eventCsvLine();
    void timingColumns_data();
    void timingColumns();
    void apparentSiderealColumns_data();
    void apparentSiderealColumns();
    void alarmSetting_data();
    void alarmSetting();
};

// --- Zone, Userlongitude, Computerzone ----------------------------------------------------

void FormatsTest::zoneLine_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("bytes");
    // Every index a zone line can hold is tried, from 0 to 9. The expected bytes put one blank on
    // each side of the digit and end in CR LF, so index 7 is written as " 7 \r\n".
    for (int index = 0; index <= 9; ++index)
        QTest::addRow("%d", index) << index << QByteArray(" ") + QByteArray::number(index) + " \r\n";
}

void FormatsTest::zoneLine()
{
    QFETCH(int, index);
    QFETCH(QByteArray, bytes);
    // The writer's exact bytes are checked first. Then the written line, still carrying its CR LF,
    // must parse back to the same index.
    QCOMPARE(kelvora::zoneLine(index), bytes);
    QCOMPARE(kelvora::parseZoneIndex(kelvora::zoneLine(index)), std::optional<int>(index));
    // Read as the file's first line: without its line end.
    QCOMPARE(kelvora::parseZoneIndex(bytes.chopped(2)), std::optional<int>(index));
}

void FormatsTest::longitudeLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("west") << QByteArray("W075.50");
    QTest::newRow("east") << QByteArray("E000.00");
    // An index past 180 degrees, a text too short and an empty text are all kept. longitudeLine
    // and parseLongitudeField pass the text through as given and check neither its range nor its
    // length.
    QTest::newRow("the far side") << QByteArray("W181.00");
    QTest::newRow("short, kept as it is") << QByteArray("E12");
    QTest::newRow("empty") << QByteArray();
}

void FormatsTest::longitudeLine()
{
    QFETCH(QByteArray, text);
    const QByteArray line = kelvora::longitudeLine(text);
    // The written line is the text followed by CR LF, even when the text is empty. It reads back
    // the same whether the line end is present or removed.
    QCOMPARE(line, text + "\r\n");
    QCOMPARE(kelvora::parseLongitudeField(line), text);
    QCOMPARE(kelvora::parseLongitudeField(line.chopped(2)), text);
}

void FormatsTest::parseZoneIndex_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");  // -1: no index

    // The rows trace the field rules. Leading blanks are skipped, and the field ends at a comma or
    // a blank. A plus sign and a whole number written with ".0" are taken. Anything outside 0 to
    // 9, a fraction, trailing letters or a leading tab gives no index.
    QTest::newRow("as written") << QByteArray(" 3 ") << 3;
    QTest::newRow("bare digit") << QByteArray("3") << 3;
    QTest::newRow("comma ends the field") << QByteArray(" 3,7") << 3;
    QTest::newRow("blank ends the field") << QByteArray(" 8 9") << 8;
    QTest::newRow("plus sign") << QByteArray("+4") << 4;
    QTest::newRow("whole number with a point") << QByteArray(" 3.0 ") << 3;
    QTest::newRow("zero") << QByteArray(" 0 ") << 0;
    QTest::newRow("empty") << QByteArray("") << -1;
    QTest::newRow("blanks only") << QByteArray("   ") << -1;
    QTest::newRow("beyond nine") << QByteArray(" 12 ") << -1;
    QTest::newRow("negative") << QByteArray("-1") << -1;
    QTest::newRow("fraction") << QByteArray("2.5") << -1;
    QTest::newRow("word") << QByteArray("Eastern") << -1;
    QTest::newRow("digit then letters") << QByteArray("3abc") << -1;
    QTest::newRow("tab is no blank") << QByteArray("\t3") << -1;
    QTest::newRow("binary") << QByteArray("\x00\xff", 2) << -1;
}

void FormatsTest::parseZoneIndex()
{
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    const std::optional<int> index = kelvora::parseZoneIndex(line);
    // A missing index becomes -1 so that both cases compare as one int. The "negative" row shows
    // that the parser refuses -1, so this -1 cannot be mistaken for a real index.
    QCOMPARE(index.value_or(-1), expected);
}

void FormatsTest::parseLongitudeField_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("expected");

    // The field starts after any leading blanks and runs up to a comma or a carriage return.
    // Unlike in the zone line, a blank inside the field does not end it.
    QTest::newRow("as written") << QByteArray("W075.50") << QByteArray("W075.50");
    QTest::newRow("leading blanks") << QByteArray("  E005.25") << QByteArray("E005.25");
    QTest::newRow("comma ends the field") << QByteArray("W075,50") << QByteArray("W075");
    QTest::newRow("carriage return ends the field") << QByteArray("W075.50\rjunk") << QByteArray("W075.50");
    QTest::newRow("inner blank kept") << QByteArray("W 75.50") << QByteArray("W 75.50");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void FormatsTest::parseLongitudeField()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, expected);
    QCOMPARE(kelvora::parseLongitudeField(line), expected);
}

void FormatsTest::computerZoneLine()
{
    // The on/off setting is stored as one digit followed by CR LF, and each written line reads
    // back as the value it was written from.
    QCOMPARE(kelvora::computerZoneLine(true), QByteArray("1\r\n"));
    QCOMPARE(kelvora::computerZoneLine(false), QByteArray("0\r\n"));
    QVERIFY(parseComputerZone(kelvora::computerZoneLine(true)));
    QVERIFY(!parseComputerZone(kelvora::computerZoneLine(false)));
    // Only a first field "1" says on.
    QVERIFY(parseComputerZone("  1, a note"));
    // "10" is off, because the first field must be exactly "1" and not merely start with it. An
    // empty line is off too, so a missing setting reads as off.
    QVERIFY(!parseComputerZone("10"));
    QVERIFY(!parseComputerZone(""));
}

// --- Userlatitude --------------------------------------------------------------------------

void FormatsTest::latitudeLine_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("readBack");
    // Each row gives the degrees, the written line and what that line reads back as. The line is N
    // or S, two digits of degrees and two decimals. The last rows are the edges. -0.001 rounds to
    // zero and is therefore written north, 89.999 carries into N90.00, and -5.25 pads its degrees
    // to "05".
    QTest::newRow("north") << 40.5 << "N40.50" << 40.5;
    QTest::newRow("south") << -33.87 << "S33.87" << -33.87;
    QTest::newRow("north pole") << 90.0 << "N90.00" << 90.0;
    QTest::newRow("south pole") << -90.0 << "S90.00" << -90.0;
    QTest::newRow("equator") << 0.0 << "N00.00" << 0.0;
    QTest::newRow("just south of the equator rounds to it") << -0.001 << "N00.00" << 0.0;
    QTest::newRow("rounding carries into the degrees") << 89.999 << "N90.00" << 90.0;
    QTest::newRow("one digit of degrees") << -5.25 << "S05.25" << -5.25;
}

void FormatsTest::latitudeLine()
{
    QFETCH(double, degrees);
    QFETCH(QString, line);
    QFETCH(double, readBack);
    const std::string written = clock::latitudeLine(degrees);
    QCOMPARE(QString::fromStdString(written), line);
    // The line is parsed with CR LF appended, as it stands in the stored file.
    const std::optional<double> read = clock::parseLatitudeLine(written + "\r\n");
    QVERIFY(read);
    QCOMPARE(*read, readBack);
    // The sign is checked only on a zero result. That covers the -0.001 row, which rounds to zero.
    if (*read == 0.0)
        QVERIFY(!std::signbit(*read));  // never a negative zero
    // What was read writes the same line again.
    QCOMPARE(clock::latitudeLine(*read), written);
}

void FormatsTest::latitudeEntryTakesTheStoredLine_data()
{
    QTest::addColumn<double>("degrees");
    QTest::newRow("north") << 52.12;
    QTest::newRow("south") << -12.07;
    QTest::newRow("pole") << -90.0;
}

void FormatsTest::latitudeEntryTakesTheStoredLine()
{
    // The window shows the stored form; a user who copies it into the box gets the same value.
    QFETCH(double, degrees);
    const std::string line = clock::latitudeLine(degrees);
    // The entry box and the stored-line reader agree on every written line. Both refuse a latitude
    // past the pole such as N90.01. The refusal message includes a valid example in the stored
    // form.
    QCOMPARE(clock::parseLatitudeEntry(line), clock::parseLatitudeLine(line));
    QVERIFY(!clock::parseLatitudeEntry("N90.01"));
    QVERIFY(!clock::parseLatitudeLine("N90.01"));
    QVERIFY(clock::latitudeRefusalMessage().find("N40.50") != std::string::npos);
}

// --- The typed target ----------------------------------------------------------------------

void FormatsTest::targetEntryTexts_data()
{
    // Each row builds a right ascension in hours and a declination in degrees from sexagesimal
    // parts. It then gives the texts they must show: hours to a tenth of a second, and degrees to
    // whole arcseconds with an explicit sign.
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("raText");
    QTest::addColumn<QString>("decText");
    // M42 (SIMBAD, J2000: 05 35 17.3, -05 23 28), Polaris (02 31 49.09, +89 15 50.8), and the
    // edges where a rounding carries.
    QTest::newRow("M42") << (5 + 35 / 60.0 + 17.3 / 3600.0) << -(5 + 23 / 60.0 + 28 / 3600.0)
                         << "05 35 17.3" << "-05 23 28";
    // For Polaris, 49.09 s of right ascension shows as 49.1, and 50.8 arcseconds of declination
    // rounds up to 51.
    QTest::newRow("Polaris") << (2 + 31 / 60.0 + 49.09 / 3600.0) << (89 + 15 / 60.0 + 50.8 / 3600.0)
                             << "02 31 49.1" << "+89 15 51";
    // 24 h less a hundredth of a second rounds to 24 h, which wraps to "00 00 00.0". A tenth of an
    // arcsecond south rounds to zero and is shown as "+00 00 00", without a minus sign.
    QTest::newRow("just short of 24 h") << (24.0 - 0.01 / 3600.0) << 0.0 << "00 00 00.0" << "+00 00 00";
    QTest::newRow("a hair south of the equator") << 12.0 << -0.1 / 3600.0 << "12 00 00.0" << "+00 00 00";
    QTest::newRow("south pole") << 0.0 << -90.0 << "00 00 00.0" << "-90 00 00";
}

void FormatsTest::targetEntryTexts()
{
    QFETCH(double, hours);
    QFETCH(double, degrees);
    QFETCH(QString, raText);
    QFETCH(QString, decText);
    const std::string ra = clock::rightAscensionText(hours);
    const std::string dec = clock::declinationText(degrees);
    QCOMPARE(QString::fromStdString(ra), raText);
    QCOMPARE(QString::fromStdString(dec), decText);

    // The texts read back to the value, to the shown digit; and the value read back shows the
    // same texts.
    const std::optional<double> raRead = clock::parseRightAscension(ra);
    const std::optional<double> decRead = clock::parseDeclination(dec);
    QVERIFY(raRead && decRead);
    // The right ascension read back must lie within half a tenth of a second of the value. For the
    // row just short of 24 h it may instead lie about 24 h away, because the wrapped text reads
    // back as 0. The 1e-12 absorbs floating-point error.
    const double raError = std::fabs(*raRead - hours);
    QVERIFY2(raError <= 0.05 / 3600.0 + 1e-12 || std::fabs(raError - 24.0) <= 0.05 / 3600.0 + 1e-12,
             qPrintable(QString::number(raError * 3600.0)));
    // The declination is shown to whole arcseconds, so reading it back may move it by up to half
    // an arcsecond.
    QVERIFY(std::fabs(*decRead - degrees) <= 0.5 / 3600.0 + 1e-12);
    // Texts made from the read-back values must equal the first texts, so a second round trip
    // changes nothing.
    QCOMPARE(clock::rightAscensionText(*raRead), ra);
    QCOMPARE(clock::declinationText(*decRead), dec);

    // The same two texts typed as a target entry give a target holding exactly what the separate
    // parsers returned.
    const clock::TargetEntry entry = clock::parseTargetEntry("Target", ra, dec);
    QVERIFY(entry.target);
    QCOMPARE(entry.target->rightAscension, *raRead);
    QCOMPARE(entry.target->declination, *decRead);
}

void FormatsTest::targetNameCharacters_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("taken");
    // Names are counted in characters, not bytes. The 40 two-byte characters (80 bytes) pass, and
    // 41 fail. The refused rows cover malformed UTF-8, code points that must not be encoded,
    // controls including a tab, and a name of blanks alone.
    QTest::newRow("ASCII") << QByteArray("M42 Orion Nebula") << true;
    QTest::newRow("two-byte letters") << QByteArray("Pl\xc3\xa9iades") << true;
    QTest::newRow("beyond U+FFFF, one character") << QByteArray("\xf0\x9f\x8c\x8c") << true;
    QTest::newRow("a byte order mark is a character") << QByteArray("\xef\xbb\xbfM31") << true;
    QTest::newRow("40 characters of two bytes") << QByteArray("\xc3\xa9").repeated(40) << true;
    QTest::newRow("41 characters") << QByteArray("\xc3\xa9").repeated(41) << false;
    QTest::newRow("Latin-1, no UTF-8") << QByteArray("Pl\xe9iades") << false;
    QTest::newRow("cut short at the end") << QByteArray("M31\xe2\x88") << false;
    QTest::newRow("overlong") << QByteArray("\xc0\xae") << false;
    QTest::newRow("a surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("a C1 control") << QByteArray("M\xc2\x85") << false;
    QTest::newRow("a tab") << QByteArray("M\t42") << false;
    QTest::newRow("blank") << QByteArray("   ") << false;
}

void FormatsTest::targetNameCharacters()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, taken);
    const std::optional<std::string> parsed = clock::parseTargetName(name.toStdString());
    QCOMPARE(parsed.has_value(), taken);
    if (!taken)
        return;
    // A name that is taken goes into the file and comes back unchanged.
    const clock::Target target{*parsed, 1.5, -20.25};
    const std::vector<clock::TargetLine> read = clock::parseTargetsFile(clock::targetFileLine(target));
    QCOMPARE(read.size(), size_t{1});
    QVERIFY(read[0].target);
    QCOMPARE(QByteArray::fromStdString(read[0].target->name), name);
}

// --- Targets --------------------------------------------------------------------------------

void FormatsTest::targetsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("targets");
    // Each row gives a file, how many lines the parser keeps and how many of those hold a target.
    // Blank and blank-only lines are dropped. A damaged line, such as one with a right ascension
    // of 25 h, is kept as text without a target. An LF alone, or no final line end, still ends a
    // line.
    QTest::newRow("two targets") << QByteArray("M42\t5.588139\t-5.39111\r\nM31\t0.712306\t+41.26875\r\n") << 2 << 2;
    QTest::newRow("LF alone, typed forms, blanks") << QByteArray("M42\t05 35 17.3\t\xe2\x88\x92" "05 23 28\n\n  \r\n")
                                                   << 1 << 1;
    QTest::newRow("a damaged line is kept") << QByteArray("M42\t5.5\t-5.4\r\nnot a target\r\nM31\t25\t0\r\n") << 3 << 1;
    QTest::newRow("no line end at the end") << QByteArray("M42\t5.5\t-5.4") << 1 << 1;
    QTest::newRow("empty") << QByteArray() << 0 << 0;
}

void FormatsTest::targetsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, lines);
    QFETCH(int, targets);
    const std::vector<clock::TargetLine> read = clock::parseTargetsFile(file.toStdString());
    QCOMPARE(static_cast<int>(read.size()), lines);
    // count_if counts the lines whose target is set, using the optional's conversion to bool.
    QCOMPARE(static_cast<int>(std::count_if(read.begin(), read.end(), [](const auto& l) { return l.target; })),
             targets);

    // Written back: CR LF after every line, and read again the same lines and targets.
    const std::string written = clock::targetsFileText(read);
    // Each kept line, damaged or not, is written back with exactly one line end, so the number of
    // LF bytes equals the line count. Lines dropped on reading stay dropped.
    QCOMPARE(static_cast<int>(std::count(written.begin(), written.end(), '\n')), lines);
    const std::vector<clock::TargetLine> again = clock::parseTargetsFile(written);
    QCOMPARE(again.size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        QCOMPARE(again[i].text, read[i].text);
        QCOMPARE(again[i].target.has_value(), read[i].target.has_value());
        if (!read[i].target)
            continue;
        // A target's own line holds it to the written digits, and writes itself again.
        const std::string own = clock::targetFileLine(*read[i].target);
        const std::vector<clock::TargetLine> ownRead = clock::parseTargetsFile(own);
        QVERIFY(ownRead.size() == 1 && ownRead[0].target);
        QCOMPARE(ownRead[0].target->name, read[i].target->name);
        // The tolerances are half a unit in the sixth decimal of hours and in the fifth decimal of
        // degrees. Those are the digits a target's own line holds, as the first row's stored
        // numbers have them.
        QVERIFY(std::fabs(ownRead[0].target->rightAscension - read[i].target->rightAscension) <= 0.5e-6);
        QVERIFY(std::fabs(ownRead[0].target->declination - read[i].target->declination) <= 0.5e-5);
        // After one reread the line is stable: the reread target writes the very same text.
        QCOMPARE(clock::targetFileLine(*ownRead[0].target), own);
    }
}

// --- EventLog and its waiting records -------------------------------------------------------

namespace {

// These are the fixed labels of one capture as the window shows them. They appear unchanged in the
// expected record of eventLogRecord.
EventTexts decemberTexts()
{
    EventTexts texts;
    texts.localDate = QStringLiteral("12-13-2026");
    texts.localTime = QStringLiteral("06:31:02");
    texts.localHours = QStringLiteral("6.5172");
    texts.utcDate = QStringLiteral("12-13-2026");
    texts.utcTime = QStringLiteral("05:31:02  UTC");
    texts.utcHours = QStringLiteral("5.5172");
    texts.julianDate = QStringLiteral("JD 2461387.72988");
    texts.greenwich = QStringLiteral("GST 11h 03m 21s");
    texts.localSidereal = QStringLiteral("06h 01m 21s  LST");
    return texts;
}

}  // namespace

void FormatsTest::recordOfTheExampleMoment()
{
    // kExampleItem is the stored, quoted form of the shared example capture, the same bytes that
    // the fault tests place in EventLog. The record made here must match it exactly.
    QCOMPARE(quotedItem(eventRecord(exampleTexts())), kExampleItem);
}

void FormatsTest::recordOfEmptyLabels()
{
    // Before the first tick every label is empty.
    const QByteArray expected = "Event:     \r\n"
                                "    \r\n"
                                "\r\n"
                                "\r\n"
                                "\r\n"
                                "---------------------------- End Event ----------------------------\r\n"
                                "\r\n";
    // With every label empty, only the separators remain. The parts of the first two lines are
    // joined by two blanks, so "Event: " gains four blanks and the UTC line is four blanks. Three
    // empty label lines, the closing rule and a blank line follow.
    QCOMPARE(eventRecord(EventTexts{}), expected);
}

void FormatsTest::doubleQuoteNeverEntersARecord()
{
    EventTexts texts = exampleTexts();
    // Double quotes in any label, here the Julian Date, must come out as apostrophes, and the rest
    // of the label must stay as it was.
    texts.julianDate = QStringLiteral("JD \"2452568\"");
    const QByteArray bytes = eventRecord(texts);
    QVERIFY(!bytes.contains('"'));
    QVERIFY(bytes.contains("JD '2452568'\r\n"));
}

void FormatsTest::eventLogRecord()
{
    const QByteArray record = eventRecord(decemberTexts());
    QCOMPARE(record,
             QByteArray("Event: 12-13-2026  06:31:02  6.5172\r\n"
                        "12-13-2026  05:31:02  UTC  5.5172\r\n"
                        "JD 2461387.72988\r\n"
                        "GST 11h 03m 21s\r\n"
                        "06h 01m 21s  LST\r\n"
                        "---------------------------- End Event ----------------------------\r\n"
                        "\r\n"));
    // Three records as the log holds them read back as the three, joined.
    const QByteArray log = quotedItem("") + quotedItem(record) + quotedItem(record);
    QCOMPARE(joinItems(log), record + record);

    // A double quote in a text would end the item early: it is stored as an apostrophe.
    EventTexts quoted = decemberTexts();
    quoted.localTime = QStringLiteral("06\"31");
    QVERIFY(!eventRecord(quoted).contains('"'));
    // Quoting and then joining the changed record returns it unchanged. The item therefore ends
    // only at its own closing quote.
    QCOMPARE(joinItems(quotedItem(eventRecord(quoted))), eventRecord(quoted));
}

void FormatsTest::eventLogRecordInEveryTwoPieces()
{
    // The reader is fed the file in pieces: wherever the file is cut, the same texts and items.
    const QByteArray record = eventRecord(decemberTexts());
    // Stray bytes sit between two items. Whatever joinItems makes of them, the piecewise reader
    // must make the same, and it must still count three items, the empty one included.
    const QByteArray log = quotedItem("") + quotedItem(record) + "stray bytes" + quotedItem(record);
    const QByteArray whole = joinItems(log);
    // Every cut from 0 to the full length is tried, both ends included. This covers an empty first
    // piece, an empty second piece, and every cut inside a quote, a CR LF pair or the stray bytes.
    for (qsizetype cut = 0; cut <= log.size(); ++cut) {
        ItemReader reader;
        QByteArray out;
        reader.feed(QByteArrayView(log).first(cut), out);
        reader.feed(QByteArrayView(log).sliced(cut), out);
        // The reader keeps its state between feed calls. finish is called after the last piece and
        // before items() is read.
        reader.finish();
        QCOMPARE(out, whole);
        QCOMPARE(reader.items(), 3);
    }
}

void FormatsTest::waitingRecordsCutShort_data()
{
    QTest::addColumn<QByteArray>("waiting");
    QTest::addColumn<QByteArray>("closed");
    // Each row gives a waiting file that may end part-way through an item, and what closedItems
    // makes of it. An open item gets a closing quote and CR LF, and a closed item missing its line
    // end gets the CR LF. A lone CR after the closing quote gets a quote and CR LF. Bytes with no
    // quote, and empty input, pass unchanged.
    const QByteArray item = quotedItem("first");
    QTest::newRow("whole") << item << item;
    QTest::newRow("cut before the closing quote") << QByteArray("\"fir") << QByteArray("\"fir\"\r\n");
    QTest::newRow("cut after the closing quote") << QByteArray("\"first\"") << QByteArray("\"first\"\r\n");
    QTest::newRow("cut between CR and LF") << QByteArray("\"first\"\r") << QByteArray("\"first\"\r\"\r\n");
    QTest::newRow("no quote: nothing waits") << QByteArray("junk") << QByteArray("junk");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void FormatsTest::waitingRecordsCutShort()
{
    QFETCH(QByteArray, waiting);
    QFETCH(QByteArray, closed);
    QCOMPARE(closedItems(waiting), closed);
    // The next record in the log stands apart from what was cut short.
    const QByteArray next = quotedItem("next");
    ItemReader reader;
    QByteArray out;
    // A whole item follows the closed waiting bytes. The output must end with that item's content,
    // and the count must be exactly one more than for the closed bytes alone.
    reader.feed(closedItems(waiting) + next, out);
    reader.finish();
    QVERIFY2(out.endsWith("next"), out.constData());
    ItemReader alone;
    QByteArray ignored;
    alone.feed(closedItems(waiting), ignored);
    alone.finish();
    QCOMPARE(reader.items(), alone.items() + 1);
}

void FormatsTest::moveMark_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<std::optional<qint64>>("length");
    // The mark is a byte length written as decimal digits. Zero is taken, and so is a length past
    // 32 bits, so the value needs a 64-bit type. A sign, a trailing letter or an empty line gives
    // no length.
    QTest::newRow("empty log") << QByteArray("0") << std::optional<qint64>(0);
    QTest::newRow("a log") << QByteArray("1234") << std::optional<qint64>(1234);
    QTest::newRow("past 4 GiB") << QByteArray("5000000000") << std::optional<qint64>(5'000'000'000);
    QTest::newRow("negative") << QByteArray("-1") << std::optional<qint64>();
    QTest::newRow("not a number") << QByteArray("12a") << std::optional<qint64>();
    QTest::newRow("nothing") << QByteArray() << std::optional<qint64>();
}

void FormatsTest::moveMark()
{
    QFETCH(QByteArray, line);
    QFETCH(std::optional<qint64>, length);
    QCOMPARE(parseMoveMark(line), length);
    if (!length)
        return;
    // A valid length is written back as its digits followed by CR LF, and it reads back the same
    // once the line end is removed.
    QCOMPARE(moveMarkLine(*length), line + "\r\n");
    QCOMPARE(parseMoveMark(moveMarkLine(*length).chopped(2)), length);
}

// --- EventLog.csv -------------------------------------------------------------------------

void FormatsTest::eventCsvHeader_data()
{
    // Each layout's header extends the one before it. The face offset adds one column, timing six
    // more and apparent sidereal three more, giving 10, 11, 17 and 20 columns.
    QTest::addColumn<clock::EventCsvLayout>("layout");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("original") << clock::EventCsvLayout::Original
                              << QByteArray("utc,local,jd,mjd,gst,lst,synchronised,estimated_error_ms,"
                                            "maximum_error_ms,capture\r\n");
    QTest::newRow("face offset") << clock::EventCsvLayout::FaceOffset
                                 << QByteArray("utc,local,jd,mjd,gst,lst,synchronised,estimated_error_ms,"
                                               "maximum_error_ms,capture,face_utc_offset\r\n");
    QTest::newRow("timing") << clock::EventCsvLayout::Timing
                            << QByteArray("utc,local,jd,mjd,gst,lst,synchronised,estimated_error_ms,"
                                          "maximum_error_ms,capture,face_utc_offset,personal_equation_ms,"
                                          "corrected_utc,corrected_uncertainty_ms,target,bjd_tdb,hjd_utc\r\n");
    QTest::newRow("apparent sidereal") << clock::EventCsvLayout::ApparentSidereal
                                       << QByteArray("utc,local,jd,mjd,gst,lst,synchronised,estimated_error_ms,"
                                                     "maximum_error_ms,capture,face_utc_offset,personal_equation_ms,"
                                                     "corrected_utc,corrected_uncertainty_ms,target,bjd_tdb,hjd_utc,"
                                                     "gast,last,ut1_minus_utc_s\r\n");
}

void FormatsTest::eventCsvHeader()
{
    QFETCH(clock::EventCsvLayout, layout);
    QFETCH(QByteArray, header);
    const std::string written = clock::eventCsvHeader(layout);
    QCOMPARE(QByteArray::fromStdString(written), header);
    // The layout is recognised from its header with or without the CR LF.
    QCOMPARE(clock::eventCsvLayoutOf(written), std::optional(layout));
    QCOMPARE(clock::eventCsvLayoutOf(std::string_view(written).substr(0, written.size() - 2)), std::optional(layout));
    // A header edited by hand is none of them.
    QCOMPARE(clock::eventCsvLayoutOf(" " + written), std::nullopt);
    // A leading blank, or the loss of the last header character along with the CR LF, matches no
    // layout. A header is therefore matched on its whole text, not on a prefix.
    QCOMPARE(clock::eventCsvLayoutOf(std::string_view(written).substr(0, written.size() - 3)), std::nullopt);
}

void FormatsTest::lineOfAnInstant_data()
{
    // Each row gives the instant in milliseconds since the epoch, the local offset in seconds and
    // the observer's longitude text. It then says whether the clock error is known and whether the
    // clock is unsynchronised, and gives the capture method, the face offset with its text, and
    // the ten Original columns expected.
    QTest::addColumn<qint64>("utcMsecs");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("unsync");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("faceOffset");
    QTest::addColumn<QString>("faceOffsetText");
    QTest::addColumn<QString>("line");

    // 2026-12-13T05:31:02.417Z.
    QTest::newRow("synchronised, button, an hour east")
        << qint64(1797139862417) << 3600 << "W080.00" << true << false << int(clock::CaptureMethod::Button)
        << 3600 << "+01:00" << "2026-12-13T05:31:02.417Z,2026-12-13T06:31:02.417+01:00,2461387.72988909,61387.22988909,"
           "10:58:43.561,05:38:43.561,yes,0.400,1.650,button";
    // The local time crosses midnight: 05:31:02.417 UTC less 5 h 30 min is 00:01:02.417. E090 adds
    // 6 h to the GST of 10:58:43.561, giving an LST of 16:58:43.561, while the first row's W080
    // subtracts 5 h 20 min for 05:38:43.561. The face offset, -05:45, is set apart from the local
    // offset.
    QTest::newRow("unsynchronised, key, across midnight westwards")
        << qint64(1797139862417) << -(5 * 3600 + 30 * 60) << "E090.00" << true << true << int(clock::CaptureMethod::Key)
        << -(5 * 3600 + 45 * 60) << "-05:45" << "2026-12-13T05:31:02.417Z,2026-12-13T00:01:02.417-05:30,2461387.72988909,61387.22988909,"
           "10:58:43.561,16:58:43.561,no,0.400,1.650,key";
    // With no clock error set, "synchronised" reads "unknown" and both error columns stay empty.
    // At instant 0 the JD is 2440587.5, and the MJD is that less 2400000.5.
    QTest::newRow("unknown state, remote, the epoch")
        << qint64(0) << 0 << "W000.00" << false << false << int(clock::CaptureMethod::Remote)
        << 0 << "+00:00" << "1970-01-01T00:00:00.000Z,1970-01-01T00:00:00.000+00:00,2440587.50000000,40587.00000000,"
           "06:40:55.114,06:40:55.114,unknown,,,remote";
    // 951782400000 ms plus 43199999 ms falls one millisecond before noon. The JD must show
    // .99999999 and not round up to the next whole day.
    QTest::newRow("a leap day, a millisecond before noon")
        << qint64(951782400000 + 43'199'999) << 0 << "W000.00" << true << false << int(clock::CaptureMethod::Button)
        << -10 * 3600 << "-10:00" << "2000-02-29T11:59:59.999Z,2000-02-29T11:59:59.999+00:00,2451603.99999999,51603.49999999,"
           "22:34:27.314,22:34:27.314,yes,0.400,1.650,button";
}

void FormatsTest::lineOfAnInstant()
{
    QFETCH(qint64, utcMsecs);
    QFETCH(int, offset);
    QFETCH(QString, longitude);
    QFETCH(bool, known);
    QFETCH(bool, unsync);
    QFETCH(int, method);
    QFETCH(int, faceOffset);
    QFETCH(QString, faceOffsetText);
    QFETCH(QString, line);

    clock::EventCsvRecord record;
    record.instant.utcMsecs = utcMsecs;
    record.instant.localOffsetSeconds = offset;
    record.instant.method = static_cast<clock::CaptureMethod>(method);
    // The error figures are passed in microseconds: 400 and 1650 appear in the line as 0.400 and
    // 1.650 ms.
    if (known)
        record.instant.error = clock::clockErrorFromKernel(unsync, 400, 1'650);
    record.observer = clock::parseLongitude(longitude.toStdString());
    record.faceUtcOffsetSeconds = faceOffset;

    // The first layout ends with the capture method, the second adds the face's offset.
    const std::string original = clock::eventCsvLine(record, clock::EventCsvLayout::Original);
    QCOMPARE(QString::fromStdString(original), line + QStringLiteral("\r\n"));
    // Comma counts tie each line to its header. They are equal for Original, seven more for Timing
    // (the face offset and six columns), and ten more for the newest layout.
    QCOMPARE(QString::fromStdString(clock::eventCsvHeader(clock::EventCsvLayout::Original)).count(QLatin1Char(',')),
             line.count(QLatin1Char(',')));
    const std::string faceOffsetLine = clock::eventCsvLine(record, clock::EventCsvLayout::FaceOffset);
    QCOMPARE(QString::fromStdString(faceOffsetLine), line + QLatin1Char(',') + faceOffsetText + QStringLiteral("\r\n"));
    // The timing layout adds six columns, empty without a personal equation or a target
    // observed.
    const std::string timing = clock::eventCsvLine(record, clock::EventCsvLayout::Timing);
    QCOMPARE(QString::fromStdString(timing), line + QLatin1Char(',') + faceOffsetText + QStringLiteral(",,,,,,\r\n"));
    QCOMPARE(QString::fromStdString(clock::eventCsvHeader(clock::EventCsvLayout::Timing)).count(QLatin1Char(',')),
             line.count(QLatin1Char(',')) + 7);
    // The newest adds the apparent sidereal times, which are never empty from 1960 on, and an
    // empty UT1 - UTC without IERS data.
    const QString newest = QString::fromStdString(clock::eventCsvLine(record));
    // The newest line must start with the whole Timing line, without its CR LF, followed by a
    // comma. The regular expression then requires the last three columns to be two times with
    // milliseconds and an empty UT1 - UTC, since the record has no earth orientation.
    QVERIFY2(newest.startsWith(QString::fromStdString(timing).chopped(2) + QLatin1Char(',')), qPrintable(newest));
    QVERIFY2(QRegularExpression(QStringLiteral(",\\d\\d:\\d\\d:\\d\\d\\.\\d{3},\\d\\d:\\d\\d:\\d\\d\\.\\d{3},\r\n$"))
                 .match(newest)
                 .hasMatch(),
             qPrintable(newest));
    QCOMPARE(QString::fromStdString(clock::eventCsvHeader()).count(QLatin1Char(',')), line.count(QLatin1Char(',')) + 10);
}

void FormatsTest::eventCsvLine_data()
{
    QTest::addColumn<qint64>("utcMsecs");
    QTest::addColumn<int>("localOffset");
    QTest::addColumn<int>("faceOffset");
    QTest::addColumn<QString>("jd");
    // The Julian Dates from ERFA's eraDtf2d (python3-erfa, computed once) of the same UTC
    // date and time, to eight decimals.
    QTest::newRow("the epoch") << qint64(0) << 0 << 0 << "2440587.50000000";
    // 1797139862417 ms with a local and face offset of 3600 s, one hour east of UTC.
    QTest::newRow("a December morning, an hour east") << qint64(1'797'139'862'417) << 3600 << 3600
                                                      << "2461387.72988909";
    // This instant is one day and one millisecond before the epoch: 2440587.5 less 1.00000001 days
    // is 2440586.49999999. The local offset is -5 h 30 min and the face offset -4 h.
    QTest::newRow("before the epoch, half an hour west of a half hour")
        << qint64(-86'400'001) << -(5 * 3600 + 1800) << -4 * 3600 << "2440586.49999999";
    // The last millisecond before the next midnight, with an offset of 19800 s (+05:30). The JD
    // must stay at .49999999.
    QTest::newRow("the last millisecond of a leap day") << qint64(1'709'251'199'999) << 19800 << 19800
                                                        << "2460370.49999999";
}

void FormatsTest::eventCsvLine()
{
    QFETCH(qint64, utcMsecs);
    QFETCH(int, localOffset);
    QFETCH(int, faceOffset);
    QFETCH(QString, jd);
    clock::EventCsvRecord record;
    record.instant.utcMsecs = utcMsecs;
    record.instant.localOffsetSeconds = localOffset;
    record.instant.method = clock::CaptureMethod::Key;
    record.faceUtcOffsetSeconds = faceOffset;
    for (const clock::EventCsvLayout layout : {clock::EventCsvLayout::Original, clock::EventCsvLayout::FaceOffset,
                                               clock::EventCsvLayout::Timing, clock::EventCsvLayout::ApparentSidereal}) {
        const QByteArray line = QByteArray::fromStdString(clock::eventCsvLine(record, layout));
        QVERIFY(line.endsWith("\r\n"));
        const QList<QByteArray> columns = line.chopped(2).split(',');
        // As many columns as its header names.
        QCOMPARE(columns.size(), QByteArray::fromStdString(clock::eventCsvHeader(layout)).count(',') + 1);

        // The times read back by Qt's own ISO 8601 reader are the instant, and the local one
        // carries its offset.
        const QDateTime utc = QDateTime::fromString(QString::fromLatin1(columns[0]), Qt::ISODateWithMs);
        const QDateTime local = QDateTime::fromString(QString::fromLatin1(columns[1]), Qt::ISODateWithMs);
        QVERIFY2(utc.isValid() && local.isValid(), line.constData());
        QCOMPARE(utc.toMSecsSinceEpoch(), utcMsecs);
        // The UTC text and the offset local text must both name the same instant, and the local
        // text must also carry the offset given.
        QCOMPARE(local.toMSecsSinceEpoch(), utcMsecs);
        QCOMPARE(local.offsetFromUtc(), localOffset);
        QCOMPARE(QString::fromLatin1(columns[2]), jd);
        // No clock error is set, so column 6 is "unknown", and CaptureMethod::Key is written as
        // "key".
        QCOMPARE(columns[6], QByteArray("unknown"));
        QCOMPARE(columns[9], QByteArray("key"));
        if (layout != clock::EventCsvLayout::Original) {
            // The face offset column, such as "-04:00", is appended to a fixed date and time. Qt's
            // ISO reader can then turn it into seconds east of UTC, here -14400.
            const QDateTime face = QDateTime::fromString(QStringLiteral("2000-01-01T00:00:00") + QString::fromLatin1(columns[10]),
                                                         Qt::ISODate);
            QCOMPARE(face.offsetFromUtc(), faceOffset);
        }
    }
}

void FormatsTest::timingColumns_data()
{
    QTest::addColumn<qint64>("utcMsecs");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("deviation");
    QTest::addColumn<bool>("errorKnown");
    QTest::addColumn<QString>("columns");  // personal_equation_ms to hjd_utc
    // These are the expected last three timing columns. The target's fields are set as given below
    // and are copied into the line unchanged.
    const QString vega = QStringLiteral("Vega,2461387.73124117,2461387.73123822");
    // 2026-12-13T05:31:02.417Z; the clock's maximum error 12.5 ms: the root of 12.5^2 + 30^2
    // is 32.5.
    QTest::newRow("a personal equation, the error known")
        << qint64(1797139862417) << 243.46 << 30.0 << true << "243.5,2026-12-13T05:31:02.174Z,32.5," + vega;
    // With no known clock error, the corrected uncertainty column is empty while the corrected UTC
    // is still written.
    QTest::newRow("the clock's error not known") << qint64(1797139862417) << 243.46 << 30.0 << false
                                                 << "243.5,2026-12-13T05:31:02.174Z,," + vega;
    // 100 ms less 243.5 ms falls 143.5 ms before the epoch, on the day before. The uncertainty is
    // the root of 12.5^2 + 12^2, about 17.33, shown as 17.3.
    QTest::newRow("back across midnight and the epoch")
        << qint64(100) << 243.5 << 12.0 << true << "243.5,1969-12-31T23:59:59.856Z,17.3," + vega;
    // A mean of -1 marks a row without a personal equation, because only mean >= 0 sets one. The
    // first three timing columns are then empty, and the target columns are still written.
    QTest::newRow("no personal equation") << qint64(1797139862417) << -1.0 << 0.0 << true << ",,," + vega;
}

void FormatsTest::timingColumns()
{
    QFETCH(qint64, utcMsecs);
    QFETCH(double, mean);
    QFETCH(double, deviation);
    QFETCH(bool, errorKnown);
    QFETCH(QString, columns);
    clock::EventCsvRecord record;
    record.instant.utcMsecs = utcMsecs;
    record.instant.method = clock::CaptureMethod::Key;
    if (errorKnown)
        record.instant.error = clock::clockErrorFromKernel(false, 400, 12'500);
    // Only a non-negative mean sets a personal equation, so this table's -1 stands for none.
    if (mean >= 0)
        record.personalEquation = clock::PersonalEquation{mean, deviation};
    // The fields of the target observed are written as given.
    record.observed = {"Vega", "2461387.73124117", "2461387.73123822"};
    const QString line = QString::fromStdString(clock::eventCsvLine(record, clock::EventCsvLayout::Timing));
    QVERIFY2(line.endsWith(QLatin1Char(',') + columns + QStringLiteral("\r\n")), qPrintable(line));
    // The Timing layout has 17 columns, and the expected text must be its last six.
    QCOMPARE(line.count(QLatin1Char(',')) + 1, 17);
    // The later layout carries them in the same columns.
    const QList<QString> newest = QString::fromStdString(clock::eventCsvLine(record)).split(QLatin1Char(','));
    QCOMPARE(newest.size(), 20);
    // In the newest layout the six timing columns stay at indexes 11 to 16, ahead of the three
    // apparent sidereal columns.
    QCOMPARE(newest.mid(11, 6).join(QLatin1Char(',')), columns);
    // The earlier layouts never carry them.
    QVERIFY(!QString::fromStdString(clock::eventCsvLine(record, clock::EventCsvLayout::FaceOffset)).contains(QStringLiteral("Vega")));
}

void FormatsTest::apparentSiderealColumns_data()
{
    QTest::addColumn<qint64>("utcMsecs");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<std::optional<double>>("ut1MinusUtc");  // none: no IERS data covers it
    QTest::addColumn<QString>("columns");                    // gast, last, ut1_minus_utc_s
    // GAST from ERFA through python3-erfa 2.0.0.1 (Debian 12), run offline: u = erfa.dtf2d("UTC",
    // y, m, d, h, min, s.sss); tt = erfa.taitt(*erfa.utctai(*u)); ut1 = erfa.utcut1(*u, dut1);
    // gast = erfa.gst06a(*ut1, *tt); last = erfa.anp(gast + radians(east longitude)); both as
    // erfa.a2tf(3, angle). Each is over 0.15 ms from a rounding edge (the seconds in brackets).
    // UT1 - UTC of 2016 and 2017 is astropy's from the published IERS values of
    // tests/clock/reference (tools/iers-reference.py).
    QTest::newRow("UT1 from the IERS, west across 0h")  // 8616.947339 s, 75816.947339 s
        << qint64(1'461'758'400'250) << "W080.00" << std::optional(-0.1297044)
        << "02:23:36.947,21:03:36.947,-0.1297";
    // UT1 is taken as UTC, and the apparent time of 10:58:44.151 differs by about 0.59 s from the
    // face's GST of 10:58:43.561 at this instant. E090 adds 6 h to give the LAST.
    QTest::newRow("no IERS data: UT1 taken as UTC")  // 39524.150749 s, 61124.150749 s
        << qint64(1'797'139'862'417) << "E090.00" << std::optional<double>() << "10:58:44.151,16:58:44.151,";
    // E013.40 is 13.4 × 4 min, or 53 min 36 s, east, so 06:43:20.300 becomes 07:36:56.300.
    QTest::newRow("the last millisecond before a leap second")  // 24200.300110 s, 27416.300110 s
        << qint64(1'483'228'799'999) << "E013.40" << std::optional(-0.4087023) << "06:43:20.300,07:36:56.300,-0.4087";
    // The two instants are one millisecond apart in epoch milliseconds but a second and a
    // millisecond apart in time. UT1 - UTC jumps by a whole second, from -0.4087 to 0.5913, while
    // GAST advances smoothly by about 1.004 s.
    QTest::newRow("after the leap second, UT1 ahead")  // 24201.303850 s, 27417.303850 s
        << qint64(1'483'228'800'000) << "E013.40" << std::optional(0.5912977) << "06:43:21.304,07:36:57.304,0.5913";
    // A UT1 - UTC of -0.00004 s shown to four decimals gives 0.0000, with no minus sign.
    QTest::newRow("J2000, UT1 - UTC rounding to zero")  // 67309.697326 s
        << qint64(946'728'000'000) << "W000.00" << std::optional(-0.00004) << "18:41:49.697,18:41:49.697,0.0000";
    // A UT1 - UTC of 0.3554 s moves GAST by about 0.357 s from the row before. W179.99 is 11 h 59
    // min 57.6 s west, so 18:41:50.054 less that is 06:41:52.454.
    QTest::newRow("J2000, nearly half way round")  // 67310.053740 s, 24112.453740 s
        << qint64(946'728'000'000) << "W179.99" << std::optional(0.3554) << "18:41:50.054,06:41:52.454,0.3554";
    // -315619200000 ms is the earliest instant whose columns are filled. The row after, one
    // millisecond earlier, gets empty columns.
    QTest::newRow("the first millisecond of UTC")  // 23918.387072 s
        << qint64(-315'619'200'000) << "W000.00" << std::optional<double>() << "06:38:38.387,06:38:38.387,";
    // Before 1960 ERFA has no UTC: the columns stay empty, the rest of the line is written.
    QTest::newRow("before UTC began") << qint64(-315'619'200'001) << "W000.00" << std::optional(0.1) << ",,";
}

void FormatsTest::apparentSiderealColumns()
{
    QFETCH(qint64, utcMsecs);
    QFETCH(QString, longitude);
    QFETCH(std::optional<double>, ut1MinusUtc);
    QFETCH(QString, columns);
    clock::EventCsvRecord record;
    record.instant.utcMsecs = utcMsecs;
    record.observer = clock::parseLongitude(longitude.toStdString());
    if (ut1MinusUtc)
        record.earthOrientation = clock::EarthOrientation{*ut1MinusUtc, 0.0, 0.0, false};
    const QString line = QString::fromStdString(clock::eventCsvLine(record));
    QVERIFY2(line.endsWith(QLatin1Char(',') + columns + QStringLiteral("\r\n")), qPrintable(line));
    QCOMPARE(line.count(QLatin1Char(',')) + 1, 20);
    // GST and LST stay the face's, on UTC: the same in every layout.
    const QList<QString> fields = line.split(QLatin1Char(','));
    const QList<QString> timing
        = QString::fromStdString(clock::eventCsvLine(record, clock::EventCsvLayout::Timing)).split(QLatin1Char(','));
    QCOMPARE(fields.mid(0, 10), timing.mid(0, 10));
    // No earlier layout has them: each line has its header's columns, none of these.
    for (const clock::EventCsvLayout layout :
         {clock::EventCsvLayout::Original, clock::EventCsvLayout::FaceOffset, clock::EventCsvLayout::Timing}) {
        const QString earlier = QString::fromStdString(clock::eventCsvLine(record, layout));
        // Each earlier layout's line has exactly as many commas as its own header.
        QCOMPARE(earlier.count(QLatin1Char(',')), QString::fromStdString(clock::eventCsvHeader(layout)).count(QLatin1Char(',')));
        // The before-UTC row is skipped, since its GAST column is empty and would match anything.
        // Otherwise the GAST text, the first of the three columns, must not appear in an earlier
        // line.
        if (!columns.startsWith(QLatin1Char(',')))
            QVERIFY2(!earlier.contains(columns.section(QLatin1Char(','), 0, 0)), qPrintable(earlier));
    }
}

// --- The alarm setting ----------------------------------------------------------------------

void FormatsTest::alarmSetting_data()
{
    QTest::addColumn<int>("clock");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("setting");
    // The parts the windows take from their reference texts: the local time "HH:mm:ss", the
    // UTC label, the LST label.
    QTest::newRow("local") << 0 << "07:30:05" << "07:30:05";
    QTest::newRow("UTC") << 1 << "23:59:58  UTC" << "23:59:58";
    QTest::newRow("LST") << 2 << "06h 01m 21s  LST" << "06h 01m 21s  LST";
}

void FormatsTest::alarmSetting()
{
    QFETCH(int, clock);
    QFETCH(QString, reference);
    QFETCH(QString, setting);
    // The rows are in the same order as the clock column, indexed by it together with
    // kAlarmClocks.
    static const SettingFormat kFormats[] = {
        {{1, 3, ":"}, {4, 3, ":"}, {7, 2, ""}, ""},
        {{1, 3, ":"}, {4, 3, ":"}, {7, 3, ""}, ""},
        {{1, 4, "h "}, {5, 4, "m "}, {9, 4, "s"}, "  LST"},
    };
    const SettingFormat& format = kFormats[clock];
    const AlarmClock alarm = kAlarmClocks[clock];

    // Taken apart and rebuilt from the spinners' values: the same setting.
    const QString hours = takePart(reference, format.hours);
    const QString minutes = takePart(reference, format.minutes);
    const QString seconds = takePart(reference, format.seconds);
    // The first two characters of each part are read as a number, as a spinner holds it, and
    // rebuilt with spunPart. The format's suffix is added last.
    const QString rebuilt = spunPart(hours.left(2).toInt(), format.hours) + spunPart(minutes.left(2).toInt(), format.minutes)
        + spunPart(seconds.left(2).toInt(), format.seconds) + QLatin1String(format.suffix);
    QCOMPARE(rebuilt, setting);

    // The reference does not pass its own setting; a second later it does, and the day's last
    // second passes every setting but its own.
    QVERIFY(!passesSetting(setting, setting));
    QVERIFY(canEverRing(alarm, setting));
    // The clock's latest reference can never ring as a setting. Yet as a reference it passes the
    // setting from this row, which shows that passesSetting compares strictly later texts.
    QVERIFY(!canEverRing(alarm, latestReference(alarm)));
    QVERIFY(passesSetting(latestReference(alarm), setting));
}

// A damaged line of "Targets" offers its fields for correcting only while it has three.
void FormatsTest::damagedLineFields_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("rightAscension");
    QTest::addColumn<QByteArray>("declination");
    // The name is the first tab field, or the whole line when it has no tab. The right ascension
    // and declination are filled only when there are exactly three fields, even if they are empty
    // or refused.
    QTest::newRow("three fields, a number refused") << QByteArray("Vega\t25.0\t+38.78") << QByteArray("Vega")
                                                    << QByteArray("25.0") << QByteArray("+38.78");
    QTest::newRow("three fields, two empty") << QByteArray("Vega\t\t") << QByteArray("Vega") << QByteArray()
                                             << QByteArray();
    QTest::newRow("no tab") << QByteArray("this line lost its tabs 12 34")
                            << QByteArray("this line lost its tabs 12 34") << QByteArray() << QByteArray();
    QTest::newRow("two fields") << QByteArray("Vega\t18.6") << QByteArray("Vega") << QByteArray() << QByteArray();
    QTest::newRow("four fields") << QByteArray("Vega\t18.6\t+38\textra") << QByteArray("Vega") << QByteArray()
                                 << QByteArray();
    // A name beyond ASCII passes through as its bytes, unchanged.
    QTest::newRow("a name beyond ASCII") << QByteArray("M\xc3\xa9rope\t3.7\t+23.9")
                                         << QByteArray("M\xc3\xa9rope") << QByteArray("3.7") << QByteArray("+23.9");
}

void FormatsTest::damagedLineFields()
{
    QFETCH(QByteArray, line);
    const clock::DamagedLineFields fields = clock::damagedLineFields(line.toStdString());
    // QTEST compares with the named column of the current row without a separate QFETCH.
    QTEST(QByteArray::fromStdString(fields.name), "name");
    QTEST(QByteArray::fromStdString(fields.rightAscension), "rightAscension");
    QTEST(QByteArray::fromStdString(fields.declination), "declination");
}

void FormatsTest::eventCsvHeaderLength_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("length");
    const QByteArray header = QByteArray::fromStdString(clock::eventCsvHeader());
    QTest::newRow("header and lines") << header + "2026-12-13T05:31:02.417Z,...\r\n" << int(header.size());
    QTest::newRow("header alone") << header << int(header.size());
    // The length runs through the first line end, and an LF alone counts. "utc,local\n" is 10
    // bytes. With no line end at all the length is 0, so a header not yet ended is not counted.
    QTest::newRow("a header ending in LF alone") << QByteArray("utc,local\n1,2\n") << 10;
    QTest::newRow("no line end") << QByteArray("utc,local") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void FormatsTest::eventCsvHeaderLength()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, length);
    QCOMPARE(clock::eventCsvHeaderLength(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))),
             static_cast<size_t>(length));
}

// No Qt application object is created, since these tests call only functions and value types.
QTEST_APPLESS_MAIN(FormatsTest)
#include "tst_formats.moc"
