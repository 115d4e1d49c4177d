/*
 * Reads and writes the observer's one-line settings files, each path built from the data folder on
 * every call. Readers take the first line and hand it to a parser, returning nothing or a default
 * where no usable value comes back. Writers build the text with the matching formatter and replace
 * the file whole. The longitude is read at two levels: readLongitude() gives the stored text, and
 * readObserverLongitude() parses it into the clock's value.
 */
#include "stores/SettingsFiles.h"

#include "formats/ComputerZoneLine.h"
#include "formats/Fields.h"
#include "formats/LongitudeLine.h"
#include "formats/ZoneLine.h"
#include "platform/Files.h"
#include "stores/DataFolder.h"

namespace kelvora {

SettingsFiles::SettingsFiles(QString dataDir)
    : m_dir(std::move(dataDir))
{
}

QString SettingsFiles::zonePath() const
{
    return storedPath(m_dir, kZoneFile);
}

QString SettingsFiles::longitudePath() const
{
    return storedPath(m_dir, kLongitudeFile);
}

QString SettingsFiles::computerZonePath() const
{
    return storedPath(m_dir, kComputerZoneFile);
}

QString SettingsFiles::redLightPath() const
{
    return storedPath(m_dir, kRedLightFile);
}

std::optional<int> SettingsFiles::readZone() const
{
    const std::optional<QByteArray> line = readFirstLine(zonePath());
    // A missing or unreadable file gives nothing before any parsing.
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
    // An index outside 0 to 9, such as 10 or -1, is refused before the file is touched, and the
    // failure names it.
    if (index < 0 || index > 9)
        return FileResult::failure(QStringLiteral("there is no zone %1").arg(index));
    return replaceFile(zonePath(), zoneLine(index));
}

FileResult SettingsFiles::writeLongitude(QByteArrayView text) const
{
    return replaceFile(longitudePath(), longitudeLine(text));
}

clock::Longitude SettingsFiles::readObserverLongitude() const
{
    // A missing file becomes empty text, and parseLongitude decides what that yields.
    const QByteArray text = readLongitude().value_or(QByteArray());
    return clock::parseLongitude(formats::viewOf(text));
}

bool SettingsFiles::readComputerZone() const
{
    const std::optional<QByteArray> line = readFirstLine(computerZonePath());
    // Only a present first line that parses as on gives true; every other case gives false.
    return line && parseComputerZone(*line);
}

FileResult SettingsFiles::writeComputerZone(bool on) const
{
    return replaceFile(computerZonePath(), computerZoneLine(on));
}

clock::RedLightSetting SettingsFiles::readRedLight() const
{
    // Two short lines; anything longer is no file of ours, and its start is all that is read.
    constexpr qsizetype kMostBytes = 256;
    // readListFile fills notWritable but it is not used here, so whatever bytes were read are
    // parsed.
    QString notWritable;
    const QByteArray bytes = readListFile(redLightPath(), kRedLightFile, kMostBytes, notWritable);
    return clock::parseRedLightFile(formats::viewOf(bytes));
}

FileResult SettingsFiles::writeRedLight(const clock::RedLightSetting& setting) const
{
    // The whole text comes from the formatter; nothing of the old file is kept.
    return replaceFile(redLightPath(), QByteArray::fromStdString(clock::redLightFileText(setting)));
}

}  // namespace kelvora
