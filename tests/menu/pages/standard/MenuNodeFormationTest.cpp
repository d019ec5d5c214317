/*
 * Checks the formation page, its classic variant and the scene that wraps them. The front party
 * has focus ids from 0 and the reserve from 10, and two Decides on different entries exchange the
 * matching places in playData.partyOrder. Progress, the fixed-member mask and the
 * partyOrderSceneOpen flag decide what the page offers when it is built, so the tests set them
 * before opening a page.
 */
#include "menu/pages/standard/MenuNodeFormation.h"

#include <gtest/gtest.h>

#include "menu/FormationScene.h"
#include "menu/FormationSteamScene.h"
#include "menu/pages/classic/ClassicMenuNodeFormation.h"
#include "tests/menu/TechPageFixture.h"

namespace {

using namespace techpagetest;
using nsMenu::MenuNodeFormation;

class MenuNodeFormationTest : public TechPageTest {
protected:
    void SetUp() override {
        TechPageTest::SetUp();
        // With this the party order reads 0, 1, 2, 4, 5: three front members and two in reserve.
        work->playData.partyOrder[4] = 5;
    }
    template <class T>
    T* openFormation(bool withClose = true) {
        auto* page = new T();
        EXPECT_TRUE(page->setup(withClose));
        // A page made with new holds one reference. autorelease hands that one to the pool and
        // addChild takes its own, so the page lives on as a child of the scene; removing it there
        // lets it go.
        page->autorelease();
        page->resultCallback = [this](int result) { results.push_back(result); };
        scene->addChild(page);
        wait(0.05f);
        return page;
    }
    int focusOf(MenuNodeFormation* page) const { return page->manager->getFocus(); }
    std::vector<int32_t> order() const {
        return std::vector<int32_t>(std::begin(work->playData.partyOrder), std::end(work->playData.partyOrder));
    }
};

TEST_F(MenuNodeFormationTest, TheReserveShowsFromProgress73OrInsideThePartyOrderScene) {
    work->playData.vars[0] = 72;
    MenuNodeFormation* page = openFormation<MenuNodeFormation>();
    EXPECT_TRUE(page->reserveEntries.empty());
    hit(PadButton::kRight);
    EXPECT_EQ(focusOf(page), 0);
    page->removeFromParent();

    {
        // Progress is still 72 here, so the reserve can show just because the scene raises
        // partyOrderSceneOpen. The flag has to drop again when the scene is destroyed, or later
        // pages would show the reserve too early.
        FormationScene* formation = FormationScene::create();
        ASSERT_NE(formation, nullptr);
        EXPECT_EQ(work->commonData.partyOrderSceneOpen, 1);
        ASSERT_NE(formation->page, nullptr);
        EXPECT_EQ(formation->page->reserveEntries.size(), 2u);
    }
    step();  // the unused scene is released
    EXPECT_EQ(work->commonData.partyOrderSceneOpen, 0);

    work->playData.vars[0] = 73;
    page = openFormation<MenuNodeFormation>();
    EXPECT_EQ(page->reserveEntries.size(), 2u);
}

TEST_F(MenuNodeFormationTest, ColumnMovesReturnToTheEntryFocusedLastInTheOtherColumn) {
    work->playData.vars[0] = 73;
    MenuNodeFormation* page = openFormation<MenuNodeFormation>();
    // The path is 0, 1, 10, 11, then back to 1 and again to 11: a sideways move goes to the
    // remembered entry of the other column, not to the one at the same height.
    hit(PadButton::kDown);
    hit(PadButton::kRight);
    EXPECT_EQ(focusOf(page), 10);
    hit(PadButton::kDown);
    EXPECT_EQ(focusOf(page), 11);
    hit(PadButton::kLeft);
    EXPECT_EQ(focusOf(page), 1);
    hit(PadButton::kRight);
    EXPECT_EQ(focusOf(page), 11);
}

TEST_F(MenuNodeFormationTest, TwoDecidesExchangeTheSlotsAndTheRebuiltPageFocusesTheSecond) {
    work->playData.vars[0] = 73;
    MenuNodeFormation* page = openFormation<MenuNodeFormation>();
    hit(PadButton::kDecide);
    EXPECT_EQ(page->selection, 0);
    // Cancel drops the pick; the same entry twice drops it too.
    hit(PadButton::kCancel);
    EXPECT_EQ(page->selection, -1);
    EXPECT_TRUE(results.empty());
    hit(PadButton::kDecide);
    hit(PadButton::kDecide);
    EXPECT_EQ(page->selection, -1);
    hit(PadButton::kDecide);
    hit(PadButton::kRight);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);
    // Focus id 11 is the second reserve entry, which is place 3 + 1 = 4 in the order. Exchanging
    // it with place 0 swaps characters 0 and 5; 128 marks an empty place.
    EXPECT_EQ(order(), std::vector<int32_t>({5, 1, 2, 4, 0, 128, 128, 128, 128}));
    wait(0.05f);
    EXPECT_EQ(focusOf(page), 11);
    EXPECT_EQ(page->activeEntries[0].character, 5);
    hit(PadButton::kCancel);
    EXPECT_EQ(results, std::vector<int>({0}));
}

TEST_F(MenuNodeFormationTest, FixedMembersAreSkippedAndAllFixedLocksTheExchange) {
    // Character c is fixed by the bit 0x80 >> c, so 0xE0 below covers 0, 1 and 2. One fixed member
    // is greyed and skipped by the cursor; with the whole front party fixed, the focus goes to a
    // state of its own and Decide is refused.
    work->playData.vars[479] = 0x80 >> 0;  // character 0
    MenuNodeFormation* page = openFormation<MenuNodeFormation>();
    EXPECT_EQ(page->activeCursor, 1);
    EXPECT_EQ(focusOf(page), 1);
    hit(PadButton::kUp);
    EXPECT_EQ(focusOf(page), 1);
    ASSERT_EQ(page->activeCells.size(), 3u);
    EXPECT_EQ(page->activeCells[0]->getColor(), cocos2d::Color3B(128, 128, 128));
    EXPECT_EQ(page->activeCells[1]->getColor(), cocos2d::Color3B(255, 255, 255));
    page->removeFromParent();

    work->playData.vars[479] = 0xE0;  // characters 0, 1 and 2
    page = openFormation<MenuNodeFormation>();
    EXPECT_TRUE(page->locked);
    EXPECT_EQ(focusOf(page), MenuNodeFormation::kLockedStateId);
    hit(PadButton::kDecide);
    EXPECT_EQ(lastEffect(), 1);
    EXPECT_EQ(page->selection, -1);
}

TEST_F(MenuNodeFormationTest, CombinationsFollowTheActivePartyAndTheClassicPreviewThePick) {
    EXPECT_EQ(nsFormation::partyCombinations({0, 128, 2}), (std::vector<std::vector<int>>{{0, 2}}));
    EXPECT_TRUE(nsFormation::partyCombinations({128, 1, 128}).empty());
    // Three members give three pairs and one triple, hence four. Empty places are left out first,
    // so a single remaining member gives none.
    EXPECT_EQ(nsFormation::partyCombinations({3, 1, 2}).size(), 4u);
    work->playData.vars[0] = 73;
    auto* page = openFormation<nsMenu::ClassicMenuNodeFormation>();
    // Characters 0 and 1 share the first double; 1 and 4 the second, which
    // only a pick of 4 into the front party shows.
    EXPECT_EQ(nsFormation::techsOfCombination(page->comboLists, {0, 1}), std::vector<int>({kDoubleA}));
    EXPECT_EQ(nsFormation::techsOfCombination(page->comboLists, {1, 4}), std::vector<int>({kDoubleB}));
    EXPECT_TRUE(nsFormation::techsOfCombination(page->comboLists, {0, 1, 2}).empty());
    hit(PadButton::kDecide);
    hit(PadButton::kRight);
    EXPECT_EQ(page->cursor, 10);
    // The picked finger blinks.
    ASSERT_NE(page->selectionMarker, nullptr);
    const cocos2d::Color3B before = page->selectionMarker->getColor();
    step();
    EXPECT_NE(page->selectionMarker->getColor(), before);
}

TEST_F(MenuNodeFormationTest, ThePartyOrderSceneIsPoppedWhenThePageIsLeft) {
    flowAfterPush(kSceneField, kSceneFormation, 0);
    for (int classicUi : {0, 1}) {
        // Set before createScene, which chooses the scene class by this option.
        work->optionData.classicUi = classicUi;
        cocos2d::Scene* built = FormationScene::createScene();
        ASSERT_NE(built, nullptr);
        auto* formation = dynamic_cast<FormationScene*>(built->getChildren().at(0));
        ASSERT_NE(formation, nullptr);
        EXPECT_EQ(dynamic_cast<FormationSteamScene*>(formation) != nullptr, classicUi == 1);
        // The built scene owns the reference to formation, so an extra one keeps it alive between
        // leaving that parent and joining the test's scene.
        formation->retain();
        formation->removeFromParent();
        scene->addChild(formation);
        formation->release();
        // Result 2 must not leave the scene; result 0 pops it. Calling the callback directly tests
        // the scene's reaction without going through the page's input.
        formation->page->resultCallback(2);
        wait(0.05f);
        EXPECT_EQ(flowOps(), "");
        formation->page->resultCallback(0);
        wait(0.05f);
        EXPECT_EQ(flowOps(), "pop 25");
        formation->removeFromParent();
        // Puts the flow back to the state just after the push, so the next round again starts with
        // no recorded operation.
        flowAfterPush(kSceneField, kSceneFormation, 0);
    }
}

}  // namespace
