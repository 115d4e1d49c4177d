// The log window's text loader, fed directly as the log file's reader feeds it: the item text
// of a log of any content, in pieces that may end anywhere (inside a CR LF, in the middle of a
// character). The text put into the document must hold every character of the text, in order,
// whatever the bytes (invalid UTF-8, control characters, enormous lines): line ends may move
// (the loader breaks overlong lines), characters may not: the text is as the whole file
// decoded at once, a character cut off at its end one replacement mark. No line is longer than the loader's
// break, and the text counts as having content exactly when it holds a visible character.
//
// Input: one byte choosing the piece sizes, then the text.

#include "FuzzSupport.h"

#include "eventlog/LogTextLoader.h"

#include <QString>
#include <QTextDocument>

using namespace kelvora;

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The characters of a text with the line ends taken out: CR and LF as stored, the line and
// paragraph separators the document uses, and the no-break space that its plain text writes
// as a blank.
QString withoutLineEnds(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isLineEnd(c))
            continue;
        out.append(c == QChar::Nbsp ? QChar(u' ') : c);
    }
    return out;
}

bool onlyBlanks(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isSpace() && c != u'\0')
            return false;
    }
    return true;
}

qsizetype longestLine(const QString& text)
{
    qsizetype longest = 0, current = 0;
    for (const QChar c : text) {
        current = isLineEnd(c) ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return longest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    // Pieces of 1 to 16 bytes, or the file reader's usual whole-text piece (0).
    const int pieceSize = in.inRange(0, 16);
    const QByteArray bytes = in.rest();

    QTextDocument document;
    LogTextLoader loader(&document);
    if (pieceSize == 0) {
        loader.feed(bytes);
    } else {
        for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
            loader.feed(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(pieceSize, bytes.size() - at)));
    }
    loader.finish();

    // The text decoded whole; a character cut off by the end of the file is one replacement
    // mark, however many of its bytes are there.
    qsizetype cut = 0;
    for (qsizetype i = bytes.size() - 1; i >= std::max<qsizetype>(0, bytes.size() - 4); --i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        if (byte >= 0xC2 && byte <= 0xF4 && bytes.size() - i < length)
            cut = bytes.size() - i;
        break;
    }
    QString expected = QString::fromUtf8(bytes.first(bytes.size() - cut));
    if (cut > 0)
        expected += QChar::ReplacementCharacter;
    const QString shown = document.toPlainText();
    FUZZ_CHECK(withoutLineEnds(shown) == withoutLineEnds(expected));
    FUZZ_CHECK(loader.hasContent() == !onlyBlanks(expected));
    FUZZ_CHECK(longestLine(shown) <= LogTextLoader::kMostCharsPerLine);
    return 0;
}
