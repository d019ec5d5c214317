// Splits the input at NUL bytes into arguments and parses them.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    while (!all.empty()) {
        size_t end = all.find('\0');
        args.push_back(all.substr(0, end));
        if (end == std::string_view::npos) break;
        all.remove_prefix(end + 1);
    }
    CommandLine::parse(args);
    return 0;
}
