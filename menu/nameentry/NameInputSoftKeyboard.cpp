// The soft keyboard of the name entry: 8 rows of 11 keys over the lower part
// of the screen, driven by the pad while the screen's own input is paused.
#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/files/TextureLoader.h"
#include "core/files/UiTextureCache.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "menu/nameentry/NameEdit.h"
#include "menu/nameentry/NameEntryRules.h"
#include "menu/nameentry/NameInputScene.h"
#include "menu/nameentry/SoftKeyTable.h"
#include "menu/nameentry/SoftKeyboard.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/ButtonGlyph.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace {

using namespace nsNameEntry;

// Builds the pad-driven keyboard window and runs it frame by frame. The window is built with blank
// labels; opening it pauses the screen's own manager, picks the page, fills the labels and puts
// the cursor on the first key. From then on update moves the cursor and turns decide and cancel
// into page changes, added text, erased text or closing, going through the stored callbacks.
// Cursor and page live in the scene, so labels and arrow must be redrawn after either changes.
constexpr int kNameKeysKeyLabelTag = 100;  // + 11 row + column
constexpr float kNameKeysKeyFontSize = 12.0f;
constexpr int kNameKeysSystemSlot = 66;    // "system"
constexpr int kNameKeysEndKeyLine = 8;     // the end key's caption

// The window picture: two 240 x 180 halves side by side at the bottom.
const cocos2d::Rect kNameKeysWindowHalves[2] = {cocos2d::Rect(0, 0, 240, 180), cocos2d::Rect(160, 0, 240, 180)};
// With the bottom-left anchor set below, the halves fill x 0 to 480 and y -318 to -138. Their
// source rectangles overlap: picture columns 160 to 240 are drawn in both.
const cocos2d::Vec2 kNameKeysWindowHalfPositions[2] = {cocos2d::Vec2(0, -318), cocos2d::Vec2(240, -318)};
const cocos2d::Rect kNameKeysBackspaceIconRegion(0, 64, 64, 64);
constexpr float kNameKeysBackspaceIconScale = 0.4f;
const cocos2d::Vec2 kNameKeysCancelGlyphOffset(36, 0);
// The arrow on the current key, from the UI texture "yazirushi".
const cocos2d::Rect kNameKeysArrowRegion(55, 33, 16, 12);
// The arrow is 16 wide and centred on its position, so 8 to the left puts its right edge at the
// key's left edge: for the first key at x 40 it spans 24 to 40.
const cocos2d::Vec2 kNameKeysArrowOffset(-8, 0);

// Unique because column stays below 11: the end key, column 10 in row 7, gets 100 + 77 + 10 = 187.
int nameKeysKeyTag(int column, int row) { return kNameKeysKeyLabelTag + kSoftKeyColumns * row + column; }

}  // namespace

// Returns null only when the window node itself cannot be created; a missing picture, label or
// icon is just left out. The caller has to attach the window, while keyArrow is set here as a side
// effect.
cocos2d::Node* NameInputScene::buildSoftKeyboard() {
    cocos2d::Node* window = cocos2d::Node::create();
    if (window == nullptr) return nullptr;
    if (cocos2d::Texture2D* picture = loadTexture("Extension/softkeywindow.png")) {
        for (int i = 0; i < 2; ++i) {
            cocos2d::Sprite* half = cocos2d::Sprite::createWithTexture(picture, kNameKeysWindowHalves[i]);
            if (half == nullptr) continue;
            half->setAnchorPoint(cocos2d::Vec2(0, 0));
            half->setPosition(kNameKeysWindowHalfPositions[i]);
            window->addChild(half);
        }
    }
    for (int row = 0; row < kSoftKeyRows; ++row) {
        for (int column = 0; column < kSoftKeyColumns; ++column) {
            cocos2d::Label* label =
                createShadowLabel(softKeyPosition(column, row), "", cocos2d::Vec2(0, 0.5f), kNameKeysKeyFontSize);
            if (label != nullptr) window->addChild(label, 0, nameKeysKeyTag(column, row));
        }
    }
    // Column 10 lies past two block gaps: x = 40 + 340 + 32 = 412, and row 6 gives y = -156 - 126
    // = -282.
    const cocos2d::Vec2 backspaceAt = softKeyPosition(kSpecialKeyColumn, kBackspaceRow);
    if (cocos2d::Texture2D* icons = loadTexture("Extension/softkeyicon.png")) {
        if (cocos2d::Sprite* icon = cocos2d::Sprite::createWithTexture(icons, kNameKeysBackspaceIconRegion)) {
            icon->setScale(kNameKeysBackspaceIconScale);
            icon->setAnchorPoint(cocos2d::Vec2(0, 0.5f));
            icon->setPosition(backspaceAt);
            window->addChild(icon);
        }
    }
    if (cocos2d::Node* glyphAnchor = cocos2d::Node::create()) {
        glyphAnchor->setPosition(backspaceAt + kNameKeysCancelGlyphOffset);
        window->addChild(glyphAnchor);
        const int32_t* assignments = gameWork != nullptr ? gameWork->commonData.configData.padAssignments : nullptr;
        // All zeros hold no cancel bit, so without game data the glyph falls back to event 6.
        const int32_t none[4] = {};
        addButtonGlyph(glyphAnchor, softKeyCancelEvent(assignments != nullptr ? assignments : none), true);
    }
    if (cocos2d::Texture2D* arrows = getUiTexture("yazirushi")) {
        keyArrow = cocos2d::Sprite::createWithTexture(arrows, kNameKeysArrowRegion);
        if (keyArrow != nullptr) window->addChild(keyArrow, 1);
    }
    placeKeyArrow();
    return window;
}

// Needs manager and nameEdit to be set. The page is chosen before the labels are refreshed and the
// cursor reset before the arrow is placed, since both helpers read those fields.
void NameInputScene::openSoftKeyboard() {
    playMenuSound(0);
    manager->paused = true;
    if (buttons[kFocusKeyboardIcon] != nullptr) buttons[kFocusKeyboardIcon]->setVisible(false);
    if (keyboardWindow != nullptr) keyboardWindow->setVisible(true);
    keyboardOpen = true;
    textAtKeyboardOpen = nameEdit->getFieldString();
    keyPage = firstSoftKeyPage(languageIndex);
    refreshKeyLabels();
    keyColumn = 0;
    keyRow = 0;
    placeKeyArrow();
}

void NameInputScene::refreshKeyLabels() {
    if (keyboardWindow == nullptr) return;
    for (int row = 0; row < kSoftKeyRows; ++row) {
        for (int column = 0; column < kSoftKeyColumns; ++column) {
            auto* label = dynamic_cast<cocos2d::Label*>(keyboardWindow->getChildByTag(nameKeysKeyTag(column, row)));
            if (label == nullptr) continue;
            const bool endKey = column == kSpecialKeyColumn && row == kEndKeyRow;
            // Without message data the end key shows its table text instead.
            label->setString(endKey && msgData != nullptr ? msgData->getText(kNameKeysSystemSlot, kNameKeysEndKeyLine)
                                                          : std::string(softKeyTable(keyPage, row, column)));
            if (column == kSpecialKeyColumn && row < kPageKeyRows) {
                label->setColor(row == keyPage ? cocos2d::Color3B::YELLOW : cocos2d::Color3B::WHITE);
            }
        }
    }
}

void NameInputScene::placeKeyArrow() {
    if (keyArrow != nullptr) keyArrow->setPosition(softKeyPosition(keyColumn, keyRow) + kNameKeysArrowOffset);
}

// Returns the unit count even when nothing was added, which lets update notice a full name: four
// units plus a one-unit key give 5, and a further key leaves the text alone and gives 5 again.
int NameInputScene::appendKeyText(const std::string& keyText) {
    const SoftKeyAppend added = appendSoftKeyText(nameEdit->getFieldString(), keyText);
    if (added.text) nameEdit->setText(*added.text);
    return added.count;
}

void NameInputScene::eraseLastUnit() {
    if (const auto rest = eraseLastSoftKeyUnit(nameEdit->getFieldString())) nameEdit->setText(*rest);
}

void NameInputScene::closeSoftKeyboard() {
    manager->paused = false;
    // The end key's decide is still down: its release is no decide on the
    // icon.
    manager->heldAtStart |= PadButton::kDecide;
    manager->setFocus(kFocusKeyboardIcon);
    if (buttons[kFocusKeyboardIcon] != nullptr) buttons[kFocusKeyboardIcon]->setVisible(true);
    if (keyboardWindow != nullptr) keyboardWindow->setVisible(false);
}

void NameInputScene::update(float /*dt*/) {
    pollEnterKey();
    if (!keyboardOpen || keyPage < 0) return;
    const VirtualController& pad = currentVirtualController();
    const uint32_t repeated = pad.getRepeated();
    const uint32_t pressed = pad.getPressed();
    // The cursor moves before decide is read, so a direction and decide in the same frame act on
    // the newly reached key.
    if (moveSoftKeyCursor(keyColumn, keyRow, repeated, pressed)) {
        playMenuSound(0);
        placeKeyArrow();
    }
    if (pressed & PadButton::kDecide) {
        playMenuSound(0);
        if (keyColumn == kSpecialKeyColumn && keyRow < kPageKeyRows) {
            // In languages without kana pages this yields page 0 for each of the three page keys.
            keyPage = softKeyPageFor(languageIndex, keyRow);
            refreshLabelsCallback();
        } else if (keyColumn == kSpecialKeyColumn && keyRow == kBackspaceRow) {
            eraseUnitCallback();
        } else if (keyColumn == kSpecialKeyColumn && keyRow == kEndKeyRow) {
            // Cleared before the callback so that the next update returns early and the keyboard
            // takes no more input.
            keyPage = -1;
            closeKeyboardCallback();
        } else if (appendKeyCallback(softKeyTable(keyPage, keyRow, keyColumn)) >= nsNameEntry::kMaxNameUnits) {
            // The name is full, so the cursor jumps to the end key and the next decide closes the
            // keyboard.
            keyColumn = kSpecialKeyColumn;
            keyRow = kEndKeyRow;
            placeKeyArrow();
        }
    } else if (pressed & PadButton::kCancel) {
        // Cancel erases wherever the cursor stands, but is ignored in a frame that also presses
        // decide.
        playMenuSound(0);
        eraseUnitCallback();
    }
}
