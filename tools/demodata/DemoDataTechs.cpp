// The tech and party-order pages of the in-game menu: the hero's first
// tech, Mend (heals one member outside battle), and Kindle Rain, a healing
// tech for the whole party, with their names and descriptions (one with an
// element icon), and the pages' captions.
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

// The hero's first two single techs.
constexpr uint8_t kTechsMend = 1;
constexpr uint8_t kTechsKindleRain = 2;
constexpr size_t kTechsRows = 117;  // tech numbers 1-116, row 0 unused
constexpr size_t kTechsBaseRowBytes = 15;
constexpr size_t kTechsData0RowBytes = 12;
constexpr size_t kTechsData1RowBytes = 2;
constexpr size_t kTechsMpRows = 128;
// Member-table row 1: the hero alone.
constexpr uint8_t kTechsHeroRow = 1;
constexpr uint8_t kTechsNone = 0xFF;
// MP-table indices 1 and 2: Mend costs 4, Kindle Rain 9.
constexpr uint8_t kTechsMendMp = 4;
constexpr uint8_t kTechsKindleRainMp = 9;
// Data0 byte 1: heal power 8 (times the caster's status value 3).
constexpr uint8_t kTechsHealPower = 8;
// Base byte 14 bit 0: the tech works outside battle.
constexpr uint8_t kTechsFieldFlag = 0x01;
// Data1 byte 0 of 1: the tech acts on the whole party.
constexpr uint8_t kTechsWholeParty = 1;

struct TechsDemoLine {
    int slot;
    int line;
    const char* text;
};

constexpr TechsDemoLine kTechsLines[] = {
    {kTechsNameSlot, kTechsMend, "Mend"},
    {kTechsNameSlot, kTechsKindleRain, "Kindle Rain"},
    {kTechsMesSlot, kTechsMend, "Closes one ally's wounds."},
    {kTechsMesSlot, kTechsKindleRain, "A warm <ICON_WATER> rain that heals the party."},
    {kTechsMenuSlot, 34, "Techs"},
    {kTechsMenuSlot, 37, "Party"},
    {kTechsMenuSlot, 87, "MP"},
    {kTechsMenuSlot, 88, "Points to learn"},
    {kTechsMenuSlot, 131, "Combined techs"},
    {kTechsMenuSlot, 149, "Pick two members to trade places."},
    {kTechsMenuSlot, 177, "Pick a member."},
};

void putTechsU32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// A counted table of rows of rowBytes; rows[i] fills row i, zeros elsewhere.
std::vector<uint8_t> countedRows(size_t count, size_t rowBytes, const std::vector<std::pair<size_t, std::vector<uint8_t>>>& rows) {
    std::vector<uint8_t> bytes;
    putTechsU32(bytes, static_cast<uint32_t>(count));
    const size_t start = bytes.size();
    bytes.resize(start + count * rowBytes, 0);
    for (const auto& [index, row] : rows) {
        for (size_t b = 0; b < row.size() && b < rowBytes; ++b) bytes[start + index * rowBytes + b] = row[b];
    }
    return bytes;
}

// Base records: member row, four unused bytes, three MP indices, three
// unused, the single techs a tech is made of, the flags.
std::vector<uint8_t> baseTable() {
    const auto record = [](uint8_t mpIndex, uint8_t tech) {
        return std::vector<uint8_t>{kTechsHeroRow, 0, 0, 0, 0, mpIndex, 0, 0, 0, 0, 0,
                                    tech, kTechsNone, kTechsNone, kTechsFieldFlag};
    };
    return countedRows(kTechsRows, kTechsBaseRowBytes,
                       {{kTechsMend, record(kTechsMend, kTechsMend)}, {kTechsKindleRain, record(kTechsKindleRain, kTechsKindleRain)}});
}

}  // namespace

bool writeTechsDemoData(const fs::path& root, std::string* error) {
    const fs::path common = root / "Game/common";
    std::vector<uint8_t> mp(kTechsMpRows, 0);
    mp[kTechsMend] = kTechsMendMp;
    mp[kTechsKindleRain] = kTechsKindleRainMp;
    std::vector<uint8_t> mpTable;
    putTechsU32(mpTable, static_cast<uint32_t>(mp.size()));
    mpTable.insert(mpTable.end(), mp.begin(), mp.end());
    if (!writeDemoBytes(common / "TechnicBaseDataTable.dat", baseTable(), error) ||
        !writeDemoBytes(common / "TechnicData0Table.dat",
                        countedRows(kTechsRows, kTechsData0RowBytes,
                                    {{kTechsMend, {0, kTechsHealPower}}, {kTechsKindleRain, {0, kTechsHealPower}}}),
                        error) ||
        !writeDemoBytes(common / "TechnicData1Table.dat",
                        countedRows(kTechsRows, kTechsData1RowBytes, {{kTechsKindleRain, {kTechsWholeParty}}}), error) ||
        !writeDemoBytes(common / "TechnicMpTable.dat", mpTable, error) ||
        !writeDemoBytes(common / "TechnicMemberTable.dat",
                        countedRows(2, 3, {{0, {kTechsNone, kTechsNone, kTechsNone}}, {kTechsHeroRow, {0, kTechsNone, kTechsNone}}}),
                        error)) {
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
