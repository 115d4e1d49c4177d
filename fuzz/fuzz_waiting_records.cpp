// The waiting records as they go into the log, and the move mark's line. Any bytes as a
// waiting file: closing its last item changes none of its texts (at most a line end of its own
// is added), keeps its bytes in front, is done once, and lets the next record stand apart. Any bytes as a mark: a length read from it
// is never negative and writes a line that reads back as the same length.
//
// Input: one byte choosing the part, then the bytes.

#include "FuzzSupport.h"

#include "formats/EventLogRecord.h"
#include "formats/WaitingRecords.h"

using namespace kelvora;

namespace {

struct Read {
    QByteArray text;
    int items = 0;
};

Read readItems(const QByteArray& bytes)
{
    Read read;
    ItemReader reader;
    reader.feed(bytes, read.text);
    reader.finish();
    read.items = reader.items();
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t part = input.byte();
    const QByteArray bytes = input.rest();

    if (part & 1) {
        if (const std::optional<qint64> length = parseMoveMark(bytes)) {
            FUZZ_CHECK(*length >= 0);
            const QByteArray line = moveMarkLine(*length);
            FUZZ_CHECK(line.endsWith("\r\n") && line.count('\n') == 1);
            FUZZ_CHECK(parseMoveMark(line.chopped(2)) == length);
        }
        return 0;
    }

    const QByteArray closed = closedItems(bytes);
    FUZZ_CHECK(closed.startsWith(bytes));
    FUZZ_CHECK(closed.size() - bytes.size() <= 3);
    FUZZ_CHECK(closedItems(closed) == closed);
    const Read before = readItems(bytes);
    const Read after = readItems(closed);
    // The texts stay; where the file ended outside an item (stray bytes after the last one, or
    // an opening quote and nothing more) the closing quote opens an item of its own, whose text
    // is one line end.
    FUZZ_CHECK(after.text == before.text || after.text == before.text + "\r\n");
    if (!bytes.contains('"')) {
        FUZZ_CHECK(closed == bytes);
        return 0;
    }
    // The next record opens an item of its own and keeps its text whole.
    const QByteArray next = quotedItem("next record");
    const Read joined = readItems(closed + next);
    FUZZ_CHECK(joined.items == after.items + 1);
    FUZZ_CHECK(joined.text == after.text + "next record");
    return 0;
}
