/*
 * Pins the random generator to an exact sequence, to its recurrence and to one shared sequence
 * under two threads, then compares the C-style random and time wrappers with known values and the
 * standard library. The generator tests each build their own object, so they do not affect one
 * another. The wrappers take no object, so the last test seeds them before it draws.
 */
#include "platform/RandomGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/Crt.h"

namespace {

using platform::crt::RandomGenerator;

TEST(RandomGeneratorTest, KnownSequenceFromSeedOne) {
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    // Without an argument the generator must start as if seeded with 1: 1 * 214013 + 2531011 =
    // 2745024, and shifted right by 16 bits that is 41.
    RandomGenerator generator;
    for (int value : expected) {
        EXPECT_EQ(generator.next(), value);
    }
    generator.seed(1);
    EXPECT_EQ(generator.next(), 41) << "seeding restarts the sequence";
}

TEST(RandomGeneratorTest, FollowsTheFormulaForAnySeed) {
    for (uint32_t seed : {0u, 12345u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        RandomGenerator generator(seed);
        uint32_t state = seed;
        for (int i = 0; i < 1000; ++i) {
            // Unsigned arithmetic wraps modulo 2^32, which the recurrence relies on for large
            // seeds. The mask below drops the top bit, so values stay within 0 to 32767; seed 0
            // gives 2531011 >> 16 = 38 first.
            state = state * 214013u + 2531011u;
            const int value = generator.next();
            ASSERT_EQ(value, static_cast<int>((state >> 16) & 0x7FFF)) << "seed " << seed << " step " << i;
            ASSERT_GE(value, 0);
            ASSERT_LE(value, platform::crt::kRandMax);
        }
    }
}

// Two threads drawing at once share the one sequence: together they get
// exactly the values of one thread drawing them all.
TEST(RandomGeneratorTest, ConcurrentDrawsTakeEachStepOnce) {
    constexpr int kDraws = 20000;
    RandomGenerator shared(99);
    std::vector<int> first, second;
    first.reserve(kDraws);
    second.reserve(kDraws);
    std::thread a([&] {
        for (int i = 0; i < kDraws; ++i) first.push_back(shared.next());
    });
    std::thread b([&] {
        for (int i = 0; i < kDraws; ++i) second.push_back(shared.next());
    });
    a.join();
    b.join();
    std::vector<int> drawn = first;
    drawn.insert(drawn.end(), second.begin(), second.end());
    RandomGenerator alone(99);
    std::vector<int> expected;
    for (int i = 0; i < 2 * kDraws; ++i) expected.push_back(alone.next());
    // Which thread gets which value changes from run to run, so only the sorted values can be
    // compared.
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
}

TEST(CrtTest, GameGeneratorAndTime) {
    platform::crt::srand(1);
    EXPECT_EQ(platform::crt::rand(), 41);
    EXPECT_EQ(platform::crt::rand(), 18467);

    // The C library's time() reads a coarse clock that can lag the system
    // clock by a tick across a second's edge: bracket with the fine one.
    const auto epochSeconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const int64_t before = epochSeconds();
    const int64_t now = platform::crt::time64();
    const int64_t after = epochSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);

    std::tm local{};
    ASSERT_TRUE(platform::crt::localTime(now, local));
    std::tm expected{};
    const std::time_t t = static_cast<std::time_t>(now);
    localtime_r(&t, &expected);
    EXPECT_EQ(local.tm_year, expected.tm_year);
    EXPECT_EQ(local.tm_yday, expected.tm_yday);
    EXPECT_EQ(local.tm_min, expected.tm_min);
}

}  // namespace
