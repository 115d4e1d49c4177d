#include "formats/WaitingRecords.h"

namespace kelvora {

QByteArray closedItems(QByteArray bytes)
{
    // Bytes without a quote hold no item; the log's reader skips them as it skips any bytes
    // between items.
    if (!bytes.contains('"') || bytes.endsWith("\"\r\n"))
        return bytes;
    bytes += bytes.endsWith('"') ? QByteArrayView("\r\n") : QByteArrayView("\"\r\n");
    return bytes;
}

QByteArray moveMarkLine(qint64 logLength)
{
    return QByteArray::number(logLength) + "\r\n";
}

std::optional<qint64> parseMoveMark(QByteArrayView line)
{
    if (line.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 length = line.toLongLong(&ok);
    if (!ok || length < 0)
        return std::nullopt;
    return length;
}

}  // namespace kelvora
