  #  	include 	 " eventlog/EventLogFile.h	"  
