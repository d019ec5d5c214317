#include "ui/widgets/WrappedTextLabels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/files/FileAccess.h"
#include "engine/2d/Node.h"
#include "engine/label/Label.h"
#include "tests/ui/UiFixtures.h"

namespace {

using cocos2d::Label;

constexpr float kFontSize = 10.0f;
constexpr float kWidth = 100.0f;
const char* const kText = "Words enough to wrap over a few lines of a narrow view";

class WrappedTextLabelsTest : public uitest::MenuToolkitTest {
protected:
    void TearDown() override {
        languageIndex = savedLanguage;
        MenuToolkitTest::TearDown();
    }
    const int savedLanguage = languageIndex;
};

// A slot shown in a view, then asked for again: the label laid out before
// comes back, out of the view, unless the text, the width or the language
// (the font) differ; then the new text is laid out and the old label stays
// where it is.
TEST_F(WrappedTextLabelsTest, ASlotLaysOutAgainOnlyWhatChanged) {
    const struct {
        const char* what;
        const char* text;
        float width;
        int language;
        bool same;
    } cases[] = {
        {"the same", kText, kWidth, 0, true},
        {"another text", "Other words", kWidth, 0, false},
        {"another width", kText, kWidth / 2, 0, false},
        {"another language", kText, kWidth, 1, false},
    };
    for (const auto& c : cases) {
        languageIndex = 0;
        WrappedTextLabels labels(2, kFontSize);
        Label* kept = labels.take(1, kText, kWidth);
        ASSERT_NE(kept, nullptr) << c.what;
        cocos2d::Node* view = cocos2d::Node::create();
        view->addChild(kept);
        const cocos2d::Size keptSize = kept->getContentSize();
        EXPECT_GT(keptSize.height, 2 * kFontSize) << "the text wraps";
        // The label is a whole number of lines of its line height.
        const float lineHeight = kept->getLineHeight();
        ASSERT_GT(lineHeight, 0.0f);
        const float lines = keptSize.height / lineHeight;
        EXPECT_NEAR(lines, std::round(lines), 1e-3f) << keptSize.height << " over lines of " << lineHeight;
        EXPECT_GE(std::round(lines), 3.0f);

        languageIndex = c.language;
        Label* again = labels.take(1, c.text, c.width);
        ASSERT_NE(again, nullptr) << c.what;
        EXPECT_EQ(again == kept, c.same) << c.what;
        EXPECT_EQ(again->getParent(), nullptr) << c.what;
        EXPECT_EQ(again->getString(), c.text) << c.what;
        EXPECT_FLOAT_EQ(again->getContentSize().width, c.width) << c.what;
        EXPECT_EQ(again->getAnchorPoint(), cocos2d::Vec2(0, 0)) << c.what;
        if (c.same) {
            EXPECT_EQ(again->getContentSize(), keptSize);
        } else {
            EXPECT_EQ(kept->getParent(), view) << c.what;
        }
    }
}

TEST_F(WrappedTextLabelsTest, ASlotOutOfRangeGetsALabelOfItsOwn) {
    WrappedTextLabels labels(1, kFontSize);
    Label* kept = labels.take(0, kText, kWidth);
    Label* outside = labels.take(1, kText, kWidth);
    ASSERT_NE(outside, nullptr);
    EXPECT_NE(outside, kept);
    EXPECT_EQ(outside->getString(), kText);
    EXPECT_EQ(outside->getContentSize(), kept->getContentSize());
    EXPECT_EQ(labels.take(0, kText, kWidth), kept);
}

}  // namespace
