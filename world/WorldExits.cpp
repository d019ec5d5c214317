// Leaving the world: for a field location through an entrance or a
// destination an event wrote, for the ending's clear-result save; the halt
// of mode 4, the acknowledges of the world's sound queue and the work areas
// kept in bank 0x7F while a pushed scene runs.
#include <cstdio>

#include "core/map/Work25000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "sound/game/SoundPort.h"
#include "world/WorldExits.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/WorldStart.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

using namespace worldstart;

// Entrance record fields (from image 0x25E00 + the active offset).
constexpr uint32_t kEntranceDestination = 3;  // word; low 10 bits
constexpr uint32_t kEntranceFacing = 5;       // bits 1..7
constexpr uint32_t kEntranceColumn = 6;       // or the event index
constexpr uint32_t kEntranceRow = 7;
constexpr uint32_t kDestinationMask = 0x3FF;
constexpr uint32_t kEventDestination = 0x3FF;
// The exit script in the console bank image at 0x30000 fades the screen.
constexpr int32_t kExitScriptBank = 3;
constexpr int32_t kExitScriptOffset = 0x2EC1;
constexpr int32_t kExitStoryBank = 1;
// Return point: one screen half (16 tiles) right of and below the layer-2
// view, wrapped round the 192 x 128 tile map.
constexpr uint32_t kReturnOffset = 16;
constexpr uint32_t kExitTileColumns = 0xC0;
constexpr uint32_t kMapTileRowMask = 0x7F;
constexpr uint32_t kFacingCodeMask = 3;
// The sound-port commands of an exit: stop the music and the ambience.
constexpr uint8_t kExitStopMusic = 0x82;
constexpr uint8_t kExitStopAmbience = 0x83;
constexpr uint8_t kExitStopAll = 0xFF;
// The pending-sound byte while an acknowledge sends.
constexpr uint32_t kAcknowledging = 0xFF;
constexpr uint32_t kMusicCommand = 0x10;

void sendExitCommand(WorldImpl& w, uint8_t command) {
    w.wr8(kSoundPort, command);
    w.wr8(kSoundPort + 1, 0);
    w.wr8(kSoundPort + 2, kExitStopAll);
    sendSoundPortCommand();
}

// The work areas kept in bank 1 while the menu or the era selection runs:
// bank 2 offset, bank 1 offset, bytes.
struct KeptArea {
    int32_t work;
    int32_t kept;
    int32_t bytes;
};
constexpr KeptArea kKeptWorkAreas[] = {
    {0xE000, 0x3F00, 0xF0}, {0xE700, 0x2800, 0x1700}, {0x9000, 0x4000, 0x508},
    {0x2000, 0x4600, 0x3000}, {0x5200, 0x7600, 0xC00}, {0x5E00, 0x8200, 0x800},
};
constexpr uint32_t kExitWorkBank = 2;
constexpr uint32_t kKeptBank = 1;

}  // namespace

void WorldImpl::enterLocation(int flag) {
    using namespace worldimage;
    if (flag == 0) {
        const uint32_t record = kEntranceRecords + rd16(kActiveEntrance);
        const uint32_t d = rd16(record + kEntranceDestination) & kDestinationMask;
        if (d == kEventDestination) {
            // An event entrance: its event starts and the world walks on.
            const uint32_t k = rd8(record + kEntranceColumn);
            const uint32_t o = rd16(kEventOffsets + 2 * k);
            wr16(kLastEventScript, o);
            argA() = kExitStoryBank;
            argX() = static_cast<int32_t>(o);
            worldobj::startScriptObject(*this);
            for (uint32_t i = 0; i < 3; ++i) wr16(kEventControlWords + 2 * i, 0);
            wr8(kEventFlagByte, 0);
            wr8(kProbeRequest, 1);
            wr8(kWorldMode, kWorldModeWalk);
            return;
        }
        argA() = kExitScriptBank;
        argX() = kExitScriptOffset;
        worldobj::startScriptObject(*this);
        exitStarted = 1;
        worldexit::storeReturnPoint(*this);
        wr16(kMapNumber, d);
        wr8(kEntryFacing, rd8(record + kEntranceFacing) >> 1);
        wr8(kEntryColumn, rd8(record + kEntranceColumn));
        wr8(kEntryRow, rd8(record + kEntranceRow));
        wr8(kReturnFacing, rd8(kFacingTable + (rd8(kEntryFacing) & kFacingCodeMask)));
    }
    worldstart::storeWorldVariables(*this);
    sendExitCommand(*this, kExitStopMusic);
    sendExitCommand(*this, kExitStopAmbience);
    worldstart::storeWorldState(*this);
    if (flag == 1 || rd8(kBrightnessShadowB) == 0) handResult(kWorldResultField);
}

void worldexit::storeReturnPoint(WorldImpl& w) {
    using namespace worldimage;
    const uint32_t m = w.rd16(kMapNumber);
    w.wr16(kReturnMap, m);
    w.wr16(kWorldReturnMap, m);
    uint32_t x = (w.rd16(kLayer2TileColumn) + kReturnOffset) & 0xFFFF;
    if (x >= kExitTileColumns) x -= kExitTileColumns;
    w.wr16(kReturnColumn, x);
    w.wr16(kWorldReturnColumn, x);
    const uint32_t y = (w.rd16(kLayer2TileRow) + kReturnOffset) & kMapTileRowMask;
    w.wr8(kReturnRow, y);
    w.wr8(kWorldReturnRow, y);
}

void WorldImpl::enterEnding() {
    worldstart::storeWorldVariables(*this);
    sendExitCommand(*this, kExitStopMusic);
    sendExitCommand(*this, kExitStopAmbience);
    handResult(kWorldResultClearSave);
}

// Mode 4 stops the console for good; here the world idles instead: the
// world variables are stored once and the world keeps drawing.
void worldexit::haltWorld(WorldImpl& w) {
    if (w.haltLogged) return;
    w.haltLogged = 1;
    std::fprintf(stderr, "world: world mode 4 (halt) reached; the world idles\n");
    worldstart::storeWorldVariables(w);
}

void worldexit::acknowledgeSoundCommand(WorldImpl& w) {
    if (w.rd8(kPendingState) == 0) return;
    w.wr8(kPendingState, kAcknowledging);
    sendSoundPortCommand();
    w.wr8(kPendingState, 0);
}

void worldexit::acknowledgeMusicCommand(WorldImpl& w) {
    if (w.rd8(kSoundPort) != kMusicCommand) return;
    worldexit::acknowledgeSoundCommand(w);
}

void worldexit::saveWorkAreas() {
    for (const KeptArea& area : kKeptWorkAreas) {
        int32_t from = area.work;
        int32_t to = area.kept;
        int32_t count = area.bytes - 1;
        WorldImpl::mvn(kExitWorkBank, kKeptBank, from, to, count);
    }
}

void worldexit::restoreWorkAreas() {
    for (const KeptArea& area : kKeptWorkAreas) {
        int32_t from = area.kept;
        int32_t to = area.work;
        int32_t count = area.bytes - 1;
        WorldImpl::mvn(kKeptBank, kExitWorkBank, from, to, count);
    }
}
