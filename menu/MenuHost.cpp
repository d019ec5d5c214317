/*
 * Runs the in-game menu as a loop between the top page and the command pages. A command from the
 * top page is relayed to onTopCommand, which swaps in the matching page; that page's result is
 * relayed to onPageResult, which returns to the top page or leaves the scene. The subclasses
 * supply the pages and may add frames, while currentPage tracks the one page on screen.
 */
#include "menu/MenuHost.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/saveload/SaveLoadRules.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/MenuNodeBase.h"
#include "ui/widgets/MenuSpriteFrames.h"

bool MenuHost::init() {
    if (!cocos2d::Layer::init()) return false;
    purgeSoundFiles();
    // The frames are registered before the background and the top page are built.
    registerFrames();
    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    nsMenu::MenuNodeBase* top = showTopPage(nsMenu::kCommandEquipment);
    if (top == nullptr) return false;
    setPage(top);
    return true;
}

void MenuHost::registerFrames() { registerMenuSpriteFrames(); }

nsMenu::MenuNodeBase* MenuHost::showTopPage(int cursor) {
    nsMenu::MenuNodeBase* page = createTopPage(cursor);
    if (page == nullptr) return nullptr;
    page->resultCallback = [this](int command) { relay([this, command]() { onTopCommand(command); }); };
    return page;
}

void MenuHost::setPage(cocos2d::Node* page) {
    // The old page goes first even when page is null, so setPage(nullptr) leaves the host empty.
    removePage();
    if (page == nullptr) return;
    addChild(page);
    currentPage = page;
}

void MenuHost::removePage() {
    if (currentPage != nullptr) currentPage->removeFromParent();
    currentPage = nullptr;
}

void MenuHost::relay(const std::function<void()>& handler) {
    // The action runs on the host, not the page, so removing the page does not cancel the handler.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kRelayDelay), cocos2d::CallFunc::create(handler),
                                        nullptr));
}

void MenuHost::onTopCommand(int command) {
    // Close is tested before the range check and needs no page of its own.
    if (command == nsMenu::kCommandClose) {
        SceneFlow::advance(-1);
        return;
    }
    if (command < 0 || command >= nsMenu::kTopCommandCount) return;
    nsMenu::MenuNodeBase* page = createCommandPage(command);
    // No page for the command: the top page stays, so no callback is ever
    // given to a page that does not exist.
    if (page == nullptr) return;
    // The command is captured along with the result so that onPageResult knows which page
    // answered.
    page->resultCallback = [this, command](int result) {
        relay([this, command, result]() { onPageResult(command, result); });
    };
    setPage(page);
}

void MenuHost::onPageResult(int command, int result) {
    if (result == nsMenu::kResultBack) {
        // Passing the command as the cursor puts the focus back on the entry the player came from.
        // If no top page can be built, the menu ends instead of staying on a finished page.
        nsMenu::MenuNodeBase* top = showTopPage(command);
        if (top != nullptr) setPage(top);
        else SceneFlow::advance(-1);
    } else if (result == nsMenu::kResultClose) {
        // This leaves with 1 instead of -1, and only for the save-and-quit command; the same
        // result from another page is ignored.
        SceneFlow::advance(-1);
    } else if (result == nsMenu::kResultSavedAndQuit && command == nsMenu::kCommandSaveAndQuit) {
        SceneFlow::advance(1);
    }
}
