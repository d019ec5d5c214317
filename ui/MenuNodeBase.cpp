/*
 * Sets up a menu layer with a content node at the top of a scaled design area, and blocks input
 * for a time with modal dialogs. Each lock pushes its manager on managerStack and a record on
 * locks; a delayed action then calls endLock, which marks the record and removes locks from the
 * top only.
 */
#include "ui/MenuNodeBase.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Sequence.h"
#include "ui/CustomButton.h"
#include "ui/InputManager.h"
#include "ui/ModalDialog.h"

namespace nsMenu {

namespace {

constexpr int kLockBackdropZ = 9999;

// A layer of the design size, scaled to the visible height (or width, on a
// window narrower than the design), centred horizontally on the bottom of the
// visible area.
cocos2d::Layer* createDesignArea() {
    cocos2d::Layer* layer = cocos2d::Layer::create();
    if (layer == nullptr) return nullptr;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    float scale = 1.0f;
    float offset = 0.0f;
    // The height test avoids a division by zero. For example, a 400 by 300 design on a visible
    // 1000 by 600 is scaled by 2 and moved right by (1000 - 800) / 2 = 100.
    if (visible.height > 0 && visible.width / visible.height >= kMenuDesignWidth / kMenuDesignHeight) {
        scale = visible.height / kMenuDesignHeight;
        offset = (visible.width - visible.height * kMenuDesignWidth / kMenuDesignHeight) / 2;
    } else {
        // The width sets the scale here; offset stays 0 and the spare height is left above the
        // layer.
        scale = visible.width / kMenuDesignWidth;
    }
    layer->setAnchorPoint(cocos2d::Vec2(0, 0));
    layer->setContentSize(cocos2d::Size(kMenuDesignWidth, kMenuDesignHeight));
    layer->setPosition(origin + cocos2d::Vec2(offset, 0));
    layer->setScale(scale);
    return layer;
}

}  // namespace

MenuNodeBase::MenuNodeBase() : managerStack(std::make_unique<nsInput::ManagerStack>()) {}

MenuNodeBase::~MenuNodeBase() = default;

bool MenuNodeBase::init() {
    if (!cocos2d::Layer::init()) return false;
    cocos2d::Layer* background = createDesignArea();
    if (background == nullptr) return false;
    addChild(background);
    content = cocos2d::Node::create();
    if (content == nullptr) return false;
    const cocos2d::Size size = background->getContentSize();
    content->setContentSize(size);
    // The content's origin lies at the top edge plus the margin, so positions further down the
    // screen have negative y.
    content->setPosition(cocos2d::Vec2(0, size.height + kMenuContentTopMargin));
    background->addChild(content);
    return true;
}

void MenuNodeBase::lockInput(const StatusButtonsSwitch& statusButtons, float seconds) {
    auto opener = [this, statusButtons, seconds](nsInput::Manager* manager, std::function<void()> close) {
        managerStack->push(manager);
        locks.push_back(Lock{manager, std::move(close), false});
        if (statusButtons) statusButtons(false);
        // Captures copies, because it runs after lockInput has returned and its reference
        // parameter may be gone.
        auto end = [this, statusButtons, manager]() {
            if (statusButtons) statusButtons(true);
            endLock(manager);
        };
        // The delay runs as an action of this node, so it advances only while the node's actions
        // do.
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(seconds), cocos2d::CallFunc::create(end), nullptr));
    };
    CustomButton* modal = createModalDialog(opener, nullptr);
    if (modal != nullptr) addChild(modal, kLockBackdropZ);
}

void MenuNodeBase::endLock(nsInput::Manager* manager) {
    // If lock A lies under lock B and ends first, it is only marked; when B ends, the loop below
    // removes B and then A.
    for (Lock& lock : locks) {
        if (lock.manager == manager) lock.ended = true;
    }
    // Only the top manager can leave the stack; its backdrop (which owns the
    // manager's widget) goes with it.
    while (!locks.empty() && locks.back().ended && managerStack->top() == locks.back().manager) {
        // Moved out first because pop_back destroys the record; it is called last, when both
        // stacks have let go of the manager.
        std::function<void()> close = std::move(locks.back().close);
        locks.pop_back();
        managerStack->pop();
        if (close) close();
    }
}

}  // namespace nsMenu
