// The field's round trip through a pushed scene (the menu here) with and
// without a change of the party order, and the special-event reports.
#include <gtest/gtest.h>

#include "core/map/Work2E000.h"
#include "field/context/FieldImageAddresses.h"
#include "field/script/AtelMotionWords.h"
#include "tests/field/AtelScriptFixture.h"
#include "field/script/FieldScripts.h"
#include "field/FieldTransition.h"

namespace {

class FieldSceneReturnTest : public ateltest::AtelFixture {
protected:
    void SetUp() override {
        AtelFixture::SetUp();
        // Objects 1 and 2 are the party's bodies; function 0 counts its runs
        // in variable 1 + index.
        load(3, {{"map"}, {"one"}, {"two"}}, "map: ret\none: inc 2\n ret\ntwo: inc 3\n ret\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        // The queue leaves the bodies alone: only a restart runs them.
        obj(1).v[atelword::kRunInterval] = obj(2).v[atelword::kRunInterval] = atelword::kDisabledBit;
        for (int i = 0; i < 2; ++i) fieldscript::runEventScripts(*context);  // turns queued before the switch
        context->mode = FieldContext::kModeRunning;
        context->logicFrames = 1;
        play().brightness = kBrightnessFull;
        play().playerControl = 1;
        play().partyObjects[0] = 2;
        play().partyObjects[1] = 4;
        play().partyObjects[2] = kNoObject;
        play().charaObjectsA[0] = 2;
        play().charaObjectsA[1] = 4;
        for (int e = 2; e < 7; ++e) play().charaObjectsA[e] = kNoObject;
        play().partyOrder[0] = 0;
        play().partyOrder[1] = 1;
        play().partyOrder[2] = kNoObject;
        for (int k = 0; k < 3; ++k) play().partyCopy[k] = play().partyOrder[k];
        place(1, 0x1234, 0x2345);
        place(2, 0x1200, 0x2300);
        state->image->write8(fieldimage::kCurrentObjectOperand, kNoObject);
    }
    void place(int index, int x, int y) {
        obj(index).v[atelword::kPosX] = x;
        obj(index).v[atelword::kPosY] = y;
        obj(index).v[atelword::kDrawWord] = 0x2020;
    }
    // The menu opens and reports; `inMenu` runs while the menu is up; the
    // field then returns in two steps. Returns how often object 1's
    // function 0 ran during the return.
    int roundTrip(const std::function<void()>& inMenu) {
        context->menuRequest = 1;
        context->step();
        context->menuRequest = 0;
        context->step();
        context->step();
        EXPECT_EQ(state->reports.back(), kFieldReportMenu);
        inMenu();
        const int runs = var(2);
        context->step();
        context->step();
        EXPECT_EQ(common().transitionPending, 0);
        EXPECT_EQ(play().brightness, kBrightnessFull);
        return var(2) - runs;
    }
};

TEST_F(FieldSceneReturnTest, PartyChangeDecidesWhatTheReturnRestores) {
    // Unchanged party: positions stay as the objects left them, nothing
    // restarts, and the message that was up opens again.
    play().msgRequestState = 2;
    const int plainRuns = roundTrip([this] { obj(1).v[atelword::kPosX] = 0x4000; });
    EXPECT_EQ(obj(1).v[atelword::kPosX], 0x4000);
    EXPECT_NE(play().msgRequestState, 0);
    play().msgRequestState = 0;

    // Reordered party: the bodies restart and stand where they were saved.
    place(1, 0x1234, 0x2345);
    common().characters[1].v[71] = 9;  // its sprite slot, empty here
    const int changedRuns = roundTrip([this] {
        obj(1).v[atelword::kPosX] = 0x4000;
        obj(2).v[atelword::kPosY] = 0x10;
        play().partyOrder[0] = 1;
        play().partyOrder[1] = kNoObject;
    });
    EXPECT_EQ(plainRuns, 0);
    EXPECT_EQ(changedRuns, 1);
    EXPECT_EQ(obj(1).v[atelword::kPosX], 0x1234);
    EXPECT_EQ(obj(1).v[atelword::kPosY], 0x2345);
    EXPECT_EQ(obj(2).v[atelword::kPosY], 0x2300);
    EXPECT_EQ(play().partyCopy[0], 1);
    EXPECT_EQ(play().partyCopy[1], kNoObject);
    // Character 0 left the first three places: its sprite slot is let go;
    // character 1 stayed and keeps its slot.
    EXPECT_EQ(common().characters[0].v[71], -1);
    EXPECT_EQ(common().characters[1].v[71], 9);
}

TEST_F(FieldSceneReturnTest, ReturnResumesTheInterruptedObjectAndGathersTheParty) {
    state->image->write8(fieldimage::kCurrentObjectOperand, 4);
    obj(2).v[atelmotion::kCelShown] = 5;
    play().vars[1022] = 2;
    play().playerControl = 0;
    EXPECT_EQ(fieldtransition::restoreFieldAfterScene(*context), kFrameContinue);
    EXPECT_EQ(interp->currentOperand, 4);
    EXPECT_EQ(obj(2).v[atelmotion::kCelShown], 0);
    EXPECT_EQ(obj(2).v[atelword::kPosX], 0x1234);
    EXPECT_EQ(play().playerControl, 1);
    EXPECT_EQ(play().vars[1022], 3);
}

TEST_F(FieldSceneReturnTest, SpecialEventReportsByKind) {
    struct Case {
        int kind, titleReturn, report;
    };
    const Case cases[] = {
        {0, 0, 10},  {9, 0, 10},  {1, 0, 21},  {1, -1, 2},  {2, 0, 0},   {3, 0, 11},  {4, 0, 12}, {5, 0, 13},
        {6, 0, 14},  {7, 0, 15},  {8, 0, 15},  {10, 0, 16}, {11, 0, 17}, {12, 0, -1}, {13, 0, 18}, {14, 0, 19},
        {15, 0, 20}, {0x31, 0, 21},
    };
    for (const Case& c : cases) {
        state->reports.clear();
        common().titleReturnCode = c.titleReturn;
        state->image->write16(0x2E384, c.kind);
        context->startSpecialEvent();
        if (c.report < 0) {
            EXPECT_TRUE(state->reports.empty()) << c.kind;
        } else {
            ASSERT_EQ(state->reports.size(), 1u) << c.kind;
            EXPECT_EQ(state->reports[0], c.report) << c.kind;
        }
    }
    common().demoActive = 1;
    state->image->write16(0x2E384, 2);
    context->startSpecialEvent();
    EXPECT_EQ(common().demoActive, 0);
    EXPECT_EQ(common().titleReturnCode, 3);
}

}  // namespace
