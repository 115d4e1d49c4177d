#include_next <eventlog/EventLogFile.h>
