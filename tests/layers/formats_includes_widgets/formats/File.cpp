#include "clock/Face.h"

#include <QWidget>
