// What the save and load pages show of one save slot, read once when the
// page opens: whether the slot holds a usable save, and its map, names,
// party, characters, story progress and era flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/CharaData.h"
#include "core/state/NameData.h"

struct SaveData;
struct MenuDataTables;

namespace nsMenu {

struct SaveSlotSummary {
    static constexpr int kCharacters = 7;
    static constexpr int kPartySlots = 9;
    static constexpr int kActiveSlots = 3;
    // From this story progress on the reserve members follow the active
    // ones in the slot's party icons.
    static constexpr int32_t kReserveShownProgress = 73;

    bool valid = false;    // the slot's file was read and parsed
    bool damaged = false;  // the slot had a file, but it does not load
    // Where the file that did not load was kept aside ("save_NN.bin.bad");
    // empty when it could not be moved and stays in the slot.
    std::string keptAs;
    int mapId = 0;
    NameData names;
    CharaData charas[kCharacters];
    int32_t storyProgress = 0;
    int32_t eraFlags = 0;
    int32_t clearMark = 0;  // play variable 507: the mark a clear result leaves

    SaveSlotSummary();

    // Reads the slot (0-20); valid tells whether it could be read, damaged
    // whether a file that is there could not. Such a file is kept aside
    // at once (renamed, never removed or written over; keptAs), so that the
    // slot is free and the player can be told where the file went.
    void loadFromSlot(int slot);
    // Copies the shown fields out of a record and marks the summary valid.
    void fillFrom(const SaveData& record);

    // The character number in party entry k (0-8), or -1 when the entry is
    // empty or holds no character number 0-6 (a damaged save).
    int memberAt(int k) const;
    // The characters of the non-empty active entries in order, then, from
    // story progress 73 on, those of the reserve entries.
    std::vector<int> partyMembers() const;
    // Era index 0-8 of the saved place (play variable 419 of the running
    // game decides the shifting maps); 0 when the map is not in the table.
    int eraIndex(const MenuDataTables& tables, int32_t runningOverrideFlags) const;
    // A clear result that has not been played yet: the mark of a clear in
    // play variable 507 on a game at its start (map 0, no play time), which
    // is what the clear-result save writes through the save page. Such a
    // slot holds a new game that keeps the clears, not a game in progress.
    bool isFreshClearResult() const;
    // The low 32 bits of the saved play time.
    uint32_t playTimeSeconds() const { return static_cast<uint32_t>(names.playTimeSeconds); }
};

// One summary per slot of the list a page mode shows: slot 20 alone for
// saving and quitting or resuming, slots 0-19 otherwise.
std::vector<SaveSlotSummary> loadSlotSummaries(bool autosaveOnly);

// A slot whose file did not load, and where that file went.
struct KeptAsideSlot {
    int slot = 0;
    std::string keptAs;  // empty when the file could not be moved
};
// Reads every slot (0-20) and keeps aside each file that does not load.
std::vector<KeptAsideSlot> keepDamagedSlotsAside();

}  // namespace nsMenu
