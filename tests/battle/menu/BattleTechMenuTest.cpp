// The battle tech and item lists: the usability test, the entries and their
// pages, the per-frame refresh, the page keys and tabs, the cost columns, and
// the item list's entries, names and paging.
#include <gtest/gtest.h>

#include <string>

#include "battle/menu/BattleItemMenu.h"
#include "battle/menu/BattleTechMenu.h"
#include "core/state/GameWork.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "sound/game/SoundPort.h"
#include "tests/battle/BattleFixture.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"
#include "ui/widgets/CustomButton.h"

namespace {

using nsBattleListMenu::BattleItemMenu;
using nsBattleListMenu::BattleTechMenu;

constexpr int kNoPart = 0x80;  // cost word: the position takes no part

// Each test starts from the same ready three-member battle. The helpers write the battle work
// directly, and the lists under test read it from there.
class BattleTechMenuTest : public menutest::MenuTest {
protected:
    void TearDown() override {
        freeAllSoundFiles();  // the list sounds load effect files
        MenuTest::TearDown();
    }
    void SetUp() override {
        MenuTest::SetUp();
        prepare();
    }
    // Three members able, ready, with 20 magic points each; member 0's list
    // empty.
    void prepare() {
        // The usability test calls this again before each case, so whatever the last case did to
        // points, ready slots, locks or the weapon check is undone here.
        work().reset();
        BattleWorkRecord& w = work();
        w.actingMember = 0;
        w.ableCount = 3;
        // With 0xFFFF no position has its weapon checked, so tech 116 passes until a case names a
        // position.
        w.weaponCheckPosition = 0xFFFF;
        for (int u = 0; u < 3; ++u) {
            // Slot u names unit u, so position and unit numbers agree until a case changes them.
            w.readySlots[u] = u;
            w.setUnitWord(u, 7, 20);  // magic points
            w.setUnitByte(u, 0, static_cast<uint8_t>(u));  // character id
        }
        // A member's list takes 20 places, so this covers member 0 alone; member 1's places start
        // at 20. The id 255 marks an empty place.
        for (int i = 0; i < 20; ++i) w.pairs[i][0] = 255;
    }
    BattleWork& work() { return t.work->battleData.work; }
    // Member 0's list place i: tech id in record slot, taking `members`
    // members, costs for positions 0-2, partners word.
    void setTech(int i, int id, int slot, int members, int cost0, int cost1, int cost2, int partners) {
        // The list place and the record slot are separate numbers: a place holds the tech id and
        // the slot where its record lies, so the two orders may differ.
        work().pairs[i][0] = id;
        work().pairs[i][1] = slot;
        int32_t* r = t.work->battleData.techEntry(0, slot);
        r[0] = id;
        r[3] = cost0;
        r[4] = cost1;
        r[5] = cost2;
        // Each hex digit of the partners word is a position and F means none: 0xF1 is position 1
        // alone, 0x21 is positions 1 and 2, and 0xFF is no partner.
        r[6] = partners;
        r[7] = members;
    }
    // n usable items, one of each, in the battle item list.
    void setItems(int n) {
        BattleData& data = t.work->battleData;
        for (int k = 0; k < n; ++k) {
            data.itemList[k][0] = 0x4000 + k;
            // Word 0 is the item id and word 3 the count; a count of 0 would make the entry
            // unusable.
            data.itemList[k][3] = 1;
        }
        data.work.battleItemCount = n;
    }
    BattleTechMenu* openTechs(int cursor) {
        BattleTechMenu* list = BattleTechMenu::create();
        scene->addChild(list);
        // The member must be set before build, which makes the rows from that member's list. The
        // cursor passed in is an entry index, not a list place.
        list->member = 0;
        list->openFlag = 1;
        list->build(cursor);
        return list;
    }

    battletest::BattleTestWork t;
};

TEST_F(BattleTechMenuTest, UsabilityOfTheActingMembersTechs) {
    const GameWork& g = *t.work;
    setTech(0, 10, 0, 1, 5, kNoPart, kNoPart, 0xFF);  // single, 5 MP
    setTech(1, 40, 1, 2, 4, 6, kNoPart, 0xF1);        // double with position 1
    setTech(2, 116, 2, 1, 0, kNoPart, kNoPart, 0xFF);  // needs the weapon
    // Each case changes the ready battle and then asks about one tech, whose slot equals its list
    // place. The point limits are tested one below the cost: 4 points against a cost of 5, and a
    // partner's 5 against 6.
    const struct {
        const char* what;
        void (*change)(BattleWorkRecord&, GameWork&);
        int slot;
        bool expected;
    } cases[] = {
        {"enough points", [](BattleWorkRecord&, GameWork&) {}, 0, true},
        {"short of points", [](BattleWorkRecord& w, GameWork&) { w.setUnitWord(0, 7, 4); }, 0, false},
        {"partner short", [](BattleWorkRecord& w, GameWork&) { w.setUnitWord(1, 7, 5); }, 1, false},
        {"partner not ready", [](BattleWorkRecord& w, GameWork&) { w.readySlots[1] = 0x81; }, 1, false},
        {"partner locked", [](BattleWorkRecord& w, GameWork&) { w.techLocks[1] = 1; }, 1, false},
        {"own lock", [](BattleWorkRecord& w, GameWork&) { w.techLocks[0] = 1; }, 0, false},
        {"a lock of a non-partner", [](BattleWorkRecord& w, GameWork&) { w.techLocks[2] = 1; }, 1, true},
        // The partner's ready slot names the unit whose lock counts.
        {"the named unit locked",
         [](BattleWorkRecord& w, GameWork&) {
             // The partners word 0xF1 leads to position 1, its ready slot now names unit 2, and
             // unit 2's lock blocks the tech.
             w.readySlots[1] = 2;
             w.techLocks[2] = 1;
         },
         1, false},
        {"only the slot's position locked",
         [](BattleWorkRecord& w, GameWork&) {
             // The same path ends at unit 2, which is not locked, so the lock at index 1 has no
             // effect.
             w.readySlots[1] = 2;
             w.techLocks[1] = 1;
         },
         1, true},
        {"no weapon check", [](BattleWorkRecord&, GameWork&) {}, 2, true},
        {"wrong weapon",
         [](BattleWorkRecord& w, GameWork& game) {
             // The check goes from the position to its unit id and then to that character's
             // weapon: position 1 holds character 4, whose weapon 0x41 does not fit tech 116,
             // while 0x42 does.
             w.weaponCheckPosition = 1;
             game.battleData.state.at(BattleState::kUnitIds + 1) = 4;
             game.commonData.characters[4].weapon() = 0x41;
         },
         2, false},
        {"right weapon",
         [](BattleWorkRecord& w, GameWork& game) {
             w.weaponCheckPosition = 1;
             game.battleData.state.at(BattleState::kUnitIds + 1) = 4;
             game.commonData.characters[4].weapon() = 0x42;
         },
         2, true},
        {"nobody at the position",
         [](BattleWorkRecord& w, GameWork& game) {
             w.weaponCheckPosition = 1;
             // The id 0xFFFF means that nobody stands there, so there is no weapon to refuse and
             // the tech stays usable.
             game.battleData.state.at(BattleState::kUnitIds + 1) = 0xFFFF;
         },
         2, true},
    };
    for (const auto& c : cases) {
        // This has to come before the setTech calls, because it empties member 0's list.
        prepare();
        setTech(0, 10, 0, 1, 5, kNoPart, kNoPart, 0xFF);
        setTech(1, 40, 1, 2, 4, 6, kNoPart, 0xF1);
        setTech(2, 116, 2, 1, 0, kNoPart, kNoPart, 0xFF);
        c.change(work(), *t.work);
        const int id = t.work->battleData.techEntry(0, c.slot)[0];
        EXPECT_EQ(isBattleTechUsable(g, id, c.slot), c.expected) << c.what;
    }
    EXPECT_FALSE(isBattleTechUsable(g, 0xF3, 0));  // never a tech
    // With 255 no member is acting, so even tech 10, which the first case accepts, is refused.
    work().actingMember = 255;
    EXPECT_FALSE(isBattleTechUsable(g, 10, 0));
}

TEST_F(BattleTechMenuTest, EntriesSkipEmptyPlacesAndDamagedPages) {
    setTech(0, 10, 0, 1, 1, kNoPart, kNoPart, 0xFF);
    setTech(2, 30, 3, 3, 1, 1, 1, 0x21);
    setTech(3, 20, 1, 2, 1, 1, kNoPart, 0xF1);
    setTech(4, 50, 4, 7, 1, kNoPart, kNoPart, 0xFF);  // page 7: left out
    // No position pays for tech 252, so its usability rests on the able count: it takes two
    // members and two are able.
    setTech(5, 252, 5, 2, kNoPart, kNoPart, kNoPart, 0xFF);
    work().pairs[6][0] = 60;
    work().pairs[6][1] = 25;  // no such record: left out
    work().ableCount = 2;
    std::vector<BattleTechEntry> entries;
    int pageFirst[3];
    buildBattleTechEntries(*t.work, 0, entries, pageFirst);
    // Places 0, 2, 3 and 5 remain: place 1 is empty, and places 4 and 6 are left out.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].techId, 10);
    EXPECT_EQ(entries[1].techId, 30);
    EXPECT_EQ(entries[3].techId, 252);
    EXPECT_EQ(entries[3].usable, 1);  // two members able
    EXPECT_EQ(pageFirst[0], 0);
    // Entries keep the list order and are not sorted by page. Tech 30 for three members is entry 1
    // and tech 20 for two is entry 2, so the double page starts after the triple one.
    EXPECT_EQ(pageFirst[1], 2);
    EXPECT_EQ(pageFirst[2], 1);
    // The vector and the array still hold the first result, so this also checks that the builder
    // clears both. A page without techs gets -1.
    buildBattleTechEntries(*t.work, 3, entries, pageFirst);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(pageFirst[0], -1);
}

TEST_F(BattleTechMenuTest, EveryFrameRecoloursChangedRowsAndKeepsGroupEntriesByReadyCount) {
    setTech(0, 10, 0, 1, 5, kNoPart, kNoPart, 0xFF);
    setTech(1, 40, 1, 2, 4, 6, kNoPart, 0xF1);
    setTech(2, 253, 2, 3, kNoPart, kNoPart, kNoPart, 0xFF);
    // The able count stays at 3, so this greys the double tech, which needs position 1, but not
    // the group tech, which goes by the count.
    work().readySlots[1] = 0x81;
    BattleTechMenu* list = openTechs(0);
    ASSERT_EQ(list->itemCount(), 3);
    auto nameColour = [list](int i) {
        return static_cast<cocos2d::Label*>(list->rowButton(i)->getChildByTag(BattleTechMenu::kNameTag))->getColor();
    };
    EXPECT_EQ(nameColour(1), cocos2d::Color3B::GRAY);
    EXPECT_EQ(nameColour(2), cocos2d::Color3B::WHITE);
    frame(2);
    // The partner is ready again: white on the next frame.
    work().readySlots[1] = 1;
    frame();
    EXPECT_EQ(list->entries[1].usable, 1);
    EXPECT_EQ(nameColour(1), cocos2d::Color3B::WHITE);
    // The triple group stays usable while three can act, and greys when not.
    EXPECT_EQ(list->entries[2].usable, 1);
    work().ableCount = 2;
    frame();
    EXPECT_EQ(list->entries[2].usable, 0);
    EXPECT_FALSE(list->isSelectable(2));
}

TEST_F(BattleTechMenuTest, PagesWrapAndTabsJumpToTheirFirstTech) {
    setTech(0, 10, 0, 1, 1, kNoPart, kNoPart, 0xFF);
    setTech(1, 11, 1, 1, 1, kNoPart, kNoPart, 0xFF);
    setTech(2, 20, 2, 2, 1, 1, kNoPart, 0xF1);
    setTech(3, 30, 3, 3, 1, 1, 1, 0x21);
    std::string reports;
    BattleTechMenu* list = openTechs(3);
    // The callback is set after build, so the string holds just the reports caused by the calls
    // below. Event 2 carries the new cursor.
    list->eventCallback = [&reports](nsBattleListMenu::EventType type, int value) {
        reports += std::to_string(static_cast<int>(type)) + ":" + std::to_string(value) + ";";
    };
    const int r = static_cast<int>(nsMenu::nsInput::KeyEvent::R);
    const int l = static_cast<int>(nsMenu::nsInput::KeyEvent::L);
    list->changePage(r);  // triple page -> single page
    EXPECT_EQ(list->inputManager->getFocus(), 0);
    list->changePage(l);  // single -> triple
    EXPECT_EQ(list->inputManager->getFocus(), 3);
    // The double page starts at entry 2, so the cursor goes there from entry 3.
    list->changePage(l);  // triple -> double
    EXPECT_EQ(list->inputManager->getFocus(), 2);
    EXPECT_EQ(reports, "2:0;2:3;2:2;");
    reports.clear();
    list->onTabClicked(1);  // the cursor is already on the double page's first tech
    EXPECT_EQ(reports, "");
    // Moving the focus directly sends no report, and it puts the cursor on the second single tech
    // so that the tab has somewhere to jump.
    list->inputManager->setFocus(1);
    list->onTabClicked(0);
    EXPECT_EQ(list->inputManager->getFocus(), 0);
    EXPECT_EQ(reports, "2:0;");
    list->close();
    list->onTabClicked(2);  // closed: nothing
    EXPECT_EQ(reports, "2:0;");
}

TEST_F(BattleTechMenuTest, OnlySingleTechsLeaveThePageKeysIdle) {
    setTech(0, 10, 0, 1, 1, kNoPart, kNoPart, 0xFF);
    setTech(1, 11, 1, 1, 1, kNoPart, kNoPart, 0xFF);
    // The cursor starts on the second tech, so a key that wrongly jumped to the start of its own
    // page would show up as focus 0.
    BattleTechMenu* list = openTechs(1);
    list->changePage(static_cast<int>(nsMenu::nsInput::KeyEvent::R));
    list->changePage(static_cast<int>(nsMenu::nsInput::KeyEvent::L));
    list->onTabClicked(2);  // a disabled tab
    EXPECT_EQ(list->inputManager->getFocus(), 1);
}

TEST_F(BattleTechMenuTest, CostColumnsPackTakingMembersAndSkipMissingIcons) {
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    // The cache is shared, so frames left by other code are dropped first. The one frame added
    // next belongs to character 2, who is member 2.
    cache->removeSpriteFrames();
    cache->addSpriteFrame(cocos2d::SpriteFrame::createWithTexture(uitest::makeTexture(32, 32), cocos2d::Rect(0, 0, 16, 16)),
                          "menu/chricon2");
    work().setUnitByte(1, 0, 9);  // a character without an icon frame
    work().actingMember = 1;
    // These are member 1's 20 places, which prepare leaves alone.
    for (int i = 20; i < 40; ++i) work().pairs[i][0] = 255;
    work().pairs[20][0] = 20;
    work().pairs[20][1] = 0;
    int32_t* record = t.work->battleData.techEntry(1, 0);
    // Costs are stored by position whoever owns the record: position 0 pays nothing, member 1 pays
    // 7 and member 2 pays 9.
    record[3] = kNoPart;
    record[4] = 7;
    record[5] = 9;
    record[6] = 0xF2;
    record[7] = 2;
    BattleTechMenu* list = BattleTechMenu::create();
    scene->addChild(list);
    list->member = 1;
    list->build(0);
    nsMenu::CustomButton* row = list->rowButton(0);
    ASSERT_NE(row, nullptr);
    // Member order for member 1: 1, 0, 2; position 0 takes no part.
    cocos2d::Node* first = row->getChildByTag(BattleTechMenu::kCostGroupTag);
    // The tag counts columns in member order, including skipped ones, so member 2 is found at +2
    // although it is drawn second.
    cocos2d::Node* second = row->getChildByTag(BattleTechMenu::kCostGroupTag + 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(row->getChildByTag(BattleTechMenu::kCostGroupTag + 1), nullptr);
    EXPECT_EQ(first->getChildByTag(BattleTechMenu::kMemberIconTag), nullptr);  // no frame for character 9
    auto* cost = dynamic_cast<cocos2d::Label*>(first->getChildByTag(BattleTechMenu::kCostLabelTag));
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->getString(), "7");
    EXPECT_FLOAT_EQ(cost->getPositionX(), 48.0f);
    auto* cost2 = dynamic_cast<cocos2d::Label*>(second->getChildByTag(BattleTechMenu::kCostLabelTag));
    // The second cost stands one step of 36 after the first at 48; leaving room for the skipped
    // column would put it at 120.
    EXPECT_FLOAT_EQ(cost2->getPositionX(), 84.0f);  // packed: skipped columns take no room
    EXPECT_NE(second->getChildByTag(BattleTechMenu::kMemberIconTag), nullptr);
    // The added frame must not stay in the shared cache for later tests.
    cache->removeSpriteFrames();
}

TEST_F(BattleTechMenuTest, ItemEntriesNamesAndPaging) {
    BattleData& data = t.work->battleData;
    const int32_t records[][4] = {
        {0x4005, 0, 0, 3},     // usable
        {0x4006, 0, 0x80, 2},  // not in battle
        {0x4007, 0, 0, 0},     // used up
        {0, 0, 0, 1},          // no item
    };
    for (int k = 0; k < 4; ++k) {
        for (int w = 0; w < 4; ++w) data.itemList[k][w] = records[k][w];
    }
    data.work.battleItemCount = 4;
    std::vector<BattleItemEntry> entries;
    buildBattleItemEntries(*t.work, entries);
    // Unlike the tech builder, this one keeps an entry for each record, even one without an item,
    // and just marks it unusable.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].usable, 1);
    EXPECT_EQ(entries[0].count, 3);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(entries[k].usable, 0) << k;
    data.work.battleItemCount = 100000;  // bounded by the list
    buildBattleItemEntries(*t.work, entries);
    EXPECT_EQ(entries.size(), 256u);
    // Paging: {entries, top shown entry, delta} -> {cursor, entry scrolled into view}.
    const struct {
        // Rows hold two entries and three rows show, so a delta of 6 is three rows. The top row is
        // kept between 0 and the limit, and the cursor takes its first entry. R shows the new
        // bottom row: with 12 entries the limit is 3, giving cursor 6 and shown 10. With 4 entries
        // the limit of -1 becomes 0, and shown stops at the last row's entry 2.
        int n, top, delta, cursor, shown;
    } pages[] = {
        {7, 0, 6, 2, 6},   // R: limit (7 + 1) / 2 - 3 = 1
        {7, 0, -6, 0, 0},  // L from the top
        {4, 0, 6, 0, 2},
        {1, 0, -6, 0, 0},
        {12, 0, 6, 6, 10},
        {12, 6, -6, 0, 0},
    };
    for (const auto& p : pages) {
        const BattleItemPage page = battleItemPageStep(p.n, p.top, p.delta);
        EXPECT_EQ(page.cursor, p.cursor) << p.n << " " << p.top << " " << p.delta;
        EXPECT_EQ(page.shown, p.shown) << p.n << " " << p.top << " " << p.delta;
    }
}

// R and L page from the top shown row, also when only the first row has
// left the view.
TEST_F(BattleTechMenuTest, ItemPagesCountFromTheTopShownRow) {
    // Twenty items make ten rows, so the last top row is 7 and no case below reaches it.
    setItems(20);
    const struct {
        int scrolledTo;  // entry scrolled into view first; -1 none
        int key;
        int cursor;
    } cases[] = {
        {-1, static_cast<int>(nsMenu::nsInput::KeyEvent::R), 6},  // rows 0-2 shown
        {6, static_cast<int>(nsMenu::nsInput::KeyEvent::R), 8},   // rows 1-3 shown
        {6, static_cast<int>(nsMenu::nsInput::KeyEvent::L), 0},
        {8, static_cast<int>(nsMenu::nsInput::KeyEvent::R), 10},  // rows 2-4 shown
    };
    for (const auto& c : cases) {
        BattleItemMenu* list = BattleItemMenu::create();
        scene->addChild(list);
        list->build(0);
        frame(2);
        if (c.scrolledTo >= 0) list->scrollToRow(c.scrolledTo);
        list->changePage(c.key);
        EXPECT_EQ(list->inputManager->getFocus(), c.cursor) << c.scrolledTo << " " << c.key;
        list->close();
        // Each case gets a new list, so no scroll position carries over.
        list->removeFromParent();
    }
}

TEST_F(BattleTechMenuTest, SevenItemsPageByThreeRows) {
    setItems(7);
    BattleItemMenu* list = BattleItemMenu::create();
    scene->addChild(list);
    std::string reports;
    list->eventCallback = [&reports](nsBattleListMenu::EventType type, int value) {
        reports += std::to_string(static_cast<int>(type)) + ":" + std::to_string(value) + ";";
    };
    list->build(0);
    frame(2);
    list->changePage(static_cast<int>(nsMenu::nsInput::KeyEvent::R));
    // Seven items fill four rows, so the top row can move down by just one and the cursor lands on
    // entry 2, not 6.
    EXPECT_EQ(list->inputManager->getFocus(), 2);
    list->changePage(static_cast<int>(nsMenu::nsInput::KeyEvent::L));
    EXPECT_EQ(list->inputManager->getFocus(), 0);
    EXPECT_EQ(reports, "2:2;2:0;");
    auto* name = dynamic_cast<cocos2d::Label*>(list->rowButton(0)->getChildByTag(BattleItemMenu::kNameTag));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getColor(), cocos2d::Color3B::BLACK);  // under the cursor
}

}  // namespace
