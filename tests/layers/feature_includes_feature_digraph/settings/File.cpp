%:include "eventlog/EventLogFile.h"
