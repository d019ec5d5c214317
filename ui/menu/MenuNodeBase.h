// The base of every full-screen menu page: a 480 x 320 design area fitted to
// the window with a content node for the page's widgets, a result callback to
// the host scene, and the page's stack of input managers.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/2d/Layer.h"
#include "ui/menu/InputManagerStack.h"
#include "ui/menu/MenuBackdrop.h"

namespace nsMenu {

// Points between the content node's origin and the design area's top edge.
inline constexpr float kMenuContentTopMargin = 26.0f;

class StatusBar;

class MenuNodeBase : public cocos2d::Layer {
public:
    // Turns the page's status-bar buttons (Return, Close and the pad
    // shortcut) off (false) or back on (true).
    using StatusButtonsSwitch = std::function<void(bool)>;

    MenuNodeBase();
    ~MenuNodeBase() override;

    // Adds the fitted design area and the content node in it. Pages call
    // this first from their own init.
    bool init() override;

    // Blocks every touch and key to the page for seconds: a backdrop at z
    // 9999 takes the touches and its manager, pushed on the page's stack,
    // swallows the keys. statusButtons, when not empty, is switched off for
    // the same time. Overlapping locks stack; a lock whose time is up while a
    // later one is still on top waits for it, so each lock's manager leaves
    // the stack together with its own backdrop, and the status buttons come
    // back on only as the lock leaves.
    void lockInput(const StatusButtonsSwitch& statusButtons, float seconds);
    // The same with the page's status bar (may be null): its Return and Close
    // buttons and its Y shortcut are off while the lock lasts.
    void lockInput(StatusBar* statusBar, float seconds);

    cocos2d::Node* getContent() const { return content; }
    nsInput::ManagerStack& getManagerStack() { return *managerStack; }

    // Set by the host scene; the page reports its result through it (-1 for
    // back). Empty until set.
    std::function<void(int)> resultCallback;

protected:
    cocos2d::Node* content = nullptr;
    std::unique_ptr<nsInput::ManagerStack> managerStack;

private:
    struct Lock {
        nsInput::Manager* manager = nullptr;
        std::function<void()> close;
        StatusButtonsSwitch statusButtons;  // switched back on as the lock leaves
        bool ended = false;
    };
    void endLock(nsInput::Manager* manager);

    // Locks in the order they began.
    std::vector<Lock> locks;
};

}  // namespace nsMenu
