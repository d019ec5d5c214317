// The seed corpora of the licence pages' and the battle set-up image's fuzz
// targets, built in code (tests/support/FuzzCorpus.h,
// tests/support/FuzzFileSet.h): with MERIDIAN_WRITE_CORPUS=1 they are
// written, otherwise each stored seed must match what is built here. File
// numbers are page numbers (0 is "license_001.txt") and positions in the
// set-up target's list (tests/fuzz/app/AppFuzzFiles.h). The licence pages'
// "demo" seed holds the pages the demo's licence writer makes of the small
// fixture tree (tests/support/LicenceFixtureTree.h), the same on every
// system.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/intro/LicenseScene.h"
#include "tests/fuzz/app/AppFuzzFiles.h"
#include "tests/support/DemoFileSeeds.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/LicenceFixtureTree.h"
#include "tests/support/FuzzFileSet.h"
#include "tools/demodata/DemoDataGroups.h"

namespace appseeds {

using Bytes = std::vector<uint8_t>;
using fuzzcorpus::joined;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(AppFuzzSeedsTest, LicenceTexts) {
    std::vector<std::string> pages;
    for (int n = 0; n < LicenseScene::kPageCount; ++n) pages.push_back(licenseFileName(n));
    fuzzcorpus::NumberedFiles demo;
    std::string error;
    ASSERT_TRUE(fuzzcorpus::demoFiles({testsupport::writeLicenceFixturePages}, pages, demo, &error)) << error;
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

// The demo's battle data image, common file and world id file (each cut at
// the 65,535 bytes an input file holds), then the same image cut inside
// its tables and with bytes changed all through it.
TEST(AppFuzzSeedsTest, BattleSetupImages) {
    enum : size_t { kBattleImage = 0, kCommonFile = 1, kIdFile = 2, kSecondIdFile = 3, kSoundIdFile = 4 };
    fuzzcorpus::NumberedFiles demo;
    std::string error;
    ASSERT_TRUE(fuzzcorpus::demoFiles({writeBattleEventDemoData, writeFieldCommonDemoData, writeWorldPlayerDemoData},
                                      appfuzz::setupImageFiles(), demo, &error))
        << error;
    ASSERT_EQ(demo.size(), 3u);
    Bytes fight(appfuzz::kFightBytes, 0);
    for (size_t u = 0; u < 3; ++u) fight[u] = static_cast<uint8_t>(u);
    for (size_t u = 3; u < 11; ++u) fight[u] = 0x80;  // no unit
    for (size_t k = 0; k < 3; ++k) fight[11 + k] = static_cast<uint8_t>(1 + k);
    fight[19] = 3;
    Bytes image = demo[0].second;
    Bytes changed = image;
    for (size_t i = 0; i < changed.size(); i += 97) changed[i] = static_cast<uint8_t>(changed[i] ^ (0x5A + i));
    const Bytes cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(image.size() / 3));
    const Bytes idFile = demo[2].second;
    fuzzcorpus::expectSeeds(
        "app", "BattleSetupImageFuzz",
        {{"demo", joined(fight, fuzzfiles::encode(demo))},
         {"cut_image", joined(fight, fuzzfiles::encode({{kBattleImage, cut}, {kSecondIdFile, idFile}}))},
         {"changed_image", joined(fight, fuzzfiles::encode({{kBattleImage, changed}, {kCommonFile, Bytes(700, 0xEE)},
                                                            {kIdFile, Bytes(0x300, 0x11)},
                                                            {kSoundIdFile, Bytes(9, 2)}}))}});
}

}  // namespace appseeds
