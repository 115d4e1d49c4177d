# include < eventlog/EventLogFile.h >
