/*
 * Edits a name by letting an invisible text field collect the typing while a label shows the
 * result. setEditing switches the mode on and off. While it is on, update reads three keys and the
 * hidden field's string, has stepNameEdit work out the new text and cursor in edit, writes applied
 * text back to field and label, and places and blinks the cursor. A second label, never visible,
 * only measures the text before the cursor.
 */
#include "menu/nameentry/NameEdit.h"

#include "core/Utf16Text.h"
#include "core/files/FileAccess.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/UICCTextField.h"
#include "menu/nameentry/NameEntryRules.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace {

// Keys read from the key state (virtual-key codes).
constexpr int kNameEditVirtualKeyReturn = 0x0D;
constexpr int kNameEditVirtualKeyLeft = 0x25;
constexpr int kNameEditVirtualKeyRight = 0x27;

// The hidden field takes at most eight characters of typing at a time.
constexpr int kNameEditFieldMaxCharacters = 8;
constexpr float kNameEditFieldFontSize = 16.0f;
constexpr float kNameEditLabelFontSize = 12.0f;
constexpr int kNameEditTraditionalChinese = 7;  // uses the system font

const cocos2d::Color3B kNameEditFieldBackground(128, 128, 128);
constexpr float kNameEditCursorScaleX = 0.4f;
constexpr float kNameEditCursorScaleY = 0.7f;
// The cursor shows on the first frame of editing and blinks every half
// second.
constexpr float kNameEditBlinkPeriod = 0.5f;
// Larger than the blink period, so the first update of editing already passes the blink test and
// turns the hidden cursor on; the timer then runs from 0.
constexpr float kNameEditBlinkStart = 0.7f;

}  // namespace

NameEdit* NameEdit::create(const std::string& text, const cocos2d::Size& size) {
    return cocos2d::createWithInit<NameEdit>(text, size);
}

NameEdit::NameEdit()
    : enterKey(kNameEditVirtualKeyReturn), leftKey(kNameEditVirtualKeyLeft), rightKey(kNameEditVirtualKeyRight) {}

// The field holds its delegate as a plain pointer, so it must forget this object in case the field
// outlives it.
NameEdit::~NameEdit() {
    if (textField != nullptr) textField->setDelegate(nullptr);
}

// Fails when the text field or one of the two labels cannot be made, since editing depends on
// them. The background is optional and is simply left out.
bool NameEdit::init(const std::string& text, const cocos2d::Size& size) {
    if (!cocos2d::Node::init()) return false;
    editing = false;
    edit.text = text;
    if (auto* background = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("menu/White",
                                                                                 cocos2d::Rect(1, 1, 1, 1))) {
        background->setContentSize(size);
        background->setColor(kNameEditFieldBackground);
        background->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
        addChild(background);
    }
    const std::string font =
        languageIndex == kNameEditTraditionalChinese ? std::string() : getFontFileName(languageIndex);
    textField = cocos2d::ui::UICCTextField::create("", font, kNameEditFieldFontSize);
    if (textField == nullptr) return false;
    textField->setMaxLengthEnabled(true);
    textField->setMaxLength(kNameEditFieldMaxCharacters);
    textField->setDelegate(this);
    textField->setVisible(false);
    addChild(textField);
    label = createShadowLabel(cocos2d::Vec2::ZERO, text, cocos2d::Vec2(0.5f, 0.5f), kNameEditLabelFontSize);
    measureLabel = createShadowLabel(cocos2d::Vec2::ZERO, text, cocos2d::Vec2(0.5f, 0.5f), kNameEditLabelFontSize);
    if (label == nullptr || measureLabel == nullptr) return false;
    measureLabel->setVisible(false);
    addChild(label);
    addChild(measureLabel);
    cursorSprite = cocos2d::Sprite::createWithSpriteFrameName("menu/NameInputCursor");
    // An empty sprite takes the place of a missing cursor picture, so the name can still be
    // edited, only without a visible cursor.
    if (cursorSprite == nullptr) cursorSprite = cocos2d::Sprite::create();
    if (cursorSprite == nullptr) return false;
    cursorSprite->setPosition(cocos2d::Vec2(textField->getContentSize().width, 0));
    cursorSprite->setScale(kNameEditCursorScaleX, kNameEditCursorScaleY);
    cursorSprite->setVisible(false);
    addChild(cursorSprite);
    // update stays scheduled for the life of the node and returns at once while editing is off.
    scheduleUpdate();
    return true;
}

// Keeps the three copies of the text equal: edit, the visible label and the hidden field. It does
// not move edit.cursor, so a caller that shortens the text has to see to the cursor itself.
void NameEdit::setText(const std::string& text) {
    edit.text = text;
    if (label != nullptr) label->setString(text);
    if (textField != nullptr) textField->setString(text);
}

std::string NameEdit::getFieldString() const { return textField != nullptr ? textField->getString() : std::string(); }

void NameEdit::setEditing(bool on) {
    if (on) {
        editing = true;
        if (textField != nullptr) textField->openIME();
        blinkTimer = kNameEditBlinkStart;
        edit.text = getFieldString();
        // Editing starts with the cursor behind the last character. The length comes from
        // utf16Length so that it counts the same way as the utf16Substr call in update.
        edit.cursor = static_cast<int>(utf16Length(edit.text));
        edit.enterHeld = edit.leftHeld = edit.rightHeld = false;
        // The press that opened editing is not one of its keys.
        for (platform::input::KeyReader* key : {&enterKey, &leftKey, &rightKey}) key->skipPresses();
        // The whole text lies before the cursor now, so the measured width equals the shown one
        // and placeCursor puts the cursor at the right end.
        if (measureLabel != nullptr) measureLabel->setString(edit.text);
        return;
    }
    editing = false;
    if (textField != nullptr) textField->closeIME();
    if (cursorSprite != nullptr) cursorSprite->setVisible(false);
    // Called last, when editing is off and the input method is closed, so the callback finds the
    // field at rest. It runs on every setEditing(false), even if editing was already off.
    if (onClose) onClose();
}

void NameEdit::update(float dt) {
    if (!editing) return;
    const nsNameEntry::NameEditKeys keys{enterKey.read(), leftKey.read(), rightKey.read()};
    const nsNameEntry::NameEditStep step =
        nsNameEntry::stepNameEdit(edit, getFieldString(), keys, nsNameEntry::isDefaultName);
    // The return matters: setEditing(false) has just hidden the cursor, and the blink code below
    // could show it again.
    if (step.close) {
        setEditing(false);
        return;
    }
    // The hidden field always takes the applied text, so that the next
    // frame compares against what is shown (a default name included).
    if (step.applied) setText(edit.text);
    // With the cursor at 2 in "abcd" the measuring label gets "ab".
    if (step.cursorMoved && measureLabel != nullptr) measureLabel->setString(utf16Substr(edit.text, 0, edit.cursor));
    if (label != nullptr) label->setString(edit.text);
    placeCursor();
    blinkTimer += dt;
    if (blinkTimer > kNameEditBlinkPeriod && cursorSprite != nullptr) {
        blinkTimer = 0.0f;
        cursorSprite->setVisible(!cursorSprite->isVisible());
    }
}

void NameEdit::placeCursor() {
    if (cursorSprite == nullptr || label == nullptr || measureLabel == nullptr) return;
    // Width of the text behind the cursor, cut to whole points. With 60 points shown and 24 before
    // the cursor it is 36, and the cursor goes to 30 - 36 = -6, which is 24 points from the
    // label's left edge at -30.
    const float shown = label->getContentSize().width;
    // The right end of the text before the cursor, the label being centred.
    const float after = static_cast<float>(static_cast<int>(shown - measureLabel->getContentSize().width));
    cursorSprite->setPosition(cocos2d::Vec2(shown / 2 - after, 0));
}

// These callbacks do no work of their own; update notices typing by reading the field's string on
// each frame of editing.
bool NameEdit::onTextFieldAttachWithIME(cocos2d::ui::UICCTextField*) { return true; }
bool NameEdit::onTextFieldDetachWithIME(cocos2d::ui::UICCTextField*) { return true; }
bool NameEdit::onTextFieldInsertText(cocos2d::ui::UICCTextField*, const char*, size_t) { return true; }
bool NameEdit::onTextFieldDeleteBackward(cocos2d::ui::UICCTextField*, const char*, size_t) { return true; }
bool NameEdit::onVisit(cocos2d::ui::UICCTextField*, cocos2d::Renderer*, const cocos2d::Mat4&, uint32_t) {
    return true;
}
