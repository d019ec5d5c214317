/*
 * Builds the target buttons, hangs them in the window and wires them to a new input manager. The
 * button list is used twice, first for the window and then for the focus links, so its order is
 * also the focus order.
 */
#include "ui/widgets/party/StatusTargetButtons.h"

#include <memory>
#include <vector>

#include "engine/2d/Node.h"
#include "ui/menu/FocusLink.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/party/CharaStatusPanelButtons.h"

nsMenu::nsInput::Manager* addStatusTargetButtons(cocos2d::Node* window, bool wholeParty, int members, int z,
                                                 const std::function<void(nsMenu::nsInput::EventType, int)>& onInput) {
    std::vector<nsMenu::CustomButton*> buttons;
    if (wholeParty) {
        buttons.push_back(createStatusColumnButton(members));
    } else {
        for (int i = 0; i < members; ++i) buttons.push_back(createStatusRowButton(i));
    }
    for (nsMenu::CustomButton* button : buttons) {
        // A button that could not be created is skipped here but keeps its place in the list.
        if (button != nullptr && window != nullptr) window->addChild(button, z);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    nsMenu::linkVerticalFocusStates(*states, buttons, 0, false);
    nsMenu::nsInput::Manager* manager = nsMenu::nsInput::Manager::create();
    if (manager == nullptr) return nullptr;
    manager->alwaysShowFocus = true;
    // The manager takes ownership of the states; the focus index set next refers to them.
    manager->setStates(std::move(states));
    manager->setFocus(0);
    manager->setCallback(onInput);
    return manager;
}
