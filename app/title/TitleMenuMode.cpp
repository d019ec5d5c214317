/*
 * Runs the title menu: it picks the entries to offer from the save files and game state, shows
 * them with a footer, and carries out the chosen one. enter builds everything under one retained
 * container, and dropContainer tears it down again and clears every pointer into it. The menu's
 * manager sends choices to onItem, which either advances the scene flow or opens the settings page
 * or the quit question on top. Those two and the notice about damaged saves pause the menu's
 * manager while they are open, so that only one of them reacts to input.
 */
#include "app/title/TitleMenuMode.h"

#include <memory>
#include <new>
#include <vector>

#include "app/FrontEndSound.h"
#include "app/title/TitleCurves.h"
#include "core/MsgData.h"
#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "menu/saveload/SaveLoadRules.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "shell/MessageBox.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ModalDialog.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/InputWording.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

using nsMenu::CustomButton;
using nsMenu::nsInput::EventType;
using nsMenu::nsInput::Manager;

namespace {

constexpr uint32_t kCursorSound = 0x18008000;  // effect 0
// Slots 0 to 19 are searched for a save; the autosave slot is inspected separately.
constexpr int kSlotCount = 20;
// Entry positions count down from titleTop. With all seven entries shown the rows run from 160 to
// 268, inside the 320-point band.
constexpr int kFirstEntryY = 160;
constexpr int kEntrySpacing = 18;
// Footer positions are plain heights in the container: the first line hangs from 40, the next from
// 28.
constexpr int kFooterY = 40;
constexpr int kFooterSpacing = 12;
// The keyboard player's wording of the footer (line 4 of "start"); a data set
// without it shows line 4 to every player.
constexpr int kFooterKeyboardLine = 202;
// The entries are added without a z order of their own, so the settings page covers them, and a
// question or notice covers both.
constexpr int kSettingsPageZ = 20;
constexpr int kQuestionZ = 9999;
// Out of 255, so the scene behind stays about a quarter visible.
constexpr int kQuestionShade = 192;
// The kept-aside notice names this many slots, then says how many more.
constexpr size_t kNoticeSlotsNamed = 2;
constexpr float kNoticeButtonY = 20.0f;

// Message slot and line of each entry's text.
struct EntryText {
    int slot;
    int line;
};
// Indexed by entry id, so a row's place here must match the value of its kTitleEntry constant.
constexpr EntryText kEntryTexts[kTitleEntryCount] = {{65, 3}, {65, 0}, {65, 1}, {65, 2}, {65, 6}, {35, 36}, {58, 4}};

std::string messageText(int slot, int line) { return msgData != nullptr ? msgData->getText(slot, line) : ""; }
std::string messageLine(int slot, int line) { return msgData != nullptr ? msgData->getLine(slot, line) : ""; }

// There is no range check: id must be from 0 to kTitleEntryCount - 1. The quit entry alone is
// fetched with getLine, the others with getText.
std::string entryText(int id) {
    const EntryText& text = kEntryTexts[id];
    return id == kTitleEntryQuit ? messageLine(text.slot, text.line) : messageText(text.slot, text.line);
}

// A transparent layout of size, the face of an invisible button.
cocos2d::ui::Layout* clearFace(float width, float height) {
    cocos2d::ui::Layout* face = cocos2d::ui::Layout::create();
    if (face == nullptr) return nullptr;
    face->setContentSize(cocos2d::Size(width, height));
    face->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
    face->setBackGroundColor(cocos2d::Color3B(0, 0, 0));
    // Opacity 0 hides the colour while the layout keeps its size.
    face->setBackGroundColorOpacity(0);
    return face;
}

// A quit-question answer: transparent 50 x 20, the title cursor at its left.
CustomButton* createAnswerButton(const std::string& text) {
    CustomButton* button = CustomButton::create(clearFace(50, 20), clearFace(50, 20), nullptr);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    const cocos2d::Size size = button->getContentSize();
    if (cocos2d::Sprite* cursor = cocos2d::Sprite::createWithSpriteFrameName("title/Cursor")) {
        cursor->setPosition(-8.0f, size.height * 0.5f - 4.0f);
        button->setFocusHighlight(cursor);
    }
    if (cocos2d::Label* label = createShadowLabel(cocos2d::Vec2(size.width * 0.5f, size.height * 0.5f), text,
                                                  cocos2d::Vec2(0.5f, 0.5f), 12.0f)) {
        button->addChild(label);
    }
    return button;
}

}  // namespace

// Reads the save files afresh on each call. In enter it must run after damaged slots have been
// kept aside, because the numbered slots are tested only for existence, not for being loadable.
TitleMenuFacts currentTitleMenuFacts() {
    TitleMenuFacts facts;
    // A damaged autosave is never offered to go on with.
    facts.autoSaveExists = inspectSaveSlot(kAutoSaveSlot) == SaveSlotState::Loadable;
    // The search ends at the first save found, since only whether one exists matters.
    for (int slot = 0; slot < kSlotCount && !facts.slotSaveExists; ++slot) facts.slotSaveExists = existsSaveFile(slot);
    // Without gameWork these two facts keep their default values.
    if (gameWork != nullptr) {
        facts.cleared = gameWork->commonData.clearedFlagCopy != 0;
        facts.lastSavedSlot = gameWork->commonData.configData.lastSavedSlot;
    }
    return facts;
}

// Four entries need no condition, so the menu is not empty even without saves. An unknown id
// counts as hidden.
bool isTitleEntryShown(int id, const TitleMenuFacts& facts) {
    switch (id) {
    case kTitleEntryResume: return facts.autoSaveExists;
    case kTitleEntryLoad: return facts.slotSaveExists;
    case kTitleEntryNewGamePlus: return facts.cleared;
    case kTitleEntryNewGame:
    case kTitleEntryGallery:
    case kTitleEntrySettings:
    case kTitleEntryQuit: return true;
    default: return false;
    }
}

// Each answer is an entry that isTitleEntryShown accepts for the same facts, so focus does not
// start on a hidden one. If the last save was the autosave and it is no longer loadable, the
// result is New Game, even when a numbered slot holds a save.
int titleFirstFocus(const TitleMenuFacts& facts) {
    if (facts.lastSavedSlot == kAutoSaveSlot) return facts.autoSaveExists ? kTitleEntryResume : kTitleEntryNewGame;
    if (facts.slotSaveExists) return kTitleEntryLoad;
    if (facts.cleared) return kTitleEntryNewGamePlus;
    return kTitleEntryNewGame;
}

CustomButton* createTitleButton(const std::string& text) {
    CustomButton* button = CustomButton::create(clearFace(110, 18), clearFace(110, 18), nullptr);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    button->hideNormal = true;
    if (cocos2d::Sprite* cursor = cocos2d::Sprite::createWithSpriteFrameName("title/Cursor")) {
        cursor->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        // Left of the button's own edge, so the cursor does not cover the label, which starts at x
        // = 0.
        cursor->setPosition(-20.0f, 0.0f);
        button->setFocusHighlight(cursor);
    }
    const float half = button->getContentSize().height * 0.5f;
    if (cocos2d::Label* label = createShadowLabel(cocos2d::Vec2(0.0f, half), text, cocos2d::Vec2(0.0f, 0.5f), 14.0f)) {
        button->addChild(label);
    }
    // Called last, when hideNormal, the highlight and the label are all set.
    button->updateVisual();
    return button;
}

// Gives up the reference taken in enter if leave has not done so. dropContainer sets container to
// null, so it is not released twice.
TitleMenuMode::~TitleMenuMode() {
    if (container != nullptr) container->release();
}

// The pointers cleared here are not retained on their own: their nodes hang under container and
// may go with it, so each one must be reset. A second call does nothing, which lets both enter and
// leave use it freely.
void TitleMenuMode::dropContainer() {
    if (container == nullptr) return;
    container->removeFromParent();
    container->release();
    container = nullptr;
    manager = nullptr;
    questionManager = nullptr;
    question = nullptr;
    notice = nullptr;
    noticeManager = nullptr;
    settingsPage = nullptr;
    for (CustomButton*& button : buttons) button = nullptr;
}

void TitleMenuMode::enter() {
    // Entering again without leave would otherwise lose the old container along with its
    // reference.
    dropContainer();
    container = cocos2d::Node::create();
    if (container == nullptr) return;
    // create returns an autoreleased node; this reference keeps it valid for the mode even if the
    // scene drops it.
    container->retain();
    scene->addChild(container, 2);
    // Before the entries are chosen: a slot kept aside offers nothing.
    const std::vector<nsMenu::KeptAsideSlot> kept = nsMenu::keepDamagedSlotsAside();
    buildMenu();

    const float x = currentTitleGeometry().offX + 240.0f;
    float y = kFooterY;
    for (const std::string& piece : splitAtBackslash(inputWording(msgData, 65, 4, kFooterKeyboardLine))) {
        addTextLabel(piece, cocos2d::Vec2(x, y), cocos2d::Vec2(0.5f, 1.0f), container, 12.0f, true);
        y -= kFooterSpacing;
    }
    // Comes after buildMenu, because the notice pauses the manager made there.
    if (!kept.empty()) openKeptAsideNotice(kept);
}

void TitleMenuMode::leave() { dropContainer(); }

// Null for an id out of range, for a hidden entry and while no menu is built.
CustomButton* TitleMenuMode::getButton(int id) const {
    return id >= 0 && id < kTitleEntryCount ? buttons[id] : nullptr;
}

void TitleMenuMode::buildMenu() {
    const TitleMenuFacts facts = currentTitleMenuFacts();
    const TitleGeometry geometry = currentTitleGeometry();
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    // Hidden entries stay null at their own index, so the ids the manager reports are the entry
    // ids that onItem switches on.
    std::vector<CustomButton*> shown(kTitleEntryCount, nullptr);
    int y = kFirstEntryY;
    for (int id = 0; id < kTitleEntryCount; ++id) {
        // A hidden entry leaves no gap, as y moves on only after a button is placed: six shown
        // entries run from 160 to 250.
        if (!isTitleEntryShown(id, facts)) continue;
        CustomButton* button = createTitleButton(entryText(id));
        if (button == nullptr) continue;
        button->setPosition(geometry.offX + 240.0f, geometry.titleTop - static_cast<float>(y));
        container->addChild(button);
        buttons[id] = button;
        shown[static_cast<size_t>(id)] = button;
        y += kEntrySpacing;
    }
    nsMenu::linkVerticalFocusStates(*states, shown, 0, false);

    manager = Manager::create();
    if (manager == nullptr) return;
    manager->setStates(std::move(states));
    manager->alwaysShowFocus = true;
    // Uses the same facts as the loop above, so the entry in focus is one of those offered.
    manager->setFocus(titleFirstFocus(facts));
    manager->setCallback([this](EventType type, int id) {
        if (type == EventType::Decide) {
            sendSoundPortWord(kCursorSound);
            // A final choice switches the menu off, so a second press cannot start another one.
            // manager is tested after onItem because dropContainer sets it to null if the mode was
            // left in between. Cancel has no effect here.
            if (onItem(id) && manager != nullptr) manager->deactivate();
        } else if (type == EventType::FocusMoved) {
            sendSoundPortWord(kCursorSound);
        }
    });
    container->addChild(manager);
}

// Returns true when the choice leaves the menu and false when the menu stays in place beneath a
// page or question. The caller uses this to decide whether to deactivate the manager.
bool TitleMenuMode::onItem(int id) {
    switch (id) {
    case kTitleEntryResume:
        SceneFlow::advance(3);
        stopMusicNow();
        return true;
    case kTitleEntryNewGame:
        // The reset comes before advance, so whatever advance starts already finds the new game's
        // data.
        if (gameWork != nullptr) {
            gameWork->commonData.initNewGame();
            gameWork->commonData.initNewGameWorld();
            gameWork->playData.mapId = 0;
            // A new game plays the opening credits; loads and the demo do not.
            gameWork->commonData.titleReturnCode = 0;
        }
        SceneFlow::advance(0);
        stopMusicNow();
        return true;
    case kTitleEntryLoad:
        SceneFlow::advance(2);
        stopMusicNow();
        return true;
    case kTitleEntryNewGamePlus:
        SceneFlow::advance(4);
        stopMusicNow();
        return true;
    case kTitleEntryGallery:
        // The one choice that leaves the menu without stopping the music.
        SceneFlow::advance(5);
        return true;
    case kTitleEntrySettings:
        openSettings();
        return false;
    case kTitleEntryQuit:
        openQuitQuestion();
        return false;
    default:
        return false;
    }
}

void TitleMenuMode::openSettings() {
    // A page that is already open blocks a second one; the result callback clears settingsPage
    // again.
    if (container == nullptr || settingsPage != nullptr) return;
    stopMusicNow();
    auto* page = new (std::nothrow) nsMenu::MenuNodeConfigSteam(1);
    if (page == nullptr) return;
    if (!page->init()) {
        // The page is not in the autorelease pool yet, so it can be deleted directly. After
        // autorelease that would free it twice.
        delete page;
        return;
    }
    page->autorelease();
    settingsPage = page;
    if (manager != nullptr) manager->paused = true;
    page->resultCallback = [this](int result) {
        // Any result other than 0 leaves the page open.
        if (result != 0) return;
        if (manager != nullptr) manager->paused = false;
        cocos2d::Node* closing = settingsPage;
        // Cleared before the page is removed, so nothing can reach the closing page through this
        // field.
        settingsPage = nullptr;
        if (closing != nullptr) {
            // The page (and this callback) stay alive until the end of the
            // frame: the page may still be running the code that called us.
            closing->retain();
            closing->removeFromParent();
            closing->autorelease();
        }
        SceneFlow::advance(11);
    };
    // The container now holds the page; until here only the autorelease pool kept it alive.
    container->addChild(page, kSettingsPageZ);
}

void TitleMenuMode::openQuitQuestion() {
    if (container == nullptr || question != nullptr) return;
    registerMenuSpriteFrames();
    registerWindowFrameSprites();
    if (manager != nullptr) manager->paused = true;

    cocos2d::Node* box = nullptr;
    question = addModalBox(messageLine(58, 5), true, &box);
    if (question == nullptr) return;
    const cocos2d::Size boxSize = box->getContentSize();

    std::vector<CustomButton*> answers;
    for (int k = 0; k < 2; ++k) {
        CustomButton* answer = createAnswerButton(messageText(65, 17 + k));
        if (answer != nullptr) {
            answer->setPosition(boxSize.width * 0.5f, k == 0 ? 48.0f : 32.0f);
            box->addChild(answer);
        }
        // Null is stored too, so the index stays the answer's id and id 0 still means quit.
        answers.push_back(answer);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    nsMenu::linkVerticalFocusStates(*states, answers, 0, false);
    questionManager = Manager::create();
    if (questionManager == nullptr) return;
    questionManager->setStates(std::move(states));
    // Focus starts on the answer that only closes the question, so pressing Decide twice on the
    // quit entry does not end the game.
    questionManager->setFocus(1);
    if (nsStateMachine::State* state = questionManager->getState(1)) state->setFocused(true);
    questionManager->setCallback([this](EventType type, int id) {
        if (type == EventType::Decide || type == EventType::Cancel) {
            // Paused before acting, so no further input reaches a question that has been answered.
            if (questionManager != nullptr) questionManager->paused = true;
            playMenuSound(type == EventType::Decide ? 1 : 2);
            // Only Decide on answer 0 ends the program. Cancel closes the question even when
            // answer 0 has the focus.
            if (type == EventType::Decide && id == 0) {
                cocos2d::Director::getInstance()->end();
            } else {
                closeQuestion();
            }
        } else if (type == EventType::FocusMoved) {
            sendSoundPortWord(kCursorSound);
        }
    });
    question->addChild(questionManager);
}

// Returns the whole layer, which the caller removes to close the box, and gives the window through
// box as the parent for buttons. box is written only on success, so check the result before using
// it. container must not be null.
cocos2d::Node* TitleMenuMode::addModalBox(const std::string& text, bool small, cocos2d::Node** box) {
    cocos2d::Node* layer = cocos2d::Node::create();
    if (layer == nullptr) return nullptr;
    container->addChild(layer, kQuestionZ);
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visibleSize = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    // Shade, backdrop and window share one z order, so they are drawn in the order they are added,
    // the window on top.
    if (cocos2d::ui::Layout* shade = cocos2d::ui::Layout::create()) {
        shade->setContentSize(visibleSize);
        shade->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
        shade->setBackGroundColor(cocos2d::Color3B(0, 0, 0));
        shade->setBackGroundColorOpacity(kQuestionShade);
        shade->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        shade->setPosition(origin);
        layer->addChild(shade);
    }
    if (CustomButton* backdrop = nsMenu::createModalDialog(nullptr, nullptr)) layer->addChild(backdrop);

    cocos2d::Node* window = small ? createSmallMessageBox(nullptr, text) : createMessageBox(nullptr, text);
    // An empty node stands in for a window that could not be made, so callers still get a parent
    // for their buttons.
    if (window == nullptr) window = cocos2d::Node::create();
    const cocos2d::Size boxSize = window->getContentSize();
    // From the middle of the visible area, half the box's width to the left and half its height
    // up, then 30 points higher. With a 480 x 320 area at origin 0 and a 200 x 100 box this gives
    // (140, 240).
    window->setPosition(origin + cocos2d::Vec2(visibleSize.width * 0.5f, visibleSize.height * 0.5f) +
                        cocos2d::Vec2(0.0f, 30.0f) + cocos2d::Vec2(-boxSize.width * 0.5f, boxSize.height * 0.5f));
    layer->addChild(window);
    *box = window;
    return layer;
}

void TitleMenuMode::openKeptAsideNotice(const std::vector<nsMenu::KeptAsideSlot>& kept) {
    if (container == nullptr || notice != nullptr || kept.empty()) return;
    registerMenuSpriteFrames();
    registerWindowFrameSprites();
    std::string text;
    for (size_t k = 0; k < kept.size() && k < kNoticeSlotsNamed; ++k) {
        // The backslash is the line break of message texts. Five kept slots give two named entries
        // followed by "and 3 more save files were kept aside."
        if (!text.empty()) text += "\\";
        text += nsMenu::keptAsideNotice(kept[k].slot, kept[k].keptAs, true);
    }
    if (kept.size() > kNoticeSlotsNamed) {
        text += "\\and " + std::to_string(kept.size() - kNoticeSlotsNamed) + " more save files were kept aside.";
    }
    cocos2d::Node* box = nullptr;
    notice = addModalBox(text, false, &box);
    if (notice == nullptr) return;
    // Paused only once the notice exists, so a notice that fails leaves the menu usable.
    if (manager != nullptr) manager->paused = true;

    CustomButton* ok = createAnswerButton("OK");
    if (ok != nullptr) {
        ok->setPosition(box->getContentSize().width * 0.5f, kNoticeButtonY);
        box->addChild(ok);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    // A list of one, so OK gets id 0, the id focused below.
    nsMenu::linkVerticalFocusStates(*states, std::vector<CustomButton*>{ok}, 0, false);
    noticeManager = Manager::create();
    if (noticeManager == nullptr) return;
    noticeManager->setStates(std::move(states));
    noticeManager->alwaysShowFocus = true;
    noticeManager->setFocus(0);
    noticeManager->setCallback([this](EventType type, int) {
        // Decide and Cancel both dismiss the notice and differ only in their sound.
        if (type != EventType::Decide && type != EventType::Cancel) return;
        if (noticeManager != nullptr) noticeManager->paused = true;
        playMenuSound(type == EventType::Decide ? 1 : 2);
        closeNotice();
    });
    notice->addChild(noticeManager);
}

void TitleMenuMode::closeNotice() {
    // The menu beneath takes input again from here on.
    if (manager != nullptr) manager->paused = false;
    cocos2d::Node* closing = notice;
    notice = nullptr;
    // noticeManager is a child of the notice and goes with it, so both pointers are cleared
    // together.
    noticeManager = nullptr;
    if (closing != nullptr) {
        // The notice's manager may still be running the code that called us.
        closing->retain();
        closing->removeFromParent();
        closing->autorelease();
    }
}

void TitleMenuMode::closeQuestion() {
    if (manager != nullptr) manager->paused = false;
    if (question != nullptr) question->removeFromParent();
    // openQuitQuestion opens a new question only while this is null.
    question = nullptr;
    questionManager = nullptr;
}
