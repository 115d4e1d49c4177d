// The lines of "EventLog.csv": any instant from the year 1 to 9999 with any zone offsets,
// clock error, capture method and UT1 - UTC, in any layout, and any bytes as a file's first
// line.
// Every line has the columns its header names and one CR LF; its UTC and local times read
// back through Qt's ISO 8601 reader to the instant; a first line is a layout exactly when it
// is that layout's header.
//
// Input: the instant's milliseconds, the two offsets, the error, the method and the layout,
// the personal equation, UT1 - UTC, then the first line of a file.

#include "FuzzSupport.h"

#include "formats/EventCsv.h"

#include <QDateTime>
#include <QList>

#include <cmath>
#include <cstdint>

using namespace kelvora;

namespace {

constexpr qint64 kFirstMsecs = -62'135'596'800'000;   // 0001-01-01T00:00:00Z
constexpr qint64 kLastMsecs = 253'402'300'799'999;    // 9999-12-31T23:59:59.999Z
constexpr qint64 kFirstUtcMsecs = -315'619'200'000;    // 1960-01-01T00:00:00Z
constexpr int kMostOffset = 18 * 3600;

std::string_view view(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    clock::EventCsvRecord record;
    const uint64_t span = static_cast<uint64_t>(kLastMsecs - kFirstMsecs) + 1;
    const uint64_t raw = (uint64_t{input.upTo(UINT32_MAX)} << 32) | input.upTo(UINT32_MAX);
    record.instant.utcMsecs = kFirstMsecs + static_cast<qint64>(raw % span);
    record.instant.localOffsetSeconds = input.inRange(-kMostOffset, kMostOffset);
    record.faceUtcOffsetSeconds = input.inRange(-kMostOffset, kMostOffset);
    record.instant.error.known = input.byte() & 1;
    record.instant.error.synchronised = input.byte() & 1;
    record.instant.error.estimatedMicros = input.inRange(0, 16'000'000);
    record.instant.error.maximumMicros = input.inRange(0, 16'000'000);
    record.instant.method = static_cast<clock::CaptureMethod>(input.upTo(2));
    record.observer.degrees = input.inRange(0, 18000) / 100.0;
    record.observer.west = input.byte() & 1;
    const auto layout = static_cast<clock::EventCsvLayout>(input.upTo(3));
    if (input.byte() & 1)
        record.personalEquation = clock::PersonalEquation{input.inRange(0, 2'000'000) / 1000.0, input.inRange(0, 500'000) / 1000.0};
    if (input.byte() & 1)
        record.earthOrientation = clock::EarthOrientation{input.inRange(-899'999, 899'999) / 1e6};
    const QByteArray firstLine = input.rest();

    // The header reads back as its layout, with or without its line end.
    const std::string header = clock::eventCsvHeader(layout);
    FUZZ_CHECK(clock::eventCsvLayoutOf(header) == layout);
    FUZZ_CHECK(header.ends_with("\r\n"));

    const QByteArray line = QByteArray::fromStdString(clock::eventCsvLine(record, layout));
    FUZZ_CHECK(line.endsWith("\r\n"));
    FUZZ_CHECK(line.count('\r') == 1 && line.count('\n') == 1);
    const QList<QByteArray> columns = line.chopped(2).split(',');
    FUZZ_CHECK(columns.size() == QByteArray::fromStdString(header).count(',') + 1);

    const QDateTime utc = QDateTime::fromString(QString::fromLatin1(columns[0]), Qt::ISODateWithMs);
    FUZZ_CHECK(utc.isValid() && utc.toMSecsSinceEpoch() == record.instant.utcMsecs);
    FUZZ_CHECK(columns[0].endsWith('Z'));
    const QDateTime local = QDateTime::fromString(QString::fromLatin1(columns[1]), Qt::ISODateWithMs);
    // The local wall clock may fall outside the years 1 to 9999 at the very ends.
    if (local.isValid()) {
        FUZZ_CHECK(local.offsetFromUtc() == record.instant.localOffsetSeconds / 60 * 60);
        FUZZ_CHECK(local.toMSecsSinceEpoch()
                   == record.instant.utcMsecs + (record.instant.localOffsetSeconds % 60) * 1000);
    }
    // Julian Dates: digits, a point, eight decimals; MJD 2400000.5 less.
    for (const int column : {2, 3}) {
        const QByteArray& day = columns[column];
        FUZZ_CHECK(day.size() > 9 && day[day.size() - 9] == '.');
    }
    // Sidereal times: hh:mm:ss.sss within the day.
    for (const int column : {4, 5}) {
        const QByteArray& time = columns[column];
        FUZZ_CHECK(time.size() == 12 && time[2] == ':' && time[5] == ':' && time[8] == '.');
        FUZZ_CHECK(time.left(2).toInt() < 24 && time.mid(3, 2).toInt() < 60 && time.mid(6, 2).toInt() < 60);
    }
    FUZZ_CHECK(columns[6] == (!record.instant.error.known ? "unknown" : record.instant.error.synchronised ? "yes" : "no"));
    FUZZ_CHECK(columns[7].isEmpty() == !record.instant.error.known);
    if (layout >= clock::EventCsvLayout::Timing) {
        // The personal equation, the instant less it in the UTC column's layout, its uncertainty.
        FUZZ_CHECK(columns[11].isEmpty() == !record.personalEquation);
        FUZZ_CHECK(columns[13].isEmpty() == (!record.personalEquation || !record.instant.error.known));
        const std::int64_t delay = record.personalEquation ? std::llround(record.personalEquation->meanMs) : 0;
        // The very first instants less a delay fall before the year 1, where the reader stops.
        if (record.personalEquation && record.instant.utcMsecs - delay >= kFirstMsecs) {
            const QDateTime corrected = QDateTime::fromString(QString::fromLatin1(columns[12]), Qt::ISODateWithMs);
            FUZZ_CHECK(corrected.isValid() && columns[12].endsWith('Z'));
            FUZZ_CHECK(corrected.toMSecsSinceEpoch() == record.instant.utcMsecs - delay);
        }
        for (const int column : {14, 15, 16})
            FUZZ_CHECK(columns[column].isEmpty());
    }
    if (layout >= clock::EventCsvLayout::ApparentSidereal) {
        // GAST and LAST within the day where ERFA has UTC, from 1960 on; UT1 - UTC to four
        // decimals where it was given.
        const bool utcKnown = record.instant.utcMsecs >= kFirstUtcMsecs;
        for (const int column : {17, 18}) {
            const QByteArray& time = columns[column];
            FUZZ_CHECK(time.isEmpty() == !utcKnown);
            if (utcKnown) {
                FUZZ_CHECK(time.size() == 12 && time[2] == ':' && time[5] == ':' && time[8] == '.');
                FUZZ_CHECK(time.left(2).toInt() < 24 && time.mid(3, 2).toInt() < 60 && time.mid(6, 2).toInt() < 60);
            }
        }
        FUZZ_CHECK(columns[19].isEmpty() == (!utcKnown || !record.earthOrientation));
        if (!columns[19].isEmpty()) {
            bool read = false;
            FUZZ_CHECK(std::fabs(columns[19].toDouble(&read) - record.earthOrientation->ut1MinusUtc) <= 0.00005 + 1e-12);
            FUZZ_CHECK(read && columns[19].size() - columns[19].indexOf('.') == 5);
        }
    }
    if (layout != clock::EventCsvLayout::Original) {
        const QDateTime face = QDateTime::fromString(QStringLiteral("2000-01-01T00:00:00") + QString::fromLatin1(columns[10]),
                                                     Qt::ISODate);
        FUZZ_CHECK(face.isValid() && face.offsetFromUtc() == record.faceUtcOffsetSeconds / 60 * 60);
    }

    // Any first line: a layout only where it is that layout's header, line ends aside.
    if (const std::optional<clock::EventCsvLayout> read = clock::eventCsvLayoutOf(view(firstLine))) {
        QByteArray bare = firstLine;
        while (bare.endsWith('\n') || bare.endsWith('\r'))
            bare.chop(1);
        FUZZ_CHECK(bare + "\r\n" == QByteArray::fromStdString(clock::eventCsvHeader(*read)));
    }
    return 0;
}
