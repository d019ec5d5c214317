/*
 * Tests the classic tech page by pad input through its three stages, the member column, the tech
 * list and the target window, and by dragging the member column. The stages replace one another:
 * memberInput is null while the list is open, and listInput is null while the target window is
 * open, so the tests use these pointers to tell which stage has the input. Results arrive in the
 * shared results vector, 0 for leaving with Cancel and 1 for closing the whole menu with Y.
 */
#include "menu/pages/classic/ClassicMenuNodeTech.h"

#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "engine/ui/ScrollView.h"
#include "ui/input/VirtualController.h"
#include "tests/menu/TechPageFixture.h"
#include "ui/widgets/CustomButton.h"

namespace {

using namespace techpagetest;
using nsMenu::ClassicMenuNodeTech;

class ClassicMenuNodeTechTest : public TechPageTest {
protected:
    // Gives null for a row without a button or label. The tests dereference the result directly,
    // so they ask just for rows the page is expected to have built.
    static cocos2d::Label* rowLabel(ClassicMenuNodeTech* page, int row, int tag) {
        nsMenu::CustomButton* button = page->techRows[static_cast<size_t>(row)];
        return button != nullptr ? dynamic_cast<cocos2d::Label*>(button->getChildByTag(tag)) : nullptr;
    }
    // The page with character 1's tech list open.
    ClassicMenuNodeTech* showListOfMember1() {
        ClassicMenuNodeTech* page = showPage<ClassicMenuNodeTech>();
        if (page == nullptr) return nullptr;
        // Down moves from member 0 to member 1 and Decide opens that member's list, so the caster
        // in these tests is character 1, not the first one.
        hit(PadButton::kDown);
        hit(PadButton::kDecide);
        return page;
    }
};

TEST_F(ClassicMenuNodeTechTest, TheThreeStagesOpenAndCloseInTurnAndCancelLeavesFromTheMemberColumn) {
    ClassicMenuNodeTech* page = showListOfMember1();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentMember, 1);
    EXPECT_EQ(page->memberInput, nullptr);
    ASSERT_NE(page->listInput, nullptr);
    EXPECT_EQ(page->descriptionLabel->getString(), "tec_mes 9");
    EXPECT_EQ(page->partsLabel->getString(), "");
    EXPECT_NE(page->partsPanel, nullptr);
    // Rows: usable green, the next tech grey, past the list empty; the
    // triple page has no tab.
    EXPECT_EQ(rowLabel(page, 0, ClassicMenuNodeTech::kRowNameTag)->getColor(), cocos2d::Color3B(0, 255, 0));
    EXPECT_EQ(rowLabel(page, 0, ClassicMenuNodeTech::kRowMpTag)->getString(), "5");
    EXPECT_EQ(rowLabel(page, 2, ClassicMenuNodeTech::kRowNameTag)->getColor(), cocos2d::Color3B(166, 166, 166));
    EXPECT_EQ(rowLabel(page, 3, ClassicMenuNodeTech::kRowNameTag)->getString(), "");
    EXPECT_FALSE(page->pageTabs[2]->isVisible());

    // R turns to the double page; its row names both halves.
    hit(PadButton::kR);
    EXPECT_EQ(page->currentPage, 1);
    EXPECT_EQ(page->partsLabel->getString(), "tech 1 + tech 9");
    hit(PadButton::kL);
    EXPECT_EQ(page->currentPage, 0);

    hit(PadButton::kDecide);
    ASSERT_NE(page->targetWindow, nullptr);
    EXPECT_EQ(page->listInput, nullptr);
    // Each Cancel takes back one stage: target window to list, list to member column, then out of
    // the page. The description returns to the menu text at the member column, and results stays
    // empty until the last Cancel.
    hit(PadButton::kCancel);
    EXPECT_EQ(page->targetWindow, nullptr);
    EXPECT_NE(page->listInput, nullptr);
    hit(PadButton::kCancel);
    EXPECT_NE(page->memberInput, nullptr);
    EXPECT_EQ(page->descriptionLabel->getString(), "menu 177");
    EXPECT_TRUE(results.empty());
    hit(PadButton::kCancel);
    EXPECT_EQ(results, std::vector<int>({0}));
}

TEST_F(ClassicMenuNodeTechTest, AUseHealsTheTargetAndYClosesTheMenuFromTheTargetWindow) {
    work->commonData.characters[2].hp() = 30;
    ClassicMenuNodeTech* page = showListOfMember1();
    hit(PadButton::kDecide);
    ASSERT_NE(page->targetWindow, nullptr);
    // The caster's MP is charged on success alone. The refused use on character 0 leaves character
    // 1 at 20 MP; the accepted one on character 2 takes 5, leaving 15, and adds kCasterStatus *
    // kHealPower to the 30 HP.
    hit(PadButton::kDecide);  // character 0, unhurt: refused, nothing paid
    EXPECT_EQ(lastEffect(), 1);
    EXPECT_EQ(work->commonData.characters[1].mp(), 20);
    hit(PadButton::kDown);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);
    EXPECT_EQ(work->commonData.characters[2].hp(), 30 + kCasterStatus * kHealPower);
    EXPECT_EQ(work->commonData.characters[1].mp(), 15);
    EXPECT_EQ(lastEffect(), 6);
    // Left and right do nothing here; Y closes the whole menu.
    hit(PadButton::kRight);
    EXPECT_EQ(page->currentPage, 0);
    hit(PadButton::kY);
    EXPECT_EQ(results, std::vector<int>({1}));
}

TEST_F(ClassicMenuNodeTechTest, DecideOnTheNextTechOrPastTheListOpensNothing) {
    ClassicMenuNodeTech* page = showListOfMember1();
    // Two moves down from row 0 reach row 2, the grey next tech, which can be focused but not
    // used. Row 3 is empty, so a further Down ends on row 2 again.
    hit(PadButton::kDown);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);  // the next tech
    EXPECT_EQ(page->targetWindow, nullptr);
    EXPECT_EQ(lastEffect(), 1);
    // A move onto an empty row selects the last real one.
    hit(PadButton::kDown);
    EXPECT_EQ(page->currentRow, 2);
}

}  // namespace

namespace {

using namespace techpagetest;
using nsMenu::ClassicMenuNodeTech;

class ClassicTechDragTest : public TechPageTest {};

TEST_F(ClassicTechDragTest, DraggingTheMemberColumnWalksTheFocusBackIntoView) {
    // A progress value of 73 lets the reserve count as members. The fixture's four entries plus
    // characters 5 and 6 make six rows, enough for the column to scroll row 0 out of view.
    work->playData.vars[0] = 73;
    work->playData.partyOrder[4] = 5;
    work->playData.partyOrder[5] = 6;
    ClassicMenuNodeTech* page = showPage<ClassicMenuNodeTech>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->members.size(), 6u);
    page->memberView->jumpToBottom();
    padNavigationActive = 0;
    page->onMemberScrolled(static_cast<int>(cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED));
    // Row 0 went out of view above: the focus stops at the first row shown.
    EXPECT_GT(page->currentMember, 0);
    EXPECT_EQ(page->memberInput->getFocus(), page->currentMember);
    // The focus moved by a drag leaves the last effect at 0, unlike a refused Decide, which sets
    // it to 1.
    EXPECT_EQ(lastEffect(), 0);
    // The pad keeps the focus where it is.
    const int member = page->currentMember;
    padNavigationActive = 1;
    page->memberView->jumpToTop();
    page->onMemberScrolled(static_cast<int>(cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED));
    EXPECT_EQ(page->currentMember, member);
}

}  // namespace
