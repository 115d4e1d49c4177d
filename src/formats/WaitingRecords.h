#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace kelvora {

// "EventLog.waiting" holds records as "EventLog" does, as quoted items (formats/EventLogRecord);
// "EventLog.moving", while they are moved into the log, holds the log's length from before the
// move as decimal digits and CR LF.

// The waiting records as they go into the log: a last item cut short (by a crash or a full
// disk) is closed, so that the record after it, in the log, opens an item of its own. Bytes
// without a quote hold no item and are left as they are.
QByteArray closedItems(QByteArray bytes);

// The mark's line: "1234" CR LF.
QByteArray moveMarkLine(qint64 logLength);

// The log's length as a mark line holds it (its line end already taken off): decimal digits;
// nothing for an empty, negative or other line.
std::optional<qint64> parseMoveMark(QByteArrayView line);

}  // namespace kelvora
