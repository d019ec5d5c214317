// The special-event driver: every logic step of an event runs one engine
// frame and counts the stage the command lists wait on; the step in which
// a list sets the done word blanks the screen, stops the event's sound and
// reports the result.
#include <algorithm>
#include <mutex>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceRoutines.h"
#include "event/engine/SpecialEventWhirlpoolRoutines.h"
#include "event/engine/SpecialEventTypes.h"
#include "sound/game/SoundPort.h"
#include "world/effects/WorldPerspectiveAddresses.h"

using namespace specialevent;

namespace {

constexpr int kPhaseSetUp = 0;
constexpr int kPhaseRunning = 1;
constexpr int kPhaseEnding = 2;

// Interrupt and display-register mirrors.
constexpr uint32_t kInterruptEnable = 0x2200;
constexpr uint8_t kInterruptsOn = 0xA1;  // while an event runs
constexpr uint32_t kFrameFlipByte = 0x013F;  // bit 7 flips every running frame
using namespace specialeventdriverplaces;  // the places of this file, in core/map/
constexpr uint32_t kDirectionBits = 0x0F00;  // the four direction bits of the button word

// The engine frame's state word.
constexpr uint32_t kFrameIdle = 0x08F4;
constexpr uint32_t kFrameInside = 0x090A;

// Event-word bit: the set-up clears the whole routine area.
constexpr uint32_t kFullClearBit = 0x80;

// Set-up of the engine state.
constexpr uint8_t kStartFadeStep = 4;
constexpr uint32_t kSpriteTableBytes = 512;
constexpr uint8_t kSpriteBelowScreen = 0xE0;
constexpr uint32_t kRoutineAreaFull = 0x1500;
constexpr uint32_t kRoutineAreaPartial = 0x14E0;

// The console's sound-port mirror written by the direct send.
constexpr uint32_t kSoundMirror = 0x0140;
constexpr uint8_t kMusicCommand = 0x10;
constexpr uint8_t kMusicDefault = 0xFF;  // volume and fade as the music defines them

// Stage thresholds of the endings; every other type counts a stage per 256 frames.
constexpr int kBalloonStages[10] = {91, 571, 1201, 3711, 6701, 6711, 8581, 10771, 14431, 14731};
constexpr int kMachineStages[10] = {211, 691, 1391, 3821, 6811, 6821, 8701, 10891, 14551, 14851};
constexpr int kFramesPerStage = 256;

// The event routines that set up the events whose classes own their set-up.
constexpr int kRushSetUp = 0;
constexpr int kHighSpeedSetUp = 38;
constexpr int kColossusFallSetUp = 44;
constexpr int kBadEndSetUp = 48;
constexpr int kSkyFortressSetUp = 58;

}  // namespace

int SpecialEventImpl::stageForFrame(int frames) const {
    const int* table = nullptr;
    if (eventType == kBalloonEndingType) table = kBalloonStages;
    else if (eventType >= kTimeMachineEndingType && eventType <= kSecondTimeMachineToFieldType) table = kMachineStages;
    if (table == nullptr) return frames / kFramesPerStage;
    return static_cast<int>(std::upper_bound(table, table + 10, frames) - table);
}

bool SpecialEventImpl::runEvent() {
    if (phase == kPhaseSetUp) {
        eventType = static_cast<int>(rd16(kEventWord)) & kEventTypeMask;
        if (gameWork != nullptr) savedPalMirrorFlag = gameWork->commonData.palAnimaTablesLoaded;
        initEventState();
        switch (eventType) {
        case kRaceType: case kSecondRaceType: setupRace(*this, raceState()); break;
        case kSkyFortressType: eventRoutine(kSkyFortressSetUp, 0); break;
        case kColossusFallType: eventRoutine(kColossusFallSetUp, 0); break;
        case kWhirlpoolType: setupUzu(*this, uzuState()); break;
        case kRushType: eventRoutine(kRushSetUp, 0); break;
        case kBadEndType: case kSecondBadEndType: eventRoutine(kBadEndSetUp, 0); break;
        case kBalloonEndingType:
        case kTimeMachineEndingType:
        case kSecondTimeMachineType:
        case kSecondTimeMachineToFieldType: setupEnding(); break;
        case kHighSpeedEndingType: eventRoutine(kHighSpeedSetUp, 0); break;
        default: break;  // the types without an event have no set-up
        }
        engineFrame();
        wr8(kInterruptEnable, kInterruptsOn);
        // The done word is left as the set-up's frame left it: a list that
        // ends the event there ends it on this step (the set-up cleared the
        // word before it ran).
        wr16(kPauseByte, 0);
        phase = kPhaseRunning;
    }
    frameEntry();
    ++frameCount;
    stage = stageForFrame(frameCount);
    wr8(kFrameFlipByte, rd8(kFrameFlipByte) ^ 0x80);
    if (rd16(kDoneWord) == 0) return false;
    phase = kPhaseEnding;
    wr8(kInterruptEnable, 0);
    wr8(kLineEffectEnable, 0);
    wr8(kScreenDisplay, kForcedBlank);
    stopEventSound();
    if (gameWork != nullptr) gameWork->commonData.palAnimaTablesLoaded = savedPalMirrorFlag;
    reportResult(eventType);
    phase = kPhaseSetUp;
    return true;
}

void SpecialEventImpl::reportResult(int type) { reportSpecialEventResult(specialEventResult(type)); }

void SpecialEventImpl::initEventState() {
    wr8(kFadeStepByte, kStartFadeStep);
    wr8(kFadeTimerByte, kStartFadeStep);
    wr16(kResultWord, 0);
    image->fill(kEndWaitWord, 0, kEndWaitAndPauseBytes);
    wr16(kSpareResultWord, 0);
    wr8(kEndingCopyByte, 0);
    wr8(kSoundBusyByte, 0);
    wr8(kLineEffectCopy, 0);
    wr8(kBrightnessByte, 0);
    wr8(windowCornerX(kWindowCorners - 1), 0);
    image->fill(kEngineArea, 0, 0x100);
    if ((rd8(kEventWord) & kFullClearBit) == 0) {
        image->fill(kObjectRoutineList, 0, kRoutineAreaPartial);
        return;
    }
    image->fill(kRoutineArea, 0, kRoutineAreaFull);
    wr8(kMusicRequestByte, 0);
    stopEventSound();
    clearSpriteTable();
    wr16(kHighTableWord, kHighTableStart);
    resetDisplayRegisters();
}

// The mirrors from the rotated layer's centre y through the palette port,
// the window and colour-math mirrors end at 0x0133; the fixed colour among
// them is left black (all three colour planes at intensity 0), not cleared
// to a value that names no colour plane.
void SpecialEventImpl::resetDisplayRegisters() {
    constexpr uint8_t kSpriteSizeStart = 2;  // 8- and 16-pixel sprites, tiles in the third 16 KB of video memory
    constexpr uint32_t kWindowMirrorsLast = kScreenSettings;
    constexpr uint8_t kFixedColourBlack = 0xE0;
    wr8(kScreenDisplay, kForcedBlank);
    wr8(kSpriteSizeSelect, kSpriteSizeStart);
    wr16(kSpriteTableAddress, 0);
    image->fill(kBgMode, 0, kBg34Tiles - kBgMode + 1);
    wr16(worldview::kVideoIncrement, 0);
    wr16(kMode7Select, 0);
    image->fill(kRotationCentreYMirror, 0, kWindowMirrorsLast - kRotationCentreYMirror + 1);
    wr8(kFixedColour, kFixedColourBlack);
    std::fill(&layerOffsets[0][0], &layerOffsets[0][0] + 8, 0);
    std::fill(&layerScroll[0][0], &layerScroll[0][0] + 16, 0);
}

void SpecialEventImpl::clearSpriteTable() { image->fill(kSpriteTable, kSpriteBelowScreen, kSpriteTableBytes); }

void SpecialEventImpl::stopEventSound() {
    if ((rd8(kEventWord) & kKeepSoundBit) != 0) return;
    // Stop the music and effects, then silence both effect channels.
    const uint8_t commands[5][4] = {
        {0x85, 0, 0, 0}, {0x89, 0, 0, 0}, {0xF2, 0, 0, 0}, {0xF2, 1, 0, 0}, {0x81, 0, 0xFF, 0}};
    for (const auto& c : commands) {
        writeSoundPort(c[0], c[1], c[2], c[3]);
        sendSoundDirect();
    }
}

void SpecialEventImpl::writeSoundPort(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    wr8(kSoundPortBytes, command);
    wr8(kSoundPortBytes + 1, p1);
    wr8(kSoundPortBytes + 2, p2);
    wr8(kSoundPortBytes + 3, p3);
}

void SpecialEventImpl::sendSoundDirect() {
    SoundPortCommand command;
    command.command = static_cast<uint8_t>(rd8(kSoundPortBytes));
    command.p1 = static_cast<uint8_t>(rd8(kSoundPortBytes + 1));
    command.p2 = static_cast<uint8_t>(rd8(kSoundPortBytes + 2));
    command.p3 = static_cast<uint8_t>(rd8(kSoundPortBytes + 3));
    wr8(kSoundMirror, command.command);
    wr8(kSoundMirror + 1, command.p1);
    wr8(kSoundMirror + 2, 0);
    wr8(kSoundMirror + 3, 0);
    if (SoundPort* port = soundPort()) {
        port->soundPortCommand = command;
        processSoundPortCommand();
    }
}

void SpecialEventImpl::frameEntry() {
    if (rd16(kFrameStateWord) == kFrameInside) return;
    // A fresh image holds 0 here: the first frame runs as from idle.
    engineFrame();
    changeMusic();
}

void SpecialEventImpl::engineFrame() {
    wr8(kLineEffectEnable, 0);
    wr16(kFrameStateWord, kFrameInside);
    wr8(kScreenDisplay, kForcedBlank);
    if (rd8(kPauseByte) == 0) runFrameRoutines();
    wr8(kLineEffectEnable, rd8(kLineEffectCopy));
    wr16(kFrameCounterWord, (rd16(kFrameCounterWord) + 1) & 0xFFFF);
    for (uint32_t i = 0; i < 2u * kObjectRoutineSlots; i += 2) {
        wr16(kObjectListSnapshot + i, rd16(kObjectRoutineList + i));
    }
    wr16(kInputDirectionsWord, static_cast<uint32_t>(inputWord) & kDirectionBits);
    if (rd8(kPauseByte) == 0) runObjectRoutines();
    wr16(kFrameStateWord, kFrameIdle);
}

void SpecialEventImpl::changeMusic() {
    if (rd8(kSoundBusyByte) != 0 || (rd8(kEventWord) & kKeepSoundBit) != 0) return;
    const uint32_t requested = rd8(kMusicRequestByte);
    if (requested == rd8(kMusicPlayingByte)) return;
    wr8(kSoundBusyByte, rd8(kSoundBusyByte) + 1);
    wr8(kMusicPlayingByte, requested);
    writeSoundPort(kMusicCommand, static_cast<uint8_t>(requested), kMusicDefault, kMusicDefault);
    sendSoundPortCommand();
    wr8(kSoundBusyByte, 0);
}

void SpecialEventImpl::playMusic() {
    const uint32_t number = static_cast<uint32_t>(wordSlot()) & 0xFF;
    wr8(kMusicRequestByte, number);
    wr8(kMusicPlayingByte, number);
    writeSoundPort(kMusicCommand, static_cast<uint8_t>(number), kMusicDefault, kMusicDefault);
    sendSoundPortCommand();
}

void SpecialEventImpl::resetFrameCounters() {
    routineFlags = 0;
    endingFinishState = 0;
    frameCount = 0;
    stage = 0;
}
