#include "eventlog/LogTextLoader.h"

#include <QTextDocument>

#include <algorithm>

namespace kelvora {

namespace {

// How many of the last bytes of UTF-8 text are the start of a character that the text ends
// before completing: its lead byte and the continuation bytes that follow it.
qsizetype incompleteTailSize(QByteArrayView text)
{
    const qsizetype stop = std::max<qsizetype>(0, text.size() - 4);
    for (qsizetype i = text.size() - 1; i >= stop; --i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: look for the lead
        if (byte < 0xC2 || byte > 0xF4)
            return 0;  // a whole character, or a byte that is no lead
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        return text.size() - i < length ? text.size() - i : 0;
    }
    return 0;
}

}  // namespace

LogTextLoader::LogTextLoader(QTextDocument* document)
    : m_cursor(document)
{
    m_buffer.reserve(kFlushChars + 1024);
}

void LogTextLoader::feed(QByteArrayView bytes)
{
    // A character cut by the end of a piece is held back and decoded with the next piece. (The
    // toolkit's stateful decoder is not used for this: where it held an incomplete character
    // that turned out invalid, it dropped the character after it, a line end say.)
    QByteArray joined;
    QByteArrayView whole = bytes;
    if (!m_carry.isEmpty()) {
        joined = m_carry + bytes.toByteArray();
        whole = joined;
    }
    const qsizetype held = incompleteTailSize(whole);
    const QString text = QString::fromUtf8(whole.first(whole.size() - held));
    m_carry = whole.last(held).toByteArray();
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n') {
            if (!m_hasContent && !data[i].isSpace() && c != 0)
                m_hasContent = true;
            continue;
        }
        append(data + start, i - start);
        start = i + 1;
        if (c == u'\n' && m_pendingCr) {
            m_pendingCr = false;  // the LF of a CR LF
            continue;
        }
        m_pendingCr = c == u'\r';
        lineEnd();
    }
    append(data + start, size - start);
    if (m_buffer.size() >= kFlushChars)
        flush();
}

void LogTextLoader::finish()
{
    // A character cut off by the end of the file shows as one replacement mark.
    if (!m_carry.isEmpty()) {
        const QChar replacement = QChar::ReplacementCharacter;
        m_carry.clear();
        m_hasContent = true;
        append(&replacement, 1);
    }
    flush();
}

void LogTextLoader::append(const QChar* data, qsizetype count)
{
    if (count <= 0)
        return;
    m_pendingCr = false;
    while (count > 0) {
        if (m_lineChars >= kMostCharsPerLine)
            lineEnd();
        qsizetype take = std::min(count, kMostCharsPerLine - m_lineChars);
        if (take < count && data[take - 1].isHighSurrogate()) {
            // Never between the two halves of a character: the pair goes to the next line
            // when the line has room for its first half only.
            if (take == 1) {
                lineEnd();
                continue;
            }
            --take;
        }
        m_buffer.append(data, take);
        m_lineChars += take;
        m_paragraphChars += take;
        data += take;
        count -= take;
    }
}

void LogTextLoader::lineEnd()
{
    ++m_paragraphLines;
    const bool recordEnded = m_lineChars == 0;
    if ((recordEnded && m_paragraphLines >= kLinesPerParagraph) || m_paragraphLines >= kMostLinesPerParagraph
        || m_paragraphChars >= kMostCharsPerParagraph) {
        m_buffer.append(QChar::ParagraphSeparator);
        m_paragraphLines = 0;
        m_paragraphChars = 0;
    } else {
        m_buffer.append(QChar::LineSeparator);
    }
    m_lineChars = 0;
}

void LogTextLoader::flush()
{
    if (m_buffer.isEmpty())
        return;
    m_cursor.insertText(m_buffer);
    m_buffer.resize(0);
}

}  // namespace kelvora
