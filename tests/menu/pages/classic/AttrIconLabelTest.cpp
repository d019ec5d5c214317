#include "menu/pages/classic/AttrIconLabel.h"

#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "tests/menu/ItemPageFixture.h"
#include "ui/widgets/UiHelpers.h"

namespace {

using nsItemList::AttrIconList;
using nsItemList::replaceAttrIconTagsUtf16;

const std::u16string kRoom16 = u"\u3000\u3000";

TEST(AttrIconLabelTest, TagsBecomeTwoSpacesCountedInUtf16Units) {
    const struct {
        const char* name;
        std::u16string line, text;
        AttrIconList icons;
    } cases[] = {
        {"empty", u"", u"", {}},
        {"no tag", u"Cold wind", u"Cold wind", {}},
        {"tag at the start", u"<ICON_FIRE>burns", kRoom16 + u"burns", {{0, 0}}},
        {"adjacent tags", u"<ICON_WATER><ICON_WATER>", kRoom16 + kRoom16, {{0, 1}, {2, 1}}},
        // Light is replaced after fire although it sits before it: the fire
        // icon moves with its spaces.
        {"earlier later tag", u"<ICON_LIGHT>x<ICON_FIRE>", kRoom16 + u"x" + kRoom16, {{0, 3}, {3, 0}}},
        // A character outside the basic plane is two units.
        {"surrogate pair", u"\U0001D11E<ICON_SHADOW>", u"\U0001D11E" + kRoom16, {{2, 2}}},
    };
    for (const auto& c : cases) {
        AttrIconList icons = {{99, 9}};  // the list is replaced, not appended to
        EXPECT_EQ(replaceAttrIconTagsUtf16(c.line, icons), c.text) << c.name;
        EXPECT_EQ(icons, c.icons) << c.name;
    }
}

class AttrIconLabelSceneTest : public itempagetest::ItemPageTest {
protected:
    void SetUp() override {
        ItemPageTest::SetUp();
        for (int n = 0; n < 8; ++n) pagertest::addFrame("menu/AttrIcon" + std::to_string(n), 12, 12);
    }
    static cocos2d::Label* newLabel() {
        return createShadowLabel(cocos2d::Vec2(0, 0), "", cocos2d::Vec2(0, 0), 12.0f);
    }
    static std::vector<float> iconXs(cocos2d::Label* label) {
        std::vector<float> xs;
        for (cocos2d::Node* child : label->getChildren()) {
            if (dynamic_cast<cocos2d::Sprite*>(child) != nullptr) xs.push_back(child->getPosition().x - 6.0f);
        }
        return xs;
    }
};

TEST_F(AttrIconLabelSceneTest, IconsStandOverTheirSpacesAndEveryLetterIsKept) {
    cocos2d::Label* label = newLabel();
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    cocos2d::Label* probe = newLabel();
    probe->setString("\xE3\x80\x80\xE3\x80\x80");
    const float roomWidth = probe->getContentSize().width;
    ASSERT_GT(roomWidth, 0.0f);

    nsItemList::setLabelTextWithAttrIcons(label, "<ICON_FIRE><ICON_WATER>hot");
    EXPECT_EQ(label->getString(), "\xE3\x80\x80\xE3\x80\x80\xE3\x80\x80\xE3\x80\x80hot");
    const std::vector<float> xs = iconXs(label);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs[0], 0.0f);
    EXPECT_NEAR(xs[1], roomWidth, 0.5f);

    // Light is replaced after fire in the line although it stands first:
    // each icon still lands on its own spaces.
    nsItemList::setLabelTextWithAttrIcons(label, "<ICON_LIGHT>x<ICON_FIRE>");
    EXPECT_EQ(label->getString(), "\xE3\x80\x80\xE3\x80\x80x\xE3\x80\x80\xE3\x80\x80");
    probe->setString("\xE3\x80\x80\xE3\x80\x80x");
    const std::vector<float> mixed = iconXs(label);
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_FLOAT_EQ(mixed[0], 0.0f);
    EXPECT_NEAR(mixed[1], probe->getContentSize().width, 0.5f);

    // A new text takes the old icons away; a letter outside the basic plane
    // is kept whole.
    nsItemList::setLabelTextWithAttrIcons(label, "\xF0\x9D\x84\x9E note");
    EXPECT_EQ(label->getString(), "\xF0\x9D\x84\x9E note");
    EXPECT_TRUE(iconXs(label).empty());
    nsItemList::setLabelTextWithAttrIcons(label, "");
    EXPECT_EQ(label->getString(), "");
    EXPECT_TRUE(iconXs(label).empty());
    // Broken UTF-8 is shown as it came.
    nsItemList::setLabelTextWithAttrIcons(label, "a\xFF<ICON_FIRE>");
    EXPECT_EQ(label->getString(), "a\xFF<ICON_FIRE>");
}

}  // namespace
