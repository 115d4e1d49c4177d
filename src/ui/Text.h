#pragma once

#include <QString>

#include <string_view>

namespace kelvora {

// A text of the clock's arithmetic (plain ASCII, as clock/ writes it) as the windows show it.
inline QString fromAscii(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kelvora
