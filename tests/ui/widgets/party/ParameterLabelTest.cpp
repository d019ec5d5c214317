/*
 * Drives a number label through creation, capped text and comparison colours, reading results back
 * from its inner text label. The argument of create is the cap used by setValue, while
 * setReference supplies the number that setCompared measures its value against. Each comparison
 * must refresh both the colour and the text.
 */
#include "ui/widgets/party/ParameterLabel.h"

#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "tests/ui/UiFixtures.h"

namespace {

using nsMenu::ParameterLabel;

class ParameterLabelTest : public uitest::MenuToolkitTest {};

TEST_F(ParameterLabelTest, StartsEmptyWithReferenceZeroAndATopRightLabel) {
    ParameterLabel* parameter = ParameterLabel::create(0);
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->getReference(), 0);
    ASSERT_NE(parameter->getLabel(), nullptr);
    EXPECT_EQ(parameter->getLabel()->getParent(), parameter);
    EXPECT_EQ(parameter->getLabel()->getString(), "");
    EXPECT_EQ(parameter->getLabel()->getAnchorPoint().x, 1.0f);
    EXPECT_EQ(parameter->getLabel()->getAnchorPoint().y, 1.0f);
}

TEST_F(ParameterLabelTest, ValuesAtOrAboveTheCapShowAsStars) {
    // A cap of 99 turns 99 and 120 into two stars (U+2605 in UTF-8), while 98 stays as digits. A
    // cap of 0 leaves 5000 readable, so zero means no cap.
    const struct {
        int cap, value;
        const char* shown;
    } cases[] = {
        {99, 99, "\xE2\x98\x85\xE2\x98\x85"}, {99, 120, "\xE2\x98\x85\xE2\x98\x85"}, {99, 98, "98"},
        {0, 5000, "5000"},                    {-1, -3, "-3"},
    };
    for (const auto& c : cases) {
        ParameterLabel* parameter = ParameterLabel::create(c.cap);
        parameter->setValue(c.value);
        EXPECT_EQ(parameter->getLabel()->getString(), c.shown) << c.cap << " " << c.value;
    }
}

TEST_F(ParameterLabelTest, ComparedColours) {
    const struct {
        int value;
        bool alt;
        cocos2d::Color3B colour;
    } cases[] = {
        {10, false, cocos2d::Color3B(255, 255, 255)}, {10, true, cocos2d::Color3B(255, 255, 255)},
        {12, false, cocos2d::Color3B(30, 200, 255)},  {12, true, cocos2d::Color3B(0, 255, 89)},
        {7, false, cocos2d::Color3B(255, 50, 30)},    {7, true, cocos2d::Color3B(128, 128, 128)},
    };
    ParameterLabel* parameter = ParameterLabel::create(999);
    // Against reference 10, 12 is blue or green and 7 is red or grey, the flag choosing the second
    // colour; an equal 10 stays white either way. The cap of 999 keeps the text as digits.
    parameter->setReference(10);
    for (const auto& c : cases) {
        parameter->setCompared(c.value, c.alt);
        const cocos2d::Color3B& colour = parameter->getLabel()->getColor();
        EXPECT_EQ(colour.r, c.colour.r) << c.value << " " << c.alt;
        EXPECT_EQ(colour.g, c.colour.g) << c.value << " " << c.alt;
        EXPECT_EQ(colour.b, c.colour.b) << c.value << " " << c.alt;
        EXPECT_EQ(parameter->getLabel()->getString(), std::to_string(c.value));
    }
}

}  // namespace
