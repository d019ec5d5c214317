// The confirmation dialog of the name entry: "is this the name?" with the
// chosen name, and two choices that open on the second one.
#include <memory>
#include <vector>

#include "core/MsgData.h"
#include "core/files/UiTextureCache.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "menu/nameentry/NameInputScene.h"
#include "shell/MessageBox.h"
#include "shell/SceneFlow.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ModalDialog.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace {

using nsMenu::nsInput::EventType;

constexpr int kNameConfirmMenuSlot = 35;              // "menu"
constexpr int kNameConfirmQuestionLine = 218;         // the question, "<NAME>" standing for the name
constexpr int kNameConfirmStartSlot = 65;             // "start"
constexpr int kNameConfirmChoiceLines[2] = {17, 18};  // yes, no
// Both the index into the choice arrays and the focus id of "no"; onConfirmEvent takes id 0 as
// yes.
constexpr int kNameConfirmNoChoice = 1;
constexpr int kNameConfirmDialogZOrder = 9999;
const cocos2d::Color4B kNameConfirmDimColour(0, 0, 0, 192);

const cocos2d::Size kNameConfirmWindowSize(300, 135);
// The window sits centred, 30 points above the middle of the screen.
constexpr float kNameConfirmWindowRaise = 30.0f;
// Positions are in the window's own coordinates, with y upwards: x 150 is the middle of its 300
// points, and question lines follow at 107.5, 91.5 and 75.5, above the first choice at 48.
const cocos2d::Vec2 kNameConfirmFirstLinePosition(150, 107.5f);
constexpr float kNameConfirmLineStep = 16.0f;
constexpr float kNameConfirmFontSize = 12.0f;
const cocos2d::Size kNameConfirmChoiceSize(50, 20);
const cocos2d::Vec2 kNameConfirmChoicePositions[2] = {cocos2d::Vec2(150, 48), cocos2d::Vec2(150, 32)};
const cocos2d::Vec2 kNameConfirmChoiceCursorPosition(-8, 6);
// "title/Cursor", the choice cursor, cut from the UI texture "yazirushi".
const cocos2d::Rect kNameConfirmChoiceCursorRegion(110, 66, 32, 24);

// The choice cursor frame, registered here when no earlier screen did.
void nameConfirmRegisterChoiceCursor() {
    // The lookup makes repeated openings harmless: once the frame is in the shared cache, nothing
    // is registered again. The prefix "title/" and the name "Cursor" together form the key that
    // nameConfirmCreateChoice asks for.
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    if (cache->getSpriteFrameByName("title/Cursor") != nullptr) return;
    const SpriteFrameDef def{"Cursor", getUiTexture("yazirushi"), kNameConfirmChoiceCursorRegion};
    registerSpriteFrames(&def, 1, "title/");
}

// Builds a choice whose two looks are fully transparent, so only its label and the focus cursor
// are seen and the layouts just give it an area. The normal look is required; a missing pressed
// look, cursor or label still leaves a working button.
nsMenu::CustomButton* nameConfirmCreateChoice(const std::string& text) {
    cocos2d::ui::Layout* normal = createColorLayout(cocos2d::Color4B(0, 0, 0, 0));
    cocos2d::ui::Layout* pressed = createColorLayout(cocos2d::Color4B(0, 0, 0, 0));
    if (normal == nullptr) return nullptr;
    normal->setContentSize(kNameConfirmChoiceSize);
    if (pressed != nullptr) pressed->setContentSize(kNameConfirmChoiceSize);
    nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, pressed, nullptr);
    if (button == nullptr) return nullptr;
    button->setContentSize(kNameConfirmChoiceSize);
    button->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    if (cocos2d::Sprite* cursor = cocos2d::Sprite::createWithSpriteFrameName("title/Cursor")) {
        cursor->setPosition(kNameConfirmChoiceCursorPosition);
        button->setFocusHighlight(cursor);
    }
    if (cocos2d::Label* label =
            createShadowLabel(cocos2d::Vec2(kNameConfirmChoiceSize.width / 2, kNameConfirmChoiceSize.height / 2), text,
                              cocos2d::Vec2(0.5f, 0.5f), kNameConfirmFontSize)) {
        button->addChild(label, 1);
    }
    return button;
}

}  // namespace

// Builds the dialog as one subtree under confirmDialog, so that removing this node takes the
// window, the choices and the input manager with it. The caller, requestConfirm, has already
// paused the screen's own manager. The name is kept in confirmName because it is stored only
// later, when the answer arrives.
void NameInputScene::showConfirmDialog(const std::string& name) {
    registerWindowFrameSprites();
    nameConfirmRegisterChoiceCursor();
    confirmName = name;
    confirmDialog = cocos2d::Node::create();
    if (confirmDialog == nullptr) return;
    addChild(confirmDialog, kNameConfirmDialogZOrder);
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    const cocos2d::Size visible = director->getVisibleSize();
    if (cocos2d::ui::Layout* dim = createColorLayout(kNameConfirmDimColour)) {
        dim->setContentSize(visible);
        dim->setAnchorPoint(cocos2d::Vec2(0, 0));
        dim->setPosition(origin);
        confirmDialog->addChild(dim);
    }
    if (nsMenu::CustomButton* backdrop = nsMenu::createModalDialog(nullptr, nullptr)) confirmDialog->addChild(backdrop);

    // The window is placed by its top-left corner. With a visible area of 480 x 320 at origin 0, x
    // is 240 - 150 = 90 and y is 160 + 67.5 + 30 = 257.5.
    const cocos2d::Vec2 topLeft =
        origin + cocos2d::Vec2(visible.width / 2 - kNameConfirmWindowSize.width / 2,
                               visible.height / 2 + kNameConfirmWindowSize.height / 2 + kNameConfirmWindowRaise);
    cocos2d::Node* window = createFramedWindow(confirmDialog, topLeft.x, topLeft.y, kNameConfirmWindowSize.width,
                                               kNameConfirmWindowSize.height);
    if (window == nullptr) return;
    const std::string question =
        msgData != nullptr ? msgData->getLine(kNameConfirmMenuSlot, kNameConfirmQuestionLine) : std::string();
    cocos2d::Vec2 at = kNameConfirmFirstLinePosition;
    // The question is split before the name goes in, so a backslash typed in the name does not
    // start a new line. Each line is a copy, since the tag is replaced in it; 6 is the length of
    // "<NAME>", and only the first tag of a line is replaced.
    for (std::string line : splitAtBackslash(question)) {
        if (const size_t tag = line.find("<NAME>"); tag != std::string::npos) line.replace(tag, 6, name);
        if (cocos2d::Label* label = createShadowLabel(at, line, cocos2d::Vec2(0.5f, 0.5f), kNameConfirmFontSize)) {
            window->addChild(label);
        }
        // The step down happens even when a label could not be made, so later lines keep their
        // places.
        at.y -= kNameConfirmLineStep;
    }
    std::vector<nsMenu::CustomButton*> choices;
    for (int i = 0; i < 2; ++i) {
        const std::string text =
            msgData != nullptr ? msgData->getText(kNameConfirmStartSlot, kNameConfirmChoiceLines[i]) : std::string();
        nsMenu::CustomButton* choice = nameConfirmCreateChoice(text);
        if (choice != nullptr) {
            choice->setPosition(kNameConfirmChoicePositions[i]);
            window->addChild(choice);
        }
        // A missing choice is pushed as null too, so that the index in this list stays the focus
        // id: 0 for yes, 1 for no.
        choices.push_back(choice);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    nsMenu::linkVerticalFocusStates(*states, choices, 0, false);
    for (int i = 0; i < 2; ++i) {
        // An id that got no state from the linking receives a plain one, so both ids exist before
        // the focus is set on one of them.
        if (states->count(i) == 0) nsStateMachine::makeState((*states)[i]);
    }
    confirmManager = nsMenu::nsInput::Manager::create();
    if (confirmManager == nullptr) return;
    confirmManager->setStates(std::move(states));
    confirmManager->setFocus(kNameConfirmNoChoice);
    if (nsStateMachine::State* no = confirmManager->getState(kNameConfirmNoChoice)) no->setFocused(true);
    // Capturing this is sound because the manager hangs below confirmDialog, itself a child of
    // this scene, and the node tree owns them.
    confirmManager->setCallback([this](EventType type, int id) { onConfirmEvent(type, id); });
    confirmDialog->addChild(confirmManager);
}

// Answers the dialog. Events come from confirmManager's callback and, for the Enter key, straight
// from pollEnterKey with the focused id.
void NameInputScene::onConfirmEvent(EventType type, int id) {
    if (type == EventType::FocusMoved) {
        playMenuSound(0);
        return;
    }
    if (type != EventType::Decide && type != EventType::Cancel) return;
    // Pausing comes before the deferred work: pollEnterKey checks this flag, so an Enter released
    // before the dialog is gone does not answer a second time.
    confirmManager->paused = true;
    playMenuSound(type == EventType::Decide ? 1 : 2);
    // Cancel counts as no even while the focus is on yes.
    const bool confirmed = type == EventType::Decide && id == 0;
    // The dialog is removed a frame later because this code can be running inside the callback of
    // confirmManager, which is a child of the dialog and would be destroyed during its own call.
    runNextFrame(this, [this, confirmed] {
        if (confirmDialog != nullptr) {
            confirmDialog->removeFromParent();
            confirmDialog = nullptr;
            // Both pointers are cleared together: pollEnterKey takes a non-null confirmManager to
            // mean that the dialog has the input.
            confirmManager = nullptr;
        }
        if (confirmed) {
            playMenuSound(0);
            // The name is stored before the flow advances, and the screen's manager stays paused
            // on this path.
            applyName(confirmName);
            SceneFlow::advance(0);
            return;
        }
        // After no or cancel the entry screen takes input again, with the typed name still in the
        // field.
        manager->paused = false;
    });
}
