/*
 * Reads and writes the one-line settings files in the data directory: the zone index, the
 * longitude text and the computer-zone flag. Each read takes the file's first line through
 * readFirstLine and parses it with a free function below. Each write builds a whole line ending in
 * CR LF and hands it to replaceFile. Nothing is kept between calls but the directory.
 */
#include "settings/SettingsFiles.h"

#include "platform/Files.h"

#include <QDir>

#include <charconv>
#include <cmath>

namespace kelvora {

SettingsFiles::SettingsFiles(QString dataDir)
    : m_dir(std::move(dataDir))
{
}

QString SettingsFiles::zonePath() const
{
    return QDir(m_dir).filePath(QString::fromLatin1(kZoneFile));
}

QString SettingsFiles::longitudePath() const
{
    return QDir(m_dir).filePath(QString::fromLatin1(kLongitudeFile));
}

QString SettingsFiles::computerZonePath() const
{
    return QDir(m_dir).filePath(QString::fromLatin1(kComputerZoneFile));
}

std::optional<int> SettingsFiles::readZone() const
{
    const std::optional<QByteArray> line = readFirstLine(zonePath());
    if (!line)
        return std::nullopt;
    return parseZoneIndex(*line);
}

std::optional<QByteArray> SettingsFiles::readLongitude() const
{
    const std::optional<QByteArray> line = readFirstLine(longitudePath());
    if (!line)
        return std::nullopt;
    return parseLongitudeField(*line);
}

FileResult SettingsFiles::writeZone(int index) const
{
    // Only indexes that parseZoneIndex would read back, 0 to 9, are written; any other index fails
    // before the file is touched.
    if (index < 0 || index > 9)
        return FileResult::failure(QStringLiteral("there is no zone %1").arg(index));
    return replaceFile(zonePath(), zoneLine(index));
}

FileResult SettingsFiles::writeLongitude(QByteArrayView text) const
{
    return replaceFile(longitudePath(), longitudeLine(text));
}

bool SettingsFiles::readComputerZone() const
{
    const std::optional<QByteArray> line = readFirstLine(computerZonePath());
    // A missing or unreadable file reads as off.
    return line && parseComputerZone(*line);
}

FileResult SettingsFiles::writeComputerZone(bool on) const
{
    return replaceFile(computerZonePath(), computerZoneLine(on));
}

QByteArray zoneLine(int index)
{
    // A number written as a line: a blank in place of the sign, the digits, one blank.
    QByteArray line(" ");
    // Index 3 gives " 3 \r\n".
    line += QByteArray::number(index);
    line += " \r\n";
    return line;
}

QByteArray longitudeLine(QByteArrayView text)
{
    QByteArray line = text.toByteArray();
    line += "\r\n";
    return line;
}

QByteArray computerZoneLine(bool on)
{
    return on ? QByteArray("1\r\n") : QByteArray("0\r\n");
}

namespace {

// The first field of a line as "Zone" and "Computerzone" are read: leading blanks skipped, up
// to a blank, a comma or the line's end.
QByteArrayView firstField(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    qsizetype end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != ',' && line[end] != '\r'
           && line[end] != '\n')
        ++end;
    return line.sliced(i, end - i);
}

}  // namespace

bool parseComputerZone(QByteArrayView line)
{
    // Only the exact field "1" is on, so "01" or "1.0" read as off.
    return firstField(line) == QByteArrayView("1");
}

std::optional<int> parseZoneIndex(QByteArrayView line)
{
    const QByteArrayView field = firstField(line);
    if (field.isEmpty())
        return std::nullopt;

    const char* first = field.data();
    const char* last = field.data() + field.size();
    // from_chars takes no leading plus, so it is stepped over here; "+3" reads as 3.
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto res = std::from_chars(first, last, value, std::chars_format::fixed);
    // A ptr short of the field's end means trailing characters, such as "3x", so the field is
    // refused whole.
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(value))
        return std::nullopt;
    // Read as a fixed double, so "3.0" gives 3, while "3.5", "-1" and "10" give nothing.
    if (value != std::floor(value) || value < 0.0 || value > 9.0)
        return std::nullopt;
    return static_cast<int>(value);
}

QByteArray parseLongitudeField(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    qsizetype end = i;
    // Unlike firstField, a blank does not end the field: " W075.50 ,x" gives "W075.50 " with its
    // trailing blank kept.
    while (end < line.size() && line[end] != ',' && line[end] != '\r' && line[end] != '\n')
        ++end;
    return line.sliced(i, end - i).toByteArray();
}

}  // namespace kelvora
