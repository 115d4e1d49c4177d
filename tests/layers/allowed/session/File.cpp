#include "ui/Layout.h"
#include "platform/Files.h"
#include "clock/Face.h"
#include "session/Other.h"
#include <QWidget>
#include "formats/ZoneLine.h"
#include "stores/SkyFiles.h"
