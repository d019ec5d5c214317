/*
 * Checks the numbers that float up beside a character's rows when a parameter grows. Each test
 * draws into a parent node attached to the scene, then reads back the colour, text, place or depth
 * of the number nodes. The animation test also steps frames to follow one number until it is gone.
 */
#include "ui/widgets/party/CharaStatusPanelDeltas.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Node.h"
#include "engine/label/Label.h"
#include "tests/ui/UiFixtures.h"

namespace {

using cocos2d::Vec2;

const cocos2d::Color3B kBlue(30, 200, 255);
const cocos2d::Color3B kGreen(0, 230, 0);

class CharaStatusPanelDeltasTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        parent = cocos2d::Node::create();
        scene->addChild(parent);
    }
    // The coloured (last) label of an outlined number.
    static const cocos2d::Label* faceOf(const cocos2d::Node* number) {
        // Guards the index below: a number has to consist of five labels, and another count gives
        // null.
        if (number->getChildrenCount() != 5) return nullptr;
        return dynamic_cast<const cocos2d::Label*>(number->getChildren().at(4));
    }

    cocos2d::Node* parent = nullptr;
};

TEST_F(CharaStatusPanelDeltasTest, ColourByKind) {
    // The expected colours follow the bits: blue needs one of 0x04, 0x08 or 0x10 and neither 0x01
    // nor 0x02. So 0x24 is blue, but 0x05 and 0x0A are green although they carry 0x04 and 0x08.
    const struct {
        int kind;
        cocos2d::Color3B colour;
    } cases[] = {
        {0x04, kBlue},  {0x08, kBlue},  {0x10, kBlue},  {0x1C, kBlue},  {0x24, kBlue},
        {0x05, kGreen}, {0x01, kGreen}, {0x02, kGreen}, {0x0A, kGreen}, {0x00, kGreen}, {0x20, kGreen},
    };
    for (const auto& c : cases) {
        parent->removeAllChildren();
        drawParameterDeltasAt3(c.kind, {7}, parent);
        ASSERT_EQ(parent->getChildrenCount(), 1) << c.kind;
        const cocos2d::Label* face = faceOf(parent->getChildren().at(0));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->getColor(), c.colour) << "kind " << c.kind;
        EXPECT_EQ(face->getString(), "7");
        EXPECT_EQ(face->getAnchorPoint(), Vec2(0.5f, 1.0f));
    }
}

TEST_F(CharaStatusPanelDeltasTest, OnlyGainsRiseBesideTheirRowThenLeave) {
    // The 0 and the -3 draw nothing, and the 5 keeps the place of the second row.
    drawParameterDeltasAt3(4, {0, 5, -3}, parent);
    ASSERT_EQ(parent->getChildrenCount(), 1);
    cocos2d::Node* number = parent->getChildren().at(0);
    EXPECT_EQ(faceOf(number)->getString(), "5");
    EXPECT_EQ(number->getLocalZOrder(), 76);
    EXPECT_EQ(number->getPosition(), Vec2(32, -160));

    // The rise takes 12 frames to (32, -142), then 14 frames of rest, the
    // settle 2 frames back to (32, -144), 28 frames of rest and the number is
    // gone (the first frame of an action only starts it).
    struct {
        int afterFrames;
        float y;
    } const path[] = {{13, -142}, {20, -142}, {27, -142}, {30, -144}, {55, -144}};
    int done = 0;
    for (const auto& p : path) {
        // The table counts frames from the start, so each step runs only the difference: 13, then
        // 7, 7, 3 and 25.
        frame(p.afterFrames - done);
        done = p.afterFrames;
        ASSERT_EQ(parent->getChildrenCount(), 1) << p.afterFrames;
        EXPECT_NEAR(number->getPositionX(), 32.0f, 1e-4f);
        EXPECT_NEAR(number->getPositionY(), p.y, 0.05f) << "after " << p.afterFrames << " frames";
    }
    frame(58 - done);
    EXPECT_EQ(parent->getChildrenCount(), 0);
}

TEST_F(CharaStatusPanelDeltasTest, RowPositionsAndDepthAreTheCallersAndAShortRowListStopsEarly) {
    // Two row heights limit three gains to two numbers. Each stands at -16 minus its row value: 10
    // gives -26 and 20 gives -36.
    drawParameterDeltas(1, {3, 4, 5}, parent, 9, {10, 20});
    ASSERT_EQ(parent->getChildrenCount(), 2);
    EXPECT_EQ(parent->getChildren().at(0)->getPosition(), Vec2(32, -26));
    EXPECT_EQ(parent->getChildren().at(1)->getPosition(), Vec2(32, -36));
    EXPECT_EQ(parent->getChildren().at(1)->getLocalZOrder(), 9);

    // An empty list of gains or a null parent draws nothing, so the two numbers from above stay
    // the only ones.
    drawParameterDeltas(1, {}, parent, 0, {10});
    drawParameterDeltas(1, {1}, nullptr, 0, {10});
    EXPECT_EQ(parent->getChildrenCount(), 2);
}

}  // namespace
