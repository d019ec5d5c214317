// Turns a list of buttons into focus states chained by two key events.
#pragma once

#include <vector>

#include "ui/menu/InputManager.h"
#include "ui/menu/StateMachine.h"

namespace nsMenu {

class CustomButton;

// One focusable state per non-null button under firstId + its index (null
// entries keep their ids free); each state gets prevEvent to the previous
// state and nextEvent to the next, the ends joined only when wrap is set.
// A state already stored under an id is kept; the transitions are appended
// after those it had.
void linkFocusStates(nsStateMachine::StateContainer& container, const std::vector<CustomButton*>& buttons,
                     int firstId, nsInput::KeyEvent prevEvent, nsInput::KeyEvent nextEvent, bool wrap);
// linkFocusStates with Up and Down.
void linkVerticalFocusStates(nsStateMachine::StateContainer& container, const std::vector<CustomButton*>& buttons,
                             int firstId, bool wrap);
// The focus graph of a two-column grid: one focusable state per button under
// ids 0 to n-1 (n = the number of buttons, every one non-null); from id k, Up
// goes to max(k - 2, 0) and Left to max(k - 1, 0) when k > 0, Down to
// min(k + 2, n - 1) and Right to min(k + 1, n - 1) when k < n - 1. Nothing
// is linked (no state made) when n < 2.
void linkGridFocusStates(nsStateMachine::StateContainer& container, const std::vector<CustomButton*>& buttons);

}  // namespace nsMenu
