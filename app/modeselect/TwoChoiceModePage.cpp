/*
 * Builds a page with one question and two large buttons, and turns menu events into sounds, scene
 * flow reports and a stored option. A derived class passes its message references to initPage,
 * which makes the frame, has buildChoices fill it and then adds the return button. The manager set
 * up in buildChoices calls onMenuEvent, which leaves the option itself to the derived storeChoice.
 * One index, 0 or 1, ties the steps together: it picks the texts, the place in buttons_ and the
 * value stored.
 */
#include "app/modeselect/TwoChoiceModePage.h"

#include <string>

#include "app/modeselect/ModeSelectScene.h"
#include "core/MsgData.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "shell/SceneFlow.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

using cocos2d::Vec2;
using nsMenu::nsInput::EventType;

namespace {

const cocos2d::Size kButtonSize(412.0f, 119.0f);

// Gives an empty string while msgData is null, so the page can still be built, only without its
// words.
std::string textOf(TwoChoiceModePage::TextRef ref) {
    return msgData != nullptr ? msgData->getText(ref.slot, ref.line) : std::string();
}

cocos2d::Sprite* frameSprite(const char* name) { return cocos2d::Sprite::createWithSpriteFrameName(name); }

// The title and description lines, centred as one block in the button.
void addChoiceTexts(cocos2d::Node* image, const std::string& title, const std::vector<std::string>& lines,
                    const cocos2d::Color3B& colour) {
    // Each description line takes 18 points and the title part 16. Two lines make 52, so top is
    // (119 + 52) / 2 = 85.5 and the lines hang from 63.5 and 45.5.
    const float blockHeight = 18.0f * static_cast<float>(lines.size()) + 16.0f;
    const float top = (kButtonSize.height + blockHeight) / 2.0f;
    if (cocos2d::Label* label = createLabel(title, 16.0f)) {
        label->setAnchorPoint(Vec2(0.5f, 1.0f));
        label->setPosition(206.0f, top);
        label->setColor(colour);
        image->addChild(label);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        cocos2d::Label* label = createLabel(lines[i], 12.0f);
        // A label that fails is skipped, but its row stays reserved because the position comes
        // from i.
        if (label == nullptr) continue;
        label->setAnchorPoint(Vec2(0.5f, 1.0f));
        label->setPosition(206.0f, top - 22.0f - 18.0f * static_cast<float>(i));
        label->setColor(colour);
        image->addChild(label);
    }
}

// Joins the button face from a left and a right frame sprite. It returns null only when the layer
// itself cannot be made; a missing sprite just leaves its half out.
cocos2d::Node* choiceNormalImage() {
    cocos2d::Layer* image = cocos2d::Layer::create();
    if (image == nullptr) return nullptr;
    image->setContentSize(kButtonSize);
    cocos2d::Sprite* left = frameSprite("bms/modeFrameL");
    float leftWidth = 0.0f;
    if (left != nullptr) {
        const cocos2d::Size size = left->getContentSize();
        leftWidth = size.width;
        // The left half moves 0.25 right and the right half 0.25 left, so they overlap by half a
        // point and show no gap at the joint.
        left->setPosition(size.width / 2.0f + 0.25f, size.height / 2.0f);
        image->addChild(left);
    }
    if (cocos2d::Sprite* right = frameSprite("bms/modeFrameR")) {
        const cocos2d::Size size = right->getContentSize();
        right->setPosition(leftWidth + size.width / 2.0f - 0.25f, size.height / 2.0f);
        image->addChild(right);
    }
    return image;
}

}  // namespace

// Returns false only when the layer or the page frame fails. A missing choice or return button
// still counts as success, so users of the getters must expect null.
bool TwoChoiceModePage::initPage(const Texts& texts) {
    if (!cocos2d::Layer::init()) return false;
    cocos2d::Node* content = buildModePageFrame(this);
    if (content == nullptr) return false;
    buildChoices(content, texts);

    nsMenu::CustomButton* back = createReturnButton();
    if (back != nullptr) {
        cocos2d::Director* director = cocos2d::Director::getInstance();
        const cocos2d::Size visible = director->getVisibleSize();
        const cocos2d::Size size = back->getContentSize();
        // Half the button's size in from the top right corner of the visible area. It is added to
        // the page and not to content, so these are page coordinates.
        back->setPosition(director->getVisibleOrigin() +
                          Vec2(visible.width - size.width / 2.0f, visible.height - size.height / 2.0f));
        addChild(back);
        returnButton_ = back;
    }
    return true;
}

void TwoChoiceModePage::buildChoices(cocos2d::Node* content, const Texts& texts) {
    if (cocos2d::Sprite* left = frameSprite("bms/titleFrameL")) {
        left->setAnchorPoint(Vec2(0.0f, 1.0f));
        // Vertical positions in content are negative: they count down from its origin.
        left->setPosition(146.5f, -12.0f);
        content->addChild(left);
    }
    if (cocos2d::Sprite* right = frameSprite("bms/titleFrameR")) {
        right->setAnchorPoint(Vec2(0.0f, 1.0f));
        right->setPosition(239.5f, -12.0f);
        content->addChild(right);
    }
    if (cocos2d::Label* title = createShadowLabel(Vec2(240.0f, -30.0f), textOf(texts.title), Vec2(0.5f, 0.5f), 12.0f))
        content->addChild(title);

    buttons_.clear();
    for (size_t k = 0; k < 2; ++k) {
        cocos2d::Node* normal = choiceNormalImage();
        cocos2d::Node* pressed = createPressedLook(kButtonSize);
        const std::string title = textOf(texts.choiceTitles[k]);
        // A backslash in the message text marks a line break, so one description can fill several
        // rows.
        const std::vector<std::string> lines = splitAtBackslash(textOf(texts.descriptions[k]));
        if (normal != nullptr) addChoiceTexts(normal, title, lines, cocos2d::Color3B::WHITE);
        if (pressed != nullptr) addChoiceTexts(pressed, title, lines, cocos2d::Color3B::BLACK);
        // The two faces carry the same words, white on the normal one and black on the pressed
        // one.
        nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, pressed, nullptr);
        // A failed button is stored as null as well, so that an index in buttons_ stays equal to
        // the choice number.
        buttons_.push_back(button);
        if (button == nullptr) continue;
        button->setAnchorPoint(Vec2(0.0f, 1.0f));
        // The top edges lie at -56 and -186, which leaves 11 points between the 119-point buttons.
        button->setPosition(34.0f, -56.0f - 130.0f * static_cast<float>(k));
        setFocusCursorHighlight(button, kButtonSize);
        content->addChild(button);
    }

    // The callback captures this, so the manager must not call it once the page is gone.
    manager_ = addVerticalListManager(content, buttons_, 0,
                                      [this](EventType type, int value) { onMenuEvent(type, value); });
}

// Either choice reports the same 0 to the scene flow; only the value given to storeChoice tells
// them apart. Keys that are neither a choice, a move nor a cancel make no sound.
void TwoChoiceModePage::onMenuEvent(EventType type, int value) {
    switch (type) {
    case EventType::Decide:
        playModePageSound();
        // Reported first: the next page is built before the option changes.
        SceneFlow::advance(0);
        storeChoice(value);
        break;
    case EventType::FocusMoved: playModePageSound(); break;
    case EventType::Cancel:
        playModePageSound();
        SceneFlow::advance(-1);
        break;
    case EventType::OtherKey: break;
    }
}
