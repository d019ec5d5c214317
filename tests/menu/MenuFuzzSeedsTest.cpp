// The seed corpus of the settings licence page's fuzz target, built in code
// (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 it is written, otherwise each stored seed must
// match what is built here. File numbers are text numbers (0 is
// "license_001.txt"); 16 key bytes come first. The "demo" seed holds the
// pages the demo's licence writer makes of the small fixture tree
// (tests/support/LicenceFixtureTree.h), the same on every system.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu/settings/MenuNodeConfigSteam.h"
#include "tests/support/DemoFileSeeds.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/LicenceFixtureTree.h"

namespace menuseeds {

using Bytes = std::vector<uint8_t>;
using fuzzcorpus::joined;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(MenuFuzzSeedsTest, LicencePages) {
    std::vector<std::string> names;
    for (int n = 0; n < nsMenu::MenuNodeConfigSteam::kLicenceCount; ++n) names.push_back(nsMenu::licenceFileName(n));
    fuzzcorpus::NumberedFiles demo;
    std::string error;
    ASSERT_TRUE(fuzzcorpus::demoFiles({testsupport::writeLicenceFixturePages}, names, demo, &error)) << error;
    ASSERT_FALSE(demo.empty());
    // Key bytes: the first shows a text, then turns (0, 1), scrolls (2 up,
    // 3 down, the count in the high bits), a cancel and return (4) and a
    // text shown by number (5).
    const Bytes keys = {0, 1, 3, 0x3B, 2, 4, 0x21, 1, 1, 0x5F, 5, 0x63, 4, 3, 0, 2};
    std::string lines;
    for (int i = 0; i < 400; ++i) lines += "line " + std::to_string(i) + "\n";
    const Bytes hostile = fuzzfiles::encode({
        {0, text(std::string(700, 'W'))},
        {1, {0x80, 'a', 0xE2, 0x82, '\n', 0xC0, 0xAF, 0xF4, 0x90, 0x80, 0x80, 0xFF}},
        {2, text(lines)},
        {16, {}},
    });
    fuzzcorpus::expectSeeds("menu", "LicencePageFuzz",
                            {{"demo", joined(keys, fuzzfiles::encode(demo))}, {"hostile", joined(keys, hostile)}});
}

}  // namespace menuseeds
