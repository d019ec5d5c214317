/*
 * Checks the page that picks a window size, from its text and table helpers up to the full scene.
 * The store's "resolution" value is written first, then the page is started and turns that value
 * into a yellow, focused row. Choosing a different row writes the new value to the store and its
 * file, stops the list's input and puts a notice on top, and confirming the notice requests the
 * end of the program. The sound counter is emptied after each start, so the counts in the tests
 * cover the player's input alone.
 */
#include "app/intro/ResolutionScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/base/UserDefault.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "tests/app/FrontEndFixture.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/CustomButton.h"

namespace {

using frontendtest::FrontEndTest;

// The numbers are taken in order by the d, i and u conversions, and flags and widths are dropped:
// "%4d" gives "1920", not a padded field. Anything else is copied as it stands and uses up no
// number, so in "%x%p%ld%d" the last conversion still gets the first number. "%%" gives one
// percent sign, and the d after it is plain text.
TEST(ResolutionRowTextTest, OnlyTheFourIntegerConversionsAreFilled) {
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"%d x %d (%d:%d)", "1920 x 864 (21:9)"},
        {"%4d*%-3i %u/%+d", "1920*864 21/9"},
        // Conversions that are not integers stay as written and take no number.
        {"%s %n %d x %d", "%s %n 1920 x 864"},
        {"%x%p%ld%d", "%x%p%ld1920"},
        // Too few: the rest of the numbers are not shown.
        {"%dx%d", "1920x864"},
        {"no conversion", "no conversion"},
        {"", ""},
        // Too many: the fifth and later stay as written.
        {"%d %d %d %d %d %s", "1920 864 21 9 %d %s"},
        {"%%d 100%% %d", "%d 100% 1920"},
        {"ends with %", "ends with %"},
        {"%-", "%-"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatResolutionRow(c.format, 1920, 864, 21, 9), c.expected) << c.format;
}

TEST(ResolutionRowTableTest, ValuesAndRowsMatch) {
    // The row order is not the numeric order: value 10 sits in row 1, which moves values 1 to 7 to
    // rows 2 to 8. The two lookups have to be the inverse of each other, because the store keeps
    // the value while the list works with the row.
    const int values[] = {0, 10, 1, 2, 3, 4, 5, 6, 7};
    for (int row = 0; row < ResolutionScene::kRowCount; ++row) {
        EXPECT_EQ(ResolutionScene::valueOfRow(row), values[row]);
        EXPECT_EQ(ResolutionScene::rowOfValue(values[row]), row);
    }
    // Numbers outside the table give -1 in both directions, so callers can tell "no such row" from
    // row 0.
    for (int value : {8, 9, 11, 17, -1}) EXPECT_EQ(ResolutionScene::rowOfValue(value), -1) << value;
    EXPECT_EQ(ResolutionScene::valueOfRow(9), -1);
    EXPECT_EQ(ResolutionScene::valueOfRow(-1), -1);
}

class ResolutionSceneTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        provideMenuPictures();
        files.folder.write("Game/common/window_01.png", placeholderPng(144, 128, 2));
        // The fourth line is the format that the size rows fill in; the third is the text of row
        // 0.
        writeMessages("resolution.txt", {"Window size", "Restart to apply", "Automatic", "%d x %d (%d:%d)"});
    }
    ResolutionScene* open(int stored) {
        // The value has to be in the store before the page starts, since the page picks its marked
        // row while it is being built.
        cocos2d::UserDefault::getInstance()->setIntegerForKey("resolution", stored);
        ResolutionScene* scene = layerOf<ResolutionScene>(startPage(kSceneResolution));
        takeSoundCount();
        return scene;
    }
    // Gives null for a button that has no child named "label"; the return button is found further
    // down by this same difference.
    static cocos2d::Label* labelOf(nsMenu::CustomButton* button) {
        return dynamic_cast<cocos2d::Label*>(button->getChildByName("label"));
    }
    // Yellow marks the current choice. The result is -1 if no row has it, and the walk goes on
    // after a hit so that a second yellow row is reported.
    static int yellowRow(ResolutionScene* scene) {
        int found = -1;
        for (int row = 0; row < ResolutionScene::kRowCount; ++row) {
            if (labelOf(scene->getRowButtons()[static_cast<size_t>(row)])->getColor() == cocos2d::Color3B(255, 255, 0)) {
                EXPECT_EQ(found, -1) << "two yellow rows";
                found = row;
            }
        }
        return found;
    }
    // The fallback -99 is none of the values used here, so a missing key can't pass for a stored
    // one.
    static int storedValue() { return cocos2d::UserDefault::getInstance()->getIntegerForKey("resolution", -99); }
    // The value the store's file holds (what the next start reads).
    static std::string savedValue() {
        // The two words returned for a broken file and a missing key can't equal a number, so a
        // comparison with "10" fails in both cases.
        std::map<std::string, std::string> saved;
        const std::string text = cocos2d::FileUtils::getInstance()->getStringFromFile(cocos2d::UserDefault::getFilePath());
        if (!cocos2d::UserDefault::parseStore(text, saved)) return "damaged";
        return saved.count("resolution") != 0 ? saved["resolution"] : "none";
    }
};

TEST_F(ResolutionSceneTest, TheStoredValueMarksAndFocusesItsRow) {
    struct Case {
        int stored;
        int storedResolution;
        int row;  // -1: none
    };
    // 9 and 17 have no row but are kept as they are, which leaves the list without mark or focus.
    // 18 and -3 are out of range and count as 0, so row 0 is marked.
    const Case cases[] = {{0, 0, 0}, {10, 10, 1}, {7, 7, 8}, {9, 9, -1}, {17, 17, -1}, {18, 0, 0}, {-3, 0, 0}};
    for (const Case& c : cases) {
        ResolutionScene* scene = open(c.stored);
        ASSERT_NE(scene, nullptr) << c.stored;
        EXPECT_EQ(scene->getStoredResolution(), c.storedResolution) << c.stored;
        EXPECT_EQ(yellowRow(scene), c.row) << c.stored;
        EXPECT_EQ(scene->getManager()->getFocus(), c.row >= 0 ? c.row : nsMenu::nsInput::kNoFocus) << c.stored;
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x10) << "music stopped";
        frame();
    }
}

TEST_F(ResolutionSceneTest, RowTextsAndPlaces) {
    ResolutionScene* scene = open(0);
    ASSERT_NE(scene, nullptr);
    const auto& rows = scene->getRowButtons();
    ASSERT_EQ(rows.size(), 9u);
    const char* texts[] = {"Automatic",         "1920 x 864 (21:9)", "1920 x 1080 (16:9)",
                           "1600 x 900 (16:9)", "1360 x 768 (16:9)", "1280 x 960 (4:3)",
                           "1280 x 720 (16:9)", "1024 x 768 (4:3)",  "800 x 600 (4:3)"};
    for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(labelOf(rows[row])->getString(), texts[row]);
        // Rows are 36 points high and the first sits at -28, so row 8 ends up at -(288 + 28) =
        // -316.
        EXPECT_EQ(rows[row]->getPosition(), cocos2d::Vec2(115, -(36.0f * row + 28)));
        EXPECT_EQ(rows[row]->getContentSize(), cocos2d::Size(250, 36));
    }
}

// Value 10 is row 1, which already has the focus, so Decide alone picks the current row. Nothing
// may change then: the list keeps taking input and no notice appears.
TEST_F(ResolutionSceneTest, ChoosingTheCurrentRowOnlyPlaysTheSound) {
    ResolutionScene* scene = open(10);
    tap(PadButton::kDecide);
    EXPECT_EQ(takeSoundCount(), 1);
    EXPECT_EQ(storedValue(), 10);
    EXPECT_EQ(yellowRow(scene), 1);
    EXPECT_FALSE(scene->getManager()->stopped);
    for (cocos2d::Node* child : scene->getChildren()) EXPECT_NE(child->getLocalZOrder(), 9999);  // no notice
}

TEST_F(ResolutionSceneTest, ChoosingAnotherRowStoresItAndTheNoticeEndsTheProgram) {
    // Decide and Cancel both close the notice in the same way, so there is no way back to the list
    // once a new value is stored.
    for (uint32_t confirm : {PadButton::kDecide, PadButton::kCancel}) {
        ResolutionScene* scene = open(0);
        ASSERT_NE(scene, nullptr);
        tap(PadButton::kDown);  // row 1: 1920 x 864
        tap(PadButton::kDecide);
        // The first check reads the store in memory, the next one its file. Both matter, because
        // the program is about to end and the next start reads the file.
        EXPECT_EQ(storedValue(), 10);
        EXPECT_EQ(savedValue(), "10");  // flushed
        EXPECT_EQ(yellowRow(scene), 1);
        EXPECT_EQ(labelOf(scene->getRowButtons()[0])->getColor(), cocos2d::Color3B::WHITE);
        EXPECT_TRUE(scene->getManager()->stopped);
        cocos2d::Node* modal = nullptr;
        for (cocos2d::Node* child : scene->getChildren()) {
            // The notice is recognised by its z order of 9999 among the scene's children.
            if (child->getLocalZOrder() == 9999) modal = child;
        }
        ASSERT_NE(modal, nullptr);
        frame();
        tap(PadButton::kUp);  // the list takes no more input
        EXPECT_EQ(scene->getManager()->getFocus(), 1);
        EXPECT_FALSE(director()->isEndRequested());
        tap(confirm);
        EXPECT_TRUE(director()->isEndRequested());
        EXPECT_TRUE(built.empty());
        // A fresh engine for the next round.
        TearDown();
        // The test framework calls TearDown() once more after the body, so the last round has to
        // leave a fixture that is set up.
        SetUp();
    }
}

TEST_F(ResolutionSceneTest, WithoutACurrentRowKeysReachNoRowButTapsAndReturnWork) {
    ResolutionScene* scene = open(9);
    // With no focused row the list's manager reports no key at all, Cancel
    // included: a pad-only player stays on the page; the return button (a
    // tap or a click) is the way back.
    for (uint32_t key : {PadButton::kDown, PadButton::kDecide, PadButton::kCancel}) tap(key);
    EXPECT_EQ(scene->getManager()->getFocus(), nsMenu::nsInput::kNoFocus);
    EXPECT_EQ(storedValue(), 9);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(takeSoundCount(), 0);
    // The return button goes back to the title.
    nsMenu::CustomButton* back = nullptr;
    // The row buttons have a child named "label" and the return button does not, which is how it
    // is picked out here.
    for (cocos2d::Node* child : scene->getFitLayer()->getChildren()) {
        auto* button = dynamic_cast<nsMenu::CustomButton*>(child);
        if (button != nullptr && button->getChildByName("label") == nullptr) back = button;
    }
    ASSERT_NE(back, nullptr);
    tapNode(back);
    EXPECT_EQ(built, std::vector<int>{kSceneTitle});
    EXPECT_EQ(takeSoundCount(), 1);
    frame();

    // A tap on a row chooses it.
    scene = open(9);
    // A tap goes straight to the button and needs no focus. Row 2 holds value 1, so 1 is what the
    // store must show.
    tapNode(scene->getRowButtons()[2]);
    EXPECT_EQ(storedValue(), 1);
    EXPECT_EQ(yellowRow(scene), 2);
}

// Value 3 has a row, row 4, so the list has a focus and Cancel is reported, unlike with value 9
// above. Leaving this way keeps the stored value.
TEST_F(ResolutionSceneTest, CancelGoesBackToTheTitle) {
    open(3);
    tap(PadButton::kCancel);
    EXPECT_EQ(built, std::vector<int>{kSceneTitle});
    EXPECT_EQ(takeSoundCount(), 1);
    EXPECT_EQ(storedValue(), 3);
}

}  // namespace
