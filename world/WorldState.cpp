// The persistent world state: the WorldStateBlock and the position bytes
// mirrored into GameWork (WorldData and PlayData) so that they cross from
// one world visit, the field or a save to the next world visit.
#include <cstddef>

#include "core/map/Work20000.h"
#include "core/state/GameWork.h"
#include "core/state/WorldDataWords.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldStart.h"
#include "world/WorldStartAddresses.h"

namespace {

// Where a mirrored image value lives in GameWork.
enum class StateHome : uint8_t { kWorldWord, kMapId, kEntryX, kEntryY, kEntryDirection, kReturnMapId, kReturnX,
                                 kReturnY, kReturnDir, kWorldReturnMapId, kWorldReturnX, kWorldReturnY,
                                 kLineWipeWordA, kLineWipeWordB, kLineWipeWordC, kLineWipePointer, kBrightness };

struct StateField {
    uint32_t offset;
    uint8_t width;  // bytes: 1, 2 or 3
    StateHome home;
    int world;      // WorldData word for kWorldWord
};

constexpr StateField worldByte(uint32_t offset, int word) { return {offset, 1, StateHome::kWorldWord, word}; }
constexpr StateField worldWordAt(uint32_t offset, int word) { return {offset, 2, StateHome::kWorldWord, word}; }

// The table in the order store and restore walk it.
constexpr StateField kWorldStateFields[] = {
    worldByte(0x2E27C, 0), worldByte(0x2E27D, 1), worldByte(0x2E27E, 2), worldByte(0x2E27F, 3),
    worldByte(0x2E280, 4), worldByte(0x2E281, 5), worldByte(0x2E282, 6),
    worldWordAt(0x2E283, 7), worldWordAt(0x2E285, 8), worldWordAt(0x2E287, 9), worldWordAt(0x2E289, 10),
    worldWordAt(0x2E28B, 11), worldWordAt(0x2E28D, 12),
    worldByte(0x2E28F, 13), worldWordAt(0x2E290, 14), worldWordAt(0x2E292, 15),
    worldByte(0x2E294, 35), worldWordAt(0x2E295, 36), worldWordAt(0x2E297, 37),
    worldByte(0x2E299, 57), worldWordAt(0x2E29A, 58), worldWordAt(0x2E29C, 59),
    worldByte(0x2E29E, 79), worldWordAt(0x2E29F, 80), worldByte(0x2E2A1, 81),
    worldWordAt(0x2E2A2, 82), worldWordAt(0x2E2A4, 83), worldWordAt(0x2E2A6, 84), worldWordAt(0x2E2A8, 85),
    worldWordAt(0x2E2AA, 86), worldWordAt(0x2E2AC, 87),
    worldByte(0x2E2AE, 88), worldWordAt(0x2E2AF, 89), worldByte(0x2E2B1, 90), worldByte(0x2E2B2, 91),
    worldByte(0x2E2B3, 92),
    {0x2E100, 2, StateHome::kMapId, 0},
    {0x2E102, 1, StateHome::kEntryX, 0},
    {0x2E103, 1, StateHome::kEntryY, 0},
    {0x2E104, 1, StateHome::kEntryDirection, 0},
    {0x2E105, 2, StateHome::kReturnMapId, 0},
    {0x2E107, 1, StateHome::kReturnX, 0},
    {0x2E108, 1, StateHome::kReturnY, 0},
    {0x2E109, 1, StateHome::kReturnDir, 0},
    {0x2E4FC, 2, StateHome::kWorldReturnMapId, 0},
    {0x2E4FE, 1, StateHome::kWorldReturnX, 0},
    {0x2E4FF, 1, StateHome::kWorldReturnY, 0},
    {0x2E350, 2, StateHome::kLineWipeWordA, 0},
    {0x2E352, 2, StateHome::kLineWipeWordB, 0},
    {0x2E354, 2, StateHome::kLineWipeWordC, 0},
    {0x2E356, 3, StateHome::kLineWipePointer, 0},
    {0x2E01D, 1, StateHome::kBrightness, 0},
};

// The GameWork value of a field. Play ints 1086..1089 are the last four
// words of the first follow record, which the world uses for its own.
int32_t& homeOf(GameWork& work, const StateField& f) {
    PlayData& play = work.playData;
    switch (f.home) {
    case StateHome::kWorldWord: return worldWord(work.worldData, f.world);
    case StateHome::kMapId: return play.mapId;
    case StateHome::kEntryX: return play.entryX;
    case StateHome::kEntryY: return play.entryY;
    case StateHome::kEntryDirection: return play.entryDirection;
    case StateHome::kReturnMapId: return play.returnMapId;
    case StateHome::kReturnX: return play.returnX;
    case StateHome::kReturnY: return play.returnY;
    case StateHome::kReturnDir: return play.returnDir;
    case StateHome::kWorldReturnMapId: return play.worldReturnMapId;
    case StateHome::kWorldReturnX: return play.worldReturnX;
    case StateHome::kWorldReturnY: return play.worldReturnY;
    case StateHome::kLineWipeWordA: return play.followRing[0].inputY;
    case StateHome::kLineWipeWordB: return play.followRing[0].drawWordLow;
    case StateHome::kLineWipeWordC: return play.followRing[0].drawWordHigh;
    case StateHome::kLineWipePointer: return play.followRing[0].floorFlags;
    case StateHome::kBrightness: return play.brightness;
    }
    return play.brightness;
}

constexpr uint32_t widthMask(uint8_t width) { return width == 1 ? 0xFFu : width == 2 ? 0xFFFFu : 0xFFFFFFu; }

// The party's first three members come back into the image on restore.
constexpr int kPartySpriteMembers = 3;

}  // namespace

void worldstart::storeWorldState(WorldImpl& w) {
    if (w.gameWork == nullptr) return;
    for (const StateField& f : kWorldStateFields) {
        const uint32_t value = f.width == 1 ? w.rd8(f.offset) : f.width == 2 ? w.rd16(f.offset) : w.rd24(f.offset);
        homeOf(*w.gameWork, f) = static_cast<int32_t>(value);
    }
}

void worldstart::restoreWorldState(WorldImpl& w) {
    if (w.gameWork == nullptr) return;
    for (const StateField& f : kWorldStateFields) {
        const uint32_t value = static_cast<uint32_t>(homeOf(*w.gameWork, f)) & widthMask(f.width);
        if (f.width == 1) {
            w.wr8(f.offset, value);
        } else if (f.width == 2) {
            w.wr16(f.offset, value);
        } else {
            w.wr16(f.offset, value & 0xFFFF);
            w.wr8(f.offset + 2, value >> 16);
        }
    }
    for (int j = 0; j < kPartySpriteMembers; ++j) {
        w.wr8(worldimage::kPartySpriteSlots + static_cast<uint32_t>(j),
            static_cast<uint32_t>(w.gameWork->playData.partyOrder[j]) & 0xFF);
    }
}
