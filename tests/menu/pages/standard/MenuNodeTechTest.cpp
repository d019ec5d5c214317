#include "menu/pages/standard/MenuNodeTech.h"

#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "tests/menu/TechPageFixture.h"
#include "ui/menu/MenuListView.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/party/CharaIconPager.h"

namespace {

using namespace techpagetest;
using nsMenu::MenuNodeTech;
using nsMenu::nsInput::EventType;

class MenuNodeTechTest : public TechPageTest {
protected:
    static cocos2d::Label* rowLabel(MenuNodeTech* page, int row, int tag) {
        nsMenu::CustomButton* button = page->techList->getButton(row);
        return button != nullptr ? dynamic_cast<cocos2d::Label*>(button->getChildByTag(tag)) : nullptr;
    }
    static std::vector<int> techsOf(const std::vector<TechListEntry>& list) {
        std::vector<int> techs;
        for (const TechListEntry& e : list) techs.push_back(e.tech);
        return techs;
    }
    // The page on member index, its slide over.
    MenuNodeTech* showOn(int member) {
        MenuNodeTech* page = showPage<MenuNodeTech>();
        if (page == nullptr) return nullptr;
        for (int i = 0; i < member; ++i) {
            hit(PadButton::kR);
            wait(0.8f);
        }
        return page;
    }
};

TEST_F(MenuNodeTechTest, PagesTabsAndRowsFollowTheMemberAndTheReserveLock) {
    MenuNodeTech* page = showOn(0);
    ASSERT_NE(page, nullptr);
    // Character 0: the gated next tech hides the single page; the double
    // with the reserve member needs the reserve.
    EXPECT_EQ(page->currentPage, 0);
    EXPECT_TRUE(page->currentList().empty());
    EXPECT_EQ(page->pageTabs[0], nullptr);
    EXPECT_NE(page->pageTabs[1], nullptr);
    EXPECT_EQ(techsOf(page->pageLists[1]), std::vector<int>({kDoubleA}));
    // Cancel still leaves the empty page.
    hit(PadButton::kCancel);
    EXPECT_EQ(results, std::vector<int>({0}));
    page->removeFromParent();

    work->playData.vars[0] = 73;
    page = showOn(1);
    ASSERT_EQ(page->currentMember, 1);
    EXPECT_EQ(techsOf(page->pageLists[0]), std::vector<int>({kHealOne, kHealAll, kNextTech}));
    EXPECT_EQ(techsOf(page->pageLists[1]), std::vector<int>({kDoubleA, kDoubleB}));
    EXPECT_EQ(rowLabel(page, 0, MenuNodeTech::kRowNameTag)->getString(), "tech 9");
    EXPECT_EQ(rowLabel(page, 0, MenuNodeTech::kRowNameTag)->getColor(), cocos2d::Color3B(255, 255, 0));
    EXPECT_EQ(rowLabel(page, 0, MenuNodeTech::kMpTagBase + 1)->getString(), "5");
    EXPECT_EQ(rowLabel(page, 2, MenuNodeTech::kRowNameTag)->getColor(), cocos2d::Color3B(160, 160, 160));
    // Right goes to the double page a frame later; its rows name both
    // participants' costs, the one its payer lacks in red.
    work->commonData.characters[4].mp() = 1;
    hit(PadButton::kRight);
    wait(0.05f);
    ASSERT_EQ(page->currentPage, 1);
    EXPECT_EQ(rowLabel(page, 0, MenuNodeTech::kRowNameTag)->getColor(), cocos2d::Color3B(255, 255, 255));
    EXPECT_EQ(rowLabel(page, 1, MenuNodeTech::kMpTagBase + 4)->getColor(), cocos2d::Color3B(255, 50, 30));
    // Right again wraps to the single page (there is no triple page).
    hit(PadButton::kRight);
    wait(0.05f);
    EXPECT_EQ(page->currentPage, 0);
}

TEST_F(MenuNodeTechTest, OnlyLeftOrRightPressedAloneStepsThePage) {
    work->playData.vars[0] = 73;
    MenuNodeTech* page = showOn(1);
    ASSERT_EQ(page->currentMember, 1);
    ASSERT_NE(page->pageTabs[1], nullptr);
    // Both together: no step and no cursor sound.
    const int before = soundPort()->soundPortState.commandCount;
    hit(PadButton::kLeft | PadButton::kRight);
    wait(0.05f);
    EXPECT_EQ(page->currentPage, 0);
    EXPECT_EQ(soundPort()->soundPortState.commandCount, before);
    // Left alone steps back, wrapping to the double page.
    hit(PadButton::kLeft);
    wait(0.05f);
    EXPECT_EQ(page->currentPage, 1);
    EXPECT_EQ(lastEffect(), 0);
}

TEST_F(MenuNodeTechTest, AHealPaysTheCastersMpAndAFullTargetIsRefusedForFree) {
    work->commonData.characters[2].hp() = 40;
    MenuNodeTech* page = showOn(1);
    ASSERT_EQ(page->currentMember, 1);
    hit(PadButton::kDecide);
    ASSERT_TRUE(page->isTargetWindowOpen());
    hit(PadButton::kDecide);  // character 0 is at full HP
    EXPECT_EQ(lastEffect(), 1);
    EXPECT_EQ(work->commonData.characters[1].mp(), 20);
    hit(PadButton::kDown);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);
    EXPECT_EQ(work->commonData.characters[2].hp(), 40 + kCasterStatus * kHealPower);
    EXPECT_EQ(work->commonData.characters[1].mp(), 15);
    EXPECT_EQ(lastEffect(), 6);
    // The window stays for another use; cancel closes it.
    EXPECT_TRUE(page->isTargetWindowOpen());
    hit(PadButton::kCancel);
    EXPECT_FALSE(page->isTargetWindowOpen());
}

TEST_F(MenuNodeTechTest, TheNextTechAndAReserveMemberCannotUseAndTooLittleMpIsRefused) {
    work->commonData.characters[0].hp() = 10;
    work->commonData.characters[1].mp() = 4;
    MenuNodeTech* page = showOn(1);
    hit(PadButton::kDecide);  // costs 5
    EXPECT_FALSE(page->isTargetWindowOpen());
    EXPECT_EQ(lastEffect(), 1);
    EXPECT_EQ(rowLabel(page, 0, MenuNodeTech::kMpTagBase + 1)->getColor(), cocos2d::Color3B(255, 50, 30));
    work->commonData.characters[1].mp() = 20;
    hit(PadButton::kDown);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);  // the next tech
    EXPECT_FALSE(page->isTargetWindowOpen());
    EXPECT_EQ(lastEffect(), 1);
    // A whole-party tech with one hurt member heals it and pays once.
    hit(PadButton::kUp);
    hit(PadButton::kDecide);
    ASSERT_TRUE(page->isTargetWindowOpen());
    hit(PadButton::kDecide);
    EXPECT_EQ(work->commonData.characters[0].hp(), 60);
    EXPECT_EQ(work->commonData.characters[1].mp(), 14);
}

}  // namespace
