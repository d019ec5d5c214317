// The seed corpora of the save body and save slot fuzz targets, built in
// code (tests/support/FuzzSeeds.h): with MERIDIAN_WRITE_CORPUS=1 they are
// written, otherwise each stored seed must match what is built here. The
// seeds are the body of a played game, whose every value lies in range
// against the harnesses' tables (tests/fuzz/core/SaveRangeTables.h), and
// that body with one value put out of range for each check in turn; each
// is first checked to fail the check it is named for.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/state/ItemSlot.h"
#include "tests/fuzz/core/SaveRangeTables.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/GameStateParts.h"

namespace savefuzzseeds {

using Bytes = std::vector<uint8_t>;

// The id of the item of this kind and index.
constexpr int32_t itemId(int kind, size_t index) { return kind << 12 | static_cast<int32_t>(index); }

// A party of three at map 120 with money, options off their defaults, named
// characters of levels 10-16, each wearing one item of every kind, and the
// first three slots of every kind's inventory run filled.
std::unique_ptr<SaveData> playedRecord() {
    auto r = std::make_unique<SaveData>();
    r->japaneseFlag = 0;
    for (int k = 0; k < 9; ++k) r->names.w[k] = k < 3 ? k : (0x80 | k);
    const char* const names[] = {"Wren", "Ilse", "Caro\xC3\xA9", "Ossel", "Maelis", "Brisk", "Tuva", "Pell", "Wr", "Il"};
    for (int n = 0; n < 10; ++n) r->names.names[n] = names[n];
    r->names.money() = 54321;
    for (int c = 0; c < 7; ++c) {
        CharaData& w = r->characters[c];
        w.id() = c;
        w.level() = 10 + c;
        w.maxHp() = 300 + c;
        w.hp() = 250;
        w.baseMaxHp() = 280;
        w.maxMp() = 40;
        w.mp() = 31;
        for (int k = 0; k < 7; ++k) w.stats()[k] = 12 + k;
        w.experience() = 12345 * (c + 1);
        w.pointTotal() = 678;
        w.weapon() = itemId(0, c + 1);
        w.armor() = itemId(1, c + 1);
        w.helmet() = itemId(2, c + 1);
        w.accessory() = itemId(3, c + 1);
    }
    for (int kind = 0; kind < kItemKindCount; ++kind) {
        for (int j = 0; j < 3; ++j) r->inventory[kItemKindFirstSlot[kind] + j] = {itemId(kind, j + 2), j + 1, 0};
    }
    r->location[0] = 120;
    r->location[1] = 14;
    r->location[2] = 9;
    r->options.battleSpeed = 3;
    r->options.messageSpeed = 5;
    r->options.cursorMemory = 2;
    r->options.battleMode = 1;
    r->options.classicUi = 0;
    r->bgmVolume = 80;
    r->seVolume = 60;
    r->menuSlot() = 4;
    return r;
}

struct OutOfRange {
    const char* seed;
    const char* check;  // what saveValueOutOfRange names; null: in range
    void (*change)(SaveData&);
};

// The played body and one body failing each check; the checks that need
// the tables are failed both without them and only with them.
const OutOfRange kBodies[] = {
    {"played", nullptr, [](SaveData&) {}},
    {"inventory_armour_among_weapons", "the inventory", [](SaveData& r) { r.inventory[4] = {itemId(1, 2), 1, 0}; }},
    {"inventory_item_past_its_table", "the inventory",
     [](SaveData& r) { r.inventory[kItemKindFirstSlot[4] + 5] = {itemId(4, savefuzz::kKnownItems[4]), 2, 0}; }},
    {"equipment_weapon_as_helmet", "a character's equipment", [](SaveData& r) { r.characters[2].helmet() = itemId(0, 3); }},
    {"equipment_accessory_past_its_table", "a character's equipment",
     [](SaveData& r) { r.characters[5].accessory() = itemId(3, savefuzz::kKnownItems[3]); }},
    {"character_level_100", "a character's level, HP, MP, statistics or experience",
     [](SaveData& r) { r.characters[6].level() = 100; }},
    {"character_hp_above_maximum", "a character's level, HP, MP, statistics or experience",
     [](SaveData& r) { r.characters[1].hp() = r.characters[1].maxHp() + 1; }},
    {"party_character_7", "the party order", [](SaveData& r) { r.names.w[1] = 7; }},
    {"map_1024", "the map number", [](SaveData& r) { r.location[0] = 1024; }},
    {"map_past_its_table", "the map number", [](SaveData& r) { r.location[0] = static_cast<int32_t>(savefuzz::kKnownMaps); }},
    {"money_past_its_cap", "the money", [](SaveData& r) { r.names.money() = NameData::kMoneyCap + 1; }},
    {"options_ninth_message_speed", "the options", [](SaveData& r) { r.options.messageSpeed = 8; }},
    {"options_music_at_101_percent", "the options", [](SaveData& r) { r.bgmVolume = 101; }},
    {"menu_slot_20", "the menus' slot", [](SaveData& r) { r.menuSlot() = 20; }},
    {"name_not_text", "the names", [](SaveData& r) { r.names.names[4] = "Ma\xFF\xC3"; }},
};

// Each body, checked to parse and to fail the check it is named for.
std::vector<std::pair<std::string, Bytes>> bodies() {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    savefuzz::fillRangeTables(parts->common);
    std::vector<std::pair<std::string, Bytes>> out;
    for (const OutOfRange& b : kBodies) {
        auto r = playedRecord();
        b.change(*r);
        const Bytes body = serializeSaveData(*r);
        auto parsed = std::make_unique<SaveData>();
        EXPECT_EQ(parseSaveData(body.data(), body.size(), *parsed), 0) << b.seed;
        const char* found = saveValueOutOfRange(*parsed, &parts->common);
        EXPECT_STREQ(found, b.check) << b.seed;
        out.emplace_back(b.seed, body);
    }
    return out;
}

TEST(SaveFuzzSeedsTest, SaveBodies) { fuzzcorpus::expectSeeds("core", "SaveBodyFuzz", bodies()); }

// The slot harness's input: a byte with the slot number (bit 7: the file
// holds the body unsealed), then the body.
TEST(SaveFuzzSeedsTest, SaveSlots) {
    constexpr uint8_t kPlain = 0x80;
    fuzzcorpus::SeedList seeds;
    uint8_t slot = 0;
    for (const auto& [name, body] : bodies()) {
        seeds.emplace_back(name, fuzzcorpus::joined({slot}, body));
        slot = static_cast<uint8_t>((slot + 3) % kSaveSlotCount);  // slots 3 and 20 among them
    }
    const Bytes played = serializeSaveData(*playedRecord());
    seeds.emplace_back("played_unsealed", fuzzcorpus::joined({kPlain | 1}, played));
    seeds.emplace_back("played_cut_short", fuzzcorpus::joined({2}, Bytes(played.begin(), played.begin() + 5000)));
    seeds.emplace_back("too_short_to_open", Bytes{5, 3, 1, 2});
    fuzzcorpus::expectSeeds("core", "SaveSlotFuzz", seeds);
}

}  // namespace savefuzzseeds
