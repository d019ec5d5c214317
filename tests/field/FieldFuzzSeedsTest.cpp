// The seed corpora of the field's fuzz targets that are built in code
// (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 they are written, otherwise each stored seed must
// match what is built here. Scripts are assembler rows against the
// interpreter tests' opcode table (tests/field/AtelScriptFixture.h); file
// numbers are positions in the targets' lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/field/AtelScriptFixture.h"
#include "tests/field/CelSheetBuilder.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/PngBuilder.h"

namespace fieldseeds {

using Bytes = std::vector<uint8_t>;
using fuzzcorpus::joined;
using fuzzcorpus::words;

// A script file of `objects` objects: their function tables, then code.
Bytes scriptFile(int objects, const std::vector<std::vector<std::string>>& tables, const std::string& code) {
    std::string source;
    for (const auto& entries : tables) source += ateltest::objectRow(entries);
    const scriptasm::Script script = scriptasm::assemble(ateltest::opcodes(), source + code);
    EXPECT_TRUE(script.ok()) << script.error;
    return joined({static_cast<uint8_t>(objects)}, script.bytes);
}

// The interpreter harness's input: object count, budget (bit 7: the title
// demo runs), party bodies, then the script after its count byte.
Bytes interpreterInput(uint8_t budget, const Bytes& file) {
    Bytes input = {file[0], budget, 0x00};
    input.insert(input.end(), file.begin() + 1, file.end());
    return input;
}

// Scripts that write the fields only particular opcodes write: the NPC
// sprite count (0x82), the equipment status scratch (the equip
// sub-command, 0xD5 c lo hi) and the title return code with the demo mark
// (special event 2, 0xFF 2, while the title demo runs).
TEST(FieldFuzzSeedsTest, InterpreterScripts) {
    constexpr uint8_t kTitleDemo = 0x80;
    const Bytes npcSprite = scriptFile(2, {{"start", "start"}, {"start"}}, "start: .db 0x82 0x12\n ret\n inc 0\n halt\n");
    const Bytes equip = scriptFile(1, {{"start", "start"}},
                                   "start: .db 0xD5 0x01 0x05 0x00\n .db 0xD5 0x02 0x00 0x10\n ret\n inc 1\n halt\n");
    const Bytes demoEnd = scriptFile(1, {{"start", "list"}}, "start: ret\n yield\n halt\nlist: .db 0xFF 0x02\n ret\n");
    // Every object raises its budget in a loop: each turn runs to the turn
    // limit, the slowest input there is.
    std::vector<std::vector<std::string>> many(64, {"start", "start"});
    const Bytes raising = scriptFile(64, many, "start: ret\nloop: budget 255\n back 3\n");
    fuzzcorpus::expectSeeds("field", "AtelInterpreterFuzz", {{"npc_sprite_count", interpreterInput(5, npcSprite)},
                                                              {"equip_status_scratch", interpreterInput(5, equip)},
                                                              {"title_demo_end", interpreterInput(kTitleDemo | 5, demoEnd)},
                                                              {"budget_raised_in_a_loop", interpreterInput(11, raising)}});
}

TEST(FieldFuzzSeedsTest, ScriptFiles) {
    const Bytes two = scriptFile(2, {{"a", "b"}, {"b"}}, "a: ret\nb: halt\n");
    Bytes cutInTables(two.begin(), two.begin() + 40);  // the second object's table cut short
    Bytes clamped = two;
    clamped[0] = 200;  // more objects than there are records
    clamped.resize(1 + 64 * 32, 0);
    fuzzcorpus::expectSeeds("field", "ScriptFileCheckFuzz",
                            {{"two_objects", two}, {"cut_in_tables", cutInTables}, {"count_past_records", clamped}});
}

TEST(FieldFuzzSeedsTest, MapDescriptionFiles) {
    enum : size_t { kMapInfo = 0, kBgSet = 1, kPrio = 2, kBgAnime = 3, kSecondBgAnime = 4 };
    Bytes mapInfo = words({12, 3, 7, 255, 9, 1, 4, 3, 21, 0x400});
    mapInfo.insert(mapInfo.end(), {2, 1, 30, 20});
    Bytes noWindow = mapInfo;
    noWindow[20] = 0x82;
    // Two entries: three frames, and eight claimed with the rates and
    // offsets of two; then a list of more frames than an entry holds.
    Bytes list = {2, 3};
    const Bytes window = words({0x40});
    list.insert(list.end(), window.begin(), window.end());
    list.insert(list.end(), {64, 128, 32});
    const Bytes offsets = words({0, 32, 64});
    list.insert(list.end(), offsets.begin(), offsets.end());
    list.insert(list.end(), {8, 0x00, 0x02, 5, 6});
    Bytes tooMany = {1, 12};
    const Bytes tail = words({0x80, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    tooMany.insert(tooMany.end(), tail.begin(), tail.end());
    fuzzcorpus::expectSeeds(
        "field", "MapDescriptionFuzz",
        {{"whole", fuzzfiles::encode({{kMapInfo, mapInfo}, {kBgSet, {1, 2, 3, 4, 5, 6, 7, 8}},
                                      {kPrio, {0, 1, 2, 3}}, {kBgAnime, list}, {kSecondBgAnime, tooMany}})},
         {"cut_short", fuzzfiles::encode({{kMapInfo, Bytes(mapInfo.begin(), mapInfo.begin() + 9)}, {kBgSet, {1}},
                                          {kBgAnime, Bytes(list.begin(), list.begin() + 7)}})},
         {"no_window", fuzzfiles::encode({{kMapInfo, noWindow}, {kBgAnime, {0}}})}});
}

TEST(FieldFuzzSeedsTest, CharacterSheets) {
    enum : size_t { kCel = 0, kPage0 = 1, kPage1 = 2, kBitmap0 = 3, kBitmap1 = 4, kParameters = 5 };
    constexpr uint8_t kShortParameters = 0x01;
    constexpr uint8_t kLongParameters = 0x02;
    const Bytes sheet = fieldtest::makeCelSheet(true, 128, {{{0, 0, 0, 0}, {1, 8, 0, 0}}, {{2, 0, 8, 0x40}}}, 2);
    const Bytes page = testsupport::makeRgbaPng(16, 16, Bytes(16 * 16 * 4, 0x80));
    const Bytes bitmap = testsupport::makePalettedBmp(8, 8, 8, {0x000000, 0xFF0000, 0x00FF00}, Bytes(64, 1), 3);
    const Bytes parameters = {1, 2, 0x34, 0x12, 5, 6, 0xF0, 0x10, 9, 10, 11};
    fuzzcorpus::expectSeeds(
        "field", "CharacterSheetFuzz",
        {{"two_pages_long_parameters",
          joined({kLongParameters}, fuzzfiles::encode({{kCel, sheet}, {kPage0, page}, {kPage1, page},
                                                      {kBitmap0, bitmap}, {kBitmap1, bitmap}, {kParameters, parameters}}))},
         {"second_page_missing",
          joined({kShortParameters}, fuzzfiles::encode({{kCel, sheet}, {kPage0, page}, {kBitmap1, bitmap},
                                                       {kParameters, Bytes(parameters.begin(), parameters.begin() + 3)}}))},
         {"sheet_without_pages", joined({0x08}, fuzzfiles::encode({{kCel, sheet}}))}});
}

}  // namespace fieldseeds
