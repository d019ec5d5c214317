// Modal dialogs: a full-screen backdrop that takes every touch meant for the
// nodes below it and carries its own input manager.
#pragma once

#include <functional>

#include "ui/menu/InputManager.h"

namespace nsMenu {

class CustomButton;

using ModalOpener = std::function<void(nsInput::Manager*, std::function<void()>)>;
using ModalHandler = std::function<void(CustomButton*, nsInput::EventType, int)>;

// A new invisible button over the visible area whose touches do not reach
// its parents; onClick, when not empty, is its click listener.
CustomButton* createModalBackdrop(const std::function<void(cocos2d::Ref*)>& onClick);
// The backdrop of a new dialog (not yet added anywhere) with a manager of one
// state, id 0. Every event of the manager goes to handler (when not empty)
// with the backdrop; opener (when not empty) is called once with the manager
// and a function that removes the backdrop from its parent.
CustomButton* createModalDialog(const ModalOpener& opener, const ModalHandler& handler);

}  // namespace nsMenu
