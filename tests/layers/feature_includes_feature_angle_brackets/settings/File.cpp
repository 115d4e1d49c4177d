#include <eventlog/EventLogFile.h>
