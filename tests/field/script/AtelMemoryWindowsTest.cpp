// Memory windows: console addresses, the character and object records they
// are redirected to, the special windows and their named targets, the
// layer-speed pairs, the field map's window flag, and the party-order copy.
#include <gtest/gtest.h>

#include <string>

#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/WorldBlocks.h"
#include "engine/base/AutoreleasePool.h"
#include "field/render/FieldMap.h"
#include "tests/field/AtelScriptFixture.h"

namespace {

using ateltest::AtelFixture;

constexpr int kCharaWindow = 42;

TEST_F(AtelFixture, WindowReadsReachRecordsImageAndSpecialValues) {
    common().characters[2].level() = 33;
    common().characters[2].v[40] = 6;  // console status offset 12
    state->image->write8(0x2E1BD, 0x44);  // window 13 + 5
    state->image->write8(0x00001, 0x55);
    play().vars[255] = 0x34;
    play().vars[256] = 0x12;
    const auto objectFive = [this] {
        obj(5).v[atelword::kCharaNumber] = 0x21;
        obj(5).v[atelword::kRunClass] = 7;
        obj(5).v[atelword::kRecordCode] = 0x48;
        state->image->write8(0x2EC8A, 0x66);
    };
    struct Case {
        const char* bytes;
        int variable;
        int expected;
    };
    const Case cases[] = {
        {"0x48 42 178 1", 1, 33},    // character 2, offset 18: level
        {"0x48 42 180 1", 1, 0},     // character 2, offset 20: not kept
        {"0x48 42 172 1", 1, 6},     // character 2, offset 12: a status value
        {"0x48 53 11 1", 1, 0x21},   // object 5's charaNumber
        {"0x49 53 10 1", 1, 0x2107}, // runClass and charaNumber as a word
        {"0x48 50 171 1", 1, 0x48},  // object 5's battle record code (0x2EC8B)
        {"0x48 50 170 1", 1, 0x66},  // the byte before it stays in the image
        {"0x48 13 5 1", 1, 0x44},
        {"0x48 67 0 1", 1, 0},       // read as 0 by the byte read
        {"0x49 67 0 1", 1, 0x55},
        {"0x49 61 255 1", 1, 0x1234},  // story bytes 255 and 256
        {"0x48 90 0 1", 1, 0},       // no such window
        {"0x48 7 0 1", 1, 0},        // a special window nothing is kept for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(runOne(c.bytes, objectFive), 4);
        EXPECT_EQ(var(c.variable), c.expected & 0xFF);
        if (c.bytes[3] == '9') {
            EXPECT_EQ(play().vars[513 + 2 * c.variable], (c.expected >> 8) & 0xFF);
        }
    }
}

TEST_F(AtelFixture, WindowWritesGoThroughTheRecordsSetters) {
    common().characters[3].maxHp() = 300;
    const auto fiveThousand = [this] {
        play().vars[512 + 2 * 1] = 5000 & 0xFF;
        play().vars[513 + 2 * 1] = 5000 >> 8;
    };
    EXPECT_EQ(runOne("0x4D 42 243 1", fiveThousand), 4);  // character 3, offset 3: HP
    EXPECT_EQ(common().characters[3].hp(), 300);

    EXPECT_EQ(runOne("0x4A 0 5 0x77"), 4);
    EXPECT_EQ(state->image->read8(0x2E005), 0x77);

    EXPECT_EQ(runOne("0x4B 62 255 0x34 0x12"), 5);  // story byte 511; nothing after it
    EXPECT_EQ(play().vars[511], 0x34);
    EXPECT_EQ(play().vars[512], 0);

    EXPECT_EQ(runOne("0x4A 54 6 2"), 4);  // object 3's direction
    EXPECT_EQ(obj(3).v[atelword::kDirection], 2);

    // Object 4's battle record code; the even byte of the pair is the image's.
    obj(4).v[atelword::kDrawWord] = 0x2020;
    EXPECT_EQ(runOne("0x4A 50 169 0x50"), 4);
    EXPECT_EQ(obj(4).v[atelword::kRecordCode], 0x50);
    EXPECT_EQ(runOne("0x4A 50 168 0x11"), 4);
    EXPECT_EQ(obj(4).v[atelword::kDrawWord], 0x2020);
    EXPECT_EQ(state->image->read8(0x2EC88), 0x11);
}

TEST_F(AtelFixture, PartyOrderCopyStaysInsideTheNineEntries) {
    struct Case {
        const char* bytes;
        int advance;
        int first;
        int expected[3];  // -1: the entry keeps its value
    };
    const Case cases[] = {
        {"0x4E 45 0 5 0 3 1 2", 8, 0, {3, 1, 2}},
        {"0x4E 45 7 5 0 3 1 2", 8, 7, {3, 1, -1}},  // entries 7 and 8 only
        {"0x4E 3 0 5 0 3 1 2", 8, 0, {-1, -1, -1}},  // another window: bytes skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TearDown();
        SetUp();
        int32_t before[9];
        for (int k = 0; k < 9; ++k) before[k] = play().partyOrder[k] = 20 + k;
        EXPECT_EQ(runOne(c.bytes), c.advance);
        for (int k = 0; k < 3 && c.first + k < 9; ++k) {
            EXPECT_EQ(play().partyOrder[c.first + k], c.expected[k] < 0 ? before[c.first + k] : c.expected[k]);
        }
    }
}

TEST_F(AtelFixture, WindowWritesWithSideEffectsReachTheirRecords) {
    const auto nine = [this] { play().vars[512 + 2 * 1] = 9; };
    // 0x4C after the character records teaches techs: the learned count
    // of characters 0-6, then their learned bits (startRecord words 0-13);
    // the image keeps its bytes there.
    struct Taught {
        const char* bytes;
        int word;
    };
    const Taught taught[] = {{"0x4C 44 0x30 1", 0}, {"0x4C 44 0x36 1", 6}, {"0x4C 44 0x37 1", 7}, {"0x4C 44 0x3D 1", 13}};
    for (const Taught& t : taught) {
        SCOPED_TRACE(t.bytes);
        EXPECT_EQ(runOne(t.bytes, nine), 4);
        EXPECT_EQ(common().startRecord[t.word], 9);
        EXPECT_EQ(state->image->read8(0x20830 + static_cast<uint32_t>(t.word)), 0);
    }
    EXPECT_EQ(common().startRecord[14], 0);
    EXPECT_EQ(runOne("0x4C 44 0x3E 1", nine), 4);  // past the learned techs: the image
    EXPECT_EQ(state->image->read8(0x2083E), 9);
    EXPECT_EQ(common().startRecord[14], 0);
    // 0x4A on window 41: the kind word of palette channel i / 12; a channel
    // past the sixteen is ignored.
    EXPECT_EQ(runOne("0x4A 41 25 7"), 4);
    EXPECT_EQ(common().palAnimaChannels[2].type, 7);
    EXPECT_EQ(runOne("0x4A 41 240 7"), 4);
    // The previous map and the party's row pass through.
    play().returnMapId = 0x1A2;
    EXPECT_EQ(runOne("0x48 3 0 1"), 4);
    EXPECT_EQ(var(1), 0xA2);
    EXPECT_EQ(runOne("0x4B 76 0 12 0"), 5);
    EXPECT_EQ(play().entryY, 12);
}

TEST_F(AtelFixture, SpecialWindowsPassTheirNamedValues) {
    FieldScrollData& scroll = state->work->fieldScrollData;
    WorldData& world = state->work->worldData;
    struct Case {
        int window;
        int32_t* target;
    };
    const Case cases[] = {
        {12, &play().playerControl},
        {15, &context->service.specialWindowWord},
        {21, &world.words[0]},
        {33, &world.words[12]},
        {66, &context->endingKind},
        {72, &scroll.layer1SpeedY},
        {75, &scroll.layer2SpeedY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::string write = "0x4A " + std::to_string(c.window) + " 0 0x5C";
        EXPECT_EQ(runOne(write), 4);
        EXPECT_EQ(*c.target, 0x5C);
        const std::string read = "0x48 " + std::to_string(c.window) + " 0 1";
        EXPECT_EQ(runOne(read, [&] { *c.target = 0x1A7; }), 4);
        EXPECT_EQ(var(1), 0xA7);
    }
    // A window whose target has no name reads 0 and keeps nothing.
    EXPECT_EQ(runOne("0x4B 14 0 0x34 0x12"), 5);
    EXPECT_EQ(runOne("0x49 14 0 1"), 4);
    EXPECT_EQ(var(1), 0);
}

TEST_F(AtelFixture, SpeedWindowsFillTheirPairFromOneWord) {
    FieldScrollData& scroll = state->work->fieldScrollData;
    struct Case {
        const char* bytes;
        int32_t first, second;  // x and y speed of the layer afterwards
        int32_t* x;
        int32_t* y;
    };
    const Case cases[] = {
        {"0x4B 71 0 0xFE 0x12", 0x12FE, 0x12, &scroll.layer1SpeedX, &scroll.layer1SpeedY},
        {"0x4B 74 0 0x03 0xFD", 0xFD03, 0xFD, &scroll.layer2SpeedX, &scroll.layer2SpeedY},
        {"0x4B 71 1 0xFE 0x12", 0x12FE, 7, &scroll.layer1SpeedX, &scroll.layer1SpeedY},  // index 1: the word alone
        {"0x4A 74 0 0x05", 0x05, 7, &scroll.layer2SpeedX, &scroll.layer2SpeedY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        runOne(c.bytes, [&] { *c.x = *c.y = 7; });
        EXPECT_EQ(*c.x, c.first);
        EXPECT_EQ(*c.y, c.second);
    }
}

TEST_F(AtelFixture, ByteWriteToWindow63RaisesTheFieldMapsFlag) {
    FieldMap* map = FieldMap::create();
    ASSERT_NE(map, nullptr);
    context->fieldMap = map;
    EXPECT_EQ(runOne("0x4A 63 4 9"), 4);
    EXPECT_EQ(map->scriptWindowFlag, 1);
    EXPECT_EQ(state->image->read8(0x10404), 9);
    EXPECT_EQ(runOne("0x4A 63 4 0"), 4);
    EXPECT_EQ(map->scriptWindowFlag, 0);
    // Only the byte write of 0x4A sets it.
    EXPECT_EQ(runOne("0x4C 63 4 1", [this] { play().vars[512 + 2] = 3; }), 4);
    EXPECT_EQ(map->scriptWindowFlag, 0);
    context->fieldMap = nullptr;
    cocos2d::AutoreleasePool::getInstance()->clear();  // no frame drains it here
}

TEST_F(AtelFixture, CharacterStatusOffset53IsAStatusWithoutAWord) {
    const auto setUp = [this] {
        CharaData& chara = common().characters[2];
        chara.level() = 1;
        chara.growthBase()[0] = 20;
        chara.stats()[0] = 0;
        play().vars[512 + 2 * 1] = 9;
    };
    constexpr int kOffset53 = 80 * 2 + 53;
    // 0x4C writes nothing there but recomputes the level-based values, as
    // for the other status values.
    EXPECT_EQ(runOne("0x4C 42 " + std::to_string(kOffset53) + " 1", setUp), 4);
    EXPECT_EQ(common().characters[2].stats()[0], 20);
    EXPECT_EQ(runOne("0x48 42 " + std::to_string(kOffset53) + " 1", setUp), 4);
    EXPECT_EQ(var(1), 0);
}

}  // namespace
