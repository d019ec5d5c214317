/*
 * Plays a message window step by step and checks what the player would see: timed reveal, pages,
 * pauses, choices, touches and closing. The fixture swaps the global game state, message store and
 * pad for its own and takes the window off the scheduler, so the text advances through step()
 * while frame() runs the scene's opening and closing movement. A test first writes its text, then
 * opens the window and lets it settle, and only then steps it with pressed buttons. Expected step
 * counts follow from the reveal speed of half a character per frame.
 */
#include "ui/message/MsgWindow.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/state/GameWork.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "sound/game/SoundPort.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"

namespace {

// One update stands for one frame at 60 a second, so step counts in the tests can be read as time.
constexpr float kDt = 1.0f / 60.0f;
constexpr uint32_t kDecide = 0x80;
constexpr uint32_t kUp = 0x800;
constexpr uint32_t kDown = 0x400;
constexpr uint32_t kButtonX = 0x40;

// A window in a running scene whose frames the test drives itself: the pad's
// pressed word for one update at a time, with the sound port's command count
// telling cursor sounds apart.
class MsgWindowTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        activeVirtualController = &pad;
        work = std::make_unique<GameWork>();
        savedWork = gameWork;
        gameWork = work.get();
        // The tests run with the newer choice menu unless they set this to 1 themselves before
        // opening.
        gameWork->optionData.classicUi = 0;
        gameWork->playData.msgRequestSource = 0;
        gameWork->playData.msgRequestLine = 1;
        savedStore = msgData;
        msgData = &store;
        window = MsgWindow::create();
        scene->addChild(window);
        // Without this, frame() could update the window as well, and the step counts would no
        // longer match the reveal.
        window->unscheduleUpdate();
    }
    void TearDown() override {
        // The globals are put back before the scene is torn down and before the work object is
        // freed, so none of them is left pointing at freed state.
        msgData = savedStore;
        gameWork = savedWork;
        activeVirtualController = nullptr;
        MenuToolkitTest::TearDown();
        work.reset();
    }

    // The requested text (start file, line 7).
    void setText(const std::string& text) {
        files.folder.write("Localize/en/msg/start.txt", std::string("a\nb\nc\nd\ne\nf\ng\n0,") + text + "\n");
        store.load();
    }
    void openSettled(int placement = MsgWindow::kPlacementBottom) {
        window->open(placement);
        // The opening gets up to 60 scene frames and the loop ends once the window is active, so a
        // test's own steps are counted from a settled window.
        for (int i = 0; i < 60 && window->active == 0; ++i) frame();
        ASSERT_EQ(window->active, 1);
    }
    void step(uint32_t pressed = 0, int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The button is down for the first update only, so a larger count means one press
            // followed by idle frames, not a held button.
            pad.pressed = i == 0 ? pressed : 0;
            window->update(kDt);
        }
        pad.pressed = 0;
    }
    std::string shownLine(int i) const { return window->lineLabels[i]->getString(); }
    static int soundCount() { return soundPort()->soundPortState.commandCount; }

    menutest::FakePad pad;
    MsgData store;
    std::unique_ptr<GameWork> work;
    GameWork* savedWork = nullptr;
    MsgData* savedStore = nullptr;
    // Belongs to the scene it was added to; the fixture does not delete it.
    MsgWindow* window = nullptr;
};

TEST_F(MsgWindowTest, RevealsThirtyCharactersASecondAndClosesOnDecide) {
    setText("0123456789");
    openSettled();
    ASSERT_EQ(window->lines.size(), 1u);
    step();
    EXPECT_EQ(shownLine(0), "") << "nothing on the first frame";
    // A frame shows what the frames before it revealed: on the tenth, 9 * 0.5 = 4.5, so four
    // characters are out. On the 22nd it is 10.5, enough for all ten.
    step(0, 9);
    EXPECT_EQ(shownLine(0), "0123") << "the tenth frame shows what 9/60 s revealed";
    step(0, 12);
    EXPECT_EQ(shownLine(0), "0123456789");
    EXPECT_EQ(window->currentLine, 1);
    EXPECT_EQ(window->opened, 1);
    step();
    EXPECT_EQ(window->active, 1) << "the last line waits for the player";
    const int sounds = soundCount();
    step(kDecide);
    EXPECT_EQ(window->active, 0);
    // active drops at once, but opened and the sprite follow only after the closing movement,
    // which needs scene frames.
    frame(20);
    EXPECT_EQ(window->opened, 0);
    EXPECT_FALSE(window->windowSprite->isVisible());
    EXPECT_EQ(soundCount(), sounds) << "closing plays nothing";
}

TEST_F(MsgWindowTest, DecideDuringTheRevealSpeedsItUpButNotOnTheFirstFrame) {
    setText("abcdefghijklmnopqrstuvwxyz0123456789");
    openSettled();
    step(kDecide);
    EXPECT_EQ(window->revealState, kMsgRevealing) << "a Decide on the line's first frame is ignored";
    step(kDecide);
    EXPECT_EQ(window->revealState, kMsgRevealingFast);
    // The last of these four frames only shows the gain of those before it, so three fast frames
    // count: 3 * 7.5 = 22.5, hence at least 22. Two more make 37.5, past the 36 characters of the
    // line.
    step(0, 4);
    EXPECT_GE(shownLine(0).size(), 22u) << "7.5 characters a frame more";
    step(0, 2);
    EXPECT_EQ(window->currentLine, 1);
}

TEST_F(MsgWindowTest, PagesWaitForThePlayerAndStartEmpty) {
    // Four lines on three pages: "ab" alone, "cd" with "ef", then "gh".
    setText("ab<PAGE>\\cd\\<CT>ef<AUTO_PAGE>\\gh");
    openSettled();
    step(0, 7);
    EXPECT_EQ(shownLine(0), "ab");
    EXPECT_EQ(window->revealState, kMsgWaitingForPage);
    const int sounds = soundCount();
    step(0, 10);
    EXPECT_EQ(window->currentLine, 1) << "nothing moves until Decide";
    step(kDecide);
    EXPECT_EQ(window->pageFirstLine, 1);
    EXPECT_EQ(shownLine(0), "");
    step(0, 10);
    EXPECT_EQ(shownLine(0), "cd");
    EXPECT_EQ(shownLine(1), "ef");
    EXPECT_EQ(window->revealState, kMsgTurnPageNext);
    step(0, 5);
    EXPECT_EQ(window->pageFirstLine, 3) << "the auto-page line turned the page by itself";
    EXPECT_EQ(shownLine(0), "gh");
    EXPECT_EQ(shownLine(1), "");
    EXPECT_EQ(soundCount(), sounds) << "turning pages plays nothing";
}

TEST_F(MsgWindowTest, AFifthLineStartsAPageOfItsOwn) {
    // No page tag here: four labels make a full page, so the window has to stop by itself before
    // the fifth line, index 4.
    setText("l1\\l2\\l3\\l4\\l5\\l6");
    openSettled();
    step(0, 24);
    EXPECT_EQ(shownLine(3), "l4");
    EXPECT_EQ(window->currentLine, 4);
    EXPECT_EQ(window->revealState, kMsgWaitingForPage) << "a full page waits for the player";
    step(kDecide);
    step(0, 12);
    EXPECT_EQ(window->pageFirstLine, 4);
    EXPECT_EQ(shownLine(0), "l5");
    EXPECT_EQ(shownLine(1), "l6");
    // This label held "l3" on the first page, so the page turn must have cleared it.
    EXPECT_EQ(shownLine(2), "");
}

TEST_F(MsgWindowTest, WaitsHoldTheRevealAtTheirPosition) {
    setText("abcd<WAIT>00000000Fef");  // 15 * 16 frames = 4 s at position 4
    openSettled();
    step(0, 20);
    EXPECT_EQ(shownLine(0), "abcd");
    // The pause lasts 240 frames, so it cannot be over after 220 steps. After 280 there has been
    // time for the nine frames before it, the pause and the last two letters.
    step(0, 200);
    EXPECT_EQ(shownLine(0), "abcd") << "still pausing";
    step(0, 60);
    EXPECT_EQ(shownLine(0), "abcdef");
}

TEST_F(MsgWindowTest, ChoicesMoveTheCursorWithSoundsAndConfirm) {
    setText("Which?\\<C1>Yes\\<C2>No\\<C3>Maybe");
    // The base is added to the cursor to give the result: with the second choice taken it is 1 + 1
    // = 2.
    window->choiceBase = 1;
    window->choiceState = 1;
    openSettled();
    step(0, 14);
    ASSERT_EQ(window->revealState, kMsgChoosing);
    EXPECT_EQ(window->choiceCount, 3);
    EXPECT_EQ(window->choiceState, 2);
    ASSERT_NE(window->choiceMenu, nullptr);
    // -1 means that nothing is highlighted, so the bar is hidden and a Decide neither closes the
    // window nor makes a sound.
    EXPECT_EQ(window->choiceCursor, -1);
    EXPECT_FALSE(window->cursorSprite->isVisible());

    int sounds = soundCount();
    step(kDecide);
    EXPECT_EQ(window->active, 1) << "no choice highlighted yet";
    EXPECT_EQ(soundCount(), sounds);

    // From -1 the first Up lands on choice 0. The cursor does not wrap: Up on the first and Down
    // on the last leave it in place, and a press that moves nothing is silent.
    const struct {
        uint32_t pressed;
        int cursor;
        bool sound;
    } moves[] = {
        {kUp, 0, true}, {kUp, 0, false}, {kDown, 1, true}, {kDown, 2, true}, {kDown, 2, false}, {kUp, 1, true},
    };
    for (const auto& m : moves) {
        sounds = soundCount();
        step(m.pressed);
        EXPECT_EQ(window->choiceCursor, m.cursor);
        EXPECT_EQ(soundCount() - sounds, m.sound ? 1 : 0) << m.cursor;
    }
    EXPECT_TRUE(window->cursorSprite->isVisible());
    EXPECT_EQ(window->choiceItems[1]->getSelectedIndex(), 1u);
    EXPECT_EQ(window->choiceItems[0]->getSelectedIndex(), 0u);
    const float menuY = 0.0f;
    // Heights count up from the bottom of a 320-high screen and the bars lie 56 apart, so the
    // cursor on choice 1 is one bar below the top one.
    EXPECT_FLOAT_EQ(window->cursorSprite->getPositionY(), menuY + 320.0f - msgChoiceBarTop(3) - 56.0f);

    sounds = soundCount();
    step(kDecide);
    EXPECT_EQ(soundCount() - sounds, 1) << "the confirm plays the cursor sound";
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x19);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p2, 0x80);
    EXPECT_EQ(window->active, 0);
    EXPECT_EQ(window->choiceMenu, nullptr);
    // The cursor keeps its value after the choice menu is gone, so the result can still be read.
    EXPECT_EQ(window->choiceBase + window->choiceCursor, 2);
    frame(20);
    EXPECT_EQ(window->opened, 0);
}

TEST_F(MsgWindowTest, TouchingAChoiceHighlightsItAndTouchingItAgainTakesIt) {
    setText("<C1>Yes\\<C2>No\\<C3>Maybe");
    openSettled();
    step();
    ASSERT_NE(window->choiceMenu, nullptr);
    const int sounds = soundCount();
    const float y = 320.0f - msgChoiceBarTop(3) - 56.0f * 2;  // the third bar, bottom placement
    // The touches work without a step() in between, so they act at once and not in the next
    // update. The first one only moves the cursor from -1 to 2.
    touchBegan(1, 240, y);
    touchEnded(1, 240, y);
    EXPECT_EQ(window->choiceCursor, 2);
    EXPECT_EQ(window->active, 1);
    touchBegan(1, 240, y);
    touchEnded(1, 240, y);
    EXPECT_EQ(window->active, 0) << "the second touch on the same choice takes it";
    EXPECT_EQ(window->choiceCursor, 2);
    EXPECT_EQ(window->choiceMenu, nullptr);
    EXPECT_EQ(soundCount(), sounds) << "touches play no sound";
    frame(20);
    EXPECT_EQ(window->opened, 0);
}

TEST_F(MsgWindowTest, JapaneseLinesAreDrawnSmaller) {
    setText("abc");
    openSettled();
    // Changed after the window has opened, so the scale must be chosen while lines are drawn, not
    // on opening.
    languageIndex = 0;
    step(0, 3);
    EXPECT_FLOAT_EQ(window->lineLabels[0]->getScale(), 0.8f);
    languageIndex = 1;
}

TEST_F(MsgWindowTest, ChoiceTablesAreClampedAndTheClassicWindowStartsOnTheFirst) {
    EXPECT_EQ(msgChoiceBarTop(1), 302);
    // The table covers one to five choices; counts outside that range take the nearest end, so 7
    // reads like 5 and 0 like 1.
    EXPECT_EQ(msgChoiceBarTop(5), 34);
    EXPECT_EQ(msgChoiceBarTop(7), 34);
    EXPECT_EQ(msgChoiceBarTop(0), 302);

    // More choices than the table has entries, all with the same tag: each tagged line still
    // counts as a choice of its own.
    setText("<C1>a\\<C1>b\\<C1>c\\<C1>d\\<C1>e\\<C1>f\\<C1>g");
    openSettled();
    step();
    ASSERT_EQ(window->choiceCount, 7);
    step(kUp);
    // Ten presses where six would do, so the cursor must stop at the last choice, index 6.
    for (int i = 0; i < 10; ++i) step(kDown);
    EXPECT_EQ(window->choiceCursor, 6);
    step(kDecide);
    EXPECT_EQ(window->active, 0);
    frame(20);

    // The classic look uses choiceWindow in place of choiceMenu and starts with choice 0
    // highlighted instead of -1.
    gameWork->optionData.classicUi = 1;
    setText("<C1>a\\<C1>b");
    openSettled(MsgWindow::kPlacementTop);
    step();
    ASSERT_NE(window->choiceWindow, nullptr);
    EXPECT_EQ(window->choiceMenu, nullptr);
    EXPECT_EQ(window->choiceCursor, 0);
    EXPECT_TRUE(window->cursorSprite->isVisible());
    EXPECT_FLOAT_EQ(window->choiceWindow->getPositionY(), 320.0f - 76.0f);
    // X moves the open choice window along with the text, and the cursor must follow, 16 below the
    // window's new position.
    step(kButtonX);
    EXPECT_EQ(window->placement, MsgWindow::kPlacementBottom);
    EXPECT_FLOAT_EQ(window->choiceWindow->getPositionY(), 124.0f);
    EXPECT_FLOAT_EQ(window->cursorSprite->getPositionY(), 124.0f - 16.0f);
}

TEST_F(MsgWindowTest, PlacementMovesWithXAndWithADragOffTheWindow) {
    setText("hello");
    openSettled(MsgWindow::kPlacementTop);
    EXPECT_FLOAT_EQ(window->windowSprite->getPositionY(), 320.0f - 41.5f);
    step(kButtonX);
    EXPECT_EQ(window->placement, MsgWindow::kPlacementBottom);
    EXPECT_FLOAT_EQ(window->windowSprite->getPositionY(), 41.5f);

    // The touch starts on the window at the bottom and ends away from it, which moves the window
    // to the top and does not count as Decide. The tap at 300 then hits it in its new place.
    touchBegan(1, 240, 40);
    touchEnded(1, 240, 200);
    EXPECT_EQ(window->placement, MsgWindow::kPlacementTop);
    EXPECT_EQ(window->touchDecide, 0);
    touchBegan(1, 240, 300);
    touchEnded(1, 240, 300);
    EXPECT_EQ(window->touchDecide, 1) << "a tap on the window counts as Decide";

    // The window is already at the top here, and 0 keeps it there.
    window->setPlacement(0);
    EXPECT_EQ(window->placement, 0);
    EXPECT_FLOAT_EQ(window->windowSprite->getPositionY(), 320.0f - 41.5f);
}

TEST_F(MsgWindowTest, MissingTextOpensEmptyAndClosesOnTheNextTap) {
    gameWork->playData.msgRequestLine = 9;
    openSettled();
    EXPECT_TRUE(window->lines.empty());
    step();
    EXPECT_EQ(window->active, 1);
    // Sets by hand the flag that a tap on the window raises; the next update reads it as Decide.
    window->touchDecide = 1;
    step();
    EXPECT_EQ(window->active, 0);
}

TEST_F(MsgWindowTest, MarkupUsesTheGameState) {
    gameWork->commonData.names.names[0] = "Hero";
    // Confirm, 0x80, moves to index 1, so <BTN_CONF> must read [B] from the game's own table.
    gameWork->commonData.configData.padAssignments[0] = 0x08;
    gameWork->commonData.configData.padAssignments[1] = 0x80;
    window->itemName = "<ICON_ITEM>Herb";
    setText("<CT><NAME_VDL> got <NAME_ITM>! <BTN_CONF><AUTO_END>");
    openSettled();
    ASSERT_EQ(window->lines.size(), 1u);
    EXPECT_EQ(window->lines[0], "Hero got Herb! [B]");
    EXPECT_EQ(window->lineFlags[0], kMsgLineCentre | kMsgLineAutoEnd);
    EXPECT_EQ(window->itemName, "Herb");
    EXPECT_NE(window->lineLabels[0]->getPositionX(), 32.0f) << "a centred page";
    // The 18 characters need 36 frames and one more to be shown, so 40 steps leave a little time
    // for the line to close the window.
    step(0, 40);
    EXPECT_EQ(window->active, 0) << "the auto-end line closed the window";
    // 0x08 reads [A] because it sits at index 0 here, while 0x02 gets the same text through the
    // fallback.
    EXPECT_EQ(MsgWindow::buttonGlyphText(0x08), "[A]");
    EXPECT_EQ(MsgWindow::buttonGlyphText(0x02), "[A]") << "no assignment holds start";
}

}  // namespace
