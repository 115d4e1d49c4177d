#include "formats/TargetsFile.h"

#include "formats/Numbers.h"
#include "formats/StoredLines.h"
#include "formats/TargetEntry.h"

namespace kelvora::clock {

std::vector<TargetLine> parseTargetsFile(std::string_view bytes)
{
    std::vector<TargetLine> lines;
    for (const std::string_view line : formats::nonBlankLines(bytes)) {
        TargetLine read{std::string(line), std::nullopt};
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 != std::string_view::npos && line.find('\t', tab2 + 1) == std::string_view::npos) {
            const TargetEntry entry = parseTargetEntry(line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1),
                                                       line.substr(tab2 + 1));
            read.target = entry.target;
        }
        lines.push_back(std::move(read));
    }
    return lines;
}

std::string targetFileLine(const Target& target)
{
    return target.name + '\t' + formats::printed("%.6f", target.rightAscension) + '\t'
        + formats::printed("%+.5f", target.declination);
}

std::string targetsFileText(const std::vector<TargetLine>& lines)
{
    return formats::linesFileText(lines);
}

DamagedLineFields damagedLineFields(std::string_view text)
{
    const size_t first = text.find('\t');
    const size_t second = first == std::string_view::npos ? first : text.find('\t', first + 1);
    if (second == std::string_view::npos || text.find('\t', second + 1) != std::string_view::npos)
        return {std::string(text.substr(0, first)), {}, {}};
    return {std::string(text.substr(0, first)), std::string(text.substr(first + 1, second - first - 1)),
            std::string(text.substr(second + 1))};
}

}  // namespace kelvora::clock
