// The end of a battle as the outro runs it: the event wait holds while a
// battle event is still busy, and the clean-up clears the battle's flag.
#include <gtest/gtest.h>

#include "battle/flow/BattleOutro.h"
#include "core/state/BattleData.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;

// The wait ends on the frame the busy word drops, whichever frame that is.
TEST(BattleOutroTest, EventWaitHoldsWhileTheBusyWordIsSet) {
    for (const int busyFrames : {1, 4, 9}) {
        BattleHarness h;
        BattleWork& work = h.game().battleData.work;
        work.eventBusy = 1;
        h.battle->onFrame = [&] {
            if (h.battle->framesWaited == busyFrames) work.eventBusy = 0;
        };
        bflow::waitEventsIdle(*h.battle);
        EXPECT_EQ(h.battle->framesWaited, busyFrames) << "busy for " << busyFrames << " frames";
        EXPECT_EQ(work.eventBusy, 0);
    }
}

TEST(BattleOutroTest, ReleasingTheTablesClearsTheBattleFlag) {
    BattleHarness h;
    BattleData& data = h.game().battleData;
    data.battleFlag = 1;
    bflow::releaseBattleTables(*h.battle);
    EXPECT_EQ(data.battleFlag, 0);
}

}  // namespace
