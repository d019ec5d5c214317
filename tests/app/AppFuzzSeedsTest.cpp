// The seed corpus of the licence pages' fuzz target, built in code
// (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 it is written, otherwise each stored seed must
// match what is built here. File numbers are page numbers (0 is
// "license_001.txt").
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/intro/LicenseScene.h"
#include "tests/support/DemoFileSeeds.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/FuzzFileSet.h"
#include "tools/demodata/DemoDataGroups.h"

namespace appseeds {

using Bytes = std::vector<uint8_t>;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(AppFuzzSeedsTest, LicenceTexts) {
    std::vector<std::string> pages;
    for (int n = 0; n < LicenseScene::kPageCount; ++n) pages.push_back(licenseFileName(n));
    fuzzcorpus::NumberedFiles demo;
    std::string error;
    ASSERT_TRUE(fuzzcorpus::demoFiles({writeExtrasDemoData}, pages, demo, &error)) << error;
    ASSERT_EQ(demo.size(), pages.size());
    // A line wider than the page with no place to break it, broken UTF-8
    // (a lone continuation byte, a cut sequence, an overlong form), NUL
    // bytes and CR line ends, tabs and a page of blank lines.
    const Bytes hostile = fuzzfiles::encode({
        {0, text(std::string(600, 'W'))},
        {1, {0x80, 'a', 0xE2, 0x82, '\n', 0xC0, 0xAF, 0xF4, 0x90, 0x80, 0x80, 0xFF}},
        {2, {'a', 0, 'b', '\r', 'c', '\r', '\n', '\t', 'd'}},
        {16, text(std::string(300, '\n'))},
    });
    fuzzcorpus::expectSeeds("app", "LicenceTextsFuzz", {{"demo", fuzzfiles::encode(demo)}, {"hostile", hostile}});
}

}  // namespace appseeds
