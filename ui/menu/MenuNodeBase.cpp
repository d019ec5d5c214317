/*
 * Sets up a page's fitted design area with its content node, and blocks the page's input for a
 * given time. A lock is a modal dialog whose manager goes on the page's manager stack. A delayed
 * action later calls endLock, which marks the lock as ended and unwinds the ended locks from the
 * top down.
 */
#include "ui/menu/MenuNodeBase.h"

#include <memory>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/ModalDialog.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"

namespace nsMenu {

namespace {

constexpr int kLockBackdropZ = 9999;

}  // namespace

MenuNodeBase::MenuNodeBase() : managerStack(std::make_unique<nsInput::ManagerStack>()) {}

MenuNodeBase::~MenuNodeBase() = default;

bool MenuNodeBase::init() {
    if (!cocos2d::Layer::init()) return false;
    cocos2d::Layer* background = createFitLayer(menuDesignSize);
    if (background == nullptr) return false;
    addChild(background);
    content = cocos2d::Node::create();
    if (content == nullptr) return false;
    const cocos2d::Size size = background->getContentSize();
    content->setContentSize(size);
    // The origin lies above the design area: 320 + 26 = 346. The area's top edge is therefore at y
    // -26 in content, and widgets inside the area have negative y.
    content->setPosition(cocos2d::Vec2(0, size.height + kMenuContentTopMargin));
    background->addChild(content);
    return true;
}

void MenuNodeBase::lockInput(const StatusButtonsSwitch& statusButtons, float seconds) {
    auto opener = [this, statusButtons, seconds](nsInput::Manager* manager, std::function<void()> close) {
        managerStack->push(manager);
        locks.push_back(Lock{manager, std::move(close), statusButtons, false});
        if (statusButtons) statusButtons(false);
        auto end = [this, manager]() { endLock(manager); };
        // The delay is an action of the page itself, so it goes when the page is cleaned up.
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(seconds), cocos2d::CallFunc::create(end), nullptr));
    };
    CustomButton* modal = createModalDialog(opener, nullptr);
    if (modal != nullptr) addChild(modal, kLockBackdropZ);
}

void MenuNodeBase::lockInput(StatusBar* statusBar, float seconds) {
    if (statusBar == nullptr) {
        lockInput(StatusButtonsSwitch(), seconds);
        return;
    }
    // The lock keeps the bar alive until it has switched it back on.
    statusBar->retain();
    std::shared_ptr<StatusBar> bar(statusBar, [](StatusBar* b) { b->release(); });
    lockInput([bar](bool on) { bar->setButtonsEnabled(on); }, seconds);
}

// If lock A starts at 0 s for 1 s and B at 0.5 s for 2 s, A is only marked at 1 s; at 2.5 s the
// loop takes off B and then A.
void MenuNodeBase::endLock(nsInput::Manager* manager) {
    for (Lock& lock : locks) {
        if (lock.manager == manager) lock.ended = true;
    }
    // Only the top manager can leave the stack; its backdrop (which owns the
    // manager's widget) goes with it.
    while (!locks.empty() && locks.back().ended && managerStack->top() == locks.back().manager) {
        // Moved out and popped before its functions run, so one that starts a new lock can change
        // the vector freely.
        Lock lock = std::move(locks.back());
        locks.pop_back();
        if (lock.statusButtons) lock.statusButtons(true);
        managerStack->pop();
        if (lock.close) lock.close();
    }
}

}  // namespace nsMenu
