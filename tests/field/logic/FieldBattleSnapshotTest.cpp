// The field's snapshot for a battle: the monsters in view, the records the
// battle starts from, the object state kept in the image while the battle
// runs, the first scroll step of the detached layers and the re-placement
// after the fight.
#include <gtest/gtest.h>

#include "core/state/BattleFieldBlock.h"
#include "field/context/FieldImageAddresses.h"
#include "field/objects/Character.h"
#include "field/script/AtelMotionWords.h"
#include "tests/field/AtelScriptFixture.h"
#include "field/logic/FieldBattleHandOver.h"

namespace {

constexpr int kObjects = 12;

class FieldBattleSnapshotTest : public ateltest::AtelFixture {
protected:
    void SetUp() override {
        AtelFixture::SetUp();
        std::vector<std::vector<std::string>> tables(kObjects, std::vector<std::string>{"idle"});
        load(kObjects, tables, "idle: ret\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        // The camera at tile (10, 20).
        scroll().viewLeft = 20;
        scroll().viewTop = 40;
        play().partyObjects[0] = 2;
        play().partyObjects[1] = play().partyObjects[2] = kNoObject;
    }
    void TearDown() override {
        for (Character*& c : context->npcCharacters) {
            delete c;
            c = nullptr;
        }
        AtelFixture::TearDown();
    }
    FieldScrollData& scroll() { return state->work->fieldScrollData; }
    SharedStateData& shared() { return state->work->sharedStateData; }
    // A monster object shown at tile (x, y) with battle record code `code`.
    AtelObject& monster(int index, int x, int y, int code = 0x40) {
        AtelObject& o = obj(index);
        o.v[atelword::kVisible] = 0x80;
        o.v[atelword::kRunClass] = 5;
        o.v[atelword::kTileX] = x;
        o.v[atelword::kTileY] = y;
        o.v[atelword::kPosX] = x << 8;
        o.v[atelword::kPosY] = y << 8;
        o.v[3] = code;
        return o;
    }
};

TEST_F(FieldBattleSnapshotTest, OnlyMonstersStrictlyInsideTheViewAreCollected) {
    struct Case {
        int x, y, runClass, visible, onScreen;
        bool taken;
    } cases[] = {
        {11, 21, 5, 0x80, 0, true},   {24, 33, 6, 0, 0x80, true},  // the far corner inside
        {25, 25, 5, 0x80, 0, false},  // 15 columns right of the camera
        {10, 25, 5, 0x80, 0, false},  // on the camera column
        {15, 34, 5, 0x80, 0, false},  // 14 rows below
        {15, 25, 4, 0x80, 0, false},  // not a monster
        {15, 25, 5, 1, 0, false},     // neither shown by the script nor on screen
    };
    for (const Case& c : cases) {
        AtelObject& o = monster(3, c.x, c.y);
        o.v[atelword::kRunClass] = c.runClass;
        o.v[atelword::kVisible] = c.visible;
        o.v[atelword::kOnScreenMark] = c.onScreen;
        fieldbattle::collectBattleMonsters(*context);
        EXPECT_EQ(play().battleMonstersA[0], c.taken ? 6 : kNoObject) << c.x << "," << c.y;
    }
}

TEST_F(FieldBattleSnapshotTest, TheSeventhMonsterGoesToListB) {
    for (int i = 2; i <= 8; ++i) monster(i, 12 + i, 25);
    fieldbattle::collectBattleMonsters(*context);
    // The scan runs from the last object down.
    const int expectedA[6] = {16, 14, 12, 10, 8, 6};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(play().battleMonstersA[k], expectedA[k]);
    EXPECT_EQ(play().battleMonstersB[0], 4);
    EXPECT_EQ(play().battleMonstersB[1], kNoObject);
}

TEST_F(FieldBattleSnapshotTest, RecordsCarryTheObjectsAndTheirSprites) {
    AtelObject& leader = obj(1);
    leader.v[atelword::kTileX] = 14;
    leader.v[atelword::kTileY] = 27;
    leader.v[atelword::kPosX] = (14 << 8) | 0x30;
    leader.v[atelword::kPosY] = 27 << 8;
    leader.v[atelword::kScreenX] = 0x43;
    leader.v[atelmotion::kCelShown] = 5;
    AtelObject& m = monster(4, 18, 30, 0x58);  // record (5 - 4) + 1 = 2
    m.v[atelword::kCharaNumber] = 321;
    m.v[atelword::kRunClass] = 6;
    m.v[atelmotion::kAnimRate] = 0x12;  // kind 2: keeps its cel, flags low bits 2
    m.v[atelmotion::kCelShown] = 7;
    m.v[atelword::kDirection] = 3;
    monster(5, 19, 30, 0xB8);  // beyond the eight records: not taken
    monster(6, 20, 30, 0x30);  // below them
    Character* leaderSprite = new Character();
    Character* monsterSprite = new Character();
    Character* bystander = new Character();
    context->npcCharacters[1] = leaderSprite;
    context->npcCharacters[4] = monsterSprite;
    context->npcCharacters[9] = bystander;
    state->work->battleData.participantCharacters[8] = bystander;  // left from an earlier fight

    fieldbattle::collectBattleMonsters(*context);
    fieldbattle::takeBattleSnapshot(*context, false);

    const SnapshotPartyRecord& p = shared().partyRecords[0];
    EXPECT_EQ(p.offsetX, 4);
    EXPECT_EQ(p.offsetY, 7);
    EXPECT_EQ(p.subTileX, 3);
    EXPECT_EQ(p.cel, 5);
    EXPECT_EQ(p.screenX, 14 * 16 + 3 - 160);
    const SnapshotMonsterRecord& r = shared().monsterRecords[2];
    EXPECT_EQ(r.offsetX, 8);
    EXPECT_EQ(r.offsetY, 10);
    EXPECT_EQ(r.monsterId, 321);
    EXPECT_EQ(r.flags, 0x80 | 0x40 | 2);
    EXPECT_EQ(r.cel, 7);
    EXPECT_EQ(r.inFight, 1);
    EXPECT_EQ(r.direction, 3);
    for (int k : {0, 1, 3, 4, 5, 6, 7}) EXPECT_EQ(shared().monsterRecords[k].monsterId, 0xFFFF) << k;
    EXPECT_EQ(play().battleMonstersB[2], 8);
    EXPECT_EQ(play().battleMonstersB[0], 0xFF);
    Character** slots = state->work->battleData.participantCharacters;
    EXPECT_EQ(slots[0], leaderSprite);
    EXPECT_EQ(slots[1], nullptr);
    EXPECT_EQ(slots[3 + 2], monsterSprite);
    EXPECT_EQ(slots[3 + 5], nullptr);
    EXPECT_TRUE(leaderSprite->visible);
    EXPECT_TRUE(monsterSprite->visible);
    EXPECT_FALSE(bystander->visible);

    // An animation kind of 3 or more gives the battle cel 0.
    m.v[atelmotion::kAnimRate] = 3;
    fieldbattle::takeBattleSnapshot(*context, true);
    EXPECT_EQ(shared().monsterRecords[2].cel, 0);
    EXPECT_EQ(context->npcCharacters[9], nullptr);  // deleted, not hidden
}

TEST_F(FieldBattleSnapshotTest, FightersLetGoOfAPaletteRowTheirObjectLeft) {
    struct Case {
        int objectRow;  // the object's paletteSlot (0xFF none)
        int spriteSlot;
        bool shown;
        int expected;
    };
    const Case cases[] = {
        {3, 3, true, 3},        // bound to its object's row: kept
        {10, 3, true, -1},      // the script moved the object to row 10
        {10, 3, false, 3},      // a hidden sprite keeps its binding
        {0xFF, -1, true, -1},   // neither has a row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectRow * 100 + c.spriteSlot);
        AtelObject& m = monster(3, 15, 25, 0x40);  // record 0
        m.v[atelword::kPaletteSlot] = c.objectRow;
        delete context->npcCharacters[3];
        Character* sprite = new Character();
        context->npcCharacters[3] = sprite;
        sprite->paletteSlot = c.spriteSlot;
        sprite->visible = c.shown;
        fieldbattle::collectBattleMonsters(*context);
        fieldbattle::takeBattleSnapshot(*context, false);
        EXPECT_EQ(shared().monsterRecords[0].inFight, 1);
        EXPECT_EQ(sprite->paletteSlot, c.expected);
    }
}

TEST_F(FieldBattleSnapshotTest, MapWindowAndParameterBlock) {
    TileAttributeGrid& gridB = common().attributeGrids[1];
    TileAttributeGrid& gridC = common().attributeGrids[2];
    gridB.resize(20, 30);
    gridC.resize(20, 30);
    *gridB.chipAt(10, 20) = 0x11;
    *gridC.chipAt(11, 20) = 0x22;
    *gridB.chipAt(10, 21) = 0x33;  // second row: the window is 10 columns wide here
    play().windowHeight = 224;
    scroll().fineX[2] = 0x1234;
    state->image->write8(0x2FD7D, 0x01);
    state->image->write8(0x2FD84, 0x10);
    fieldbattle::takeBattleSnapshot(*context, false);
    EXPECT_EQ(state->image->read8(battlefield::kMapWindowB), 0x11);
    EXPECT_EQ(state->image->read8(battlefield::kMapWindowC + 1), 0x22);
    EXPECT_EQ(state->image->read8(battlefield::kMapWindowB + 10), 0x33);
    EXPECT_EQ(state->image->read8(battlefield::kPartyLayerBytes), 0x11);
    EXPECT_EQ(state->image->read8(battlefield::kWindowHeight), 224);
    EXPECT_EQ(state->image->read8(battlefield::kParamByte6E), 9);
    EXPECT_EQ(state->image->read16(battlefield::kLayer2ScrollX), 0x1234);
    EXPECT_EQ(state->image->read16(battlefield::kLayer2FineX), 0x1234);
}

TEST_F(FieldBattleSnapshotTest, ObjectStateSurvivesTheBattleThroughTheImage) {
    for (int i = 0; i < 64; ++i) {
        AtelObject& o = obj(i);
        for (int w : {0, 1, 9, 24, 31, 32, 34, 35, 76, 77, 79, 80}) o.v[w] = (i * 7 + w) & 0xFF;
    }
    state->image->write8(0x2E920, 0x5A);
    state->image->write8(0x2FDFF, 0xA5);
    scroll().layerDetach = 6;
    scroll().fineX[1] = 77;
    scroll().subPixel[5] = -3;
    fieldbattle::saveObjectState(*context);
    EXPECT_EQ(scroll().battleLayerDetach, 6);
    EXPECT_EQ(scroll().battleFineX[1], 77);

    // The battle writes over the block and the field's objects and scroll.
    state->image->fill(0x2E920, 0xEE, 0x14E0);
    for (int i = 0; i < 64; ++i) obj(i).v[32] = 0;
    scroll().fineX[1] = 0;
    scroll().subPixel[5] = 0;
    fieldbattle::restoreObjectState(*context);
    for (int i = 0; i < 64; ++i) {
        for (int w : {0, 1, 9, 24, 31, 32, 34, 35, 76, 77, 79, 80}) ASSERT_EQ(obj(i).v[w], (i * 7 + w) & 0xFF) << i;
    }
    EXPECT_EQ(state->image->read8(0x2E920), 0x5A);
    EXPECT_EQ(state->image->read8(0x2FDFF), 0xA5);
    EXPECT_EQ(scroll().fineX[1], 77);
    EXPECT_EQ(scroll().subPixel[5], -3);
}

TEST_F(FieldBattleSnapshotTest, ConvertBattleScrollMovesWholePixelsTowardZero) {
    struct Case {
        int remainder, speed, fine;
        int fineAfter, remainderAfter;
    } cases[] = {
        {0, 0xE5, 100, 99, -11},        // -27/16 px: one pixel back, -11/16 left
        {0x10, 0x15, 100, 102, 5},      // 0x25: two pixels on, 5/16 left
        {0, 0x20, 0, 2, 0},             // a whole number of pixels leaves no remainder
        {0, 0xF0, 0, 0xFFFF, 0},        // the fine position wraps at 16 bits
    };
    for (const Case& c : cases) {
        scroll().battleLayerDetach = 4;  // layer 2 only
        scroll().battleSubPixel[2] = c.remainder;
        scroll().battleLayer2SpeedX = c.speed;
        scroll().battleFineX[2] = c.fine;
        scroll().battleFineX[1] = 500;
        fieldbattle::convertBattleScroll(*context);
        EXPECT_EQ(scroll().battleFineX[2], c.fineAfter) << c.speed;
        EXPECT_EQ(scroll().battleSubPixel[2], c.remainderAfter) << c.speed;
        EXPECT_EQ(state->image->read16(battlefield::kLayer2FineX), c.fineAfter & 0xFFFF);
        EXPECT_EQ(scroll().battleFineX[1], 500);  // layer 1 is not detached
    }
}

TEST_F(FieldBattleSnapshotTest, ReplacementAfterTheBattleFollowsTheRecords) {
    AtelObject& kept = monster(4, 18, 30, 0x40);
    AtelObject& gone = monster(5, 19, 30, 0x50);
    play().battleMonstersA[0] = 8;
    play().battleMonstersA[1] = 10;
    play().battleMonstersA[2] = kNoObject;
    fieldbattle::takeBattleSnapshot(*context, false);
    // The battle moved record 0 and left record 1 without flags.
    shared().monsterRecords[0].offsetX = 2;
    shared().monsterRecords[0].offsetY = 3;
    shared().monsterRecords[0].subTileX = 4;
    shared().monsterRecords[0].cel = 9;
    shared().monsterRecords[1].flags = 0;
    shared().partyRecords[0] = {1, 1, 0, 8, 2, 0, 0};
    fieldbattle::placeObjectsAfterBattle(*context);
    EXPECT_EQ(kept.v[atelword::kTileX], 12);
    EXPECT_EQ(kept.v[atelword::kTileY], 23);
    EXPECT_EQ(kept.v[atelword::kXFraction], 0x40);
    EXPECT_EQ(kept.v[atelword::kPosX], (12 << 8) | 0x40);
    EXPECT_EQ(kept.v[atelmotion::kCelShown], 9);
    EXPECT_EQ(gone.v[atelword::kVisible], 0);
    EXPECT_NE(gone.v[atelword::kRunInterval] & 0x80, 0);
    EXPECT_EQ(obj(1).v[atelword::kPosY], (21 << 8) | 0x80);

    // After a defeat a monster whose unit the battle emptied is disabled.
    gone.v[atelword::kRunInterval] = 0;
    gone.v[atelword::kVisible] = 0x80;
    state->work->battleData.state.at(BattleState::kUnitIds + 3) = 7;
    state->work->battleData.state.at(BattleState::kUnitIds + 4) = 0xFFFF;
    fieldbattle::placeObjectsAfterDefeat(*context);
    EXPECT_NE(gone.v[atelword::kRunInterval] & 0x80, 0);
    EXPECT_EQ(kept.v[atelword::kRunInterval] & 0x80, 0);
}

}  // namespace
