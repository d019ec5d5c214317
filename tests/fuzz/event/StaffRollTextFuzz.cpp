// Splits the input as the staff roll splits "staffroll.txt" and styles every
// line: no read beyond the input, and every line is a piece of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "event/ending/StaffRollRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t total = 0;
    for (const std::string& line : staffroll::splitLines(data, size)) {
        total += line.size() + 1;
        staffroll::styleLine(line);
    }
    if (total > size) std::abort();
    return 0;
}
