/*
 * Exercises the small building blocks the menu widgets share: frame registration, horizontally
 * tiled bars, swipe detection, tree walking, decorated labels and calls put off to a later frame.
 * Bars and labels are checked by reading back the node tree they produce. Swipes and delayed calls
 * are driven through the fixture, which sends touches and steps frames against a running scene.
 * Null input is part of the contract for several helpers and is checked next to the normal case.
 */
#include "ui/widgets/UiHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Action.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/label/Label.h"
#include "tests/ui/UiFixtures.h"

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using uitest::expectRect;

class UiHelpersTest : public uitest::MenuToolkitTest {
protected:
    static cocos2d::SpriteFrame* cachedFrame(const std::string& name) {
        return cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

// Rectangles go in as texels and come out halved, so (10, 20, 30, 40) is stored as (5, 10, 15,
// 20). Half texels survive too: 98.5 becomes 49.25 with no rounding.
TEST_F(UiHelpersTest, RegisteredFramesAreInPointsAndTheFirstRegistrationWins) {
    cocos2d::Texture2D* first = uitest::makeTexture(64, 64);
    cocos2d::Texture2D* second = uitest::makeTexture(64, 64);
    const SpriteFrameDef defs[] = {
        {"a", first, Rect(10, 20, 30, 40)},
        {"half", first, Rect(98.5f, 0.5f, 47, 23)},
        {"none", nullptr, Rect(0, 0, 8, 8)},
        {"a", second, Rect(0, 0, 2, 2)},  // a repeated name keeps the earlier entry
    };
    // The prefix is joined to each name as it stands, so the caller supplies the slash. The bare
    // name "a" is looked up below to show that it is not registered as well.
    registerSpriteFrames(defs, 4, "p/");
    ASSERT_NE(cachedFrame("p/a"), nullptr);
    EXPECT_EQ(cachedFrame("p/a")->getTexture(), first);
    expectRect(cachedFrame("p/a")->getRect(), Rect(5, 10, 15, 20), "p/a");
    expectRect(cachedFrame("p/half")->getRect(), Rect(49.25f, 0.25f, 23.5f, 11.5f), "p/half");
    EXPECT_EQ(cachedFrame("p/none"), nullptr);  // no picture, no frame
    EXPECT_EQ(cachedFrame("a"), nullptr);

    // A second run with other textures and rectangles changes nothing.
    const SpriteFrameDef again[] = {{"a", second, Rect(0, 0, 4, 4)}, {"half", second, Rect(0, 0, 4, 4)}};
    // Comparing the pointer, not just the contents, shows that the cached frame was not rebuilt,
    // so code already holding it keeps the same object.
    cocos2d::SpriteFrame* before = cachedFrame("p/a");
    registerSpriteFrames(again, 2, "p/");
    EXPECT_EQ(cachedFrame("p/a"), before);
    EXPECT_EQ(cachedFrame("p/half")->getTexture(), first);
    registerSpriteFrames(nullptr, 3, "p/");  // no table: nothing happens
}

// One expected or actual part of a bar: where it is placed and which part of the texture it shows,
// both in points.
struct Piece {
    float x;  // position (the top-left corner)
    Rect region;
};

// Reads a bar back as pieces, in child order. The anchor and y checks make x the left edge of each
// piece and its top the top of the bar. Failures use EXPECT because an ASSERT cannot return from a
// function that gives back a value; a child that is not a sprite is skipped, which also makes the
// piece count differ.
std::vector<Piece> barPieces(cocos2d::Layer* bar) {
    std::vector<Piece> pieces;
    for (cocos2d::Node* child : bar->getChildren()) {
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(child);
        EXPECT_NE(sprite, nullptr);
        if (sprite == nullptr) continue;
        EXPECT_EQ(sprite->getAnchorPoint().x, 0.0f);
        EXPECT_EQ(sprite->getAnchorPoint().y, 1.0f);
        EXPECT_EQ(sprite->getPosition().y, 0.0f);
        pieces.push_back({sprite->getPosition().x, sprite->getTextureRect()});
    }
    return pieces;
}

TEST_F(UiHelpersTest, TiledBarPieces) {
    // In the first case the middle is 60 - 18 - 18 = 24 wide. Its pieces step by 24 but start one
    // point early and are 25 wide, hence x 17, 41 and 65. The last is cut to 17 so that it ends at
    // 82, which is 100 - 18. The right end then starts at 81 and shows 19 points. When only the
    // two ends are drawn, the right one follows the left at x 5 and is not moved to the far edge
    // of the destination.
    const struct {
        const char* what;
        Rect dest;
        Rect src;
        float leftCap, rightCap;
        std::vector<Piece> pieces;
    } cases[] = {
        {"both caps: middle repeated and cut, each piece reaching one point back",
         Rect(0, 0, 100, 34), Rect(100, 10, 60, 34), 18, 18,
         {{0, Rect(100, 10, 18, 34)},
          {17, Rect(117, 10, 25, 34)},
          {41, Rect(117, 10, 25, 34)},
          {65, Rect(117, 10, 17, 34)},
          {81, Rect(141, 10, 19, 34)}}},
        {"no caps: middle pieces only, no overlaps", Rect(0, 0, 50, 8), Rect(0, 0, 20, 8), 0, 0,
         {{0, Rect(0, 0, 20, 8)}, {20, Rect(0, 0, 20, 8)}, {40, Rect(0, 0, 10, 8)}}},
        {"exact fit: no cut piece", Rect(0, 0, 40, 8), Rect(0, 0, 20, 8), 0, 0,
         {{0, Rect(0, 0, 20, 8)}, {20, Rect(0, 0, 20, 8)}}},
        {"right cap only: no overlap", Rect(0, 0, 30, 8), Rect(0, 0, 20, 8), 0, 5,
         {{0, Rect(0, 0, 15, 8)}, {15, Rect(0, 0, 10, 8)}, {25, Rect(15, 0, 5, 8)}}},
        {"caps wider than the region: the ends alone", Rect(0, 0, 40, 8), Rect(0, 0, 10, 8), 6, 6,
         {{0, Rect(0, 0, 6, 8)}, {5, Rect(3, 0, 7, 8)}}},
        {"destination narrower than the caps: the ends alone", Rect(0, 0, 10, 8), Rect(0, 0, 20, 8), 6, 6,
         {{0, Rect(0, 0, 6, 8)}, {5, Rect(13, 0, 7, 8)}}},
    };
    cocos2d::Texture2D* texture = uitest::makeTexture(400, 100);
    for (const auto& c : cases) {
        cocos2d::Layer* bar = createTiledBar(c.dest, texture, c.src, c.leftCap, c.rightCap);
        ASSERT_NE(bar, nullptr) << c.what;
        // The bar reports the width that was asked for, even where its pieces cover less or more
        // than that.
        EXPECT_EQ(bar->getContentSize().width, c.dest.size.width) << c.what;
        const std::vector<Piece> pieces = barPieces(bar);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const std::string what = std::string(c.what) + ", piece " + std::to_string(i);
            EXPECT_FLOAT_EQ(pieces[i].x, c.pieces[i].x) << what;
            expectRect(pieces[i].region, c.pieces[i].region, what);
        }
    }
}

// The rectangle's origin is the bar's top-left corner: the anchor is (0, 1), and the pieces hang
// down from there.
TEST_F(UiHelpersTest, TiledBarPlacementAndFrameForm) {
    cocos2d::Texture2D* texture = uitest::makeTexture(120, 68);
    cocos2d::Layer* bar = createTiledBar(Rect(30, 200, 100, 34), texture, Rect(0, 0, 60, 34), 18, 18);
    EXPECT_EQ(bar->getPosition().x, 30.0f);
    EXPECT_EQ(bar->getPosition().y, 200.0f);
    EXPECT_EQ(bar->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(bar->getAnchorPoint().y, 1.0f);
    EXPECT_EQ(bar->getContentSize().height, 34.0f);

    cocos2d::SpriteFrame* source = cocos2d::SpriteFrame::createWithTexture(texture, Rect(0, 0, 60, 34));
    cocos2d::Layer* fromFrame = createTiledBarFromFrame(Rect(0, 0, 100, 34), source, 18, 18);
    ASSERT_NE(fromFrame, nullptr);
    // The same region, caps and width as the direct form give the same split: left end, three
    // middle pieces, right end.
    EXPECT_EQ(fromFrame->getChildrenCount(), 5);
    EXPECT_EQ(createTiledBarFromFrame(Rect(0, 0, 100, 34), nullptr, 18, 18), nullptr);
    // A region with no middle never loops.
    EXPECT_EQ(createTiledBar(Rect(0, 0, 100, 8), texture, Rect(0, 0, 10, 8), 5, 5)->getChildrenCount(), 2);
}

TEST_F(UiHelpersTest, SwipeDetectorReportsTheLongerAxisPastItsThreshold) {
    // A threshold of 0 switches its axis off, and with both off there is no call. Equal distances
    // count as vertical, so (60, 60) reports (0, 60). A call may also carry (0, 0): in the third
    // case 120 passes the horizontal threshold, but the longer axis is the one switched off.
    const struct {
        Vec2 move;
        float minX, minY;
        int calls;
        Vec2 reported;
    } cases[] = {
        {Vec2(-150, 20), 100, 0, 1, Vec2(-150, 0)},
        {Vec2(80, 10), 100, 0, 0, Vec2::ZERO},
        // The vertical distance is the larger and its threshold is off.
        {Vec2(120, 130), 100, 0, 1, Vec2(0, 0)},
        {Vec2(10, -90), 50, 50, 1, Vec2(0, -90)},
        {Vec2(60, 60), 50, 50, 1, Vec2(0, 60)},
        {Vec2(-40, 30), 0, 0, 0, Vec2::ZERO},
    };
    for (const auto& c : cases) {
        int calls = 0;
        // Starts at zero, which is what the cases without a call compare against.
        Vec2 reported;
        // The callback refers to locals of this loop pass, so the detector must be gone before
        // they are. Removing it at the end of the pass also keeps it from seeing the next case's
        // touches.
        cocos2d::Node* detector = createSwipeDetector([&](float dx, float dy) {
            ++calls;
            reported = Vec2(dx, dy);
        }, c.minX, c.minY);
        ASSERT_NE(detector, nullptr);
        // The detector draws nothing, yet it must still receive touches while invisible.
        EXPECT_FALSE(detector->isVisible());
        scene->addChild(detector);
        touchBegan(0, 200, 160);
        // Stops halfway first, so the distance has to be measured from the start of the touch. In
        // the first case each step is only 75 points, below the threshold of 100, but the whole
        // swipe is 150.
        touchMoved(0, 200 + c.move.x / 2, 160 + c.move.y / 2);
        touchEnded(0, 200 + c.move.x, 160 + c.move.y);
        EXPECT_EQ(calls, c.calls) << c.move.x << ", " << c.move.y;
        EXPECT_FLOAT_EQ(reported.x, c.reported.x);
        EXPECT_FLOAT_EQ(reported.y, c.reported.y);
        detector->removeFromParent();
    }
}

TEST_F(UiHelpersTest, SwipeDetectorFollowsTheFirstFingerOnlyAndSwallowsNothing) {
    int calls = 0;
    scene->addChild(createSwipeDetector([&](float, float) { ++calls; }, 50, 50));
    int seenBelow = 0;
    cocos2d::Node* below = cocos2d::Node::create();
    // A lower z order puts this node behind the detector, so it is offered a touch only after the
    // detector has let it through.
    scene->addChild(below, -1);
    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](cocos2d::Touch*, cocos2d::Event*) {
        ++seenBelow;
        // Declines the touch: the listener only counts what reaches it and does not follow the
        // finger.
        return false;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);

    // Finger 1 travels 200 points, well past the threshold of 50, and still must not count as a
    // swipe.
    touchBegan(1, 100, 100);
    touchEnded(1, 300, 100);
    EXPECT_EQ(calls, 0);
    touchBegan(0, 100, 100);
    touchEnded(0, 300, 100);
    EXPECT_EQ(calls, 1);
    // Both touches got through, the one the detector ignored and the one it reported.
    EXPECT_EQ(seenBelow, 2);
}

TEST_F(UiHelpersTest, ForEachNodeRecursiveVisitsParentsFirst) {
    cocos2d::Node* root = cocos2d::Node::create();
    root->setName("root");
    cocos2d::Node* a = cocos2d::Node::create();
    a->setName("a");
    cocos2d::Node* a1 = cocos2d::Node::create();
    a1->setName("a1");
    cocos2d::Node* b = cocos2d::Node::create();
    b->setName("b");
    root->addChild(a);
    a->addChild(a1);
    root->addChild(b);
    std::vector<std::string> order;
    // The order is depth first: a1 comes before its parent's sibling b. Since b is detached while
    // a1 is being visited and is still expected afterwards, the walk cannot depend on the live
    // child list at that point.
    forEachNodeRecursive(root, [&](cocos2d::Node* node) {
        order.push_back(node->getName());
        if (node == a1) root->removeChild(b);  // the walk survives changes to the tree
    });
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
}

TEST_F(UiHelpersTest, ShadowAndOutlinedLabels) {
    cocos2d::Label* label = createShadowLabel(Vec2(5, 6), "text", Vec2(1, 1), 10);
    ASSERT_NE(label, nullptr);
    // The label comes back without a parent, so the caller has to add it to a node for it to be
    // shown.
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(label->getString(), "text");
    EXPECT_EQ(label->getPosition().x, 5.0f);
    EXPECT_EQ(label->getPosition().y, 6.0f);
    EXPECT_EQ(label->getAnchorPoint().x, 1.0f);

    const cocos2d::Color3B gold(250, 200, 20);
    cocos2d::Node* outlined = createOutlinedLabel("name", gold, Vec2(0.5f, 0.5f));
    ASSERT_NE(outlined, nullptr);
    ASSERT_EQ(outlined->getChildrenCount(), 5);
    // Four black copies sit one point away on each side and the coloured text comes last at the
    // centre. The order matters, because later children of equal z are drawn over earlier ones and
    // the coloured copy has to end up on top.
    const Vec2 offsets[] = {Vec2(0, 1), Vec2(1, 0), Vec2(-1, 0), Vec2(0, -1), Vec2(0, 0)};
    for (int i = 0; i < 5; ++i) {
        auto* part = dynamic_cast<cocos2d::Label*>(outlined->getChildren().at(i));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->getString(), "name");
        EXPECT_EQ(part->getPosition().x, offsets[i].x) << i;
        EXPECT_EQ(part->getPosition().y, offsets[i].y) << i;
        EXPECT_EQ(part->getAnchorPoint().x, 0.5f);
        const cocos2d::Color3B expected = i < 4 ? cocos2d::Color3B::BLACK : gold;
        EXPECT_EQ(part->getColor().r, expected.r) << i;
        EXPECT_EQ(part->getColor().g, expected.g) << i;
        EXPECT_EQ(part->getColor().b, expected.b) << i;
    }
}

TEST_F(UiHelpersTest, RunNextFrameCallsOnTheNextFrame) {
    cocos2d::Node* node = cocos2d::Node::create();
    scene->addChild(node);
    int calls = 0;
    // Nothing may run inside this call itself; the count is still zero right after it.
    cocos2d::Action* action = runNextFrame(node, [&] { ++calls; });
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(calls, 0);
    // The frame after the action's first step (which starts the delay).
    frame(2);
    EXPECT_EQ(calls, 1);
    // Further frames must not bring a second call, so the action runs once and does not repeat.
    frame(3);
    EXPECT_EQ(calls, 1);
    // With no node to run on there is no action, and the caller gets null.
    EXPECT_EQ(runNextFrame(nullptr, [] {}), nullptr);
}

}  // namespace
