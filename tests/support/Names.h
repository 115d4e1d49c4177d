#pragma once

#include <QString>

#include <string_view>

namespace kelvora::test {

// A control's objectName as Qt takes it, from the named mapping of its window: tests reach a
// widget by what it shows (nameOf(FaceLabel::Zone)), never by its documented name.
template <typename Name>
QString nameOf(Name name)
{
    const std::string_view text = objectName(name);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kelvora::test
