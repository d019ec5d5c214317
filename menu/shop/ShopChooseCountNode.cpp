/*
 * Lets the player set a quantity from 1 to maximum and reports confirm or back through
 * resultCallback. setup stores the trade's data and builds one of two layouts, which pushes an
 * input manager that leads to onInput or onClassicInput. Both handlers change the quantity through
 * changeCount, which clamps it and redraws the digits or labels. In the standard form the focused
 * column also decides which arrows show, so refreshArrows and refreshDigitFrames have to go along
 * with a focus change.
 */
#include "menu/shop/ShopChooseCountNode.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/state/ItemSlot.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/shop/ShopInfoNode.h"
#include "menu/shop/ShopPageKit.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/FocusableState.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/ItemIcon.h"

namespace nsShop {

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;

// The column numbers also index digits and the two-element position tables, which list ones before
// tens, so these values must stay 0 and 1.
constexpr int kShopOnesColumn = 0;
constexpr int kShopTensColumn = 1;
constexpr int kShopTens = 10;
// Standard layout.
const Size kShopCountNameBar(155, 36);
const Vec2 kShopCountNameBarAt(300, -76);
const Vec2 kShopCountNameAt(10, -18);
const Vec2 kShopOuterFrameAt(322, -115);
const Vec2 kShopDigitFrameAt[2] = {{386, -141}, {338, -141}};  // ones, tens
const Size kShopDigitFrameFallback(35, 38);
constexpr float kShopArrowColumnX[2] = {392, 344};  // ones, tens
constexpr float kShopArrowUpY = -124.0f;
constexpr float kShopArrowDownY = -186.0f;
const Size kShopArrowFallback(16, 16);
const Vec2 kShopDigitAt[2] = {{395, -146}, {347, -146}};
const Vec2 kShopConfirmAt(300, -206);
// Classic layout.
const Size kShopSoftKeyPiece(350, 36);
const Vec2 kShopSoftKeyAt(130, -30);
const Vec2 kShopCountFingerAt(20, -52);
const Vec2 kShopCountIconAt(27, -43);
const Vec2 kShopCountNameClassicAt(45, -50);
const Vec2 kShopLeftArrowAt(165, -50);
const Vec2 kShopRightArrowAt(225, -50);
constexpr float kShopArrowRotation = 270.0f;
const Vec2 kShopCountLabelAt(198, -50);
const Vec2 kShopTotalLabelAt(238, -80);
const Vec2 kShopUnitAt(250, -80);
const Vec2 kShopPowerCaptionAt(150, -100);
const Vec2 kShopPowerValueAt(245, -100);

// Per arrow: its button, column and direction.
struct ShopArrowSpec {
    int button;
    int column;
    bool up;
};
// Column and direction must agree with kColumnOf and kStepOf in onInput, which describe the same
// arrows by button id.
constexpr ShopArrowSpec kShopArrows[] = {
    {ChooseCountNode::kOnesUp, kShopOnesColumn, true},
    {ChooseCountNode::kOnesDown, kShopOnesColumn, false},
    {ChooseCountNode::kTensUp, kShopTensColumn, true},
    {ChooseCountNode::kTensDown, kShopTensColumn, false},
};

// An arrow button: "menu/upArrow" with its pressed look, flipped for down.
nsMenu::CustomButton* createArrowButton(bool flipped) {
    cocos2d::Node* normal = createShopPicture("menu/upArrow", kShopArrowFallback, Vec2(0, 0));
    cocos2d::Node* pressed = createShopPicture("menu/upArrowPressed", kShopArrowFallback, Vec2(0, 0));
    for (cocos2d::Node* n : {normal, pressed}) {
        n->setAnchorPoint(Vec2(0, 0));
        // Only a Sprite can be flipped; the cast skips a picture that is another kind of node.
        if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(n)) sprite->setFlippedY(flipped);
    }
    nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, pressed, nullptr);
    if (button == nullptr) return nullptr;
    button->setContentSize(normal->getContentSize());
    // refreshArrows hides an arrow by setting the button's opacity, which reaches the picture
    // inside only with cascading on.
    button->setCascadeOpacityEnabled(true);
    return button;
}

}  // namespace

bool ChooseCountNode::setup(bool isSell, int32_t id, int32_t unitPrice, int32_t most, InfoNode* infoNode,
                            bool isClassic) {
    if (!MenuNodeBase::init()) return false;
    sell = isSell;
    itemId = id;
    price = unitPrice;
    // A maximum of 0 or less becomes 1, so the range 1..maximum is never empty and changeCount can
    // clamp to it.
    maximum = std::max(most, 1);
    // Kept as a plain pointer without retain, so the info node must stay alive as long as this
    // page can change the count.
    info = infoNode;
    classic = isClassic;
    // The classic form returns before the status bar is made, so statusBar stays null and later
    // uses have to test it.
    if (classic) {
        buildClassicLayout();
        return true;
    }
    buildStandardLayout();
    statusBar = nsMenu::StatusBar::create(
        nsMenu::menuLine(kShopTitleLine), false,
        [this](cocos2d::Node*) {
            playMenuSound(kShopCursorSound);
            report(kShopCountBack);
        },
        nullptr, false);
    if (statusBar != nullptr) {
        content->addChild(statusBar);
        statusBar->setMessage(getItemMesText(nsMenu::itemTextLine(itemId)), true);
    }
    return true;
}

void ChooseCountNode::report(int result) {
    if (resultCallback) resultCallback(result);
}

void ChooseCountNode::pushManager(std::unique_ptr<nsStateMachine::StateContainer> states, bool standard) {
    // Both layouts start at focus id 0, which is kOnesFrame in the standard form and kLeftArrow in
    // the classic one.
    manager = pushShopManager(*this, std::move(states), 0, standard, [this](EventType type, int id) {
        if (classic) {
            onClassicInput(type, id);
        } else {
            onInput(type, id);
        }
    });
}

void ChooseCountNode::buildStandardLayout() {
    cocos2d::Layer* bar = addShopWindow(content, "menu/Win1", kShopCountNameBar, kShopCountNameBarAt);
    addShopLabel(bar, kShopCountNameAt, nsMenu::itemNameOf(itemId), Vec2(0, 0.5f));
    content->addChild(createShopPicture("shop/outerNumberFrame", Size(113, 88), kShopOuterFrameAt));
    // Slots are addressed by StdButton id. Filling them with null first means a button that cannot
    // be made leaves a gap and does not shift the others.
    buttons.assign(kStdButtons, nullptr);
    for (int column : {kShopOnesColumn, kShopTensColumn}) {
        cocos2d::Node* frame = createShopPicture("shop/numberFrame", kShopDigitFrameFallback, Vec2(0, 0));
        frame->setAnchorPoint(Vec2(0, 0));
        nsMenu::CustomButton* button = nsMenu::createWindowButton(frame);
        if (button == nullptr) continue;
        button->setPosition(kShopDigitFrameAt[column]);
        content->addChild(button);
        buttons[static_cast<size_t>(column == kShopOnesColumn ? kOnesFrame : kTensFrame)] = button;
    }
    for (const ShopArrowSpec& a : kShopArrows) {
        // Up and down arrows share one picture; the down arrow is the flipped one.
        nsMenu::CustomButton* button = createArrowButton(!a.up);
        if (button == nullptr) continue;
        button->setAnchorPoint(Vec2(0, 1));
        button->setPosition(Vec2(kShopArrowColumnX[a.column], a.up ? kShopArrowUpY : kShopArrowDownY));
        content->addChild(button);
        buttons[static_cast<size_t>(a.button)] = button;
    }
    for (int column : {kShopOnesColumn, kShopTensColumn}) {
        cocos2d::Node* digit = createShopPicture("shop/number0", Size(18, 30), kShopDigitAt[column]);
        content->addChild(digit);
        // Becomes null when the picture is not a Sprite; changeCount then skips that digit.
        digits[static_cast<size_t>(column)] = dynamic_cast<cocos2d::Sprite*>(digit);
    }
    cocos2d::Node* confirmBar = cocos2d::Node::create();
    confirmBar->setContentSize(kShopCountNameBar);
    addShopWindow(confirmBar, "menu/Win1", kShopCountNameBar, Vec2(0, kShopCountNameBar.height));
    if (nsMenu::CustomButton* confirm = nsMenu::createWindowButton(confirmBar)) {
        confirm->setPosition(kShopConfirmAt);
        addShopLabel(confirm, Vec2(kShopCountNameBar.width / 2, kShopCountNameBar.height / 2),
                     nsMenu::menuLine(sell ? kShopSellLine : kShopBuyLine), Vec2(0.5f, 0.5f));
        content->addChild(confirm);
        buttons[kConfirm] = confirm;
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    for (int id = 0; id < kStdButtons; ++id) {
        auto state = std::make_unique<nsMenu::FocusableState>(buttons[static_cast<size_t>(id)]);
        // Arrow states are not focusable, yet onInput handles a Decide from them and moves the
        // focus to the digit frame of their column. The transitions added below link only the two
        // frames: Left from ones to tens, Right from tens to ones.
        if (id >= kOnesUp && id <= kTensDown) state->focusable = false;
        (*states)[id] = std::move(state);
    }
    (*states)[kOnesFrame]->addTransition(
        std::make_unique<nsStateMachine::Trans>(nsMenu::nsInput::keyOf(KeyEvent::Left), kTensFrame));
    (*states)[kTensFrame]->addTransition(
        std::make_unique<nsStateMachine::Trans>(nsMenu::nsInput::keyOf(KeyEvent::Right), kOnesFrame));
    pushManager(std::move(states), true);
    // Starting from 0 makes the next call a real change: 0 + 1 gives 1, which differs from 0, so
    // digits, arrows and the price row are all drawn. Starting from 1 with step 0 would return
    // early and leave them as built.
    count = 0;
    changeCount(1, kShopOnesColumn);
    // changeCount refreshes the arrows but not the digit frames, so they need this call of their
    // own.
    refreshDigitFrames(kShopOnesColumn);
}

void ChooseCountNode::buildClassicLayout() {
    cocos2d::Layer* window = addShopWindow(content, "shop/softkeywindowTop", kShopSoftKeyPiece, kShopSoftKeyAt);
    if (cocos2d::Layer* centre = addShopWindow(window, "shop/softkeywindowCenter", kShopSoftKeyPiece, Vec2(0, -5))) {
        centre->setScaleY(1.03f);
    }
    addShopWindow(window, "shop/softkeywindowBottom", kShopSoftKeyPiece, Vec2(0, -175));
    if (cocos2d::Sprite* finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger")) {
        finger->setPosition(kShopCountFingerAt);
        window->addChild(finger);
    }
    addItemIcon(window, kShopCountIconAt, shopItemIcon(itemId));
    addShopLabel(window, kShopCountNameClassicAt, nsMenu::itemNameOf(itemId), Vec2(0, 0.5f));
    buttons.assign(kClassicButtons, nullptr);
    const Vec2 arrowAt[kClassicButtons] = {kShopLeftArrowAt, kShopRightArrowAt};
    for (int b = 0; b < kClassicButtons; ++b) {
        // The right arrow is the flipped picture. The rotation of 270 degrees clockwise then turns
        // the up arrow to point left and the flipped one to point right.
        nsMenu::CustomButton* button = createArrowButton(b == kRightArrow);
        if (button == nullptr) continue;
        button->setRotation(kShopArrowRotation);
        button->setAnchorPoint(Vec2(0.5f, 0.5f));
        button->setPosition(arrowAt[b]);
        window->addChild(button);
        buttons[static_cast<size_t>(b)] = button;
    }
    // The count is set directly and the labels are written by hand, so no changeCount call is
    // needed: for one piece the total equals the unit price.
    count = 1;
    countLabel = addShopLabel(window, kShopCountLabelAt, "1", Vec2(1, 0.5f));
    totalLabel = addShopLabel(window, kShopTotalLabelAt, std::to_string(price), Vec2(1, 0.5f));
    addShopLabel(window, kShopUnitAt, nsMenu::smallText(kShopGoldUnitLine), Vec2(1, 0.5f));
    // Attack or defence: weapons 123, armour and helmets 124; nothing for
    // items and accessories.
    const int kind = itemKind(itemId);
    if (kind >= 0 && kind <= 2) {
        addShopLabel(window, kShopPowerCaptionAt, nsMenu::menuLine(kind == 0 ? kShopAttackLine : kShopDefenceLine),
                     Vec2(0, 1));
        addShopLabel(window, kShopPowerValueAt, std::to_string(shopItemPower(itemId)), Vec2(1, 1));
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    for (int b = 0; b < kClassicButtons; ++b) {
        auto state = std::make_unique<nsMenu::FocusableState>(buttons[static_cast<size_t>(b)]);
        // With no focusable arrow, Left and Right do not move a focus here; onClassicInput takes
        // them as OtherKey and changes the count by one.
        state->focusable = false;
        (*states)[b] = std::move(state);
    }
    pushManager(std::move(states), false);
}

bool ChooseCountNode::changeCount(int step, int focusedColumn) {
    // A step past either end stops at the end. With maximum 99, count 95 and step 10 give 99 and
    // true; the same step again gives 99 and false. Count 5 and step -10 give 1.
    const int next = std::min(std::max(count + step, 1), maximum);
    if (next == count) return false;
    count = next;
    // Multiplied in 64 bits, because a price of 50000000 times 99 is 4950000000, more than an
    // int32_t can hold.
    const int64_t total = static_cast<int64_t>(price) * count;
    if (classic) {
        if (countLabel != nullptr) countLabel->setString(std::to_string(count));
        if (totalLabel != nullptr) totalLabel->setString(std::to_string(total));
        return true;
    }
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    // Count 42 gives 2 for ones and 4 for tens. The second remainder keeps the tens value within 0
    // to 9, so it always forms the name of a single digit.
    const int shown[2] = {count % kShopTens, (count / kShopTens) % kShopTens};
    for (int column : {kShopOnesColumn, kShopTensColumn}) {
        cocos2d::Sprite* digit = digits[static_cast<size_t>(column)];
        cocos2d::SpriteFrame* frame = cache->getSpriteFrameByName("shop/number" + std::to_string(shown[column]));
        // If the frame is not in the cache the digit keeps its former picture.
        if (digit != nullptr && frame != nullptr) digit->setSpriteFrame(frame);
    }
    // Has to come after count is stored, since reaching or leaving a limit changes which arrows
    // are enabled.
    refreshArrows(focusedColumn);
    // The info node is given an int, so a larger total is cut to INT32_MAX; the classic label
    // above prints the full 64-bit value.
    if (info != nullptr) info->setPriceValue(static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    return true;
}

// An arrow in the focused column is visible and enabled, or hidden and disabled at its limit.
// Arrows of the other column are invisible but stay enabled, so a press on one can still select
// that column. An argument that matches no column, such as kConfirm or -1, hides all four.
void ChooseCountNode::refreshArrows(int focusedColumn) {
    if (classic) return;
    for (const ShopArrowSpec& a : kShopArrows) {
        nsMenu::CustomButton* button = buttons[static_cast<size_t>(a.button)];
        if (button == nullptr) continue;
        // The limit is that of the whole count, not of one digit: at count 5 the tens-down arrow
        // still works and takes the count to 1.
        const bool atLimit = a.up ? count >= maximum : count <= 1;
        const bool focused = a.column == focusedColumn;
        button->setEnabled(!(focused && atLimit));
        button->setOpacity(focused && !atLimit ? 255 : 0);
    }
}

void ChooseCountNode::refreshDigitFrames(int focusedColumn) {
    if (classic) return;
    for (int column : {kShopOnesColumn, kShopTensColumn}) {
        nsMenu::CustomButton* frame = buttons[static_cast<size_t>(column == kShopOnesColumn ? kOnesFrame : kTensFrame)];
        // The frame of the focused column is disabled and the other enabled; an argument that is
        // no column, such as kConfirm, enables both.
        if (frame != nullptr) frame->setEnabled(column != focusedColumn);
    }
}

void ChooseCountNode::onInput(EventType type, int id) {
    // Read once before the switch, so the cases below compare against the focus from before their
    // own setFocus calls.
    const int focus = manager != nullptr ? manager->getFocus() : kOnesFrame;
    switch (type) {
    case EventType::Decide: {
        // Decide on the digit frame or confirm button that already has the focus confirms the
        // count; on another button it selects or steps instead.
        if ((id == kOnesFrame || id == kTensFrame || id == kConfirm) && id == focus) {
            report(kShopCountConfirm);
            return;
        }
        if (id == kConfirm) {
            playMenuSound(kShopCursorSound);
            // kConfirm is 6 and matches no column, so this hides all arrows and enables both digit
            // frames.
            refreshArrows(kConfirm);
            refreshDigitFrames(kConfirm);
            return;
        }
        // Keeps id within 0 to 5, the range of the two tables below.
        if (id < kOnesFrame || id > kTensDown) return;
        // Each button stands for a column and a step.
        static constexpr int kColumnOf[] = {kShopOnesColumn, kShopTensColumn, kShopOnesColumn,
                                            kShopOnesColumn, kShopTensColumn, kShopTensColumn};
        // Both tables follow the order of StdButton: kOnesDown is 3 and gives the ones column with
        // -1, kTensUp is 4 and gives the tens column with +10.
        static constexpr int kStepOf[] = {0, 0, 1, -1, kShopTens, -kShopTens};
        const int column = kColumnOf[id];
        // With the focus on the confirm button this is -1, so a press on an arrow first moves the
        // focus to its column.
        const int focusedColumn = focus == kTensFrame ? kShopTensColumn : (focus == kOnesFrame ? kShopOnesColumn : -1);
        if (column == focusedColumn) {
            // A press that the limit stops makes no sound, unlike the key path under OtherKey,
            // which plays the refuse sound.
            if (kStepOf[id] != 0 && changeCount(kStepOf[id], column)) playMenuSound(kShopCursorSound);
            return;
        }
        // The first press in the other column only moves the focus there; the count changes from
        // the next press on.
        playMenuSound(kShopCursorSound);
        refreshArrows(column);
        refreshDigitFrames(column);
        if (manager != nullptr) manager->setFocus(column == kShopOnesColumn ? kOnesFrame : kTensFrame);
        return;
    }
    case EventType::FocusMoved:
        playMenuSound(kShopCursorSound);
        // A focus outside the digit frames is passed on as it is. Those ids are 2 or more, so they
        // match neither column and the arrows disappear.
        refreshArrows(focus == kTensFrame ? kShopTensColumn : (focus == kOnesFrame ? kShopOnesColumn : focus));
        refreshDigitFrames(focus == kTensFrame ? kShopTensColumn : (focus == kOnesFrame ? kShopOnesColumn : focus));
        return;
    case EventType::Cancel:
        playMenuSound(kShopCursorSound);
        report(kShopCountBack);
        return;
    case EventType::OtherKey: {
        // A key pressed while neither digit has the focus only returns to the ones column; the
        // count stays until the next key.
        if (focus != kOnesFrame && focus != kTensFrame) {
            if (manager != nullptr) manager->setFocus(kOnesFrame);
            refreshArrows(kShopOnesColumn);
            refreshDigitFrames(kShopOnesColumn);
            return;
        }
        const int unit = focus == kTensFrame ? kShopTens : 1;
        const int column = focus == kTensFrame ? kShopTensColumn : kShopOnesColumn;
        int step = 0;
        if (id == static_cast<int>(KeyEvent::Up)) step = unit;
        if (id == static_cast<int>(KeyEvent::Down)) step = -unit;
        if (step == 0) return;
        // changeCount runs first and its result picks the sound, so a key at the limit is answered
        // with the refuse sound.
        playMenuSound(changeCount(step, column) ? kShopCursorSound : kShopRefuseSound);
        return;
    }
    }
}

void ChooseCountNode::onClassicInput(EventType type, int id) {
    switch (type) {
    case EventType::Decide:
        playMenuSound(kShopCursorSound);
        // Decide from the manager means an arrow was pressed, not that the count is confirmed;
        // pollConfirm does that. The column argument is not used in the classic form.
        changeCount(id == kLeftArrow ? -1 : 1, 0);
        return;
    case EventType::Cancel:
        playMenuSound(kShopCursorSound);
        report(kShopCountBack);
        return;
    case EventType::OtherKey: {
        int step = 0;
        // Up and Down step by ten, Left and Right by one. The clamp still applies: count 5 with
        // maximum 8 goes to 8 on Up.
        if (id == static_cast<int>(KeyEvent::Up)) step = kShopTens;
        if (id == static_cast<int>(KeyEvent::Down)) step = -kShopTens;
        if (id == static_cast<int>(KeyEvent::Left)) step = -1;
        if (id == static_cast<int>(KeyEvent::Right)) step = 1;
        if (step == 0) return;
        playMenuSound(changeCount(step, 0) ? kShopCursorSound : kShopRefuseSound);
        return;
    }
    default: return;
    }
}

void ChooseCountNode::setInputLocked(bool flag) {
    if (nsMenu::nsInput::Manager* top = getManagerStack().top()) top->paused = flag;
    // The status bar's buttons are switched separately from the paused manager, so both have to
    // change together.
    if (statusBar != nullptr) statusBar->setButtonsEnabled(!flag);
}

void ChooseCountNode::pollConfirm() {
    // Reads the controller directly and not through the manager, so a paused manager does not hold
    // it back: the caller decides in which frames to poll. More than one call in the same frame
    // could report the confirm twice.
    if ((currentVirtualController().getPressed() & PadButton::kDecide) != 0) report(kShopCountConfirm);
}

}  // namespace nsShop
