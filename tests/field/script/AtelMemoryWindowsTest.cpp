// Memory windows: console addresses, the character and object records they
// are redirected to, the special windows, and the party-order copy.
#include <gtest/gtest.h>

#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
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
    // 0x4C into the fourteen console ints; the image keeps its bytes there.
    EXPECT_EQ(runOne("0x4C 44 0x30 1", nine), 4);
    EXPECT_EQ(common().scriptConsoleInts[0], 9);
    EXPECT_EQ(state->image->read8(0x20830), 0);
    EXPECT_EQ(runOne("0x4C 44 0x3D 1", nine), 4);
    EXPECT_EQ(common().scriptConsoleInts[13], 9);
    EXPECT_EQ(runOne("0x4C 44 0x3E 1", nine), 4);  // past the ints: the image
    EXPECT_EQ(state->image->read8(0x2083E), 9);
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

}  // namespace
