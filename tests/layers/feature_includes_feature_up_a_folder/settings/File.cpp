#include "../eventlog/EventLogFile.h"
