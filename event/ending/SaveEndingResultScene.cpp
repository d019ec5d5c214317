/*
 * Leads the player through a chain of dialogs after an ending: notices, the result text, then
 * whether to save, overwrite or skip. Each dialog takes its next step as a callback, which runs
 * after the dialog has been removed, so the methods call each other through showNotice and
 * askYesNo rather than in one loop. A game in a player slot is written directly; otherwise the
 * scene hands over to the save screen, learns the outcome from a custom event and resumes in
 * onEnter. Declining or failing leads back to the save question, and leaveToTitle is the way out.
 */
#include "event/ending/SaveEndingResultScene.h"

#include <memory>

#include "core/MsgData.h"
#include "core/state/CommonData.h"
#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "event/ending/ClearResultRules.h"
#include "event/ending/StaffRollRules.h"
#include "shell/MessageBox.h"
#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/ModalDialog.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace {

// The save screen's answer arrives under this name. The listener is added just before leaving for
// that screen and removed when the answer comes.
constexpr const char* kCsSaveLoadEvent = "saveLoadEvent";
constexpr int kCsResultFile = 65;
constexpr int kCsEndingTitleFile = 15;
constexpr int kCsEndingWordEntry = 66;
constexpr int kCsCrEndingBits = 0x3F;
constexpr int kCsCrSecretEnding = 13;
constexpr int kCsTitleAfterEnding = 3;  // the title's return code after an ending
constexpr int kCsDialogZ = 9999;
// A short wait that moves the reaction out of the input callback, so that a dialog is not removed
// while its own callback is still running.
constexpr float kCsCrReactDelay = 1.0f / 120.0f;
constexpr float kCsSavingMessageTime = 0.5f;

// Message lines of file 65.
constexpr int kCsResultHead = 63;
constexpr int kCsCountHead = 61;
constexpr int kCsCountTail = 62;
constexpr int kCsFirstClearLines[3] = {69, 70, 71};
constexpr int kCsItemLines[3] = {72, 73, 74};
constexpr int kCsSaveQuestion = 64;
constexpr int kCsSkipQuestion = 66;
constexpr int kCsOverwriteQuestion = 65;
constexpr int kCsSavingLines[2] = {67, 68};
constexpr int kCsErrorNotice = 25;
constexpr int kCsYesLine = 17;
constexpr int kCsNoLine = 18;

// Yes/no buttons.
constexpr float kCsButtonWidth = 120.0f;
constexpr float kCsButtonHeight = 34.0f;
constexpr float kCsButtonCap = 18.0f;
// Left edges: Yes covers 107 to 227 and No 253 to 373, a gap of 26, with the pair centred on 240.
constexpr float kCsYesX = 107.0f;
constexpr float kCsNoX = 253.0f;
// Negative because the container's origin lies at the top edge. With the anchor at its top left, a
// button covers -244 down to -278.
constexpr float kCsButtonsY = -244.0f;
constexpr float kCsButtonFont = 12.0f;

// Fills the shared command and processes it at once; without a sound port the request is dropped.
void crSound(uint8_t command, uint8_t p1, uint8_t p2) {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    port->soundPortCommand = {command, p1, p2, 0};
    processSoundPortCommand();
}
void crMenuSound() { crSound(soundcmd::kPlayEffectChannel1, 0, 0x80); }
void crStopMusic() { crSound(soundcmd::kPlayMusic, 0, 0xFF); }

// Puts a backslash between the lines, as in A\B\C, the same separator resultText uses before the
// count.
std::string joinLines(const int (&lines)[3]) {
    std::string s;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) s += '\\';
        s += SaveEndingResultScene::text(kCsResultFile, lines[i]);
    }
    return s;
}

// One answer button, anchored at its top-left corner: the bar and the
// label inside its own size, the focus frame over it.
nsMenu::CustomButton* createAnswerButton(cocos2d::SpriteFrame* bar, const std::string& label) {
    const cocos2d::Size size(kCsButtonWidth, kCsButtonHeight);
    cocos2d::ui::Layout* face = cocos2d::ui::Layout::create();
    if (face == nullptr) return nullptr;
    face->setContentSize(size);
    // The bar's pieces hang down from its origin: placed at the top edge.
    const cocos2d::Rect barRect(0.0f, size.height, size.width, size.height);
    if (cocos2d::Node* barNode = createTiledBarFromFrame(barRect, bar, kCsButtonCap, kCsButtonCap)) {
        face->addChild(barNode);
    }
    if (cocos2d::Label* text = createLabel(label, kCsButtonFont)) {
        text->setPosition(size.width / 2.0f, size.height / 2.0f);
        face->addChild(text);
    }
    cocos2d::ui::Layout* pressedFace = createColorLayout(nsMenu::pressedHighlightColor);
    // The pressed face may be missing; only the normal face and the button itself are required.
    if (pressedFace != nullptr) pressedFace->setContentSize(size);
    nsMenu::CustomButton* b = nsMenu::CustomButton::create(face, pressedFace, nullptr);
    if (b == nullptr) return nullptr;
    b->setContentSize(size);
    b->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    // Asked for at 119 x 33 and placed at (0, 1), the frame covers x 0 to 119 and y 1 to 34, flush
    // with the button's left and top edges.
    if (auto* cursor = createFocusCursor(cocos2d::Size(kCsButtonWidth - 1.0f, kCsButtonHeight - 1.0f))) {
        cursor->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        cursor->setPosition(0.0f, 1.0f);
        b->setFocusHighlight(cursor);
    }
    return b;
}

}  // namespace

cocos2d::Scene* SaveEndingResultScene::createScene() { return sceneWithLayer(create()); }

SaveEndingResultScene* SaveEndingResultScene::create() { return cocos2d::createWithInit<SaveEndingResultScene>(); }

SaveEndingResultScene::~SaveEndingResultScene() = default;

// Gives an empty string when there is no message data, so callers can build their dialogs without
// checking.
std::string SaveEndingResultScene::text(int file, int line) {
    return msgData != nullptr ? msgData->getText(file, line) : std::string();
}

bool SaveEndingResultScene::init() {
    if (!cocos2d::Layer::init()) return false;
    crStopMusic();
    registerWindowFrameSprites();
    registerMenuSpriteFrames();
    cocos2d::Layer* fit = createFitLayer(menuDesignSize);
    if (fit == nullptr) return false;
    addChild(fit);
    container = cocos2d::Node::create();
    if (container == nullptr) return false;
    // The origin is put at the top edge of the fitted layer, so dialog contents are placed with
    // negative y.
    container->setPosition(0.0f, fit->getContentSize().height);
    container->setContentSize(fit->getContentSize());
    fit->addChild(container);
    if (gameWork != nullptr) {
        CommonData& common = gameWork->commonData;
        common.clearedFlagCopy = 1;
        // The file is written only when the flag changes, so later clears do not touch it. A
        // failed write is logged and the prompts go on.
        if (common.configData.clearedFlag == 0) {
            common.configData.clearedFlag = 1;
            if (common.configData.save() != 0) std::fprintf(stderr, "clear result: common.bin could not be written\n");
        }
    }
    // Last, because the dialogs are added to the container created above.
    startPrompts();
    return true;
}

void SaveEndingResultScene::onEnter() {
    cocos2d::Node::onEnter();
    // Empty at the first entry, as onDecide sets it just before leaving for the save screen. It is
    // cleared before the call so that one trip to that screen resumes once, and the step may set
    // it anew.
    if (pendingOnEnter) {
        std::function<void()> run = std::move(pendingOnEnter);
        pendingOnEnter = nullptr;
        run();
    }
}

void SaveEndingResultScene::startPrompts() {
    if (gameWork == nullptr) return;
    CommonData& common = gameWork->commonData;
    // Kept in the scene because prepareClearData later resets the running game and needs the count
    // from before.
    clearCount = common.names.clearCount();
    // A reference, so the masking also clears the higher bits in the running game's own entry.
    int32_t& word = common.commonBlock[kCsEndingWordEntry];
    word &= kCsCrEndingBits;
    endingNumber = clearresult::endingNumber(word);
    // The first-clear notice is for a count of exactly 1 and an ending other than 13; otherwise
    // the result text comes first.
    if (endingNumber == kCsCrSecretEnding || clearCount != 1) {
        buildPrompt();
        return;
    }
    showNotice(joinLines(kCsFirstClearLines), [this]() { buildPrompt(); });
}

void SaveEndingResultScene::buildPrompt() {
    const int clears = gameWork != nullptr ? gameWork->commonData.names.clearCount() : clearCount;
    // The title of the ending as the staff roll recorded it: endings 1 and 2
    // by the variant the game reached.
    const int titleLine = gameWork != nullptr ? staffroll::endingTitleLineOf(gameWork->playData, endingNumber) : -1;
    // A negative line means there is no title to show, and the result text is built with an empty
    // one.
    const std::string title = titleLine >= 0 ? text(kCsEndingTitleFile, titleLine) : std::string();
    const std::string result =
        clearresult::resultText(text(kCsResultFile, kCsResultHead), endingNumber, title,
                                text(kCsResultFile, kCsCountHead), clears, text(kCsResultFile, kCsCountTail));
    // The item check runs once the result has been dismissed, so the item notice comes between the
    // result and the save question.
    showNotice(result, [this]() {
        if (gameWork != nullptr && clearresult::needsItemNotice(gameWork->commonData, endingNumber)) {
            showItemNotice();
        } else {
            askToSave();
        }
    });
}

void SaveEndingResultScene::showItemNotice() {
    showNotice(joinLines(kCsItemLines), [this]() { askToSave(); });
}

// The point the dialogs return to: refusing to skip or to overwrite, a failed write and a save
// screen left without saving all ask this again.
void SaveEndingResultScene::askToSave() {
    askYesNo(text(kCsResultFile, kCsSaveQuestion), [this](int answer) { onDecide(answer); });
}

void SaveEndingResultScene::onDecide(int answer) {
    // Answer 0 is yes; anything else, cancel included, leads to the skip question.
    if (answer != 0) {
        askToSkip();
        return;
    }
    // Without a game the slot is -1, which fails the test below just as the autosave slot 20 does.
    const int slot = gameWork != nullptr ? gameWork->commonData.currentSlot : -1;
    if (clearresult::writesStraightIntoSlot(slot)) {
        askToOverwrite();
        return;
    }
    // Done before the save screen opens, because that screen saves the running game. From here on
    // the running game is the clear result, even if the player returns without saving.
    if (gameWork != nullptr) clearresult::prepareClearData(gameWork->commonData, clearCount, endingNumber);
    // The listener and the resume step must both be in place before report(0) hands control to the
    // scene flow; otherwise the answer or the return would go unnoticed.
    getEventDispatcher()->addCustomEventListener(kCsSaveLoadEvent,
                                                 [this](cocos2d::EventCustom* e) { onSaveLoadEvent(e); });
    pendingOnEnter = [this]() { onReturnFromSave(); };
    report(0);
}

// Here yes means leaving for the title without saving, and no goes back to the save question.
void SaveEndingResultScene::askToSkip() {
    askYesNo(text(kCsResultFile, kCsSkipQuestion), [this](int answer) {
        if (answer != 0) askToSave();
        else leaveToTitle();
    });
}

void SaveEndingResultScene::askToOverwrite() {
    askYesNo(text(kCsResultFile, kCsOverwriteQuestion), [this](int answer) {
        if (answer != 0) {
            askToSave();
            return;
        }
        // A failed write shows the error notice and then asks again, so the player can retry or
        // skip.
        if (writeClear()) showSavingMessages();
        else showNotice(text(kCsResultFile, kCsErrorNotice), [this]() { askToSave(); });
    });
}

bool SaveEndingResultScene::writeClear() {
    if (gameWork == nullptr) return false;
    return clearresult::writeClearToSlot(gameWork->commonData, gameWork->commonData.currentSlot, endingNumber);
}

void SaveEndingResultScene::onSaveLoadEvent(cocos2d::EventCustom* event) {
    // The save screen's int is read whole: non-zero means the clear result was saved.
    const int* value = event != nullptr ? static_cast<const int*>(event->getUserData()) : nullptr;
    // A missing event or missing data counts as not saved; a value such as 5 is stored as 1.
    saveLoadResult = value != nullptr && *value != 0 ? 1 : 0;
    // Removed after one answer, so that another trip to the save screen does not add a second
    // listener beside this one.
    getEventDispatcher()->removeCustomEventListeners(kCsSaveLoadEvent);
}

void SaveEndingResultScene::onReturnFromSave() {
    if (saveLoadResult == 0) {
        askToSave();
        return;
    }
    // This runs inside onEnter, so the move to the title waits for an action rather than changing
    // scenes while this one is being entered. Hiding the layer keeps it from being seen meanwhile.
    setVisible(false);
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kCsCrReactDelay),
                                        cocos2d::CallFunc::create([this]() { leaveToTitle(); })));
}

void SaveEndingResultScene::leaveToTitle() {
    // The return code for the title is set only when the save screen reported a save.
    if (saveLoadResult != 0 && gameWork != nullptr) {
        gameWork->commonData.titleReturnCode = kCsTitleAfterEnding;
        gameWork->commonData.commonBlock[kCsEndingWordEntry] &= kCsCrEndingBits;
    }
    crStopMusic();
    report(1);
}

// The number picks the way on: onDecide passes 0 to reach the save screen, leaveToTitle passes 1.
void SaveEndingResultScene::report(int result) { SceneFlow::advance(result); }

void SaveEndingResultScene::showSavingMessages() {
    cocos2d::Node* node = cocos2d::Node::create();
    // The slot is already written at this point, so without a node for the messages the scene
    // simply moves on.
    if (node == nullptr || container == nullptr) {
        leaveToTitle();
        return;
    }
    container->addChild(node);
    // Created without a callback, so a press does not shorten the messages.
    nsMenu::CustomButton* backdrop = nsMenu::createModalDialog(nullptr, nullptr);
    if (backdrop != nullptr) addChild(backdrop, kCsDialogZ);
    cocos2d::Node* first = createMessageBox(node, text(kCsResultFile, kCsSavingLines[0]));
    // The first message stands for 0.5 s, the second for another 0.5 s, and the title follows
    // after 1 s. The sequence runs on node, so the captured node exists whenever a step runs.
    node->runAction(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(kCsSavingMessageTime), cocos2d::CallFunc::create([node, first]() {
            if (first != nullptr) first->removeFromParent();
            createMessageBox(node, text(kCsResultFile, kCsSavingLines[1]));
        }),
        cocos2d::DelayTime::create(kCsSavingMessageTime), cocos2d::CallFunc::create([this]() { leaveToTitle(); })));
}

// Shows a message until it is dismissed, then runs next. If no node can be made, next runs at once
// so that the chain of dialogs does not stall.
void SaveEndingResultScene::showNotice(const std::string& message, std::function<void()> next) {
    cocos2d::Node* node = cocos2d::Node::create();
    if (node == nullptr || container == nullptr) {
        if (next) next();
        return;
    }
    container->addChild(node);
    createMessageBox(node, message);
    // Shared because std::function copies its captures: each copy must see the same flag, or a
    // second press during the short delay would run next twice.
    auto done = std::make_shared<bool>(false);
    nsMenu::CustomButton* backdrop = nsMenu::createModalDialog(
        nullptr, [this, node, next, done](nsMenu::CustomButton* self, nsMenu::nsInput::EventType, int) {
            if (*done) return;
            *done = true;
            // Run on the scene, not on node, since the action removes node and the backdrop. next
            // comes last, so a dialog it opens does not share the screen with this one.
            runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kCsCrReactDelay),
                                                cocos2d::CallFunc::create([node, self, next]() {
                                                    crMenuSound();
                                                    node->removeFromParent();
                                                    self->removeFromParent();
                                                    if (next) next();
                                                })));
        });
    if (backdrop != nullptr) addChild(backdrop, kCsDialogZ);
}

// Shows a message with two buttons and passes next 0 for yes or 1 for no. Cancel counts as 1, and
// so does a dialog that cannot be built, so nothing is saved or overwritten without an answer.
void SaveEndingResultScene::askYesNo(const std::string& message, std::function<void(int)> next) {
    cocos2d::Node* node = cocos2d::Node::create();
    if (node == nullptr || container == nullptr) {
        if (next) next(1);
        return;
    }
    container->addChild(node);
    createMessageBox(node, message);
    std::vector<nsMenu::CustomButton*> buttons;
    const float xs[2] = {kCsYesX, kCsNoX};
    const int lines[2] = {kCsYesLine, kCsNoLine};
    cocos2d::SpriteFrame* bar = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("menu/GWin3");
    for (int i = 0; i < 2; ++i) {
        nsMenu::CustomButton* b = createAnswerButton(bar, text(kCsResultFile, lines[i]));
        if (b == nullptr) continue;
        b->setPosition(xs[i], kCsButtonsY);
        node->addChild(b);
        buttons.push_back(b);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    // The order of the buttons gives the answers: Yes is first and stands for 0, No is second and
    // stands for 1.
    linkFocusStates(*states, buttons, 0, nsMenu::nsInput::KeyEvent::Left, nsMenu::nsInput::KeyEvent::Right, false);
    nsMenu::nsInput::Manager* manager = nsMenu::nsInput::Manager::create();
    if (manager == nullptr) {
        // Without a manager nothing could answer, so the message is taken down before the no is
        // passed on.
        node->removeFromParent();
        if (next) next(1);
        return;
    }
    manager->setStates(std::move(states));
    // The focus starts on No, so confirming straight away declines the question.
    manager->setFocus(1);
    auto done = std::make_shared<bool>(false);
    manager->setCallback([this, node, next, done](nsMenu::nsInput::EventType type, int value) {
        // Once an answer is given, later input is ignored, focus moves and their sound included,
        // until the dialog is gone.
        if (*done) return;
        if (type == nsMenu::nsInput::EventType::FocusMoved) {
            crMenuSound();
            return;
        }
        if (type != nsMenu::nsInput::EventType::Decide && type != nsMenu::nsInput::EventType::Cancel) return;
        *done = true;
        crMenuSound();
        // Cancel gives 1 wherever the focus stands; a decision gives the value reported with it.
        const int answer = type == nsMenu::nsInput::EventType::Cancel ? 1 : value;
        // The manager whose callback is running is a child of node, so node is removed in a later
        // step. The scene runs the action because node would take its own actions with it.
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kCsCrReactDelay),
                                            cocos2d::CallFunc::create([node, next, answer]() {
                                                node->removeFromParent();
                                                if (next) next(answer);
                                            })));
    });
    // As a child of node, the manager stops taking input when the dialog is removed.
    node->addChild(manager);
}
