/*
 * Checks the framed window and the two message boxes built on it by reading sizes and positions
 * straight from the child nodes. Two sprite frames are cut from one picture and must be registered
 * before a window is made; without them the window is a plain body. Backslashes in a message
 * divide it into lines, and each line becomes a label of its own.
 */
#include "shell/MessageBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "tests/ui/UiFixtures.h"
#include "tools/demodata/DemoData.h"

namespace {

using cocos2d::Vec2;

// The base fixture supplies the scene and the file folder; this one adds the window picture, which
// a test writes only when it wants the frames to exist.
class MessageBoxTest : public uitest::MenuToolkitTest {
protected:
    void writeWindowPicture() { files.folder.write("Game/common/window_01.png", placeholderPng(144, 128, 3)); }
    // Looks at direct children only and skips the window's band, body and frame. Labels keep child
    // order, so label i can be compared with line i.
    static std::vector<cocos2d::Label*> labelsOf(cocos2d::Node* window) {
        std::vector<cocos2d::Label*> labels;
        for (cocos2d::Node* child : window->getChildren()) {
            if (auto* label = dynamic_cast<cocos2d::Label*>(child)) labels.push_back(label);
        }
        return labels;
    }
};

TEST_F(MessageBoxTest, RegistersTheTwoFramesInPoints) {
    registerWindowFrameSprites();  // no picture: nothing, no failure
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    EXPECT_EQ(cache->getSpriteFrameByName("ending/WinFrame"), nullptr);
    writeWindowPicture();
    // The first call, made without a picture, must not be remembered as done: the frames have to
    // appear once the file exists.
    registerWindowFrameSprites();
    ASSERT_NE(cache->getSpriteFrameByName("ending/WinFrame"), nullptr);
    ASSERT_NE(cache->getSpriteFrameByName("ending/WinFrameBg"), nullptr);
    uitest::expectRect(cache->getSpriteFrameByName("ending/WinFrame")->getRect(), cocos2d::Rect(0, 0, 24, 24),
                       "WinFrame");
    // The strip ends at 56.25 + 15.5 = 71.75, just short of 72, which is half the picture's 144
    // pixels. Its height of 64 is half of 128.
    uitest::expectRect(cache->getSpriteFrameByName("ending/WinFrameBg")->getRect(),
                       cocos2d::Rect(56.25f, 0, 15.5f, 64), "WinFrameBg");
}

TEST_F(MessageBoxTest, FramedWindowHasBandBodyAndFrame) {
    writeWindowPicture();
    registerWindowFrameSprites();
    cocos2d::Node* window = createFramedWindow(scene, 10, -20, 200, 100);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getParent(), scene);
    EXPECT_EQ(window->getContentSize(), cocos2d::Size(200, 100));
    // Anchored at the top left, so y = -20 places the window's top edge and the window extends
    // downwards from there.
    EXPECT_EQ(window->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(window->getPosition(), Vec2(10, -20));
    // The order is band, body, frame, with the frame last so that it is drawn over the other two.
    // The band takes the top 64 points and the body the remaining 100 - 64 = 36.
    ASSERT_EQ(window->getChildrenCount(), 3);
    cocos2d::Node* band = window->getChildren().at(0);
    EXPECT_EQ(band->getContentSize(), cocos2d::Size(200, 64));
    EXPECT_EQ(band->getPosition(), Vec2(0, 100));
    auto* body = dynamic_cast<cocos2d::ui::Layout*>(window->getChildren().at(1));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getContentSize(), cocos2d::Size(200, 36));
    EXPECT_EQ(body->getBackGroundColor(), cocos2d::Color3B(57, 65, 74));
    auto* frame = dynamic_cast<cocos2d::ui::Scale9Sprite*>(window->getChildren().at(2));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), cocos2d::Size(200, 100));

    // Without the frames (picture missing) the window is the body alone; a
    // window lower than the band gets an empty body.
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // With a null parent the window is still built, but attached to nothing.
    cocos2d::Node* bare = createFramedWindow(nullptr, 0, 0, 50, 40);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getParent(), nullptr);
    ASSERT_EQ(bare->getChildrenCount(), 1);
    // The band's 64 points are taken off even when there is no band: 40 - 64 is negative, so the
    // height stops at 0.
    EXPECT_EQ(bare->getChildren().at(0)->getContentSize(), cocos2d::Size(50, 0));
}

TEST_F(MessageBoxTest, LinesAreCentredInBothBoxes) {
    struct Case {
        bool small;
        const char* text;
        std::vector<Vec2> positions;
    };
    // The large box centres the block of lines: x is 400 / 2, the middle line sits at 135 / 2 =
    // 67.5 and the others 12 above and below, so a single line lands at 67.5. The small box always
    // starts at 107.5 and goes down by 16, whatever the number of lines. A backslash at the end of
    // the text adds no empty label.
    const Case cases[] = {
        {false, "one\\two\\three", {Vec2(200, 79.5f), Vec2(200, 67.5f), Vec2(200, 55.5f)}},
        {false, "alone", {Vec2(200, 67.5f)}},
        {true, "one\\two\\three", {Vec2(150, 107.5f), Vec2(150, 91.5f), Vec2(150, 75.5f)}},
        {true, "first\\second\\", {Vec2(150, 107.5f), Vec2(150, 91.5f)}},
    };
    for (const Case& c : cases) {
        cocos2d::Node* box = c.small ? createSmallMessageBox(scene, c.text) : createMessageBox(scene, c.text);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getContentSize(), c.small ? cocos2d::Size(300, 135) : cocos2d::Size(400, 135)) << c.text;
        EXPECT_EQ(box->getPosition(), c.small ? Vec2(40, -30) : Vec2(40, -60)) << c.text;
        const auto labels = labelsOf(box);
        // Has to be fatal, because the loop below uses the label index on the expected positions
        // too.
        ASSERT_EQ(labels.size(), c.positions.size()) << c.text;
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_FLOAT_EQ(labels[i]->getPositionX(), c.positions[i].x) << c.text << " " << i;
            EXPECT_FLOAT_EQ(labels[i]->getPositionY(), c.positions[i].y) << c.text << " " << i;
            EXPECT_EQ(labels[i]->getAnchorPoint(), Vec2(0.5f, 0.5f));
        }
        // Takes the box out again so that boxes do not pile up in the scene from case to case.
        box->removeFromParent();
    }
}

}  // namespace
