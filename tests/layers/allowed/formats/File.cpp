#include "formats/ZoneLine.h"

#include "clock/Face.h"

#include <QByteArray>
#include <QStringDecoder>
