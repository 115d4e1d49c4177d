#include "./eventlog/EventLogFile.h"
