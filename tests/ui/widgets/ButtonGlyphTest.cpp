/*
 * Checks which picture stands for a menu key event on a pad or a keyboard, and which sound effect
 * a menu sound kind requests. The glyph test reads back the sprite put on a node, while the table
 * tests call the lookup functions directly. The sound port test resets the port first, then reads
 * the last command after each group of calls.
 */
#include "ui/widgets/ButtonGlyph.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "sound/game/SoundPort.h"
#include "tests/support/GameWorkScope.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/PagerFrames.h"
#include "ui/menu/MenuSound.h"

namespace {

class ButtonGlyphTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The order fixes each frame's place in the shared strip: the pictures are found at x 0, 8
        // and 16, so the x of a sprite's texture rect tells which frame it shows.
        pagertest::addStripFrames({"menu/BtnA", "menu/KeyX", "menu/BtnX", "menu/KeyB"});
    }
};

TEST_F(ButtonGlyphTest, PadOrKeyboardGlyphCentredOnTheTopEdge) {
    auto* node = cocos2d::Node::create();
    node->setContentSize(cocos2d::Size(40, 20));
    pad.connected = true;
    cocos2d::Sprite* glyph = addButtonGlyph(node, 5, false);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->getTextureRect().origin.x, 0.0f);
    EXPECT_EQ(glyph->getTag(), 5);
    EXPECT_EQ(glyph->getParent(), node);
    // Half the node's width of 40 and its full height of 20.
    EXPECT_EQ(glyph->getPositionX(), 20.0f);
    EXPECT_EQ(glyph->getPositionY(), 20.0f);

    pad.connected = false;
    glyph = addButtonGlyph(node, 5, false);
    EXPECT_EQ(glyph->getTextureRect().origin.x, 8.0f);
    // With true as the last argument the pad picture is taken although no pad is connected: event
    // 10 gives menu/BtnX at 16, not menu/KeyB.
    glyph = addButtonGlyph(node, 10, true);
    EXPECT_EQ(glyph->getTextureRect().origin.x, 16.0f);

    // The node already carries glyphs from above, so the count is compared before and after.
    // Events 4 and 11 lie just outside the range 5 to 10.
    const size_t children = node->getChildrenCount();
    EXPECT_EQ(addButtonGlyph(node, 4, true), nullptr);
    EXPECT_EQ(addButtonGlyph(node, 11, true), nullptr);
    EXPECT_EQ(node->getChildrenCount(), children);
}

TEST(ButtonGlyphTable, FramesByKeyEvent) {
    const struct {
        int event;
        const char* pad;
        const char* keyboard;
    } cases[] = {
        {5, "menu/BtnA", "menu/KeyX"}, {6, "menu/BtnB", "menu/KeyC"}, {7, "menu/BtnL", "menu/KeyG"},
        {8, "menu/BtnR", "menu/KeyH"}, {9, "menu/BtnY", "menu/KeyV"}, {10, "menu/BtnX", "menu/KeyB"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(buttonGlyphFrame(c.event, true), c.pad);
        EXPECT_STREQ(buttonGlyphFrame(c.event, false), c.keyboard);
    }
    EXPECT_EQ(buttonGlyphFrame(4, true), nullptr);
    EXPECT_EQ(buttonGlyphFrame(-1, false), nullptr);
}

TEST(MenuSoundTable, EffectsByKind) {
    // Pairs of kind and effect, where -1 means no effect; effect 0 is a real one, shared by kinds
    // 0 to 2.
    const int expected[][2] = {{-1, -1}, {0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 85},
                               {5, 85},  {6, 6}, {7, 7}, {8, -1}, {1000, -1}};
    for (const auto& c : expected) EXPECT_EQ(menuSoundEffect(c[0]), c[1]) << c[0];
}

TEST(MenuSoundPort, KindsWithAnEffectSendTheEffectRequest) {
    testsupport::GameWorkScope work;  // its sound control holds the port
    resetSoundPort();
    // Neither kind has an effect, so the command is still 0 after the reset.
    playMenuSound(8);
    playMenuSound(-1);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0);
    playMenuSound(4);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x18);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 85);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p2, 0x80);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p3, 0);
    EXPECT_EQ(soundPort()->soundPortCommand.command, 0);
    // Kind 2 maps to effect 0; p1 falling from 85 to 0 shows that effect 0 is sent too.
    playMenuSound(2);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0);
    freeAllSoundFiles();
    resetSoundPort();
}

}  // namespace
