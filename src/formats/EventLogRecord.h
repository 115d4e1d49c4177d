#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kelvora {

// "EventLog": one capture a record, each stored as a quoted item.

// The nine display texts a capture records, as the main window shows them.
struct EventTexts {
    QString localDate;    // Label2
    QString localTime;    // Label3
    QString localHours;   // Label1
    QString utcDate;      // Label15
    QString utcTime;      // Label4
    QString utcHours;     // Label6
    QString julianDate;   // Label11
    QString greenwich;    // Label13
    QString localSidereal;  // Label12
};

// The seven lines of one event, each ended by CR LF (the last one empty).
QByteArray eventRecord(const EventTexts& texts);

// A text as it is stored in the log: a double quote, the text, a double quote, CR LF.
QByteArray quotedItem(QByteArrayView text);

// Reads the quoted items of the log and joins their texts in file order, with nothing between
// them. It is fed the file piece by piece and keeps only a few bytes of state, so a log of any
// size is read in one pass.
//
// An item opens at a double quote and closes at the next double quote that ends a line (one
// followed by CR, LF or the end of the file); bytes between items are skipped. The log is
// read with tolerance: a double quote in the middle of a line while an item is open starts a
// new item, so an item cut short by a crash ends where the next one begins instead of
// swallowing it, and an item that the end of the file cuts short keeps the text it has.
// Control and non-ASCII bytes are text like any other.
class ItemReader {
public:
    // Appends to `out` the item text found in `bytes`.
    void feed(QByteArrayView bytes, QByteArray& out);
    // The end of the file: a quote still undecided closes the item it is in.
    void finish();
    // The items opened so far, the empty one of a cleared log included.
    int items() const { return m_items; }

private:
    int m_items = 0;
    bool m_inItem = false;
    bool m_pendingQuote = false;  // a quote ended the last piece; the next byte decides it
};

// The joined item texts of a whole log held in memory.
QByteArray joinItems(QByteArrayView fileBytes);

}  // namespace kelvora
