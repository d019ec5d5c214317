// The seed corpora of the game table and message text fuzz targets, built
// in code (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 they are written, otherwise each stored seed must
// match what is built here. File numbers are positions in each harness's
// list of names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ArchiveBuilder.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/TableFileBytes.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testsupport::tableFileBytes;
using Seeds = std::vector<std::pair<std::string, Bytes>>;

void expectSeeds(const std::string& target, const Seeds& seeds) {
    const auto dir = fuzzcorpus::corpusFolder("core", target);
    ASSERT_FALSE(dir.empty()) << "MERIDIAN_SOURCE_DIR is not set";
    for (const auto& [name, bytes] : seeds) EXPECT_EQ(fuzzcorpus::syncCorpusFile(dir, name, bytes), "") << name;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(CoreFuzzSeedsTest, GameTables) {
    // Positions in GameTablesFuzz's list.
    enum : size_t {
        kWeapon = 0, kAccessory = 3, kWeaponMenu = 5, kItemMenu = 9, kWeaponSort = 11, kMapMessages = 19,
        kShops = 20, kTechnicBase = 21, kTechnicMp = 24, kTechnicMembers = 25, kMonsters = 26, kMonsterGain = 27,
        kSlotAddresses = 28, kSlotBin = 30, kPaletteColors = 32, kWeaponColors = 33, kRandom = 38, kSin = 40,
    };
    const Bytes items = fuzzfiles::encode({
        {kWeapon, tableFileBytes(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {kAccessory, tableFileBytes(1, {1, 2, 3, 4})},
        {kWeaponMenu, tableFileBytes(2, {0x10, 0x34, 0x12, 1, 2, 0, 0xFF, 0xFF, 3, 4})},
        {kItemMenu, tableFileBytes(3, {0x10, 1, 0})},  // rows past the end read as zeros
    });
    const Bytes shops = fuzzfiles::encode({
        {kShops, tableFileBytes(2, {3, 1, 0, 2, 0, 3, 0, 25})},  // the second list claims 25 items
        {kWeaponSort, tableFileBytes(3, {5, 0, 4, 0, 3, 0})},
        {kMapMessages, tableFileBytes(2, {1, 0, 0xFF, 0, 2, 0, 7, 0})},
    });
    const Bytes techniques = fuzzfiles::encode({
        {kTechnicBase, tableFileBytes(1, Bytes(15, 9))},
        {kTechnicMp, tableFileBytes(4, {1, 2, 3, 4})},
        {kTechnicMembers, tableFileBytes(0x80000001u, {1, 2, 3})},  // top bit set: no rows
        {kMonsters, tableFileBytes(1, Bytes(23, 5))},
        {kMonsterGain, tableFileBytes(2, Bytes(10, 6))},
        {kSlotAddresses, tableFileBytes(2, {0x00, 0x80, 0xFF, 0xFF})},
        {kSlotBin, {1, 2, 3}},
    });
    const Bytes colours = fuzzfiles::encode({
        {kPaletteColors, {0xFF, 0x7F, 0x00, 0x00, 0x1F}},  // odd length: the last byte is no colour
        {kWeaponColors, {}},
        {kRandom, Bytes(300, 0xA5)},  // longer than the table
        {kSin, {0, 1, 2}},            // shorter
    });
    const Bytes hugeCount =
        fuzzfiles::encode({{kWeapon, tableFileBytes(0xFFFFFFFFu, {1, 2, 3})}, {kShops, tableFileBytes(1, {255, 1})}});
    expectSeeds("GameTablesFuzz", {{"items", items},
                                   {"shops_sorts_maps", shops},
                                   {"techniques_addresses", techniques},
                                   {"colours_math", colours},
                                   {"huge_count", hugeCount}});
}

TEST(CoreFuzzSeedsTest, MessageTexts) {
    // Positions in MsgTextFuzz's list.
    enum : size_t { kItem = 0, kItemMes = 1, kTech = 4, kTecMes = 5, kStaff = 6, kEndroll1 = 7, kEndroll2 = 8 };
    const Bytes items = fuzzfiles::encode({
        {kItem, text("<ICON_ITEM>Long<S1>Blade\r\n<S10>Shield\r\nplain name\n>\n")},
        {kItemMes, text("a,b,c\n,leading comma\n")},
        {kTech, text("<S2><S3><S9>Arc\n")},
        {kTecMes, text("<NAME_VDL> casts")},
    });
    const Bytes credits = fuzzfiles::encode({
        {kStaff, text("LEAD,NAME\r\nSECOND\rLINE\r")},
        {kEndroll1, text("\n\n\r\n")},
        {kEndroll2, text("last line without an end")},
    });
    expectSeeds("MsgTextFuzz", {{"item_texts", items}, {"credits", credits}});
}

// meridian-pack's inputs (tests/fuzz/tools/PackToolFuzz.cpp): file 0 is
// the archive, file 1 the keys file.
TEST(CoreFuzzSeedsTest, PackToolInputs) {
    enum : size_t { kArchive = 0, kKeys = 1 };
    const Bytes archive = testsupport::buildTestArchive(
        {{"Game/common/Item.bin", "items"}, {"Localize/en/msg/battle.txt", "a\r\nb"}, {"top.txt", ""}});
    // Names that would leave the extract folder, and damaged indexes.
    const Bytes escaping = testsupport::buildArchiveFromBlocks(
        {{"../outside.txt", testsupport::sizedBlock("x")}, {"/etc/absolute", testsupport::sizedBlock("y")},
         {"a/./b", testsupport::sizedBlock("z")}});
    testsupport::ArchiveDamage lying;
    lying.entryCount = 0x7FFFFFFF;
    lying.firstStoredSize = 0xFFFFFF;
    const Bytes damaged = testsupport::buildArchiveFromBlocks(
        {{"one.txt", testsupport::sizedBlock("one", 1 << 30)}, {"two.txt", testsupport::sizedBlock("two")}}, lying);
    const Bytes keys = text("# other keys\narchive_seed = 0x12345678\narchive_multiplier = 0000FFFF\n");
    fuzzcorpus::expectSeeds("tools", "PackToolFuzz", {
        {"archive", fuzzfiles::encode({{kArchive, archive}})},
        {"escaping_names", fuzzfiles::encode({{kArchive, escaping}})},
        {"damaged_index", fuzzfiles::encode({{kArchive, damaged}})},
        {"archive_other_keys", fuzzfiles::encode({{kArchive, archive}, {kKeys, keys}})},
        {"bad_keys", fuzzfiles::encode({{kArchive, Bytes(archive.begin(), archive.begin() + 20)}, {kKeys, text("seal_key = zz\n")}})},
    });
}

}  // namespace
