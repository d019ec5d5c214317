/*
 * Checks the pages that ask for battle mode, graphic mode and interface before the game begins. In
 * the standard look these are three pages in a row with two choices each, while the classic look
 * puts the three options as rows on one page with an OK button. The interface flag in the option
 * data decides which look scene kSceneModeSelect gets when it is created, so the tests set it
 * before they start a page. Both looks write to the same option data, and the tests follow a
 * choice from key or tap to the stored value and the id of the next scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/modeselect/BattleModeSelectScene.h"
#include "app/modeselect/GraphicModeSelectScene.h"
#include "app/modeselect/ModeSelectScene.h"
#include "app/modeselect/ModeSelectSteamScene.h"
#include "app/modeselect/UiModeSelectScene.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "tests/app/FrontEndFixture.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/CustomButton.h"

namespace {

using frontendtest::FrontEndTest;
using nsMenu::nsInput::kNoFocus;

class ModeSelectScenesTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        provideMenuPictures();
        std::vector<std::string> startLines(90, "");
        // Each line begins with its index and a comma. The pages show lines of start, system and
        // small without that prefix, as the expected texts below have it, while menu lines keep it
        // ("90,menu 90").
        for (int n = 0; n < 90; ++n) startLines[n] = std::to_string(n) + ",start " + std::to_string(n);
        // The backslash splits the text into two lines, which the layout test further down relies
        // on.
        startLines[51] = "51,first line\\second line";
        writeMessages("start.txt", startLines);
        std::vector<std::string> system(30, "");
        for (int n = 0; n < 30; ++n) system[n] = std::to_string(n) + ",system " + std::to_string(n);
        writeMessages("system.txt", system);
        std::vector<std::string> small(60, "");
        for (int n = 0; n < 60; ++n) small[n] = std::to_string(n) + ",small " + std::to_string(n);
        writeMessages("small.txt", small);
        std::vector<std::string> menu(220, "");
        for (int n = 0; n < 220; ++n) menu[n] = std::to_string(n) + ",menu " + std::to_string(n);
        writeMessages("menu.txt", menu);
    }

    // Returns a reference, so a test can set the option before a page starts and read it back
    // afterwards through the same call. Ids other than the first two, in practice the interface
    // page, give classicUi.
    int32_t& option(int id) {
        switch (id) {
        case kSceneModeSelect: return gameWork->optionData.battleMode;
        case kSceneGraphicModeSelect: return gameWork->optionData.graphicMode;
        default: return gameWork->optionData.classicUi;
        }
    }
    // The texts of a label tree, in order.
    static std::vector<std::string> textsOf(cocos2d::Node* node) {
        std::vector<std::string> texts;
        // Looks at direct children alone and skips those that are not labels.
        for (cocos2d::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<cocos2d::Label*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }
};

// The same id gives two different classes. The flag is read when the scene is created, so each
// change comes before startPage().
TEST_F(ModeSelectScenesTest, SceneEightFollowsTheInterfaceFlagAtItsCreation) {
    gameWork->optionData.classicUi = 0;
    cocos2d::Scene* standard = startPage(kSceneModeSelect);
    EXPECT_NE(layerOf<BattleModeSelectScene>(standard), nullptr);
    gameWork->optionData.classicUi = 1;
    cocos2d::Scene* classic = startPage(kSceneModeSelect);
    EXPECT_NE(layerOf<ModeSelectSteamScene>(classic), nullptr);
}

TEST_F(ModeSelectScenesTest, FramesOfTheModePagesInPoints) {
    // The frames have to be registered before the cache can find them by name.
    registerModeSelectFrames();
    struct Case {
        const char* name;
        cocos2d::Rect rect;
    };
    // The left and right mode frames share the sheet's right edge: 0 + 256 and 100 + 156 are both
    // 256.
    for (const Case& c : {Case{"bms/modeFrameL", {0, 0, 256, 119}}, Case{"bms/modeFrameR", {100, 119, 156, 119}},
                          Case{"bms/titleFrameL", {0, 119, 94, 36}}, Case{"bms/titleFrameR", {0, 155, 94, 36}}}) {
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        uitest::expectRect(frame->getRect(), c.rect, c.name);
    }
}

// The three one-question pages: what a choice stores and where the flow goes.
struct PageCase {
    int id;
    int previous;
    int next;
    // Indexed by the choice. The battle page stores the index itself; on the other two the first
    // button stores 1 and the second 0.
    int storedForChoice[2];
};
// The rows form a chain: each page's next is the id of the row below, and its previous the id of
// the row above. The ends are the title and the field.
const PageCase kPages[] = {
    {kSceneModeSelect, kSceneTitle, kSceneGraphicModeSelect, {0, 1}},
    {kSceneGraphicModeSelect, kSceneModeSelect, kSceneUiModeSelect, {1, 0}},
    {kSceneUiModeSelect, kSceneGraphicModeSelect, kSceneField, {1, 0}},
};

// Returns the first child that is a two-choice page, or null if there is none, as with the classic
// page; callers check for null before they use the result.
TwoChoiceModePage* pageOf(cocos2d::Scene* shown) {
    for (cocos2d::Node* child : shown->getChildren()) {
        if (auto* page = dynamic_cast<TwoChoiceModePage*>(child)) return page;
    }
    return nullptr;
}

// Runs each page with both choices, by keys and by tap. What matters is the order: the next scene
// is requested while the option still has its old value, and the new value is stored after that.
TEST_F(ModeSelectScenesTest, AChoiceReportsBeforeItStoresTheOption) {
    for (const PageCase& page : kPages) {
        for (int choice = 0; choice < 2; ++choice) {
            for (bool byTap : {false, true}) {
                const std::string what = std::to_string(page.id) + " choice " + std::to_string(choice) +
                                          (byTap ? " tap" : " keys");
                // The flag has to be 0 before the start or the battle page would come up in the
                // classic look. For the interface page the option set below is this same field, so
                // that later write replaces the 0.
                gameWork->optionData.classicUi = 0;
                realIds.clear();
                const int before = page.storedForChoice[choice] == 0 ? 7 : 5;  // neither stored value
                option(page.id) = before;
                built.clear();
                int seenAtBuild = -99;
                // Takes down the option's value at the moment the next scene is requested;
                // comparing it with the starting value proves that the store came later.
                onBuild = [&](int) { seenAtBuild = option(page.id); };
                TwoChoiceModePage* shown = pageOf(startPage(page.id));
                ASSERT_NE(shown, nullptr) << what;
                ASSERT_EQ(shown->getButtons().size(), 2u);
                EXPECT_EQ(shown->getManager()->getFocus(), 0) << what;
                takeSoundCount();
                if (byTap) {
                    tapNode(shown->getButtons()[static_cast<size_t>(choice)]);
                } else {
                    // The focus starts on the first button, so the second choice needs one step
                    // down.
                    if (choice == 1) tap(PadButton::kDown);
                    tap(PadButton::kDecide);
                }
                EXPECT_EQ(built, std::vector<int>{page.next}) << what;
                EXPECT_EQ(seenAtBuild, before) << what;
                EXPECT_EQ(option(page.id), page.storedForChoice[choice]) << what;
                // A tap makes one sound. With keys there is one for Decide and one more for the
                // step down, so choice 1 gives two.
                EXPECT_EQ(takeSoundCount(), byTap ? 1 : choice + 1) << what;
                // The hook refers to variables of this round, so it has to go before they do.
                onBuild = nullptr;
                frame();
            }
        }
    }
}

TEST_F(ModeSelectScenesTest, NoWrapAndBackingOutKeepsTheOption) {
    for (const PageCase& page : kPages) {
        const std::string what = std::to_string(page.id);
        gameWork->optionData.classicUi = 0;
        realIds.clear();
        // Neither choice stores 5, so the value can survive only if backing out writes nothing.
        option(page.id) = 5;
        built.clear();
        TwoChoiceModePage* shown = pageOf(startPage(page.id));
        ASSERT_NE(shown, nullptr) << what;
        takeSoundCount();
        tap(PadButton::kUp);  // first button: nothing, no sound
        EXPECT_EQ(shown->getManager()->getFocus(), 0) << what;
        EXPECT_EQ(takeSoundCount(), 0) << what;
        tap(PadButton::kDown);
        EXPECT_EQ(shown->getManager()->getFocus(), 1) << what;
        EXPECT_EQ(takeSoundCount(), 1) << what;
        tap(PadButton::kDown);  // second button: nothing
        EXPECT_EQ(shown->getManager()->getFocus(), 1) << what;
        EXPECT_EQ(takeSoundCount(), 0) << what;
        tap(PadButton::kCancel);
        EXPECT_EQ(built, std::vector<int>{page.previous}) << what;
        EXPECT_EQ(takeSoundCount(), 1) << what;
        EXPECT_EQ(option(page.id), 5) << what;
        frame();

        // The return button does what cancel does.
        built.clear();
        // Cancel has already left the first page, so the return button is tried on a new one.
        shown = pageOf(startPage(page.id));
        ASSERT_NE(shown->getReturnButton(), nullptr) << what;
        tapNode(shown->getReturnButton());
        EXPECT_EQ(built, std::vector<int>{page.previous}) << what;
        EXPECT_EQ(option(page.id), 5) << what;
        frame();
    }
}

TEST_F(ModeSelectScenesTest, BackingOutRebuildsThePreviousPageWithTheFocusOnTheFirstButton) {
    // This test needs the requested pages themselves and not just their ids, since it goes on
    // pressing keys in the page that Cancel brings up.
    realIds = {kSceneModeSelect, kSceneGraphicModeSelect, kSceneUiModeSelect};
    gameWork->optionData.classicUi = 0;
    startPage(kSceneUiModeSelect);
    tap(PadButton::kCancel);
    frame(2);
    EXPECT_EQ(currentSceneId, kSceneGraphicModeSelect);
    TwoChoiceModePage* graphic = pageOf(director()->getRunningScene());
    ASSERT_NE(dynamic_cast<GraphicModeSelectScene*>(graphic), nullptr);
    // The page is built anew on the way back and begins on its first button, as on a first visit.
    EXPECT_EQ(graphic->getManager()->getFocus(), 0);
    tap(PadButton::kCancel);
    frame(2);
    EXPECT_EQ(currentSceneId, kSceneModeSelect);
    EXPECT_NE(dynamic_cast<BattleModeSelectScene*>(pageOf(director()->getRunningScene())), nullptr);
}

TEST_F(ModeSelectScenesTest, ChoiceTextsAreCentredInTheButton) {
    // Battle page: choice 0 has "start 49" over "first line" and "second line".
    gameWork->optionData.classicUi = 0;
    // The flag was set to 0 just before this because the layout belongs to the standard page;
    // pageOf() would return null for the classic one.
    TwoChoiceModePage* shown = pageOf(startPage(kSceneModeSelect));
    ASSERT_NE(shown, nullptr);
    nsMenu::CustomButton* button = shown->getButtons()[0];
    ASSERT_NE(button->normalNode, nullptr);
    ASSERT_NE(button->pressedNode, nullptr);
    // The button has one picture for each state, and both carry the full set of texts. They must
    // match in text and place, so that nothing jumps when the button is pressed.
    for (cocos2d::Node* image : {button->normalNode, button->pressedNode}) {
        const auto texts = textsOf(image);
        ASSERT_EQ(texts, (std::vector<std::string>{"start 49", "first line", "second line"}));
        std::vector<cocos2d::Label*> labels;
        for (cocos2d::Node* child : image->getChildren()) {
            if (auto* label = dynamic_cast<cocos2d::Label*>(child)) labels.push_back(label);
        }
        // Two lines: block of 52 points, top at (119 + 52) / 2.
        EXPECT_FLOAT_EQ(labels[0]->getPositionY(), 85.5f);
        // The first description line is 22 points below the heading (85.5 - 22), and the second 18
        // points below that one.
        EXPECT_FLOAT_EQ(labels[1]->getPositionY(), 63.5f);
        EXPECT_FLOAT_EQ(labels[2]->getPositionY(), 45.5f);
        const cocos2d::Color3B colour =
            image == button->normalNode ? cocos2d::Color3B::WHITE : cocos2d::Color3B::BLACK;
        for (cocos2d::Label* label : labels) EXPECT_EQ(label->getColor(), colour);
    }
}

class ModeSelectSteamTest : public ModeSelectScenesTest {
protected:
    // Starts the classic page with the battle row at its lower limit and the other two rows at
    // their upper one, so both kinds of limit can be seen from the start. The options are set
    // first because the page shows them as soon as it is built.
    ModeSelectSteamScene* open() {
        gameWork->optionData.classicUi = 1;
        gameWork->optionData.battleMode = 0;
        gameWork->optionData.graphicMode = 1;
        ModeSelectSteamScene* page = layerOf<ModeSelectSteamScene>(startPage(kSceneModeSelect));
        takeSoundCount();
        return page;
    }
    // Without a label the result is "?", which equals no expected text, so the test fails at the
    // comparison instead of using a null pointer.
    std::string valueText(ModeSelectSteamScene* page, int row) {
        auto* label = dynamic_cast<cocos2d::Label*>(page->getValueLabel(row));
        return label != nullptr ? label->getString() : "?";
    }
};

TEST_F(ModeSelectSteamTest, RowsComeFromTheirMessageLines) {
    ModeSelectSteamScene* page = open();
    ASSERT_NE(page, nullptr);
    const auto& entries = page->getEntries();
    ASSERT_EQ(entries.size(), 3u);
    // The three rows draw on different message files, and each has a name, two descriptions and
    // two values. The order of the descriptions isn't the same throughout: row 0 has 192 before
    // 193, row 1 has 199 before 198.
    EXPECT_EQ(entries[0].label, "90,menu 90");
    EXPECT_EQ(entries[0].descriptions, (std::vector<std::string>{"192,menu 192", "193,menu 193"}));
    EXPECT_EQ(entries[0].values, (std::vector<std::string>{"small 5", "small 6"}));
    EXPECT_EQ(entries[1].label, "small 49");
    EXPECT_EQ(entries[1].descriptions, (std::vector<std::string>{"199,menu 199", "198,menu 198"}));
    EXPECT_EQ(entries[1].values, (std::vector<std::string>{"small 50", "small 51"}));
    EXPECT_EQ(entries[2].label, "system 26");
    EXPECT_EQ(entries[2].descriptions, (std::vector<std::string>{"start 85", "start 84"}));
    EXPECT_EQ(entries[2].values, (std::vector<std::string>{"system 28", "system 29"}));
    // The entries' own index stays at 0 although rows 1 and 2 show their second value, so the
    // entry can't be used to learn what is selected; that is in the option data.
    for (const ConfigOptionEntry& entry : entries) EXPECT_EQ(entry.current, 0);
    EXPECT_EQ(valueText(page, 0), "small 5");
    EXPECT_EQ(valueText(page, 1), "small 51");
    EXPECT_EQ(valueText(page, 2), "system 29");
    // The arrows show each row's limits.
    EXPECT_FALSE(page->getArrow(0, 0)->isVisible());
    // The first argument is the row, the second the side: 0 is left, 1 is right. Row 0 has value
    // 0, so it can only be raised and shows the right arrow; row 1 has value 1 and shows the left
    // one.
    EXPECT_TRUE(page->getArrow(0, 1)->isVisible());
    EXPECT_TRUE(page->getArrow(1, 0)->isVisible());
    EXPECT_FALSE(page->getArrow(1, 1)->isVisible());
}

TEST_F(ModeSelectSteamTest, LeftAndRightChangeTheValueAtOnceWithinItsLimits) {
    ModeSelectSteamScene* page = open();
    ASSERT_NE(page, nullptr);
    struct Step {
        uint32_t key;
        int focus;
        int battleMode;
        int sounds;
    };
    // The steps run on one page, each from the state the step before it left behind. A focus id is
    // ten times the row plus the side, so in row 0 the left arrow is 0 and the right arrow 1.
    const Step steps[] = {
        {PadButton::kLeft, 0, 0, 1},   // value 0: sound only, focus on the left arrow
        {PadButton::kRight, 1, 1, 1},  // raised and the focus goes right
        {PadButton::kRight, 1, 1, 1},  // at the top: sound only
        {PadButton::kLeft, 0, 0, 1},   // lowered, focus back left
        {PadButton::kRight, 1, 1, 1},
        {PadButton::kX, 1, 1, 0},      // other keys: nothing, no sound
    };
    for (const Step& s : steps) {
        tap(s.key);
        // The manager and the page each keep a focus id, and the two have to agree after every
        // key.
        EXPECT_EQ(page->getManager()->getFocus(), s.focus) << s.key;
        EXPECT_EQ(page->getFocusId(), s.focus) << s.key;
        EXPECT_EQ(gameWork->optionData.battleMode, s.battleMode) << s.key;
        EXPECT_EQ(valueText(page, 0), s.battleMode == 0 ? "small 5" : "small 6") << s.key;
        EXPECT_EQ(takeSoundCount(), s.sounds) << s.key;
    }
    // With the focus on the right arrow at value 0, Left moves it to the
    // left arrow and changes nothing.
    gameWork->optionData.battleMode = 0;
    // The value was set directly and the focus is still on the right arrow, id 1, from the steps
    // above.
    tap(PadButton::kLeft);
    EXPECT_EQ(page->getFocusId(), 0);
    EXPECT_EQ(gameWork->optionData.battleMode, 0);
    EXPECT_TRUE(built.empty());
}

TEST_F(ModeSelectSteamTest, DownWalksTheRowsToOkAndNoFurther) {
    ModeSelectSteamScene* page = open();
    ASSERT_NE(page, nullptr);
    tap(PadButton::kUp);  // row 0: nothing, no sound
    EXPECT_EQ(page->getFocusId(), 0);
    EXPECT_EQ(takeSoundCount(), 0);
    // Going down adds 10 for each row; after the three option rows comes OK with id 30.
    for (int expected : {10, 20, 30}) {
        tap(PadButton::kDown);
        EXPECT_EQ(page->getManager()->getFocus(), expected);
        EXPECT_EQ(page->getFocusId(), expected);
        EXPECT_EQ(takeSoundCount(), 1);
    }
    // The finger has a place of its own for OK, which is further right than its place in the rows.
    EXPECT_EQ(page->getFinger()->getPosition(), cocos2d::Vec2(180, -238));
    tap(PadButton::kDown);  // from OK: nothing
    EXPECT_EQ(page->getFocusId(), 30);
    EXPECT_EQ(takeSoundCount(), 0);
    tap(PadButton::kUp);
    EXPECT_EQ(page->getFocusId(), 20);
    EXPECT_EQ(page->getFinger()->getPosition(), cocos2d::Vec2(100, -152));
    tap(PadButton::kRight);
    tap(PadButton::kUp);  // same column one row up
    // Right moved the focus to id 21 while the value stayed at its top. Up then takes 10 away and
    // keeps the side, which gives 11.
    EXPECT_EQ(page->getFocusId(), 11);
    EXPECT_TRUE(built.empty());
}

TEST_F(ModeSelectSteamTest, TheFirstTapOnOkFocusesItAndTheSecondLeaves) {
    ModeSelectSteamScene* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getOkButton(), nullptr);
    // OK does not have the focus yet, so this tap just moves it there, and the finger with it. It
    // takes another tap, now on the focused button, to leave the page.
    tapNode(page->getOkButton());
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(page->getFocusId(), 30);
    EXPECT_EQ(page->getManager()->getFocus(), 30);
    EXPECT_EQ(page->getFinger()->getPosition(), cocos2d::Vec2(180, -238));
    tapNode(page->getOkButton());
    EXPECT_EQ(built, std::vector<int>{kSceneField});
    frame();

    // Decide on the focused OK leaves too.
    built.clear();
    page = open();
    // Three steps down lead from id 0 over 10 and 20 to OK. With the focus already there, one
    // Decide is enough.
    for (int i = 0; i < 3; ++i) tap(PadButton::kDown);
    tap(PadButton::kDecide);
    EXPECT_EQ(built, std::vector<int>{kSceneField});
}

TEST_F(ModeSelectSteamTest, TheStandardLookTakesEffectOnlyFromTheNextScene) {
    ModeSelectSteamScene* page = open();
    ASSERT_NE(page, nullptr);
    tap(PadButton::kDown);
    tap(PadButton::kDown);
    // The tap on the arrow that is off must leave the value at 1; the other arrow then lowers it
    // to 0.
    tapNode(page->getArrow(2, 1));  // classic (1) is the row's top: the right arrow is off
    EXPECT_EQ(gameWork->optionData.classicUi, 1);
    tapNode(page->getArrow(2, 0));
    EXPECT_EQ(gameWork->optionData.classicUi, 0);
    EXPECT_EQ(valueText(page, 2), "system 28");
    // The same page object is still running after the flag changed. The look is chosen when the
    // scene is created, so this page goes on in the classic style until it is left.
    EXPECT_EQ(layerOf<ModeSelectSteamScene>(director()->getRunningScene()), page);
    // The focus is still in the rows, so the first tap moves it to OK and the second leaves.
    for (int i = 0; i < 2; ++i) tapNode(page->getOkButton());
    EXPECT_EQ(built, std::vector<int>{kSceneField});
}

// Cancel leaves for the title from a row too, with one sound and without going through OK.
TEST_F(ModeSelectSteamTest, CancelGoesBackToTheTitle) {
    open();
    tap(PadButton::kCancel);
    EXPECT_EQ(built, std::vector<int>{kSceneTitle});
    EXPECT_EQ(takeSoundCount(), 1);
}

}  // namespace
