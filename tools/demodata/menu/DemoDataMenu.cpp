// The in-game menu and the save and load pages: the places of the demo maps
// with their era, and the texts of the menu's commands, help lines, eras and
// the save and load screens.
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/world/DemoWorldIsland.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMenuLanguageCount = 9;

// Message slots the menu reads.
constexpr int kMenuChapterSlot = 14;  // ev_title
constexpr int kMenuMapSlot = 34;      // map
constexpr int kMenuMenuSlot = 35;     // menu
constexpr int kMenuSmallSlot = 63;    // small
constexpr int kMenuStartSlot = 65;    // start

struct MenuDemoLine {
    int slot;
    int line;
    const char* text;
};

// Lines of the demo game; the title's own lines (New Game, Yes, No, ...)
// are written by the title group. The commands' names carry no number: the
// pages read them whole as their titles.
constexpr MenuDemoLine kMenuLines[] = {
    {kMenuChapterSlot, 0, "0,The Lamplighter's Errand"},
    {kMenuMapSlot, 0, "0,Wick Cottage"},
    {kMenuMapSlot, 1, "1,Lantern Row"},
    {kMenuMapSlot, 2, "2,Cinder Ford"},
    {kMenuMapSlot, 3, "3,Store Room"},
    {kMenuMapSlot, 4, "4,The Island Road"},
    {kMenuMenuSlot, 31, "Menu"},
    {kMenuMenuSlot, 32, "Equipment"},
    {kMenuMenuSlot, 33, "Items"},
    {kMenuMenuSlot, 38, "Save"},
    {kMenuMenuSlot, 39, "Save and Quit"},
    {kMenuMenuSlot, 41, "41,Age of Embers"},
    {kMenuMenuSlot, 42, "42,Age of Tides"},
    {kMenuMenuSlot, 43, "43,Age of Lamps"},
    {kMenuMenuSlot, 44, "44,Age of Glass"},
    {kMenuMenuSlot, 45, "45,Age of Smoke"},
    {kMenuMenuSlot, 46, "46,Age of Dusk"},
    {kMenuMenuSlot, 47, "47,Age of Stars"},
    {kMenuMenuSlot, 134, "Change what the party carries into a fight."},
    {kMenuMenuSlot, 135, "Use or look at the things you carry."},
    {kMenuMenuSlot, 136, "Use a technique outside a fight."},
    // The help lines are read as texts (what follows a first comma): one
    // that holds a comma carries its number in front.
    {kMenuMenuSlot, 137, "137,Change how the game looks, sounds and plays."},
    {kMenuMenuSlot, 138, "Choose who walks in front."},
    {kMenuMenuSlot, 140, "Save the journey and go back to the title."},
    {kMenuMenuSlot, 141, "Choose a slot to save the journey in."},
    {kMenuMenuSlot, 142, "You can save only beside a lamp post."},
    {kMenuSmallSlot, 23, "23,:"},
    {kMenuSmallSlot, 24, "24,G"},
    {kMenuSmallSlot, 25, "25,Time"},
    {kMenuStartSlot, 10, "10,Load"},
    {kMenuStartSlot, 16, "16,Empty slot"},
    {kMenuStartSlot, 19, "19,Choose a slot to save in."},
    {kMenuStartSlot, 20, "20,Save the journey here?"},
    {kMenuStartSlot, 21, "21,Save over this journey?"},
    {kMenuStartSlot, 22, "22,Saving..."},
    {kMenuStartSlot, 24, "24,Saved."},
    {kMenuStartSlot, 26, "26,Choose a journey to load."},
    {kMenuStartSlot, 27, "27,Load this journey?"},
    {kMenuStartSlot, 28, "28,Loading..."},
    {kMenuStartSlot, 29, "29,Loaded."},
    {kMenuStartSlot, 37, "37,Choose a slot for the finished journey."},
    {kMenuStartSlot, 38, "38,Save and go back to the title?"},
    {kMenuStartSlot, 39, "39,Saving..."},
    {kMenuStartSlot, 40, "40,Saved. Press any button."},
    {kMenuStartSlot, 203, "203,Saved. Press any key."},  // the keyboard player's wording
    {kMenuStartSlot, 42, "42,Go on from where you stopped."},
    {kMenuStartSlot, 43, "43,Go on with this journey?"},
    {kMenuStartSlot, 44, "44,Loading..."},
};

// The map message table: per map, its era code (40: the Age of Lamps) and
// its location value (the "map" line + 1). Every map id up to the last
// world map has a row, so that a save on any map of the demo game passes
// the load's map check; maps without a place of their own get 255 (no
// place, era by place: the first era). The demo's four field maps (the
// cottage, the street, the ford and the store room) and its world map
// name their place in the Age of Lamps, in the menu and on a saved slot.
constexpr uint16_t kMenuLampsEra = 40;
constexpr uint16_t kMenuMapRows[][2] = {
    {kMenuLampsEra, 1}, {kMenuLampsEra, 2}, {kMenuLampsEra, 3}, {kMenuLampsEra, 4}};
constexpr uint16_t kMenuWorldRow[2] = {kMenuLampsEra, 5};
constexpr uint32_t kMenuMapTableRows = 504;
constexpr uint16_t kMenuNoPlace = 255;

std::vector<uint8_t> mapMessageTable() {
    const uint32_t rows = kMenuMapTableRows;
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(rows), static_cast<uint8_t>(rows >> 8),
                                  static_cast<uint8_t>(rows >> 16), static_cast<uint8_t>(rows >> 24)};
    for (uint32_t map = 0; map < rows; ++map) {
        const uint16_t none[2] = {kMenuNoPlace, kMenuNoPlace};
        const uint16_t* row = none;
        if (map < std::size(kMenuMapRows)) row = kMenuMapRows[map];
        if (map == static_cast<uint32_t>(demoworld::kWorldMap)) row = kMenuWorldRow;
        for (int k = 0; k < 2; ++k) {
            const uint16_t value = row[k];
            bytes.push_back(static_cast<uint8_t>(value));
            bytes.push_back(static_cast<uint8_t>(value >> 8));
        }
    }
    return bytes;
}

}  // namespace

bool writeMenuDemoData(const fs::path& root, std::string* error) {
    if (!writeDemoBytes(root / "Game/common/MapMsgDataTable.dat", mapMessageTable(), error)) return false;
    const int savedLanguage = languageIndex;
    bool ok = true;
    for (int language = 0; language < kMenuLanguageCount && ok; ++language) {
        languageIndex = language;
        const fs::path folder = root / getLocalizeFolder();
        for (int slot : {kMenuChapterSlot, kMenuMapSlot, kMenuMenuSlot, kMenuSmallSlot, kMenuStartSlot}) {
            std::vector<std::pair<size_t, std::string>> lines;
            for (const MenuDemoLine& entry : kMenuLines) {
                if (entry.slot == slot) lines.emplace_back(static_cast<size_t>(entry.line), entry.text);
            }
            if (ok) ok = setDemoMessageLines(folder / MsgData::fileNameOfSlot(slot), lines, error);
        }
    }
    languageIndex = savedLanguage;
    return ok;
}
