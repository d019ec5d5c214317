#include "menu/settings/ConfigDialogs.h"

#include <memory>
#include <vector>

#include "core/MsgData.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuMessageSlots.h"
#include "menu/settings/ConfigWidgets.h"
#include "shell/MessageBox.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ModalDialog.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

using cocos2d::Size;
using cocos2d::Vec2;

// The shade under a question, and the lighter one under the restart notice.
constexpr uint8_t kCfgDialogShadeOpacity = 192;
constexpr uint8_t kCfgNoticeShadeOpacity = 128;
// The message boxes: the small one of the vertical dialog, the wide one of
// the horizontal dialog; both stand 30 points above the middle.
const Size kCfgSmallBoxSize(300, 135);
const Size kCfgWideBoxSize(400, 135);
constexpr float kCfgBoxRaise = 30.0f;
// Vertical choices: transparent 50 x 20 buttons in the box, yes above no,
// with the choice cursor left of the caption.
const Size kCfgChoiceSize(50, 20);
constexpr float kCfgYesY = 48.0f;
constexpr float kCfgNoY = 32.0f;
const Vec2 kCfgChoiceCursorOffset(-8, -4);  // from (0, half the height)
// Horizontal choices: window buttons 100 x 34, 70 points either side of the
// middle and 70 below it.
const Size kCfgWideChoiceSize(100, 34);
const Vec2 kCfgWideYesOffset(-70, -70);
const Vec2 kCfgWideNoOffset(70, -70);
constexpr float kCfgCaptionSize = 12.0f;
// The "yes" and "no" captions in the "start" file.
constexpr int kCfgYesLine = 17;
constexpr int kCfgNoLine = 18;
// Menu sound kinds of a decide and a cancel (both the menu sound).
constexpr int kCfgDecideSound = 1;
constexpr int kCfgCancelSound = 2;
constexpr int kCfgMoveSound = 0;

std::string cfgChoiceCaption(int line) { return msgData != nullptr ? msgData->getText(kStartMessages, line) : std::string(); }

cocos2d::ui::Layout* cfgShade(uint8_t opacity) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    cocos2d::ui::Layout* shade = createColorLayout(cocos2d::Color4B(0, 0, 0, opacity));
    if (shade == nullptr) return nullptr;
    shade->setContentSize(director->getVisibleSize());
    shade->setAnchorPoint(Vec2(0, 0));
    shade->setPosition(director->getVisibleOrigin());
    return shade;
}

// The visible area in node's own space, whatever the places and scales of
// node and of the nodes it lies in.
cocos2d::Rect cfgVisibleAreaIn(const cocos2d::Node& node) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    return node.getNodeToWorldAffineTransform().inverse().applyToRect(visible);
}

Vec2 cfgVisibleMiddle() {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const Size visible = director->getVisibleSize();
    return director->getVisibleOrigin() + Vec2(visible.width / 2, visible.height / 2);
}

void cfgAddCaption(CustomButton* button, const std::string& text) {
    const Size size = button->getContentSize();
    if (cocos2d::Label* label = createShadowLabel(Vec2(size.width / 2, size.height / 2), text, Vec2(0.5f, 0.5f),
                                                  kCfgCaptionSize)) {
        button->addChild(label, 1);
    }
}

CustomButton* cfgVerticalChoice(const std::string& text) {
    CustomButton* button = createConfigTransparentButton(kCfgChoiceSize);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (cocos2d::Sprite* cursor = cocos2d::Sprite::createWithSpriteFrameName("title/Cursor")) {
        cursor->setPosition(Vec2(0, kCfgChoiceSize.height / 2) + kCfgChoiceCursorOffset);
        button->setFocusHighlight(cursor);
    }
    cfgAddCaption(button, text);
    return button;
}

CustomButton* cfgWindowChoice(const std::string& text) {
    CustomButton* button = createConfigWindowButton("menu/GWin3", kCfgWideChoiceSize, true);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    cfgAddCaption(button, text);
    return button;
}

}  // namespace

void endProgram() { cocos2d::Director::getInstance()->end(); }

ConfigDialog createConfigYesNoDialog(const std::string& question, bool horizontal,
                                     const std::function<void(bool yes)>& onAnswer) {
    ConfigDialog dialog;
    registerWindowFrameSprites();
    cocos2d::Node* node = cocos2d::Node::create();
    if (node == nullptr) return dialog;
    if (cocos2d::ui::Layout* shade = cfgShade(kCfgDialogShadeOpacity)) node->addChild(shade);
    if (CustomButton* backdrop = createModalDialog(nullptr, nullptr)) node->addChild(backdrop);

    const Size boxSize = horizontal ? kCfgWideBoxSize : kCfgSmallBoxSize;
    cocos2d::Node* box = horizontal ? createMessageBox(node, question) : createSmallMessageBox(node, question);
    if (box != nullptr) box->setPosition(cfgVisibleMiddle() + Vec2(-boxSize.width / 2, kCfgBoxRaise + boxSize.height / 2));

    std::vector<CustomButton*> choices;
    if (horizontal) {
        cocos2d::Node* row = cocos2d::Node::create();
        if (row != nullptr) node->addChild(row);
        CustomButton* yes = cfgWindowChoice(cfgChoiceCaption(kCfgYesLine));
        CustomButton* no = cfgWindowChoice(cfgChoiceCaption(kCfgNoLine));
        for (auto [button, offset] : {std::pair{yes, kCfgWideYesOffset}, {no, kCfgWideNoOffset}}) {
            if (button == nullptr || row == nullptr) continue;
            button->setPosition(cfgVisibleMiddle() + offset);
            row->addChild(button);
        }
        choices = {yes, no};
    } else {
        CustomButton* yes = cfgVerticalChoice(cfgChoiceCaption(kCfgYesLine));
        CustomButton* no = cfgVerticalChoice(cfgChoiceCaption(kCfgNoLine));
        cocos2d::Node* parent = box != nullptr ? box : node;
        for (auto [button, y] : {std::pair{yes, kCfgYesY}, {no, kCfgNoY}}) {
            if (button == nullptr) continue;
            button->setPosition(Vec2(boxSize.width / 2, y));
            parent->addChild(button);
        }
        choices = {yes, no};
    }

    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkFocusStates(*states, choices, kConfigDialogYesId,
                    horizontal ? nsInput::KeyEvent::Left : nsInput::KeyEvent::Up,
                    horizontal ? nsInput::KeyEvent::Right : nsInput::KeyEvent::Down, false);
    nsInput::Manager* manager = nsInput::Manager::create();
    if (manager == nullptr) return dialog;
    manager->setStates(std::move(states));
    manager->setFocus(kConfigDialogNoId);
    if (!horizontal && choices[1] != nullptr) {
        // The cursor shows on "no" before any key is pressed.
        choices[1]->focused = true;
        choices[1]->updateVisual();
    }
    manager->setCallback([manager, node, onAnswer](nsInput::EventType type, int id) {
        if (type == nsInput::EventType::FocusMoved) {
            playMenuSound(kCfgMoveSound);
            return;
        }
        if (type != nsInput::EventType::Decide && type != nsInput::EventType::Cancel) return;
        manager->paused = true;
        const bool decide = type == nsInput::EventType::Decide;
        playMenuSound(decide ? kCfgDecideSound : kCfgCancelSound);
        const bool yes = decide && id == kConfigDialogYesId;
        // The answer removes the dialog, so it runs on the dialog's parent.
        cocos2d::Node* runner = node->getParent() != nullptr ? node->getParent() : node;
        runNextFrame(runner, [onAnswer, yes]() {
            if (onAnswer) onAnswer(yes);
        });
    });
    node->addChild(manager);
    dialog.node = node;
    dialog.manager = manager;
    return dialog;
}

cocos2d::Node* showRestartNotice(cocos2d::Node* screen, cocos2d::Node* content, const std::string& text) {
    if (screen == nullptr || content == nullptr) return nullptr;
    registerWindowFrameSprites();
    if (cocos2d::ui::Layout* shade = cfgShade(kCfgNoticeShadeOpacity)) {
        // Covers the whole visible area, the margins beside the content
        // included, wherever content and the layers it lies in are placed
        // and however they are scaled.
        const cocos2d::Rect area = cfgVisibleAreaIn(*content);
        shade->setContentSize(area.size);
        shade->setPosition(area.origin);
        content->addChild(shade);
    }
    createMessageBox(content, text);
    CustomButton* backdrop = createModalDialog(nullptr, [](CustomButton*, nsInput::EventType type, int) {
        if (type == nsInput::EventType::Decide || type == nsInput::EventType::Cancel) endProgram();
    });
    if (backdrop != nullptr) screen->addChild(backdrop, kConfigDialogZ);
    return backdrop;
}

}  // namespace nsMenu
