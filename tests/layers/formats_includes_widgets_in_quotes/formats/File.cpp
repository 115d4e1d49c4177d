#include "clock/Face.h"

#include "QtWidgets/QWidget"
