#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of the files kept one entry a line ("Targets", "SkyAlarms"). Inside formats/ only.
namespace kelvora::formats {

// The lines of a file as stored, each without its line end: LF ends a line, a CR before it is
// part of the line end; the last line may have no end. Blank lines (nothing but blanks and
// tabs) are left out.
std::vector<std::string_view> nonBlankLines(std::string_view bytes);

// The fields of a line between its tabs: one more than the tabs, empty ones included.
std::vector<std::string_view> tabFields(std::string_view line);

// The whole file: each line's text as kept (a damaged one as it was read) and CR LF.
template <class Line>
std::string linesFileText(const std::vector<Line>& lines)
{
    std::string text;
    for (const Line& line : lines) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

}  // namespace kelvora::formats
