// The world's two grid questions (the attribute of a map tile, the music
// area of a place), the one-entry pending sound command retried until the
// sound port takes it, and the behaviours that change the music when the
// party walks from one music area into another.
#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "sound/game/SoundPort.h"
#include "world/WorldAreaMusic.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"

namespace {

using namespace worldstart;

// Tile layout: one byte per 16-pixel chip, 96 chips a row; attributes: two
// bytes per chip (one per 8-pixel row), left tile in the high nibble.
constexpr uint32_t kAttrChipsPerRow = 96;
constexpr uint32_t kAddressMask = 0x1FFFFF;
constexpr uint32_t kNibble = 0x0F;
// Music areas: 48 bytes a row at bank 2 offset 0x5200, two areas a byte
// (even x in the high nibble).
constexpr uint32_t kAreaBank = 0x02;
constexpr uint32_t kAreaRows = 0x5200;
constexpr uint32_t kAreaRowBytes = 48;
constexpr uint32_t kAreaColumns = 96;
constexpr uint32_t kAreaRowMask = 0x3F;
// The camera's music area: the middle of the view (8 areas right, 7 down).
constexpr uint32_t kCameraAreaRight = 8;
constexpr uint32_t kCameraAreaDown = 7;
// Play variable 493's low byte fixes the music to the party's era music.
constexpr int kFixedMusicVariable = 493;
// The pending state: bit 7 holds the command back.
constexpr uint32_t kPendingHeld = 0x80;
// Sound-port commands: start music (number, full level, fade), and fade
// the music channel out.
constexpr uint8_t kStartMusic = 0x10;
constexpr uint8_t kFullLevel = 0xFF;
constexpr uint8_t kMusicFade = 0x80;
constexpr uint8_t kChannelCommand = 0x81;
constexpr uint8_t kMusicChannelFadeOut = 0x7F;
// The area-music task waits 60 steps for the fade before the new music.
constexpr uint32_t kFadeSteps = 60;
constexpr uint32_t kNoArea = 0xFF;
// Pixels of a music area.
constexpr uint32_t kAreaShift = 4;

bool fixedMusic(const WorldImpl& w) {
    return w.gameWork != nullptr && (w.gameWork->playData.vars[kFixedMusicVariable] & 0xFF) != 0;
}

void setPending(WorldImpl& w, uint32_t command, uint32_t p1, uint32_t p2, uint32_t p3) {
    w.wr8(kPendingSound, command);
    w.wr8(kPendingSound + 1, p1);
    w.wr8(kPendingSound + 2, p2);
    w.wr8(kPendingSound + 3, p3);
}

// Music of area x, y (16-pixel cells) from the area table.
uint32_t musicOfArea(WorldImpl& w, uint32_t x, uint32_t y) {
    w.wr8(worldimage::kScratch0, x);
    w.wr8(worldimage::kScratch1, y);
    worldmusic::areaAttributeLookup(w);
    return w.rd8(kAreaMusicTable + (static_cast<uint32_t>(w.argA()) & kNibble));
}

// Queues a music start and sends it; the world music byte follows once sent.
void startPendingMusic(WorldImpl& w, uint32_t music) {
    setPending(w, kStartMusic, music, kFullLevel, kMusicFade);
    w.wr8(kPendingThreshold, 0);
    worldmusic::flushPendingSound(w);
    if (!w.carry()) w.wr8(kWorldMusic, music);
}

}  // namespace

void worldmusic::tileAttributeLookup(WorldImpl& w) {
    using namespace worldimage;
    w.wr16(kScratch2, 0);
    w.wr16(kScratch4, 0);
    uint32_t x = w.rd8(kScratch0);
    uint32_t y = w.rd8(kScratch1);
    const uint32_t hx = x & 1;
    x >>= 1;
    w.wr8(kScratch0, x);
    const uint32_t hy = y & 1;
    y >>= 1;
    w.wr8(kScratch1, y);
    w.wr8(kScratch2, hx);
    w.wr8(kScratch3, hy);
    w.wr8(kRegMultiplicand, y);
    w.wr8(kRegMultiplier, kAttrChipsPerRow);
    const uint32_t index = y * kAttrChipsPerRow + x;
    w.wr16(kRegProduct, index);
    const uint32_t chip = w.rd8(Asm::bankBase(w.rd8(kLayoutPointer + 2)) + ((w.rd16(kLayoutPointer) + index) & kAddressMask));
    const uint32_t a =
        w.rd8(Asm::bankBase(w.rd8(kAttributePointer + 2)) + ((w.rd16(kAttributePointer) + chip * 2 + hy) & kAddressMask));
    w.argA() = static_cast<int32_t>(hx != 0 ? a & kNibble : a >> 4);
}

void worldmusic::areaAttributeLookup(WorldImpl& w) {
    using namespace worldimage;
    const uint32_t x = w.rd8(kScratch0);
    const uint32_t y = w.rd8(kScratch1);
    w.wr8(kLayoutPointer + 2, kAreaBank);
    const uint32_t rowBase = kAreaRows + y * kAreaRowBytes;
    w.wr16(kLayoutPointer, rowBase);
    w.wr8(kScratch0, x >> 1);
    const uint32_t a = w.rd8(Asm::bankBase(kAreaBank) + rowBase + (x >> 1));
    w.argA() = static_cast<int32_t>((x & 1) != 0 ? a & kNibble : a >> 4);
}

void worldmusic::flushPendingSound(WorldImpl& w) {
    const uint32_t state = w.rd8(kPendingState);
    bool send = false;
    if (state == 0) {
        send = true;
    } else if ((state & kPendingHeld) == 0) {
        send = w.rd8(kPendingCounter) >= w.rd8(kPendingThreshold);
    }
    if (!send) {
        w.setCarry(true);
        return;
    }
    for (uint32_t i = 0; i < 4; ++i) w.wr8(kSoundPort + i, w.rd8(kPendingSound + i));
    sendSoundPortCommand();
    // Processed once more, as the world code does (the port has cleared the
    // command by then, so nothing runs twice).
    processSoundPortCommand();
    w.wr8(kPendingCounter, w.rd8(kPendingThreshold));
    w.wr8(kPendingState, 1);
    w.setCarry(false);
}

void worldmusic::playAreaMusic(WorldImpl& w) {
    if (w.gameWork == nullptr) return;
    uint32_t music = 0;
    if (fixedMusic(w)) {
        music = w.rd8(kPartyEra);
    } else {
        const PlayData& play = w.gameWork->playData;
        music = musicOfArea(w, (static_cast<uint32_t>(play.entryX) & 0xFF) >> 1, (static_cast<uint32_t>(play.entryY) & 0xFF) >> 1);
    }
    w.wr8(kWorldMusic, music);
    w.wr8(kSoundPort, kStartMusic);
    w.wr8(kSoundPort + 1, music);
    w.wr8(kSoundPort + 2, kFullLevel);
    w.wr8(kSoundPort + 3, kMusicFade);
    sendSoundPortCommand();
}

void worldmusic::playCameraAreaMusic(WorldImpl& w) {
    uint32_t music = 0;
    if (fixedMusic(w)) {
        music = w.rd8(kPartyEra);
    } else {
        // The view's middle wraps round the map like its row does. Left
        // unwrapped, a camera near the east edge would read the areas at
        // the start of the next row, and on the last row the place table
        // that follows the areas: the music of a place the view does not show.
        const uint32_t x = ((w.rd8(kLayer1TileColumn) >> 1) + kCameraAreaRight) % kAreaColumns;
        const uint32_t y = ((w.rd8(kLayer1TileRow) >> 1) + kCameraAreaDown) & kAreaRowMask;
        music = musicOfArea(w, x, y);
    }
    setPending(w, kStartMusic, music, kFullLevel, kMusicFade);
    worldmusic::flushPendingSound(w);
    if (!w.carry()) w.wr8(kWorldMusic, music);
}

void worldmusic::areaMusicTask(WorldImpl& w) {
    using namespace worldimage;
    const uint32_t object = w.currentObject();
    const uint32_t stateAt = worldobj::fieldAddress(object, worldobj::kState);
    uint32_t state = w.rd8(stateAt);
    if (state == 0) {
        w.wr8(stateAt, 1);
        w.wr8(kLastMusicArea, kNoArea);
        state = 1;
    }
    switch (state) {
    case 1:
        if (fixedMusic(w)) {
            startPendingMusic(w, w.rd8(kPartyEra));
            break;
        }
        {
            const uint32_t mode = w.rd8(kWorldMode);
            const bool walking = mode == kWorldModeLoaded || mode == kWorldModeWalk || mode == kWorldModeAuto;
            if (!walking || w.rd8(kRidingState) != 0) {
                w.wr8(kLastMusicArea, kNoArea);
                break;
            }
            const uint32_t x = w.rd16(kPlayerPixelX) >> kAreaShift;
            const uint32_t y = (w.rd16(kPlayerPixelY) >> kAreaShift) - 1;
            const uint32_t music = musicOfArea(w, x & 0xFF, y & 0xFF);
            w.wr8(kLastMusicArea, static_cast<uint32_t>(w.argA()));
            if (music != w.rd8(kWorldMusic)) {
                w.wr8(stateAt, 2);
                w.wr16(worldobj::fieldAddress(object, worldobj::kAge), 0);
                setPending(w, kChannelCommand, kMusicChannelFadeOut, 0x00, kFullLevel);
                w.wr8(kPendingThreshold, 0);
                worldmusic::flushPendingSound(w);
            }
        }
        break;
    case 2:
        if (w.rd8(worldobj::fieldAddress(object, worldobj::kAge)) >= kFadeSteps) {
            w.wr8(stateAt, 3);
            startPendingMusic(w, w.rd8(kAreaMusicTable + (w.rd8(kLastMusicArea) & kNibble)));
        }
        break;
    case 3:
        if ((w.rd8(kPendingState) & kPendingHeld) == 0) {
            setPending(w, kChannelCommand, static_cast<uint32_t>(w.scratch[worldslot::kSlotDirectPage]) & 0xFF,
                       kFullLevel, kFullLevel);
            w.wr8(kPendingThreshold, 0);
            worldmusic::flushPendingSound(w);
            w.wr8(stateAt, 1);
        }
        break;
    default: break;
    }
    w.setCarry(false);
}
