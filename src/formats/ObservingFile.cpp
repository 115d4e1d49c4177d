/*
 * Links the "Observing" file to the target list: it reads the observed name from the file's first
 * line, looks that name up among the parsed "Targets" lines, and with the stored latitude builds a
 * capture's barycentric fields. Each step can come up empty, and any empty step ends the chain
 * with empty fields.
 */
#include "formats/ObservingFile.h"

#include "clock/Angles.h"
#include "formats/LatitudeLine.h"
#include "formats/TargetEntry.h"

namespace kelvora::clock {

std::optional<std::string> parseObservingFile(std::string_view firstLine)
{
    // Without an LF the whole text is taken, since substr up to npos keeps everything.
    std::string_view line = firstLine.substr(0, firstLine.find('\n'));
    // Drops a single CR so a CR LF line reads like an LF line.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return parseTargetName(line);
}

std::string observingFileText(const std::optional<std::string>& name)
{
    return name ? *name + "\r\n" : std::string();
}

std::optional<Target> observedTarget(const std::optional<std::string>& name, const std::vector<TargetLine>& lines)
{
    if (!name)
        return std::nullopt;
    for (const TargetLine& line : lines) {
        // Names must match exactly, byte for byte; damaged lines without a target are passed over.
        if (line.target && line.target->name == *name)
            return line.target;
    }
    return std::nullopt;
}

BarycentricFields observedCaptureFields(std::int64_t utcMsecs, double longitude, std::string_view observingLine,
                                        std::string_view targetsFile, std::string_view latitudeLine)
{
    const std::optional<Target> target = observedTarget(parseObservingFile(observingLine), parseTargetsFile(targetsFile));
    if (!target)
        return {};
    const std::optional<double> latitude = parseLatitudeLine(latitudeLine);
    if (!latitude)
        return {};
    // The stored latitude is in degrees and is turned to radians for the Site; the longitude is
    // passed as given.
    return barycentricFields(utcMsecs, Site{longitude, radiansFromDegrees(*latitude)}, target);
}

}  // namespace kelvora::clock
