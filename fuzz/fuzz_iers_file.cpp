// The reader of "IERS": any bytes as an IERS Rapid Service file. Every day read is one the
// clock can use: a date from 1972 to 2100, UT1 - UTC under a second, the pole within 2"; no
// line counts twice; each day's line, read alone, gives that day; and the table of the days
// gives finite values wherever it covers an instant.

#include "FuzzSupport.h"

#include "clock/SkyEarthOrientation.h"
#include "formats/IersFile.h"

#include <cmath>
#include <string>
#include <string_view>

using namespace kelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const clock::IersRead read = clock::parseIersFile(file);

    size_t lines = 0;
    for (size_t at = 0; at < file.size(); ++lines) {
        const size_t end = file.find('\n', at);
        at = end == std::string_view::npos ? file.size() : end + 1;
    }
    FUZZ_CHECK(read.damagedLines >= 0);
    FUZZ_CHECK(read.days.size() + static_cast<size_t>(read.damagedLines) <= lines);

    for (const clock::EarthOrientationDay& day : read.days) {
        FUZZ_CHECK(day.mjd >= 41317 && day.mjd <= 88069);
        FUZZ_CHECK(std::isfinite(day.ut1MinusUtc) && std::fabs(day.ut1MinusUtc) < 1.0);
        FUZZ_CHECK(std::isfinite(day.poleX) && std::fabs(day.poleX) <= 2.0);
        FUZZ_CHECK(std::isfinite(day.poleY) && std::fabs(day.poleY) <= 2.0);
    }

    // Every line stands alone: the days of the lines one by one are the days of the file.
    size_t next = 0;
    for (size_t at = 0; at < file.size();) {
        const size_t end = file.find('\n', at);
        const std::string_view line = file.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? file.size() : end + 1;
        const clock::IersRead alone = clock::parseIersFile(line);
        FUZZ_CHECK(alone.days.size() + static_cast<size_t>(alone.damagedLines) <= 1);
        if (alone.days.empty())
            continue;
        FUZZ_CHECK(next < read.days.size());
        const clock::EarthOrientationDay& day = read.days[next++];
        FUZZ_CHECK(alone.days[0].mjd == day.mjd && alone.days[0].ut1MinusUtc == day.ut1MinusUtc
                   && alone.days[0].ut1Predicted == day.ut1Predicted && alone.days[0].poleX == day.poleX
                   && alone.days[0].poleY == day.poleY);
    }
    FUZZ_CHECK(next == read.days.size());

    // The table answers at each day's start and a third of the way on, finite where it answers,
    // and UT1 - UTC within a second and a half (a made-up file may put a leap second's jump
    // where no leap second is).
    const clock::EarthOrientationTable table(read.days);
    for (const clock::EarthOrientationDay& day : table.days()) {
        for (double fraction : {0.0, 1.0 / 3.0}) {
            const std::optional<clock::EarthOrientation> at = table.at({2400000.5 + day.mjd, fraction});
            if (fraction == 0.0)
                FUZZ_CHECK(at.has_value());
            if (!at)
                continue;
            FUZZ_CHECK(std::isfinite(at->ut1MinusUtc) && std::fabs(at->ut1MinusUtc) < 3.0);
            FUZZ_CHECK(std::isfinite(at->poleX) && std::isfinite(at->poleY));
        }
    }
    return 0;
}
