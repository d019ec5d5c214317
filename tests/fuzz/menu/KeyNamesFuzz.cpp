// "keyboard.txt" on arbitrary bytes: the split ends, no line holds a line
// feed, the lines hold no more bytes than the text, and every code's name is
// one of the lines, a backslash or empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/widgets/KeyNames.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = nsMenu::splitKeyNameLines(text);
    size_t total = 0;
    for (const auto& line : lines) {
        require(line.find('\n') == std::string::npos);
        total += line.size();
    }
    require(total <= text.size());
    for (int code = -1; code <= 256; ++code) {
        const std::string name = nsMenu::keyNameFor(code, lines);
        if (name.empty() || name == "\\") continue;
        bool listed = false;
        for (const auto& line : lines) listed = listed || line == name;
        require(listed);
    }
    return 0;
}
