// The persistent world state: the WorldStateBlock and the position bytes
// mirrored into GameWork (WorldData and PlayData) so that they cross from
// one world visit, the field or a save to the next world visit.
#include <cstddef>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/GameWork.h"
#include "core/state/WorldDataWords.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldStart.h"
#include "world/WorldStartAddresses.h"

namespace {

using namespace worldstateplaces;  // the places of this file, in core/map/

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

// A byte or word of the world state block, by its offset in the block.
constexpr StateField worldByte(uint32_t offset, int word) {
    return {kStateBlock + offset, 1, StateHome::kWorldWord, word};
}
constexpr StateField worldWordAt(uint32_t offset, int word) {
    return {kStateBlock + offset, 2, StateHome::kWorldWord, word};
}

// The table in the order store and restore walk it.
constexpr StateField kWorldStateFields[] = {
    worldByte(0x00, 0), worldByte(0x01, 1), worldByte(0x02, 2), worldByte(0x03, 3),
    worldByte(0x04, 4), worldByte(0x05, 5), worldByte(0x06, 6),
    worldWordAt(0x07, 7), worldWordAt(0x09, 8), worldWordAt(0x0B, 9), worldWordAt(0x0D, 10),
    worldWordAt(0x0F, 11), worldWordAt(0x11, 12),
    worldByte(0x13, 13), worldWordAt(0x14, 14), worldWordAt(0x16, 15),
    worldByte(0x18, 35), worldWordAt(0x19, 36), worldWordAt(0x1B, 37),
    worldByte(0x1D, 57), worldWordAt(0x1E, 58), worldWordAt(0x20, 59),
    worldByte(0x22, 79), worldWordAt(0x23, 80), worldByte(0x25, 81),
    worldWordAt(0x26, 82), worldWordAt(0x28, 83), worldWordAt(0x2A, 84), worldWordAt(0x2C, 85),
    worldWordAt(0x2E, 86), worldWordAt(0x30, 87),
    worldByte(0x32, 88), worldWordAt(0x33, 89), worldByte(0x35, 90), worldByte(0x36, 91),
    worldByte(0x37, 92),
    {worldimage::kMapNumber, 2, StateHome::kMapId, 0},
    {worldstart::kEntryColumn, 1, StateHome::kEntryX, 0},
    {worldstart::kEntryRow, 1, StateHome::kEntryY, 0},
    {worldstart::kEntryFacing, 1, StateHome::kEntryDirection, 0},
    {worldstart::kReturnMap, 2, StateHome::kReturnMapId, 0},
    {worldstart::kReturnColumn, 1, StateHome::kReturnX, 0},
    {worldstart::kReturnRow, 1, StateHome::kReturnY, 0},
    {worldstart::kReturnFacing, 1, StateHome::kReturnDir, 0},
    {worldstart::kWorldReturnMap, 2, StateHome::kWorldReturnMapId, 0},
    {worldstart::kWorldReturnColumn, 1, StateHome::kWorldReturnX, 0},
    {worldstart::kWorldReturnRow, 1, StateHome::kWorldReturnY, 0},
    {worldwindow::kCircleX, 2, StateHome::kLineWipeWordA, 0},
    {worldwindow::kCircleY, 2, StateHome::kLineWipeWordB, 0},
    {worldwindow::kCircleRadius, 2, StateHome::kLineWipeWordC, 0},
    {worldwindow::kCircleTable, 3, StateHome::kLineWipePointer, 0},
    {worldimage::kBrightnessShadowB, 1, StateHome::kBrightness, 0},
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
