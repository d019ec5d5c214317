// What the key binding window does with its input, its captures, its reset
// and its close, apart from the widgets that show it: the screen's window
// holds one and acts on the returned steps.
#pragma once

#include <string>
#include <vector>

#include "menu/settings/keys/KeyBindingRows.h"
#include "ui/menu/InputManager.h"

struct ConfigData;

namespace nsMenu {

struct ConfigCapture;

// Focus ids of the window: the rows take the slot numbers, then these two.
inline constexpr int kKeyBindingResetFocus = kKeyBindingSlotCount;
inline constexpr int kKeyBindingOkFocus = kKeyBindingSlotCount + 1;

// What the window must do after an input event.
enum class KeyBindingStep {
    None,
    CursorSound,   // play the cursor sound only
    StartCapture,  // pause the window's input, move the row's finger beside its key box
    Reset,         // cursor sound, then resetKeys on the next frame
    Close,         // cursor sound, then close on the next frame
};

class KeyBindingSession {
public:
    KeyBindingSession(ConfigData& config, ConfigCapture& capture, const std::vector<std::string>& keyNames);

    // An event of the window's input manager; ignored while a capture runs.
    KeyBindingStep onInput(nsInput::EventType type, int id);

    // The capture's result: binds capturedKey (when one was taken) to the
    // captured slot, refreshes the names and clears capturedKey. Returns the
    // slot whose finger goes back to its rest place.
    int applyCapturedKey();

    // The default keys into the eleven slots; nothing is written to disk.
    void resetKeys();

    // Writes "common.bin"; a failed write is logged. Returns ConfigData::save's result.
    int saveOnClose() const;

    // The name shown in each slot's key box, refreshed by the two above.
    const std::vector<std::string>& shownNames() const { return shown; }

private:
    void refreshNames();

    ConfigData& config;
    ConfigCapture& capture;
    std::vector<std::string> keyNames;  // the screen's list, as it was at the opening
    std::vector<std::string> shown;
};

}  // namespace nsMenu
