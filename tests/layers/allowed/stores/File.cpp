#include "stores/Other.h"
#include "formats/ZoneLine.h"
#include "platform/Files.h"
#include "clock/Face.h"
