// The turn the event pictures take from the view angle word: the whirlpool's
// rotating copy, the falling meteor, the globes and the rotated ground all
// turn by it, so a quarter of the word's circle must give a quarter turn and
// not the 0 that whole-number division would leave.
#include "event/engine/ViewAngle.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewAngleTest, TheWordTurnsFromAHalfTurnInRealDegrees) {
    const struct {
        uint32_t word;
        float degrees;
    } cases[] = {
        {0x200, 0.0f},        // the half turn is the start
        {0x201, 0.3516f},     // one unit: 64 / 65535 of a circle
        {0x300, 90.0014f},    // a quarter of the word's circle
        {0x400, 180.0027f},
        {0x1FF, 359.6539f},   // one unit short of a whole turn
        {0x100, 270.0041f},
        {0x600, 0.0f},        // bits above a turn count for nothing
        {0xFFFF0300, 90.0014f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(specialevent::viewAngleDegrees(c.word), c.degrees, 1e-3f) << std::hex << c.word;
    }
}

}  // namespace
