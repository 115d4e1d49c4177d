// The readers of the latitude: any bytes as the line of "Userlatitude" and as typed text. A
// latitude read lies from -90 to +90 and its stored form reads back as the same value to the
// hundredth; a refused text is refused without harm.

#include "FuzzSupport.h"

#include "formats/LatitudeEntry.h"
#include "formats/LatitudeLine.h"
#include "formats/TargetEntry.h"

#include <cmath>
#include <string_view>

using namespace kelvora;

namespace {

void checkLatitude(double degrees)
{
    FUZZ_CHECK(std::isfinite(degrees) && degrees >= -90.0 && degrees <= 90.0);
    const std::string stored = clock::latitudeLine(degrees);
    FUZZ_CHECK(stored.size() == 6);
    FUZZ_CHECK(stored[0] == 'N' || stored[0] == 'S');
    const std::optional<double> back = clock::parseLatitudeLine(stored);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(std::fabs(*back - degrees) <= 0.005 + 1e-9);
    FUZZ_CHECK(clock::latitudeLine(*back) == stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<double> line = clock::parseLatitudeLine(text))
        checkLatitude(*line);
    if (const std::optional<double> typed = clock::parseLatitudeEntry(text))
        checkLatitude(*typed);
    // The typed forms of a target's coordinates share the number rules.
    if (const std::optional<double> ra = clock::parseRightAscension(text))
        FUZZ_CHECK(*ra >= 0.0 && *ra < 24.0);
    if (const std::optional<double> dec = clock::parseDeclination(text))
        FUZZ_CHECK(*dec >= -90.0 && *dec <= 90.0);
    return 0;
}
