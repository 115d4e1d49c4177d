// The log window's text loader, through the window: a log file of any content is opened as
// File > View Event Log opens it, and the text shown must hold every character of the log's
// items, in order, whatever the bytes (invalid UTF-8, control characters, enormous lines).
// Line ends may move (the loader breaks overlong lines), characters may not.
//
// Input: the EventLog file.

#include "FuzzSupport.h"

#include "FakeMainWindow.h"
#include "TestPlatform.h"

#include "eventlog/EventLogFile.h"
#include "eventlog/EventLogWindow.h"

#include <QStringDecoder>

using namespace kelvora;

namespace {

// The characters of a text with the line ends taken out: CR and LF as stored, the line and
// paragraph separators the text box uses, and the no-break space that its plain text writes
// as a blank.
QString withoutLineEnds(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::startApplication();
    static test::TestPlatform* env = new test::TestPlatform;
    test::FakeMainWindow main;
    EventLogState state;

    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    env->writeFile(QString::fromLatin1(EventLogFile::kFileName), file);
    env->dialogs.messages.clear();

    QStringDecoder decode(QStringDecoder::Utf8);
    const QString items = decode(joinItems(file));

    EventLogWindow* window = EventLogWindow::open(main, env->platform(), state, nullptr);
    if (!window) {
        // Only a log without a visible character is reported clear, and it is reported.
        FUZZ_CHECK(onlyBlanks(items));
        FUZZ_CHECK(env->dialogs.messages.size() == 1);
        return 0;
    }
    FUZZ_CHECK(!onlyBlanks(items));
    FUZZ_CHECK(!main.captureEnabled);
    FUZZ_CHECK(withoutLineEnds(window->logText()) == withoutLineEnds(items));
    window->close();
    delete window;
    FUZZ_CHECK(main.captureEnabled);
    return 0;
}
