// Button tests of the event scripts: waits for a button of the on-screen
// pad's panel (or the controller), the dash test, the touch confirm and
// the touch test.
// Every test goes on at once: a pressed button falls through to the next
// opcode, none jumps by the displacement.
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/ops/AtelOps.h"
#include "ui/input/PadLayoutPreset.h"
#include "ui/input/VirtualController.h"
#include "ui/input/sticks/VirtualPad.h"
#include "ui/input/sticks/VirtualStick.h"

namespace atelops {

namespace {

constexpr int kFirstPanelTest = 0x34;        // 34-39: panel buttons 1-6
constexpr int kFirstPanelTestCopy = 0x3F;    // 3F-44: the same tests

VirtualPad* fieldPad() { return dynamic_cast<VirtualPad*>(activeVirtualStick); }

// The buttons the scripts see: the panel's while it is shown, none on the
// frame the screen is tapped to confirm, else the controller's held word.
uint32_t scriptHeldButtons(const AtelInterpreter& in) {
    const VirtualPad* pad = fieldPad();
    if (pad != nullptr && pad->panelShown != 0) return pad->getButtons();
    if (in.context.decidePressed != 0) return 0;
    return currentVirtualController().getHeld();
}

void passTest(AtelInterpreter& in, bool passed) {
    if (passed) {
        in.advance(2);
    } else {
        in.jumpForward(1);
    }
}

}  // namespace

void anyButtonOp(AtelInterpreter& in) {
    getActiveVirtualStick()->showButtonPanel();
    const bool held = scriptHeldButtons(in) != 0;
    if (held) {
        in.panelAnswered = 1;
        getActiveVirtualStick()->hideButtonPanel();
    }
    passTest(in, held);
}

void panelButtonOp(AtelInterpreter& in) {
    getActiveVirtualStick()->showButtonPanel();
    const int n = in.opcode >= kFirstPanelTestCopy ? in.opcode - kFirstPanelTestCopy : in.opcode - kFirstPanelTest;
    const VirtualPad* pad = fieldPad();
    const PadLayoutPreset& preset = pad != nullptr ? *pad->panelPreset : padLayoutPreset(0);
    const bool held = (static_cast<uint32_t>(preset.waitMask(n)) & scriptHeldButtons(in)) != 0;
    if (held) {
        getActiveVirtualStick()->hideButtonPanel();
    } else if (in.panelAnswered != 0) {
        in.panelAnswered = 0;
        getActiveVirtualStick()->hideButtonPanel();
    }
    passTest(in, held);
}

void dashOp(AtelInterpreter& in) { passTest(in, in.context.isDashing(currentVirtualController().getHeld())); }

void touchConfirmOp(AtelInterpreter& in) {
    FieldContext& field = in.context;
    passTest(in, field.decideLatch != 0 || field.decideLatchPrev != 0);
    field.decideLatchPrev = field.decideLatch;
    field.decideLatch = 0;
}

// 0x31: an object the leader touches. Passes within a few frames of a touch
// confirm while the object's touch event is active or not armed yet; the
// runner arms it after the opcode (see AtelInterpreter::runObject).
void touchTestOp(AtelInterpreter& in) {
    const AtelObject& o = in.current();
    const bool open = o.lastWordByte(atelword::kByteTouchActive) != 0 || o.lastWordByte(atelword::kByteTouchArmed) == 0;
    passTest(in, in.context.decideRecent != 0 && open);
}

}  // namespace atelops
