// The reader of the event log: the file fed to ItemReader in pieces of random sizes must give
// the same text as joinItems over the whole file, as the log window reads a log of any size
// in pieces.
//
// Input: one byte seeding the piece sizes, then the file.

#include "FuzzSupport.h"

#include "formats/EventLogRecord.h"

using namespace kelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    uint32_t seed = input.byte() * 2654435761u + 1;
    const QByteArray file = input.rest();

    const QByteArray whole = joinItems(file);
    // Item texts come from the file's bytes, quotes excepted.
    FUZZ_CHECK(whole.size() <= file.size());
    FUZZ_CHECK(!whole.contains('"'));

    ItemReader reader;
    QByteArray pieces;
    qsizetype at = 0;
    while (at < file.size()) {
        seed = seed * 1103515245u + 12345u;
        // Mostly small pieces, now and then an empty one, so every split is tried.
        const qsizetype piece = std::min<qsizetype>((seed >> 16) % 9, file.size() - at);
        reader.feed(QByteArrayView(file).sliced(at, piece), pieces);
        at += piece;
    }
    reader.finish();
    FUZZ_CHECK(pieces == whole);

    // A text without quotes, stored as an item, reads back whole.
    if (!file.contains('"'))
        FUZZ_CHECK(joinItems(quotedItem(file)) == file);
    return 0;
}
