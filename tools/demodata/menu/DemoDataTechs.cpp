// The tech and party-order pages of the in-game menu: the hero's first
// tech, Mend (heals one member outside battle), Kindle Rain, a healing
// tech for the whole party, and Spark Ring, the hero's fighting tech (a
// ring of sparks that burns one foe, in battle only); Dov's first tech,
// Stone Toss (one foe, in battle only), which he has still to learn; their
// names and descriptions (one with an element icon), and the pages'
// captions. Past
// the techs, each character's weapon attack: one damaging line that always
// lands.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTechsMesSlot = 67;   // tec_mes: descriptions
constexpr int kTechsNameSlot = 68;  // tech: names
constexpr int kTechsMenuSlot = 35;  // menu

// The hero's first three single techs.
constexpr uint8_t kTechsMend = 1;
constexpr uint8_t kTechsKindleRain = 2;
constexpr uint8_t kTechsSparkRing = 3;
// Dov's first single tech (eight techs a character: his run from 9).
constexpr uint8_t kTechsStoneToss = 9;
constexpr size_t kTechsFirstAttack = 117;  // tech numbers 1-116, row 0 unused; then the attacks
constexpr size_t kTechsCharacters = 7;
constexpr size_t kTechsRows = kTechsFirstAttack + kTechsCharacters;  // action 117 + character: its weapon attack
constexpr size_t kTechsBaseRowBytes = 15;
constexpr size_t kTechsData0RowBytes = 12;
constexpr size_t kTechsData1RowBytes = 2;
constexpr size_t kTechsMpRows = 128;
// Member-table row 1 + c: character c alone (row 1 is the hero's).
constexpr uint8_t kTechsHeroRow = 1;
constexpr uint8_t kTechsDovRow = 2;
constexpr size_t kTechsMemberRows = 1 + kTechsCharacters;
constexpr uint8_t kTechsNone = 0xFF;
// MP-table indices 1 and 2: Mend costs 4, Kindle Rain 9.
constexpr uint8_t kTechsMendMp = 4;
constexpr uint8_t kTechsKindleRainMp = 9;
// Spark Ring's effect record and MP-table index (the weapon attacks hold
// record 3): it costs 3, so a new hero's 8 MP pay for it twice.
constexpr uint8_t kTechsSparkRecord = 4;
constexpr uint8_t kTechsSparkRingMp = 3;
// Stone Toss's effect record and MP-table index, its own number (which
// also gives the cost a tech still to learn shows): it costs 2 and strikes
// like Pell's blow.
constexpr uint8_t kTechsStoneRecord = kTechsStoneToss;
constexpr uint8_t kTechsStoneTossMp = 2;
// Data0 byte 1: heal power 8 (times the caster's status value 3).
constexpr uint8_t kTechsHealPower = 8;
// Base byte 14 bit 0: the tech works outside battle.
constexpr uint8_t kTechsFieldFlag = 0x01;
// Data1 byte 0, the target kind: 1 the whole party, 7 one foe chosen with
// the cursor (0, one member, for the others).
constexpr uint8_t kTechsWholeParty = 1;
constexpr uint8_t kTechsOneFoe = 7;
// The weapon attacks' effect record (its MP-table entry stays 0): kind 3
// (damage), formula 1 (strength and weapon), defence 0, power below: 16 for
// Pell's blow.
constexpr uint8_t kTechsAttackRecord = 3;
constexpr uint8_t kTechsKindDamage = 3;
constexpr uint8_t kTechsFormulaStrength = 1;
constexpr uint8_t kTechsAttackPower = 3;
// Spark Ring's damage: the same formula at twice the weapon attack's power
// (33 for Pell).
constexpr uint8_t kTechsSparkPower = 6;
// Effect-record bytes: the kind, the damage formula and its power.
constexpr size_t kTechsEffectKind = 0;
constexpr size_t kTechsEffectFormula = 5;
constexpr size_t kTechsEffectPower = 9;
// Base byte 1: no hit roll (0x40) and no guard check (0x20), so a demo
// attack always lands.
constexpr uint8_t kTechsAlwaysLands = 0x60;
constexpr uint8_t kTechsNoLine = 0x80;

struct TechsDemoLine {
    int slot;
    int line;
    const char* text;
};

constexpr TechsDemoLine kTechsLines[] = {
    {kTechsNameSlot, kTechsMend, "Mend"},
    {kTechsNameSlot, kTechsKindleRain, "Kindle Rain"},
    {kTechsNameSlot, kTechsSparkRing, "Spark Ring"},
    {kTechsNameSlot, kTechsStoneToss, "Stone Toss"},
    {kTechsMesSlot, kTechsMend, "Closes one ally's wounds."},
    {kTechsMesSlot, kTechsKindleRain, "A warm <ICON_WATER> rain that heals the party."},
    {kTechsMesSlot, kTechsSparkRing, "A ring of sparks that burns one foe."},
    {kTechsMesSlot, kTechsStoneToss, "A stone flung hard at one foe."},
    {kTechsMenuSlot, 34, "Techs"},
    {kTechsMenuSlot, 37, "Party"},
    {kTechsMenuSlot, 87, "MP"},
    {kTechsMenuSlot, 88, "Points to learn"},
    {kTechsMenuSlot, 131, "Combined techs"},
    {kTechsMenuSlot, 149, "Pick two members to trade places."},
    {kTechsMenuSlot, 177, "Pick a member."},
};

// Base records: member row, four unused bytes, three MP indices, three
// unused, the single techs a tech is made of, the flags.
std::vector<uint8_t> baseTable() {
    const auto record = [](uint8_t mpIndex, uint8_t tech, uint8_t memberRow = kTechsHeroRow) {
        return std::vector<uint8_t>{memberRow, 0, 0, 0, 0, mpIndex, 0, 0, 0, 0, 0,
                                    tech, kTechsNone, kTechsNone, kTechsFieldFlag};
    };
    std::vector<std::pair<size_t, std::vector<uint8_t>>> rows = {{kTechsMend, record(kTechsMend, kTechsMend)},
                                                                  {kTechsKindleRain, record(kTechsKindleRain, kTechsKindleRain)}};
    // Spark Ring: battle only, and like the weapon attacks it always lands.
    std::vector<uint8_t> spark = record(kTechsSparkRecord, kTechsSparkRing);
    spark[1] = kTechsAlwaysLands;
    spark.back() = 0;
    rows.push_back({kTechsSparkRing, spark});
    // Stone Toss: Dov's, battle only, always lands.
    std::vector<uint8_t> stone = record(kTechsStoneRecord, kTechsStoneToss, kTechsDovRow);
    stone[1] = kTechsAlwaysLands;
    stone.back() = 0;
    rows.push_back({kTechsStoneToss, stone});
    for (size_t c = 0; c < kTechsCharacters; ++c) {
        rows.push_back({kTechsFirstAttack + c,
                        {static_cast<uint8_t>(kTechsHeroRow + c), kTechsAlwaysLands, 0, 0, 0, kTechsAttackRecord, kTechsNoLine,
                         kTechsNoLine, 0, 0, 0, kTechsNone, kTechsNone, kTechsNone, 0}});
    }
    return demoCountedRows(kTechsRows, kTechsBaseRowBytes, rows);
}

// A damaging effect record of the strength-and-weapon formula.
std::vector<uint8_t> damageRecord(uint8_t power) {
    std::vector<uint8_t> record(kTechsData0RowBytes, 0);
    record[kTechsEffectKind] = kTechsKindDamage;
    record[kTechsEffectFormula] = kTechsFormulaStrength;
    record[kTechsEffectPower] = power;
    return record;
}

// The effect records: the two heals, the weapon attacks' damage, Spark
// Ring's and Stone Toss's.
std::vector<uint8_t> data0Table() {
    return demoCountedRows(kTechsRows, kTechsData0RowBytes,
                       {{kTechsMend, {0, kTechsHealPower}},
                        {kTechsKindleRain, {0, kTechsHealPower}},
                        {kTechsAttackRecord, damageRecord(kTechsAttackPower)},
                        {kTechsSparkRecord, damageRecord(kTechsSparkPower)},
                        {kTechsStoneRecord, damageRecord(kTechsAttackPower)}});
}

// Member rows: row 0 nobody, row 1 + c character c alone.
std::vector<uint8_t> memberTable() {
    std::vector<std::pair<size_t, std::vector<uint8_t>>> rows = {{0, {kTechsNone, kTechsNone, kTechsNone}}};
    for (size_t c = 0; c < kTechsCharacters; ++c) {
        rows.push_back({kTechsHeroRow + c, {static_cast<uint8_t>(c), kTechsNone, kTechsNone}});
    }
    return demoCountedRows(kTechsMemberRows, 3, rows);
}

}  // namespace

bool writeTechsDemoData(const fs::path& root, std::string* error) {
    const fs::path common = root / "Game/common";
    const std::vector<uint8_t> mpTable =
        demoCountedRows(kTechsMpRows, 1, {{kTechsMend, {kTechsMendMp}},
                                      {kTechsKindleRain, {kTechsKindleRainMp}},
                                      {kTechsSparkRecord, {kTechsSparkRingMp}},
                                      {kTechsStoneRecord, {kTechsStoneTossMp}}});
    if (!writeDemoBytes(common / "TechnicBaseDataTable.dat", baseTable(), error) ||
        !writeDemoBytes(common / "TechnicData0Table.dat", data0Table(), error) ||
        !writeDemoBytes(common / "TechnicData1Table.dat",
                        demoCountedRows(kTechsRows, kTechsData1RowBytes,
                                    {{kTechsKindleRain, {kTechsWholeParty}},
                                     {kTechsSparkRing, {kTechsOneFoe}},
                                     {kTechsStoneToss, {kTechsOneFoe}}}),
                        error) ||
        !writeDemoBytes(common / "TechnicMpTable.dat", mpTable, error) ||
        !writeDemoBytes(common / "TechnicMemberTable.dat", memberTable(), error)) {
        return false;
    }
    return forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        for (int slot : {kTechsNameSlot, kTechsMesSlot, kTechsMenuSlot}) {
            std::vector<std::pair<size_t, std::string>> lines;
            for (const TechsDemoLine& entry : kTechsLines) {
                if (entry.slot == slot) lines.emplace_back(static_cast<size_t>(entry.line), entry.text);
            }
            if (!setDemoMessageLines(localize / MsgData::fileNameOfSlot(slot), lines, error)) return false;
        }
        return true;
    });
}
