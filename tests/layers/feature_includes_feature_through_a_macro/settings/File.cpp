#define LOG_FILE "eventlog/EventLogFile.h"
#include LOG_FILE
