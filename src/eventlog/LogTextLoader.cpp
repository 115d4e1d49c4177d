#include "eventlog/LogTextLoader.h"

#include <QTextDocument>

#include <algorithm>

namespace kelvora {

namespace {

// Whether the last bytes of UTF-8 text end before the last character is complete.
bool endsInsideACharacter(const QByteArray& tail)
{
    for (qsizetype i = tail.size() - 1; i >= 0; --i) {
        const auto byte = static_cast<unsigned char>(tail[i]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: look for the lead
        if (byte < 0xC2 || byte > 0xF4)
            return false;  // a whole character, or a byte the decoder has already replaced
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        return tail.size() - i < length;
    }
    return false;
}

}  // namespace

LogTextLoader::LogTextLoader(QTextDocument* document)
    : m_cursor(document)
{
    m_buffer.reserve(kFlushChars + 1024);
}

void LogTextLoader::feed(QByteArrayView bytes)
{
    m_tail = (m_tail + bytes.last(std::min<qsizetype>(bytes.size(), 3)).toByteArray()).right(3);
    const QString text = m_decoder.decode(bytes);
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
    // A character cut off by the end of the file shows as a replacement mark; the decoder
    // would keep its first bytes to itself, waiting for the rest.
    if (endsInsideACharacter(m_tail)) {
        const QChar replacement = QChar::ReplacementCharacter;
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
