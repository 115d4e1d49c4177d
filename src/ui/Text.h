#pragma once

#include <QString>

#include <string_view>

namespace kelvora {

// A text of the clock's arithmetic (plain ASCII, as clock/ writes it) as the windows show it.
inline QString fromAscii(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A number's leading ASCII "-" as the minus sign U+2212, as the windows show numbers.
inline QString withMinusSign(QString text)
{
    if (text.startsWith(QLatin1Char('-')))
        text[0] = QChar(0x2212);
    return text;
}

// A control's objectName as Qt takes it, from its window's one mapping of names
// (objectName(TonightControl::Chart) is "AltitudeChart").
template <typename Name>
QString nameOf(Name name)
{
    return fromAscii(objectName(name));
}

}  // namespace kelvora
