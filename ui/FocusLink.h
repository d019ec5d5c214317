// Turns a list of buttons into focus states chained by two key events.
#pragma once

#include <vector>

#include "ui/InputManager.h"
#include "ui/StateMachine.h"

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

}  // namespace nsMenu
