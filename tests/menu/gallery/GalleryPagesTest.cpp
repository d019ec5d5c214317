// The gallery pages on a running scene: the category page's lock and focus
// rules, the shared list's arrows and scrolling, the ending list's refusals,
// the sound test's playing and idle displays and the illustration viewer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "menu/gallery/GalleryNodeEndingDetail.h"
#include "menu/gallery/GalleryNodeEndingTop.h"
#include "menu/gallery/GalleryNodeIllustTop.h"
#include "menu/gallery/GalleryNodeMovieTop.h"
#include "menu/gallery/GalleryNodeSoundTop.h"
#include "menu/gallery/GalleryNodeTop.h"
#include "menu/gallery/SoundTestTracks.h"
#include "sound/game/SoundPort.h"
#include "tests/app/ExtrasScenesFixture.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/party/CharaAnime.h"

namespace {

using nsMenu::nsInput::EventType;

// Runs gallery pages in the fixture's scene against a game of its own. Tests mostly hand events
// straight to onInput and then read three traces: the results the page reported, the last sound
// command and the page's public state.
class GalleryPagesTest : public extrastest::ExtrasSceneTest {
protected:
    void SetUp() override {
        ExtrasSceneTest::SetUp();
        // Each line carries its own number ("extra 61", "bgm 1"), so a label's text tells which
        // message line the page picked. The files must be written before loadMessages reads them.
        writeNumberedMessages("extra", "extra", 80);
        writeNumberedMessages("bgm", "bgm", 70);
        writeNumberedMessages("ex_ending", "ending", 70);
        loadMessages();
        for (const char* name : {"menu/finger", "menu/ArrowUp"}) addFrame(name, 8, 8);
        for (const char* name : {"menu/softkeywindowTop", "menu/softkeywindowCenter", "menu/softkeywindowBottom"}) {
            addFrame(name, 54, 18);
        }
        // This global outlives a page, since the ending list writes its selection into it. Without
        // the reset, one test's ending would carry over into the next.
        galleryEndingIndex = 0;
        savedWork = gameWork;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
    }
    // The base tears down while gameWork still points at this test's live game. The old pointer is
    // put back before the game is freed, so gameWork never dangles.
    void TearDown() override {
        ExtrasSceneTest::TearDown();
        gameWork = savedWork;
        work.reset();
    }

    // Adds page to the running scene (which builds it) and records its
    // results.
    template <class Page>
    Page* show(Page* page) {
        EXPECT_NE(page, nullptr);
        // Set before addChild, because adding the page builds it. Each result is appended with a
        // semicolon, so a comparison checks order and number as well as values: "4;4;3;" is three
        // reports.
        page->resultCallback = [this](int result) { results += std::to_string(result) + ";"; };
        scene->addChild(page);
        return page;
    }
    // Reading also empties the record, so each check sees only what was reported since the
    // previous one.
    std::string takeResults() {
        std::string out = results;
        results.clear();
        return out;
    }
    // The effect number of the last interface sound, -1 when the last command
    // was something else.
    static int lastEffect() {
        // Command 0x18 carries the effect number in p1. In these tests effect 0 goes with an
        // accepted choice or a focus move, effect 1 with a refusal.
        return soundPort()->lastSoundPortCommand.command == 0x18 ? soundPort()->lastSoundPortCommand.p1 : -1;
    }
    static std::string helpOf(nsMenu::StatusBar* bar) {
        std::string text;
        // Narrows each UTF-16 unit to a char, which keeps the text intact only for ASCII such as
        // the numbered messages. Lines are joined without a separator.
        for (const std::u16string& line : bar->lineTexts16) text += std::string(line.begin(), line.end());
        return text;
    }

    std::unique_ptr<GameWork> work;
    // The game that was current before SetUp; it is only borrowed here, while work owns the test's
    // own.
    GameWork* savedWork = nullptr;
    std::string results;
};

// The second mask holds a single ending bit, which shows that one ending is enough to open all
// four categories. Tile 4, the back tile, is enabled in both passes.
TEST_F(GalleryPagesTest, CategoriesStayShutUntilAnEndingIsReached) {
    for (uint32_t endings : {0u, 0x40000u}) {
        SCOPED_TRACE(endings);
        work->commonData.configData.endingsReached = endings;
        GalleryNodeTop* page = show(GalleryNodeTop::create(0));
        const bool open = endings != 0;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(page->categories[k].enabled, open) << k;
            EXPECT_EQ(page->figures[k].empty(), !open) << k;
        }
        EXPECT_TRUE(page->categories[4].enabled);
        EXPECT_EQ(page->figures[0].size(), open ? 3u : 0u);
        EXPECT_EQ(page->figures[1].size(), open ? 2u : 0u);
        EXPECT_EQ(page->helpLine, open ? 74 : 73);

        page->onInput(EventType::Decide, 0);
        EXPECT_EQ(takeResults(), open ? "0;" : "");
        EXPECT_EQ(lastEffect(), open ? 0 : 1) << "the refusal sound for a shut tile";
        page->onInput(EventType::Cancel, 0);
        EXPECT_EQ(takeResults(), "4;");
        // The page goes before the next pass, which builds a new one from the other mask.
        page->removeFromParent();
    }
}

// Decide on a tile without the focus only moves the focus there; Decide on the focused tile
// chooses it.
TEST_F(GalleryPagesTest, ATapMovesTheFocusFirstAndTheHelpIsRewrittenOnlyWhenItChanges) {
    work->commonData.configData.endingsReached = 0;
    GalleryNodeTop* page = show(GalleryNodeTop::create(0));
    page->onInput(EventType::Decide, 1);  // a tap on the shut illustrations tile
    EXPECT_EQ(takeResults(), "");
    EXPECT_EQ(page->getFocusedItem(), 1);
    EXPECT_TRUE(page->buttons[1]->focused);
    EXPECT_FALSE(page->buttons[0]->focused);
    // The tile is shut, yet this is the move sound: the refusal is for Decide on a shut tile that
    // already has the focus. The help line stays at 73 because both tiles are shut.
    EXPECT_EQ(lastEffect(), 0);
    EXPECT_EQ(page->helpLine, 73);
    page->onInput(EventType::Decide, 4);  // the back tile: first tap moves only
    EXPECT_EQ(takeResults(), "");
    // The back tile has no help, which the page marks with line -1.
    EXPECT_EQ(page->helpLine, -1);
    page->onInput(EventType::Decide, 4);
    EXPECT_EQ(takeResults(), "4;");
}

TEST_F(GalleryPagesTest, StartingOnTheBackTileShowsNoHelpAndIdleFigures) {
    work->commonData.configData.endingsReached = 1;
    GalleryNodeTop* page = show(GalleryNodeTop::create(4));
    EXPECT_EQ(page->helpLine, -1);
    EXPECT_EQ(helpOf(page->statusBar), "");
    EXPECT_EQ(page->getFocusedItem(), 4);
    // No frame has run since the page was added, so the focus mark has to come from building the
    // page and not from a later update.
    EXPECT_TRUE(page->buttons[4]->focused) << "the finger shows at once";

    // Only the event is sent and the manager's focus is not set first, so the new help line comes
    // from the index passed in: 74 + 3 = 77.
    page->onInput(EventType::FocusMoved, 3);
    EXPECT_EQ(page->helpLine, 77);
    EXPECT_EQ(lastEffect(), 0);
}

TEST_F(GalleryPagesTest, ListArrowsFollowTheScrollAndTheFocusIsScrolledIntoView) {
    GalleryNodeMovieTop* page = show(GalleryNodeMovieTop::create(0));
    ASSERT_EQ(page->getRowCount(), 8);
    // Eight rows in 240 points make 30 points a row, the unit behind the scroll distances in this
    // test and the next.
    EXPECT_FLOAT_EQ(page->listView->getInnerContainerSize().height, 240.0f);
    EXPECT_FALSE(page->upArrow->isVisible());
    EXPECT_TRUE(page->downArrow->isVisible());

    const cocos2d::Vec2 before = page->listView->getInnerContainerPosition();
    page->manager->setFocus(7);
    page->onInput(EventType::FocusMoved, 7);
    // One row's height brings row 7 in and reaches the end of the list, so seven rows fit in the
    // view. The container's y grows as the list moves up.
    EXPECT_FLOAT_EQ(page->listView->getInnerContainerPosition().y - before.y, 30.0f)
        << "just enough to show the last row";
    EXPECT_TRUE(page->upArrow->isVisible());
    EXPECT_FALSE(page->downArrow->isVisible());

    const cocos2d::Vec2 atEnd = page->listView->getInnerContainerPosition();
    // Index 8 equals the row count, which is how the lists number their back tile. It is no row of
    // the list, so there is nothing to scroll to.
    page->manager->setFocus(8);
    page->onInput(EventType::FocusMoved, 8);
    EXPECT_EQ(page->listView->getInnerContainerPosition(), atEnd) << "the back tile scrolls nothing";
}

// Both lists go through the same steps, so the differing expectations isolate the one rule that
// sets the ending list apart: its focus does not follow a drag.
TEST_F(GalleryPagesTest, ADragPullsTheFocusOntoTheViewExceptOnTheEndingList) {
    work->commonData.configData.endingsReached = 0x100;
    GalleryNodeMovieTop* movies = show(GalleryNodeMovieTop::create(0));
    GalleryNodeEndingTop* endings = show(GalleryNodeEndingTop::create(0));
    for (GalleryListPage* page : {static_cast<GalleryListPage*>(movies), static_cast<GalleryListPage*>(endings)}) {
        const bool follows = page == movies;
        SCOPED_TRACE(follows);
        // The focus follows a drag only while this is 0. The command count is cleared too, so that
        // the check below counts just the sound of this drag.
        padNavigationActive = 0;
        soundPort()->soundPortState.commandCount = 0;
        // Dragged up by two rows and a half: rows 0 to 2 leave the view.
        page->listView->setInnerContainerPosition(page->listView->getInnerContainerPosition() +
                                                  cocos2d::Vec2(0, 75));
        page->onListScrolled(page->listView, cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED);
        // 75 points are two and a half rows, so row 2 is still half cut off and row 3 is the first
        // fully visible one. The focus jumps there, with one sound.
        EXPECT_EQ(page->getFocusedItem(), follows ? 3 : 0);
        EXPECT_EQ(soundPort()->soundPortState.commandCount, follows ? 1 : 0);
        EXPECT_TRUE(page->upArrow->isVisible());

        // While the pad is in use the focus stays where the pad put it.
        padNavigationActive = 1;
        page->manager->setFocus(0);  // out of view
        page->listView->setInnerContainerPosition(page->listView->getInnerContainerPosition() +
                                                  cocos2d::Vec2(0, 30));
        // By now the list stands 105 points from its start, three and a half rows, so row 0 is
        // well out of view and would be pulled along if the pad were not in use.
        page->onListScrolled(page->listView, cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED);
        EXPECT_EQ(page->getFocusedItem(), 0);
    }
}

TEST_F(GalleryPagesTest, TheMovieListNeedsASecondTapAndCancelLeaves) {
    GalleryNodeMovieTop* page = show(GalleryNodeMovieTop::create(0));
    page->onInput(EventType::Decide, 3);
    EXPECT_EQ(takeResults(), "");
    EXPECT_EQ(page->getFocusedItem(), 3);
    page->onInput(EventType::Decide, 3);
    // The result says only that a movie was chosen; which one has to be read from selection.
    EXPECT_EQ(takeResults(), "0;");
    EXPECT_EQ(page->selection, 3);
    page->onInput(EventType::Cancel, 3);
    EXPECT_EQ(takeResults(), "4;");
}

// Unlike the movie list, this one needs no second tap: Decide on a reached row, or on the back
// tile, acts even when the focus is elsewhere. A locked row can still hold the focus, as row 10
// does here.
TEST_F(GalleryPagesTest, TheEndingListShowsLockedRowsAndChoosesAtOnce) {
    work->commonData.configData.endingsReached = 0x100;  // ending "3" only
    GalleryNodeEndingTop* page = show(GalleryNodeEndingTop::create(10));
    EXPECT_EQ(galleryEndingIndex, 10) << "the selection is the ending dealt with";
    EXPECT_EQ(page->getFocusedItem(), 10);
    // Mask 0x100 opens row 8 alone, so every other row shows the placeholder.
    EXPECT_EQ(countLabels(page, "???"), kEndingCount - 1);
    EXPECT_EQ(countLabels(page, "ending 28"), 1) << "the title of \"3\"";
    EXPECT_TRUE(page->upArrow->isVisible()) << "row 10 was scrolled into view";

    page->onInput(EventType::Decide, 0);  // locked
    EXPECT_EQ(takeResults(), "");
    EXPECT_EQ(lastEffect(), 1);
    page->onInput(EventType::Decide, 8);  // reached, not focused: chosen at once
    EXPECT_EQ(takeResults(), "3;");
    // The choice is passed on through this global, which the detail page reads to find its ending.
    EXPECT_EQ(galleryEndingIndex, 8);
    page->onInput(EventType::Decide, kEndingCount);
    EXPECT_EQ(takeResults(), "4;");
}

TEST_F(GalleryPagesTest, TheEndingDetailSplitsTheDescriptionAndReportsItsChoices) {
    writeMessages("ex_ending", [] {
        std::vector<std::string> lines(70, "x");
        // Once the C++ escapes are resolved, the text is first, two backslashes, third, one
        // backslash. It splits into "first", an empty line and "third"; the trailing backslash
        // adds no line.
        lines[55] = "first\\\\third\\";  // textLine of ending "3"
        return lines;
    }());
    // SetUp has already loaded the numbered messages, so the replaced file counts only after a
    // second load, and the page must be created after that.
    loadMessages();
    galleryEndingIndex = 8;
    GalleryNodeEndingDetail* page = show(GalleryNodeEndingDetail::create(0));
    EXPECT_EQ(countLabels(page, "first"), 1);
    EXPECT_EQ(countLabels(page, "third"), 1);
    EXPECT_EQ(page->getFocusedItem(), 0);

    page->onInput(EventType::Decide, 1);  // a tap on back moves the focus only
    EXPECT_EQ(takeResults(), "");
    EXPECT_EQ(page->getFocusedItem(), 1);
    page->onInput(EventType::Decide, 1);
    page->onInput(EventType::Cancel, 1);
    page->manager->setFocus(0);
    page->onInput(EventType::Decide, 0);
    // The three reports in order: the second tap on back, cancel, and Decide on item 0 once it has
    // the focus.
    EXPECT_EQ(takeResults(), "4;4;3;");
}

TEST_F(GalleryPagesTest, TheSoundTestPlaysStopsAndGoesIdleWhenTheMusicEnds) {
    GalleryNodeSoundTop* page = show(GalleryNodeSoundTop::create());
    ASSERT_EQ(page->getRowCount(), kSoundTestTrackCount);
    EXPECT_FALSE(page->isPlaying());
    EXPECT_EQ(helpOf(page->statusBar), "     extra 61");

    page->manager->setFocus(1);
    page->onInput(EventType::Decide, 1);
    EXPECT_TRUE(page->isPlaying());
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x80) << "music 97 started directly";
    EXPECT_EQ(page->playingLabel->getString(), "     extra 70");
    EXPECT_EQ(page->tickerLabel->getString(), "bgm 1");
    EXPECT_EQ(helpOf(page->statusBar), "") << "the help is cleared while playing";

    page->onInput(EventType::Cancel, 1);
    EXPECT_FALSE(page->isPlaying());
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x10) << "cancel stops the music";
    EXPECT_EQ(page->tickerLabel->getString(), "");
    EXPECT_EQ(takeResults(), "") << "and stays on the page";
    // With nothing playing, cancel now leaves. The callback only records the result, so the page
    // stays in the scene and can play again below.
    page->onInput(EventType::Cancel, 1);
    EXPECT_EQ(takeResults(), "4;");

    // Without a sound engine the music never plays: the display ends at the
    // fourth update.
    page->onInput(EventType::Decide, 1);
    // update is called by hand, so exactly these calls are counted. The playback ignores silence
    // for its first three updates, which gives music time to start, and the fourth one ends the
    // display.
    for (int i = 0; i < 3; ++i) page->update(1.0f / 60.0f);
    EXPECT_TRUE(page->isPlaying());
    page->update(1.0f / 60.0f);
    EXPECT_FALSE(page->isPlaying());
    EXPECT_EQ(helpOf(page->statusBar), "     extra 61");
}

TEST_F(GalleryPagesTest, TheViewerTakesTheInputUntilItCloses) {
    GalleryNodeIllustTop* page = show(GalleryNodeIllustTop::create(5));
    EXPECT_EQ(page->getFocusedItem(), 0) << "the selection is ignored";
    step();
    step();
    press(PadButton::kDown);
    release(PadButton::kDown);
    // Proves that the pad reaches the list before the viewer opens; otherwise the later check that
    // the focus stays at 1 would pass for the wrong reason.
    ASSERT_EQ(page->getFocusedItem(), 1);

    page->onInput(EventType::Decide, 1);
    ASSERT_TRUE(page->isViewerOpen());
    EXPECT_FALSE(page->backButton->isEnabled());
    // The viewer puts its own manager on top of the list's. The pad goes to the top one, so the
    // list keeps its focus without being told to pause.
    EXPECT_EQ(page->getManagerStack().top(), page->viewerManager);
    step();
    press(PadButton::kDown);
    release(PadButton::kDown);
    EXPECT_EQ(page->getFocusedItem(), 1) << "the list does not move under the viewer";

    press(PadButton::kCancel);
    release(PadButton::kCancel);
    EXPECT_FALSE(page->isViewerOpen());
    EXPECT_TRUE(page->backButton->isEnabled());
    EXPECT_EQ(takeResults(), "") << "cancel closes the viewer, not the page";
    step();
    step();
    press(PadButton::kDown);
    release(PadButton::kDown);
    EXPECT_EQ(page->getFocusedItem(), 2) << "the list takes the pad again";

    page->onInput(EventType::Decide, 2);  // opens again at once
    EXPECT_TRUE(page->isViewerOpen());
    step();
    tapAt(4, 4);  // a corner of the window, far from the picture
    EXPECT_FALSE(page->isViewerOpen()) << "a tap anywhere closes the viewer";
    // The tap that closes the viewer is used up by it: the list below neither moves its focus nor
    // reports a result.
    EXPECT_EQ(page->getFocusedItem(), 2);
    EXPECT_EQ(takeResults(), "");

    page->onInput(EventType::Decide, 2);
    EXPECT_TRUE(page->isViewerOpen());
    // Removal drops the scene's reference, so the page is retained to stay readable for the
    // checks; the release at the end balances it. The viewer is left open on purpose, so that both
    // managers are on the stack when the page leaves.
    page->retain();
    page->removeFromParent();
    EXPECT_FALSE(page->isViewerOpen());
    EXPECT_EQ(page->getManagerStack().size(), 0u) << "leaving lets go of both managers";
    page->release();
}

}  // namespace
