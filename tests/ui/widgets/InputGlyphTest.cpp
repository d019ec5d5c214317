#include "ui/widgets/InputGlyph.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/renderer/Texture2D.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/PagerFrames.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/KeyCap.h"

namespace {

class InputGlyphTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        pagertest::addStripFrames({"menu/BtnB", "menu/KeyC", "menu/BtnL", "menu/KeyG"});
    }
    void TearDown() override {
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        MenuTest::TearDown();
    }

    // Where in the test texture the glyph's picture is; -1 for a key cap
    // (or nothing shown).
    static float padGlyphAt(const InputGlyph* glyph) {
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(glyph->sign());
        return sprite != nullptr ? sprite->getTextureRect().origin.x : -1.0f;
    }
    // The name a key cap shows; empty for a pad glyph.
    static std::string capName(const InputGlyph* glyph) {
        if (!glyph->showsKeyCap() || glyph->sign() == nullptr) return "";
        for (cocos2d::Node* child : glyph->sign()->getChildren()) {
            if (auto* label = dynamic_cast<cocos2d::Label*>(child)) return label->getString();
        }
        return "";
    }
};

// A sign on a button shows the pad's glyph while the pad was played last
// and the cap of the bound key while the keyboard was, changing hands at
// the next frame each time, with one picture at a time.
TEST_F(InputGlyphTest, FollowsTheHandThePlayerLastPlayedWith) {
    auto* button = cocos2d::Node::create();
    button->setContentSize(cocos2d::Size(40, 20));
    scene->addChild(button);
    pad.keyboard = false;
    InputGlyph* glyph = addInputGlyph(button, PadButton::kCancel, 6);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->getTag(), 6);
    EXPECT_EQ(glyph->getParent(), button);
    EXPECT_EQ(glyph->getPosition(), cocos2d::Vec2(20, 20)) << "centred on the button's top edge";
    EXPECT_FALSE(glyph->showsKeyCap());
    EXPECT_EQ(padGlyphAt(glyph), 0.0f) << "the pad's B";

    pad.keyboard = true;
    step();
    EXPECT_TRUE(glyph->showsKeyCap());
    EXPECT_EQ(padGlyphAt(glyph), -1.0f);
    EXPECT_EQ(capName(glyph), boundKeyName(PadButton::kCancel));
    EXPECT_EQ(glyph->getChildrenCount(), 1u);

    pad.keyboard = false;
    step();
    EXPECT_FALSE(glyph->showsKeyCap());
    EXPECT_EQ(padGlyphAt(glyph), 0.0f);
    EXPECT_EQ(glyph->getChildrenCount(), 1u);
}

// A sign made while the keyboard is in hand starts as a key cap, for each
// glyph's button; a button without a pad picture shows nothing on the pad.
TEST_F(InputGlyphTest, StartsAsTheHandInUse) {
    struct Case {
        uint32_t button;
        int keyEvent;
        float padAt;
    };
    for (const Case& c : {Case{PadButton::kCancel, 6, 0.0f}, Case{PadButton::kL, 7, 16.0f}}) {
        SCOPED_TRACE(c.keyEvent);
        pad.keyboard = true;
        InputGlyph* keys = InputGlyph::create(c.button, c.keyEvent);
        ASSERT_NE(keys, nullptr);
        EXPECT_TRUE(keys->showsKeyCap());
        EXPECT_NE(keys->sign(), nullptr);
        pad.keyboard = false;
        InputGlyph* buttons = InputGlyph::create(c.button, c.keyEvent);
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(padGlyphAt(buttons), c.padAt);
    }
    EXPECT_EQ(InputGlyph::create(PadButton::kCancel, 4)->sign(), nullptr);
    EXPECT_EQ(addInputGlyph(nullptr, PadButton::kCancel, 6), nullptr);
}

}  // namespace
