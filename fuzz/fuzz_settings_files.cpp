// The readers of the settings files: the zone line, the longitude line, the computer's-zone
// line, and the first line of a file of any content, read as the clock reads "Zone",
// "Userlongitude" and "Computerzone".
//
// Input: one byte choosing the most bytes readFirstLine reads (1 to 256), then the file.

#include "FuzzSupport.h"

#include "formats/ComputerZoneLine.h"
#include "formats/LongitudeLine.h"
#include "formats/ZoneLine.h"
#include "platform/Files.h"
#include "stores/SettingsFiles.h"

#include <QDir>
#include <QFile>

using namespace kelvora;

namespace {

// The first line as the clock must see it, computed the plain way: at most maxBytes, up to
// the first LF, without a CR before it.
QByteArray expectedFirstLine(const QByteArray& file, qsizetype maxBytes)
{
    QByteArray line = file.left(maxBytes);
    const qsizetype lf = line.indexOf('\n');
    if (lf >= 0)
        line.truncate(lf);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

void checkZone(QByteArrayView line)
{
    const std::optional<int> zone = parseZoneIndex(line);
    if (!zone)
        return;
    FUZZ_CHECK(*zone >= 0 && *zone <= 9);
    // What the window writes reads back as the same index.
    FUZZ_CHECK(parseZoneIndex(zoneLine(*zone)) == zone);
}

void checkLongitude(QByteArrayView line)
{
    const QByteArray field = parseLongitudeField(line);
    FUZZ_CHECK(field.size() <= line.size());
    FUZZ_CHECK(!field.startsWith(' '));
    FUZZ_CHECK(!field.contains(',') && !field.contains('\r') && !field.contains('\n'));
    FUZZ_CHECK(QByteArrayView(line).indexOf(field) >= 0);
    // What the window writes reads back as the same text, where the text is a field.
    FUZZ_CHECK(parseLongitudeField(longitudeLine(field)) == field);
}

void checkComputerZone(QByteArrayView line)
{
    // On only where the first field, after leading blanks, is the one digit 1.
    const bool on = parseComputerZone(line);
    if (on)
        FUZZ_CHECK(QByteArrayView(line).trimmed().startsWith("1"));
    // What the item writes reads back as written.
    FUZZ_CHECK(parseComputerZone(computerZoneLine(true)));
    FUZZ_CHECK(!parseComputerZone(computerZoneLine(false)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    const qsizetype maxBytes = 1 + input.upTo(255);
    const QByteArray file = input.rest();

    checkZone(file);
    checkLongitude(file);
    checkComputerZone(file);

    // Through a real file, as the clock reads it each second.
    const QString dir = fuzz::runDirectory();
    const SettingsFiles settings(dir);
    for (const QString& path : {settings.zonePath(), settings.longitudePath(), settings.computerZonePath()}) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
            fuzz::failed("writing the settings file", __FILE__, __LINE__);
    }
    const std::optional<QByteArray> line = readFirstLine(settings.zonePath(), maxBytes);
    FUZZ_CHECK(line.has_value());
    FUZZ_CHECK(*line == expectedFirstLine(file, maxBytes));

    const QByteArray line256 = expectedFirstLine(file, 256);
    FUZZ_CHECK(settings.readZone() == parseZoneIndex(line256));
    FUZZ_CHECK(settings.readLongitude() == parseLongitudeField(line256));
    FUZZ_CHECK(settings.readComputerZone() == parseComputerZone(line256));
    return 0;
}
