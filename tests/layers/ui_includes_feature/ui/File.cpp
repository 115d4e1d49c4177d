#include "settings/LongitudeWindow.h"
