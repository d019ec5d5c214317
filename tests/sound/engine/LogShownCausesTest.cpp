// The log's memory of the faults it has shown: fixed in size, it must keep
// a fault that comes back however many others come between (up to its
// capacity), forget one that stopped two generations ago, and rarely take
// a fault never shown for a shown one.
#include "sound/engine/Log.h"
#include "sound/engine/LogRepeatLimit.h"
#include "sound/engine/LogShownCauses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TAVO::Sd::LogRepeatLimit;
using TAVO::Sd::LogShownCauses;

constexpr int kGenerationCauses = LogShownCauses::kCapacity;

// The key of the n-th fault of a damaged bank, as the log makes it.
uint64_t ShownCauseNumber(int n) {
    std::string name = "no track in sound ";
    // Letters only: the key takes digits for a number.
    for (int letter = 0; letter < 5; ++letter, n /= 20) name += static_cast<char>('g' + n % 20);
    return LogRepeatLimit::CauseOf(TAVO::Sd::kLogWarn, name);
}

// One fault shown once in every LogShownCauses::kCapacity others stays known through many
// generations; a fault not shown for two generations is forgotten (bar a
// rare false "seen"), and Clear forgets them all.
TEST(LogShownCausesTest, AFaultComingBackStaysKnownAndOneThatStoppedIsForgotten) {
    LogShownCauses shown;
    const uint64_t comesBack = ShownCauseNumber(0);
    EXPECT_FALSE(shown.Contains(comesBack));
    int next = 1;
    shown.Add(comesBack);
    // The faults that stop: shown once, at the start.
    constexpr int kStopped = 100;
    for (int k = 0; k < kStopped; ++k) shown.Add(ShownCauseNumber(next++));
    for (int round = 0; round < 6; ++round) {
        for (int k = 0; k < kGenerationCauses - 1; ++k) shown.Add(ShownCauseNumber(next++));
        EXPECT_TRUE(shown.Contains(comesBack)) << round;
        shown.Add(comesBack);
    }
    int stillKnown = 0;
    for (int k = 1; k <= kStopped; ++k) stillKnown += shown.Contains(ShownCauseNumber(k));
    EXPECT_LE(stillKnown, 1);
    shown.Clear();
    EXPECT_FALSE(shown.Contains(comesBack));
    EXPECT_FALSE(shown.Contains(ShownCauseNumber(next - 1)));
}

// With both generations full, a fault never shown is taken for a shown one
// less than once in 10,000; every fault shown in them is known.
TEST(LogShownCausesTest, AFalseSeenIsRareWhenFull) {
    LogShownCauses shown;
    constexpr int kShown = 2 * kGenerationCauses;
    for (int n = 0; n < kShown; ++n) shown.Add(ShownCauseNumber(n));
    int lost = 0;
    for (int n = 0; n < kShown; ++n) lost += !shown.Contains(ShownCauseNumber(n));
    EXPECT_EQ(lost, 0);
    constexpr int kNever = 100'000;
    int falseSeen = 0;
    for (int n = kShown; n < kShown + kNever; ++n) falseSeen += shown.Contains(ShownCauseNumber(n));
    EXPECT_LE(falseSeen, kNever / 10'000) << falseSeen;
}

}  // namespace
