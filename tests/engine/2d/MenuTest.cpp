/*
 * Drives menus with simulated touches and reads back which item callbacks ran. Items built by the
 * fixture push their name to a shared log, and takeLog returns the names gathered since the last
 * call, each ended by a semicolon. A touch runs from began through moved to ended or cancelled;
 * the menu tracks the item under it and activates that item only at the end. The later tests cover
 * overlap, disabled and hidden nodes, toggles, and a callback that removes its own menu.
 */
#include "engine/2d/Menu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "tests/engine/TouchFixture.h"

using namespace cocos2d;

namespace {

class MenuTest : public enginetest::TouchTest {
protected:
    // The sprite has no texture, so the rectangle alone gives it a size, which the item then takes
    // as its touch area.
    static Sprite* image(float w, float h) {
        Sprite* s = Sprite::create();
        s->setTextureRect(Rect(0, 0, w, h));
        return s;
    }
    // A 40 x 20 item with normal, selected and disabled images, centred at (x, y).
    MenuItemSprite* item(const std::string& name, float x, float y) {
        MenuItemSprite* it = MenuItemSprite::create(image(40, 20), image(40, 20), image(40, 20), [this, name](Ref*) {
            log.push_back(name);
        });
        it->setPosition(x, y);
        return it;
    }
    Menu* addMenu(MenuItem* a, MenuItem* b = nullptr) {
        // The argument list ends at the first null, so a missing b simply ends it early and the
        // menu gets one item.
        Menu* m = Menu::create(a, b, nullptr);
        // A new menu sits at the window centre. Moving it to zero makes item positions equal touch
        // positions, which the coordinates in the tests rely on.
        m->setPosition(Vec2::ZERO);
        scene->addChild(m);
        return m;
    }
    // Which image of an item shows: "normal", "selected" or "disabled".
    static std::string shown(MenuItemSprite* it) {
        // The selected image is asked first, then the disabled one, so an item showing several
        // images at once is reported by the first match.
        if (it->getSelectedImage()->isVisible()) return "selected";
        if (it->getDisabledImage()->isVisible()) return "disabled";
        return it->getNormalImage()->isVisible() ? "normal" : "none";
    }
};

}  // namespace

TEST_F(MenuTest, CreationDefaults) {
    MenuItemSprite* it = item("a", 0, 0);
    EXPECT_EQ(it->getContentSize(), Size(40, 20));
    EXPECT_EQ(it->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(it->isCascadeOpacityEnabled());
    EXPECT_EQ(shown(it), "normal");
    Menu* m = Menu::create(it, nullptr);
    const Size win = director()->getWinSize();
    EXPECT_EQ(m->getPosition(), Vec2(win.width / 2, win.height / 2));
    EXPECT_TRUE(m->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(m->isCascadeColorEnabled());
    EXPECT_EQ(m->getChildrenCount(), 1);
    Vector<MenuItem*> items;
    items.pushBack(item("b", 0, 0));
    items.pushBack(item("c", 0, 0));
    EXPECT_EQ(Menu::createWithArray(items)->getChildrenCount(), 2);
}

TEST_F(MenuTest, SelectFollowsTheTouchAndEndActivates) {
    MenuItemSprite* a = item("a", 100, 100);  // (80..120, 90..110)
    addMenu(a);
    began(100, 100);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(shown(a), "selected");
    // x 200 is outside 80..120, so the item loses its selection, but the menu keeps the touch and
    // selects it again at (110, 105).
    moved(200, 100);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(shown(a), "normal");
    moved(110, 105);
    EXPECT_TRUE(a->isSelected());
    ended(110, 105);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(takeLog(), "a;");

    // Ended off the item: nothing.
    began(100, 100);
    ended(200, 100);
    EXPECT_EQ(takeLog(), "");
    // Cancelled: unselected, nothing.
    began(100, 100);
    cancelled(100, 100);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(takeLog(), "");
}

// Item a covers x 80..120 and b covers 90..130. So 115 hits both, 85 only a, and 125 only b.
TEST_F(MenuTest, TopmostItemWinsAndTouchesOffItemsPassThrough) {
    MenuItemSprite* a = item("a", 100, 100);
    MenuItemSprite* b = item("b", 110, 100);  // later child: on top
    addMenu(a, b);
    auto* plain = EventListenerTouchOneByOne::create();
    plain->onTouchBegan = [this](Touch*, Event*) {
        // Returning false leaves the touch unclaimed. The node is at z -1, below the menu, so this
        // listener logs only when the menu has let the touch go.
        log.push_back("plain");
        return false;
    };
    Node* under = Node::create();
    scene->addChild(under, -1);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(plain, under);

    tap(115, 100);
    EXPECT_EQ(takeLog(), "b;");
    tap(85, 100);
    EXPECT_EQ(takeLog(), "a;");
    tap(300, 100);  // no item: not claimed
    EXPECT_EQ(takeLog(), "plain;");

    // Hidden and disabled items are skipped.
    b->setVisible(false);
    tap(115, 100);
    EXPECT_EQ(takeLog(), "a;");
    b->setVisible(true);
    b->setEnabled(false);
    EXPECT_EQ(shown(b), "disabled");
    tap(115, 100);
    EXPECT_EQ(takeLog(), "a;");
    tap(125, 100);  // only b there
    // With b disabled, x 125 is past the right edge of a at 120, so no item takes the touch.
    EXPECT_EQ(takeLog(), "plain;");
    b->setEnabled(true);
    EXPECT_EQ(shown(b), "normal");
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndOneTouchAtATime) {
    MenuItemSprite* a = item("a", 100, 100);
    Menu* m = addMenu(a);
    m->setEnabled(false);
    tap(100, 100);
    EXPECT_EQ(takeLog(), "");
    m->setEnabled(true);
    Node* holder = Node::create();
    // Removal drops the scene's reference, so this one keeps the menu alive until the holder has
    // taken it.
    m->retain();
    m->removeFromParentAndCleanup(false);
    holder->addChild(m);
    m->release();
    scene->addChild(holder);
    // The menu's own visible flag stays true here; a hidden ancestor is enough to make it refuse
    // touches.
    holder->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(takeLog(), "");
    holder->setVisible(true);
    tap(100, 100);
    EXPECT_EQ(takeLog(), "a;");

    began(100, 100, 0);
    began(100, 100, 1);  // refused while touch 0 is down
    // Touch 1 was never claimed, so its end must neither activate the item nor disturb touch 0,
    // which still activates it below.
    ended(100, 100, 1);
    EXPECT_EQ(takeLog(), "");
    ended(100, 100, 0);
    EXPECT_EQ(takeLog(), "a;");
}

TEST_F(MenuTest, ToggleAdvancesThenCallsBack) {
    MenuItemSprite* off = item("off", 0, 0);
    MenuItemSprite* on = item("on", 0, 0);
    // 99 is no valid index, so finding it later proves that the callback did not run.
    unsigned int indexSeen = 99;
    Ref* sender = nullptr;
    MenuItemToggle* t = MenuItemToggle::createWithCallback(
        [&](Ref* s) {
            sender = s;
            // The index is read inside the callback to show that the toggle has already advanced:
            // the first tap reports 1, not 0.
            indexSeen = static_cast<MenuItemToggle*>(s)->getSelectedIndex();
        },
        off, on, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getSelectedIndex(), 0u);
    EXPECT_EQ(t->getSelectedItem(), off);
    EXPECT_EQ(off->getParent(), t);
    t->setPosition(100, 100);
    addMenu(t);

    began(100, 100);
    EXPECT_TRUE(t->isSelected());
    EXPECT_TRUE(off->isSelected());  // forwarded to the shown sub-item
    ended(100, 100);
    EXPECT_EQ(sender, t);
    EXPECT_EQ(indexSeen, 1u);
    EXPECT_EQ(t->getSelectedItem(), on);
    EXPECT_EQ(on->getParent(), t);
    // Only the shown sub-item is a child of the toggle. The other one loses its parent but is kept
    // for the next turn.
    EXPECT_EQ(off->getParent(), nullptr);
    EXPECT_FALSE(off->isSelected());
    tap(100, 100);
    EXPECT_EQ(indexSeen, 0u);  // wraps round

    indexSeen = 99;
    t->setSelectedIndex(1);  // no callback
    EXPECT_EQ(indexSeen, 99u);
    EXPECT_EQ(t->getSelectedIndex(), 1u);
    t->setSelectedIndex(5);  // out of range: unchanged
    EXPECT_EQ(t->getSelectedIndex(), 1u);

    t->setEnabled(false);
    // Disabling the toggle reaches the sub-item now shown, and activate on a disabled toggle does
    // nothing.
    EXPECT_FALSE(on->isEnabled());
    t->activate();
    EXPECT_EQ(indexSeen, 99u);
    EXPECT_EQ(takeLog(), "");  // the sub-items' own callbacks never run
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    MenuItemSprite* a = item("a", 100, 100);
    Menu* m = addMenu(a);
    // The menu leaves the scene while it is still handling the touch that called this, so it has
    // to stay usable until that handling returns.
    a->setCallback([m, this](Ref*) {
        log.push_back("removing");
        m->removeFromParent();
    });
    tap(100, 100);
    EXPECT_EQ(takeLog(), "removing;");
    EXPECT_EQ(scene->getChildrenCount(), 0);
    // A second tap at the same place shows that the removed menu no longer receives touches.
    tap(100, 100);
    EXPECT_EQ(takeLog(), "");
}
