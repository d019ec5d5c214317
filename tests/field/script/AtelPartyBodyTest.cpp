// Party-body opcodes: which character an object becomes the body of, its
// run class by its place in the party (left out of the run when the
// character is not on the field), the leader's and the followers' places
// on the map, the run queue that takes the leader first, and the sprite and
// animation words the party-sprite loader gives a body.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/FieldScrollData.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelScript.h"
#include "tests/field/AtelScriptFixture.h"
#include "tests/field/CharacterFixture.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/PngBuilder.h"
#include "field/objects/FieldPartyFollow.h"
#include "field/FieldTransition.h"
#include "field/logic/FieldEntry.h"

namespace {

using ateltest::AtelFixture;
namespace mw = atelmotion;

constexpr int32_t kLeftOut = 0x80;
constexpr int32_t kEmpty = 128;

class AtelPartyBodyTest : public AtelFixture {
protected:
    void SetUp() override {
        AtelFixture::SetUp();
        // Characters 0, 4 and 2 walk on the field.
        play().partyOrder[0] = 0;
        play().partyOrder[1] = 4;
        play().partyOrder[2] = 2;
        play().partyOrder[3] = 1;
    }
};

TEST_F(AtelPartyBodyTest, BodyTakesItsPlaceInTheParty) {
    struct Case {
        const char* bytes;
        int length;
        int character;
        int32_t runClass;  // kLeftOut: the character is not on the field
    };
    const Case cases[] = {
        {"0x57", 1, 0, 0}, {"0x62", 1, 2, 2}, {"0x80 4", 2, 4, 1},
        // Character 1 is in the party but not on the field; 3, 5 and 6 not at all.
        {"0x5C", 1, 1, kLeftOut}, {"0x6A", 1, 3, kLeftOut}, {"0x68", 1, 4, 1},
        {"0x6C", 1, 5, kLeftOut}, {"0x6D", 1, 6, kLeftOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        for (int32_t& w : play().partyObjects) w = kEmpty;
        EXPECT_EQ(runOne(c.bytes), c.length);
        EXPECT_EQ(obj(0).v[atelword::kRunClass], c.runClass);
        EXPECT_EQ(obj(0).v[atelword::kCharaNumber], c.character);
        EXPECT_EQ(play().charaObjectsA[c.character], 0);
        EXPECT_EQ(play().charaObjectsB[c.character], 0);
        for (int d = 0; d < 3; ++d) EXPECT_EQ(play().partyObjects[d], d == c.runClass ? 0 : kEmpty) << d;
        if (c.runClass != kLeftOut) {
            EXPECT_EQ(obj(0).v[atelword::kVisible], 1);
            EXPECT_EQ(obj(0).v[atelword::kSpriteState], 1);
            EXPECT_EQ(obj(0).v[atelword::kUserByteA], 0);
            EXPECT_EQ(obj(0).v[atelword::kPaletteSlot], 0);
        }
    }
}

TEST_F(AtelPartyBodyTest, CharacterPastTheTablesBindsNothing) {
    for (int32_t& w : play().charaObjectsA) w = kEmpty;
    for (int32_t& w : play().charaObjectsB) w = kEmpty;
    EXPECT_EQ(runOne("0x80 200"), 2);
    EXPECT_EQ(obj(0).v[atelword::kRunClass], kLeftOut);
    EXPECT_EQ(obj(0).v[atelword::kCharaNumber], 200);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(play().charaObjectsA[k] + play().charaObjectsB[k], 2 * kEmpty) << k;
}

// Object 1 becomes the leader, object 2 the body of character 4 (follower 1).
constexpr const char* kLeaderAndFollower = R"(
start: ret
leader: .db 0x57
 ret
follower: .db 0x80 4
 ret
)";

TEST_F(AtelPartyBodyTest, LeaderStandsAtTheEntryAndTheFollowerOnTheLeader) {
    struct Case {
        int32_t facing;
        int32_t fractionY;
    };
    for (const Case& c : {Case{0x02, 255}, Case{0x0B, 127}}) {
        SCOPED_TRACE(c.facing);
        play().mapId = 3;
        play().entryX = 5;
        play().entryY = 7;
        play().entryDirection = c.facing;
        load(3, {{"start"}, {"leader"}, {"follower"}}, kLeaderAndFollower);
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        const AtelObject& leader = obj(1);
        EXPECT_EQ(play().partyObjects[0], 2);
        EXPECT_EQ(play().partyObjects[1], 4);
        EXPECT_EQ(leader.v[atelword::kTileX], 5);
        EXPECT_EQ(leader.v[atelword::kTileY], 7);
        EXPECT_EQ(leader.v[atelword::kXFraction], 0x80);
        EXPECT_EQ(leader.v[atelword::kYFraction], c.fractionY);
        EXPECT_EQ(leader.v[atelword::kPosX], 5 * 256 + 0x80);
        EXPECT_EQ(leader.v[atelword::kPosY], 7 * 256 + c.fractionY);
        EXPECT_EQ(leader.v[atelword::kDirection], c.facing & 3);
        EXPECT_EQ(leader.v[atelword::kRunInterval], 1);
        EXPECT_EQ(leader.v[atelword::kVisible], 1);
        EXPECT_EQ(state->image->read16(0x2EB89), 2);
        const AtelObject& follower = obj(2);
        EXPECT_EQ(follower.v[atelword::kPosX], leader.v[atelword::kPosX]);
        EXPECT_EQ(follower.v[atelword::kPosY], leader.v[atelword::kPosY]);
        EXPECT_EQ(follower.v[atelword::kDirection], leader.v[atelword::kDirection]);
    }
}

// A member who joins after the leader has walked on the map stands on the
// leader and replays only the steps the leader takes from then on, not the
// way the leader came (which would lead him off from the leader's place).
TEST_F(AtelPartyBodyTest, AMemberWhoJoinsLateFollowsFromTheLeadersPlace) {
    constexpr int32_t kLeaderOperand = 2;
    constexpr int32_t kLeaderSteps = 40;
    struct Case {
        const char* bytes;
        int length;
        int place;
    };
    for (const Case& c : {Case{"0x80 4", 2, 1}, Case{"0x62", 1, 2}}) {
        SCOPED_TRACE(c.bytes);
        const int32_t stepsOfSlot1 = 7;  // follower 1, already walking, replayed 7
        const int length = runOne(c.bytes, [&] {
            for (int32_t& w : play().partyObjects) w = kEmpty;
            play().partyObjects[0] = kLeaderOperand;
            play().historyWrite = kLeaderSteps;
            play().follower1Read = stepsOfSlot1;
            play().follower2Read = 0;
        });
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(play().partyObjects[c.place], 0);
        EXPECT_EQ(c.place == 1 ? play().follower1Read : play().follower2Read,
                  c.place == 1 ? kLeaderSteps : stepsOfSlot1);
    }
}

TEST_F(AtelPartyBodyTest, LeaderHiddenOnItsMapByTheStoryBit) {
    for (int story : {0, 1}) {
        play().mapId = 205;
        load(2, {{"start"}, {"leader"}}, "start: ret\nleader: .db 0x57\n ret\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        play().vars[493] = story;
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        EXPECT_EQ(obj(1).v[atelword::kVisible], story == 0 ? 1 : 0) << story;
    }
}

TEST_F(AtelPartyBodyTest, FollowerWithoutLeaderStandsAtTheEntry) {
    play().entryX = 9;
    play().entryY = 4;
    play().entryDirection = 3;
    for (int32_t& w : play().partyObjects) w = kEmpty;
    EXPECT_EQ(runOne("0x62"), 1);
    EXPECT_EQ(obj(0).v[atelword::kTileX], 9);
    EXPECT_EQ(obj(0).v[atelword::kTileY], 4);
    EXPECT_EQ(obj(0).v[atelword::kDirection], 3);
    EXPECT_EQ(state->image->read16(0x2EB89), 0);  // only the leader is recorded
}

TEST_F(AtelPartyBodyTest, LeaderIsQueuedFirstAndLeftOutBodiesNeverRun) {
    // Objects 1-3: a plain object, the body of character 1 (not on the
    // field) and the leader; the leader counts its turns, the others mark
    // that they ran.
    load(4, {{"start"}, {"start", "count1"}, {"left", "count2"}, {"leader", "count3"}}, R"(
start: ret
left: .db 0x5C
 ret
leader: .db 0x57
 ret
count1: inc 1
 halt
count2: inc 2
 halt
count3: inc 3
 yield
 back 4
)");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    for (int i : {1, 2, 3}) obj(i).v[atelword::kScriptPos] = atelscript::functionEntry(*state->image, 2 * i, 1);
    interp->buildQueue();
    EXPECT_EQ(interp->queueHead, 6);
    for (int step = 0; step < 4; ++step) {
        interp->buildQueue();
        ASSERT_EQ(interp->runQueue(), kAtelRun);
    }
    EXPECT_EQ(var(3), 4);  // the leader runs every step
    EXPECT_EQ(var(2), 0);
    EXPECT_EQ(var(1), 1);
}

TEST_F(AtelPartyBodyTest, PartyStepMovesTheLeaderAndEndsTheTurn) {
    for (const auto& [bytes, length] : {std::pair{"0xB0", 1}, std::pair{"0xAF 0", 2}}) {
        SCOPED_TRACE(bytes);
        // The leader's body is object 0; the step runs its next turn.
        load(1, {{"start"}}, std::string("start: .db 0x57\n ret\n .db ") + bytes + "\n halt\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        context->fieldScrollData->leaderMoveX = 16;
        context->fieldScrollData->leaderMoveY = 0;
        const int at = pos(0);
        EXPECT_EQ(interp->runObject(0), kAtelRun);
        EXPECT_EQ(pos(0) - at, length);  // the step ends the turn
        EXPECT_EQ(obj(0).v[atelword::kMoveCount], 1);
        EXPECT_EQ(obj(0).v[mw::kVelocityX], 16);
        EXPECT_EQ(play().followRing[play().historyWrite].dx, 16);
    }
}

// The party order changed on one map (the menu's party order: characters 0
// and 1 change places) is the order the next map's bodies take: character
// 1's body leads from the entry, running every step, and character 0's
// follows from the leader's place, whichever body the map's script lists
// first, and replays the new leader's steps.
TEST_F(AtelPartyBodyTest, AnOrderSwappedBeforeAMapChangeLeadsTheNextMap) {
    constexpr int32_t kFirst = 0;
    constexpr int32_t kSecond = 1;
    constexpr int32_t kStepUnits = 16;
    constexpr int kTrailSteps = 30;  // past the 24 records a walking follower trails
    play().partyOrder[0] = kFirst;
    play().partyOrder[1] = kSecond;
    play().partyOrder[2] = kEmpty;
    // Object 1 is character 0's body, object 2 character 1's.
    load(3, {{"start"}, {"first"}, {"second"}}, R"(
start: ret
first: .db 0x57
 ret
second: .db 0x5C
 ret
)");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    ASSERT_EQ(play().partyObjects[0], 2);

    // The menu's exchange, and the return to the field: the bodies restart.
    std::swap(play().partyOrder[0], play().partyOrder[1]);
    ASSERT_EQ(fieldtransition::restorePartyObjects(*context), kFrameContinue);
    EXPECT_EQ(play().partyObjects[0], 4);
    EXPECT_EQ(play().partyObjects[1], 2);

    // The next map lists the bodies the other way round.
    play().mapId = 5;
    play().entryX = 9;
    play().entryY = 6;
    play().entryDirection = 2;
    fieldentry::resetMapState(*context);
    load(3, {{"start"}, {"second"}, {"first"}}, R"(
start: ret
second: .db 0x5C
 ret
first: .db 0x57
 ret
)");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    EXPECT_EQ(play().partyCopy[0], kSecond);
    EXPECT_EQ(play().partyCopy[1], kFirst);
    ASSERT_EQ(play().partyObjects[0], 2) << "character 1's body leads";
    ASSERT_EQ(play().partyObjects[1], 4) << "character 0's body follows";
    const AtelObject& leader = obj(1);
    const AtelObject& follower = obj(2);
    EXPECT_EQ(context->leaderObject(), &leader);
    EXPECT_EQ(leader.v[atelword::kRunClass], 0);
    EXPECT_EQ(follower.v[atelword::kRunClass], 1);
    EXPECT_EQ(leader.v[atelword::kTileX], 9);
    EXPECT_EQ(leader.v[atelword::kTileY], 6);
    EXPECT_EQ(leader.v[atelword::kRunInterval], 1);
    EXPECT_EQ(follower.v[atelword::kPosX], leader.v[atelword::kPosX]);
    EXPECT_EQ(follower.v[atelword::kPosY], leader.v[atelword::kPosY]);

    // The leader's steps are the follower's, from the leader's place on.
    for (int step = 0; step < kTrailSteps; ++step) {
        context->fieldScrollData->leaderMoveX = kStepUnits;
        context->fieldScrollData->inputX = kStepUnits;
        partyfollow::partyBodyStep(*context, 2);
        partyfollow::partyBodyStep(*context, 4);
    }
    EXPECT_EQ(play().historyWrite, kTrailSteps);
    EXPECT_EQ(leader.v[mw::kVelocityX], kStepUnits);
    EXPECT_EQ(follower.v[mw::kVelocityX], kStepUnits) << "the follower does not replay the leader's steps";
    EXPECT_EQ(follower.v[atelword::kDirection], leader.v[atelword::kDirection]);
}

// With the engine: the body's sprite comes from the character's sheet and
// its parameters choose the block of the animation tables.
class PartyBodySpriteTest : public fieldtest::CharacterScene {};

TEST_F(PartyBodySpriteTest, BodyGetsItsSpriteAndAnimationBlock) {
    const std::vector<uint8_t> cel = fieldtest::makeCelSheet(true, 128, {{{0, 0, -16, 0}}}, 1);
    files->folder.write("Game/chara/cell/c000.cel", cel);
    files->folder.write("Game/chara/png/c000_0.png", testsupport::makeRgbaPng(16, 16, std::vector<uint8_t>(16 * 16 * 4, 200)));
    std::vector<uint32_t> palette(16, 0x102030u);
    files->folder.write("Game/chara/bmp/c000_0.bmp",
                        testsupport::makePalettedBmp(8, 8, 4, palette, std::vector<uint8_t>(32, 0x12), 16));
    // Parameter 4: table block 1; parameter 5: animation kind 1.
    files->folder.write("Game/chara/dat/c000.dat", std::vector<uint8_t>{0, 0, 0, 0, 1, 1});
    CommonData& common = state->work->commonData;
    common.technicTables.slotAddresses = {0, 16, 48};
    common.technicTables.intervalAddresses = {0, 12};
    state->work->playData.partyOrder[0] = 0;

    // One object whose start-up makes it the leader's body.
    std::vector<uint8_t> script{1};
    for (int f = 0; f < atelscript::kFunctions; ++f) {
        script.push_back(f == 0 ? 2 * atelscript::kFunctions : 0);
        script.push_back(0);
    }
    script.insert(script.end(), {0x57, 0x00});
    atelscript::copyScript(*state->image, script.data(), script.size());
    FieldContext field(state->image, state->work.get());
    ASSERT_EQ(field.atel().initObjects(), kAtelRun);

    ASSERT_NE(field.npcCharacters[0], nullptr);
    EXPECT_FALSE(field.npcCharacters[0]->unloaded);
    EXPECT_EQ(common.characters[0].v[71], 0);  // the character knows its body
    const AtelObject& o = common.fieldObjects[0];
    EXPECT_EQ(o.v[mw::kAnimRate], 1);
    EXPECT_EQ(o.v[mw::kFirstCel], 16);
    EXPECT_EQ(o.v[mw::kCelsPerDirection], 8);
    EXPECT_EQ(o.v[mw::kFirstInterval], 12);
    EXPECT_EQ(o.v[atelword::kDrawWord], 0x2020);
    EXPECT_EQ(o.v[atelword::kPaletteSlot], 0);
}

}  // namespace
