// What the seed generator tests share (tests/support/FuzzCorpus.h): the
// check of a target's seeds, little-endian words, and the joining of a
// harness's leading bytes with the files after them. Header-only; needs GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FuzzCorpus.h"

namespace fuzzcorpus {

using SeedList = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// Each seed of tests/fuzz/<folder>/corpus/<target>/ is written or checked.
inline void expectSeeds(const std::string& folder, const std::string& target, const SeedList& seeds) {
    const std::filesystem::path dir = corpusFolder(folder, target);
    ASSERT_FALSE(dir.empty()) << "MERIDIAN_SOURCE_DIR is not set";
    for (const auto& [name, bytes] : seeds) EXPECT_EQ(syncCorpusFile(dir, name, bytes), "") << name;
}

// 16-bit values, little-endian.
inline std::vector<uint8_t> words(std::initializer_list<uint16_t> values) {
    std::vector<uint8_t> out;
    for (const uint16_t v : values) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    return out;
}

// head, then tail.
inline std::vector<uint8_t> joined(std::vector<uint8_t> head, const std::vector<uint8_t>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace fuzzcorpus
