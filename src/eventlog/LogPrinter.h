#pragma once

#include <QDateTime>
#include <QString>

namespace kelvora {

class MainWindowPort;
class PrintJob;

// What one print of the log puts on paper.
struct LogPrintout {
    QString text;        // the log as shown, lines separated by '\n'
    QString longitude;   // the main window's longitude label
    QString zone;        // the main window's time-zone label
    QDateTime printedAt; // the local date and time of the header
};

// Prints the job's copies of the header block and the log onto the job set up in the print
// dialog. A copy begins where the previous one ended, on the same page while there is room;
// a new page begins only when one is full. Lines wider than the page are wrapped, not cut.
// Panel 4 of the main window says "Printing" while the job is built and is emptied after it.
// Returns false when the job could not be started or the printer reported an error.
bool printLog(PrintJob& job, const LogPrintout& printout, MainWindowPort& main);

}  // namespace kelvora
