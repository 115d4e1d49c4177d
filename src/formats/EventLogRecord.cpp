#include "formats/EventLogRecord.h"

#include <cstring>

namespace kelvora {

namespace {

constexpr QByteArrayView kCrLf{"\r\n"};
constexpr QByteArrayView kEndEvent{
    "---------------------------- End Event ----------------------------"};

// A label text as record bytes. The texts are ASCII; a double quote, which no clock text
// holds, would end the item early, so it is written as an apostrophe.
void appendText(QByteArray& out, const QString& text)
{
    QByteArray bytes = text.toLatin1();
    bytes.replace('"', '\'');
    out += bytes;
}

bool endsLine(char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

QByteArray eventRecord(const EventTexts& t)
{
    QByteArray record;
    record.reserve(256);
    record += "Event: ";
    appendText(record, t.localDate);
    record += "  ";
    appendText(record, t.localTime);
    record += "  ";
    appendText(record, t.localHours);
    record += kCrLf;
    appendText(record, t.utcDate);
    record += "  ";
    appendText(record, t.utcTime);
    record += "  ";
    appendText(record, t.utcHours);
    record += kCrLf;
    appendText(record, t.julianDate);
    record += kCrLf;
    appendText(record, t.greenwich);
    record += kCrLf;
    appendText(record, t.localSidereal);
    record += kCrLf;
    record += kEndEvent;
    record += kCrLf;
    record += kCrLf;
    return record;
}

QByteArray quotedItem(QByteArrayView text)
{
    QByteArray item;
    item.reserve(text.size() + 4);
    item += '"';
    item += text;
    item += '"';
    item += kCrLf;
    return item;
}

void ItemReader::feed(QByteArrayView bytes, QByteArray& out)
{
    const char* const data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    if (size == 0)
        return;
    if (m_pendingQuote) {
        m_pendingQuote = false;
        if (endsLine(data[0]))
            m_inItem = false;
        else
            ++m_items;
    }
    while (i < size) {
        const auto* quote = static_cast<const char*>(std::memchr(data + i, '"', static_cast<size_t>(size - i)));
        if (!m_inItem) {
            // Outside an item everything up to the next quote is skipped; that quote opens one.
            if (!quote)
                return;
            i = quote - data + 1;
            m_inItem = true;
            ++m_items;
            continue;
        }
        const qsizetype end = quote ? quote - data : size;
        out.append(data + i, end - i);
        if (!quote)
            return;
        i = end + 1;
        if (i == size) {
            m_pendingQuote = true;
            return;
        }
        // A quote that ends its line closes the item; one in mid-line opens the next item.
        if (endsLine(data[i]))
            m_inItem = false;
        else
            ++m_items;
    }
}

void ItemReader::finish()
{
    m_pendingQuote = false;
    m_inItem = false;
}

QByteArray joinItems(QByteArrayView fileBytes)
{
    QByteArray out;
    out.reserve(fileBytes.size());
    ItemReader reader;
    reader.feed(fileBytes, out);
    reader.finish();
    return out;
}

}  // namespace kelvora
