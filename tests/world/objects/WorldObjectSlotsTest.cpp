// The world's object slots (spawn search, inherited bytes, script banks, a
// full table) and the sprite list's display order and its 64-record limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/LogLines.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

using worldobj::fieldAddress;
using worldobj::recordOffset;

constexpr uint32_t kBusyRoutine = 0x1234;
constexpr uint32_t kNewRoutine = 0x2F94;
constexpr uint32_t kSpawnBias = 0xE040;

class WorldObjectSlotsTest : public ::testing::Test {
protected:
    void take(int k) { t.image->write16(fieldAddress(recordOffset(k), worldobj::kRoutine), kBusyRoutine); }
    std::vector<uint8_t> records() {
        std::vector<uint8_t> out(64 * 64);
        t.image->readBytes(worldimage::kObjectRecords, out.data(), out.size());
        return out;
    }

    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldObjectSlotsTest, WorkerSpawnTakesTheFirstFreeSlotAndInheritsBytesFiveOn) {
    worldobj::clearObjectSlots(w);
    for (int k = 4; k <= 9; ++k) take(k);
    // The spawning object is slot 2, with every byte of its record set.
    const uint32_t current = recordOffset(2);
    for (uint32_t b = 0; b < 64; ++b) t.image->write8(fieldAddress(current, b), 0x40 + b);
    t.image->write16(worldimage::kCurrentObject, current);
    // Slot 10 holds a stale age and state from an earlier object.
    t.image->write16(fieldAddress(0xDB0, worldobj::kAge), 77);
    t.image->write8(fieldAddress(0xDB0, worldobj::kState), 5);
    w.argX() = kNewRoutine;
    worldobj::spawnWorkerObject(w);
    EXPECT_EQ(static_cast<uint32_t>(w.argX()), 0xDB0 + kSpawnBias);
    EXPECT_EQ(t.image->read16(fieldAddress(0xDB0, worldobj::kRoutine)), kNewRoutine);
    EXPECT_EQ(t.image->read16(fieldAddress(0xDB0, worldobj::kAge)), 0u);
    EXPECT_EQ(t.image->read8(fieldAddress(0xDB0, worldobj::kState)), 0u);
    for (uint32_t b = 5; b < 64; ++b) EXPECT_EQ(t.image->read8(fieldAddress(0xDB0, b)), 0x40 + b) << b;
}

TEST_F(WorldObjectSlotsTest, ScriptObjectsConvertTheirBankAndReservedOnesUseSlotsZeroToThree) {
    struct Case {
        uint32_t consoleBank;
        uint32_t imageBank;
    };
    const Case cases[] = {{0x7F, 1}, {0xF6, 5}, {0xC2, 3}, {0x01, 1}, {0x05, 5}};
    for (const Case& c : cases) {
        worldobj::clearObjectSlots(w);
        t.image->write8(fieldAddress(recordOffset(4), 0x0A), 9);  // a stale step counter
        w.argA() = static_cast<int32_t>(c.consoleBank);
        w.argX() = 0x1234;
        worldobj::startScriptObject(w);
        const uint32_t slot = recordOffset(4);
        EXPECT_EQ(t.image->read16(fieldAddress(slot, worldobj::kRoutine)), 0x0F63u) << c.consoleBank;
        EXPECT_EQ(t.image->read16(fieldAddress(slot, worldobj::kScriptAddress)), 0x1234u);
        EXPECT_EQ(t.image->read8(fieldAddress(slot, worldobj::kScriptBank)), c.imageBank) << c.consoleBank;
        EXPECT_EQ(t.image->read8(fieldAddress(slot, 0x0A)), 0u);
    }
    worldobj::clearObjectSlots(w);
    take(0);
    w.argA() = 0x7F;
    w.argX() = 0x0400;
    worldobj::startReservedScriptObject(w);
    EXPECT_EQ(t.image->read16(fieldAddress(recordOffset(1), worldobj::kRoutine)), 0x0F63u);
    EXPECT_EQ(t.image->read16(fieldAddress(recordOffset(4), worldobj::kRoutine)), 0u);
}

TEST_F(WorldObjectSlotsTest, AFullSlotRangeSpawnsAndWritesNothing) {
    worldobj::clearObjectSlots(w);
    for (int k = 4; k < 64; ++k) take(k);
    const std::vector<uint8_t> before = records();
    w.argX() = kNewRoutine;
    worldobj::spawnWorkerObject(w);
    EXPECT_EQ(w.argX(), 0);
    w.argA() = 0x7F;
    w.argX() = 0x0400;
    worldobj::startScriptObject(w);
    EXPECT_EQ(records(), before);
    // The reserved range is separate: slots 0..3 are still free.
    worldobj::startReservedScriptObject(w);
    EXPECT_EQ(t.image->read16(fieldAddress(recordOffset(0), worldobj::kRoutine)), 0x0F63u);
}

// A damaged script that starts scripts every frame while the slots are full:
// one line per script that cannot start, however often it is asked.
TEST_F(WorldObjectSlotsTest, AScriptWithNoFreeSlotIsLoggedOncePerScript) {
    testsupport::freshLogOnce();
    worldobj::clearObjectSlots(w);
    for (int k = 4; k < 64; ++k) take(k);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 30; ++frame) {
        for (const uint32_t offset : {0x0400u, 0x0520u}) {
            w.argA() = 0x7F;
            w.argX() = static_cast<int32_t>(offset);
            worldobj::startScriptObject(w);
        }
    }
    const std::vector<std::string> expected = {
        "world: no free object slot for the script at 01:0400; not started",
        "world: no free object slot for the script at 01:0520; not started",
    };
    EXPECT_EQ(testsupport::logLines(testing::internal::GetCapturedStderr()), expected);
}

// The sprite list, walked from the active anchor: the object slot whose
// sprite each record shows (by its X).
std::vector<uint32_t> activeList(MemoryImage& m) {
    std::vector<uint32_t> out;
    uint32_t r = m.read16(0x29502);
    for (int guard = 0; r != 0x9500 && guard < 100; ++guard) {
        out.push_back(m.read16(0x20000 + r + 4));
        r = m.read16(0x20000 + r + 2);
    }
    return out;
}

TEST_F(WorldObjectSlotsTest, SpritesGoFrontThenByFallingYInQueueOrderThenEnd) {
    struct Sprite {
        uint32_t x;  // names the sprite
        uint32_t y;
        uint32_t attribute;
        uint32_t extra;
    };
    const Sprite sprites[] = {
        {1, 50, 0, 0},       // plain
        {2, 80, 0, 0},       // lower on screen: before 1
        {3, 10, 1, 0},       // front
        {4, 50, 0, 0},       // same Y as 1: after it
        {5, 200, 0, 0x8000}, // end, whatever its Y
        {6, 0, 1, 0},        // front, after the earlier front sprite
        {7, 60, 0, 0},       // between 2 and 1
    };
    worldobj::initSpriteLinks(w);
    worldobj::resetSpriteLinks(w);
    const uint32_t object = recordOffset(5);
    t.image->write16(worldimage::kCurrentObject, object);
    for (const Sprite& s : sprites) {
        t.image->write16(fieldAddress(object, worldobj::kPosX), s.x);
        t.image->write16(fieldAddress(object, worldobj::kPosY), s.y);
        t.image->write8(fieldAddress(object, worldobj::kSpriteAttr), s.attribute);
        t.image->write16(fieldAddress(object, 0x10), s.extra);
        worldobj::queueObjectSprite(w);
    }
    EXPECT_EQ(activeList(*t.image), (std::vector<uint32_t>{3, 6, 2, 7, 1, 4, 5}));
    // The next step starts with an empty list.
    worldobj::resetSpriteLinks(w);
    EXPECT_TRUE(activeList(*t.image).empty());
}

TEST_F(WorldObjectSlotsTest, ASixtyFifthSpriteIsDroppedAndTheListStaysWhole) {
    worldobj::initSpriteLinks(w);
    worldobj::resetSpriteLinks(w);
    const uint32_t object = recordOffset(5);
    t.image->write16(worldimage::kCurrentObject, object);
    for (uint32_t i = 0; i < 65; ++i) {
        t.image->write16(fieldAddress(object, worldobj::kPosX), i);
        t.image->write16(fieldAddress(object, worldobj::kPosY), 100);
        worldobj::queueObjectSprite(w);
    }
    const std::vector<uint32_t> list = activeList(*t.image);
    ASSERT_EQ(list.size(), 64u);
    EXPECT_EQ(list.front(), 0u);
    EXPECT_EQ(list.back(), 63u);
    // The free anchor points at itself: the free list is empty, not broken.
    EXPECT_EQ(t.image->read16(0x29506), 0x9504u);
    EXPECT_EQ(t.image->read16(0x29504), 0x9504u);
}

TEST_F(WorldObjectSlotsTest, CorruptedLinksDoNotHoldTheQueue) {
    worldobj::initSpriteLinks(w);
    worldobj::resetSpriteLinks(w);
    const uint32_t object = recordOffset(5);
    t.image->write16(worldimage::kCurrentObject, object);
    for (uint32_t i = 0; i < 2; ++i) {
        t.image->write16(fieldAddress(object, worldobj::kPosX), i);
        t.image->write16(fieldAddress(object, worldobj::kPosY), 100);
        worldobj::queueObjectSprite(w);
    }
    // The second sprite's next link points back at the first: a ring
    // without the anchor, which a walk by Y would follow for ever.
    const uint32_t first = t.image->read16(0x29502);
    const uint32_t second = t.image->read16(0x20000 + first + 2);
    t.image->write16(0x20000 + second + 2, first);
    t.image->write16(fieldAddress(object, worldobj::kPosX), 9);
    t.image->write16(fieldAddress(object, worldobj::kPosY), 0);
    worldobj::queueObjectSprite(w);
    // The sprite went in before the anchor, at the end.
    const uint32_t last = t.image->read16(0x29500);
    EXPECT_EQ(t.image->read16(0x20000 + last + 4), 9u);
}

}  // namespace
