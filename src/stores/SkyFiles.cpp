/*
 * Reads and writes the sky windows' files: the latitude line, the target and sky-alarm lists, and
 * the name being observed. Each path is built from the data folder on every call. Single-line
 * files go through readFirstLine and a parser. The lists go through readListFile with a 1 MiB cap,
 * which reports in notWritable why a list may not be written back. Every writer replaces its file
 * whole with text from the matching formatter.
 */
#include "stores/SkyFiles.h"

#include "formats/Fields.h"
#include "formats/LatitudeLine.h"
#include "formats/ObservingFile.h"
#include "formats/SkyAlarmsFile.h"
#include "formats/TargetsFile.h"
#include "platform/Files.h"
#include "stores/DataFolder.h"

namespace kelvora {

SkyFiles::SkyFiles(QString dataDir)
    : m_dir(std::move(dataDir))
{
}

QString SkyFiles::latitudePath() const
{
    return storedPath(m_dir, kLatitudeFile);
}

QString SkyFiles::targetsPath() const
{
    return storedPath(m_dir, kTargetsFile);
}

QString SkyFiles::skyAlarmsPath() const
{
    return storedPath(m_dir, kSkyAlarmsFile);
}

QString SkyFiles::observingPath() const
{
    return storedPath(m_dir, kObservingFile);
}

std::optional<double> SkyFiles::readLatitude() const
{
    const std::optional<QByteArray> line = readFirstLine(latitudePath());
    if (!line)
        return std::nullopt;
    // The parser's optional is returned as it is, so a line holding no latitude also gives
    // nothing.
    return clock::parseLatitudeLine(formats::viewOf(*line));
}

FileResult SkyFiles::writeLatitude(double degrees) const
{
    QByteArray line = QByteArray::fromStdString(clock::latitudeLine(degrees));
    // The line end is added here rather than by latitudeLine.
    line += "\r\n";
    return replaceFile(latitudePath(), line);
}

SkyFiles::TargetsRead SkyFiles::readTargets() const
{
    TargetsRead read;
    // Whatever bytes come back are parsed, so a list read only in part still shows its lines,
    // while notWritable says why it must not be saved.
    const QByteArray bytes = readListFile(targetsPath(), kTargetsFile, kTargetsMaxBytes, read.notWritable);
    read.lines = clock::parseTargetsFile(formats::viewOf(bytes));
    return read;
}

FileResult SkyFiles::writeTargets(const std::vector<clock::TargetLine>& lines) const
{
    return replaceFile(targetsPath(), QByteArray::fromStdString(clock::targetsFileText(lines)));
}

SkyFiles::SkyAlarmsRead SkyFiles::readSkyAlarms() const
{
    SkyAlarmsRead read;
    const QByteArray bytes = readListFile(skyAlarmsPath(), kSkyAlarmsFile, kSkyAlarmsMaxBytes, read.notWritable);
    // Read as the targets are: parsed from whatever was read, with notWritable set where the list
    // must not be written back.
    read.lines = clock::parseSkyAlarmsFile(formats::viewOf(bytes));
    return read;
}

FileResult SkyFiles::writeSkyAlarms(const std::vector<clock::SkyAlarmLine>& lines) const
{
    return replaceFile(skyAlarmsPath(), QByteArray::fromStdString(clock::skyAlarmsFileText(lines)));
}

std::optional<std::string> SkyFiles::readObserving() const
{
    // A name is 40 characters, 160 bytes at most; the blanks around it may take the rest.
    const std::optional<QByteArray> line = readFirstLine(observingPath(), 1024);
    if (!line)
        return std::nullopt;
    // Only the first line is parsed; any lines after it are ignored.
    return clock::parseObservingFile(formats::viewOf(*line));
}

FileResult SkyFiles::writeObserving(const std::optional<std::string>& name) const
{
    // A nullopt name also goes to the formatter, which gives the file's text for no target chosen.
    return replaceFile(observingPath(), QByteArray::fromStdString(clock::observingFileText(name)));
}

}  // namespace kelvora
