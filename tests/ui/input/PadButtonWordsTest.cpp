#include "ui/input/PadButtonWords.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/input/PadButton.h"

namespace {

constexpr uint32_t kWordDecide = PadButton::kDecide;
constexpr uint32_t kWordUp = PadButton::kUp;

// Frame numbers (counted from 0, the frame the button went down) on which
// the repeated word carried the held bits while `bits` was held for `frames`
// frames of `dt` seconds.
std::vector<int> repeatFrames(PadButtonWords& words, uint32_t bits, float dt, int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
        words.update(bits, dt);
        if (words.repeated() == bits) {
            out.push_back(i);
        }
    }
    return out;
}

TEST(PadButtonWordsTest, HoldingGivesPressOnceThenRepeatsOnTheGrid) {
    PadButtonWords words;
    // 0.07 s frames: ticks due at 0.4, 0.6, 0.8, 1.0, 1.2 s fall on the
    // frames ending at 0.42, 0.63, 0.84, 1.05, 1.26 s (frame 0 ends at 0.07 s
    // but starts the hold, so the timer counts from frame 1).
    words.update(kWordDecide, 0.07f);
    EXPECT_EQ(words.pressed(), kWordDecide);
    EXPECT_EQ(words.repeated(), kWordDecide);
    EXPECT_EQ(words.held(), kWordDecide);
    std::vector<int> ticks;
    for (int i = 1; i <= 18; ++i) {
        words.update(kWordDecide, 0.07f);
        EXPECT_EQ(words.pressed(), 0u) << "frame " << i;
        EXPECT_EQ(words.released(), 0u) << "frame " << i;
        if (words.repeated() != 0) {
            EXPECT_EQ(words.repeated(), kWordDecide);
            ticks.push_back(i);
        }
    }
    EXPECT_EQ(ticks, (std::vector<int>{6, 9, 12, 15, 18}));

    words.update(0, 0.07f);
    EXPECT_EQ(words.released(), kWordDecide);
    EXPECT_EQ(words.held(), 0u);
    EXPECT_EQ(words.repeated(), 0u);
    words.update(0, 0.07f);
    EXPECT_EQ(words.released(), 0u);
}

TEST(PadButtonWordsTest, ChangingAnyBitRestartsTheDelayForTheWholeWord) {
    PadButtonWords words;
    words.update(kWordUp, 0.1f);
    words.update(kWordUp, 0.35f);  // 0.35 s into the hold, no tick yet
    EXPECT_EQ(words.repeated(), 0u);
    words.update(kWordUp | kWordDecide, 0.1f);  // Decide joins: only Decide is new
    EXPECT_EQ(words.pressed(), kWordDecide);
    EXPECT_EQ(words.repeated(), kWordDecide);
    EXPECT_EQ(words.repeatTimer(), 0.0f);
    words.update(kWordUp | kWordDecide, 0.3f);
    EXPECT_EQ(words.repeated(), 0u);
    words.update(kWordUp | kWordDecide, 0.15f);  // 0.45 s since the change
    EXPECT_EQ(words.repeated(), kWordUp | kWordDecide);
    words.update(kWordUp, 0.1f);  // a release restarts the delay too
    EXPECT_EQ(words.released(), kWordDecide);
    EXPECT_EQ(words.repeated(), 0u);
    EXPECT_EQ(words.repeatTimer(), 0.0f);
}

TEST(PadButtonWordsTest, ALongFrameGivesOneTickAndKeepsTheGrid) {
    PadButtonWords words;
    words.update(kWordUp, 0.02f);
    words.update(kWordUp, 1.0f);  // ticks due at 0.4, 0.6, 0.8 and 1.0 s: one given
    EXPECT_EQ(words.repeated(), kWordUp);
    // The next tick is due at 1.2 s: the frames end at 1.07, 1.14, 1.21 s.
    EXPECT_EQ(repeatFrames(words, kWordUp, 0.07f, 3), (std::vector<int>{2}));

    PadButtonWords longer;
    longer.update(kWordUp, 0.02f);
    longer.update(kWordUp, 5.03f);
    EXPECT_EQ(longer.repeated(), kWordUp);
    EXPECT_LT(longer.repeatTimer(), PadButtonWords::kRepeatDelay);
    // 5.03 s is 0.03 s past a grid point: the next is 0.17 s away.
    EXPECT_EQ(repeatFrames(longer, kWordUp, 0.1f, 2), (std::vector<int>{1}));
}

TEST(PadButtonWordsTest, NothingHeldNeverRepeatsAndKeepsTheTimerAtZero) {
    PadButtonWords words;
    for (int i = 0; i < 10; ++i) {
        words.update(0, 0.5f);
        EXPECT_EQ(words.repeated(), 0u);
        EXPECT_EQ(words.repeatTimer(), 0.0f);
    }
}

TEST(PadButtonWordsTest, ResetClearRepeatAndClearEdges) {
    PadButtonWords words;
    words.update(kWordUp, 0.1f);
    words.clearEdges();
    EXPECT_EQ(words.pressed(), 0u);
    EXPECT_EQ(words.released(), 0u);
    EXPECT_EQ(words.held(), kWordUp);
    EXPECT_EQ(words.repeated(), kWordUp);  // a scene change leaves repeated alone
    words.clearRepeat();
    EXPECT_EQ(words.repeated(), 0u);
    EXPECT_EQ(words.held(), kWordUp);

    words.update(kWordUp, 0.3f);
    words.reset();
    EXPECT_EQ(words.held(), 0u);
    EXPECT_EQ(words.repeatTimer(), 0.0f);
    // After a reset a still-held button counts as newly pressed.
    words.update(kWordUp, 0.1f);
    EXPECT_EQ(words.pressed(), kWordUp);
}

}  // namespace
