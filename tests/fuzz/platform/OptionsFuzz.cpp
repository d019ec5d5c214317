// Splits arbitrary bytes at NUL into arguments and parses them as the
// command line: never a crash, and a failure always says why in one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/Options.h"
#include "platform/store/Language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string_view> args;
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || text[i] == '\0') {
            args.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    const platform::Options options = platform::Options::parse(args);
    if (!options.ok() && options.error.find('\n') != std::string::npos) std::abort();
    if (options.ok() && !options.language.empty() && !platform::store::isLanguageName(options.language)) {
        std::abort();
    }
    if (options.unparsed.size() > args.size()) std::abort();
    return 0;
}
