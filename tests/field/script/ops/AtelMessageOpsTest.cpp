// Script messages, choices and scene reports over their two visits, with a
// message window of the test's own standing in for the field's.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/map/Work2E000.h"
#include "field/context/FieldImageAddresses.h"
#include "field/context/FieldSoundPort.h"
#include "field/script/AtelMessageWindow.h"
#include "tests/field/AtelScriptFixture.h"

namespace {

using ateltest::AtelFixture;

class FakeWindow final : public AtelMessageWindow {
public:
    void setPlacement(int p) override { placements.push_back(p); }
    int& choiceState() override { return state; }
    int& choiceBase() override { return base; }
    int choiceCursor() override { return cursor; }
    int& textKind() override { return kind; }

    std::vector<int> placements;
    int state = 0;
    int base = 0;
    int cursor = -1;
    int kind = 0;
};

class AtelMessageOpsTest : public AtelFixture {
public:
    void SetUp() override {
        AtelFixture::SetUp();
        interp->window = &window;
        setFieldPortCommandReceiver([this](const uint8_t c[4]) { portCommands.push_back({c[0], c[1], c[2], c[3]}); });
    }
    void TearDown() override {
        setFieldPortCommandReceiver(nullptr);
        AtelFixture::TearDown();
    }
    // The field's message machine shows the request and closes it.
    void serveMessage() { play().msgRequestState = 0; }

    FakeWindow window;
    std::vector<std::array<uint8_t, 4>> portCommands;  // what the script asked of the sound port
};

TEST_F(AtelMessageOpsTest, SecondSpeakerWaitsForTheFirstWindowToClose) {
    load(2, {{"a"}, {"b"}},
         "a: ret\n .db 0xBB 0x12 0x00\n inc 0\n halt\n"
         "b: ret\n .db 0xC2 0x34 0x00\n inc 1\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    state->image->write8(fieldimage::kMessageFlags, 0xFF);
    interp->runObject(0);
    EXPECT_EQ(play().msgRequestState, 1);
    EXPECT_EQ(play().msgRequestSource, 27);
    EXPECT_EQ(play().msgRequestLine, 0x12);
    EXPECT_EQ(play().msgRequestSpeaker, 0);
    EXPECT_EQ(play().msgRequestPlacement, 0);
    EXPECT_EQ(state->image->read8(fieldimage::kMessageFlags), 0xDF);
    EXPECT_EQ(window.placements, (std::vector<int>{0}));

    interp->runObject(2);  // the first window is still up
    EXPECT_EQ(play().msgRequestLine, 0x12);
    EXPECT_EQ(obj(1).v[atelword::kMessageShown], 0);

    serveMessage();
    interp->runObject(2);  // now the second asks
    EXPECT_EQ(play().msgRequestLine, 0x34);
    EXPECT_EQ(play().msgRequestPlacement, 2);
    interp->runObject(0);  // the request is out: the first object waits too
    EXPECT_EQ(var(0), 0);
    serveMessage();
    interp->runObject(0);
    interp->runObject(2);
    EXPECT_EQ(var(0), 1);
    EXPECT_EQ(var(1), 1);
    EXPECT_EQ(obj(0).v[atelword::kMessageShown], 0);
}

TEST_F(AtelMessageOpsTest, ChoiceResultIsTheChosenEntryPlusTheInitialValue) {
    load(1, {{"a"}}, "a: ret\n .db 0xC3 0x20 0x00 0x08\n result_ne 3 other\n inc 0\n halt\nother: inc 1\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    interp->runObject(0);
    EXPECT_EQ(window.base, 2);
    EXPECT_EQ(window.state, 1);
    EXPECT_EQ(window.placements, (std::vector<int>{1}));
    EXPECT_EQ(play().msgRequestPlacement, 1);
    window.cursor = 1;
    window.state = 2;
    serveMessage();
    interp->runObject(0);
    EXPECT_EQ(obj(0).v[atelword::kResultValue], 3);
    EXPECT_EQ(window.state, 0);
    EXPECT_EQ(var(0), 1);
    EXPECT_EQ(var(1), 0);
}

TEST_F(AtelMessageOpsTest, MessageFileAndNoMessageTest) {
    load(1, {{"a"}}, "a: ret\n .db 0xB8 2\n .db 0xA4 4\n inc 1\n halt\n inc 0\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    play().msgRequestState = 0;
    interp->runObject(0);
    EXPECT_EQ(window.kind, 29);
    EXPECT_EQ(var(0), 1) << "no message: the test jumps";
    EXPECT_EQ(var(1), 0);
}

TEST_F(AtelMessageOpsTest, ReportAfterAMessageGoesOutOnceItClosesAndResumesAfter) {
    load(1, {{"a"}}, "a: ret\n .db 0xC5 0xC6 0x01\n inc 0\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    const int at = pos(0);
    EXPECT_EQ(interp->runObject(0), kAtelYieldFrame);
    EXPECT_EQ(play().msgRequestLine, 0x1C6);
    // The player never closes the message: no report however often it runs.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(interp->runObject(0), kAtelYieldFrame);
    EXPECT_TRUE(state->reports.empty());

    serveMessage();
    EXPECT_EQ(interp->runObject(0), kAtelYieldFrame);
    EXPECT_EQ(state->reports, (std::vector<int>{0x309}));
    EXPECT_EQ(pos(0), at);
    EXPECT_EQ(interp->reportMarker, 255);

    EXPECT_EQ(interp->runObject(0), kAtelRun);  // the field has come back
    EXPECT_EQ(var(0), 1);
    EXPECT_EQ(interp->reportMarker, 0);
    EXPECT_EQ(state->reports.size(), 1u);
}

TEST_F(AtelMessageOpsTest, PlainReportAndTopMessageReport) {
    load(1, {{"a"}}, "a: ret\n .db 0xC5 0x0B\n .db 0xC5 0x55 0x00\n inc 0\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    EXPECT_EQ(interp->runObject(0), kAtelYieldFrame);
    EXPECT_EQ(state->reports, (std::vector<int>{0x209}));
    EXPECT_EQ(interp->runObject(0), kAtelYieldFrame);  // back: goes on to the top-message report, which asks
    EXPECT_EQ(play().msgRequestPlacement, 1);
    EXPECT_TRUE(window.placements.empty()) << "the top message leaves the placement to the field";
    serveMessage();
    interp->runObject(0);
    EXPECT_EQ(state->reports, (std::vector<int>{0x209, 0x409}));
    interp->runObject(0);
    EXPECT_EQ(var(0), 1);
}

TEST_F(AtelMessageOpsTest, BackFromThePlainReportTheMusicPlaysAsTheMusicOpcodePlaysIt) {
    // A script's chosen music (story byte 493) and the current music do not
    // count: music 0x0B starts at once, without a fade first.
    load(1, {{"a"}}, "a: ret\n .db 0xC5 0x0B\n inc 0\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    play().vars[493] = 1;
    state->image->write8(0x209AE, 7);
    EXPECT_EQ(interp->runObject(0), kAtelYieldFrame);
    EXPECT_TRUE(portCommands.empty()) << "nothing plays before the report";
    EXPECT_EQ(interp->runObject(0), kAtelRun);  // the field has come back
    EXPECT_EQ(portCommands, (std::vector<std::array<uint8_t, 4>>{{0x10, 0x0B, 0, 0}}));
    EXPECT_EQ(state->image->read8(0x209AE), 0x0B) << "remembered as the current music";
    EXPECT_EQ(var(0), 1);
}

}  // namespace
