// The window part of the event-script runner, run every frame while an
// event runs. The per-line window intervals come with the scanline
// effects; until then the window line buffer keeps what it holds and only
// the event's colour effect and screen set-up run, for the window mode the
// window setting bytes give.
#include <cstdint>

#include "battle/BattleEventAddresses.h"
#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"

namespace bevwindow {

constexpr int kNoWindowEvent = 102;  // this event has no colour effect
constexpr uint32_t kLowNibble = 0x0F;

}  // namespace bevwindow

void SceneBattle::buildWindowLines() {
    const int e = static_cast<int>(rd16(battleimage::kBattleEventId) & 0xFF);
    int m = static_cast<int>(rd8(evimage::kWindowSetting2));
    if (m == 0) {
        const uint32_t setting = rd8(evimage::kWindowSetting1);
        m = static_cast<int>((setting & bevwindow::kLowNibble) != 0 ? setting & bevwindow::kLowNibble : setting >> 4);
    }
    if (e != bevwindow::kNoWindowEvent) applyEventColorMath();
    configureEventScreen(e, m);
}
