/*
 * Drives the equipment editor of one member with pad keys and checks what it writes to the shared
 * data and reports through resultCallback. Input has two stages: while busy is false the keys move
 * over the equipment slots, and decide hands them to the candidate list, which sets busy. A second
 * decide swaps the pieces and refreshes slots, candidates and labels. Cancel goes back one stage
 * and reports a result when pressed on the slots. The shoulder keys report a change of member, and
 * sliding out ends with a result of its own.
 */
#include "menu/pages/classic/CharaEquipManager.h"

#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "menu/MenuSoundKinds.h"
#include "tests/menu/ClassicEquipFixture.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/party/ParameterLabel.h"

namespace {

using namespace classicequiptest;
using nsMenu::CharaEquipManager;
using nsMenu::ParameterLabel;

constexpr int kAttackLabel = 7;

class CharaEquipManagerTest : public ClassicEquipTest {
protected:
    // The callback is connected before the editor joins the scene, so a result reported from then
    // on is recorded. Returns null when create does, and the tests have to check for it.
    CharaEquipManager* openEditor(int row) {
        CharaEquipManager* editor = CharaEquipManager::create(row);
        if (editor == nullptr) return nullptr;
        editor->resultCallback = [this](int result) { results.push_back(result); };
        scene->addChild(editor);
        wait(0.05f);
        return editor;
    }
    static std::vector<int32_t> candidateIds(CharaEquipManager* editor) {
        std::vector<int32_t> ids;
        for (const ItemSlot& slot : editor->candidates) ids.push_back(slot.id);
        return ids;
    }
};

TEST_F(CharaEquipManagerTest, ACommitRebuildsTheCandidatesAndGivesTheInputBackToTheSlots) {
    hold(5, kGreatSword, 1);
    CharaEquipManager* editor = openEditor(0);
    ASSERT_NE(editor, nullptr);
    // The weapon slot's candidates are on screen before any decide.
    ASSERT_NE(editor->candidateList, nullptr);
    EXPECT_EQ(candidateIds(editor), std::vector<int32_t>({kGreatSword}));
    EXPECT_FALSE(editor->busy);
    hit(PadButton::kDecide);
    ASSERT_TRUE(editor->busy);
    ParameterLabel* attack = editor->parameterLabels[kAttackLabel];
    // Nothing is equipped yet: the green value is a preview of the weapon in focus.
    EXPECT_EQ(attack->getLabel()->getColor(), cocos2d::Color3B(0, 255, 89));
    hit(PadButton::kDecide);
    wait(0.05f);
    EXPECT_EQ(work->commonData.characters[0].weapon(), kGreatSword);
    EXPECT_EQ(work->commonData.getItemCount(kSword), 1);
    // The piece taken off is offered now, the one put on is not.
    EXPECT_EQ(candidateIds(editor), std::vector<int32_t>({kSword}));
    EXPECT_FALSE(editor->busy);
    EXPECT_EQ(editor->slots[0].itemId, kGreatSword);
    EXPECT_EQ(attack->getLabel()->getColor(), cocos2d::Color3B(255, 255, 255));
    // A commit also moves the value that previews are compared with. If the old one stayed, the
    // next preview would be measured against a weapon no longer worn.
    EXPECT_EQ(attack->getReference(), work->commonData.characters[0].status()[7]);
    // The slots have the input again: down moves to the helmet.
    hit(PadButton::kDown);
    EXPECT_EQ(editor->selectedSlot, 1);
    EXPECT_TRUE(results.empty());
}

TEST_F(CharaEquipManagerTest, ACommitWithNoRoomForTheOldPieceChangesNothing) {
    for (int s = 0; s < kItemKindSlotCount[0]; ++s) hold(s, 0x0003, 1);
    // Two of them, so that taking one out does not free slot 7. With a count of 1 the swap would
    // empty the slot and leave room for the old sword.
    hold(7, kGreatSword, 2);
    CharaEquipManager* editor = openEditor(0);
    hit(PadButton::kDecide);
    ASSERT_TRUE(editor->busy);
    ASSERT_EQ(editor->candidates[0].id, kGreatSword);
    hit(PadButton::kDecide);
    wait(0.05f);
    EXPECT_EQ(work->commonData.characters[0].weapon(), kSword);
    EXPECT_EQ(work->commonData.getItemCount(kGreatSword), 2);
    // The classic editor plays no refusal sound; the list keeps the input.
    EXPECT_EQ(lastEffect(), nsMenu::kMenuCursorSound);
    EXPECT_TRUE(editor->busy);
    hit(PadButton::kCancel);
    EXPECT_FALSE(editor->busy);
    EXPECT_TRUE(results.empty());
}

TEST_F(CharaEquipManagerTest, ASlotWithoutCandidatesKeepsTheInputOnTheSlots) {
    CharaEquipManager* editor = openEditor(0);
    hit(PadButton::kDown);
    ASSERT_EQ(editor->selectedSlot, 1);
    EXPECT_EQ(editor->candidateList, nullptr);
    // With no list to receive the keys, decide must leave busy false, or the next down would not
    // reach the slots.
    hit(PadButton::kDecide);
    EXPECT_EQ(lastEffect(), nsMenu::kMenuCursorSound);
    EXPECT_FALSE(editor->busy);
    hit(PadButton::kDown);
    EXPECT_EQ(editor->selectedSlot, 2);
}

TEST_F(CharaEquipManagerTest, SlotsReadTheRecordByKindNotByScreenOrder) {
    work->commonData.equipHelmet(0, kCap);
    work->commonData.equipArmor(0, kJerkin);
    CharaEquipManager* editor = openEditor(0);
    EXPECT_EQ(editor->slots[1].itemId, kCap);
    EXPECT_EQ(editor->slots[2].itemId, kJerkin);
    EXPECT_EQ(editor->slots[1].nameLabel->getString(), "item 162");
    EXPECT_EQ(editor->slots[2].nameLabel->getString(), "item 112");
}

TEST_F(CharaEquipManagerTest, HelpTextsCarryThePowerButForAccessories) {
    const struct {
        int slot;
        int32_t id;
        const char* text;
    } cases[] = {
        {0, kGreatSword, "menu 12330  item_mes 2"},
        {1, kCap, "menu 1244  item_mes 162"},
        {2, kJerkin, "menu 1247  item_mes 112"},
        {3, kCharm, "item_mes 201"},
    };
    for (const auto& c : cases) {
        // Works from the shared data without an open editor. Slots 0 to 2 get a menu text with the
        // power ahead of the item's message, slot 3 the message alone.
        EXPECT_EQ(nsMenu::equipSummaryText(work->commonData, c.slot, c.id), c.text) << c.slot;
    }
}

TEST_F(CharaEquipManagerTest, ShoulderKeysAndCancelReportAndArrowsNeedTwoMembers) {
    const struct {
        int members;
        uint32_t key;
        int result;
        size_t arrows;
    } cases[] = {
        {3, PadButton::kCancel, CharaEquipManager::kResultBack, 2},
        {3, PadButton::kL, CharaEquipManager::kResultPrevious, 2},
        {3, PadButton::kR, CharaEquipManager::kResultNext, 2},
        {1, PadButton::kL, CharaEquipManager::kResultPrevious, 0},
        {1, PadButton::kR, CharaEquipManager::kResultNext, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        setMembers(c.members);
        results.clear();
        CharaEquipManager* editor = openEditor(0);
        ASSERT_NE(editor, nullptr);
        // The arrows depend on the party size, but the shoulder keys report their result even for
        // a single member.
        EXPECT_EQ(editor->arrowButtons.size(), c.arrows);
        // Leaves slot 0 first, so that the last check can show that reporting a result puts the
        // selection back there.
        hit(PadButton::kDown);
        hit(c.key);
        EXPECT_EQ(results, std::vector<int>({c.result})) << c.key;
        EXPECT_EQ(editor->selectedSlot, 0);
        editor->removeFromParent();
    }
}

TEST_F(CharaEquipManagerTest, SlidingOutEndsWithResultFour) {
    CharaEquipManager* editor = openEditor(0);
    editor->slideIn(cocos2d::Vec2(14, -40));
    EXPECT_TRUE(editor->slotList->manager->paused);
    wait(0.3f);
    EXPECT_FALSE(editor->slotList->manager->paused);
    EXPECT_TRUE(editor->statusBar->isVisible());
    editor->slideOut(cocos2d::Vec2(14, -40));
    // The arrows go at once, while the result waits for the end of the movement; an owner that
    // removes the editor on this result does not cut the slide short.
    EXPECT_TRUE(editor->arrowButtons.empty());
    EXPECT_TRUE(results.empty());
    wait(0.3f);
    EXPECT_EQ(results, std::vector<int>({CharaEquipManager::kResultSlidOut}));
}

}  // namespace
