// What the battle code does at the end of every frame: the emulated
// vertical blank and per-frame interrupt, the message display timer, a
// sound an event script queued, the end of a battle event's display
// changes, and the frame body of the waits.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleAtbGauges.h"
#include "battle/frame/BattleCommandInput.h"
#include "battle/frame/BattleFrameRoutine.h"
#include "battle/frame/BattleMath.h"
#include "battle/frame/BattleTargetCursor.h"
#include "core/PalAnima.h"
#include "core/PalAnimaMirror.h"
#include "core/map/Work20000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/SharedStateData.h"
#include "sound/game/SoundPort.h"

// File-local names of the frame services.
namespace bfs {

// Sound-port command that plays a sound effect at a position.
constexpr int kPortPlayEffect = 0x18;
// Sound-port hold: parameter 0xF5 holds, 0 releases (the port only counts it).
constexpr int kPortHold = 0xF5;
constexpr int kPortHoldOn = 0xF5;
// Battle events 123-127 and 134 keep the palette animation they set.
constexpr int kKeepPalAnimaFirst = 123;
constexpr int kKeepPalAnimaEnd = 128;
constexpr int kKeepPalAnimaAlso = 134;
constexpr uint8_t kEventKeepsDisplay = 0x80;  // bit of kEventDisplayKeep
constexpr uint8_t kFieldLayerBit2 = 0x04;      // field main or sub layer bit that asks for the restore
constexpr int32_t kMapDisplaySecondHalf = 0x01;  // SharedStateData::mapDisplayFlags bit 0
constexpr uint8_t kSecondPaletteRow = 0x40;      // bit 6 of the field colour-math layers
constexpr int kPalTableFlagStride = 16;
constexpr int kPalTableHalfOffset = 32;
constexpr uint8_t kPalTableStepValue = 0x50;  // the step byte channel 10 gets
constexpr uint8_t kPalRecordLoad = 0x80;
constexpr int kPalRecordBytes = 8;
constexpr uint8_t kRestoredColourByte = 224;
constexpr uint8_t kFullBrightness = 15;
constexpr int kSavedRow = 1;          // paletteRowMap entry whose colours 8-15 the battle keeps
constexpr int kSavedRowFirst = 8;
constexpr int kSavedRowColours = 8;
constexpr int kRowColours = 16;

// The registers an interrupt leaves as it found them.
struct InterruptRegisters {
    explicit InterruptRegisters(Asm& context)
        : asmContext(context), a(context.a), x(context.x), y(context.y), p(context.p) {
        for (int i = 0; i < battleslot::kValueSlots; ++i) slots[i] = context.scratch[i];
    }
    ~InterruptRegisters() {
        asmContext.a = a;
        asmContext.x = x;
        asmContext.y = y;
        asmContext.p = p;
        for (int i = 0; i < battleslot::kValueSlots; ++i) asmContext.scratch[i] = slots[i];
    }
    InterruptRegisters(const InterruptRegisters&) = delete;
    InterruptRegisters& operator=(const InterruptRegisters&) = delete;

    Asm& asmContext;
    int32_t a, x, y;
    uint8_t p;
    int32_t slots[battleslot::kValueSlots];
};

}  // namespace bfs

void SceneBattle::frameTick() {
    if (work->keepObjects == 0) screen.clearObjectList(true);
    runHeldFrames();
    vblank();
    frameInterrupt();
    takeMessageTimerRequest();
}

// While the hold byte is set the battle stands still: the sound port is
// told to hold, and only the frame interrupt runs, a frame at a time, until
// the byte is clear. The battle start clears it and no battle routine sets
// it, so in practice this returns at once.
void SceneBattle::runHeldFrames() {
    if (rd8(battleimage::kHoldByte) == 0) return;
    sendPortCommand(bfs::kPortHold, bfs::kPortHoldOn, 0);
    while (rd8(battleimage::kHoldByte) != 0) {
        frameInterrupt();
        waitNextFrame();
    }
    sendPortCommand(bfs::kPortHold, 0, 0);
}

void SceneBattle::sequenceFrameStep() {
    const uint32_t counter = battleimage::kResetBytes + 1;
    wr8(counter, rd8(counter) + 1);
    runHeldFrames();
}

void SceneBattle::vblank() {
    const bfs::InterruptRegisters saved(*this);
    wr8(battleimage::kInterruptBusy, rd8(battleimage::kInterruptBusy) + 1);
    redoMathRegisters();
    wr8(battleimage::kInterruptBusy, 0);
}

void SceneBattle::frameInterrupt() {
    if (rd8(battleimage::kInterruptBusy) != 0) return;
    const bfs::InterruptRegisters saved(*this);
    wr8(battleimage::kInterruptBusy, rd8(battleimage::kInterruptBusy) + 1);
    // The event scripts and effects use the direct page as scratch; the
    // interrupted routine gets it back untouched (the random index with it).
    uint8_t directPage[battleimage::kDirectPageBytes];
    image->readBytes(battleimage::kDirectPage, directPage, sizeof directPage);
    image->writeBytes(battleimage::kDirectPageSave, directPage, sizeof directPage);
    bframe::frameRoutine(*this);
    scrollFieldLayers();
    wr16(battleimage::kFrameCount, rd16(battleimage::kFrameCount) + 1);
    if (rd8(battleimage::kMessageTimerRunning) != 0) {
        const uint32_t left = (rd8(battleimage::kMessageTimer) - 1) & 0xFF;
        wr8(battleimage::kMessageTimer, left);
        if (left == 0) {
            if (rd8(battleimage::kMessageLock) != 0) wr8(battleimage::kTechNameShown, 0xFF);
            wr8(battleimage::kMessageLock, 0);
            wr8(battleimage::kMessageMarker, 0);
            wr8(battleimage::kMessageTimerRunning, 0);
        }
    }
    redoMathRegisters();
    image->readBytes(battleimage::kDirectPageSave, directPage, sizeof directPage);
    image->writeBytes(battleimage::kDirectPage, directPage, sizeof directPage);
    wr8(battleimage::kInterruptBusy, 0);
}

void SceneBattle::takeMessageTimerRequest() {
    if (rd8(battleimage::kMessageTimerRequest) == 0) return;
    wr8(battleimage::kMessageTimerRequest, 0);
    const uint32_t speed = static_cast<uint32_t>(gameWork->optionData.messageSpeed) & 0xFF;
    wr8(battleimage::kMessageTimer, rd8(battleimage::kMessageDurations + speed));
    wr8(battleimage::kMessageTimerRunning, rd8(battleimage::kMessageTimerRunning) + 1);
}

void SceneBattle::redoMathRegisters() {
    if (rd8(battleimage::kLastMathWasDivide) != 0) {
        wr16(battleimage::kHwDividend, rd16(battleimage::kDivCopyDividend));
        wr8(battleimage::kHwDivisor, rd8(battleimage::kDivCopyDivisor));
        bframe::hwDivide(*this);
    } else {
        wr8(battleimage::kHwMulA, rd8(battleimage::kMulCopyA));
        wr8(battleimage::kHwMulB, rd8(battleimage::kMulCopyB));
        wr16(battleimage::kHwProduct, rd8(battleimage::kHwMulA) * rd8(battleimage::kHwMulB));
    }
}

void SceneBattle::waitFrame() {
    if (rd8(battleimage::kQueuedSound) != 0) {
        wr8(battleimage::kQueuedSound, 0);
        playSound(static_cast<int>(rd8(battleimage::kQueuedSoundId)), static_cast<int>(rd16(battleimage::kQueuedSoundParam)));
    }
    runHeldFrames();
    if (rd8(battleimage::kSkipEventEnd) == 0) {
        // A finished event is torn down only outside an action sequence; the
        // finished flag waits for a later frame otherwise.
        if (rd8(battleimage::kEventFinished) != 0 && (work->sequenceRunning & 0xFF) == 0) endLogicFrame();
        if (rd8(battleimage::kLassPending) != 0 && rd8(battleimage::kLassTaken) == 0) {
            screen.specialRequest = static_cast<int>(rd8(battleimage::kLassMode));
            wr8(battleimage::kLassTaken, 0);
            wr8(battleimage::kLassPending, 0);
        }
    }
    takeMessageTimerRequest();
}

void SceneBattle::endLogicFrame() {
    eventDisplayActive = 0;
    wr8(battleimage::kEventDisplayByte, 0);
    wr8(battleimage::kBackgroundLineMode, 0);
    if ((rd8(battleimage::kEventDisplayKeep) & bfs::kEventKeepsDisplay) == 0) {
        const int id = static_cast<int>(rd16(battleimage::kBattleEventId));
        const bool restoresPalAnima = id < bfs::kKeepPalAnimaFirst || (id >= bfs::kKeepPalAnimaEnd && id != bfs::kKeepPalAnimaAlso);
        const bool fieldAsks = (shared->mapDisplayFlags & bfs::kMapDisplaySecondHalf) != 0 ||
                               ((rd8(battleimage::kFieldMainLayers) | rd8(battleimage::kFieldSubLayers)) & bfs::kFieldLayerBit2) != 0;
        if (restoresPalAnima && fieldAsks) restoreBattlePalAnima();
        restoreDisplayShadows();
    }
    wr16(battleimage::kBattleEventId, 0);
    wr8(battleimage::kEventFinished, 0);
    restoreSavedColors();
    endPlainFrame();
}

void SceneBattle::endPlainFrame() {
    frameTick();
    runInputTick();
    waitNextFrame();
}

void SceneBattle::runInputTick() {
    if (work->inputTickPending == 0) return;
    work->inputTickPending = 0;
    wr8(battleimage::kCommandInputActive, 0);
    bframe::commitCommand(*this);
    bframe::updateCommandInput(*this);
    bframe::updateAtbGauges(*this);
    bframe::updateTargetCursor(*this);
}

void SceneBattle::playSound(int id, int parameter) { sendPortCommand(bfs::kPortPlayEffect, id & 0xFF, parameter & 0xFF); }

void SceneBattle::ownSendPortCommand(int command, int p1, int p2) {
    wr8(kSoundPortImageAddress, static_cast<uint32_t>(command));
    wr8(kSoundPortImageAddress + 1, static_cast<uint32_t>(p1));
    wr8(kSoundPortImageAddress + 2, static_cast<uint32_t>(p2));
    wr8(kSoundPortImageAddress + 3, 0);
    sendSoundPortCommand();
}

void SceneBattle::ownTickPalAnima() { updatePalAnima(gameWork->commonData); }

void SceneBattle::restoreDisplayShadows() {
    for (int i = 0; i < 6; ++i) wr8(battleimage::kShadowBytes[i], rd8(battleimage::kFieldShadowBytes[i]));
    wr8(battleimage::kColourByte, bfs::kRestoredColourByte);
    wr8(battleimage::kBrightness, bfs::kFullBrightness);
}

void SceneBattle::restoreSavedColors() {
    CommonData& common = gameWork->commonData;
    const BattleData& data = gameWork->battleData;
    const int first = bfs::kRowColours * data.paletteRowMap[bfs::kSavedRow] + bfs::kSavedRowFirst;
    for (int i = 0; i < bfs::kSavedRowColours; ++i) {
        const int index = first + i;
        // A row number from data outside the banks changes nothing.
        if (index < 0 || index >= CommonData::kPaletteColors) continue;
        for (auto& bank : common.paletteBanks) bank[index] = data.savedRowColors[i];
    }
    mirrorPalAnimaColours(common);
}

int SceneBattle::palAnimaTableOffset() {
    restoreSavedColors();
    const int flag = (rd8(battleimage::kFieldColourMathLayers) & bfs::kSecondPaletteRow) != 0 ? 1 : 0;
    wr8(battleimage::kPalTableFlag, static_cast<uint32_t>(flag));
    wr8(battleimage::kPalTableStep, bfs::kPalTableStepValue);
    const int offset = bfs::kPalTableFlagStride * flag + ((shared->mapDisplayFlags & bfs::kMapDisplaySecondHalf) != 0 ? bfs::kPalTableHalfOffset : 0);
    scratch[battleslot::kValue] = offset;
    return offset;
}

void SceneBattle::restoreBattlePalAnima() {
    const int offset = palAnimaTableOffset();
    if (rd8(battleimage::kPalTableFlag) != 0) return;
    for (int i = 0; i < bfs::kPalRecordBytes; ++i) {
        wr8(battleimage::kPalRecordBytes + static_cast<uint32_t>(i), rd8(battleimage::kPalRestoreTable + static_cast<uint32_t>(offset + i)));
    }
    wr8(battleimage::kPalRecordStep, rd8(battleimage::kPalTableStep));
    wr8(battleimage::kPalRecordFlags, rd8(battleimage::kPalRecordFlags) | bfs::kPalRecordLoad);
}
