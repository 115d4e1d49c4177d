// The log window's text loader fed the way the file reader feeds it, in pieces that may end
// anywhere: inside a CR LF, after a lone CR, in the middle of a character.

#include "eventlog/LogTextLoader.h"

#include <QTextDocument>
#include <QtTest>

using namespace kelvora;

namespace {

using Pieces = QList<QByteArray>;

QString loaded(const Pieces& pieces, bool* hasContent = nullptr)
{
    QTextDocument document;
    LogTextLoader loader(&document);
    for (const QByteArray& piece : pieces)
        loader.feed(piece);
    loader.finish();
    if (hasContent)
        *hasContent = loader.hasContent();
    return document.toPlainText();
}

// Every byte a piece of its own.
Pieces bytewise(const QByteArray& bytes)
{
    Pieces pieces;
    for (const char c : bytes)
        pieces << QByteArray(1, c);
    return pieces;
}

}  // namespace

class LogTextLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void pieces_data();
    void pieces();
    void everySplitOfARecordReadsAlike();
    void overlongLineIsBrokenBetweenCharacters_data();
    void overlongLineIsBrokenBetweenCharacters();
};

void LogTextLoaderTest::pieces_data()
{
    QTest::addColumn<Pieces>("pieces");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasContent");

    QTest::newRow("CR LF in one piece") << Pieces{"a\r\nb"} << "a\nb" << true;
    QTest::newRow("CR LF split between two pieces") << Pieces{"a\r", "\nb"} << "a\nb" << true;
    QTest::newRow("CR, LF and the rest in three pieces") << Pieces{"a\r", "\n", "b"} << "a\nb" << true;
    QTest::newRow("CR LF split, then an empty line") << Pieces{"a\r", "\n\r\nb"} << "a\n\nb" << true;
    QTest::newRow("lone CR") << Pieces{"a\rb"} << "a\nb" << true;
    QTest::newRow("lone CR at a piece's end") << Pieces{"a\r", "b"} << "a\nb" << true;
    QTest::newRow("lone CR at the end of the file") << Pieces{"a\r"} << "a\n" << true;
    QTest::newRow("lone LF") << Pieces{"a\nb"} << "a\nb" << true;
    QTest::newRow("CR CR LF") << Pieces{"a\r\r\nb"} << "a\n\nb" << true;
    QTest::newRow("LF CR") << Pieces{"a\n\rb"} << "a\n\nb" << true;
    QTest::newRow("CR CR split") << Pieces{"a\r", "\rb"} << "a\n\nb" << true;
    QTest::newRow("two-byte character split") << Pieces{"caf\xc3", "\xa9!"} << QStringLiteral("caf\u00e9!") << true;
    QTest::newRow("four-byte character in three pieces")
        << Pieces{"\xf0\x9f", "\x94", "\xad x"} << QString::fromUtf8("\xf0\x9f\x94\xad x") << true;
    QTest::newRow("character split after a CR") << Pieces{"a\r", "\xc3", "\xa9"} << QStringLiteral("a\n\u00e9") << true;
    QTest::newRow("character cut off at the end") << Pieces{"ab\xc3"} << QStringLiteral("ab\ufffd") << true;
    QTest::newRow("three-byte character cut off at the end") << Pieces{"a\xe2", "\x82"} << QStringLiteral("a\ufffd") << true;
    QTest::newRow("stray byte at the end") << Pieces{"a\xff"} << QStringLiteral("a\ufffd") << true;
    QTest::newRow("stray byte") << Pieces{"a\xff", "b"} << QStringLiteral("a\ufffdb") << true;
    // An incomplete character that proves invalid with the next piece takes nothing of it with
    // it: not the line end, not the next character.
    QTest::newRow("invalid lead before a line end in the next piece")
        << Pieces{"a\xf0", "\r\nb"} << QStringLiteral("a\ufffd\nb") << true;
    QTest::newRow("invalid leads, a byte a piece")
        << Pieces{"\xdd", "\xdd", "\xf0", "1"} << QStringLiteral("\ufffd\ufffd\ufffd1") << true;
    QTest::newRow("blanks and line ends only") << Pieces{" \r", "\n\t\r\n"} << " \n\t\n" << false;
    QTest::newRow("NUL only") << Pieces{QByteArray("\0\r\n", 3)} << QStringLiteral("%1\n").arg(QChar(0)) << false;
    QTest::newRow("nothing") << Pieces{} << "" << false;
    QTest::newRow("empty pieces") << Pieces{"", "a", "", "\r", "", "\n", ""} << "a\n" << true;
}

void LogTextLoaderTest::pieces()
{
    QFETCH(Pieces, pieces);
    QFETCH(QString, text);
    QFETCH(bool, hasContent);

    bool content = !hasContent;
    QCOMPARE(loaded(pieces, &content), text);
    QCOMPARE(content, hasContent);
}

void LogTextLoaderTest::everySplitOfARecordReadsAlike()
{
    // A record with CR LF line ends, an empty line and a character of two bytes, fed whole,
    // byte by byte, and cut in two at every place.
    const QByteArray record = "Event: 2002/10/20  22:15:03\r\nNote: caf\xc3\xa9\r\n\r\nEnd\r\n";
    const QString expected = QStringLiteral("Event: 2002/10/20  22:15:03\nNote: caf\u00e9\n\nEnd\n");
    QCOMPARE(loaded({record}), expected);
    QCOMPARE(loaded(bytewise(record)), expected);
    for (qsizetype cut = 1; cut < record.size(); ++cut)
        QCOMPARE(loaded({record.left(cut), record.mid(cut)}), expected);
}

void LogTextLoaderTest::overlongLineIsBrokenBetweenCharacters_data()
{
    QTest::addColumn<int>("before");  // characters of the line before the four-byte character

    const int most = int(LogTextLoader::kMostCharsPerLine);
    QTest::newRow("pair well inside") << 100;
    QTest::newRow("pair ends the line") << most - 2;
    QTest::newRow("room for half the pair") << most - 1;
    QTest::newRow("pair starts the next line") << most;
}

void LogTextLoaderTest::overlongLineIsBrokenBetweenCharacters()
{
    // A damaged log with one enormous line: it is shown in lines of at most so many
    // characters, and no character is cut in two.
    QFETCH(int, before);
    const QByteArray telescope = "\xf0\x9f\x94\xad";
    const QByteArray line = QByteArray(before, 'x') + telescope + QByteArray(6000, 'y');
    for (const Pieces& pieces : {Pieces{line}, Pieces{line.left(before + 2), line.mid(before + 2)}}) {
        const QString text = loaded(pieces);
        QCOMPARE(QString(text).remove(QLatin1Char('\n')), QString::fromUtf8(line));
        for (const QString& shown : text.split(QLatin1Char('\n'))) {
            QVERIFY(shown.size() <= LogTextLoader::kMostCharsPerLine);
            QVERIFY(!shown.isEmpty());
            QVERIFY(!shown.back().isHighSurrogate());
            QVERIFY(!shown.front().isLowSurrogate());
        }
    }
}

QTEST_MAIN(LogTextLoaderTest)
#include "tst_logtextloader.moc"
