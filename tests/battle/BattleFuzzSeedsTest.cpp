// The seed corpora of the battle's file-reading fuzz targets, built in code
// (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 they are written, otherwise each stored seed must
// match what is built here. File numbers are positions in the targets'
// lists (tests/fuzz/battle/BattleFuzzFiles.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/field/CelSheetBuilder.h"
#include "tests/fuzz/battle/BattleFuzzFiles.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/DemoFileSeeds.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/FuzzFileSet.h"
#include "tools/demodata/DemoDataGroups.h"

namespace battleseeds {

using Bytes = std::vector<uint8_t>;
using fuzzcorpus::joined;
using fuzzcorpus::words;

void expectSeeds(const std::string& target, const fuzzcorpus::SeedList& seeds) {
    fuzzcorpus::expectSeeds("battle", target, seeds);
}

// A count-prefixed table: 32-bit row count, then the row bytes.
Bytes countedTable(uint32_t count, const Bytes& rows) {
    Bytes bytes = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count >> 16),
                   static_cast<uint8_t>(count >> 24)};
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}

TEST(BattleFuzzSeedsTest, MonsterAiFiles) {
    enum : size_t { kDefault = 0, kBerserk = 1, kConfusion = 2, kDemoMonster = 3, kKind0 = 4, kKind1 = 5 };
    fuzzcorpus::NumberedFiles demo;
    std::string error;
    ASSERT_TRUE(fuzzcorpus::demoFiles({writeBattleFoeDemoData}, battlefuzz::monsterAiFiles(), demo, &error)) << error;
    ASSERT_FALSE(demo.empty());
    // Always-accepted rules with one action each, then an empty reaction section.
    const Bytes rule = {0x00, 0, 0, 0, 0xFE, 0x02, 0, 0, 0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF};
    const Bytes every = fuzzfiles::encode({{kDefault, rule}, {kBerserk, rule}, {kConfusion, {0xFF, 0xFF}},
                                           {kKind0, rule}, {kKind1, {0x00, 0, 0, 0}}});  // kind 1 cut short
    // Scripts without terminators, and a default script too large for
    // 16-bit positions (the others then no longer fit either).
    const Bytes unterminated = fuzzfiles::encode({{kDefault, Bytes(40, 0x01)}, {kKind0, Bytes(9, 0x02)}});
    const Bytes oversized = fuzzfiles::encode({{kDefault, Bytes(0xFFF8, 0xFE)}, {kDemoMonster, rule}, {kKind0, rule}});
    expectSeeds("MonsterAiFileFuzz", {{"demo", joined({0x00}, fuzzfiles::encode(demo))},
                                      {"every_slot", joined({0x00}, every)},
                                      {"empty_slots_unterminated", joined({0xA5}, unterminated)},
                                      {"oversized_default", joined({0x00}, oversized)}});
}

TEST(BattleFuzzSeedsTest, SpecialBackground) {
    enum : size_t { kColours = 0, kMap1 = 1, kMap4 = 4, kMode1FirstPage = 5, kMode4FirstPage = 18 };
    Bytes colours;
    for (int i = 0; i < 5 * 48; ++i) {
        const Bytes w = words({static_cast<uint16_t>(i * 0x0421)});
        colours.insert(colours.end(), w.begin(), w.end());
    }
    // Tile 0x100 plain, flipped each way and with palette 7, then tiles
    // below 0x100 and past the pages.
    const Bytes map = words({0x0100, 0x4101, 0x8102, 0xDD03, 0x00F0, 0x03FF});
    Bytes page = {0, 0, 0, 0};
    for (int i = 0; i < 4096; ++i) page.push_back(static_cast<uint8_t>(i * 37));
    const Bytes whole = fuzzfiles::encode({{kColours, colours}, {kMap1, map}, {kMap4, map},
                                           {kMode1FirstPage, page}, {kMode4FirstPage, page}});
    // Files shorter than their headers and offsets.
    const Bytes cut = fuzzfiles::encode({{kColours, {0x1F}}, {kMap1, {0x00}}, {kMode1FirstPage, {1, 2, 3}}});
    expectSeeds("BattleSpecialBackgroundFuzz", {{"whole", whole}, {"cut_short", cut}});
}

TEST(BattleFuzzSeedsTest, TablesAndColourFiles) {
    // Positions in the list: the tables in order, then the colour files.
    enum : size_t {
        kPlayerAttackSequence = 0, kComboIndex = 8, kTargetSets = 11, kMonsterTechBase = 13, kMonsterAttackData0 = 17,
        kBossData = 30, kMonsterNames = 34, kLassColours = 35, kColor4 = 36, kChangeColor = 38, kBgEffect = 39,
    };
    const Bytes fight = {1, 2, 3, 5, 1, 4, 2, 0};
    const Bytes tables = fuzzfiles::encode({
        {kPlayerAttackSequence, countedTable(3, words({1, 2, 3}))},
        {kComboIndex, countedTable(2, {1, 2, 3, 4, 5, 6, 7, 8})},  // the second row runs past the end
        {kTargetSets, countedTable(4, {0, 1, 2, 3})},
        {kMonsterTechBase, countedTable(1, Bytes(20, 7))},
        {kMonsterAttackData0, countedTable(2, Bytes(24, 9))},
        {kBossData, countedTable(6, words({5, 0x0101, 6, 0x0102, 0x8000, 0}))},
        {kMonsterNames, Bytes{0, 1, 0, 2}},
        {kLassColours, words({0, 0x001F, 0x03E0, 0x7C00, 0x7FFF, 4, 5, 6, 7, 8})},
        {kColor4, words({0x7FFF, 0x0000, 0x1234})},
        {kChangeColor, {0x1F}},                                     // half a colour
        {kBgEffect, words({0, 0x001F, 0x03E0, 0x7C00, 1, 2, 3, 4, 5})},  // an entry and a bit
    });
    const Bytes hugeCounts = fuzzfiles::encode({
        {kPlayerAttackSequence, countedTable(0xFFFFFFFFu, {1, 2})},
        {kMonsterTechBase, countedTable(0x10001, {})},
        {kBossData, countedTable(0x7FFFFFFF, words({5, 0x0101}))},
    });
    expectSeeds("BattleTablesFuzz", {{"tables_colours", joined(fight, tables)},
                                     {"huge_counts", joined({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x85}, hugeCounts)}});
}

// The files a battle start reads, after the two effect colour entries of
// the outro's event (0xFF counts as entry 0): the demo's files, entries
// past the end of the colours and a word cut by it, every entry of a full
// file, and no files at all.
TEST(BattleFuzzSeedsTest, BattleStartFiles) {
    enum : size_t { kMonsterSequences = 0, kEffectColours = 1 };
    fuzzcorpus::NumberedFiles demo;
    std::string error;
    ASSERT_TRUE(fuzzcorpus::demoFiles({writeBattleEventDemoData, writeBattleSequenceDemoData},
                                      battlefuzz::battleStartFiles(), demo, &error))
        << error;
    ASSERT_EQ(demo.size(), 2u);
    // One entry and the first two words of a second.
    const Bytes cut = words({0, 0x001F, 0x03E0, 0x7C00, 0x7FFF, 0x0421});
    Bytes every;
    for (int entry = 0; entry < 256; ++entry) {
        const Bytes entryWords = words({static_cast<uint16_t>(entry), static_cast<uint16_t>(entry * 0x21),
                                        static_cast<uint16_t>(entry * 0x401), static_cast<uint16_t>(0x7FFF - entry)});
        every.insert(every.end(), entryWords.begin(), entryWords.end());
    }
    const Bytes sequences = {0x01, 0x00, 0x80, 0xFF, 0x10};
    expectSeeds("BattleStartFuzz",
                {{"demo", joined({1, 0xFF}, fuzzfiles::encode(demo))},
                 {"entries_past_the_end", joined({1, 9}, fuzzfiles::encode({{kEffectColours, cut}}))},
                 {"word_cut_by_the_end", joined({1, 0}, fuzzfiles::encode({{kEffectColours, Bytes(cut.begin(), cut.end() - 1)}}))},
                 {"every_entry", joined({0xFE, 0x80}, fuzzfiles::encode({{kMonsterSequences, sequences}, {kEffectColours, every}}))},
                 {"no_files", {3, 4}}});
}

// The effect sprite's eight palette bitmaps (some missing, one cut short)
// and two effect sheets, after the byte that picks a palette slot.
TEST(BattleFuzzSeedsTest, EffectObjects) {
    enum : size_t { kBitmap0 = 0, kBitmap7 = 7, kSheet0 = 8, kSheet1 = 9 };
    const Bytes bitmap = testsupport::makePalettedBmp(8, 8, 8, {0x000000, 0x3050F0, 0xF0F0F0}, Bytes(64, 2), 3);
    const Bytes sheet = fieldtest::makeCelSheet(false, 256, {{{0, -8, -8, 0}, {1, 8, -8, 0x40}}, {{4, 0, 0, 0x80}}}, 1);
    const Bytes shortSheet = fieldtest::makeCelSheet(true, 128, {{{2, 1, 1, 0}}}, 1);
    std::vector<std::pair<size_t, Bytes>> files;
    for (size_t b = kBitmap0; b <= kBitmap7; b += 2) files.emplace_back(b, bitmap);
    files.emplace_back(kBitmap7, Bytes(bitmap.begin(), bitmap.begin() + 30));
    files.emplace_back(kSheet0, sheet);
    files.emplace_back(kSheet1, shortSheet);
    expectSeeds("EffectObjectsFuzz", {{"bitmaps_and_sheets", joined({9}, fuzzfiles::encode(files))},
                                      {"cut_sheet", joined({200}, fuzzfiles::encode({{kSheet0, Bytes(sheet.begin(), sheet.begin() + 9)}}))}});
}

// Message files with every tag, names with tags of their own, and the
// header: character, four numbers, then ten (kind, line) pairs.
TEST(BattleFuzzSeedsTest, MessageTags) {
    enum : size_t { kBattleFile = 0, kMonsterFile = 1, kTechFile = 2, kItemFile = 3 };
    const auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    Bytes header = {2, 0, 0, 0};
    for (const uint32_t n : {10u, 0xFFFFFFFFu, 7u, 123456u}) {
        for (int shift = 0; shift < 32; shift += 8) header.push_back(static_cast<uint8_t>(n >> shift));
    }
    // Kinds 13, 9 and 6 (the pairs take kind ^ 1 for the message itself).
    for (const uint8_t kind : {13, 9, 6, 7, 14, 38, 39, 51, 52, 59}) {
        header.push_back(kind);
        header.push_back(static_cast<uint8_t>(header.size() % 3));
    }
    const Bytes files = fuzzfiles::encode({
        {kBattleFile, text("<NAME_CNO> hits <NAME_MON> for <NUMBER>\n<NUMBER><NUMBER><NUMBER><NUMBER><NUMBER>\n"
                           "<NAME_MAG><NAME_TEC><NAME_ITM>\n")},
        {kMonsterFile, text("<NAME_MON>\n<NUMBER>\nTorvak\n<NAME_CNO><NAME_CNO>\n")},
        {kTechFile, text("Ember <NAME_MON>\n")},
        {kItemFile, text("<NAME_ITM><NAME_ITM><NAME_ITM>\n")},
    });
    expectSeeds("MessageTagsFuzz", {{"every_tag", joined(header, files)}});
}

}  // namespace battleseeds
