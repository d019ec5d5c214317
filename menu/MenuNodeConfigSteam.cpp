/*
 * Sets up a page with a single input state and no rows, whose only function is to close. Decide
 * and cancel both report 0, and other events are dropped.
 */
#include "menu/MenuNodeConfigSteam.h"

#include <memory>

#include "ui/InputManager.h"
#include "ui/StateMachine.h"

namespace nsMenu {

MenuNodeConfigSteam::MenuNodeConfigSteam(int fromTitle) : fromTitle(fromTitle) {}

bool MenuNodeConfigSteam::init() {
    if (!MenuNodeBase::init()) return false;
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    // State 0 gets no transitions, so the focus has nowhere to move.
    nsStateMachine::makeState((*states)[0]);
    nsInput::Manager* manager = nsInput::Manager::create();
    if (manager == nullptr) return false;
    manager->setStates(std::move(states));
    manager->setFocus(0);
    manager->setCallback([this](nsInput::EventType type, int) {
        if (type != nsInput::EventType::Cancel && type != nsInput::EventType::Decide) return;
        // The callback is looked up when the event arrives, so the opener can set it after init.
        if (resultCallback) resultCallback(0);
    });
    content->addChild(manager);
    getManagerStack().push(manager);
    return true;
}

}  // namespace nsMenu
