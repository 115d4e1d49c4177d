#pragma once

#include "clock/SkyTargets.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::clock {

// One line of the "Targets" file as read: its text as stored (without the line end) and the
// target it holds, none when the line is damaged.
struct TargetLine {
    std::string text;
    std::optional<Target> target;
};

// The "Targets" file: one target a line as name TAB right ascension in decimal hours TAB
// declination in decimal degrees, lines ending in CR LF. Read tolerantly: LF alone ends a
// line too, blanks around the numbers are allowed, the numbers may also take the typed forms;
// blank lines are skipped; every other line that holds no target is kept as damaged.
std::vector<TargetLine> parseTargetsFile(std::string_view bytes);

// The line a target is written as, without the line end.
std::string targetFileLine(const Target& target);

// The whole file: each line's text (a damaged one as it was read) and CR LF.
std::string targetsFileText(const std::vector<TargetLine>& lines);

// What a damaged line offers for correcting it: its name, right ascension and declination as
// they stand where the line still has its three fields between tabs; otherwise the line up to
// its first tab as the name and the two others empty.
struct DamagedLineFields {
    std::string name;
    std::string rightAscension;
    std::string declination;
};
DamagedLineFields damagedLineFields(std::string_view text);

}  // namespace kelvora::clock
