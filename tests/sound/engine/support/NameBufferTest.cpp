/*
 * Tests small engine helpers one by one: reusable name buffers, log lines, packed handles and
 * random generators. The name buffers and the shared generators are static and outlast a test, so
 * the name test finalizes the buffers and the random test seeds the engine's generator before
 * reading it.
 */
#include "sound/engine/Log.h"
#include "sound/engine/VonaHandle.h"
#include "sound/engine/support/Memory.h"
#include "sound/engine/support/NameBuffer.h"
#include "sound/engine/support/Random.h"
#include "tests/sound/SoundTestHooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace TAVO::Sd;

TEST(NameBufferTest, ReusesReleasedNodesAndRefusesLongNames) {
    Memory::SetHooks(soundtest::Hooks::Malloc, soundtest::Hooks::Free);
    char* a = NameBuffer::Acquire("alpha");
    char* b = NameBuffer::Acquire("beta");
    char* c = NameBuffer::Acquire("gamma");
    ASSERT_TRUE(a && b && c);
    // The node goes to the free list, and the next Acquire takes it from there, which is why d
    // gets b's address.
    NameBuffer::Release(b);
    EXPECT_EQ(NameBuffer::GetUsedCount(), 2);
    EXPECT_EQ(NameBuffer::GetFreeCount(), 1);
    EXPECT_EQ(b[0], '\0');  // zeroed on release
    char* d = NameBuffer::Acquire("delta");
    EXPECT_EQ(d, b);
    EXPECT_STREQ(d, "delta");
    NameBuffer::Release("not a buffer");  // ignored
    EXPECT_EQ(NameBuffer::GetUsedCount(), 3);

    // A buffer holds 255 characters and the terminator; a longer name is refused with null, not
    // cut.
    const std::string longest(255, 'x');
    char* e = NameBuffer::Acquire(longest.c_str());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::string(e), longest);
    const std::string tooLong(256, 'y');
    EXPECT_EQ(NameBuffer::Acquire(tooLong.c_str()), nullptr);
    EXPECT_EQ(NameBuffer::Acquire(nullptr), nullptr);

    // Frees the buffers still held as well, so a, c, d and e are dead from here on.
    NameBuffer::Finalize();
    EXPECT_EQ(NameBuffer::GetUsedCount(), 0);
    EXPECT_EQ(Memory::GetBlockCount(0), 0);
}

TEST(EngineLogTest, TagsLevelsAndCutsLongLines) {
    soundtest::LogCapture capture;
    VONA_LOG_INFO("%s version %X", "release", 0x17);
    VONA_LOG_WARN("careful");
    VONA_LOG_ERROR("broken %d", 3);
    const std::string longText(400, 'z');
    VONA_LOG_INFO("%s", longText.c_str());
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[vona][info]release version 17\n");
    EXPECT_EQ(lines[1], "[vona][!warn!]careful\n");
    EXPECT_EQ(lines[2], "[vona][!!error!!]broken 3\n");
    // The tag counts too: [vona][info] takes 12 of the 254 characters, which leaves 242 of the 400
    // letters.
    EXPECT_EQ(lines[3].size(), 255u);  // 254 characters and the newline
    EXPECT_EQ(lines[3].back(), '\n');
}

TEST(VonaHandleTest, ComposesWordsAndIndexedHandles) {
    const VonaHandle h = VonaHandle::Make(kHandleSound, 0x1234, 0x89ABCDEF);
    EXPECT_EQ(h.GetType(), 2);
    EXPECT_EQ(h.GetSlot(), 0x1234);
    EXPECT_EQ(h.GetSerial(), 0x89ABCDEFu);
    // The low word is the slot above the type, 0x1234 << 16 | 2; the serial is the high word.
    EXPECT_EQ(h.ToU64(), 0x89ABCDEF12340002ULL);
    EXPECT_FALSE(h.IsEmpty());
    EXPECT_TRUE(VonaHandle().IsEmpty());
    // The type moves to the upper half of w0 and the index keeps its low 16 bits, so 0x10005
    // becomes 5.
    const VonaHandle indexed = h.MakeIndexed(0x10005);
    EXPECT_EQ(indexed.w0, 0x00020005u);
    EXPECT_EQ(indexed.w1, 0u);
}

TEST(EngineRandomTest, SeededFifteenBitSequences) {
    Random a(42), b(42);
    bool sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Next();
        EXPECT_EQ(x, b.Next());
        EXPECT_GE(x, 0);
        EXPECT_LE(x, Random::kMax);
        // Values above 0x4000 need the highest of the 15 bits, so this proves that it gets set.
        sawHigh = sawHigh || x > 0x4000;
        const float u = a.NextUnit();
        // NextUnit advances the state, so b must make the same call to stay in step with a.
        b.NextUnit();
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
    }
    EXPECT_TRUE(sawHigh);
    // The game generator's arithmetic: from a state of 1 the sequence
    // starts 41, 18467, 6334.
    Random game(1);
    for (const int expected : {41, 18467, 6334}) {
        EXPECT_EQ(game.Next(), expected);
    }
    // The velvet-noise generator does not move the engine's sequence.
    Random::Engine().Seed(7);
    const int first = Random::Engine().Next();
    Random::Engine().Seed(7);
    Random::VelvetNoise().Seed(99);
    Random::VelvetNoise().Next();
    EXPECT_EQ(Random::Engine().Next(), first);
    // An empty range gives 0, where a plain remainder would divide by zero.
    EXPECT_EQ(a.NextBelow(0), 0);
}

}  // namespace
