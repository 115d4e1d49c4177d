#pragma once

#include <QByteArrayView>

#include <string_view>

namespace kelvora::formats {

// Bytes as the readers of this room take them.
inline std::string_view viewOf(QByteArrayView bytes)
{
    return {bytes.data(), static_cast<size_t>(bytes.size())};
}

// The first field of a one-line setting as the program reads it: leading blanks skipped, up to
// a blank, a comma or the line's end ("Zone", "Computerzone", "Userlatitude").
inline QByteArrayView firstField(QByteArrayView line)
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

}  // namespace kelvora::formats
