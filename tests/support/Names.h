#pragma once

#include "ui/Text.h"

namespace kelvora::test {

// A control's objectName as Qt takes it, from the named mapping of its window: tests reach a
// widget by what it shows (nameOf(FaceLabel::Zone)), never by its documented name.
using kelvora::nameOf;

}  // namespace kelvora::test
