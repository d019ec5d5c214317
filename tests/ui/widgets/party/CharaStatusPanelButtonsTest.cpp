/*
 * Checks the invisible buttons laid over status rows: their size, place, transparent background
 * and the cursor or finger pictures shown on focus. One table feeds a single loop, in which each
 * factory's button is measured, its highlight turned into short strings by describe() and
 * highlightOf(), and then focused by hand. A second test empties the sprite frame cache to see
 * what the factories build without pictures.
 */
#include "ui/widgets/party/CharaStatusPanelButtons.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "tests/ui/UiFixtures.h"
#include "ui/widgets/CustomButton.h"

namespace {

using cocos2d::Node;
using cocos2d::Size;
using cocos2d::Vec2;

class CharaStatusPanelButtonsTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        addFrame("menu/CursorG", 9, 9);
        addFrame("menu/finger", 16, 12);
    }
    // The 64x64 texture only backs the frame; the rect sets the size a sprite gets from it, so w
    // and h must stay within 64.
    static void addFrame(const std::string& name, float w, float h) {
        cocos2d::SpriteFrameCache::getInstance()->addSpriteFrame(
            cocos2d::SpriteFrame::createWithTexture(uitest::makeTexture(64, 64), cocos2d::Rect(0, 0, w, h)), name);
    }

    // A highlight piece as "cursor WxH@x,y" (bottom-left anchored nine-slice)
    // or "finger@x,y" (middle-left anchored sprite).
    static std::string describe(const Node* node) {
        const Vec2 at = node->getPosition();
        // x is cut to an integer while y keeps the six decimals of std::to_string, so a finger at
        // half a row's height reads "@0,46.500000".
        const std::string where = "@" + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(at.y);
        if (const auto* cursor = dynamic_cast<const cocos2d::ui::Scale9Sprite*>(node)) {
            if (cursor->getAnchorPoint() != Vec2(0, 0)) return "misanchored cursor";
            const Size size = cursor->getContentSize();
            return "cursor " + std::to_string(static_cast<int>(size.width)) + "x" +
                   std::to_string(static_cast<int>(size.height)) + where;
        }
        if (dynamic_cast<const cocos2d::Sprite*>(node) != nullptr) {
            if (node->getAnchorPoint() != Vec2(0, 0.5f)) return "misanchored finger";
            return "finger" + where;
        }
        return "node";
    }
    // The highlight's pieces: itself, or the children of a holder node.
    static std::vector<std::string> highlightOf(const nsMenu::CustomButton* button) {
        std::vector<std::string> pieces;
        const Node* highlight = button->focusHighlight;
        if (highlight == nullptr) return pieces;
        // A piece that describes itself is returned alone; "node" marks a plain holder, whose
        // children are listed in order. An empty holder and a null highlight both give an empty
        // list, so a test that must tell them apart has to check the pointer as well.
        const std::string self = describe(highlight);
        if (self != "node") return {self};
        for (const Node* child : highlight->getChildren()) pieces.push_back(describe(child));
        return pieces;
    }
};

// Formats expected heights the same way describe() does, so that both sides agree to the last
// digit.
std::string y(float v) { return std::to_string(v); }

TEST_F(CharaStatusPanelButtonsTest, InvisibleButtonsWithTheirHighlights) {
    // The pieces' heights are measured from the bottom of the button. Three rows of 84 make a
    // column 252 high, with cursors at 1, 1 + 84 = 85 and 1 + 168 = 169; a finger sits at half a
    // row, such as 93 / 2 = 46.5. In the row finger case the button is 84 + 10 = 94 high and its
    // top moves from -118 to -113.
    const struct {
        const char* what;
        std::function<nsMenu::CustomButton*()> make;
        Size size;
        Vec2 position;
        std::vector<std::string> highlight;
    } cases[] = {
        {"row 1", [] { return createStatusRowButton(1); }, {150, 84}, {0, -118}, {"cursor 149x83@0," + y(1)}},
        {"finger row 2", [] { return createStatusFingerButton(2); }, {150, 93}, {0, -220}, {"finger@0," + y(46.5f)}},
        {"column of 3", [] { return createStatusColumnButton(3); }, {150, 252}, {0, -34},
         {"cursor 149x83@0," + y(1), "cursor 149x83@0," + y(85), "cursor 149x83@0," + y(169)}},
        {"wide finger row 1", [] { return createWideFingerButton(1); }, {240, 70}, {0, -70}, {"finger@0," + y(35)}},
        {"wide finger column of 2", [] { return createWideFingerColumnButton(2); }, {240, 140}, {0, 0},
         {"finger@0," + y(35), "finger@0," + y(105)}},
        {"row finger 1 (+10, +5, -3)", [] { return createRowFingerButton(1, 10, 5, -3); }, {240, 94}, {0, -113},
         {"finger@0," + y(39)}},
        {"wide rows finger of 3", [] { return createWideRowsFingerButton(3); }, {240, 252}, {0, 0},
         {"finger@0," + y(42), "finger@0," + y(126), "finger@0," + y(210)}},
        // Column buttons over no rows: no height, an empty highlight.
        {"column of 0", [] { return createStatusColumnButton(0); }, {150, 0}, {0, -34}, {}},
        {"wide finger column of -1", [] { return createWideFingerColumnButton(-1); }, {240, 0}, {0, 0}, {}},
        {"wide rows finger of 0", [] { return createWideRowsFingerButton(0); }, {240, 0}, {0, 0}, {}},
    };
    for (const auto& c : cases) {
        nsMenu::CustomButton* button = c.make();
        ASSERT_NE(button, nullptr) << c.what;
        EXPECT_EQ(button->getContentSize(), c.size) << c.what;
        EXPECT_EQ(button->getPosition(), c.position) << c.what;
        EXPECT_EQ(button->getAnchorPoint(), Vec2(0, 1)) << c.what;
        const auto* normal = dynamic_cast<const cocos2d::ui::Layout*>(button->normalNode);
        ASSERT_NE(normal, nullptr) << c.what;
        EXPECT_EQ(normal->getContentSize(), c.size) << c.what;
        EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0)) << c.what;
        EXPECT_EQ(normal->getBackGroundColorType(), cocos2d::ui::Layout::BackGroundColorType::SOLID) << c.what;
        EXPECT_EQ(normal->getBackGroundColorOpacity(), 0) << c.what;
        EXPECT_EQ(normal->getBackGroundColor(), cocos2d::Color3B::BLACK) << c.what;
        ASSERT_NE(button->focusHighlight, nullptr) << c.what;
        EXPECT_EQ(highlightOf(button), c.highlight) << c.what;
        // Hidden until the input manager gives the button the focus.
        EXPECT_FALSE(button->focusHighlight->isVisible()) << c.what;
        // The test sets the flag itself and calls updateVisual() to bring the highlight in line
        // with it.
        button->focused = true;
        button->updateVisual();
        EXPECT_TRUE(button->focusHighlight->isVisible()) << c.what;
    }
}

TEST_F(CharaStatusPanelButtonsTest, MissingPicturesLeaveTheHighlightOut) {
    // Drops the frames that SetUp registered. A single row or finger button then has no highlight
    // at all, while a column keeps its holder node with nothing in it.
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    nsMenu::CustomButton* row = createStatusRowButton(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->focusHighlight, nullptr);
    nsMenu::CustomButton* finger = createWideFingerButton(0);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->focusHighlight, nullptr);
    nsMenu::CustomButton* column = createWideRowsFingerButton(2);
    ASSERT_NE(column, nullptr);
    ASSERT_NE(column->focusHighlight, nullptr);
    EXPECT_EQ(column->focusHighlight->getChildrenCount(), 0);
}

}  // namespace
