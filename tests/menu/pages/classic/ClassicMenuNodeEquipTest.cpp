/*
 * Checks the classic equipment page, which lists the party and opens a CharaEquipManager for the
 * focused row. While the editor is open, busy is set, the list is paused and the edited row is
 * hidden. The editor's results then move the page to another member or back to the list, and the
 * list's focus, currentRow and the editor's row have to change together. Cancel on the list leaves
 * the page with result 0.
 */
#include "menu/pages/classic/ClassicMenuNodeEquip.h"

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "menu/pages/classic/CharaEquipManager.h"
#include "tests/menu/ClassicEquipFixture.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuListView.h"
#include "ui/widgets/CustomButton.h"

namespace {

using namespace classicequiptest;
using nsMenu::CharaEquipManager;
using nsMenu::ClassicMenuNodeEquip;
using EquipPage = ClassicMenuNodeEquip;

class ClassicMenuNodeEquipTest : public ClassicEquipTest {
protected:
    // Moves the member list's focus to row r and opens its editor.
    void openEditorAt(EquipPage* page, int r) {
        while (page->list->manager->getFocus() < r) hit(PadButton::kDown);
        // The loop above presses down and nothing else, so a focus already past r would open that
        // later row.
        hit(PadButton::kDecide);
        wait(0.3f);  // the slide-in
    }
    static cocos2d::Node* frameOf(EquipPage* page, int r) {
        return page->list->getButton(r)->getChildByName("CharaFrame");
    }
};

TEST_F(ClassicMenuNodeEquipTest, ScrollHintsShowOnlyForMoreThanThreeMembersAndNotAtTheEnds) {
    // With 4 members, row 0 shows the down hint, row 1 both and row 3 the up hint; with 3 or fewer
    // neither shows on any row.
    const struct {
        int members;
        int row;
        bool up, down;
    } cases[] = {
        {2, 0, false, false}, {2, 1, false, false}, {3, 2, false, false}, {4, 0, false, true},
        {4, 1, true, true},   {4, 3, true, false},  {5, 4, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.members << " members, row " << c.row);
        setMembers(c.members);
        EquipPage* page = showPage<EquipPage>();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->members.size(), static_cast<size_t>(c.members));
        for (int i = 0; i < c.row; ++i) hit(PadButton::kDown);
        step();
        EXPECT_EQ(page->currentRow, c.row);
        EXPECT_EQ(page->upArrow->isVisible(), c.up);
        EXPECT_EQ(page->downArrow->isVisible(), c.down);
        page->removeFromParent();
    }
}

TEST_F(ClassicMenuNodeEquipTest, MemberChangesInTheEditorWrapAround) {
    setMembers(4);
    EquipPage* page = showPage<EquipPage>();
    openEditorAt(page, 3);
    ASSERT_NE(page->editor, nullptr);
    EXPECT_TRUE(page->busy);
    EXPECT_EQ(page->editor->row, 3);
    // Next from row 3 of 4 wraps to (3 + 1) % 4 = 0, and previous from row 0 further down gives 3
    // again.
    hit(PadButton::kR);
    wait(0.05f);
    ASSERT_NE(page->editor, nullptr);
    EXPECT_EQ(page->currentRow, 0);
    EXPECT_EQ(page->editor->row, 0);
    EXPECT_EQ(page->list->manager->getFocus(), 0);
    // The hidden row follows the editor: row 0 disappears and row 3, edited before, comes back.
    EXPECT_FALSE(page->list->getItem(0)->isVisible());
    EXPECT_TRUE(page->list->getItem(3)->isVisible());
    hit(PadButton::kL);
    wait(0.05f);
    EXPECT_EQ(page->currentRow, 3);
    EXPECT_EQ(page->editor->row, 3);
}

TEST_F(ClassicMenuNodeEquipTest, BackFromTheEditorRebuildsTheRowAndGivesTheListItsInputAgain) {
    hold(5, kGreatSword, 1);
    EquipPage* page = showPage<EquipPage>();
    cocos2d::Node* before = frameOf(page, 0);
    ASSERT_NE(before, nullptr);
    before->retain();  // so that the rebuilt frame cannot take its address
    openEditorAt(page, 0);
    ASSERT_NE(page->editor, nullptr);
    EXPECT_TRUE(page->list->manager->paused);
    EXPECT_FALSE(page->finger->isVisible());
    // Events that reach the list while the editor is open do nothing.
    page->onMemberListInput(nsMenu::nsInput::EventType::Cancel, 0);
    EXPECT_TRUE(results.empty());
    // The first decide enters the candidate list, the second puts the sword on.
    hit(PadButton::kDecide);
    hit(PadButton::kDecide);
    wait(0.05f);
    ASSERT_EQ(work->commonData.characters[0].weapon(), kGreatSword);
    hit(PadButton::kCancel);
    wait(0.05f);
    // Fetched anew because the row is rebuilt as soon as the editor starts to leave, before the
    // slide-out has ended.
    cocos2d::Node* after = frameOf(page, 0);
    EXPECT_NE(after, nullptr);
    EXPECT_NE(after, before);
    // Balances the retain above and has to come after the comparison, which needs the old address
    // still taken.
    before->release();
    wait(0.3f);  // the slide-out, then result 4
    EXPECT_EQ(page->editor, nullptr);
    EXPECT_FALSE(page->busy);
    EXPECT_FALSE(page->list->manager->paused);
    EXPECT_TRUE(page->list->getItem(0)->isVisible());
    EXPECT_TRUE(page->finger->isVisible());
    // The page has no Close: Y does nothing, only cancel leaves.
    hit(PadButton::kY);
    wait(0.05f);
    EXPECT_TRUE(results.empty());
    hit(PadButton::kCancel);
    wait(0.05f);
    EXPECT_EQ(results, std::vector<int>({0}));
}

TEST_F(ClassicMenuNodeEquipTest, WithNobodyInThePartyCancelStillLeaves) {
    setMembers(0);
    EquipPage* page = showPage<EquipPage>();
    ASSERT_NE(page, nullptr);
    hit(PadButton::kDecide);
    // An empty list has no member to edit, so decide must open nothing and leave the input with
    // the page.
    EXPECT_EQ(page->editor, nullptr);
    hit(PadButton::kCancel);
    wait(0.05f);
    EXPECT_EQ(results, std::vector<int>({0}));
}

}  // namespace
