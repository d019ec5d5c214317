// The field context's frame machine on a game-work object of its own, with
// every scene-flow report recorded instead of acted on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/map/Work11000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/script/AtelObjectWords.h"
#include "shell/SceneFlow.h"
#include "tests/field/FieldTestWork.h"
#include "field/logic/FieldDoors.h"
#include "field/logic/FieldEntry.h"
#include "field/logic/FieldFrameLogic.h"
#include "ui/input/PadButton.h"
#include "tests/ui/MenuFixture.h"

namespace {

// Drives the field context by hand: a test plants play data, common data and image bytes, calls
// step() or a single field function, and reads the results back from the same places. Scene
// changes show up as numbers in reports(). The game work outlives a context, so a test that builds
// a second context keeps the play data but starts with new mode, entry and transition states.
class FieldContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<fieldtest::FieldTestWork>();
        image = state->image;
        work = state->work.get();
        // The scene flow keeps its current scene and stack in globals, which would otherwise carry
        // over from an earlier test.
        SceneFlow::reset();
        context = std::make_unique<FieldContext>(image, work);
        // One step() runs logicFrames frames, so 1 lets the tests count fades and state changes
        // step by step.
        context->logicFrames = 1;
    }
    void TearDown() override {
        // The context works on the image and game work owned by state, so it has to go first.
        context.reset();
        state.reset();
    }

    PlayData& play() { return work->playData; }
    CommonData& common() { return work->commonData; }
    // Puts the leader into object slot `slot` at a tile.
    AtelObject& placeLeader(int slot, int tileX, int tileY, int direction) {
        // Party entries hold the object slot times two, so slot 3 is stored as 6.
        play().partyObjects[0] = 2 * slot;
        AtelObject& leader = common().fieldObjects[slot];
        leader.v[atelword::kTileX] = tileX;
        leader.v[atelword::kTileY] = tileY;
        leader.v[atelword::kDirection] = direction;
        return leader;
    }
    // Runs steps until the map entry has reached its fade-in (at most limit).
    void enterMap(int limit = 40) {
        for (int i = 0; i < limit && context->entryState == 0 && reports().empty(); ++i) context->step();
    }

    std::unique_ptr<fieldtest::FieldTestWork> state;
    MemoryImage* image = nullptr;
    GameWork* work = nullptr;
    std::unique_ptr<FieldContext> context;
    // Refers to the list in state, so clearing it here clears what the recorder fills. It stays
    // valid when a test replaces the context.
    std::vector<int>& reports() { return state->reports; }
};

TEST_F(FieldContextTest, TransitionCodeFollowsTheLeaveRequestByte) {
    // With bit 0x80 the low bits of the leave byte move to the high byte of the code, and bit 0x40
    // chooses 8 instead of 7 below it: 0x85 gives 0x0507 and 0xC3 gives 0x0308. Without bit 0x80
    // the code is a plain number.
    struct Case {
        int leave;
        int code;
    };
    const Case cases[] = {
        {0x85, 0x0507},  // shop 5
        {0xC3, 0x0308},  // name entry 3
        {0x41, 4},       // bit 0x40 is tested before bit 0x01
        {0x00, 5},       // formation
        {0x02, 6},       // any other value
        {0x01, 0},       {0x04, 10}, {0x06, 11}, {0x08, 12}, {0x0A, 13}, {0x0C, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldContext::transitionCodeFor(c.leave), c.code) << c.leave;
}

TEST_F(FieldContextTest, LeaveRequestFadesOutThenReportsThePushedSceneOnce) {
    // The reported number is not the transition code: shop 5 has code 0x0507 but reports 0x0505,
    // and save has code 4 but reports 6. The high byte, where there is one, stays the same.
    struct Case {
        int leave;
        int report;  // -1 none
        int fadeSteps;
    };
    const Case cases[] = {
        {0x85, 0x0505, 0},   // shop 5: no fade, brightness 0 at once
        {0xC3, 0x0307, 16},  // name entry slot 3
        {0x40, 6, 16},       // save
        {0x00, 8, 16},       // formation
        {0x01, -1, 16},      // nothing reported
    };
    for (const Case& c : cases) {
        reports().clear();
        // A new context starts without the transition state of the case before. The request,
        // brightness and pending flag live in the game work and are set again by hand below.
        context = std::make_unique<FieldContext>(image, work);
        context->logicFrames = 1;
        context->mode = FieldContext::kModeRunning;
        common().transitionPending = 0;
        play().brightness = 15;
        play().leaveRequest = c.leave;
        play().fieldRequest = kRequestLeave;
        context->step();  // takes the request
        EXPECT_EQ(common().transitionPending, 1) << c.leave;
        EXPECT_EQ(play().fieldRequest & kRequestLeave, 0) << c.leave;
        int steps = 0;
        // The limit of 40 ends the loop if the fade state is never left, so a broken fade fails
        // the checks instead of hanging.
        while (context->transitionState == FieldContext::kTransitionFade && steps < 40) {
            context->step();
            ++steps;
        }
        EXPECT_EQ(play().brightness, 0) << c.leave;
        // From 15 the fade takes fifteen steps down and one that finds 0 and leaves the state. The
        // shop is already dark, so it needs only that last step.
        EXPECT_EQ(steps, c.fadeSteps == 0 ? 1 : c.fadeSteps) << c.leave;
        // Reaching darkness reports nothing yet; the report belongs to the step after the fade
        // state has been left.
        EXPECT_TRUE(reports().empty()) << c.leave;
        context->step();  // state 1 reports()
        if (c.report < 0) {
            EXPECT_TRUE(reports().empty()) << c.leave;
        } else {
            ASSERT_EQ(reports().size(), 1u) << c.leave;
            EXPECT_EQ(reports()[0], c.report) << c.leave;
        }
        // The return: state 2 finishes, state 6 brings the field back in one step.
        context->step();
        // Comparing with the whole mask requires each bit of kDoneHandOver, not just one of them.
        EXPECT_EQ(play().fieldDone & kDoneHandOver, kDoneHandOver) << c.leave;
        EXPECT_EQ(context->transitionState, FieldContext::kTransitionResume);
        context->step();
        EXPECT_EQ(play().brightness, kBrightnessFull) << c.leave;
        EXPECT_EQ(common().transitionPending, 0) << c.leave;
        // At most one, because the case with report -1 has none; the return steps must not report
        // the scene a second time.
        EXPECT_LE(reports().size(), 1u) << c.leave;
    }
}

TEST_F(FieldContextTest, MenuRequestBlanksSavesTheLeaderAndReportsTheMenu) {
    context->mode = FieldContext::kModeRunning;
    play().brightness = 15;
    placeLeader(3, 12, 9, 2);
    context->menuRequest = 1;
    context->step();
    EXPECT_EQ(common().transitionPending, 1);
    // The menu blanks at once, unlike a leave request for the save scene. The menu fade state that
    // follows therefore finds brightness 0 and goes straight on to saving.
    EXPECT_EQ(play().brightness, 0);
    EXPECT_EQ(context->transitionState, FieldContext::kTransitionMenuFade);
    // Cleared by hand so that the later steps see a single request.
    context->menuRequest = 0;
    context->step();  // state 3 at brightness 0: save the field
    // The leader's tile and facing become the entry position. They are stored one step before the
    // report, so they are already in the play data when the menu is reported.
    EXPECT_EQ(play().entryX, 12);
    EXPECT_EQ(play().entryY, 9);
    EXPECT_EQ(play().entryDirection, 2);
    EXPECT_TRUE(reports().empty());
    context->step();
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0], kFieldReportMenu);
    context->step();  // restore
    context->step();  // resume
    EXPECT_EQ(common().transitionPending, 0);
    EXPECT_EQ(play().brightness, kBrightnessFull);
    EXPECT_EQ(reports().size(), 1u);
}

TEST_F(FieldContextTest, MapJumpRecordsTheReturnPointAndAsksForAFreshScene) {
    context->mode = FieldContext::kModeRunning;
    play().mapId = 40;
    // The return point is taken from the leader's object: tile (5, 6) is kept as it is, and facing
    // 2 is stored as 3.
    placeLeader(1, 5, 6, 2);
    play().jumpMapId = 41;
    play().jumpX = 7;
    play().jumpY = 8;
    play().jumpDir = 1;
    // The jump target must be complete before this bit is set, because the next step copies it
    // into mapId and the entry fields.
    play().fieldRequest = kRequestMapJump;
    context->step();
    EXPECT_EQ(play().returnMapId, 40);
    EXPECT_EQ(play().returnX, 5);
    EXPECT_EQ(play().returnY, 6);
    EXPECT_EQ(play().returnDir, 3);  // facing reversed
    EXPECT_EQ(play().mapId, 41);
    EXPECT_EQ(play().entryX, 7);
    EXPECT_EQ(play().entryDirection, 1);
    EXPECT_EQ(context->mode, FieldContext::kModeEntry);
    EXPECT_EQ(context->rebuildPending, 1);
    // The entry fades out, then reports() a fresh field scene.
    play().brightness = 3;
    // Three steps bring brightness 3 down to 0. The fourth finds it dark and, after a jump,
    // reports a fresh scene instead of entering the map in this context.
    for (int i = 0; i < 3; ++i) context->step();
    EXPECT_TRUE(reports().empty());
    context->step();
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0], kFieldReportFreshField);
    EXPECT_EQ(context->spritesFrozen, 1);
}

TEST_F(FieldContextTest, ClosedJumpIsIgnoredOnceTheStoryHasMovedOn) {
    // The two values on either side of the limit: at 182 the jump from map 243 to 242 still
    // happens, at 183 the request leaves the map unchanged.
    for (int progress : {182, 183}) {
        context = std::make_unique<FieldContext>(image, work);
        context->logicFrames = 1;
        context->mode = FieldContext::kModeRunning;
        play().vars[0] = progress;
        play().mapId = 243;
        play().jumpMapId = 242;
        play().fieldRequest = kRequestMapJump;
        // Called directly rather than through step(), so that the frame result itself can be
        // checked along with the map number.
        EXPECT_EQ(fieldframe::processFieldRequests(*context), progress < 183 ? kFrameMapChange : kFrameContinue)
                << progress;
        EXPECT_EQ(play().mapId, progress < 183 ? 242 : 243) << progress;
    }
}

TEST_F(FieldContextTest, DoorRequestOpensTheDoorBlockOfItsChip) {
    // The chip tells which part of the door the tile is. For 238 and 252 the tile (5, 5) is the
    // lower right corner of a block 2 wide and 2 or 3 high; for 236 and 250 it is the lower left
    // corner. Chip 100 belongs to no door block.
    struct Case {
        int chip;
        int x0, y0, x1, y1;  // the block that opens (inclusive); x0 > x1 for none
    };
    const Case cases[] = {
        {238, 4, 4, 5, 5}, {236, 5, 4, 6, 5}, {252, 4, 3, 5, 5}, {250, 5, 3, 6, 5}, {100, 1, 0, 0, -1},
    };
    for (const Case& c : cases) {
        MapLayer& layer = common().mapLayers[0];
        layer.resize(10, 10);
        for (uint8_t& cell : layer.cells()) cell = 10;
        *layer.chipAt(5, 5) = static_cast<uint8_t>(c.chip);
        // Each case records the same tile (5, 5). Without clearing, the pair from the first case
        // would satisfy the table checks of the later ones.
        context->clearOpenedDoors();
        image->write8(fieldimage::kDoorTileX, 5);
        image->write8(fieldimage::kDoorTileY, 5);
        play().fieldRequest = kRequestDoor;
        fieldframe::processFieldRequests(*context);
        EXPECT_EQ(play().fieldRequest, 0);
        // The door is recorded whatever its chip.
        EXPECT_EQ(image->read8(fieldimage::kOpenedDoors), 5) << c.chip;
        EXPECT_EQ(image->read8(fieldimage::kOpenedDoors + 1), 5) << c.chip;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                // The row for chip 100 has x0 = 1 and x1 = 0, which no x can meet, so the whole
                // layer must stay unchanged.
                const bool inBlock = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                // Opening adds one to each chip of the block: a filler 10 becomes 11 and the
                // door's own 238 becomes 239. Cells outside the block must keep their number.
                const int before = x == 5 && y == 5 ? c.chip : 10;
                EXPECT_EQ(*layer.chipAt(x, y), before + (inBlock ? 1 : 0)) << c.chip << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(FieldContextTest, OpenedDoorTableKeepsEachDoorOnceAndStopsWhenFull) {
    context->clearOpenedDoors();
    // The table has room for 16 pairs of x and y bytes, 32 bytes in all. Doors 16 and 17 come when
    // it is full and must be dropped without touching byte 32.
    for (int door = 0; door < 18; ++door) {
        image->write8(fieldimage::kDoorTileX, door);
        image->write8(fieldimage::kDoorTileY, 2);
        fielddoor::recordOpenedDoor(*context);
        fielddoor::recordOpenedDoor(*context);  // the same door again changes nothing
    }
    for (int pair = 0; pair < 16; ++pair) {
        // Pair n holds door n only if the repeated call stored nothing; a duplicate of door 0
        // would push door 1 out of pair 1.
        EXPECT_EQ(image->read8(fieldimage::kOpenedDoors + 2 * pair), pair);
        EXPECT_EQ(image->read8(fieldimage::kOpenedDoors + 2 * pair + 1), 2);
    }
    EXPECT_EQ(image->read8(fieldimage::kOpenedDoors + 32), 0);  // nothing past the table
}

TEST_F(FieldContextTest, FrameCounterWrapsAtTenBitsAndKeepsBit15) {
    // Bit 15 is set and the low ten bits are 0x3FE. One frame gives 0x3FF, the next wraps them to
    // 0, and bit 15 stays, which leaves 0x8000.
    image->write16(fieldimage::kFrameCounter16, 0x83FE);
    fieldframe::endFrame(*context);
    EXPECT_EQ(image->read16(fieldimage::kFrameCounter16), 0x83FFu);
    fieldframe::endFrame(*context);
    EXPECT_EQ(image->read16(fieldimage::kFrameCounter16), 0x8000u);
    image->write16(fieldimage::kFrameCounter16, 0x03FF);
    fieldframe::endFrame(*context);
    EXPECT_EQ(image->read16(fieldimage::kFrameCounter16), 0u);
    // The brightness shadow: 0 blanks the screen.
    play().brightness = 0;
    // Brightness 0 is written to the shadow as 0x80, while a level such as 9 goes in unchanged.
    fieldframe::endFrame(*context);
    EXPECT_EQ(image->read8(fieldimage::kBrightnessShadow), 0x80);
    play().brightness = 9;
    fieldframe::endFrame(*context);
    EXPECT_EQ(image->read8(fieldimage::kBrightnessShadow), 9);
}

TEST_F(FieldContextTest, FadeFromFullTakesFifteenStepsAndASixteenthToFinish) {
    play().brightness = 15;
    // The call that lowers 1 to 0 still returns false; only a call that finds 0 returns true. A
    // fade from brightness n therefore takes n + 1 calls, which the step counts in the other tests
    // rely on.
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(fieldframe::fadeOutStep(*context)) << i;
    EXPECT_TRUE(fieldframe::fadeOutStep(*context));
    EXPECT_EQ(play().brightness, 0);
}

TEST_F(FieldContextTest, StoryMoviesFireOncePerContext) {
    // A movie depends on three things together: the map entered, the map left and the story
    // progress in variable 0.
    struct Case {
        int map;
        int fromMap;
        int progress;
        int report;
    };
    const Case cases[] = {
        {499, 295, 147, 0x509}, {415, 10, 203, 0x709}, {432, 10, 174, 0x609},
    };
    for (const Case& c : cases) {
        // The mark that a movie has been reported is kept in the context, so each case needs a new
        // one.
        context = std::make_unique<FieldContext>(image, work);
        context->logicFrames = 1;
        reports().clear();
        play().mapId = c.map;
        play().vars[0] = c.progress;
        play().brightness = 0;
        context->enteredMapId = c.fromMap;
        EXPECT_EQ(fieldentry::enterField(*context), kFrameToTitle) << c.map;
        ASSERT_EQ(reports().size(), 1u) << c.map;
        EXPECT_EQ(reports()[0], c.report);
        // This mark makes the second enterField call pass over the movie although map and progress
        // still match.
        EXPECT_EQ(context->storyTransitionDone, 1);
        // The same context does not play it again: map 499 is a world map,
        // whose check comes next; the others are entered normally.
        context->enteredMapId = c.fromMap;
        // Map 499 lies in the world range, so the second call ends with the world report and never
        // reaches the normal entry. The checks after this branch hold for the other two maps only.
        if (c.map == 499) {
            EXPECT_EQ(fieldentry::enterField(*context), kFrameToTitle);
            EXPECT_EQ(reports(), (std::vector<int>{c.report, kFieldReportWorld}));
            continue;
        }
        EXPECT_EQ(fieldentry::enterField(*context), kFrameContinue) << c.map;
        EXPECT_EQ(reports().size(), 1u) << c.map;
        EXPECT_EQ(context->entryState, 1);
        // Completing a normal entry sets the mark back to 0.
        EXPECT_EQ(context->storyTransitionDone, 0);
    }
}

TEST_F(FieldContextTest, WorldMapsAreLeftForTheWorldScene) {
    // Both ends of the world range 496 to 503, and the nearest map outside each end.
    for (int map : {495, 496, 503, 504}) {
        context = std::make_unique<FieldContext>(image, work);
        reports().clear();
        play().mapId = map;
        play().brightness = 0;
        const int result = fieldentry::enterField(*context);
        const bool world = map >= 496 && map <= 503;
        EXPECT_EQ(result, world ? kFrameToTitle : kFrameContinue) << map;
        EXPECT_EQ(reports(), world ? std::vector<int>{kFieldReportWorld} : std::vector<int>{}) << map;
    }
}

TEST_F(FieldContextTest, EntryTakesTheSavedPositionOnResumeAndRecordsItOtherwise) {
    play().mapId = 20;
    play().entryX = 3;
    play().entryY = 4;
    play().entryDirection = 1;
    EXPECT_EQ(fieldentry::enterField(*context), kFrameContinue);
    // A mark holds the tile in its high byte and a fixed low byte, 0x80 for x and 0xFF for y: tile
    // 3 becomes 0x0380 and tile 4 becomes 0x04FF.
    EXPECT_EQ(common().fieldMarks[0], 3 * 256 + 0x80);
    EXPECT_EQ(common().fieldMarks[1], 4 * 256 + 0xFF);
    EXPECT_EQ(common().fieldMarks[2], 1);
    EXPECT_EQ(play().lastEntryMapId, 20);
    EXPECT_EQ(play().lastEntryX, 3);

    context = std::make_unique<FieldContext>(image, work);
    // Bit 0 of this entry marks a resume. The play data still holds 3, 4 and 1 from the first
    // entry, so the values 10, 11 and 2 below can only come from the marks.
    common().flagEntry(1) = 1;
    common().fieldMarks[0] = 0x0A80;
    common().fieldMarks[1] = 0x0BFF;
    // The direction mark is not taken as it stands: 6 comes back as entry direction 2.
    common().fieldMarks[2] = 6;
    EXPECT_EQ(fieldentry::enterField(*context), kFrameContinue);
    EXPECT_EQ(play().entryX, 10);
    EXPECT_EQ(play().entryY, 11);
    EXPECT_EQ(play().entryDirection, 2);
    EXPECT_EQ(common().flagEntry(1) & 1, 0);  // cleared at the end of the entry
}

TEST_F(FieldContextTest, MapResetSetsTheEntryDefaults) {
    // Values other than the defaults are planted first; on a newly made game work some checks
    // could pass without the reset doing anything.
    play().partyOrder[0] = 2;
    play().partyOrder[1] = 0;
    play().partyOrder[2] = 128;
    play().msgRequestSpeaker = 0x1234;
    play().fieldRequest = 0xFF;
    common().battleStartFlags = 0x20;
    image->write8(fieldimage::kEventLock, 5);
    common().fieldObjects[7].v[atelword::kScriptPos] = 99;
    fieldentry::resetMapState(*context);
    EXPECT_EQ(play().fieldRequest, 0);
    // Only the high byte is cleared: 0x1234 keeps its low byte 0x34.
    EXPECT_EQ(play().msgRequestSpeaker, 0x34);
    EXPECT_EQ(play().playerControl, 1);
    EXPECT_EQ(play().opcodeBudget, 5);
    EXPECT_EQ(play().windowHeight, 224);
    EXPECT_EQ(play().subModeFlags, 0x5F);
    EXPECT_EQ(play().talkTarget, 0x80);
    EXPECT_EQ(play().partyObjects[1], 0x80);
    // The copy takes the party order unchanged, including the entry 128.
    EXPECT_EQ(play().partyCopy[0], 2);
    EXPECT_EQ(play().partyCopy[2], 128);
    EXPECT_EQ(play().doorSound, 83);
    EXPECT_EQ(play().requestSound, 101);
    EXPECT_EQ(play().thirdSound, 69);
    EXPECT_LT(play().idleWait, 60);
    EXPECT_EQ(common().battleStartFlags, 0);
    EXPECT_EQ(image->read8(fieldimage::kEventLock), 0);
    EXPECT_EQ(image->read8(0x2EBDE), 2);
    EXPECT_EQ(image->read8(fieldimage::kCurrentObjectOperand), 0x80);
    EXPECT_EQ(image->read8(fieldimage::kBattleTerrain), 1);
    EXPECT_EQ(common().fieldObjects[7].v[atelword::kScriptPos], 0);
}

TEST_F(FieldContextTest, AutoSaveMatrix) {
    // The first four rows start from map 20, where a save is due, and spoil one condition at a
    // time. The other rows keep the conditions good and change only the map, so a false there
    // comes from the map number. Map 478 lies between the excluded 476 and 479 and still saves.
    struct Case {
        int map;
        bool saveEnabled;
        int eventLock;
        int demo;
        bool due;
    };
    const Case cases[] = {
        {20, true, 0, 0, true},    {20, false, 0, 0, false}, {20, true, 1, 0, false}, {20, true, 0, 1, false},
        {107, true, 0, 0, false},  {177, true, 0, 0, false}, {180, true, 0, 0, false}, {415, true, 0, 0, false},
        {423, true, 0, 0, false},  {432, true, 0, 0, false}, {464, true, 0, 0, false}, {467, true, 0, 0, false},
        {476, true, 0, 0, false},  {479, true, 0, 0, false}, {478, true, 0, 0, true},  {500, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        play().mapId = c.map;
        common().saveEnabled = c.saveEnabled ? 1 : 0;
        image->write8(fieldimage::kEventLock, c.eventLock);
        common().demoActive = static_cast<uint8_t>(c.demo);
        EXPECT_EQ(fieldentry::isAutoSaveDue(*context), c.due) << c.map << " " << c.saveEnabled << c.eventLock << c.demo;
    }
    // Returning to the gallery: never.
    play().mapId = 20;
    common().saveEnabled = 1;
    image->write8(fieldimage::kEventLock, 0);
    common().demoActive = 0;
    // The conditions above would make a save due on map 20, so only the gallery, as current scene
    // and on the stack, can turn the answer to false.
    currentSceneId = kSceneGallery;
    sceneStack.push_back({kSceneGallery, nullptr});
    EXPECT_FALSE(fieldentry::isAutoSaveDue(*context));
    // Takes the gallery out of the global scene state again, so later tests do not start from it.
    SceneFlow::reset();
}

TEST_F(FieldContextTest, CanOpenMenuOnlyWhenEveryConditionHolds) {
    // Sets each condition the menu needs. It has to run before each break, because the breaks are
    // not undone and would otherwise add up.
    auto allow = [this] {
        context->mode = FieldContext::kModeRunning;
        play().playerControl = 1;
        image->write8(fieldimage::kEventLock, 0);
        common().commonBlock[0] = 0;
        play().brightness = 15;
        play().fieldRequest = 0;
        common().transitionPending = 0;
    };
    allow();
    EXPECT_TRUE(fieldframe::canOpenMenu(*context));
    // Each entry spoils exactly one condition. The forced blank value 0x85 has a level of 5 below
    // bit 0x80 and must still count as dark.
    const std::vector<std::pair<const char*, std::function<void()>>> breaks = {
        {"entry mode", [this] { context->mode = FieldContext::kModeEntry; }},
        {"warp mode", [this] { context->mode = FieldContext::kModeWarp; }},
        {"no control", [this] { play().playerControl = 0; }},
        {"event lock", [this] { image->write8(fieldimage::kEventLock, 1); }},
        {"script flag", [this] { common().commonBlock[0] = 0x02; }},
        {"dark", [this] { play().brightness = 0; }},
        {"forced blank", [this] { play().brightness = 0x85; }},
        {"map jump", [this] { play().fieldRequest = kRequestMapJump; }},
        {"hand-over", [this] { common().transitionPending = 1; }},
    };
    for (const auto& [name, breakIt] : breaks) {
        allow();
        breakIt();
        EXPECT_FALSE(fieldframe::canOpenMenu(*context)) << name;
    }
    // Other flags of the first script flag word do not close the menu.
    allow();
    // 0xFD is each bit of a byte except 0x02, the one used as the script flag above.
    common().commonBlock[0] = 0xFD;
    EXPECT_TRUE(fieldframe::canOpenMenu(*context));
}

TEST_F(FieldContextTest, EndingWordStopsTheFieldForTheStaffRoll) {
    common().flagEntry(66) = 0x80;  // at the next decide
    fieldframe::endFrame(*context);
    EXPECT_TRUE(reports().empty());
    context->decidePressed = 1;
    fieldframe::endFrame(*context);
    EXPECT_EQ(reports(), std::vector<int>{kFieldReportStaffRoll});
    reports().clear();
    common().flagEntry(66) = 0x40;  // at once
    // With the button released, the second report can only come from the value 0x40 itself.
    context->decidePressed = 0;
    fieldframe::endFrame(*context);
    EXPECT_EQ(reports(), std::vector<int>{kFieldReportStaffRoll});
}

TEST_F(FieldContextTest, GameOverWaitsForDecideThenFadesToTheTitle) {
    context->mode = FieldContext::kModeGameOver;
    context->subState = 2;
    // A level below full shows that the decide press first sets brightness to 15. The fade to the
    // title therefore has the same length whatever the level was before.
    play().brightness = 4;
    context->step();
    EXPECT_EQ(context->subState, 2);
    context->decidePressed = 1;
    context->step();
    EXPECT_EQ(context->subState, 3);
    EXPECT_EQ(play().brightness, 15);
    context->decidePressed = 0;
    // Fifteen steps darken the screen from 15 to 0 without a report. The sixteenth finds it dark,
    // reports the title and puts subState back to 0.
    for (int i = 0; i < 15; ++i) context->step();
    EXPECT_TRUE(reports().empty());
    context->step();
    EXPECT_EQ(reports(), std::vector<int>{kFieldReportTitle});
    EXPECT_EQ(context->subState, 0);
}

TEST_F(FieldContextTest, EntryFadesInThenRunsAndAutosaveFollowsTheRule) {
    play().mapId = 20;
    // From 2, two steps darken the screen and the third finds it dark and enters the map, so
    // entryState is still 0 after the second.
    play().brightness = 2;
    context->step();
    context->step();
    EXPECT_EQ(context->entryState, 0);
    context->step();  // the entry itself
    EXPECT_EQ(context->entryState, 1);
    EXPECT_EQ(context->enteredMapId, 20);
    int steps = 0;
    // The fade-in has no extra step at its end, unlike the fade-out: the step that raises
    // brightness to 15 also switches the mode to running.
    while (context->mode == FieldContext::kModeEntry && steps < 40) {
        context->step();
        ++steps;
    }
    EXPECT_EQ(context->mode, FieldContext::kModeRunning);
    EXPECT_EQ(play().brightness, 15);
    EXPECT_EQ(steps, 15);  // 15 brightness steps; the one that reaches full ends the fade-in
}

TEST_F(FieldContextTest, LogicFramesRunThatManyFrames) {
    context->mode = FieldContext::kModeRunning;
    image->write16(fieldimage::kFrameCounter16, 0);
    for (int frames : {1, 4, 10}) {
        // The frames add up to 1 + 4 + 10 = 15, far below the wrap at 1024, so the plain
        // difference is the number of frames run.
        const uint32_t before = image->read16(fieldimage::kFrameCounter16);
        context->logicFrames = frames;
        context->step();
        EXPECT_EQ(image->read16(fieldimage::kFrameCounter16) - before, static_cast<uint32_t>(frames));
    }
}

TEST_F(FieldContextTest, SpeakerOutOfViewClosesTheMessage) {
    // The window is measured in half tiles, so it is 20 tiles wide and 15 high. Tile 20 gives 40
    // and tile 15 gives 30, both still inside, while 21 and 16 are outside. On the left the edge
    // itself is outside: tile 0 closes the message.
    FieldScrollData& scroll = work->fieldScrollData;
    scroll.windowLeft = 0;
    scroll.windowRight = 40;
    scroll.windowTop = 0;
    scroll.windowBottom = 30;
    image->write8(fieldimage::kMessageFlags, 0x20);
    struct Case {
        int x, y;
        bool closes;
    };
    for (const Case& c : {Case{5, 5, false}, Case{0, 5, true}, Case{20, 15, false}, Case{21, 5, true},
                          Case{5, 16, true}}) {
        // A closing case leaves 13 here, so the state is set back to 2 before each check.
        play().msgRequestState = 2;
        image->write8(fieldimage::kSpeakerTileX, c.x);
        image->write8(fieldimage::kSpeakerTileY, c.y);
        fieldframe::updateMessageSpeaker(*context);
        EXPECT_EQ(play().msgRequestState, c.closes ? 13 : 2) << c.x << "," << c.y;
    }
    // Speaker events: copied (times two) and cleared unless bit 0x10 holds them.
    image->write8(fieldimage::kMessageFlags, 0x2C);
    // Flags 0x2C hold the event bits 0x0C; doubled they are 0x18, and joined with the 0x01 already
    // present they give 0x19. The bits 0x0C are then cleared from the flags and 0x20 remains.
    image->write8(fieldimage::kSpeakerEvents, 0x01);
    fieldframe::updateMessageSpeaker(*context);
    EXPECT_EQ(image->read8(fieldimage::kSpeakerEvents), 0x19);
    EXPECT_EQ(image->read8(fieldimage::kMessageFlags), 0x20);
}

// The title's in-engine demo: a button pressed on the field goes back to the
// title; outside the demo the same press is the field's own.
TEST_F(FieldContextTest, AButtonEndsTheTitlesDemoOnTheField) {
    menutest::FakePad pad;
    // A global pointer to a local pad: it must be set back to null before the pad goes out of
    // scope at the end of the test.
    activeVirtualController = &pad;
    pad.pressed = PadButton::kCancel;
    common().demoActive = 0;
    // Goes through runFrame, where the pressed button of the active pad takes effect; the other
    // tests set decidePressed or menuRequest themselves and call step().
    context->runFrame();
    // Searches for the title report only, since the press may have other results on the field.
    EXPECT_TRUE(std::find(reports().begin(), reports().end(), kFieldReportTitle) == reports().end());
    reports().clear();
    common().demoActive = 1;
    context->runFrame();
    EXPECT_EQ(reports(), std::vector<int>{kFieldReportTitle});
    activeVirtualController = nullptr;
}

}  // namespace
