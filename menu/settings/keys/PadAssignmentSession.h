// What the pad button assignment window does with its input and captures,
// apart from the widgets that show it: which face button carries each of the
// four face functions, the swap a released button makes, and the keyboard and
// mouse suspension while a row waits for a button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/menu/InputManager.h"

struct ConfigData;

namespace nsMenu {

struct ConfigCapture;

// The four function rows (Decide, Cancel, Y, X), then the OK button.
inline constexpr int kPadFunctionRowCount = 4;
inline constexpr int kPadAssignmentOkFocus = kPadFunctionRowCount;

struct PadFunctionRow {
    uint32_t padBit;  // the PadButton bit of the function
    int captionLine;  // line of the "opemanual" message file
};

const PadFunctionRow& padFunctionRow(int row);
// The first face-button slot (A, B, Y, X) holding padBit; 0 when none does.
int padSlotHolding(const ConfigData& config, uint32_t padBit);
// The glyph frame of the button that carries the row's function.
std::string padRowGlyph(const ConfigData& config, int row);

// What the window must do after an input event.
enum class PadAssignmentStep {
    None,
    Sound,  // the menu sound only
    Close,  // the menu sound, then closePadAssignment on the next frame
};

class PadAssignmentSession {
public:
    PadAssignmentSession(ConfigData& config, ConfigCapture& capture);

    // The opening: keeps the eleven key bindings, takes the keys of the four
    // face functions and both mouse buttons away, starts the capture.
    void open();
    // An event of the window's input manager (focus: its focus now). Once OK
    // has been decided, a further decide on OK asks for nothing: the window
    // closes once.
    PadAssignmentStep onInput(nsInput::EventType type, int id, int focus);
    // The capture step: the released button (capturedKey) takes the focused
    // row's function; the button that had it takes the released one's old
    // function. capturedKey is cleared. The caller plays the sound.
    void swapCaptured();
    // The closing: the kept key bindings and the default mouse buttons back.
    void restoreInput();

    const std::vector<int>& savedKeyBindings() const { return savedKeys; }

private:
    void suspendKeys();

    ConfigData& config;
    ConfigCapture& capture;
    std::vector<int> savedKeys;
    bool closeRequested = false;
};

}  // namespace nsMenu
