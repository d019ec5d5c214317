/*
 * Offers three commands, as window buttons or as text rows, and hands the choice to
 * resultCallback. setup first fills buttons in one of the two forms; linkButtons then makes focus
 * states from that vector and pushes an input manager whose callback leads to onInput or
 * onClassicInput. A command's index in buttons, its focus id and its ShopAction value are the same
 * number, so their order must stay in step.
 */
#include "menu/shop/ShopChooseActionNode.h"

#include <memory>
#include <new>

#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/shop/ShopPageKit.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"

namespace nsShop {

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using nsMenu::nsInput::EventType;

// Covers the ShopAction values 0 to 2; kShopActionLeave is 3 and has no button of its own.
constexpr int kShopCommandCount = 3;
// Standard buttons: "menu/GWin3" windows 68 apart from (336, -74), the
// label centred at (49, 17).
constexpr float kShopStdButtonX = 336.0f;
constexpr float kShopStdButtonTop = -74.0f;
constexpr float kShopStdButtonPitch = 68.0f;
const Size kShopStdButtonFallback(98, 34);
const Vec2 kShopStdLabel(49, 17);
// Classic rows: transparent 50 x 20 buttons 18 apart from (24, -34), the
// label at (10, 10); the finger sits at (20, -44) on the first row.
const Size kShopClassicRow(50, 20);
constexpr float kShopClassicRowX = 24.0f;
constexpr float kShopClassicRowTop = -34.0f;
constexpr float kShopClassicPitch = 18.0f;
const Vec2 kShopClassicLabel(10, 10);
const Vec2 kShopFingerFirst(20, -44);

}  // namespace

ChooseActionNode* ChooseActionNode::create(int initialCursor, bool classic) {
    auto* page = new (std::nothrow) ChooseActionNode();
    if (page == nullptr) return nullptr;
    if (!page->setup(initialCursor, classic)) {
        // The page is not in the autorelease pool yet, so a failed setup has to delete it here.
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool ChooseActionNode::setup(int initialCursor, bool isClassic) {
    if (!MenuNodeBase::init()) return false;
    classic = isClassic;
    cursor = 0;
    locked = false;
    if (classic) {
        buildClassicButtons();
    } else {
        buildStandardButtons();
    }
    // Must follow the build step, because the focus states are made from the finished buttons
    // vector.
    linkButtons(initialCursor);
    // Only the standard form gets a status bar; its callback reports the same result as Cancel. In
    // the classic form statusBar stays null.
    if (!classic) {
        statusBar = nsMenu::StatusBar::create(
            nsMenu::menuLine(kShopTitleLine), false,
            [this](cocos2d::Node*) {
                playMenuSound(kShopCursorSound);
                report(kShopActionLeave);
            },
            nullptr, false);
        if (statusBar != nullptr) content->addChild(statusBar);
    }
    return true;
}

void ChooseActionNode::buildStandardButtons() {
    for (int i = 0; i < kShopCommandCount; ++i) {
        cocos2d::Node* window = createShopPicture("menu/GWin3", kShopStdButtonFallback, Vec2(0, 0));
        window->setAnchorPoint(Vec2(0, 0));
        nsMenu::CustomButton* button = nsMenu::createWindowButton(window);
        if (button == nullptr) {
            // The null entry keeps the later buttons at their command's index; skipping it would
            // make the next button report the wrong action.
            buttons.push_back(nullptr);
            continue;
        }
        // The three buttons land at y -74, -142 and -210.
        button->setPosition(Vec2(kShopStdButtonX, kShopStdButtonTop - kShopStdButtonPitch * static_cast<float>(i)));
        // The labels are read from consecutive text lines, starting at kShopBuyLine, in the order
        // of ShopAction.
        addShopLabel(button, kShopStdLabel, nsMenu::menuLine(kShopBuyLine + i), Vec2(0.5f, 0.5f));
        content->addChild(button);
        buttons.push_back(button);
    }
}

void ChooseActionNode::buildClassicButtons() {
    for (int i = 0; i < kShopCommandCount; ++i) {
        auto* normal = cocos2d::ui::Layout::create();
        auto* pressed = cocos2d::ui::Layout::create();
        normal->setContentSize(kShopClassicRow);
        pressed->setContentSize(kShopClassicRow);
        nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, pressed, nullptr);
        if (button == nullptr) {
            buttons.push_back(nullptr);
            continue;
        }
        button->setContentSize(kShopClassicRow);
        button->setAnchorPoint(Vec2(0, 1));
        // The three rows land at y -34, -52 and -70, the same pitch that placeFinger uses.
        button->setPosition(Vec2(kShopClassicRowX, kShopClassicRowTop - kShopClassicPitch * static_cast<float>(i)));
        addShopLabel(button, kShopClassicLabel, nsMenu::menuLine(kShopBuyLine + i), Vec2(0, 0.5f));
        content->addChild(button);
        buttons.push_back(button);
    }
}

void ChooseActionNode::linkButtons(int initialCursor) {
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    nsMenu::linkVerticalFocusStates(*states, buttons, 0, false);
    // The states are moved into the manager and the callback keeps this, so the page must outlive
    // any event sent to it.
    manager = pushShopManager(*this, std::move(states), initialCursor, false, [this](EventType type, int id) {
        if (classic) {
            onClassicInput(type, id);
        } else {
            onInput(type, id);
        }
    });
}

void ChooseActionNode::report(int result) {
    if (resultCallback) resultCallback(result);
}

void ChooseActionNode::setInputLocked(bool flag) {
    locked = flag;
    // The pause goes to the manager that is on top of the stack now, so locking and unlocking must
    // find the same one there.
    if (nsMenu::nsInput::Manager* top = getManagerStack().top()) top->paused = flag;
}

void ChooseActionNode::placeFinger(cocos2d::Sprite* finger) {
    if (finger == nullptr) return;
    if (!finger->isVisible()) finger->setVisible(true);
    // The finger steps with the rows: cursor 2 gives y -44 - 18 * 2 = -80.
    finger->setPosition(Vec2(kShopFingerFirst.x, kShopFingerFirst.y - kShopClassicPitch * static_cast<float>(cursor)));
}

void ChooseActionNode::onInput(EventType type, int id) {
    switch (type) {
    case EventType::Decide:
        playMenuSound(kShopCursorSound);
        // The id needs no translation, since the button ids equal the ShopAction values: 0 buys, 1
        // sells, 2 opens the equipment.
        report(id);
        break;
    case EventType::FocusMoved: playMenuSound(kShopCursorSound); break;
    case EventType::Cancel:
        playMenuSound(kShopCursorSound);
        report(kShopActionLeave);
        break;
    default: break;
    }
}

void ChooseActionNode::onClassicInput(EventType type, int id) {
    // This test drops events even when the manager that setInputLocked paused was not the one
    // sending them.
    if (locked) return;
    switch (type) {
    case EventType::Decide:
        playMenuSound(kShopCursorSound);
        // Stored before the report, so a callback that reads cursor or calls placeFinger already
        // gets the chosen row.
        cursor = id;
        report(cursor);
        break;
    case EventType::FocusMoved:
        playMenuSound(kShopCursorSound);
        cursor = id;
        break;
    case EventType::Cancel:
        playMenuSound(kShopCursorSound);
        report(kShopActionLeave);
        break;
    default: break;
    }
}

}  // namespace nsShop
