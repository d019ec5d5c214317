/*
 * Verifies a scroll bar attached beside a vertical list: a nine-patch track with one nine-patch
 * thumb whose height and position mirror the list's inner container. The fixture creates the view
 * and its parent, attach() sizes the content and hooks up the bar, and expectThumb() compares the
 * thumb with computed geometry. Scrolling reaches the bar through the view's event listener, which
 * also passes each event on to the caller's callback. That listener has to cope with a null
 * callback, a bar already removed and sprite frames that are not cached.
 */
#include "ui/menu/ScrollBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/ui/UiFixtures.h"
#include "ui/widgets/MenuSpriteFrames.h"

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using cocos2d::ui::Scale9Sprite;
using cocos2d::ui::ScrollView;
using uitest::expectRect;

// A 10 x 104 bar beside a list 100 points high: the thumb moves over 100
// points inside the track's 2-point border.
class ScrollBarTest : public uitest::MenuToolkitTest {
protected:
    // The cursor texture is lent before its frames are registered, since those frames are cut from
    // it.
    void SetUp() override {
        MenuToolkitTest::SetUp();
        lendUiTexture("cursor", uitest::makeTexture(96, 32));
        registerMenuCursorFrames();
        parent = cocos2d::Node::create();
        scene->addChild(parent);
        view = ScrollView::create();
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setContentSize(Size(200, 100));
        parent->addChild(view);
    }

    Scale9Sprite* attach(float contentHeight) {
        // The content is sized and moved to its top before the bar is attached, so the thumb's
        // first geometry must come from the view's present state and not from a later scroll
        // event.
        view->setInnerContainerSize(Size(200, contentHeight));
        view->jumpToTop();
        Scale9Sprite* track = attachScrollBar(view, parent, Vec2(300, 200), Size(10, 104),
                                              [this](cocos2d::Ref* sender, ScrollView::EventType type) {
                                                  forwarded.push_back(type);
                                                  EXPECT_EQ(sender, view);
                                              });
        EXPECT_NE(track, nullptr);
        // The thumb is taken only if it is the track's sole child; otherwise it stays null and the
        // check below reports it.
        if (track != nullptr && track->getChildrenCount() == 1) {
            thumb = dynamic_cast<Scale9Sprite*>(track->getChildren().at(0));
        }
        EXPECT_NE(thumb, nullptr);
        return track;
    }

    void expectThumb(float y, float height, const std::string& what) {
        ASSERT_NE(thumb, nullptr);
        // These hold at every scroll position: the 2-point border on each side leaves 10 - 2 * 2 =
        // 6 points of width.
        EXPECT_FLOAT_EQ(thumb->getPosition().x, 2.0f) << what;
        EXPECT_NEAR(thumb->getPosition().y, y, 1e-3) << what;
        EXPECT_FLOAT_EQ(thumb->getContentSize().width, 6.0f) << what;
        EXPECT_NEAR(thumb->getContentSize().height, height, 1e-3) << what;
    }

    cocos2d::Node* parent = nullptr;
    ScrollView* view = nullptr;
    Scale9Sprite* thumb = nullptr;
    std::vector<ScrollView::EventType> forwarded;
};

TEST_F(ScrollBarTest, TrackAndThumbPieces) {
    Scale9Sprite* track = attach(300);
    EXPECT_EQ(track->getParent(), parent);
    EXPECT_EQ(track->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(track->getAnchorPoint().y, 0.0f);
    EXPECT_EQ(track->getPosition().x, 300.0f);
    // The given point is the bar's top left corner while the anchor is at the bottom left, so y is
    // 200 - 104 = 96.
    EXPECT_EQ(track->getPosition().y, 96.0f);
    EXPECT_EQ(track->getContentSize().width, 10.0f);
    EXPECT_EQ(track->getContentSize().height, 104.0f);
    EXPECT_EQ(track->getTexture(), getUiTexture("cursor"));
    expectRect(track->getTextureRect(), Rect(24, 0, 10, 9), "track rect");
    // The insets leave equal margins round the stretching centre: 3.5 + 3 + 3.5 = 10 across and
    // 3.5 + 2 + 3.5 = 9 down. The thumb's add up the same way to 8 by 6.
    expectRect(track->getCapInsets(), Rect(3.5f, 3.5f, 3, 2), "track insets");
    expectRect(thumb->getTextureRect(), Rect(34, 0, 8, 6), "thumb rect");
    expectRect(thumb->getCapInsets(), Rect(2.5f, 2.5f, 3, 1), "thumb insets");
    EXPECT_EQ(thumb->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(thumb->getAnchorPoint().y, 0.0f);
    EXPECT_FALSE(view->isScrollBarEnabled());
}

TEST_F(ScrollBarTest, ThumbFollowsTheList) {
    attach(300);
    // A third of the content shows: a thumb a third of the inner height, its
    // top edge at the track's inner top edge while the list shows its top.
    expectThumb(2.0f + 200.0f / 3.0f, 100.0f / 3.0f, "top");
    EXPECT_NEAR(thumb->getPosition().y + thumb->getContentSize().height, 102.0f, 1e-3);

    // The thumb's y is 2 - containerY / 300 * 100, so -100 gives 2 + 33.3. The same rule without
    // clamping gives 2 - 10 = -8 for a container at 30.
    view->setInnerContainerPosition(Vec2(0, -100));
    expectThumb(2.0f + 100.0f / 3.0f, 100.0f / 3.0f, "middle");
    view->jumpToBottom();
    expectThumb(2.0f, 100.0f / 3.0f, "bottom");
    // Past an end (bounce) the thumb leaves the track in proportion.
    view->setInnerContainerPosition(Vec2(0, 30));
    expectThumb(-8.0f, 100.0f / 3.0f, "past the bottom");
    view->setInnerContainerPosition(Vec2(0, -230));
    expectThumb(2.0f + 230.0f / 3.0f, 100.0f / 3.0f, "past the top");

    ASSERT_FALSE(forwarded.empty());
    for (ScrollView::EventType type : forwarded) EXPECT_EQ(type, ScrollView::EventType::CONTAINER_MOVED);
}

TEST_F(ScrollBarTest, ShortListFillsTheTrack) {
    attach(50);
    // All 50 points of content fit in the 100-point view, so the thumb's share stops at the full
    // inner height.
    expectThumb(2.0f, 100.0f, "short");
}

TEST_F(ScrollBarTest, WorksWithoutACallerCallback) {
    view->setInnerContainerSize(Size(200, 400));
    view->jumpToTop();
    Scale9Sprite* track = attachScrollBar(view, parent, Vec2(0, 104), Size(10, 104), nullptr);
    ASSERT_NE(track, nullptr);
    thumb = dynamic_cast<Scale9Sprite*>(track->getChildren().at(0));
    view->jumpToBottom();
    // A quarter of the content shows, 100 of 400, so the thumb is 25 high and rests on the lower
    // border.
    expectThumb(2.0f, 25.0f, "bottom");
}

TEST_F(ScrollBarTest, BarRemovedBeforeItsView) {
    Scale9Sprite* track = attach(300);
    track->removeFromParent();
    // Clearing the pool drops its pending references, so a thumb that nobody else held would be
    // destroyed before the next scroll.
    cocos2d::AutoreleasePool::getInstance()->clear();
    view->jumpToBottom();  // the listener still holds its thumb
    expectThumb(2.0f, 100.0f / 3.0f, "detached");
}

TEST_F(ScrollBarTest, MissingFramesStillGiveABarThatFollows) {
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    attach(200);
    EXPECT_EQ(thumb->getTexture(), nullptr);
    // Geometry does not depend on the frames: half of 200 points shows, which makes the thumb 50
    // high with its lower edge at 2 + 50.
    expectThumb(52.0f, 50.0f, "top");
}

}  // namespace
