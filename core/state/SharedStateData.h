#pragma once

#include <cstddef>
#include <cstdint>

// Party member of the battle snapshot: where the field showed it.
struct SnapshotPartyRecord {
    int32_t offsetX;   // tile column - camera column
    int32_t offsetY;   // tile row - camera row
    int32_t subTileX;  // screen x & 0xF
    int32_t subTileY;
    int32_t cel;
    int32_t screenX;  // pixels
    int32_t screenY;
};
static_assert(sizeof(SnapshotPartyRecord) == 28, "a party record is seven words");

// Monster object of the battle snapshot (one per battle monster slot).
struct SnapshotMonsterRecord {
    static constexpr int32_t kNoMonster = 0xFFFF;
    int32_t offsetX;
    int32_t offsetY;
    int32_t subTileX;
    int32_t subTileY;
    int32_t cel;
    int32_t monsterId;  // kNoMonster: an empty record
    int32_t flags;      // 0x80 shown (held back in battle), 0x40 in battle, low bits from the object
    int32_t inFight;    // 1: the object fills this battle slot
    int32_t direction;
    int32_t screenX;
    int32_t screenY;
};
static_assert(sizeof(SnapshotMonsterRecord) == 44, "a monster record is eleven words");

// The block the field, the battle and the saves share: the battle snapshot
// the field takes before a fight, what the battle leaves for the field, and
// at the end five records that saves keep.
struct SharedStateData {
    static constexpr int kSnapshotBytes = 448;  // the part the constructor clears

    SnapshotPartyRecord partyRecords[3] = {};
    SnapshotMonsterRecord monsterRecords[8] = {};
    int32_t battleSetup = 0;  // the battle set-up byte of the hand-over
    int32_t snapshotSpare[2] = {};
    int32_t rememberedCommands[7][4] = {};  // command-input words kept per character across battles
    int32_t rememberedExtra[2] = {};        // the two further words kept with them
    int32_t outroFlags[2] = {};
    int32_t departureFlags = 0;   // bit 0x10: a unit leaving the fight takes the plain path
    int32_t mapDisplayFlags = 0;  // field map display flags; bit 0 the second palette table half
    // Words the field and battle code have not named yet; a new name takes
    // its word from the front so the saved records stay last.
    int32_t sharedSpare[478] = {};
    int32_t sharedRecords[5][6] = {};  // saves keep them; a new game clears them

    SharedStateData() { clearHead(); }
    // The constructor's clear: the snapshot part.
    void clearHead() {
        for (SnapshotPartyRecord& r : partyRecords) r = {};
        for (SnapshotMonsterRecord& r : monsterRecords) r = {};
        battleSetup = 0;
        snapshotSpare[0] = snapshotSpare[1] = 0;
    }
};

static_assert(sizeof(SharedStateData) == 2616, "SharedStateData is 2,616 bytes");
static_assert(offsetof(SharedStateData, monsterRecords) == 84 &&
                  offsetof(SharedStateData, rememberedCommands) == SharedStateData::kSnapshotBytes &&
                  offsetof(SharedStateData, sharedRecords) == 2616 - 120,
              "SharedStateData keeps the snapshot first and the saved records last");
