// Parses arbitrary bytes as the unlocked-achievement file; what parses must
// survive writing and reading back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/AchievementFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::store;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    if (!parseAchievementFile(text, names)) {
        if (!names.empty()) std::abort();
        return 0;
    }
    for (const std::string& name : names) {
        if (!isValidAchievementName(name)) std::abort();
    }
    std::vector<std::string> again;
    if (!parseAchievementFile(formatAchievementFile(names), again) || again != names) std::abort();
    return 0;
}
