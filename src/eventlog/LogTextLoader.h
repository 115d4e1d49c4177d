#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTextCursor>

class QTextDocument;

namespace kelvora {

// Puts the joined item texts of the log into a text document as they are read, piece by
// piece, so a large log is never held in memory twice. The text is decoded as UTF-8, the
// desktop's 8-bit text; a character split between two pieces is joined again. Each CR LF, or
// a lone CR or LF, ends a line, also where a CR LF is split between two pieces.
//
// Line ends become line breaks inside a paragraph, and a paragraph ends after every few
// records: a document with one paragraph per line of a large log costs several times the
// memory and time. The box shows and edits the lines alike, and its plain text has a line
// end at each of them. A line longer than any the program writes, found only in a damaged
// log, is broken up: laying out one enormous line would hold the window for minutes.
class LogTextLoader {
public:
    explicit LogTextLoader(QTextDocument* document);

    // The next piece of the file's text.
    void feed(QByteArrayView bytes);
    // After the last piece: what is still held goes into the document.
    void finish();

    // Whether anything but blanks and line ends has been fed.
    bool hasContent() const { return m_hasContent; }

    static constexpr qsizetype kMostCharsPerLine = 4096;

private:
    static constexpr qsizetype kFlushChars = 128 * 1024;
    static constexpr int kLinesPerParagraph = 56;        // eight records
    static constexpr int kMostLinesPerParagraph = 512;   // for a log without empty lines
    static constexpr qsizetype kMostCharsPerParagraph = 32 * 1024;

    void append(const QChar* data, qsizetype count);
    void lineEnd();
    void flush();

    QByteArray m_carry;  // the first bytes of a character cut by the end of the last piece
    QTextCursor m_cursor;
    QString m_buffer;
    bool m_pendingCr = false;
    bool m_hasContent = false;
    qsizetype m_lineChars = 0;
    qsizetype m_paragraphChars = 0;
    int m_paragraphLines = 0;
};

}  // namespace kelvora
