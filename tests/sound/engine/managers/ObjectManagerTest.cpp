/*
 * Exercises the slot manager template with a small test object. Construct fills a free slot and
 * writes a handle of type, slot and serial; Get resolves it only while all three fit. Objects
 * leave through the Update predicate, Destroy or Finalize, and a counter shared with the fixture
 * shows that their destructors ran.
 */
#include "sound/engine/managers/ObjectManager.h"
#include "tests/sound/SoundTestHooks.h"

#include <gtest/gtest.h>

namespace {

using namespace TAVO::Sd;
using soundtest::Hooks;

struct Thing : VonaObject<0, 16> {
    explicit Thing(const VonaHandle& h, int* alive = nullptr) : handle(h), counter(alive) {
        if (counter != nullptr) {
            ++*counter;
        }
    }
    ~Thing() override {
        if (counter != nullptr) {
            --*counter;
        }
    }
    const VonaHandle& GetHandle() const { return handle; }
    VonaHandle handle;
    int* counter;
    bool finished = false;
    // Raises the alignment of the whole type to 16, which the address check in the test relies on.
    alignas(16) float lanes[8] = {};
};

class ObjectManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Memory::SetHooks(Hooks::Malloc, Hooks::Free); }
    void TearDown() override {
        // The test leaves one object behind, so a zero count here shows that Finalize destroys
        // what remains.
        manager_.Finalize();
        EXPECT_EQ(alive_, 0);
        EXPECT_EQ(Hooks::live.load(), 0);
    }
    ObjectManager<Thing, kHandleVoice> manager_;
    int alive_ = 0;
};

TEST_F(ObjectManagerTest, SlotsSerialsAndStaleHandles) {
    EXPECT_EQ(manager_.Initialize(0, sizeof(Thing), alignof(Thing)), -1);
    ASSERT_EQ(manager_.Initialize(2, sizeof(Thing), alignof(Thing)), 0);
    VonaHandle a, b, c;
    Thing* first = manager_.Construct<Thing>(&a, &alive_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    EXPECT_EQ(a.GetType(), kHandleVoice);
    EXPECT_EQ(a.GetSlot(), 0);
    EXPECT_EQ(a.GetSerial(), 1u);
    ASSERT_NE(manager_.Construct<Thing>(&b, &alive_), nullptr);
    EXPECT_EQ(manager_.Construct<Thing>(&c, &alive_), nullptr);  // full
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(manager_.Get(a), first);

    first->finished = true;
    manager_.Update([](Thing* thing) { return thing->finished; });
    EXPECT_EQ(manager_.GetUsedCount(), 1);
    EXPECT_EQ(manager_.Get(a), nullptr);
    ASSERT_NE(manager_.Construct<Thing>(&c, &alive_), nullptr);
    EXPECT_EQ(c.GetSlot(), 0);  // the slot comes back with a new serial
    // The first two objects took serials 1 and 2, and the refused third took none.
    EXPECT_EQ(c.GetSerial(), 3u);
    EXPECT_EQ(manager_.Get(a), nullptr);
    // Slot and serial are those of the live c, so the type alone makes this fail.
    EXPECT_EQ(manager_.Get(VonaHandle::Make(kHandleTrack, 0, 3)), nullptr);
    EXPECT_EQ(manager_.Get(VonaHandle::Make(kHandleVoice, 7, 3)), nullptr);

    int visited = 0;
    manager_.ForEach([&](Thing*) { ++visited; });
    EXPECT_EQ(visited, 2);
    // Destroys at once, without an Update pass, and leaves only c alive.
    manager_.Destroy(manager_.Get(b));
    EXPECT_EQ(manager_.GetUsedCount(), 1);
    EXPECT_EQ(alive_, 1);
}

}  // namespace
