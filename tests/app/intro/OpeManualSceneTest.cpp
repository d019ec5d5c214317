/*
 * Checks a manual page at two levels: the plain function that turns four button assignments into
 * glyph frame names, and the scene that shows those glyphs next to numbered message texts. The
 * scene tests share one path. SetUp resets the flow record and writes the messages and the glyph
 * sheet, then open() creates the page, puts it into the fixture's scene and steps it before
 * anything is read. The key tests then compare the text of the flow record, which is empty as long
 * as no scene change was asked for.
 */
#include "app/intro/OpeManualScene.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/state/ConfigData.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "tests/app/ExtrasScenesFixture.h"
#include "tests/support/PngBuilder.h"
#include "ui/input/PadButton.h"

namespace {

namespace PB = PadButton;

// The first four entries follow the assignments; entries 4, 8 and 12 are samples of the glyphs
// that stay the same in each case. In the second case A carries 0x08 and B carries 0x80, so the
// decide row shows B and the cancel row shows A.
TEST(OpeManualGlyphTest, FaceButtonRowsFollowTheAssignments) {
    struct Case {
        std::vector<int32_t> assignments;  // A, B, Y, X; empty: none at all
        const char* rows[4];               // decide, cancel, 0x01, 0x40
    };
    const Case cases[] = {
        {{0x80, 0x08, 0x01, 0x40}, {"menu/BtnA", "menu/BtnB", "menu/BtnY", "menu/BtnX"}},
        {{0x08, 0x80, 0x01, 0x40}, {"menu/BtnB", "menu/BtnA", "menu/BtnY", "menu/BtnX"}},
        {{0x40, 0x01, 0x08, 0x80}, {"menu/BtnX", "menu/BtnY", "menu/BtnB", "menu/BtnA"}},
        // Two buttons with one role: the first in the order A, B, Y, X.
        {{0x01, 0x80, 0x80, 0x40}, {"menu/BtnB", "menu/BtnA", "menu/BtnA", "menu/BtnX"}},
        // A role no button carries shows button A.
        {{0x80, 0x80, 0x80, 0x80}, {"menu/BtnA", "menu/BtnA", "menu/BtnA", "menu/BtnA"}},
        {{}, {"menu/BtnA", "menu/BtnA", "menu/BtnA", "menu/BtnA"}},
    };
    for (const Case& c : cases) {
        // An empty vector is passed on as a null pointer, which has to give button A in the four
        // rows.
        const auto rows = manualGlyphFrames(c.assignments.empty() ? nullptr : c.assignments.data());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i], c.rows[i]) << "case " << (&c - cases) << " row " << i;
        EXPECT_EQ(rows[4], "ope/BtnL");
        EXPECT_EQ(rows[8], "ope/Start");
        EXPECT_EQ(rows[12], "ope/Down");
    }
}

TEST(OpeManualGlyphTest, DefaultAssignmentsOfJapaneseSwapDecideAndCancel) {
    // languageIndex is global and outlives the test. The loop uses EXPECT, which doesn't leave the
    // function on a failure, so the line that puts the old value back is still reached.
    const int saved = languageIndex;
    struct Case {
        int language;
        const char* decide;
        const char* cancel;
    };
    for (const Case& c : {Case{0, "menu/BtnB", "menu/BtnA"}, Case{1, "menu/BtnA", "menu/BtnB"},
                          Case{5, "menu/BtnA", "menu/BtnB"}}) {
        languageIndex = c.language;
        const std::vector<int> defaults = makeDefaultPadAssignments();
        // The first four defaults stand in the order A, B, Y, X that manualGlyphFrames reads.
        const int32_t assignments[4] = {defaults[0], defaults[1], defaults[2], defaults[3]};
        const auto rows = manualGlyphFrames(assignments);
        EXPECT_EQ(rows[0], c.decide) << c.language;
        EXPECT_EQ(rows[1], c.cancel) << c.language;
    }
    languageIndex = saved;
}

class OpeManualSceneTest : public extrastest::ExtrasSceneTest {
protected:
    void SetUp() override {
        ExtrasSceneTest::SetUp();
        resetFlow(kSceneManual);
        // The texts carry their own line numbers, so a label's string tells which message line the
        // page took. The files have to be there before loadMessages() runs.
        writeNumberedMessages("opemanual", "manual", 20);
        writeNumberedMessages("menu", "menu", 220);
        loadMessages();
        files->folder.write("Localize/ja/png/opemanual.png", testsupport::makeRgbaPng(192, 192, sheet()));
    }
    static std::vector<uint8_t> sheet() { return std::vector<uint8_t>(192 * 192 * 4, 0xFF); }

    OpeManualScene* open() {
        OpeManualScene* manual = OpeManualScene::create();
        EXPECT_NE(manual, nullptr);
        scene->addChild(manual);
        step();
        step();
        return manual;
    }
};

TEST_F(OpeManualSceneTest, TheGlyphSheetComesFromTheJapaneseFolderInEveryLanguage) {
    // Index 0 is the Japanese one, so the test proves something only if another language is set:
    // the sheet exists in the ja folder alone.
    ASSERT_EQ(languageIndex, 1);
    OpeManualScene* manual = open();
    auto* cache = cocos2d::SpriteFrameCache::getInstance();
    cocos2d::SpriteFrame* enter = cache->getSpriteFrameByName("ope/Enter");
    ASSERT_NE(enter, nullptr);
    uitest::expectRect(enter->getRect(), cocos2d::Rect(64, 16, 32, 16), "ope/Enter in points");
    ASSERT_NE(cache->getSpriteFrameByName("ope/Space"), nullptr);
    ASSERT_NE(manual->pageNode, nullptr);
    for (const char* name : {"ope/BtnL", "ope/BtnR", "ope/Start", "ope/Up", "ope/Left", "ope/Right", "ope/Down"}) {
        EXPECT_NE(manual->pageNode->getChildByName(name), nullptr) << name;
    }
}

TEST_F(OpeManualSceneTest, TheTextsAreTheManualLines) {
    addFrame("menu/GWin3", 60, 34);
    addFrame("menu/finger", 16, 16);
    OpeManualScene* manual = open();
    EXPECT_EQ(manual->titleLabel->getString(), "menu 214");
    // Counting the labels catches a doubled text as well as a missing one.
    EXPECT_EQ(countLabels(manual->pageNode, "manual 14"), 11);
    for (const char* line : {"manual 2", "manual 12", "manual 15", "manual 16", "manual 18"}) {
        EXPECT_EQ(countLabels(manual->pageNode, line), 1) << line;
    }
    EXPECT_EQ(countLabels(manual->pageNode, "manual 13"), 0);
    EXPECT_EQ(countLabels(manual->pageNode, "menu 213"), 1) << "the button's label";
}

TEST_F(OpeManualSceneTest, DecideAndCancelBothGoOn) {
    for (uint32_t key : {PB::kDecide, PB::kCancel}) {
        // Both keys lead to the same record, so it is reset for each round; the old page is
        // removed at the end so that the next key meets one page.
        resetFlow(kSceneManual);
        OpeManualScene* manual = open();
        press(key);
        release(key);
        EXPECT_EQ(flowOps(), "replace 8") << key;
        manual->removeFromParent();
    }
}

TEST_F(OpeManualSceneTest, OtherKeysStay) {
    open();
    for (uint32_t key : {PB::kLeft, PB::kRight, PB::kX, PB::kStart}) {
        press(key);
        release(key);
    }
    EXPECT_EQ(flowOps(), "");
}

}  // namespace
