// The dash test: whether the party runs with the buttons held now. The
// option words it keeps: moveMode (0 runs unless cancel, 1 walks unless
// cancel, 2 walks while cancel is held), moveModeState (0 not yet set, 1
// run, 2 walk; a short press of cancel switches) and dashHeldFrames.
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

namespace {

constexpr int kDashRun = 1;
constexpr int kDashWalk = 2;
constexpr int kDashRunsFirst = 0;   // moveMode: running unless cancel
constexpr int kDashWalksFirst = 1;  // moveMode: walking unless cancel
constexpr int kDashHeldOnly = 2;    // moveMode: cancel held walks, no switching
// A cancel released before this many steps is a short press (it switches).
constexpr int kDashShortPress = 15;

}  // namespace

bool FieldContext::isDashing(uint32_t held) {
    OptionData& options = gameWork->optionData;
    const uint32_t released = currentVirtualController().getReleased();
    if (options.moveModeState == 0) {
        if (options.moveMode == kDashRunsFirst) options.moveModeState = kDashRun;
        if (options.moveMode == kDashWalksFirst) options.moveModeState = kDashWalk;
        options.dashHeldFrames = 0;
    }
    if (options.moveModeState > 0) {
        if ((released & PadButton::kCancel) != 0 && options.dashHeldFrames < kDashShortPress) {
            options.moveModeState = options.moveModeState == kDashRun ? kDashWalk : kDashRun;
        }
        options.dashHeldFrames = (held & PadButton::kCancel) != 0 ? options.dashHeldFrames + 1 : 0;
    }
    const bool cancelHeld = (held & PadButton::kCancel) != 0;
    switch (options.moveMode) {
    case kDashRunsFirst:
    case kDashHeldOnly: return !cancelHeld && (options.moveModeState == 0 || options.moveModeState == kDashRun);
    case kDashWalksFirst: return cancelHeld || options.moveModeState == kDashRun;
    default: return true;
    }
}
