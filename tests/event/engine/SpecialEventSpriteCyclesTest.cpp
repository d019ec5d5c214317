// Frame routine 0x5221 through the frame dispatch: the player's cycle wins
// over the rival's, the flags' other bits stay, and nothing changes while
// neither record has finished a cycle.
#include <gtest/gtest.h>

#include "event/engine/SpecialEventImpl.h"
#include "tests/event/EventTestWork.h"

namespace {

TEST(SpecialEventSpriteCycles, FinishedCyclesFoldIntoTheFlags) {
    struct Case {
        int player;
        int rival;
        int flagsBefore;
        int flagsAfter;
        int playerAfter;
        int rivalAfter;
        bool counterCleared;
    };
    for (const Case c : {Case{1, 1, 0x0C, 0x0D, 0, 1, true}, Case{0, 3, 0x0D, 0x0E, 0, 0, true},
                         Case{0, 0, 0x0F, 0x0F, 0, 0, false}}) {
        eventtest::EventTestWork state;
        SpecialEventImpl event;
        state.image->write8(0x2E0AA, static_cast<uint32_t>(c.player));
        state.image->write8(0x2E0AC, static_cast<uint32_t>(c.rival));
        state.image->write8(0x2E039, 9);
        event.routineFlags = c.flagsBefore;
        event.frameRoutine(0x5221);
        EXPECT_EQ(event.routineFlags, c.flagsAfter);
        EXPECT_EQ(static_cast<int>(state.image->read8(0x2E0AA)), c.playerAfter);
        EXPECT_EQ(static_cast<int>(state.image->read8(0x2E0AC)), c.rivalAfter);
        EXPECT_EQ(state.image->read8(0x2E039) == 0, c.counterCleared);
    }
}

}  // namespace
