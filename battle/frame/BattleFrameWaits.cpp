// The waits of the translated battle routines: a number of frames, until the
// battle event scripts are idle, and a battle event played to its end. Each
// frame runs the plain frame body, so the command input keeps working.
#include <cstdint>
#include <cstdio>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/SceneBattle.h"

namespace bwaits {

// A battle event that never reports idle (a damaged event script) ends the
// wait after a minute of frames instead of holding the battle forever.
constexpr int kEventWaitLimit = 60 * 60;

// Runs frames while the event busy count is set, each the plain frame body
// and, when asked, the frame wait after it.
void waitWhileBusy(SceneBattle& b, bool withFrameWait) {
    int frames = 0;
    while (b.rd8(battleimage::kEventBusyCount) != 0) {
        if (frames++ >= kEventWaitLimit) {
            std::fprintf(stderr, "battle: battle event did not end within %d frames; going on\n", kEventWaitLimit);
            return;
        }
        b.endPlainFrame();
        if (withFrameWait) b.waitFrame();
    }
}

}  // namespace bwaits

void SceneBattle::waitFrames(int count) {
    const int n = count & 0xFF;
    for (int i = 0; i < n; ++i) endPlainFrame();
}

void SceneBattle::waitBattleEventIdle() { bwaits::waitWhileBusy(*this, false); }

void SceneBattle::runBattleEventAndWait() {
    const int id = scratch[battleslot::kValue];
    waitBattleEventIdle();
    setBattleEvent(id);
    startEventScripts();
    wr8(battleimage::kEventBusyCount, rd8(battleimage::kEventBusyCount) + 1);
    bwaits::waitWhileBusy(*this, true);
}
