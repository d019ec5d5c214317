#pragma once

// The DejaVu Sans font that the test machines install, read as bytes (tests
// load it from memory as the game loads its sealed fonts).

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Data.h"

namespace enginetest {

inline const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::vector<unsigned char> dejaVuSansBytes() {
    std::ifstream in(kDejaVuSansPath, std::ios::binary);
    if (!in) return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline cocos2d::Data dejaVuSansData() {
    const std::vector<unsigned char> bytes = dejaVuSansBytes();
    cocos2d::Data data;
    if (!bytes.empty()) data.copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
    return data;
}

}  // namespace enginetest

#define SKIP_WITHOUT_DEJAVU()                                                          \
    do {                                                                               \
        if (enginetest::dejaVuSansBytes().empty()) GTEST_SKIP() << "DejaVu Sans is not installed"; \
    } while (0)
