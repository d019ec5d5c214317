/*
 * Gives the top pages their shared life in the scene: entering has the derived page build its
 * content, and linkCommands turns the command rows into a focus chain run by an input Manager.
 * That Manager goes on the manager stack, and its events come back through onCommandEvent, which
 * plays a sound and hands a command number to the result callback. Leaving takes the Manager off
 * the stack and drops the content.
 */
#include "menu/pages/TopPage.h"

#include <memory>

#include "menu/pages/TopPageCommands.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/CustomButton.h"

namespace nsMenu {

namespace {

constexpr int kTopPageDecideSound = 0;

}  // namespace

void TopPage::onEnter() {
    MenuNodeBase::onEnter();
    buildContent(initialCursor);
}

void TopPage::onExit() {
    MenuNodeBase::onExit();
    // Pairs with the push in linkCommands. The raw pointers are cleared as well, since the content
    // emptied below holds the nodes they name.
    getManagerStack().pop();
    commandManager = nullptr;
    commandButtons.clear();
    statusBar = nullptr;
    if (content != nullptr) content->removeAllChildren();
}

void TopPage::report(int result) {
    if (resultCallback) resultCallback(result);
}

void TopPage::linkCommands(int cursor) {
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkFocusStates(*states, commandButtons, 0, nsInput::KeyEvent::Up, nsInput::KeyEvent::Down, true);
    // States are keyed by row index, and the skip marks must be set before the container is moved
    // into the Manager. With row 5 disabled, Down from row 4 goes on to row 6.
    for (int i = 0; i < static_cast<int>(commandButtons.size()); ++i) {
        if (isTopCommandEnabled(i)) continue;
        if (auto it = states->find(i); it != states->end()) it->second->skip = true;
    }
    commandManager = nsInput::Manager::create();
    if (commandManager == nullptr) return;
    commandManager->setStates(std::move(states));
    commandManager->setFocus(cursor);
    commandManager->setCallback([this](nsInput::EventType type, int id) { onCommandEvent(type, id); });
    getManagerStack().push(commandManager);
    content->addChild(commandManager);
}

void TopPage::onCommandEvent(nsInput::EventType type, int id) {
    using nsInput::EventType;
    switch (type) {
    case EventType::Decide:
        // A disabled row takes no clicks and the cursor passes over it, so
        // only an enabled command gets here; the test guards all the same.
        if (!isTopCommandEnabled(id)) return;
        playMenuSound(kTopPageDecideSound);
        report(id);
        break;
    case EventType::FocusMoved:
        playMenuSound(kTopPageDecideSound);
        onCommandFocused(id);
        break;
    case EventType::Cancel:
        playMenuSound(kTopPageDecideSound);
        report(kCommandClose);
        break;
    default: break;
    }
}

void TopPage::onReturn() {
    playMenuSound(kTopPageDecideSound);
    report(kCommandClose);
}

}  // namespace nsMenu
