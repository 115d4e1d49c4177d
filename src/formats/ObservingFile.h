#pragma once

#include "clock/SkyBarycentric.h"
#include "clock/SkyTargets.h"
#include "formats/TargetsFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::clock {

// The "Observing" file: the name of the target being observed, one line ending in CR LF, as the
// Targets window chose it; empty (or missing) where none is. It names a target of "Targets".

// The name the file holds, read tolerantly: the first line only, LF alone ending it too, blanks
// at either end dropped. Nothing where that line holds no name a target could have (empty,
// longer than 40 characters, not UTF-8, a tab or another control character).
std::optional<std::string> parseObservingFile(std::string_view firstLine);

// The whole file: the name and CR LF, or nothing at all where no target is observed.
std::string observingFileText(const std::optional<std::string>& name);

// The target of the list that goes by the name: the first line of "Targets" whole and of that
// name. Nothing without a name, or where no such target is (it was renamed or removed).
std::optional<Target> observedTarget(const std::optional<std::string>& name, const std::vector<TargetLine>& lines);

// The fields a capture's line of "EventLog.csv" gives the target observed (barycentricFields:
// the name as a CSV field, BJD_TDB, HJD_UTC), from the stored files as they are: the first
// line of "Observing", the whole of "Targets", the first line of "Userlatitude", and the
// observer's longitude in radians, east positive. All three empty where no target is observed
// or no latitude is stored.
BarycentricFields observedCaptureFields(std::int64_t utcMsecs, double longitude, std::string_view observingLine,
                                        std::string_view targetsFile, std::string_view latitudeLine);

}  // namespace kelvora::clock
