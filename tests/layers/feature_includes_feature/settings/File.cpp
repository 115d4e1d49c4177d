#include "eventlog/EventLogFile.h"
