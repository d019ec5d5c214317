// The frame handshake as the battle host drives it: the main thread's tick,
// the logic thread's per-step dispatch, the blocking frame wait and the
// hand-over of the pad to the memory image.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventColour.h"
#include "battle/flow/results/BattleResultsDisplay.h"
#include "battle/menu/BattleMenu.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleStatusVisuals.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "field/render/FieldMap.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

namespace {

// Scale the menu's update is given: console pixels to a 256-pixel unit.
constexpr float kMenuUpdateScale = 256.0f;
constexpr uint32_t kDirectionBits = PadButton::kUp | PadButton::kDown | PadButton::kLeft | PadButton::kRight;

}  // namespace

void SceneBattle::startLogicThread() { handshake.start(); }

// Runs the frame's steps on the logic thread one at a time, then updates the menu and the screen
// switches. Returns false once the battle has ended, and on every later call.
bool SceneBattle::tick() {
    if (finished) return false;
    // Start toggles the pause except during a demo. While paused no step is granted, but the menu
    // is still updated.
    if (gameWork->commonData.demoActive == 0 && (currentVirtualController().getPressed() & PadButton::kStart) != 0) {
        paused = !paused;
    }
    if (!paused) {
        // The counter is a member because runFrame reads it to recognise the first step of a tick.
        for (stepIndex = 0; stepIndex < framesThisTick; ++stepIndex) {
            if (!handshake.grantStep()) {
                // The step ended the battle: the logic thread has been joined.
                finished = true;
                return false;
            }
        }
    }
    menu->setPaused(paused);
    menu->update(fieldMap != nullptr ? &fieldMap->layerPosition[3] : nullptr, kMenuUpdateScale);
    // The screen's switches read what the logic writes: only while it is
    // parked (a step that outlasted the wait is still running).
    if (!handshake.parked()) return true;
    // A nonzero busy count turns the mask on; for the two gated events the gate byte must be
    // nonzero as well.
    bool mask = image->read8(battleimage::kEventBusyCount) != 0;
    const int eventId = image->read8(battleimage::kBattleEventId);
    if (eventId == battleimage::kGatedMaskEventA || eventId == battleimage::kGatedMaskEventB) {
        mask = mask && image->read8(battleimage::kEventMaskGate) != 0;
    }
    screen.maskEnabled = mask;
    if (screen.specialRequest > 0) screen.buildLassScreen();
    return true;
}

// Latches the registers and syncs the positions before blocking, as runFrame does at the end of
// its frames, so the main thread finds them up to date during the wait.
void SceneBattle::ownWaitNextFrame() {
    screen.latchRegisters();
    syncObjectPositions();
    handshake.waitNextFrame();
}

// One logic step, which goes to a pending wait first, then to a pending action sequence, and
// otherwise to battleMain. Waits and sequences thus hold battleMain back for as many frames as
// they need and report their end through a done flag. Returns true only when battleMain says the
// battle is over.
bool SceneBattle::runFrame() {
    const int s = stepIndex;
    if (work->keepObjects == 0) screen.clearObjectList(s == 0);
    if (specialWaitPending) {
        bool ended = false;
        // In any other mode the frame passes without counting down, and the wait stays pending.
        if (specialWaitMode == kWaitFrames || specialWaitMode == kWaitResults || specialWaitMode == kWaitPartyPoses) {
            if (specialWaitMode == kWaitPartyPoses) bseq::animatePartyPoses(*this);
            frameTick();
            runInputTick();
            screen.latchRegisters();
            syncObjectPositions();
            specialWaitFrames -= 1;
            // A count of 3 ends on the third frame, and a count of 0 still takes one. The results
            // wait ignores the count and ends when showBattleResults returns true.
            ended = specialWaitMode == kWaitResults ? bflow::showBattleResults(*this) : specialWaitFrames <= 0;
        }
        if (ended) {
            specialWaitPending = false;
            specialWaitDone = true;
        }
        tapConfirmed = false;
        return false;
    }
    if (sequencePending) {
        screen.beginSequenceFrame();
        const bool played = bseq::runActionSequence(*this);
        vblank();
        frameInterrupt();
        bevent::updateScreenFlash(*this);
        screen.latchRegisters();
        // Positions are synced on the first step of a tick only, unlike in the wait branch above,
        // which does it on every step.
        if (s == 0) syncObjectPositions();
        if (played) {
            sequencePending = false;
            sequenceDone = true;
        }
        tapConfirmed = false;
        return false;
    }
    const bool wasWaitPending = specialWaitPending;
    const bool wasSequencePending = sequencePending;
    const bool over = battleMain();
    vblank();
    frameInterrupt();
    screen.latchRegisters();
    if (s == 0) syncObjectPositions();
    // The done flags are cleared after battleMain, so the call that follows a finished wait or
    // sequence can still see them.
    sequenceDone = false;
    specialWaitDone = false;
    // A wait or sequence that has just begun returns before tapConfirmed is cleared, so its first
    // frame can still see the tap.
    if (specialWaitPending && !wasWaitPending) return over;
    if (sequencePending && !wasSequencePending) {
        // Sets the state back to the start before runActionSequence is first called for this
        // sequence.
        actionSequenceState = 0;
        return over;
    }
    if (over) return true;
    tapConfirmed = false;
    return false;
}

void SceneBattle::readInput() {
    if (gameWork->commonData.demoActive != 0) return;
    if (menu != nullptr) menu->pollEscapeInput();
    // The exchange takes the touch bits and empties the word in one step, so a bit set by the main
    // thread meanwhile is neither lost nor read twice.
    const uint32_t t = touchInput.word.exchange(0);
    VirtualController& pad = currentVirtualController();
    // While a list menu is open it takes the buttons itself.
    const uint32_t b = touchInput.listMenuOpen.load() == 0 ? pad.getReleased() : 0;
    if (b != 0) pad.reset();
    const uint32_t buttons = b | t;
    // New buttons are added to the byte already in the image, so earlier ones that have not been
    // cleared survive.
    uint8_t buttonByte = static_cast<uint8_t>(image->read8(battleimage::kButtons));
    if (buttons & PadButton::kCancel) buttonByte |= battleimage::kButtonCancel;
    if (buttons & PadButton::kDecide) buttonByte |= battleimage::kButtonDecide;
    if (buttons & PadButton::kL) buttonByte |= battleimage::kButtonL;
    if (buttons & PadButton::kR) buttonByte |= battleimage::kButtonR;
    image->write8(battleimage::kButtons, buttonByte);
    // The repeated directions are read before the repeat state may be cleared on the next line.
    const uint32_t d = pad.getRepeated();
    if ((pad.getPressed() & kDirectionBits) != 0) pad.clearRepeat();
    const uint32_t directions = d | t;
    uint8_t directionByte = static_cast<uint8_t>(image->read8(battleimage::kDirections));
    if (directions & PadButton::kLeft) directionByte |= battleimage::kDirectionLeft;
    if (directions & PadButton::kRight) directionByte |= battleimage::kDirectionRight;
    if (directions & PadButton::kUp) directionByte |= battleimage::kDirectionUp;
    if (directions & PadButton::kDown) directionByte |= battleimage::kDirectionDown;
    image->write8(battleimage::kDirections, directionByte);
}

void SceneBattle::syncObjectPositions() {
    if (menu == nullptr) return;
    for (int u = 0; u < kUnits; ++u) {
        // The offsets are signed bytes and the screen coordinates unsigned ones: base 256, offset
        // byte 0xFE and screen 100 give 256 - 2 + 100 = 354.
        const auto offsetX = static_cast<int8_t>(image->read8(battleimage::kUnitOffsetX + u));
        const auto offsetY = static_cast<int8_t>(image->read8(battleimage::kUnitOffsetY + u));
        const int x = work->unitBaseX[u] + offsetX + static_cast<int>(image->read8(battleimage::kUnitScreenX + u));
        const int y = work->unitBaseY[u] + offsetY + static_cast<int>(image->read8(battleimage::kUnitScreenY + u));
        const cocos2d::Vec2 position(static_cast<float>(x), static_cast<float>(y));
        menu->unitPositions[u] = position;
        // (0, 0) marks a home position as not yet set, so the first other position is kept as home
        // and later movement leaves it alone.
        if (menu->unitHomePositions[u].x == 0.0f && menu->unitHomePositions[u].y == 0.0f) {
            menu->unitHomePositions[u] = position;
        }
    }
}
