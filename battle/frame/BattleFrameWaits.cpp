// The waits of the translated battle routines: a number of frames, until the
// battle event scripts are idle, and a battle event played to its end. Each
// frame runs the plain frame body, so the command input keeps working.
#include <cstdint>
#include <cstdio>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventScript.h"
#include "battle/frame/BattleFrameWaits.h"
#include "core/map/Work23000.h"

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

void bframe::waitFrames(SceneBattle& b, int count) {
    const int n = count & 0xFF;
    for (int i = 0; i < n; ++i) b.endPlainFrame();
}

void bframe::waitBattleEventIdle(SceneBattle& b) { bwaits::waitWhileBusy(b, false); }

void bframe::runBattleEventAndWait(SceneBattle& b) {
    const int id = b.scratch[battleslot::kValue];
    bframe::waitBattleEventIdle(b);
    b.setBattleEvent(id);
    bevent::startEventScripts(b);
    b.wr8(battleimage::kEventBusyCount, b.rd8(battleimage::kEventBusyCount) + 1);
    bwaits::waitWhileBusy(b, true);
}
