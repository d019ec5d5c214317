#include "menu/settings/keys/PadAssignmentSession.h"

#include <utility>

#include "core/state/ConfigData.h"
#include "menu/settings/keys/ConfigCapture.h"
#include "menu/settings/keys/KeyBindingRows.h"

namespace nsMenu {

namespace {

// Row -> function bit and caption line of the "opemanual" message file.
constexpr PadFunctionRow kPadFunctionRows[kPadFunctionRowCount] = {
    {0x80, 2},  // Decide
    {0x08, 3},  // Cancel
    {0x01, 4},  // face function Y
    {0x40, 5},  // face function X
};

// While a row waits for a button, the keys of the four face functions are
// unbound: only the pad's buttons reach the capture.
constexpr int kPadSuspendedKeySlots = kPadFunctionRowCount;
constexpr int kPadUnboundKey = -1;

}  // namespace

const PadFunctionRow& padFunctionRow(int row) {
    if (row < 0 || row >= kPadFunctionRowCount) row = 0;
    return kPadFunctionRows[row];
}

int padSlotHolding(const ConfigData& config, uint32_t padBit) {
    for (int slot = 0; slot < kConfigPadAssignmentCount; ++slot) {
        if (static_cast<uint32_t>(config.padAssignments[slot]) == padBit) return slot;
    }
    return 0;
}

std::string padRowGlyph(const ConfigData& config, int row) {
    return faceButtonGlyph(padSlotHolding(config, padFunctionRow(row).padBit));
}

PadAssignmentSession::PadAssignmentSession(ConfigData& config, ConfigCapture& capture)
    : config(config), capture(capture) {}

void PadAssignmentSession::open() {
    savedKeys.assign(std::begin(config.keyBindings), std::end(config.keyBindings));
    capture.padCaptureActive = true;
    capture.capturedKey = -1;
    suspendKeys();
}

PadAssignmentStep PadAssignmentSession::onInput(nsInput::EventType type, int id, int focus) {
    switch (type) {
        case nsInput::EventType::Decide:
            if (id == kPadAssignmentOkFocus) {
                if (closeRequested) return PadAssignmentStep::None;
                closeRequested = true;
                capture.padCaptureActive = false;
                return PadAssignmentStep::Close;
            }
            // A decide on the focused row is the button being assigned: the
            // capture on its release does the work.
            if (id >= 0 && id < kPadFunctionRowCount && id != focus) return PadAssignmentStep::Sound;
            return PadAssignmentStep::None;
        case nsInput::EventType::FocusMoved:
            if (id == kPadAssignmentOkFocus) restoreInput();
            else if (id >= 0 && id < kPadFunctionRowCount) suspendKeys();
            return PadAssignmentStep::Sound;
        default: return PadAssignmentStep::None;
    }
}

void PadAssignmentSession::swapCaptured() {
    const int released = capture.capturedKey;
    if (released >= 0 && released < kConfigPadAssignmentCount) {
        const int holder = padSlotHolding(config, padFunctionRow(capture.capturedFocusId).padBit);
        std::swap(config.padAssignments[holder], config.padAssignments[released]);
    }
    capture.capturedKey = -1;
}

void PadAssignmentSession::restoreInput() {
    if (savedKeys.size() == static_cast<size_t>(kKeyBindingSlotCount)) config.setKeyboardBindings(savedKeys);
    config.setMouseBindings(makeDefaultMouseBindings());
}

void PadAssignmentSession::suspendKeys() {
    std::vector<int> keys = savedKeys;
    keys.resize(static_cast<size_t>(kKeyBindingSlotCount), kPadUnboundKey);
    for (int slot = 0; slot < kPadSuspendedKeySlots; ++slot) keys[static_cast<size_t>(slot)] = kPadUnboundKey;
    config.setKeyboardBindings(keys);
    config.setMouseBindings({0, 0});
}

}  // namespace nsMenu
