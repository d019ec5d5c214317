// Talking on the field with a small script of three objects (the map, the
// leader and one person): the facing windows, the decide repeat, the talk
// rule tables and the examine spots.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/map/Work12000.h"
#include "field/script/AtelObjectFields.h"
#include "tests/field/AtelScriptFixture.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "field/logic/FieldTalk.h"

namespace fieldtalktest {

// These are plain object indices. The party objects, the talk target and the function lookup take
// the index doubled, so the person is 4 there.
constexpr int kLeader = 1;
constexpr int kPerson = 2;
// Positions have 16 units to a pixel, so 0x100 is one 16-pixel tile. The centre is far enough from
// 0 that no offset in these tests makes a coordinate negative.
constexpr int kCentre = 0x4000;

// Reports the button only as held, never as pressed or repeated, so any repeat seen in the tests
// comes from the talk code's own count of held steps.
class HeldDecidePad : public VirtualController {
public:
    uint32_t getHeld() const override { return held; }
    uint32_t getPressed() const override { return 0; }
    uint32_t getReleased() const override { return 0; }
    uint32_t getRepeated() const override { return 0; }
    void reset() override { held = 0; }
    bool isConnected() const override { return true; }
    uint32_t held = 0;
};

// The members are public because the setup functions in the case tables reach them through a
// FieldTalkTest reference, which protected access would not allow from a test's derived class.
class FieldTalkTest : public ateltest::AtelFixture {
public:
    void SetUp() override {
        AtelFixture::SetUp();
        // The person's function 1 talks; "quiet" is an empty talk function.
        script = load(3, {{"idle"}, {"idle"}, {"idle", "talk"}}, "idle: ret\ntalk: halt\n ret\nquiet: ret\n");
        // The objects are initialised before their fields are written below, so the values set
        // here are the ones the tests start from.
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        play().playerControl = 1;
        play().partyObjects[0] = 2 * kLeader;
        play().partyObjects[1] = play().partyObjects[2] = kNoObject;
        play().talkTarget = kNoObject;
        play().mapId = 100;
        place(kLeader, kCentre, kCentre, 0);
        // One tile above the leader, who faces up (direction 0), so the untouched fixture already
        // has a person to talk to.
        place(kPerson, kCentre, kCentre - 0x100, 1);
        obj(kLeader).v[atelword::kRunClass] = 0;
        // Class 3, base level and interval 0 describe a person free to talk; the rule rows change
        // these one at a time to get a refusal.
        obj(kPerson).v[atelword::kRunClass] = 3;
        obj(kPerson).v[atelword::kPriorityLevel] = atelword::kBaseLevel;
        obj(kPerson).v[atelword::kRunInterval] = 0;
        // The global points into this fixture, so TearDown has to clear it before the pad is
        // destroyed.
        activeVirtualController = &pad;
    }
    void TearDown() override {
        activeVirtualController = nullptr;
        AtelFixture::TearDown();
    }
    // Also marks the object as on screen, so placing an object again undoes an earlier hiding.
    void place(int index, int x, int y, int direction) {
        obj(index).v[atelword::kPosX] = x;
        obj(index).v[atelword::kPosY] = y;
        obj(index).v[atelword::kDirection] = direction;
        obj(index).v[atelword::kOnScreenMark] = 0x80;
    }
    // Script variable v starts at entry 512 + 2 * v, so variable 10 is at 532. Only that one entry
    // is written, which is enough for the small values used here.
    void setVar(int v, int value) { play().vars[512 + 2 * v] = value; }
    // The rules judge the current talk target, so it has to be set before asking.
    bool available() {
        play().talkTarget = 2 * kPerson;
        return fieldtalk::isTalkAvailable(*context);
    }

    // Kept after loading so that a test can look up the position of a label.
    scriptasm::Script script;
    HeldDecidePad pad;
};

// The window reaches 0x1BF units ahead and 0xBF to either side, the last values inside; 0x1C0 and
// 0xC0 are the first outside. In pixels the limits lie just under 28 and 12.
TEST_F(FieldTalkTest, FacingWindowsAlongAndAcross) {
    struct Case {
        int facing, dx, dy;
        bool found;
    };
    const Case cases[] = {
        {0, 0, -0x100, true},   {0, 0, -0x1BF, true},   {0, 0, -0x1C0, false}, {0, 0xBF, -0x100, true},
        {0, 0xC0, -0x100, false}, {0, 0, 0x100, false}, {1, 0, 0x100, true},   {1, -0xBF, 0x1BF, true},
        {2, -0x100, 0, true},   {2, 0x100, 0, false},   {3, 0x100, 0, true},   {3, 0x100, 0xC0, false},
        // Diagonally one tile away is outside every window.
        {3, 0x100, 0x100, false}, {1, 0x100, 0x100, false},
    };
    for (const Case& c : cases) {
        place(kPerson, kCentre + c.dx, kCentre + c.dy, 1);
        // The direction is passed doubled, like the object numbers.
        EXPECT_EQ(fieldtalk::findFacingObject(*context, 2 * c.facing), c.found)
            << "facing " << c.facing << " at " << c.dx << "," << c.dy;
        // The target is not cleared between rows, so after a hit the next miss passes only if the
        // search itself resets it to kNoObject.
        EXPECT_EQ(play().talkTarget, c.found ? 2 * kPerson : kNoObject);
    }
    // A wide object counts from 16 units per pixel of its shift to the left.
    place(kPerson, kCentre + 0xBF + 16, kCentre - 0x100, 1);
    EXPECT_FALSE(fieldtalk::findFacingObject(*context, 0));
    // The person stands 0xBF + 16 = 207 units to the right, outside the window. A shift of 1 takes
    // 16 off, which gives 191, the last value inside.
    obj(kPerson).v[atelword::kWideShift] = 1;
    EXPECT_TRUE(fieldtalk::findFacingObject(*context, 0));
}

TEST_F(FieldTalkTest, LeaderAndHiddenObjectsAreSkipped) {
    obj(kPerson).v[atelword::kOnScreenMark] = 0;
    EXPECT_FALSE(fieldtalk::findFacingObject(*context, 0));
    // Brings the on-screen mark back, so the next refusal can only come from the run class.
    place(kPerson, kCentre, kCentre - 0x100, 1);
    // This is class 3 with bit 0x80 added; the plain class 3 at this place is found.
    obj(kPerson).v[atelword::kRunClass] = 0x83;
    EXPECT_FALSE(fieldtalk::findFacingObject(*context, 0));
}

TEST_F(FieldTalkTest, HeldDecideTalksAtTheFirstStepThenFromTheTwentieth) {
    pad.held = PadButton::kDecide;
    // Starting a talk moves the person's script position to the entry of function 1, so comparing
    // with this value shows whether a step talked.
    const uint16_t talk = atelscript::functionEntry(*state->image, 2 * kPerson, 1);
    std::string acted;
    for (int step = 1; step <= 24; ++step) {
        // A started talk leaves the person at level 1, where further talks are refused. Level,
        // position and target are put back each step so that only the held count decides.
        obj(kPerson).v[atelword::kPriorityLevel] = atelword::kBaseLevel;
        obj(kPerson).v[atelword::kScriptPos] = 0;
        play().talkTarget = kNoObject;
        fieldtalk::handleDecide(*context);
        if (obj(kPerson).v[atelword::kScriptPos] == talk) acted += std::to_string(step) + " ";
    }
    EXPECT_EQ(acted, "1 20 21 22 23 24 ");
    EXPECT_EQ(context->decideHeldFrames, 24);  // every step held counts
    pad.held = 0;
    // Letting go clears the count, so the next press acts as a first step again.
    fieldtalk::handleDecide(*context);
    EXPECT_EQ(context->decideHeldFrames, 0);
}

TEST_F(FieldTalkTest, DecideTalksToThePersonTheLeaderFaces) {
    // Facing 0 up, 1 down, 2 left, 3 right; the person one tile away.
    struct Case {
        int facing, dx, dy;
        bool talks;
    };
    const Case cases[] = {
        {0, 0, -0x100, true},  {0, 0, 0x100, false}, {1, 0, 0x100, true},  {1, 0, -0x100, false},
        {2, -0x100, 0, true},  {2, 0x100, 0, false}, {3, 0x100, 0, true},  {3, -0x100, 0, false},
    };
    const uint16_t talk = atelscript::functionEntry(*state->image, 2 * kPerson, 1);
    pad.held = PadButton::kDecide;
    for (const Case& c : cases) {
        place(kLeader, kCentre, kCentre, c.facing);
        place(kPerson, kCentre + c.dx, kCentre + c.dy, 1);
        obj(kPerson).v[atelword::kPriorityLevel] = atelword::kBaseLevel;
        obj(kPerson).v[atelword::kScriptPos] = 0;
        play().talkTarget = kNoObject;
        // Each row has to look like the first step of a press. Without this the later rows would
        // fall into steps 2 to 8 of one long hold, where nothing is started.
        context->decideHeldFrames = 0;
        fieldtalk::handleDecide(*context);
        EXPECT_EQ(obj(kPerson).v[atelword::kScriptPos] == talk, c.talks)
            << "facing " << c.facing << " at " << c.dx << "," << c.dy;
    }
}

// A talk interrupts whatever the object was running: the old position is stored in the slot of its
// base level, then the script jumps to function 1 at level 1 and the pending move count is
// dropped.
TEST_F(FieldTalkTest, StartTalkScriptKeepsTheInterruptedPlaceAndRefusesBusyObjects) {
    obj(kPerson).v[atelword::kScriptPos] = 77;
    obj(kPerson).v[atelword::kMoveCount] = 4;
    play().talkTarget = 2 * kPerson;
    fieldtalk::startTalkScript(*context);
    EXPECT_EQ(atelFunctionSlot(obj(kPerson), atelword::kBaseLevel), 77);
    EXPECT_EQ(obj(kPerson).v[atelword::kScriptPos], atelscript::functionEntry(*state->image, 2 * kPerson, 1));
    EXPECT_EQ(obj(kPerson).v[atelword::kPriorityLevel], 1);
    EXPECT_EQ(obj(kPerson).v[atelword::kMoveCount], 0);
    // Already talking (level 1): nothing changes.
    obj(kPerson).v[atelword::kScriptPos] = 5;
    // The first call left the person at level 1, so this one must not touch the position; 5 would
    // otherwise be replaced by the talk entry.
    fieldtalk::startTalkScript(*context);
    EXPECT_EQ(obj(kPerson).v[atelword::kScriptPos], 5);
}

TEST_F(FieldTalkTest, RuleTableRows) {
    // The map, run class and script position are what the rules select on; setup adds the flags,
    // variables or object fields a row needs.
    struct Case {
        const char* what;
        int map, runClass, pos;
        std::function<void(FieldTalkTest&)> setup;
        bool available;
    };
    auto none = [](FieldTalkTest&) {};
    // Many rows come in pairs that differ in one condition. On map 198 with variable 10 set,
    // position 1284 may talk and 1000 may not; with it clear, 1000 may too. Character 121 has
    // class 3, which talks freely on map 73, but is refused on map 281 because it is judged as
    // group A. The object limit counts doubled indices: 6 covers objects 0 to 2, so object 3 is
    // not scanned, while 8 takes it in.
    const Case cases[] = {
        {"group A on its map", 280, 0, 0, none, true},
        {"group A elsewhere", 281, 1, 0, none, false},
        {"character 121 counts as group A", 281, 3, 0, [](FieldTalkTest& t) { t.obj(kPerson).v[atelword::kCharaNumber] = 121; }, false},
        {"group A map 423 story bit", 423, 2, 0, [](FieldTalkTest& t) { t.play().vars[87] = 0x20; }, false},
        {"idle map 72", 72, 0x80, 0, [](FieldTalkTest& t) { t.obj(kPerson).v[atelword::kCharaNumber] = 5; }, true},
        {"idle map 72 character 62", 72, 5, 0, [](FieldTalkTest& t) { t.obj(kPerson).v[atelword::kCharaNumber] = 62; }, false},
        {"idle map without a row", 73, 0x80, 0, none, false},
        {"idle ignores the disabled bit", 31, 0x80, 0, [](FieldTalkTest& t) { t.obj(kPerson).v[atelword::kRunInterval] = 0x80; }, true},
        {"class map without a row", 73, 3, 0, none, true},
        {"class disabled", 73, 4, 0, [](FieldTalkTest& t) { t.obj(kPerson).v[atelword::kRunInterval] = 0x80; }, false},
        {"class below level 2", 73, 7, 0, [](FieldTalkTest& t) { t.obj(kPerson).v[atelword::kPriorityLevel] = 1; }, false},
        {"refusing object", 280, 0, 0, [](FieldTalkTest& t) { t.obj(kPerson).v[atelword::kRefuseCalls] = 1; }, false},
        {"class 7 map 140 leader faces down", 140, 7, 0, [](FieldTalkTest& t) { t.obj(kLeader).v[atelword::kDirection] = 1; }, true},
        {"class 7 map 140 leader at 2410", 140, 7, 0, [](FieldTalkTest& t) { t.obj(kLeader).v[atelword::kScriptPos] = 2410; }, true},
        {"class 7 map 140 leader faces up", 140, 7, 0, none, false},
        {"only list names the position", 19, 7, 2497, none, true},
        {"only list does not", 19, 7, 2498, none, false},
        {"all-but row spares 1284", 198, 4, 1284, [](FieldTalkTest& t) { t.setVar(10, 1); }, true},
        {"all-but row fails others", 198, 4, 1000, [](FieldTalkTest& t) { t.setVar(10, 1); }, false},
        {"all-but row off", 198, 4, 1000, none, true},
        {"ending phase var 11 set, var 14 set", 84, 3, 680, [](FieldTalkTest& t) { t.common().flagEntry(4) = 1; t.setVar(11, 1); t.setVar(14, 1); }, false},
        {"ending phase var 11 set, var 14 clear", 84, 3, 680, [](FieldTalkTest& t) { t.common().flagEntry(4) = 1; t.setVar(11, 1); }, true},
        {"ending phase var 11 clear", 84, 3, 680, [](FieldTalkTest& t) { t.common().flagEntry(4) = 1; }, false},
        {"outside the ending phase", 84, 3, 680, none, true},
        {"item or flag: item held", 584, 7, 724, [](FieldTalkTest& t) { t.common().addItem(20507, 1); }, true},
        {"item or flag: neither", 584, 7, 724, none, false},
        {"class 4 box of map 627 facing up outside", 627, 4, 3858, [](FieldTalkTest& t) { t.obj(kLeader).v[atelword::kPosX] = 100; }, true},
        {"class 4 box of map 627 inside", 627, 4, 3858, [](FieldTalkTest& t) { t.obj(kLeader).v[atelword::kPosX] = 4800; t.obj(kLeader).v[atelword::kPosY] = 320 * 16; }, false},
        {"class 7 map 24 scan finds 902", 24, 7, 1272, [](FieldTalkTest& t) { t.obj(0).v[atelword::kRunClass] = 4; t.obj(0).v[atelword::kScriptPos] = 902; }, true},
        {"class 7 map 24 pos 901 off screen decides 1280", 24, 7, 1280, [](FieldTalkTest& t) { t.obj(0).v[atelword::kRunClass] = 4; t.obj(0).v[atelword::kScriptPos] = 901; t.obj(0).v[atelword::kOnScreenMark] = 0; }, false},
        {"class 7 map 24 no class-4 object", 24, 7, 1565, none, false},
        // The scan stops at the object limit, not at the script's object count.
        {"class 7 map 24 class-4 object past the object limit", 24, 7, 1272, [](FieldTalkTest& t) { t.obj(3).v[atelword::kRunClass] = 4; t.obj(3).v[atelword::kScriptPos] = 902; t.context->atel().queueLimit = 6; }, false},
        {"class 7 map 24 object limit 0", 24, 7, 1272, [](FieldTalkTest& t) { t.obj(0).v[atelword::kRunClass] = 4; t.obj(0).v[atelword::kScriptPos] = 902; t.context->atel().queueLimit = 0; }, false},
        {"class 7 map 24 class-4 object inside the object limit", 24, 7, 1272, [](FieldTalkTest& t) { t.obj(3).v[atelword::kRunClass] = 4; t.obj(3).v[atelword::kScriptPos] = 902; t.context->atel().queueLimit = 8; }, true},
    };
    for (const Case& c : cases) {
        // Rebuilds the fixture for each row, since flags, items and variables set by one row would
        // otherwise reach the next. Tearing down first keeps the calls paired with the SetUp and
        // TearDown that the test framework makes around the test.
        TearDown();
        SetUp();
        play().mapId = c.map;
        obj(kPerson).v[atelword::kRunClass] = c.runClass;
        obj(kPerson).v[atelword::kScriptPos] = c.pos;
        // Runs after the common fields are written, so a row can override any of them.
        c.setup(*this);
        EXPECT_EQ(available(), c.available) << c.what;
    }
}

TEST_F(FieldTalkTest, EmptyTalkFunctionGivesNoMarkAndKeepsTheLastTalkObject) {
    EXPECT_TRUE(available());
    // Stored as the plain index 2, not the doubled number used for the talk target.
    EXPECT_EQ(common().lastTalkObject, kPerson);
    common().lastTalkObject = 9;
    const uint16_t quiet = static_cast<uint16_t>(script.labels.at("quiet"));
    // Each object has 32 bytes of function positions, two bytes per function, so the extra 2
    // selects function 1. This redirects the person's talk to the function that only returns.
    state->image->write16(atelscript::kPositionBase + 2 * kPerson * 16 + 2, quiet);
    EXPECT_FALSE(available());
    // A refused talk must leave the last talk object alone; the 9 written above is still there.
    EXPECT_EQ(common().lastTalkObject, 9);
}

// The probe looks for a target and asks the rules as a real talk would, but puts the talk target
// back, so asking has no effect on a later talk.
TEST_F(FieldTalkTest, ProbeAsksTheRulesAndRestoresTheTarget) {
    EXPECT_TRUE(fieldtalk::probeTalkTarget(*context));
    EXPECT_EQ(play().talkTarget, kNoObject);
    play().msgRequestState = 2;
    EXPECT_FALSE(fieldtalk::probeTalkTarget(*context));
    // Cleared again so that the last refusal is due to the missing player control alone.
    play().msgRequestState = 0;
    play().playerControl = 0;
    EXPECT_FALSE(fieldtalk::probeTalkTarget(*context));
}

TEST_F(FieldTalkTest, ExamineSpots) {
    struct Case {
        const char* what;
        // The spots are given in pixels and multiplied by 16 when the leader is placed.
        int map, x, y;
        std::function<void(FieldTalkTest&)> setup;
        bool found;
    };
    auto none = [](FieldTalkTest&) {};
    const Case cases[] = {
        {"map 608 box", 608, 360, 235, none, true},
        {"map 608 after its flag", 608, 360, 235, [](FieldTalkTest& t) { t.common().flagEntry(35) = 1; }, false},
        {"map 613 box", 613, 120, 140, none, true},
        {"map 376 near a point", 376, 528, 967, none, true},
        {"map 376 too far", 376, 529, 975, none, false},
        {"map 464 spot", 464, 0, 0, [](FieldTalkTest& t) {
             // Gives the two script bytes and variables 9 and 10 matching values, 7 and 9, with
             // variable 33 set. The row comes last, so these values reach no other row.
             t.setVar(33, 1);
             t.state->image->write8(atelscript::address(0x104C), 7);
             t.state->image->write8(atelscript::address(0x1051), 9);
             t.setVar(9, 7);
             t.setVar(10, 9);
         }, true},
    };
    // With the person off screen, a successful probe can only come from an examine spot.
    obj(kPerson).v[atelword::kOnScreenMark] = 0;
    for (const Case& c : cases) {
        play().mapId = c.map;
        // The second row sets this flag, so it is cleared before each row's own setup runs.
        common().flagEntry(35) = 0;
        obj(kLeader).v[atelword::kPosX] = c.x * 16;
        obj(kLeader).v[atelword::kPosY] = c.y * 16;
        c.setup(*this);
        EXPECT_EQ(fieldtalk::probeTalkTarget(*context), c.found) << c.what;
    }
    // Checked after the last row, which is a hit, so the mark has to be set at this point.
    EXPECT_EQ(context->examineSpotFound, 1);
}

}  // namespace fieldtalktest
