#include "../../eventlog/EventLogFile.h"
