// The target buttons a menu page lays over the party's status column when an
// item or a technique asks whom it is for.
#pragma once

#include <functional>

#include "ui/menu/InputManager.h"

namespace cocos2d {
class Node;
}

// Adds to window, at z, one button over the whole column (wholeParty) or one
// per member row, and returns a new input manager over them that always
// shows its focus, starts on the first button and sends its events to
// onInput. The caller pushes the manager and adds it to the window.
nsMenu::nsInput::Manager* addStatusTargetButtons(cocos2d::Node* window, bool wholeParty, int members, int z,
                                                 const std::function<void(nsMenu::nsInput::EventType, int)>& onInput);
