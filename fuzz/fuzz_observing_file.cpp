// The reader of "Observing": any bytes as the file's first line. A name read is one a target
// could have and reads back from the file written for it; the same bytes read as "Targets"
// give the observed target only under its own name.

#include "FuzzSupport.h"

#include "formats/ObservingFile.h"
#include "formats/TargetsFile.h"

#include <optional>
#include <string>
#include <string_view>

using namespace kelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> name = clock::parseObservingFile(file);
    if (name) {
        FUZZ_CHECK(!name->empty() && name->size() <= 4 * clock::kTargetNameMaxCharacters);
        FUZZ_CHECK(name->find_first_of("\t\r\n") == std::string::npos);
        FUZZ_CHECK(name->front() != ' ' && name->back() != ' ');
        FUZZ_CHECK(file.find(*name) != std::string_view::npos);
        // Written and read again: the same name, on one line of its own.
        const std::string written = clock::observingFileText(name);
        FUZZ_CHECK(written.size() == name->size() + 2 && written.ends_with("\r\n"));
        FUZZ_CHECK(clock::parseObservingFile(written) == name);
    } else {
        FUZZ_CHECK(clock::observingFileText(name).empty());
    }

    const std::vector<clock::TargetLine> lines = clock::parseTargetsFile(file);
    const std::optional<clock::Target> observed = clock::observedTarget(name, lines);
    FUZZ_CHECK(!observed || (name && observed->name == *name));
    if (!name)
        FUZZ_CHECK(!observed);
    return 0;
}
