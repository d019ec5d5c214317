// The field message machine over a real message window, and the talk walk
// it serves: the leader faces a person, decide starts the person's talk
// function, its message opcode requests a message, the field opens the
// window where the speaker stands, and when the player closes it the talk
// function ends and the person goes back to what it was doing.
#include <gtest/gtest.h>

#include <memory>

#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "field/context/FieldImageAddresses.h"
#include "field/script/AtelObjectFields.h"
#include "tests/field/AtelScriptFixture.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"
#include "ui/input/PadButton.h"
#include "ui/message/MsgWindow.h"
#include "field/script/FieldScripts.h"
#include "field/logic/FieldTalk.h"

namespace fieldmessagetest {

constexpr int kLeader = 1;
constexpr int kPerson = 2;
constexpr int kCentre = 0x4000;

class FieldMessageTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        state = std::make_unique<fieldtest::FieldTestWork>();
        context = std::make_unique<FieldContext>(state->image, state->work.get());
        window = MsgWindow::create();
        scene->addChild(window);
        window->unscheduleUpdate();
        context->msgWindow = window;
        activeVirtualController = &pad;
        play().opcodeBudget = AtelInterpreter::kDefaultBudget;
    }
    void TearDown() override {
        activeVirtualController = nullptr;
        context.reset();
        state.reset();
        MenuToolkitTest::TearDown();
    }
    void load(const std::string& code) {
        std::string source = ateltest::objectRow({"idle"}) + ateltest::objectRow({"idle"}) +
                             ateltest::objectRow({"wait", "talk"}) + code;
        scriptasm::Script script = scriptasm::assemble(ateltest::opcodes(), source);
        ASSERT_TRUE(script.ok()) << script.error;
        std::vector<uint8_t> file{3};
        file.insert(file.end(), script.bytes.begin(), script.bytes.end());
        atelscript::copyScript(*state->image, file.data(), file.size());
        waitPos = static_cast<int>(script.labels.at("wait"));
        ASSERT_EQ(context->atel().initObjects(), kAtelRun);
    }
    PlayData& play() { return state->work->playData; }
    AtelObject& obj(int i) { return state->work->commonData.fieldObjects[i]; }
    void closeWindow() {
        window->close();
        for (int i = 0; i < 60 && window->opened != 0; ++i) frame();
    }

    std::unique_ptr<fieldtest::FieldTestWork> state;
    std::unique_ptr<FieldContext> context;
    MsgWindow* window = nullptr;
    menutest::FakePad pad;
    int waitPos = 0;
};

TEST_F(FieldMessageTest, FacingAPersonAndPressingDecideOpensTheirMessage) {
    // The person waits in a loop; its talk function shows line 5 placed by
    // the speaker, then returns.
    load("idle: ret\nwait: yield\n back 1\ntalk: .db 0xBB, 5, 0\n ret\n");
    play().playerControl = 1;
    play().partyObjects[0] = 2 * kLeader;
    play().partyObjects[1] = play().partyObjects[2] = kNoObject;
    play().talkTarget = kNoObject;
    for (int i : {kLeader, kPerson}) obj(i).v[atelword::kOnScreenMark] = 0x80;
    obj(kLeader).v[atelword::kRunClass] = 0x80;
    obj(kLeader).v[atelword::kPosX] = obj(kPerson).v[atelword::kPosX] = kCentre;
    obj(kLeader).v[atelword::kPosY] = kCentre;
    obj(kLeader).v[atelword::kDirection] = 0;
    obj(kPerson).v[atelword::kPosY] = kCentre - 0x100;
    obj(kPerson).v[atelword::kRunClass] = 3;
    obj(kPerson).v[atelword::kScreenY] = 0x90;  // the lower half: the window goes on top
    obj(kPerson).v[atelword::kScriptPos] = waitPos;

    EXPECT_TRUE(fieldtalk::probeTalkTarget(*context));
    pad.held = PadButton::kDecide;
    fieldtalk::handleDecide(*context);
    EXPECT_EQ(obj(kPerson).v[atelword::kPriorityLevel], 1);
    fieldscript::runEventScripts(*context);
    EXPECT_EQ(play().msgRequestState, 1);
    EXPECT_EQ(play().msgRequestLine, 5);
    EXPECT_EQ(play().msgRequestSpeaker, 2 * kPerson);

    fieldtalk::updateFieldMessage(*context);
    EXPECT_EQ(play().msgRequestState, 2);
    EXPECT_EQ(window->opened, 1);
    EXPECT_EQ(window->placement, MsgWindow::kPlacementTop);
    // While the message is up, decide and the probe do nothing more.
    EXPECT_FALSE(fieldtalk::probeTalkTarget(*context));
    fieldscript::runEventScripts(*context);
    fieldtalk::updateFieldMessage(*context);
    EXPECT_EQ(play().msgRequestState, 2);

    closeWindow();
    fieldtalk::updateFieldMessage(*context);
    EXPECT_EQ(play().msgRequestState, 0);
    // The person runs every few steps: within a few it has finished talking.
    for (int i = 0; i < 8 && obj(kPerson).v[atelword::kPriorityLevel] != atelword::kBaseLevel; ++i) {
        fieldscript::runEventScripts(*context);
    }
    EXPECT_EQ(obj(kPerson).v[atelword::kPriorityLevel], atelword::kBaseLevel);
    EXPECT_LE(std::abs(obj(kPerson).v[atelword::kScriptPos] - waitPos), 2);
}

TEST_F(FieldMessageTest, MachineStatesPlacementAndForcedClose) {
    load("idle: ret\nwait: ret\ntalk: ret\n");
    struct Case {
        int placement, screenY, shown;
    };
    const Case cases[] = {{0, 0x80, MsgWindow::kPlacementTop}, {0, 0x7F, MsgWindow::kPlacementBottom},
                          {1, 0x00, MsgWindow::kPlacementTop}, {2, 0x80, MsgWindow::kPlacementBottom}};
    for (const Case& c : cases) {
        play().msgRequestSpeaker = 2 * kPerson;
        obj(kPerson).v[atelword::kScreenY] = c.screenY;
        play().msgRequestPlacement = c.placement;
        play().msgRequestState = 1;
        fieldtalk::updateFieldMessage(*context);
        EXPECT_EQ(window->placement, c.shown) << c.placement << " " << c.screenY;
        for (int i = 0; i < 60 && window->active == 0; ++i) frame();
        // State 13 closes the window and the machine ends once it has shut.
        play().msgRequestState = 13;
        play().messageWork[0] = 7;
        state->image->write8(fieldimage::kMessageFlags, 0x20);
        fieldtalk::updateFieldMessage(*context);
        EXPECT_EQ(play().msgRequestState, 2);
        for (int i = 0; i < 60 && window->opened != 0; ++i) frame();
        fieldtalk::updateFieldMessage(*context);
        EXPECT_EQ(play().msgRequestState, 0);
        EXPECT_EQ(play().messageWork[0], 0);
        EXPECT_EQ(state->image->read8(fieldimage::kMessageFlags) & 0x20, 0);
    }
    play().messageWork[1] = 4;
    fieldtalk::updateFieldMessage(*context);
    EXPECT_EQ(play().messageWork[1], 0);
}

}  // namespace fieldmessagetest
