#include "eventlog/EventLogWindow.h"
