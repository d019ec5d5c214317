/*
 * Builds the name entry screen and turns its focus and decide events into edits of the name field,
 * use of the on-screen keyboard or a request for confirmation. init prepares the stored name,
 * builds the nodes and only then starts the frame updates. The menu manager and the name field
 * take input in turns: startEditing pauses the manager, and endEditing, reached through the
 * field's onClose, resumes it. The field holds a draft, which applyName writes to the game's names
 * once the dialog is answered with yes.
 */
#include "menu/nameentry/NameInputScene.h"

#include <memory>
#include <vector>

#include "core/MsgData.h"
#include "core/files/TextureLoader.h"
#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/nameentry/NameEdit.h"
#include "menu/nameentry/NameEntryRules.h"
#include "ui/input/sticks/PersistentTouchHandler.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/FocusableState.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/InputWording.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace {

using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;

// Message files and lines of the screen.
constexpr int kNameEntryMenuSlot = 35;        // "menu"
constexpr int kNameEntryTitleLine = 126;      // the screen title
constexpr int kNameEntryStartSlot = 65;       // "start"
constexpr int kNameEntryHelpLine = 57;        // the help text's first line
constexpr int kNameEntryHelpNoteLine = 59;    // the help note, split at backslashes
// The keyboard player's wording of the help note, which names no pad; a data
// set without it shows line 59 to every player.
constexpr int kNameEntryHelpNoteKeyboardLine = 201;
constexpr int kNameEntryDefaultButtonLine = 53;
constexpr int kNameEntryConfirmButtonLine = 8;

constexpr float kNameEntryFontSize = 12.0f;
constexpr float kNameEntryHelpFontSize = 10.0f;
// Window pieces are cut with end caps of 36 texture pixels (18 points).
constexpr float kNameEntryBarCap = 18.0f;

// Layout of the 480 x 320 area, from its top-left corner.
const cocos2d::Rect kNameEntryTitleBar(0, 0, 480, 34);
// The container sits at the top-left corner of the area, so y runs downwards as negative numbers:
// -17 is the middle of the 34-point title bar.
const cocos2d::Vec2 kNameEntryTitlePosition(10, -17);
const cocos2d::Rect kNameEntryFaceBox(0, -34, 120, 99);
const cocos2d::Vec2 kNameEntryFacePosition(34, -62);
const cocos2d::Rect kNameEntryHelpBox(120, 0, 360, 65);
// Stretches the 65-point box to 98.8 points, about the height of the 99-point face box beside it.
constexpr float kNameEntryHelpBoxScaleY = 1.52f;
const cocos2d::Vec2 kNameEntryHelpPosition(303, -92);
constexpr float kNameEntryHelpNoteX = 303;
// The note stays centred on -112: one line sits there, two lines sit at -107 and -117.
constexpr float kNameEntryHelpNoteSingleY = -112;  // one line
constexpr float kNameEntryHelpNoteFirstY = -107;   // more lines
constexpr float kNameEntryHelpNoteStep = 10;
const cocos2d::Vec2 kNameEntryNameFieldPosition(303, -66);
const cocos2d::Size kNameEntryNameFieldSize(100, 28);
const cocos2d::Size kNameEntryButtonSize(180, 34);
// These are top-left corners. With a width of 180 the first button spans x 120 to 300 and the
// second 300 to 480, so they touch without overlapping.
const cocos2d::Vec2 kNameEntryButtonPositions[2] = {cocos2d::Vec2(120, -133), cocos2d::Vec2(300, -133)};
const cocos2d::Vec2 kNameEntryButtonLabelPosition(90, 18);
const cocos2d::Vec2 kNameEntryKeyboardIconPosition(436, -288);
const cocos2d::Rect kNameEntryKeyboardIconNormal(0, 0, 64, 64);
const cocos2d::Rect kNameEntryKeyboardIconPressed(64, 0, 64, 64);
const cocos2d::Vec2 kNameEntryKeyboardIconInset(32, 32);

std::string nameEntryMenuLine(int line) {
    return msgData != nullptr ? msgData->getLine(kNameEntryMenuSlot, line) : std::string();
}
std::string nameEntryStartText(int line) {
    return msgData != nullptr ? msgData->getText(kNameEntryStartSlot, line) : std::string();
}

// A window bar of the menu atlas, or a blank layer of its size when the frame
// is missing.
cocos2d::Node* nameEntryWindowBar(const cocos2d::Rect& area, const char* frameName) {
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (cocos2d::Layer* bar = createTiledBarFromFrame(area, frame, kNameEntryBarCap, kNameEntryBarCap)) return bar;
    cocos2d::Layer* blank = cocos2d::Layer::create();
    if (blank == nullptr) return nullptr;
    blank->setContentSize(area.size);
    blank->setAnchorPoint(cocos2d::Vec2(0, 1));
    blank->setPosition(area.origin);
    return blank;
}

cocos2d::ui::Layout* nameEntryBlankLayout(const cocos2d::Size& size) {
    cocos2d::ui::Layout* layout = cocos2d::ui::Layout::create();
    if (layout != nullptr) layout->setContentSize(size);
    return layout;
}

// The focus highlight of a button of size, inset by a point at the top right.
cocos2d::Node* nameEntryFocusFrame(const cocos2d::Size& size) {
    cocos2d::Node* cursor = createFocusCursor(cocos2d::Size(size.width - 1, size.height - 1));
    if (cursor != nullptr) {
        cursor->setAnchorPoint(cocos2d::Vec2(0, 0));
        cursor->setPosition(cocos2d::Vec2(0, 1));
    }
    return cursor;
}

// Buttons 0 and 1: a "menu/GWin3" bar with the yellow pressed look.
nsMenu::CustomButton* nameEntryCreateBarButton(const std::string& text) {
    cocos2d::Node* normal =
        nameEntryWindowBar(cocos2d::Rect(0, 0, kNameEntryButtonSize.width, kNameEntryButtonSize.height), "menu/GWin3");
    if (normal == nullptr) return nullptr;
    // Bars are laid out from their top edge, so one at y 34 covers the button's own range from 0
    // to 34.
    normal->setPosition(cocos2d::Vec2(0, kNameEntryButtonSize.height));
    cocos2d::ui::Layout* pressed = createColorLayout(nsMenu::pressedHighlightColor);
    if (pressed != nullptr) pressed->setContentSize(kNameEntryButtonSize);
    nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, pressed, nullptr);
    if (button == nullptr) return nullptr;
    button->setContentSize(kNameEntryButtonSize);
    button->setAnchorPoint(cocos2d::Vec2(0, 1));
    button->setFocusHighlight(nameEntryFocusFrame(kNameEntryButtonSize));
    if (cocos2d::Label* label =
            createShadowLabel(kNameEntryButtonLabelPosition, text, cocos2d::Vec2(0.5f, 0.5f), kNameEntryFontSize)) {
        button->addChild(label, 1);
    }
    return button;
}

// Adds a key transition only when both ends are already in the container, so the focus is not sent
// to an id without a state. Calls therefore have to come after the states are filled in.
void nameEntryAddTransition(nsStateMachine::StateContainer& states, int from, KeyEvent event, int to) {
    auto found = states.find(from);
    if (found == states.end() || states.find(to) == states.end()) return;
    found->second->addTransition(std::make_unique<nsStateMachine::Trans>(nsMenu::nsInput::keyOf(event), to));
}

}  // namespace

// The result is null only when the scene itself cannot be made. When the layer is refused, for
// example for slot 8, the scene comes back without it.
cocos2d::Scene* NameInputScene::createScene(int slot) {
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene == nullptr) return nullptr;
    if (NameInputScene* layer = create(slot)) scene->addChild(layer);
    return scene;
}

NameInputScene* NameInputScene::create(int slot) { return cocos2d::createWithInit<NameInputScene>(slot); }

// The touch handler is one shared instance, so it is reset when the screen goes as well as in
// init, and touches held on one screen do not carry over to the next.
NameInputScene::~NameInputScene() { PersistentTouchHandler::getInstance()->reset(); }

// Order matters here: the sprite frames are registered before buildLayout, which looks them up by
// name, and the updates are scheduled last, so that they run only for a complete screen.
bool NameInputScene::init(int nameSlot) {
    if (!cocos2d::Layer::init()) return false;
    // The field names slots 0-7 only; another slot has no name to enter.
    if (nameSlot < 0 || nameSlot >= nsNameEntry::kNameSlots) return false;
    slot = nameSlot;
    PersistentTouchHandler::getInstance()->reset();
    registerMenuSpriteFrames();
    resetName();
    buildLayout();
    // buildLayout returns nothing, so its success is read from these two members. The event
    // handlers use both without a null check and rely on this test.
    if (manager == nullptr || nameEdit == nullptr) return false;
    scheduleUpdate();
    return true;
}

// Prepares the stored name and marks the slot as opened. The current map is passed along because
// it decides whether the stored name is kept; without a game state nothing happens.
void NameInputScene::resetName() {
    if (gameWork == nullptr) return;
    nsNameEntry::resetNameForEntry(gameWork->commonData.names, slot, gameWork->playData.mapId);
}

// completeName cleans and limits the text before it is stored, so what is saved can differ from
// what was shown: "<b>" is cleaned to nothing and the slot's default name is stored instead.
void NameInputScene::applyName(const std::string& text) {
    if (gameWork == nullptr) return;
    nsNameEntry::storeName(gameWork->commonData.names, slot, nsNameEntry::completeName(slot, text));
}

// Builds the screen from back to front. Decorations and labels that cannot be made are skipped,
// but without the fit layer or the container it returns early, which leaves manager null and makes
// init fail.
void NameInputScene::buildLayout() {
    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    cocos2d::Layer* fit = createFitLayer(menuDesignSize);
    if (fit == nullptr) return;
    addChild(fit);
    container = cocos2d::Node::create();
    if (container == nullptr) return;
    // Moves the origin to the top edge of the design area, which the negative y values of the
    // layout constants count from.
    container->setPosition(cocos2d::Vec2(0, menuDesignSize.height));
    fit->addChild(container);

    if (cocos2d::Node* bar = nameEntryWindowBar(kNameEntryTitleBar, "menu/Win2")) container->addChild(bar);
    if (cocos2d::Label* title = createShadowLabel(kNameEntryTitlePosition, nameEntryMenuLine(kNameEntryTitleLine),
                                                  cocos2d::Vec2(0, 0.5f), kNameEntryFontSize)) {
        container->addChild(title);
    }
    if (cocos2d::Node* box = nameEntryWindowBar(kNameEntryFaceBox, "menu/Win3")) container->addChild(box);
    // The slot number picks the portrait: slot 3 shows "menu/Face3". A missing frame leaves the
    // box empty.
    if (cocos2d::Sprite* face = cocos2d::Sprite::createWithSpriteFrameName("menu/Face" + std::to_string(slot))) {
        face->setAnchorPoint(cocos2d::Vec2(0, 1));
        face->setPosition(kNameEntryFacePosition);
        container->addChild(face);
    }
    if (cocos2d::Node* box = nameEntryWindowBar(kNameEntryHelpBox, "menu/Win4")) {
        box->setScaleY(kNameEntryHelpBoxScaleY);
        container->addChild(box);
    }
    if (cocos2d::Label* help = createShadowLabel(kNameEntryHelpPosition, nameEntryStartText(kNameEntryHelpLine),
                                                 cocos2d::Vec2(0.5f, 0.5f), kNameEntryHelpFontSize)) {
        container->addChild(help);
    }
    const std::vector<std::string> notes = splitAtBackslash(
        inputWording(msgData, kNameEntryStartSlot, kNameEntryHelpNoteLine, kNameEntryHelpNoteKeyboardLine));
    // The start height depends on the number of lines, so the split has to come first.
    float y = notes.size() > 1 ? kNameEntryHelpNoteFirstY : kNameEntryHelpNoteSingleY;
    for (const std::string& note : notes) {
        if (cocos2d::Label* label = createShadowLabel(cocos2d::Vec2(kNameEntryHelpNoteX, y), note,
                                                      cocos2d::Vec2(0.5f, 0.5f), kNameEntryHelpFontSize)) {
            container->addChild(label);
        }
        y -= kNameEntryHelpNoteStep;
    }
    // The controls are added after the boxes and texts, so with equal z-order they are drawn on
    // top of them.
    buildControls();
}

// Creates the name field, the four focusable buttons and the on-screen keyboard, then the focus
// states and the manager. The states refer to the buttons, so the buttons come first. A missing
// button is tolerated, but a missing name field or manager ends the work early and init then
// fails.
void NameInputScene::buildControls() {
    const std::string defaultName = nsNameEntry::getDefaultName(slot);
    nameEdit = NameEdit::create(defaultName, kNameEntryNameFieldSize);
    if (nameEdit == nullptr) return;
    nameEdit->setPosition(kNameEntryNameFieldPosition);
    // The field starts with the default name, also when the stored name was
    // kept.
    nameEdit->setText(defaultName);
    container->addChild(nameEdit);

    // The order must match the positions and the button indices: the default-name button first,
    // confirm second.
    const int buttonLines[2] = {kNameEntryDefaultButtonLine, kNameEntryConfirmButtonLine};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = nameEntryCreateBarButton(nameEntryStartText(buttonLines[i]));
        if (buttons[i] == nullptr) continue;
        buttons[i]->setPosition(kNameEntryButtonPositions[i]);
        container->addChild(buttons[i]);
    }
    // An empty button of the same size and place as the name field lets the field take focus,
    // highlight and decide events like the other controls.
    if (cocos2d::ui::Layout* area = nameEntryBlankLayout(kNameEntryNameFieldSize)) {
        buttons[kFocusNameField] = nsMenu::CustomButton::create(area, nullptr, nullptr);
        if (buttons[kFocusNameField] != nullptr) {
            buttons[kFocusNameField]->setPosition(kNameEntryNameFieldPosition);
            if (cocos2d::Node* cursor = createFocusCursor(kNameEntryNameFieldSize)) {
                cursor->setAnchorPoint(cocos2d::Vec2(0, 0));
                buttons[kFocusNameField]->setFocusHighlight(cursor);
            }
            container->addChild(buttons[kFocusNameField]);
        }
    }
    keyboardWindow = buildSoftKeyboard();
    if (keyboardWindow != nullptr) {
        // The keyboard starts hidden. It is added before the icon button, so the icon is drawn
        // above it.
        keyboardWindow->setVisible(false);
        container->addChild(keyboardWindow);
    }
    cocos2d::Texture2D* icons = loadTexture("Extension/softkeyicon.png");
    cocos2d::Sprite* iconNormal =
        icons != nullptr ? cocos2d::Sprite::createWithTexture(icons, kNameEntryKeyboardIconNormal) : nullptr;
    cocos2d::Sprite* iconPressed =
        icons != nullptr ? cocos2d::Sprite::createWithTexture(icons, kNameEntryKeyboardIconPressed) : nullptr;
    // Without the texture an empty layout of 64 x 64 takes the icon's place, so the button still
    // works, only without a picture.
    cocos2d::Node* iconLook = iconNormal;
    if (iconLook == nullptr) iconLook = nameEntryBlankLayout(kNameEntryKeyboardIconNormal.size);
    // A sprite is placed by its centre, so (32, 32) makes the 64 x 64 picture fill the button from
    // corner to corner.
    if (iconNormal != nullptr) iconNormal->setPosition(kNameEntryKeyboardIconInset);
    if (iconPressed != nullptr) iconPressed->setPosition(kNameEntryKeyboardIconInset);
    buttons[kFocusKeyboardIcon] = iconLook != nullptr ? nsMenu::CustomButton::create(iconLook, iconPressed, nullptr)
                                                      : nullptr;
    if (buttons[kFocusKeyboardIcon] != nullptr) {
        buttons[kFocusKeyboardIcon]->setContentSize(kNameEntryKeyboardIconNormal.size);
        buttons[kFocusKeyboardIcon]->setPosition(kNameEntryKeyboardIconPosition);
        if (cocos2d::Node* cursor = createFocusCursor(kNameEntryKeyboardIconNormal.size)) {
            cursor->setAnchorPoint(cocos2d::Vec2(0, 0));
            buttons[kFocusKeyboardIcon]->setFocusHighlight(cursor);
        }
        container->addChild(buttons[kFocusKeyboardIcon]);
    }

    // Default and confirm side by side; the name field above them, the
    // keyboard icon below.
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    // Left and Right join the default and confirm buttons; the vertical moves are added by hand
    // below, because they lead to controls outside this row.
    nsMenu::linkFocusStates(*states, {buttons[kFocusDefault], buttons[kFocusConfirm]}, kFocusDefault, KeyEvent::Left,
                            KeyEvent::Right, false);
    for (int id : {kFocusNameField, kFocusKeyboardIcon}) {
        if (buttons[id] != nullptr) states->emplace(id, std::make_unique<nsMenu::FocusableState>(buttons[id]));
        else nsStateMachine::makeState((*states)[id]);
    }
    for (int id : {kFocusDefault, kFocusConfirm}) {
        // Checked after the linking, so a state made there is kept and only a missing one is
        // filled in.
        if (states->count(id) == 0) nsStateMachine::makeState((*states)[id]);
        nameEntryAddTransition(*states, id, KeyEvent::Up, kFocusNameField);
        nameEntryAddTransition(*states, id, KeyEvent::Down, kFocusKeyboardIcon);
    }
    // Coming back from above or below leads to confirm whichever button was left: Up from the
    // default button reaches the name field, and Down from there lands on confirm.
    nameEntryAddTransition(*states, kFocusNameField, KeyEvent::Down, kFocusConfirm);
    nameEntryAddTransition(*states, kFocusKeyboardIcon, KeyEvent::Up, kFocusConfirm);

    manager = nsMenu::nsInput::Manager::create();
    if (manager == nullptr) return;
    // The container is handed over here, so every state and transition has to be in it by now.
    manager->setStates(std::move(states));
    manager->alwaysShowFocus = true;
    // The first focus is set before the callback exists, so opening the screen does not run
    // onMenuEvent and play the focus sound.
    manager->setFocus(kFocusNameField);
    manager->setCallback([this](EventType type, int id) { onMenuEvent(type, id); });
    addChild(manager);
    // Set only after the manager exists, because endEditing uses it without a check. The field and
    // the manager are both nodes below this scene, so capturing this does not outlive it.
    nameEdit->onClose = [this] { endEditing(); };
    closeKeyboardCallback = [this] { closeSoftKeyboard(); };
    appendKeyCallback = [this](const std::string& text) { return appendKeyText(text); };
    eraseUnitCallback = [this] { eraseLastUnit(); };
    refreshLabelsCallback = [this] { refreshKeyLabels(); };
}

// Handles events from the manager and, for the Enter key, from pollEnterKey. A focus move or a
// decide first closes editing that is still open, which runs endEditing through onClose. Events
// other than these two are ignored.
void NameInputScene::onMenuEvent(EventType type, int id) {
    if (type == EventType::FocusMoved) {
        playMenuSound(0);
        if (nameEdit->isEditing()) nameEdit->setEditing(false);
        return;
    }
    if (type != EventType::Decide) return;
    if (nameEdit->isEditing()) nameEdit->setEditing(false);
    switch (id) {
    case kFocusDefault:
        playMenuSound(0);
        // Only the field changes here; the stored name waits for the confirmation.
        nameEdit->setText(nsNameEntry::getDefaultName(slot));
        break;
    case kFocusConfirm:
        // Closing calls onClose even when editing was already closed, so endEditing has resumed
        // the manager and enabled the buttons before the confirmation is requested. The request
        // waits a frame and then pauses the manager again for the dialog.
        nameEdit->setEditing(false);
        runNextFrame(this, [this] { requestConfirm(); });
        break;
    case kFocusNameField:
        // The on-screen keyboard is put away and its icon shown again before the field opens for
        // typing.
        if (keyboardOpen) {
            if (buttons[kFocusKeyboardIcon] != nullptr) buttons[kFocusKeyboardIcon]->setVisible(true);
            if (keyboardWindow != nullptr) keyboardWindow->setVisible(false);
            keyboardOpen = false;
        }
        playMenuSound(0);
        // Editing starts a frame later, so the manager finishes handling this decide event before
        // startEditing pauses it.
        runNextFrame(this, [this] { startEditing(); });
        break;
    case kFocusKeyboardIcon:
        if (keyboardOpen) keyboardOpen = false;
        else openSoftKeyboard();
        break;
    default: break;
    }
}

// Gives the input to the name field. The manager is paused before editing opens, so Left and Right
// move the text cursor and not the menu focus. The flag is cleared first, so that an Enter from an
// earlier edit cannot move the focus when this one ends.
void NameInputScene::startEditing() {
    focusConfirmAfterEditing = false;
    manager->paused = true;
    nameEdit->setEditing(true);
    setButtonsEnabled(false);
}

// Gives the input back to the menu, whatever closed the field. When pollEnterKey sees Enter
// released while the field is still open, it sets focusConfirmAfterEditing, and the later close
// moves the focus to confirm here. The flag is then cleared so that it serves one close only.
void NameInputScene::endEditing() {
    manager->paused = false;
    setButtonsEnabled(true);
    if (focusConfirmAfterEditing) manager->setFocus(kFocusConfirm);
    focusConfirmAfterEditing = false;
}

void NameInputScene::setButtonsEnabled(bool enabled) {
    // The name field's own button is left out, so it stays enabled during editing.
    for (int id : {kFocusDefault, kFocusConfirm, kFocusKeyboardIcon}) {
        if (buttons[id] != nullptr) buttons[id]->setEnabled(enabled);
    }
}

// Runs a frame after the decide on confirm. An empty name is refused with a sound and the manager
// keeps running, so the player can go on at once.
void NameInputScene::requestConfirm() {
    const std::string name = nameEdit->getText();
    if (name.empty()) {
        playMenuSound(3);  // the refusal sound
        return;
    }
    // The screen's manager stays paused while the dialog is open; onConfirmEvent resumes it when
    // the answer is no or cancel.
    manager->paused = true;
    showConfirmDialog(name);
}
