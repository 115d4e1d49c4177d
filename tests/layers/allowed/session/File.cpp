#include "ui/Layout.h"
#include "platform/UserFiles.h"
#include "clock/Face.h"
#include "session/Other.h"
#include <QWidget>
#include "formats/ZoneLine.h"
#include "stores/SkyFiles.h"
// Other spellings of the same layers: the own folder through "./" and "../", blanks, angle
// brackets, and system headers whose folders bear no layer's name.
#include "./Other.h"
#include "../session/Other.h"
  #  include	<ui/Layout.h>
#include <sys/stat.h>
#include <xcb/xcb.h>
