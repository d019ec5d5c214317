/*
 * Exercises a pager that swaps sub-pages with a horizontal slide, driven by direct calls, L and R
 * keys, swipes and arrow taps. The fixture builds each pager by hand and gives it a factory that
 * logs the index of every sub-page it makes, so a test can tell a real change from an ignored one.
 * A change sets the current index and puts the new sub-page at its start position at once, while
 * the animating flag stays up until the slide ends. Requests made during a slide are dropped,
 * which is why tests settle between changes.
 */
#include "ui/menu/Pager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Create.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "tests/ui/UiFixtures.h"
#include "ui/menu/ArrowNavigator.h"
#include "tests/ui/MenuFixture.h"

namespace {

using nsMenu::Pager;
using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;

// Adds only the static create() that CREATE_FUNC generates, so the behaviour under test is wholly
// that of Pager.
class TestPager : public Pager {
public:
    CREATE_FUNC(TestPager);
};

class PagerTest : public menutest::MenuTest {
protected:
    // A pager of count sub-pages on the scene, showing a first sub-page; the
    // index of each sub-page made is logged.
    TestPager* addPager(int count) {
        // The pager is its own page host, so sub-pages become its children, while its controls go
        // to the scene. The first sub-page is attached by hand and never passes through the
        // factory, so it leaves no entry in the log.
        TestPager* pager = TestPager::create();
        EXPECT_NE(pager, nullptr);
        pager->controlHost = scene;
        pager->pageHost = pager;
        pager->count = count;
        scene->addChild(pager);
        pager->createSwipeControl();
        pager->pageFactory = [this](int index) {
            made.push_back(index);
            return cocos2d::Node::create();
        };
        pager->currentPage = cocos2d::Node::create();
        pager->addChild(pager->currentPage);
        return pager;
    }
    // Lets a running slide end.
    void settle() { frame(60); }

    std::vector<int> made;
};

TEST_F(PagerTest, KeysAndTapsWrapAndSlideFromTheRightSide) {
    // The index may lie outside the range and is wrapped by the count: with 4 sub-pages, -5
    // becomes 3. Only the sign of direction matters for the start position: 1 - 3 = -2 starts at x
    // -480 just as -1 does.
    struct Case {
        const char* what;
        int start;
        int index;
        int direction;
        int wantCurrent;
        float wantStartX;
    };
    // Window width 480: a page sliding in from the right starts at x 480.
    const Case cases[] = {
        {"L from 0 wraps to 2", 0, -1, -1, 2, -480},
        {"R from 2 wraps to 0", 2, 3, +1, 0, 480},
        {"tap 1 on 3", 3, 1, 1 - 3, 1, -480},
        {"tap 3 on 1", 1, 3, 3 - 1, 3, 480},
        {"far negative wraps", 0, -5, -1, 3, -480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first letter of the label picks the count: the L and R cases use 3 sub-pages, the
        // others 4.
        TestPager* pager = addPager(c.what[0] == 'L' || c.what[0] == 'R' ? 3 : 4);
        pager->current = c.start;
        cocos2d::Node* old = pager->currentPage;
        // The change takes the old sub-page off its parent, which could destroy it; the extra
        // reference keeps it readable for the getParent check until the release below.
        old->retain();
        pager->changePage(c.index, c.direction);
        EXPECT_EQ(pager->current, c.wantCurrent);
        ASSERT_NE(pager->currentPage, nullptr);
        EXPECT_FLOAT_EQ(pager->currentPage->getPositionX(), c.wantStartX);
        EXPECT_TRUE(pager->animating);
        frame();
        settle();
        EXPECT_FALSE(pager->animating);
        EXPECT_FLOAT_EQ(pager->currentPage->getPositionX(), 0);
        EXPECT_EQ(old->getParent(), nullptr);
        old->release();
        EXPECT_EQ(pager->currentPage->getParent(), pager);
        pager->removeFromParent();
    }
}

TEST_F(PagerTest, OnKeyMapsLAndRAndIgnoresTheRest) {
    TestPager* pager = addPager(3);
    pager->onKey(EventType::OtherKey, static_cast<int>(KeyEvent::L));
    EXPECT_EQ(pager->current, 2);
    // A key during the slide does nothing.
    pager->onKey(EventType::OtherKey, static_cast<int>(KeyEvent::R));
    EXPECT_EQ(pager->current, 2);
    settle();
    // Neither event may page: the first carries R but is of the Decide kind, the second is of the
    // right kind but carries X.
    pager->onKey(EventType::Decide, static_cast<int>(KeyEvent::R));
    pager->onKey(EventType::OtherKey, static_cast<int>(KeyEvent::X));
    EXPECT_EQ(pager->current, 2);
    pager->onKey(EventType::OtherKey, static_cast<int>(KeyEvent::R));
    EXPECT_EQ(pager->current, 0);
    // Two entries for three L and R events: the R sent during the slide did not even make a
    // sub-page.
    EXPECT_EQ(made, (std::vector<int>{2, 0}));
}

TEST_F(PagerTest, LockedOrSinglePagerNeverChanges) {
    TestPager* single = addPager(1);
    single->changePage(1, 1);
    EXPECT_EQ(single->current, 0);
    TestPager* empty = addPager(0);
    empty->changePage(1, 1);
    EXPECT_EQ(empty->current, 0);
    TestPager* locked = addPager(3);
    locked->locked = true;
    locked->changePage(1, 1);
    EXPECT_EQ(locked->current, 0);
    EXPECT_FALSE(locked->animating);
    // None of the three refused changes may reach the factory, so no sub-page is built and thrown
    // away.
    EXPECT_TRUE(made.empty());
}

TEST_F(PagerTest, WithoutFactoryTheCurrentPageIsOnlyRemoved) {
    TestPager* pager = addPager(3);
    pager->pageFactory = nullptr;
    cocos2d::Node* old = pager->currentPage;
    old->retain();
    pager->changePage(1, 1);
    EXPECT_EQ(pager->current, 1);
    EXPECT_EQ(pager->currentPage, nullptr);
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
    // With nothing to slide in, no animation starts, so the next change is accepted without
    // settling, even though there is no current sub-page to remove.
    EXPECT_FALSE(pager->animating);
    pager->changePage(2, 1);
    EXPECT_EQ(pager->current, 2);
}

TEST_F(PagerTest, SwipeOfAtLeastHundredPointsChangesPage) {
    TestPager* pager = addPager(3);
    step();
    // 90 points: nothing.
    touchBegan(0, 300, 160);
    touchMoved(0, 210, 160);
    touchEnded(0, 210, 160);
    EXPECT_EQ(pager->current, 0);
    // 150 points to the left: the next sub-page.
    touchBegan(0, 300, 160);
    touchMoved(0, 150, 160);
    touchEnded(0, 150, 160);
    EXPECT_EQ(pager->current, 1);
    // The slide has to end first, or the swipe back would be ignored.
    settle();
    // 150 points to the right: back.
    touchBegan(0, 150, 160);
    touchMoved(0, 300, 160);
    touchEnded(0, 300, 160);
    EXPECT_EQ(pager->current, 0);
}

TEST_F(PagerTest, ArrowsPageAndPreviewTheNeighbouringIcons) {
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    auto frameOf = [](int w, int h) {
        return cocos2d::SpriteFrame::createWithTexture(
            uitest::makeTexture(w, h), cocos2d::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    };
    cache->addSpriteFrame(frameOf(54, 102), "menu/BigYajirushi");
    cache->addSpriteFrame(frameOf(54, 102), "menu/BigYajirushiPressed");
    TestPager* pager = addPager(3);
    // Each icon gets its own width (8, 9 and 10), so a preview's width tells which icon it shows.
    // The retain keeps a frame alive once the autorelease pool lets go of it.
    for (int i = 0; i < 3; ++i) {
        cocos2d::SpriteFrame* frame = frameOf(8 + i, 8);
        frame->retain();
        pager->iconFrames.push_back(frame);
    }
    pager->createArrows();
    ASSERT_NE(pager->arrows, nullptr);
    ASSERT_NE(pager->previews[0], nullptr);
    ASSERT_NE(pager->previews[1], nullptr);
    // Previews show the icon before (wrapping) and after the current one.
    EXPECT_FLOAT_EQ(pager->previews[0]->getContentSize().width, 10);
    EXPECT_FLOAT_EQ(pager->previews[1]->getContentSize().width, 9);
    step();
    // The taps fall 27 points in from either window edge: 480 - 27 = 453 for the right arrow, 27
    // for the left.
    tapAt(453, 160);
    EXPECT_EQ(pager->current, 1);
    EXPECT_FLOAT_EQ(pager->currentPage->getPositionX(), 480);
    // With sub-page 1 current, the previews show icon 0 (width 8) and icon 2 (width 10). They are
    // updated at the start of the slide, not at its end.
    EXPECT_FLOAT_EQ(pager->previews[0]->getContentSize().width, 8);
    EXPECT_FLOAT_EQ(pager->previews[1]->getContentSize().width, 10);
    settle();
    tapAt(27, 160);
    EXPECT_EQ(pager->current, 0);
    EXPECT_FLOAT_EQ(pager->currentPage->getPositionX(), -480);
    settle();
    // The pager takes its arrows along when it goes.
    pager->removeFromParent();
    step();
    tapAt(453, 160);
    // Only the two earlier taps made sub-pages; the one after the removal found no arrow.
    EXPECT_EQ(made, (std::vector<int>{1, 0}));
    cache->removeSpriteFrames();
}

}  // namespace
