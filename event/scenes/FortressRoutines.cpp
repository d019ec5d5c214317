// The sky-fortress event's translated routines (event routines 58-64): the
// set-up, the column and line offsets of the distorted picture, the wave
// that drives them and the three fades of palette channel 0.
#include "core/PalAnima.h"
#include "core/map/Work24000.h"
#include "core/map/Work2D000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/scenes/SceneSpecialEventSkyFortress.h"

using namespace specialevent;

namespace {

// Command lists: bit 6 of the event byte picks the demo's pair.
constexpr uint32_t kFortressDemoBit = 0x40;
constexpr uint32_t kFortressDemoLists[2] = {0x4828, 0x4831};
constexpr uint32_t kFortressLists[2] = {0x4892, 0x48CA};
using namespace fortressroutinesplaces;  // the places of this file, in core/map/
constexpr uint32_t kFortressChannels = 15;

struct FortressMirror {
    uint32_t at;
    uint32_t value;
};
constexpr FortressMirror kFortressFirstMirrors[] = {{kMultiplyResult, 0}, {kMultiplyResult + 1, 1},
                                                    {kMultiplyResult + 2, 0}, {kBg12Tiles, 17}};
constexpr FortressMirror kFortressScreenMirrors[] = {{kBg1Tilemap, 0}, {kBg3Tilemap, 112}, {kMainScreen, 19},
                                                     {kSubScreen, 18}, {kColourMathSelect, 2}, {kColourMathLayers, 1},
                                                     {kWindowMain, 31}, {kWindow1Left, 8}, {kWindow1Right, 248},
                                                     {kWindow2Right, 255}};
constexpr uint32_t kFortressMainScreen = kMainScreen;
constexpr uint32_t kFortressSubScreen = kSubScreen;
constexpr uint32_t kFortressMainLayers = 19;

// The scatter pointer of the set-up: its bank from the image byte at
// offset 2.
constexpr uint32_t kFortressScatterStart = 0xD1C4;
constexpr uint32_t kFortressKindSource = 0x0002;

// The wave: per-column angles, the column phase and the picture's rise.
constexpr uint32_t kLayerScrollYMirror = kBg2ScrollY;
constexpr uint32_t kAngleMask = 0x3FF;
constexpr uint32_t kAngleTag = 0x2000;
constexpr uint32_t kWaveMask = 7;
constexpr uint32_t kFlickerPeriod = 20;

// Palette channels: kind bytes of the two fades.
constexpr int kKindOpacity = 0x50;   // the picture's opacity follows the level
constexpr int kKindWhitening = 0x40; // the picture's whitening follows the level
constexpr int32_t kPairFirstColours[2] = {32, 80};
constexpr int32_t kPairCount = 32;
constexpr int32_t kLevelTop = 255;
constexpr int32_t kFlashStep = 4;
constexpr int32_t kBackStep = 3;
constexpr uint32_t kFlashRoutine = 0x6A04;
constexpr uint32_t kBackRoutine = 0x6A27;

// A 10-bit angle word as a signed value.
int32_t signedTenBits(uint32_t w) {
    const int32_t v = static_cast<int32_t>(w & kAngleMask);
    return v >= 0x200 ? v - 0x400 : v;
}

}  // namespace

// Arms channels 0 and 1 with the same kind and a level p7 of 0. Callers set step and period
// themselves, and must set any other p7 or p8 after the call, which overwrites both.
void SceneSpecialEventSkyFortress::setChannelPair(int kind) {
    if (gameWork == nullptr) return;
    PalAnimaChannel* ch = gameWork->commonData.palAnimaChannels;
    for (int i = 0; i < 2; ++i) {
        ch[i].type = kind;
        ch[i].firstColour = kPairFirstColours[i];
        ch[i].tick = 0;
        ch[i].p6 = 0;
        ch[i].p7 = 0;
        ch[i].p8 = kLevelTop;
    }
    ch[0].count = kPairCount;
}

// A kind byte of 0 means idle. Without gameWork the fade counts as finished, so the fade routines
// move on rather than wait for a channel that does not exist.
bool SceneSpecialEventSkyFortress::channelZeroFinished() const {
    return gameWork == nullptr || (gameWork->commonData.palAnimaChannels[0].type & 0xFF) == 0;
}

void SceneSpecialEventSkyFortress::setup() {
    if (gameWork != nullptr) {
        for (PalAnimaChannel& ch : gameWork->commonData.palAnimaChannels) ch.type &= ~0xFF;
        gameWork->commonData.palAnimaTablesLoaded = 1;
    }
    for (const FortressMirror& m : kFortressFirstMirrors) wr8(m.at, m.value);
    const bool demoLists = (rd8(kEventWord) & kFortressDemoBit) != 0;
    const uint32_t* lists = demoLists ? kFortressDemoLists : kFortressLists;
    wr16(objectAddress(kFirstListObject, kObjectPosition), lists[0]);
    wr16(objectAddress(kSecondListObject, kObjectPosition), lists[1]);
    // runCommandList takes no arguments: the list positions, the direct page and the bank must be
    // in place before it.
    directPage() = static_cast<int32_t>(kFirstListObject);
    db = kListBank;
    runCommandList();

    setupLineEffects(kFortressLineEffects);
    wr8(kLineEffectCopy, kFortressChannels);
    for (const FortressMirror& m : kFortressScreenMirrors) wr8(m.at, m.value);

    if (gameWork != nullptr) {
        PalAnimaChannel* ch = gameWork->commonData.palAnimaChannels;
        for (int i = 0; i < 16; ++i) {
            ch[i].type &= ~0xFF;
            ch[i].spare = 0;
        }
        setChannelPair(kKindOpacity);
        for (int i = 0; i < 2; ++i) {
            // setChannelPair has just put 255 in p8; with 0 here the pair has no range to climb
            // until fadeInPicture arms it again.
            ch[i].p7 = 0;
            ch[i].p8 = 0;
            ch[i].step = 1;
            ch[i].period = 1;
        }
        updatePalAnima(gameWork->commonData);
    }
    wr8(kScatterPointerBank, rd8(kFortressKindSource));
    wr16(kScatterPointer, kFortressScatterStart);
    wr8(kScatterFlags, 0);
    routineVariant = 1;
}

// Turns the wave's angles into the source position of each 8-pixel column, which renderDistortion
// reads. With phase 20 and angle 12, column 3 gets d = 3 + 32 / 8 = 7 and stores 56 in entry 3 +
// 20 / 8 = 5. The phase only rotates the entries, so each is written once per call.
void SceneSpecialEventSkyFortress::columnOffsets() {
    const int s = static_cast<int>(rd8(kColumnPhase));
    for (int i = 0; i < kColumns; ++i) {
        const int v = signedTenBits(rd16(kColumnAngles + 2u * static_cast<uint32_t>(i)));
        int d = i + (s + v) / 8;
        // Brings d into 0..kColumns, both ends included: -1 becomes kColumns - 1, kColumns stays
        // and kColumns + 1 becomes 1.
        if (d < 0) d = ((d % kColumns) + kColumns) % kColumns;
        else if (d >= kColumns + 1) d = 1 + (d - (kColumns + 1)) % kColumns;
        columnOffset[(i + s / 8) % kColumns] = 8 * d;
    }
}

void SceneSpecialEventSkyFortress::lineOffsets() {
    const uint32_t value = rd16(kWaveWord);
    const uint32_t oddLines = (rd8(kFrameCounterWord) & 1) == 0 ? 1 : 0;
    for (uint32_t line = 0; line < static_cast<uint32_t>(kBufferLines); ++line) {
        wr16(kLineOffsets + 2 * line, (line & 1) == oddLines ? value : 0);
    }
}

void SceneSpecialEventSkyFortress::waveStep() {
    const uint32_t w = rd16(kWaveWord) & kWaveMask;
    wr16(kWaveWord, w);
    // The angles form a triangle, rising to 8w at column 15 and falling after it. For w = 3 the
    // sum starts at -24, column 0 gets -21, column 15 gets 24 and column 16 gets 21. The mask
    // keeps the start at 0 for w = 0.
    uint32_t acc = (0x10000 - 8 * w) & 0xFFFF;
    for (uint32_t i = 0; i < static_cast<uint32_t>(kColumns); ++i) {
        acc = (i < 16 ? acc + w : acc - w) & 0xFFFF;
        wr16(kColumnAngles + 2 * i, (acc & kAngleMask) | kAngleTag);
    }
    wr16(kWaveScratch, acc);
    wr16(kColumnPhase, (rd16(kColumnPhase) + w) & 0xFFFF);
    // Read before the word counts down and divided by 4, so the layer moves one line every four
    // calls: 402 gives y 100 and verticalScroll -100. When the word wraps from 0 to 0xFFFF, y
    // jumps to 0x3FFF, but the low eight bits draw uses go from 0 to 1 and the motion carries on.
    const uint32_t y = rd16(kRiseWord) >> 2;
    wr16(kLayerScrollYMirror, y);
    layerScroll[1][1] = static_cast<int>(y);  // the second layer's vertical scroll
    verticalScroll = -static_cast<int>(y);
    wr16(kRiseWord, (rd16(kRiseWord) - 1) & 0xFFFF);
    const uint32_t timer = (rd8(kFlickerTimer) - 1) & 0xFF;
    wr8(kFlickerTimer, timer);
    // Reloads for as long as the count lasts. Once that is 0 the timer is left at 0, and the next
    // call takes it to 255.
    if (timer == 0 && rd8(kFlickerCount) != 0) {
        wr8(kFlickerCount, rd8(kFlickerCount) - 1);
        wr8(kFlickerTimer, kFlickerPeriod);
    }
}

void SceneSpecialEventSkyFortress::fadeInPicture() {
    if (!channelZeroFinished()) return;
    setChannelPair(kKindOpacity);
    if (gameWork != nullptr) {
        for (int i = 0; i < 2; ++i) {
            gameWork->commonData.palAnimaChannels[i].step = 1;
            gameWork->commonData.palAnimaChannels[i].period = 1;
        }
    }
    // The next routine goes into the slot and kRoutineReplace reports the change; while the
    // channel is still busy the early return leaves both untouched.
    wordSlot() = static_cast<int32_t>(kFlashRoutine);
    objectRoutineResult = kRoutineReplace;
}

void SceneSpecialEventSkyFortress::flashWhite() {
    if (!channelZeroFinished()) return;
    setChannelPair(kKindWhitening);
    if (gameWork != nullptr) {
        for (int i = 0; i < 2; ++i) {
            gameWork->commonData.palAnimaChannels[i].step = kFlashStep;
            gameWork->commonData.palAnimaChannels[i].period = 1;
        }
    }
    wordSlot() = static_cast<int32_t>(kBackRoutine);
    objectRoutineResult = kRoutineReplace;
}

void SceneSpecialEventSkyFortress::fadeWhiteBack() {
    if (!channelZeroFinished()) return;
    // Reached only after the flash has ended, so the layers change while the picture is at its
    // whitest.
    wr8(kFortressMainScreen, kFortressMainLayers);
    wr8(kFortressSubScreen, 0);
    setChannelPair(kKindWhitening);
    if (gameWork != nullptr) {
        for (int i = 0; i < 2; ++i) {
            PalAnimaChannel& ch = gameWork->commonData.palAnimaChannels[i];
            ch.step = kBackStep;
            ch.period = 1;
            // Must follow setChannelPair, which sets the opposite direction. From 255 to 0 at 3 a
            // step takes 85 steps.
            ch.p7 = kLevelTop;
            ch.p8 = 0;
        }
    }
    objectRoutineResult = kRoutineRemove;
}
