#include "menu/nameentry/NameInputScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/state/GameWork.h"
#include "engine/label/Label.h"
#include "engine/ui/UICCTextField.h"
#include "menu/MenuScenes.h"
#include "menu/nameentry/NameEdit.h"
#include "platform/input/Input.h"
#include "platform/input/KeyState.h"
#include "shell/SceneFactory.h"
#include "sound/game/SoundPort.h"
#include "tests/app/ExtrasScenesFixture.h"
#include "tests/menu/NameEntryFixture.h"
#include "ui/input/PadButton.h"

namespace {

using PadButton::kCancel;
using PadButton::kDecide;
using PadButton::kDown;
using PadButton::kLeft;
using PadButton::kRight;
using PadButton::kUp;

class NameInputSceneTest : public extrastest::ExtrasSceneTest {
protected:
    void SetUp() override {
        ExtrasSceneTest::SetUp();
        work = std::make_unique<GameWork>();
        savedWork = gameWork;
        gameWork = work.get();
        platform::input::keyState().clear();
        platform::input::keyState().setFocused(true);
    }
    void TearDown() override {
        platform::input::keyState().clear();
        platform::input::keyState().setFocused(false);
        gameWork = savedWork;
        ExtrasSceneTest::TearDown();
    }

    void writeScreenTexts() {
        std::vector<std::string> player(nameentrytest::kDefaultNames, nameentrytest::kDefaultNames + 8);
        writeMessages("player", player);
        std::vector<std::string> menu(219, "menu line");
        menu[126] = "Name Entry";
        menu[218] = "Call them\\<NAME>?";
        writeMessages("menu", menu);
        std::vector<std::string> start(60, "0,start line");
        start[8] = "8,Confirm";
        start[17] = "17,Yes";
        start[18] = "18,No";
        start[53] = "53,Default";
        writeMessages("start", start);
        std::vector<std::string> system(9, "0,system");
        system[8] = "8,End";
        writeMessages("system", system);
        loadMessages();
    }

    // Pushes the entry for slot over the field and runs its first frames.
    NameInputScene* open(int slot) {
        writeScreenTexts();
        resetFlow(kSceneField);
        SceneFlow::pushScene(kSceneNameEntry, slot);
        flowDirector.pending = false;
        flowDirector.ops.clear();
        activeVirtualController = &pad;  // the flow's first change made the game controller active
        cocos2d::Scene* entry = NameInputScene::createScene(slot);
        if (entry == nullptr || entry->getChildrenCount() != 1) return nullptr;
        auto* layer = dynamic_cast<NameInputScene*>(entry->getChildren().at(0));
        scene->addChild(entry);
        step();
        step();
        return layer;
    }
    // Frames for a step that waits 1/120 s (its delay starts counting on the
    // frame after the key).
    void settle() {
        step();
        step();
    }
    void tap(uint32_t button) {
        press(button);
        release(button);
    }
    void key(SDL_Scancode scancode, SDL_Keycode keycode) {
        platform::input::keyState().keyDown(scancode, keycode);
        step();
        platform::input::keyState().keyUp(scancode);
        step();
    }
    int lastEffect() const { return soundPort()->lastSoundPortCommand.p1; }

    std::unique_ptr<GameWork> work;
    GameWork* savedWork = nullptr;
};

TEST_F(NameInputSceneTest, APadPlayerNamesACharacterWithTheSoftKeyboard) {
    NameInputScene* entry = open(2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->manager->getFocus(), NameInputScene::kFocusNameField);
    EXPECT_EQ(entry->nameEdit->getText(), "Corvin");
    tap(kDown);
    tap(kDown);
    ASSERT_EQ(entry->manager->getFocus(), NameInputScene::kFocusKeyboardIcon);
    tap(kDecide);
    ASSERT_TRUE(entry->keyboardOpen);
    EXPECT_TRUE(entry->keyboardWindow->isVisible());
    EXPECT_EQ(entry->keyPage, 0);  // English: the Latin page
    EXPECT_EQ(entry->nameEdit->getText(), "Corvin");  // the opening decide typed nothing
    for (int i = 0; i < 6; ++i) tap(kCancel);  // cancel erases one unit a press
    EXPECT_EQ(entry->nameEdit->getText(), "");
    tap(kCancel);
    tap(kDecide);  // "A"
    tap(kRight);
    tap(kDecide);  // "B"
    EXPECT_EQ(entry->nameEdit->getText(), "AB");
    tap(kLeft);    // to column 0 ...
    tap(kLeft);    // ... where a fresh press wraps to column 10
    EXPECT_EQ(entry->keyColumn, 10);
    tap(kDecide);  // a page key: English stays on the Latin page
    EXPECT_EQ(entry->keyPage, 0);
    tap(kUp);      // row 0 wraps to the end key
    ASSERT_EQ(entry->keyRow, 7);
    tap(kDecide);
    EXPECT_EQ(entry->keyPage, -1);
    EXPECT_FALSE(entry->keyboardWindow->isVisible());
    EXPECT_EQ(entry->manager->getFocus(), NameInputScene::kFocusKeyboardIcon);
    tap(kDecide);  // the first decide on the icon only clears the flag
    EXPECT_FALSE(entry->keyboardOpen);
    EXPECT_FALSE(entry->keyboardWindow->isVisible());
    tap(kUp);
    ASSERT_EQ(entry->manager->getFocus(), NameInputScene::kFocusConfirm);
    tap(kDecide);
    settle();
    ASSERT_NE(entry->confirmDialog, nullptr);
    EXPECT_EQ(countLabels(entry->confirmDialog, "AB?"), 1);
    EXPECT_EQ(entry->confirmManager->getFocus(), 1);  // opens on "no"
    tap(kUp);
    tap(kDecide);
    settle();
    EXPECT_EQ(work->commonData.names.names[2], "AB");
    EXPECT_EQ(work->commonData.names.nameEntryMask, 0x04);
    EXPECT_EQ(flowOps(), "pop 11");
}

TEST_F(NameInputSceneTest, AKeyboardPlayerTypesAndMovesTheCursor) {
    NameInputScene* entry = open(0);
    ASSERT_NE(entry, nullptr);
    tap(kDecide);
    settle();
    ASSERT_TRUE(entry->nameEdit->isEditing());
    cocos2d::ui::UICCTextField* field = entry->nameEdit->textField;
    EXPECT_TRUE(field->isAttachedWithIME());
    tap(kCancel);  // the screen's input is paused while editing
    EXPECT_TRUE(entry->nameEdit->isEditing());
    for (int i = 0; i < 4; ++i) {
        field->deleteBackward();
        step();
    }
    EXPECT_EQ(entry->nameEdit->getText(), "");
    field->insertText("Mo", 2);
    step();
    key(SDL_SCANCODE_LEFT, SDLK_LEFT);
    field->insertText("x", 1);
    step();
    EXPECT_EQ(entry->nameEdit->getText(), "Mxo");
    EXPECT_EQ(entry->nameEdit->getCursor(), 2);
    EXPECT_EQ(field->getString(), "Mxo");
    field->insertText("yzw", 3);  // a sixth unit is cut
    step();
    EXPECT_EQ(entry->nameEdit->getText(), "Mxyzw");
    // The hidden field holds the cut name too, so the next frames see no
    // change (a shorter field would read as a backspace).
    EXPECT_EQ(field->getString(), "Mxyzw");
    step();
    EXPECT_EQ(entry->nameEdit->getText(), "Mxyzw");
    key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    EXPECT_FALSE(entry->nameEdit->isEditing());
    EXPECT_FALSE(field->isAttachedWithIME());
    // Enter that ends the name leaves the focus on the confirm button.
    EXPECT_EQ(entry->manager->getFocus(), NameInputScene::kFocusConfirm);
    tap(kDecide);
    settle();
    ASSERT_NE(entry->confirmDialog, nullptr);
    tap(kUp);
    tap(kDecide);
    settle();
    EXPECT_EQ(work->commonData.names.names[0], "Mxyzw");
    EXPECT_EQ(work->commonData.names.names[8], "Mxyzw");  // English: the short form is the name
    EXPECT_EQ(work->commonData.names.nameEntryMask, 0x101);
    EXPECT_EQ(flowOps(), "pop 11");
}

// Enter tapped faster than a frame, as a quick key or a key sender makes
// it: pressed and released between two frames, it still acts once.
TEST_F(NameInputSceneTest, EnterTappedWithinAFrameNamesTheHeroWithTheKeysAlone) {
    NameInputScene* entry = open(0);
    ASSERT_NE(entry, nullptr);
    auto tapEnter = [this] {
        platform::input::keyState().keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);
        platform::input::keyState().keyUp(SDL_SCANCODE_RETURN);
        step();  // Enter reads down
        step();  // and up: it acts
        settle();
    };
    // Enter opens the name to typing, Enter ends it (the focus goes on to
    // the confirm button), Enter there asks, up and Enter answer yes.
    tapEnter();
    ASSERT_TRUE(entry->nameEdit->isEditing()) << "Enter did not open the name";
    tapEnter();
    EXPECT_FALSE(entry->nameEdit->isEditing()) << "Enter did not end the name";
    EXPECT_EQ(entry->nameEdit->getText(), "Arlo");
    EXPECT_EQ(entry->manager->getFocus(), NameInputScene::kFocusConfirm);
    tapEnter();
    ASSERT_NE(entry->confirmDialog, nullptr) << "Enter on the confirm button did not ask";
    EXPECT_EQ(flowOps(), "") << "one Enter asked and answered at once";
    tap(kUp);
    tapEnter();
    EXPECT_EQ(work->commonData.names.names[0], "Arlo");
    EXPECT_EQ(flowOps(), "pop 11");
}

TEST_F(NameInputSceneTest, TheScreenIsLeftOnlyThroughAConfirmedName) {
    work->commonData.names.names[3] = "Kept";
    work->playData.mapId = 292;
    NameInputScene* entry = open(3);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(work->commonData.names.names[3], "Kept");  // map 292 keeps the stored name
    EXPECT_EQ(entry->nameEdit->getText(), "Dalia");      // the field starts with the default
    tap(kCancel);
    step();
    EXPECT_EQ(flowOps(), "");
    tap(kDown);
    tap(kDecide);
    settle();
    ASSERT_NE(entry->confirmDialog, nullptr);
    tap(kDecide);  // "no" without moving: back to the screen
    settle();
    EXPECT_EQ(entry->confirmDialog, nullptr);
    EXPECT_FALSE(entry->manager->paused);
    EXPECT_EQ(flowOps(), "");
    entry->nameEdit->setText("");
    tap(kDecide);
    settle();
    EXPECT_EQ(entry->confirmDialog, nullptr);  // an empty name is refused
    EXPECT_EQ(lastEffect(), 1);
    tap(kLeft);
    tap(kDecide);  // the default button
    EXPECT_EQ(entry->nameEdit->getText(), "Dalia");
    EXPECT_EQ(work->commonData.names.names[3], "Kept");
}

TEST_F(NameInputSceneTest, JapaneseKeyboardSwitchesPagesAndStopsAtFiveUnits) {
    languageIndex = 0;
    NameInputScene* entry = open(5);
    ASSERT_NE(entry, nullptr);
    tap(kDown);
    tap(kDown);
    tap(kDecide);
    ASSERT_EQ(entry->keyPage, 1);  // Japanese opens on hiragana
    auto keyLabel = [entry](int column, int row) {
        auto* label = dynamic_cast<cocos2d::Label*>(entry->keyboardWindow->getChildByTag(100 + 11 * row + column));
        return label != nullptr ? label->getString() : std::string("?");
    };
    EXPECT_EQ(keyLabel(0, 0), "\xE3\x81\x82");
    EXPECT_EQ(keyLabel(10, 7), "End");
    for (int i = 0; i < 5; ++i) tap(kCancel);  // "Fenna"
    for (int i = 0; i < 4; ++i) tap(kDecide);
    EXPECT_EQ(entry->keyColumn, 0);
    tap(kDecide);  // the fifth unit fills the name: the arrow goes to the end key
    EXPECT_EQ(entry->nameEdit->getText(), "\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82");
    EXPECT_EQ(entry->keyColumn, 10);
    EXPECT_EQ(entry->keyRow, 7);
    for (int i = 0; i < 5; ++i) tap(kUp);
    tap(kDecide);  // row 2: katakana
    EXPECT_EQ(entry->keyPage, 2);
    EXPECT_EQ(keyLabel(0, 0), "\xE3\x82\xA2");
    tap(kUp);
    tap(kUp);
    tap(kDecide);  // row 0: the Latin page
    EXPECT_EQ(entry->keyPage, 0);
    EXPECT_EQ(keyLabel(0, 0), "A");
    auto* latinKey = dynamic_cast<cocos2d::Label*>(entry->keyboardWindow->getChildByTag(100 + 10));
    ASSERT_NE(latinKey, nullptr);
    EXPECT_EQ(latinKey->getColor(), cocos2d::Color3B::YELLOW);
}

// The soft keyboard's keys without text (column 10, rows 3-5 of the Latin
// page) add nothing: with four units entered the arrow stays where it is.
// Cancel erases a character of two units whole.
TEST_F(NameInputSceneTest, SoftKeysCountAndEraseWholeCharacters) {
    NameInputScene* entry = open(2);
    ASSERT_NE(entry, nullptr);
    tap(kDown);
    tap(kDown);
    tap(kDecide);
    ASSERT_TRUE(entry->keyboardOpen);
    tap(kCancel);
    tap(kCancel);
    ASSERT_EQ(entry->nameEdit->getText(), "Corv");
    tap(kLeft);  // column 0 wraps to the special keys
    for (int i = 0; i < 3; ++i) tap(kDown);
    ASSERT_EQ(entry->keyColumn, 10);
    ASSERT_EQ(entry->keyRow, 3);
    tap(kDecide);
    EXPECT_EQ(entry->nameEdit->getText(), "Corv");
    EXPECT_EQ(entry->keyColumn, 10);
    EXPECT_EQ(entry->keyRow, 3);

    entry->nameEdit->setText("Co" + nameentrytest::kPair);
    tap(kCancel);
    EXPECT_EQ(entry->nameEdit->getText(), "Co");
    EXPECT_EQ(entry->nameEdit->getFieldString(), "Co");
}

TEST_F(NameInputSceneTest, TypingADefaultNameInsideTheTextLosesNoUnit) {
    writeScreenTexts();
    NameEdit* edit = NameEdit::create("Gorick", cocos2d::Size(100, 28));
    ASSERT_NE(edit, nullptr);
    edit->setText("Gorick");
    scene->addChild(edit);
    edit->setEditing(true);
    for (int i = 0; i < 3; ++i) key(SDL_SCANCODE_LEFT, SDLK_LEFT);
    ASSERT_EQ(edit->getCursor(), 3);
    edit->textField->insertText("r", 1);
    for (int i = 0; i < 3; ++i) step();
    // Seven units, kept whole as a default name; the hidden field holds it
    // too, so the next frames see no change.
    EXPECT_EQ(edit->getText(), "Gorrick");
    EXPECT_EQ(edit->getFieldString(), "Gorrick");
    EXPECT_EQ(edit->getCursor(), 4);
    bool closed = false;
    edit->onClose = [&closed] { closed = true; };
    key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    EXPECT_TRUE(closed);
    edit->removeFromParent();
}

TEST_F(NameInputSceneTest, TheFactoryBuildsTheEntryOnlyForANameSlot) {
    registerMenuScenes();
    writeScreenTexts();
    work->playData.mapId = 5;
    work->commonData.names.names[4] = "Typed";
    cocos2d::Scene* built = buildGameScene(kSceneNameEntry, 4);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(dynamic_cast<NameInputScene*>(built->getChildren().at(0)), nullptr);
    EXPECT_EQ(work->commonData.names.names[4], "Eskel");  // reset at once on another map
    EXPECT_EQ(buildGameScene(kSceneNameEntry, 8), nullptr);
    EXPECT_EQ(buildGameScene(kSceneNameEntry, -1), nullptr);
}

}  // namespace
