#include /* the log */ <eventlog/EventLogFile.h> // for the capture
