// The typed target and latitude and the "Targets" and "Userlatitude" lines: the forms a right
// ascension and a declination are typed in, which field a refused target names, the texts the
// entries show reading back, damaged lines kept, and the latitude's stored and typed forms.

#include "formats/LatitudeEntry.h"
#include "formats/LatitudeLine.h"
#include "formats/TargetEntry.h"
#include "formats/TargetsFile.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace kelvora::clock;

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The difference of two times of day, across midnight.
double apart(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 86400.0 - d);
}

}  // namespace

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
};

void SkyEntriesTest::rightAscension_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("hours");  // negative: refused
    QTest::newRow("hh mm ss.s") << "05 55 10.3" << 5 + 55 / 60.0 + 10.3 / 3600;
    QTest::newRow("colons") << "05:55:10.3" << 5 + 55 / 60.0 + 10.3 / 3600;
    QTest::newRow("hours and minutes") << " 5 55.5 " << 5 + 55.5 / 60;
    QTest::newRow("decimal hours") << "5.9195" << 5.9195;
    QTest::newRow("zero") << "0" << 0.0;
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
    const std::optional<double> parsed = parseRightAscension(text.toStdString());
    QCOMPARE(parsed.has_value(), hours >= 0);
    if (parsed)
        QVERIFY(std::fabs(*parsed - hours) < 1e-12);
}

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
    QTest::newRow("beyond the pole") << "90 00 01" << 0.0 << false;
    QTest::newRow("91") << "91" << 0.0 << false;
    QTest::newRow("minutes 60") << "10 60 00" << 0.0 << false;
    QTest::newRow("two signs") << "+-5" << 0.0 << false;
    // The minus sign U+2212, as the Targets table shows a southern declination.
    QTest::newRow("minus sign") << "\u221216 42 58" << -(16 + 42 / 60.0 + 58 / 3600.0) << true;
    QTest::newRow("minus sign, blank after") << " \u2212 05 23 28 " << -(5 + 23 / 60.0 + 28 / 3600.0) << true;
    QTest::newRow("minus sign, decimal") << "\u22125.391" << -5.391 << true;
    QTest::newRow("minus sign, colons") << "\u221200:30:00" << -0.5 << true;
    QTest::newRow("minus sign twice") << "\u2212\u22125" << 0.0 << false;
    QTest::newRow("hyphen and minus sign") << "-\u22125" << 0.0 << false;
    QTest::newRow("minus sign after") << "5\u2212" << 0.0 << false;
    QTest::newRow("en dash") << "\u20135" << 0.0 << false;
    QTest::newRow("minus sign cut short") << QString::fromUtf8("\xe2\x88") + "5" << 0.0 << false;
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
    const char* field[] = {"Name:", "Right ascension:", "Declination:"};
    QVERIFY2(message.startsWith(QLatin1String(field[refused])), qPrintable(message));
    QVERIFY(message.contains(QRegularExpression(QStringLiteral("\\d"))));
}

void SkyEntriesTest::entryTextsReadBack()
{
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
        if (shown.startsWith(QLatin1Char('-')))
            shown[0] = QChar(0x2212);
        QCOMPARE(parseDeclination(shown.toStdString()), back);
    }
    QCOMPARE(q(declinationText(-0.2)), QStringLiteral("-00 12 00"));
    QCOMPARE(q(rightAscensionText(23.999999)), QStringLiteral("00 00 00.0"));
}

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
    QVERIFY(std::fabs(lines[2].target->declination + 16.71611) < 1e-9);
    QVERIFY(!lines[3].target);
    QVERIFY(lines[4].target);
    QCOMPARE(q(lines[4].target->name), QStringLiteral("Polaris"));

    // Written back: every target, the damaged lines as they were, CR LF after each.
    const std::string written = targetsFileText(lines);
    QVERIFY(q(written).contains(QStringLiteral("broken line without tabs\r\nSirius")));
    QVERIFY(q(written).contains(QStringLiteral("Vega\t25\t38.78\r\n")));
    QVERIFY(q(written).endsWith(QStringLiteral("\r\n")));
    const std::vector<TargetLine> again = parseTargetsFile(written);
    QCOMPARE(again.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        QCOMPARE(again[i].target.has_value(), lines[i].target.has_value());

    // A target's own line reads back as the same target.
    const Target vega{"Vega", 18.615649, 38.783689};
    const std::vector<TargetLine> one = parseTargetsFile(targetFileLine(vega) + "\r\n");
    QCOMPARE(one.size(), size_t(1));
    QVERIFY(one[0].target);
    QVERIFY(std::fabs(one[0].target->rightAscension - vega.rightAscension) < 1e-6);
    QVERIFY(std::fabs(one[0].target->declination - vega.declination) < 1e-5);
}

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
    QCOMPARE(parseLatitudeLine(kelvora::clock::latitudeLine(*parsed)), parsed);
}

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

QTEST_APPLESS_MAIN(SkyEntriesTest)
#include "tst_skyentries.moc"
