// Feeds arbitrary bytes to the key-value store parser; a store that parses
// must write back to the same text.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/base/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values;
    if (!cocos2d::UserDefault::parseStore(text, values)) return 0;
    std::string again;
    for (const auto& [key, value] : values) again += key + "=" + value + "\n";
    std::map<std::string, std::string> reparsed;
    if (!cocos2d::UserDefault::parseStore(again, reparsed) || reparsed != values) std::abort();
    return 0;
}
