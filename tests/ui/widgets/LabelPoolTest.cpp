#include "ui/widgets/LabelPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/Label.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "tests/ui/UiFixtures.h"
#include "ui/widgets/UiText.h"

namespace {

using cocos2d::Label;
using cocos2d::Vec2;

class LabelPoolTest : public uitest::MenuToolkitTest {
protected:
    cocos2d::RecordingBackend* recorder() {
        return static_cast<cocos2d::RecordingBackend*>(director()->getRenderer()->getBackend());
    }
    // What a label draws where it is, as the recorder saw it: each draw's
    // points, colours and texture coordinates.
    struct Drawn {
        std::vector<Vec2> positions;
        std::vector<cocos2d::Color4B> colors;
        std::vector<Vec2> texCoords;
        bool operator==(const Drawn& o) const {
            return positions == o.positions && colors == o.colors && texCoords == o.texCoords;
        }
    };
    std::vector<Drawn> drawn(Label* label) {
        recorder()->clearRecords();
        label->visit();
        std::vector<Drawn> draws;
        for (const cocos2d::RenderRecord* record : recorder()->draws()) {
            const auto positions = record->positions();
            const auto colors = record->colors();
            const auto texCoords = record->texCoords();
            draws.push_back({{positions.begin(), positions.end()},
                             {colors.begin(), colors.end()},
                             {texCoords.begin(), texCoords.end()}});
        }
        return draws;
    }
};

TEST_F(LabelPoolTest, TheNextFrameHandsOutTheSameLabelsDrawnAsNewOnes) {
    LabelPool pool;
    Label* first = pool.take("Attack", 12.0f);
    Label* second = pool.take("Attack", 12.0f);
    ASSERT_NE(first, nullptr);
    // Draws of one frame keep their own labels.
    EXPECT_NE(first, second);
    first->setAnchorPoint(Vec2(1.0f, 0.0f));
    first->setPosition(30.0f, 40.0f);
    first->setScale(2.0f);
    first->setColor(cocos2d::Color3B(1, 2, 3));
    first->setOpacity(10);
    first->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
    first->enableOutline(cocos2d::Color4B(0, 0, 255, 255), 2);
    first->setTag(9);

    // The next frames: the same labels, with the same, a changed, a longer
    // and an empty text, each drawn as a new label of its text is.
    for (const std::string text : {"Attack", "Tech", "Spark Ring x 12", "", "Item"}) {
        frame();
        Label* renewed = pool.take(text, 12.0f);
        ASSERT_EQ(renewed, first) << text;
        EXPECT_EQ(pool.take("Attack", 12.0f), second);
        Label* fresh = createLabel(text, 12.0f);
        EXPECT_EQ(renewed->getString(), text);
        EXPECT_EQ(renewed->getTag(), static_cast<int>(cocos2d::Node::INVALID_TAG));
        EXPECT_EQ(renewed->getContentSize().width, fresh->getContentSize().width) << text;
        EXPECT_EQ(renewed->getContentSize().height, fresh->getContentSize().height) << text;
        for (Label* label : {renewed, fresh}) label->setPosition(100.0f, 50.0f);
        const std::vector<Drawn> draws = drawn(renewed);
        // White text alone: no outline or shadow pass, nor the old colour.
        EXPECT_EQ(draws.empty(), text.empty()) << text;
        EXPECT_TRUE(draws == drawn(fresh)) << text;
    }
}

TEST_F(LabelPoolTest, ALabelHeldElsewhereIsLeftAndAnotherSizeGetsItsOwn) {
    LabelPool pool;
    Label* added = pool.take("kept", 12.0f);
    ASSERT_NE(added, nullptr);
    added->setPosition(7.0f, 8.0f);
    scene->addChild(added);
    Label* retained = pool.take("kept", 12.0f);
    ASSERT_NE(retained, nullptr);
    retained->setPosition(9.0f, 10.0f);
    retained->retain();
    ASSERT_NE(pool.take("kept", 12.0f), nullptr);

    frame();
    Label* instead = pool.take("other", 12.0f);
    Label* instead2 = pool.take("other", 12.0f);
    EXPECT_NE(instead, added);
    EXPECT_NE(instead2, retained);
    EXPECT_NE(instead, instead2);
    // The tree's and the test's labels are still theirs, as they left them.
    EXPECT_EQ(added->getParent(), scene);
    EXPECT_EQ(added->getString(), "kept");
    EXPECT_EQ(added->getPosition(), Vec2(7.0f, 8.0f));
    EXPECT_EQ(retained->getString(), "kept");
    EXPECT_EQ(retained->getPosition(), Vec2(9.0f, 10.0f));
    retained->release();
    // The third slot's label was 12 points; asked at 16 it is as large as a
    // new 16-point label.
    Label* larger = pool.take("kept", 16.0f);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger->getContentSize().height, createLabel("kept", 16.0f)->getContentSize().height);
    EXPECT_GT(larger->getContentSize().height, createLabel("kept", 12.0f)->getContentSize().height);
}

}  // namespace
