#include "../settings/.././/eventlog/EventLogFile.h"
