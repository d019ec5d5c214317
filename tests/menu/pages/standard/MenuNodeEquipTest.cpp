/*
 * Checks the equipment page and the label list of its status header. The page tests start with
 * character 0 wielding the sword, open the candidate list with Decide, and commit with a second
 * Decide. A commit has to move three things together: the character's weapon, the inventory counts
 * and the slot shown on the page. When it is refused, none of them may change.
 */
#include "menu/pages/standard/MenuNodeEquip.h"

#include <gtest/gtest.h>

#include "core/files/FileAccess.h"
#include "engine/label/Label.h"
#include "menu/pages/EquipStatusHeader.h"
#include "tests/menu/ItemPageFixture.h"
#include "ui/menu/MenuListView.h"
#include "ui/widgets/party/CharaIconPager.h"
#include "ui/widgets/party/ParameterLabel.h"

namespace {

using namespace itempagetest;
using nsMenu::MenuNodeEquip;

// Index into the page's parameterLabels, not into the character's status array, where the matching
// attack value is entry 7.
constexpr int kStandardAttackLabel = 8;

class MenuNodeEquipTest : public ItemPageTest {
protected:
    void SetUp() override {
        ItemPageTest::SetUp();
        // This equips the sword without adding it to the inventory, so its item count is 0 until a
        // commit gives it back.
        work->commonData.equipWeapon(0, kSword);
    }
};

TEST_F(MenuNodeEquipTest, HeaderFollowsLevelCapAndLanguage) {
    const int savedLanguage = languageIndex;
    struct Case {
        int language;
        int32_t level;
        const char* levelText;
        float statSeparatorX;
        // The rows vary one thing each against the first: level 99 shows two stars in place of the
        // number, language 1 moves the stat separator from x 86 to 96, and language 4 leaves the
        // level separator empty.
        bool levelSeparator;
    } cases[] = {
        {2, 12, "12", 86, true},
        {2, 99, "\u2605\u2605", 86, true},
        {1, 5, "5", 96, true},
        {4, 5, "5", 86, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        languageIndex = c.language;
        work->commonData.characters[0].level() = c.level;
        const std::vector<nsMenu::EquipLabelSpec> specs = nsMenu::equipStatusLabels(0);
        // The count is asserted first because the checks below pick labels by fixed index.
        ASSERT_EQ(specs.size(), 35u);
        EXPECT_EQ(specs[3].text, c.levelText);
        EXPECT_EQ(specs[2].text.empty(), !c.levelSeparator);
        EXPECT_FLOAT_EQ(specs[11].position.x, c.statSeparatorX);
    }
    languageIndex = savedLanguage;
}

TEST_F(MenuNodeEquipTest, CandidatesCompareAndACommitGivesTheOldPieceBack) {
    hold(5, kGreatSword, 1);
    MenuNodeEquip* page = showPage<MenuNodeEquip>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->members.size(), 3u);
    EXPECT_EQ(page->slots[0].itemId, kSword);
    hit(PadButton::kDecide);
    ASSERT_NE(page->candidateList, nullptr);
    ASSERT_EQ(page->candidates.size(), 1u);
    auto* attack = page->parameterLabels[kStandardAttackLabel];
    // The blue marks a better value while the candidate is compared with the current weapon. After
    // the commit the new status becomes the label's reference, so the colour goes back to white.
    EXPECT_EQ(attack->getLabel()->getColor(), cocos2d::Color3B(30, 200, 255));
    hit(PadButton::kDecide);
    wait(0.05f);
    EXPECT_EQ(page->candidateList, nullptr);
    EXPECT_EQ(work->commonData.characters[0].weapon(), kGreatSword);
    EXPECT_EQ(work->commonData.getItemCount(kSword), 1);
    EXPECT_EQ(work->commonData.getItemCount(kGreatSword), 0);
    EXPECT_EQ(page->slots[0].itemId, kGreatSword);
    EXPECT_EQ(attack->getLabel()->getColor(), cocos2d::Color3B(255, 255, 255));
    EXPECT_EQ(attack->getReference(), work->commonData.characters[0].status()[7]);
}

TEST_F(MenuNodeEquipTest, ACommitWithNoRoomForTheOldPieceIsRefusedAndChangesNothing) {
    // Every weapon slot taken, the sword not held; two great swords, so
    // taking one frees no slot.
    for (int s = 0; s < kItemKindSlotCount[0]; ++s) hold(s, 0x0003, 1);
    // This must follow the loop, as it replaces what the loop put into slot 7. Taking one of two
    // leaves one behind, so the slot stays occupied and the sword has nowhere to go.
    hold(7, kGreatSword, 2);
    MenuNodeEquip* page = showPage<MenuNodeEquip>();
    hit(PadButton::kDecide);
    ASSERT_NE(page->candidateList, nullptr);
    // The great sword is the strongest: the first candidate.
    ASSERT_EQ(page->candidates[0].id, kGreatSword);
    hit(PadButton::kDecide);
    wait(0.05f);
    EXPECT_EQ(lastEffect(), 1);
    EXPECT_EQ(work->commonData.characters[0].weapon(), kSword);
    EXPECT_EQ(work->commonData.getItemCount(kGreatSword), 2);
    EXPECT_NE(page->candidateList, nullptr);
}

TEST_F(MenuNodeEquipTest, NoCandidatesRefuseAndCancelReturns) {
    MenuNodeEquip* page = showPage<MenuNodeEquip>();
    // Nothing is held for slot 1, so Decide opens no list, and a single Cancel is enough to leave
    // the page.
    hit(PadButton::kDown);
    EXPECT_EQ(page->focusedSlot, 1);
    hit(PadButton::kDecide);
    EXPECT_EQ(lastEffect(), 1);
    EXPECT_EQ(page->candidateList, nullptr);
    hit(PadButton::kCancel);
    wait(0.05f);
    EXPECT_EQ(results, std::vector<int>({0}));
}

TEST_F(MenuNodeEquipTest, WithNobodyInThePartyCancelStillLeaves) {
    setParty(PlayData::kEmptySlot, PlayData::kEmptySlot, PlayData::kEmptySlot);
    MenuNodeEquip* page = showPage<MenuNodeEquip>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->members.empty());
    hit(PadButton::kDecide);
    hit(PadButton::kCancel);
    wait(0.05f);
    EXPECT_EQ(results, std::vector<int>({0}));
}

TEST_F(MenuNodeEquipTest, RShowsTheNextMemberWithTheSameSlotAndClosesTheList) {
    hold(5, kGreatSword, 1);
    MenuNodeEquip* page = showPage<MenuNodeEquip>();
    ASSERT_NE(page->pager, nullptr);
    hit(PadButton::kDecide);
    ASSERT_NE(page->candidateList, nullptr);
    // R while the list is open closes it and moves on from character 0 to 1, keeping slot 0
    // focused.
    hit(PadButton::kR);
    wait(0.8f);
    EXPECT_EQ(page->candidateList, nullptr);
    EXPECT_EQ(page->character(), 1);
    EXPECT_EQ(page->focusedSlot, 0);
}

}  // namespace
