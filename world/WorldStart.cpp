// The world start: the one start-up routine the world scene runs after the
// bank images are in, with the register and work-area set-up, the story
// bytes and the entry position and camera it places the world at.
#include "core/map/Work10000.h"
#include "core/map/Work2D000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldLoading.h"
#include "world/WorldStart.h"
#include "world/WorldStartAddresses.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

using namespace worldstart;

// Forced blank at full brightness while the world loads.
constexpr uint32_t kBlankFullBrightness = 0x8F;
// Interrupts on once the world runs (frame and controller).
constexpr uint32_t kInterruptsOn = 0x81;
// The frame flags the world start sets (redraw both layers).
constexpr uint32_t kStartChangeFlags = 0x03;
using namespace worldstartplaces;  // the places of this file, in core/map/

// Register values of the world's display set-up: every offset from first to
// last gets value (image offset = console register - 0x2000).
struct RegisterRun {
    uint32_t first;
    uint32_t last;
    uint8_t value;
};
constexpr RegisterRun kWorldRegisterRuns[] = {
    {0x101, 0x101, 0x60}, {0x102, 0x103, 0x00}, {0x105, 0x105, 0x09}, {0x106, 0x106, 0x00},
    {0x107, 0x107, 0x61}, {0x108, 0x108, 0x69}, {0x109, 0x10A, 0x79}, {0x10B, 0x10B, 0x22},
    {0x10C, 0x10C, 0x77}, {0x10D, 0x114, 0x00}, {0x115, 0x115, 0x80}, {0x116, 0x117, 0x00},
    {0x11A, 0x11A, 0x00}, {0x11B, 0x11B, 0x01}, {0x11C, 0x11D, 0x00}, {0x11E, 0x11E, 0x01},
    {0x11F, 0x121, 0x00}, {0x123, 0x12B, 0x00}, {0x12C, 0x12C, 0x17}, {0x12D, 0x12D, 0x13},
    {0x12E, 0x12F, 0x00}, {0x130, 0x130, 0x02}, {0x131, 0x131, 0x44}, {0x132, 0x132, 0xE0},
    {0x133, 0x133, 0x00}, {0x2201, 0x2201, 0xFF}, {0x2202, 0x220A, 0x00},
};

// The work area's first 240 bytes are cleared, then these shadows set.
constexpr uint32_t kWorkClearBankOffset = 0xE000;
constexpr int32_t kWorkClearCount = 0xEE;  // bytes after the first, minus one
constexpr uint32_t kStartWorkBank = 0x02;
constexpr uint32_t kBlankBit = 0x80;
constexpr uint32_t kWorldBgMode = 9;
constexpr uint32_t kWorldMainScreen = 0x17;
constexpr uint32_t kWorldSubScreen = 0x13;

// Story bytes: play variables 0..511 one byte each.
constexpr int kStoryVariables = 512;
// Entry tile to pixels.
constexpr uint32_t kTilePixels = 8;
// The camera stands 16 columns left of and 14 rows above the entry, wrapped
// round the map's 192 x 128 tiles.
constexpr int kCameraColumnsLeft = 16;
constexpr int kCameraRowsUp = 14;
constexpr int kStartTileColumns = 0xC0;
constexpr int kStartTileRows = 0x80;

}  // namespace

void WorldImpl::initWorld() {
    worldstart::restoreWorldState(*this);
    logicWordA = 0;
    wr8(kRegInterruptEnable, 0);
    wr8(kRegTransferEnable, 0);
    wr8(worldimage::kRegHdmaEnable, 0);
    wr8(worldimage::kRegBrightness, kBlankFullBrightness);
    wr8(kRegMemorySpeed, 1);
    db = 0;
    statusMode = 0;
    directPage() = 0;
    worldstart::initVideoRegisters(*this);
    worldstart::clearWorkArea(*this);
    worldstart::clearTransferQueue(*this);
    worldfx::initSpritePalettes(*this);
    logicWordB = 0;
    wr8(worldimage::kRandomIndex, 0);
    wr8(kRandomSecond, 0);
    worldobj::initSpriteLinks(*this);
    worldobj::clearObjectSlots(*this);
    wr8(kPendingState, 0);
    wr8(kFadeFlags, 0);
    worldstart::loadWorldVariables(*this);
    worldstart::setEntryPixelPosition(*this);
    worldstart::setCameraFromEntry(*this);
    worldload::loadWorld(*this);
    wr8(worldimage::kChangeFlags, rd8(worldimage::kChangeFlags) | kStartChangeFlags);
    wr8(kRegInterruptEnable, kInterruptsOn);
}

void worldstart::initVideoRegisters(WorldImpl& w) {
    for (const RegisterRun& run : kWorldRegisterRuns) {
        for (uint32_t r = run.first; r <= run.last; ++r) w.wr8(r, run.value);
    }
}

void worldstart::clearWorkArea(WorldImpl& w) {
    w.wr16(worldimage::kScratch0, 0);
    int32_t from = kWorkClearBankOffset;
    int32_t to = kWorkClearBankOffset + 1;
    int32_t count = kWorkClearCount;
    WorldImpl::mvn(kStartWorkBank, kStartWorkBank, from, to, count);
    w.wr8(kShadowBlank, kBlankBit);
    w.wr8(kShadowBgMode, kWorldBgMode);
    w.wr8(kShadowMainA, 1);
    w.wr8(kShadowMainB, 1);
    w.wr8(kShadowCountA, w.rd8(kShadowCountA) + 1);
    w.wr8(kShadowCountB, w.rd8(kShadowCountB) + 1);
    w.wr8(kShadowWindowA, kWorldMainScreen);
    w.wr8(kShadowWindowB, kWorldSubScreen);
}

void worldstart::clearTransferQueue(WorldImpl& w) {
    w.wr16(kQueueBusy, 0);
    w.wr16(kQueuePointer, kQueuePointerValue & 0xFFFF);
    w.wr8(kQueuePointer + 2, kQueuePointerValue >> 16);
    w.image->fill(kQueueEntries, 0, kQueueRoom);
}

void worldstart::loadWorldVariables(WorldImpl& w) {
    if (w.gameWork == nullptr) return;
    const PlayData& play = w.gameWork->playData;
    for (int i = 0; i < kWorldFlags; ++i) {
        w.wr8(kWorldFlagCopies + static_cast<uint32_t>(i), static_cast<uint32_t>(play.vars[kFirstWorldFlag + i]) & 0xFF);
    }
    w.wr8(kStoryProgressCopy, static_cast<uint32_t>(play.vars[0]) & 0xFF);
    for (int i = 0; i < kStoryVariables; ++i) {
        w.wr8(kStoryBytes + static_cast<uint32_t>(i), static_cast<uint32_t>(play.vars[i]) & 0xFF);
    }
}

void worldstart::storeWorldVariables(WorldImpl& w) {
    if (w.gameWork == nullptr) return;
    PlayData& play = w.gameWork->playData;
    for (int i = 0; i < kStoryVariables; ++i) play.vars[i] = static_cast<int32_t>(w.rd8(kStoryBytes + static_cast<uint32_t>(i)));
    // The world flags' own copies win over their story bytes.
    for (int i = 0; i < kWorldFlags; ++i) {
        play.vars[kFirstWorldFlag + i] = static_cast<int32_t>(w.rd8(kWorldFlagCopies + static_cast<uint32_t>(i)));
    }
}

void worldstart::setEntryPixelPosition(WorldImpl& w) {
    w.wr16(worldimage::kPlayerPixelX, w.rd8(kEntryColumn) * kTilePixels);
    w.wr16(worldimage::kPlayerPixelY, w.rd8(kEntryRow) * kTilePixels);
}

void worldstart::setCameraFromEntry(WorldImpl& w) {
    int c = static_cast<int>(w.rd8(kEntryColumn)) - kCameraColumnsLeft;
    if (c < 0) c += kStartTileColumns;
    w.wr16(kLayer1TileColumn, static_cast<uint32_t>(c));
    w.wr16(kLayer2TileColumn, static_cast<uint32_t>(c));
    int r = static_cast<int>(w.rd8(kEntryRow)) - kCameraRowsUp;
    if (r < 0) r += kStartTileRows;
    w.wr16(kLayer1TileRow, static_cast<uint32_t>(r));
    w.wr16(kLayer2TileRow, static_cast<uint32_t>(r));
}
