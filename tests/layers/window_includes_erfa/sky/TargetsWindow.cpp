#include "sky/TargetsWindow.h"
#include <erfa.h>
