/*
 * Checks which entries the title menu offers, where its focus starts and what each choice sets
 * off. The first tests feed save facts straight into the rules or read them from a sandboxed save
 * folder; the others open the menu inside a real title scene and drive it with pad events. Results
 * are read from the focus manager, the last sound command, the shared work data and a log of scene
 * changes. The log is emptied when read, so each check sees just what happened since the one
 * before.
 */
#include "app/title/TitleMenuMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/title/TitleCurves.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "sound/game/SoundPort.h"
#include "tests/app/TitleFixture.h"
#include "tests/support/FileLayerSandbox.h"
#include "ui/input/PadButton.h"
#include "ui/menu/InputManager.h"
#include "ui/widgets/CustomButton.h"

namespace {

TEST(TitleMenuFactsTest, EntriesAndFirstFocusFollowTheSavesAndTheClearedFlag) {
    struct Case {
        TitleMenuFacts facts;
        std::set<int> shown;
        int focus;
    };
    // With the same three flags {true, true, false} the last value alone moves the focus: 20 gives
    // entry 0, while 3 gives entry 2. If the entry it would lead to is not shown, as in the third
    // and last cases, the focus falls back to entry 1.
    const Case cases[] = {
        {{false, false, false, 0}, {1, 4, 5, 6}, 1},
        {{true, true, false, 20}, {0, 1, 2, 4, 5, 6}, 0},
        {{false, true, false, 20}, {1, 2, 4, 5, 6}, 1},
        {{true, true, false, 3}, {0, 1, 2, 4, 5, 6}, 2},
        {{false, false, true, 0}, {1, 3, 4, 5, 6}, 3},
        {{true, false, true, 20}, {0, 1, 3, 4, 5, 6}, 0},
        {{true, false, false, 7}, {0, 1, 4, 5, 6}, 1},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        std::set<int> shown;
        for (int id = 0; id < kTitleEntryCount; ++id) {
            // Collecting the shown ids into a set makes an unexpected entry fail the comparison
            // just as a missing one does.
            if (isTitleEntryShown(id, c.facts)) shown.insert(id);
        }
        EXPECT_EQ(shown, c.shown) << "case " << k;
        EXPECT_EQ(titleFirstFocus(c.facts), c.focus) << "case " << k;
    }
}

// The facts come from the save folder: a damaged autosave is no save to go
// on with, while a damaged numbered slot still opens the load page, which
// shows it as damaged.
TEST(TitleMenuFactsTest, ADamagedAutosaveIsNotOfferedToGoOnWith) {
    testsupport::FileLayerSandbox files;
    const std::vector<uint8_t> damaged(10, 0x5A);
    // The empty folder comes first as the base case, so the later answers can only come from the
    // files written here.
    EXPECT_FALSE(currentTitleMenuFacts().autoSaveExists);
    files.folder.write(getSaveFileName(kAutoSaveSlot), damaged);
    files.folder.write(getSaveFileName(4), damaged);
    const TitleMenuFacts facts = currentTitleMenuFacts();
    EXPECT_FALSE(facts.autoSaveExists);
    EXPECT_TRUE(facts.slotSaveExists);
    EXPECT_FALSE(isTitleEntryShown(kTitleEntryResume, facts));

    auto record = std::make_unique<SaveData>();
    for (int k = 0; k < 9; ++k) record->names.w[k] = 0x80;
    // Writing a readable record over the damaged file turns the fact to true, which shows that the
    // damage, and not the slot, kept it false before.
    ASSERT_EQ(writeSaveSlot(kAutoSaveSlot, *record), 0);
    EXPECT_TRUE(currentTitleMenuFacts().autoSaveExists);
}

// Opens the title and moves it straight to the menu mode with an empty save folder, so tests start
// with the focus on New Game. Saves written by a test are noticed only when it switches to the
// menu mode again.
class TitleMenuModeTest : public titletest::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        setMessages({
            {65, {{0, "0,New Game"}, {4, "4,First footer line\\Second footer line"}, {6, "6,Gallery"},
                  {17, "17,Yes"}, {18, "18,No"}}},
            {35, {{36, "36,Settings"}}},
            {58, {{4, "Quit"}, {5, "Really quit?"}}},
        });
        lendUiTexture("yazirushi", uitest::makeTexture(256, 128));
        TitleScene::setMusicQuery([]() { return true; });
        currentSceneId = kSceneTitle;
        title = TitleScene::create();
        scene->addChild(title);
        frame();
        title->switchToMode(TitleScene::kTitleMenuMode);
        menu = static_cast<TitleMenuMode*>(title->getMode(TitleScene::kTitleMenuMode));
        frame(2);
        // Drops whatever the opening reported, so that a test compares its own scene changes
        // alone.
        takeLog();
    }
    void TearDown() override {
        // The query is static and would otherwise stay set for the tests that run after this one.
        TitleScene::setMusicQuery(nullptr);
        TitleTest::TearDown();
    }

    // A full decide: pressed, then released on the same entry.
    void decide() {
        // The held state changes before the matching event goes out, so code that reads it finds
        // the button down during the press and up during the release.
        pad.held = PadButton::kDecide;
        press(PadButton::kDecide);
        pad.held = 0;
        release(PadButton::kDecide);
    }
    // Asked of the menu on each call, so a test that opens the menu again gets the manager the
    // menu has at that moment.
    nsMenu::nsInput::Manager* manager() const { return menu->getManager(); }

    TitleScene* title = nullptr;
    // Fetched once in SetUp and still used after a second switch to the menu mode, so the title
    // has to keep the same mode object.
    TitleMenuMode* menu = nullptr;
};

TEST_F(TitleMenuModeTest, WithoutSavesTheMenuHasFourEntriesFocusedOnNewGame) {
    const TitleGeometry geometry = currentTitleGeometry();
    const int shown[] = {1, 4, 5, 6};
    for (size_t k = 0; k < std::size(shown); ++k) {
        nsMenu::CustomButton* button = menu->getButton(shown[k]);
        ASSERT_NE(button, nullptr) << shown[k];
        EXPECT_FLOAT_EQ(button->getPositionX(), geometry.offX + 240.0f);
        // The row counts shown entries and not ids: entry 4 is second and sits 178 below the title
        // top, entry 6 is fourth at 214.
        EXPECT_FLOAT_EQ(button->getPositionY(), geometry.titleTop - (160.0f + 18.0f * static_cast<float>(k)));
    }
    for (int hidden : {0, 2, 3}) EXPECT_EQ(menu->getButton(hidden), nullptr);
    ASSERT_NE(manager(), nullptr);
    EXPECT_EQ(manager()->getFocus(), kTitleEntryNewGame);
    EXPECT_TRUE(menu->getButton(kTitleEntryNewGame)->focused);
}

TEST_F(TitleMenuModeTest, UpAndDownStopAtTheEndsWithoutWrapping) {
    struct Step {
        uint32_t key;
        int focus;
        bool sound;
    };
    // Focus starts on 1, so the first Up has nowhere to go. Down then jumps from 1 to 4, because
    // entries 2 and 3 have no button without saves.
    const Step steps[] = {
        {PadButton::kUp, 1, false},  {PadButton::kDown, 4, true}, {PadButton::kDown, 5, true},
        {PadButton::kDown, 6, true}, {PadButton::kDown, 6, false}, {PadButton::kUp, 5, true},
    };
    for (const Step& step : steps) {
        // Cleared before each key, since a refused move sends no command and the sound of the step
        // before would still be standing there.
        soundPort()->lastSoundPortCommand = {};
        press(step.key);
        EXPECT_EQ(manager()->getFocus(), step.focus);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, step.sound ? 0x18 : 0x00);
    }
}

TEST_F(TitleMenuModeTest, LeavingEntriesReportAndEndTheMenuInput) {
    // A value other than 0, so that the 0 expected later proves a reset.
    work->playData.mapId = 55;
    ASSERT_EQ(work->commonData.titleReturnCode, -1);
    decide();
    EXPECT_EQ(takeLog(), "replace 7;");
    EXPECT_EQ(work->playData.mapId, 0);
    EXPECT_EQ(work->commonData.titleReturnCode, 0) << "New Game opens with the credits";
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x10);
    EXPECT_TRUE(manager()->stopped);
    // Once stopped, the manager must ignore further keys, or a second choice could follow while
    // the scene is being replaced.
    press(PadButton::kDown);
    EXPECT_EQ(manager()->getFocus(), kTitleEntryNewGame);
}

TEST_F(TitleMenuModeTest, GalleryReportsWithoutStoppingTheMusic) {
    press(PadButton::kDown);
    decide();
    EXPECT_EQ(takeLog(), "replace 14;");
    // New Game leaves 0x10 as the last command; here it has to be 0x18 still.
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x18);
}

// Answers the question three ways: cancel, No, then Yes. Yes has to come last, because the checks
// before it rely on no end having been requested yet.
TEST_F(TitleMenuModeTest, TheQuitQuestionFocusesNoAndCancelReturnsToTheMenu) {
    press(PadButton::kUp);
    for (int i = 0; i < 3; ++i) press(PadButton::kDown);
    ASSERT_EQ(manager()->getFocus(), kTitleEntryQuit);
    decide();
    ASSERT_NE(menu->getQuestion(), nullptr);
    EXPECT_TRUE(manager()->paused);
    ASSERT_NE(menu->getQuestionManager(), nullptr);
    // Index 1 is No and index 0 is Yes, so a hasty second decide does not quit.
    EXPECT_EQ(menu->getQuestionManager()->getFocus(), 1);
    frame(2);
    // Cancel acts on the release alone; no press is sent before it.
    release(PadButton::kCancel);
    EXPECT_EQ(menu->getQuestion(), nullptr);
    EXPECT_FALSE(manager()->paused);
    EXPECT_FALSE(cocos2d::Director::getInstance()->isEndRequested());

    // The focus of the menu is still on Quit after the question closes, so a plain decide asks
    // again.
    decide();
    ASSERT_NE(menu->getQuestion(), nullptr);
    frame(2);
    decide();  // "No"
    EXPECT_EQ(menu->getQuestion(), nullptr);
    EXPECT_FALSE(cocos2d::Director::getInstance()->isEndRequested());

    decide();
    frame(2);
    press(PadButton::kUp);
    EXPECT_EQ(menu->getQuestionManager()->getFocus(), 0);
    decide();
    EXPECT_TRUE(cocos2d::Director::getInstance()->isEndRequested());
    EXPECT_EQ(takeLog(), "");
}

// The texts of the labels under node, in drawing order.
void collectLabelTexts(cocos2d::Node* node, std::vector<std::string>& texts) {
    // Depth first, a node before its children; nodes that are not labels add nothing but are still
    // searched. Visibility is not looked at, so hidden labels count too. The node must not be
    // null, which is why the caller asserts the notice first.
    if (auto* label = dynamic_cast<cocos2d::Label*>(node)) texts.push_back(label->getString());
    for (cocos2d::Node* child : node->getChildren()) collectLabelTexts(child, texts);
}

// Slots whose files do not load (the autosave cut short, slot 5 holding a
// value the game never keeps) are kept aside as the menu opens: a notice
// over the menu names them and the files they were kept as, the menu offers
// nothing of them, and decide closes the notice and gives the menu back.
TEST_F(TitleMenuModeTest, UnreadableSlotsAreKeptAsideAndANoticeSaysSo) {
    const std::vector<uint8_t> cut(10, 0x5A);
    files.folder.write(getSaveFileName(kAutoSaveSlot), cut);
    auto record = std::make_unique<SaveData>();
    for (int k = 0; k < 9; ++k) record->names.w[k] = 0x80;
    // The same record without this value loads well in the autosave test above, so the negative
    // money alone makes the slot unreadable. Writing still succeeds; only loading refuses it.
    record->names.money() = -1;
    ASSERT_EQ(writeSaveSlot(4, *record), 0);
    // Read before the menu opens, since the file is then moved away and the kept copy must match
    // it byte for byte.
    const std::vector<uint8_t> changed = files.folder.read(getSaveFileName(4));

    title->switchToMode(TitleScene::kTitleMenuMode);
    frame(2);
    ASSERT_NE(menu->getNotice(), nullptr);
    std::vector<std::string> texts;
    collectLabelTexts(menu->getNotice(), texts);
    // Slots are counted from 0 in files and from 1 for the player, so save_04.bin is slot 5. The
    // numbered slot is named before the autosave although the autosave has the lower file number.
    const std::vector<std::string> expected = {
        "Save slot 5 could not be read", "and was kept aside as save_04.bin.bad.",
        "The autosave could not be read", "and was kept aside as save_03.bin.bad.", "OK"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(files.folder.read("save_04.bin.bad"), changed);
    EXPECT_EQ(files.folder.read("save_03.bin.bad"), cut);
    EXPECT_FALSE(existsSaveFile(4));
    EXPECT_FALSE(existsSaveFile(kAutoSaveSlot));
    EXPECT_EQ(menu->getButton(kTitleEntryResume), nullptr);
    EXPECT_EQ(menu->getButton(kTitleEntryLoad), nullptr);
    EXPECT_TRUE(manager()->paused);

    frame(2);
    decide();
    EXPECT_EQ(menu->getNotice(), nullptr);
    EXPECT_FALSE(manager()->paused);
    frame(2);
    decide();  // New Game
    EXPECT_EQ(takeLog(), "replace 7;");

    // Told once: the next title finds the slots empty.
    title->switchToMode(TitleScene::kTitleMenuMode);
    frame(2);
    EXPECT_EQ(menu->getNotice(), nullptr);
}

TEST_F(TitleMenuModeTest, ClosingTheSettingsPageStartsTheTitleAgain) {
    press(PadButton::kDown);
    press(PadButton::kDown);
    ASSERT_EQ(manager()->getFocus(), kTitleEntrySettings);
    decide();
    auto* page = dynamic_cast<nsMenu::MenuNodeConfigSteam*>(menu->getSettingsPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getFromTitle(), 1);
    EXPECT_TRUE(manager()->paused);
    EXPECT_EQ(page->getParent(), menu->getContainer());
    // Checked before the test calls it by hand in place of the page, since nothing else here would
    // close the settings.
    ASSERT_TRUE(static_cast<bool>(page->resultCallback));
    page->resultCallback(0);
    // The menu has let go of the page by now, so page must not be used after the callback.
    EXPECT_EQ(menu->getSettingsPage(), nullptr);
    EXPECT_FALSE(manager()->paused);
    EXPECT_EQ(takeLog(), "replace 3;");
}

}  // namespace
