/*
 * Turns the window's input events into steps for its owner and writes captured keys into the
 * config. A decide on a row starts a capture in the shared ConfigCapture record, and
 * applyCapturedKey later takes the result out of that record. Each change of the bindings here is
 * followed by refreshNames, so the shown names keep up with the config.
 */
#include "menu/settings/keys/KeyBindingSession.h"

#include <cstdio>

#include "core/state/ConfigData.h"
#include "menu/settings/keys/ConfigCapture.h"
#include "ui/widgets/KeyNames.h"

namespace nsMenu {

KeyBindingSession::KeyBindingSession(ConfigData& config, ConfigCapture& capture,
                                     const std::vector<std::string>& keyNames)
    : config(config), capture(capture), keyNames(keyNames) {
    refreshNames();
}

KeyBindingStep KeyBindingSession::onInput(nsInput::EventType type, int id) {
    if (capture.keyCaptureActive) return KeyBindingStep::None;
    if (type == nsInput::EventType::FocusMoved) return KeyBindingStep::CursorSound;
    if (type != nsInput::EventType::Decide) return KeyBindingStep::None;
    if (id >= 0 && id < kKeyBindingSlotCount) {
        capture.keyCaptureActive = true;
        capture.capturedFocusId = id;
        // A code left from an earlier capture would look to the poll like a held key that has just
        // been released, and would be committed at once.
        capture.capturedKey = -1;
        return KeyBindingStep::StartCapture;
    }
    if (id == kKeyBindingResetFocus) return KeyBindingStep::Reset;
    if (id == kKeyBindingOkFocus) return KeyBindingStep::Close;
    return KeyBindingStep::None;
}

int KeyBindingSession::applyCapturedKey() {
    // A cancelled capture leaves -1: the binding stays as it was, but the slot is still returned
    // so that its finger can go back.
    if (capture.capturedKey != -1) {
        config.setKeyBinding(capture.capturedFocusId, capture.capturedKey);
        refreshNames();
    }
    capture.capturedKey = -1;
    return capture.capturedFocusId;
}

void KeyBindingSession::resetKeys() {
    config.setKeyboardBindings(makeDefaultKeyBindings());
    refreshNames();
}

int KeyBindingSession::saveOnClose() const {
    const int saved = config.save();
    if (saved != 0) {
        std::fprintf(stderr, "settings: %s was not written (result %d); the key bindings hold for this run only\n",
                     getCommonFileName().c_str(), saved);
    }
    return saved;
}

void KeyBindingSession::refreshNames() {
    shown.assign(kKeyBindingSlotCount, std::string());
    for (int slot = 0; slot < kKeyBindingSlotCount; ++slot) {
        shown[static_cast<size_t>(slot)] = keyNameFor(config.keyBindings[slot], keyNames);
    }
}

}  // namespace nsMenu
