/*
 * Drives the gallery scene through its pages and checks the page shown, the banner text, the
 * focus, the commands sent to the sound port and the operations handed to the scene flow. The
 * fixture puts a fresh game state behind the global gameWork, and each test adds a gallery to a
 * running scene and steps frames. A test either sends input to the current page, whose result the
 * host handles later, or calls handleResult directly to skip the page and the delay. Sound checks
 * compare command counts before and after an action, so the point where a count is taken matters.
 * The last test stands apart and checks the node tree of the soft key window.
 */
#include "app/extras/GalleryScene.h"
#include "shell/GalleryPageParts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/extras/GalleryResultTable.h"
#include "core/save/PlayerRecords.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "core/tables/StaticTables.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "menu/gallery/GalleryListPage.h"
#include "menu/gallery/GalleryNodeEndingDetail.h"
#include "menu/gallery/GalleryNodeEndingTop.h"
#include "menu/gallery/GalleryNodeMovieTop.h"
#include "menu/gallery/GalleryNodeTop.h"
#include "shell/MovieName.h"
#include "sound/game/SoundPort.h"
#include "tests/app/ExtrasScenesFixture.h"
#include "ui/input/PadButton.h"

namespace {

using nsMenu::nsInput::EventType;

// The ending set of the game state the tests run with: ending "3" only, so
// the categories are open and the rows "1-1" to "2-4" stay locked.
constexpr uint32_t kGalleryTestEndings = 0x100;

// Owns the game state for one test and reaches into whichever page the gallery shows. The helpers
// look the page up again on each call, because a handled result replaces currentPage and an older
// pointer would miss the change.
class GallerySceneTest : public extrastest::ExtrasSceneTest {
protected:
    void SetUp() override {
        ExtrasSceneTest::SetUp();
        // The generated texts carry their line number, so a banner reading "extra 67" proves which
        // line was picked. The counts must exceed the highest line the tests expect, here 6 for
        // "start" and 67 for "extra".
        writeNumberedMessages("start", "start", 20);
        writeNumberedMessages("extra", "extra", 80);
        loadMessages();
        // This global outlives a test, and some tests leave it at 7 or 18, so it is reset before
        // each one.
        galleryEndingIndex = 0;
        savedWork = gameWork;
        work = std::make_unique<GameWork>();
        work->commonData.configData.endingsReached = kGalleryTestEndings;
        gameWork = work.get();
    }
    void TearDown() override {
        // The base class tears down while gameWork still points to live data. The old pointer is
        // put back before the test's state is freed, so gameWork does not dangle in between.
        ExtrasSceneTest::TearDown();
        gameWork = savedWork;
        work.reset();
    }

    // Adds the gallery to the running scene and lets its first frame pass.
    GalleryScene* enter() {
        // ASSERT_NE needs a function returning void, so this helper can only report a null gallery
        // with EXPECT_NE.
        GalleryScene* gallery = GalleryScene::create();
        EXPECT_NE(gallery, nullptr);
        scene->addChild(gallery);
        step();
        return gallery;
    }
    // The page's manager and input, whatever page is shown.
    static nsMenu::nsInput::Manager* managerOf(GalleryScene* gallery) {
        // A null currentPage fails each cast and gives null here, which focusOf turns into -1.
        if (auto* top = dynamic_cast<GalleryNodeTop*>(gallery->currentPage)) return top->manager;
        if (auto* list = dynamic_cast<GalleryListPage*>(gallery->currentPage)) return list->manager;
        if (auto* detail = dynamic_cast<GalleryNodeEndingDetail*>(gallery->currentPage)) return detail->manager;
        return nullptr;
    }
    static void input(GalleryScene* gallery, EventType type, int id) {
        // currentPage is read again for each cast. This works because a page's result is handled
        // on a later frame; if onInput replaced the page at once, the next line could send the
        // same event to the new page.
        if (auto* top = dynamic_cast<GalleryNodeTop*>(gallery->currentPage)) top->onInput(type, id);
        if (auto* list = dynamic_cast<GalleryListPage*>(gallery->currentPage)) list->onInput(type, id);
        if (auto* detail = dynamic_cast<GalleryNodeEndingDetail*>(gallery->currentPage)) detail->onInput(type, id);
    }
    static int focusOf(GalleryScene* gallery) {
        nsMenu::nsInput::Manager* manager = managerOf(gallery);
        return manager != nullptr ? manager->getFocus() : -1;
    }
    // The focus goes to item as the pad would move it, the page decides it
    // and the host acts after 1/120 s.
    void decide(GalleryScene* gallery, int item) {
        if (nsMenu::nsInput::Manager* manager = managerOf(gallery)) manager->setFocus(item);
        input(gallery, EventType::Decide, item);
        settle();
    }
    void cancel(GalleryScene* gallery) {
        // The id sent with the cancel is the item that has the focus, or -1 when the page has no
        // manager.
        input(gallery, EventType::Cancel, focusOf(gallery));
        settle();
    }
    void settle() {
        // Two frames let the delayed result be handled, so callers can check the new page right
        // away.
        step();
        step();
    }
    // A running total, so tests store it first and compare the difference.
    int commands() const { return soundPort()->soundPortState.commandCount; }

    // Matches the full level command that ends a music start. Finding it as the last command shows
    // that the whole sequence went out.
    static bool isMusicStart(const SoundPortCommand& c) { return c.command == 0x80 && c.p2 == 0xFF; }

    std::unique_ptr<GameWork> work;
    GameWork* savedWork = nullptr;
};

TEST_F(GallerySceneTest, FirstEntryShowsTheCategoriesAndStartsTheMusicOnEnter) {
    // Created without enter(), so the state between create and addChild can be checked before
    // anything is sent.
    GalleryScene* gallery = GalleryScene::create();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(commands(), 0) << "init sends no music";
    EXPECT_EQ(gallery->currentMusic, 62);
    EXPECT_EQ(gallery->currentKind, kGalleryTop);
    ASSERT_NE(gallery->bannerLabel, nullptr);
    EXPECT_EQ(gallery->bannerLabel->getString(), "start 6");
    ASSERT_NE(dynamic_cast<GalleryNodeTop*>(gallery->currentPage), nullptr);
    EXPECT_EQ(focusOf(gallery), -1) << "the page is built when it enters";

    scene->addChild(gallery);
    EXPECT_EQ(focusOf(gallery), 0);
    EXPECT_EQ(soundPort()->soundPortState.galleryActive, 1);
    EXPECT_EQ(commands(), 3) << "stop, music 62, full level";
    EXPECT_TRUE(isMusicStart(soundPort()->lastSoundPortCommand));
    gallery->removeFromParent();
    EXPECT_EQ(soundPort()->soundPortState.galleryActive, 0);
}

TEST_F(GallerySceneTest, MusicIsSentOnlyWhenThePageMusicChanges) {
    GalleryScene* gallery = enter();
    int sent = commands();

    decide(gallery, 0);  // movie list: the same music
    EXPECT_EQ(gallery->currentKind, kGalleryMovieTop);
    EXPECT_EQ(gallery->bannerLabel->getString(), "extra 67");
    EXPECT_EQ(commands(), sent + 1) << "the cursor sound only";
    cancel(gallery);
    EXPECT_EQ(gallery->currentKind, kGalleryTop);
    EXPECT_EQ(focusOf(gallery), 0) << "back on the movies tile";
    // Counted from the same start as above: one cursor sound on the way in and one on the way
    // back, with no music command for either page change.
    EXPECT_EQ(commands(), sent + 2);

    sent = commands();
    decide(gallery, 2);  // sound test: the gallery music stops
    EXPECT_EQ(gallery->currentKind, kGallerySoundTop);
    EXPECT_EQ(gallery->currentMusic, -1);
    EXPECT_EQ(commands(), sent + 2) << "the cursor sound and the stop";
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x10);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0);
    sent = commands();
    cancel(gallery);  // leaving the idle sound test
    EXPECT_EQ(gallery->currentKind, kGalleryTop);
    EXPECT_EQ(focusOf(gallery), 2);
    EXPECT_EQ(gallery->currentMusic, 62);
    EXPECT_EQ(commands(), sent + 1 + 1 + 3) << "cursor, stop, then music 62 from the start";

    sent = commands();
    decide(gallery, 3);  // ending list: music 59
    EXPECT_EQ(gallery->currentMusic, 59);
    // Five commands in all, as on the way back from the sound test: one for the cursor and four
    // for the change of music.
    EXPECT_EQ(commands(), sent + 1 + 4);
    EXPECT_EQ(gallery->bannerLabel->getString(), "extra 15");
}

TEST_F(GallerySceneTest, EndingDetailKeepsTheMusicAndGoesBackToTheChosenEnding) {
    GalleryScene* gallery = enter();
    gallery->handleResult(kGalleryTop, 3);
    galleryEndingIndex = 7;  // as the ending list sets it
    // Taken after the ending list has started its own music, so only the steps to the detail page
    // and back are counted. Calling handleResult directly also leaves out the cursor sound, hence
    // no change at all.
    const int sent = commands();
    gallery->handleResult(kGalleryEndingTop, 3);
    EXPECT_EQ(gallery->currentKind, kGalleryEndingDetail);
    EXPECT_EQ(gallery->bannerLabel->getString(), getEndingTitle(7));
    EXPECT_EQ(commands(), sent);
    // Result 4 goes back to the list, which takes its focus from galleryEndingIndex.
    gallery->handleResult(kGalleryEndingDetail, 4);
    ASSERT_NE(dynamic_cast<GalleryNodeEndingTop*>(gallery->currentPage), nullptr);
    EXPECT_EQ(focusOf(gallery), 7);
    EXPECT_EQ(commands(), sent);
}

TEST_F(GallerySceneTest, AResultActsOnlyOnTheNextFrame) {
    GalleryScene* gallery = enter();
    cocos2d::Node* first = gallery->currentPage;
    // Does by hand what decide() does, because decide() also settles and would hide the moment
    // before the page changes.
    managerOf(gallery)->setFocus(3);
    input(gallery, EventType::Decide, 3);
    EXPECT_EQ(gallery->currentPage, first);
    settle();
    EXPECT_NE(gallery->currentPage, first);
    EXPECT_EQ(gallery->currentKind, kGalleryEndingTop);
}

TEST_F(GallerySceneTest, ThePadDrivesTheCategoryPage) {
    GalleryScene* gallery = enter();
    step();
    press(PadButton::kDown);
    release(PadButton::kDown);
    EXPECT_EQ(focusOf(gallery), 2) << "down to the sound test below the movies";
    press(PadButton::kDecide);
    release(PadButton::kDecide);
    settle();
    EXPECT_EQ(gallery->currentKind, kGallerySoundTop);
}

TEST_F(GallerySceneTest, LeavingAndMoviesGoToTheSceneFlow) {
    struct Case {
        int kind;
        int result;
        const char* ops;
    };
    const Case cases[] = {
        {kGalleryTop, 4, "replace 3"},
        {kGalleryMovieTop, 0, "push 28"},
    };
    for (const Case& c : cases) {
        GalleryScene* gallery = enter();
        // Empties the recorded operations, so each case is compared with its own operation only.
        resetFlow(kSceneGallery);
        gallery->handleResult(c.kind, c.result);
        EXPECT_EQ(flowOps(), c.ops);
        gallery->removeFromParent();
    }
}

TEST_F(GallerySceneTest, ChoosingAMovieNamesItsFileAndTheListComesBackOnIt) {
    GalleryScene* gallery = enter();
    decide(gallery, 0);
    ASSERT_NE(dynamic_cast<GalleryNodeMovieTop*>(gallery->currentPage), nullptr);
    currentSceneId = kSceneGallery;
    // Items count from 0 and movie files from 1, so item 6 names file 007.
    decide(gallery, 6);
    EXPECT_EQ(flowOps(), "push 28");
    EXPECT_EQ(movieFileName, "007-en.dat") << "movie 7 in its English cut";

    // The movie scene covers the gallery and is popped again: the movie list
    // is rebuilt on the movie just played and the gallery music starts again.
    gallery->retain();
    // Removing the gallery drops its parent's reference, so the retain above keeps it alive until
    // it is added again. The release comes after addChild, when the scene holds a reference once
    // more.
    gallery->removeFromParent();
    EXPECT_EQ(soundPort()->soundPortState.galleryActive, 0);
    EXPECT_EQ(focusOf(gallery), -1) << "leaving removed the list";
    // Taken after the removal, so only the three commands of the new music start are counted.
    const int sent = commands();
    scene->addChild(gallery);
    gallery->release();
    EXPECT_EQ(soundPort()->soundPortState.galleryActive, 1);
    EXPECT_EQ(gallery->currentKind, kGalleryMovieTop);
    EXPECT_EQ(focusOf(gallery), 6);
    EXPECT_EQ(commands(), sent + 3);
    EXPECT_TRUE(isMusicStart(soundPort()->lastSoundPortCommand));
}

TEST_F(GallerySceneTest, AnUnreachedEndingIsRefused) {
    GalleryScene* gallery = enter();
    decide(gallery, 3);
    // Taken once the list is open, which leaves its music change out of the count. The single
    // command expected below also shows that a refusal does not restart the music.
    const int sent = commands();
    decide(gallery, 0);  // "1-1": not reached
    EXPECT_EQ(gallery->currentKind, kGalleryEndingTop);
    EXPECT_EQ(commands(), sent + 1);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x18);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 1);
}

TEST_F(GallerySceneTest, AKindWithoutPageEmptiesTheBannerAndStopsTheMusic) {
    GalleryScene* gallery = enter();
    cocos2d::Node* shown = gallery->currentPage;
    // For a kind it does not know, createPage still updates the banner and the music but returns
    // null and leaves the shown page in place.
    EXPECT_EQ(gallery->createPage(9, 0), nullptr);
    EXPECT_EQ(gallery->bannerLabel->getString(), "");
    EXPECT_EQ(gallery->currentMusic, -1);
    EXPECT_EQ(gallery->currentPage, shown);
}

TEST_F(GallerySceneTest, WatchingAReachedEndingSetsUpItsVisitAndReportsOne) {
    constexpr int kEnding13 = 18;  // "13": title line 38
    // Guards the index: if the table's rows move, the test stops here instead of replaying another
    // ending.
    ASSERT_EQ(endingTable[kEnding13].titleLine, 38);
    work->commonData.configData.endingsReached = endingTable[kEnding13].mask;
    // Marks the player's own game, so the later checks can tell it from the replay's map 593.
    work->playData.mapId = 7;

    GalleryScene* gallery = enter();
    decide(gallery, 3);  // the ending list
    resetFlow(kSceneGallery);
    decide(gallery, kEnding13);
    EXPECT_EQ(galleryEndingIndex, kEnding13);
    EXPECT_EQ(gallery->currentKind, kGalleryEndingDetail);
    EXPECT_EQ(gallery->bannerLabel->getString(), getEndingTitle(kEnding13));
    EXPECT_EQ(flowOps(), "");
    decide(gallery, 0);  // watch it
    EXPECT_EQ(flowOps(), "push 19") << "the one-frame delay before the field";
    // A reference to the live state, so the checks after the return see the values restored in
    // place: map 593 back to 7 and the first variable 212 back to 0.
    const PlayData& play = work->playData;
    EXPECT_EQ(play.mapId, 593);
    EXPECT_EQ(play.vars[0], 212);
    const int party[4] = {0, 1, 2, PlayData::kEmptySlot};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(play.partyOrder[i], party[i]) << i;
    EXPECT_EQ(gallery->currentKind, kGalleryEndingDetail) << "the detail page waits under the field";
    EXPECT_TRUE(arePlayerRecordsHeld()) << "the replay may write none of the player's records";

    // The field covers the gallery and is popped again: the player's game
    // and records are the player's again.
    gallery->retain();
    gallery->removeFromParent();
    // Leaving the scene does not end the hold, since the gallery also leaves when the field covers
    // it; coming back does.
    EXPECT_TRUE(arePlayerRecordsHeld());
    scene->addChild(gallery);
    gallery->release();
    EXPECT_FALSE(arePlayerRecordsHeld());
    EXPECT_EQ(play.mapId, 7);
    EXPECT_EQ(play.vars[0], 0);

    // A replay the flow does not take (a scene change is pending) starts
    // nothing and holds nothing.
    resetFlow(kSceneGallery);
    // Set after resetFlow, so the reset cannot clear it. The page is still the ending's detail, so
    // the same decision is refused only because of the pending change.
    flowDirector.pending = true;
    decide(gallery, 0);
    EXPECT_EQ(flowOps(), "");
    EXPECT_FALSE(arePlayerRecordsHeld());
    EXPECT_EQ(play.mapId, 7);

    gallery->removeFromParent();
}

TEST_F(GallerySceneTest, TheSoftKeyWindowIsThreeBarsWhoseSpritesAreTinted) {
    for (const char* name : {"menu/softkeywindowTop", "menu/softkeywindowCenter", "menu/softkeywindowBottom"}) {
        addFrame(name, 54, 18);
    }
    const cocos2d::Color3B colour(10, 200, 90);
    cocos2d::Node* window = createSoftKeyWindow(cocos2d::Size(300, 120), colour);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getAnchorPoint(), cocos2d::Vec2(0, 1));
    EXPECT_FLOAT_EQ(window->getContentSize().width, 300.0f);
    std::vector<cocos2d::Node*> pieces;
    for (cocos2d::Node* child : window->getChildren()) {
        // Keeps only the bars among the children, the centre first and then the bottom.
        if (dynamic_cast<cocos2d::Layer*>(child) != nullptr) pieces.push_back(child);
    }
    ASSERT_EQ(pieces.size(), 2u) << "the centre and the bottom hang from the top piece";
    EXPECT_FLOAT_EQ(pieces[0]->getScaleY(), 112.0f / 168.0f);
    EXPECT_EQ(pieces[0]->getAnchorPoint(), cocos2d::Vec2(0, 0));
    EXPECT_EQ(pieces[0]->getPosition(), cocos2d::Vec2(0, -6));
    EXPECT_EQ(pieces[1]->getAnchorPoint(), cocos2d::Vec2(0, 1));
    EXPECT_EQ(pieces[1]->getPosition(), cocos2d::Vec2(0, -116));

    // The sprites carry the colour; the bars themselves stay white, so a
    // parent that cascades its colour does not tint the lower bars twice.
    int sprites = 0;
    // A std::function, because the lambda calls itself by name to walk the whole tree.
    std::function<void(cocos2d::Node*)> check = [&](cocos2d::Node* node) {
        if (dynamic_cast<cocos2d::Sprite*>(node) != nullptr) {
            ++sprites;
            // getColor gives the node's own colour, not the one mixed with its parents', so the
            // check shows where the tint was set.
            EXPECT_EQ(node->getColor(), colour);
        } else {
            EXPECT_EQ(node->getColor(), cocos2d::Color3B::WHITE);
        }
        for (cocos2d::Node* child : node->getChildren()) check(child);
    };
    check(window);
    // Three bars with three sprites each make nine. The minimum also keeps the colour check from
    // passing on a window that has no sprites.
    EXPECT_GE(sprites, 9);
}

}  // namespace
