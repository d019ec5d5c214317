// Per-frame steps of the battle events' pictures: the event graphics page
// and frame the scripts' frame bytes ask for, the frame-animation timer the
// battle flow starts, and the line wave table of maps that ripple their
// background.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "core/map/Work2A000.h"

namespace beventframes {

// Frame-animation modes (image 0x2AA1E).
constexpr uint32_t kAnimationOff = 0;
constexpr uint32_t kAnimationStart = 0xFF;    // starts mode 1 and clears the effect mode
constexpr uint32_t kAnimationTimed = 0x80;    // 0x80-0xFE: count down, then end the effect
constexpr uint32_t kAnimationRunning = 1;     // 1-0x7F: count down, then effect mode 2
constexpr uint32_t kEffectModeAnimated = 2;

// Frame words 0x2E00-0x2FFF change the page but keep the frame shown.
constexpr uint32_t kKeepFrameFirst = 0x2E00;
constexpr uint32_t kKeepFrameLast = 0x2FFF;
constexpr uint32_t kFrameWordPerFrame = 512;  // frame byte n leaves n << 9
constexpr int kPageBytes = 1024;               // one event graphics page
constexpr uint32_t kPageMask = 3;              // pages 0-3

constexpr uint32_t kWaveWindowMask = 0x7C;  // the window over the source moves 4 bytes every 4 frames

}  // namespace beventframes

void SceneBattle::ownStepFrameAnimation() {
    using namespace beventframes;
    const uint32_t mode = rd8(battleimage::kFrameAnimationMode);
    if (mode == kAnimationOff) return;
    if (mode == kAnimationStart) {
        wr8(battleimage::kFrameAnimationMode, kAnimationRunning);
        wr8(evimage::kEventEffectMode, 0);
        return;
    }
    const uint32_t countdown = rd8(scanimage::kFrameAnimationCountdown);
    if (mode >= kAnimationTimed) {
        const uint32_t left = (countdown - 1) & 0xFF;
        wr8(scanimage::kFrameAnimationCountdown, left);
        if (left == 0) {
            wr8(evimage::kEventEffectMode, 0);
            wr8(battleimage::kFrameAnimationMode, kAnimationOff);
        }
        return;
    }
    if (countdown == 0) {
        wr8(battleimage::kFrameAnimationMode, kAnimationOff);
        return;
    }
    wr8(scanimage::kFrameAnimationCountdown, countdown - 1);
    if (countdown == 1) wr8(evimage::kEventEffectMode, kEffectModeAnimated);
}

void SceneBattle::ownApplyEventFrame() {
    using namespace beventframes;
    if (rd8(evimage::kFrameRequests) == 0) return;
    wr8(evimage::kFrameRequests, 0);
    const uint32_t page = rd8(evimage::kEventPage);
    wr8(evimage::kEventPage, 0);
    const uint32_t frameWord = rd16(evimage::kFrameWord);
    if (page != rd8(scanimage::kShownPage)) {
        wr8(scanimage::kShownPage, page);
    } else if (frameWord == rd16(scanimage::kShownFrameWord)) {
        return;
    }
    wr16(scanimage::kShownFrameWord, frameWord);
    if (frameWord < kKeepFrameFirst || frameWord > kKeepFrameLast) {
        screen.backgroundFrame = static_cast<int>(frameWord / kFrameWordPerFrame);
    }
    // Scripts name pages 0-3; a larger page byte takes its low two bits.
    screen.eventPageBase = kPageBytes * static_cast<int>(page & kPageMask);
}

void SceneBattle::ownUpdateLineWaveTable() {
    using namespace beventframes;
    if (rd8(scanimage::kLineWaveClear) != 0) {
        image->fill(scanimage::kLineWaveTable, 0, scanimage::kLineWaveBytes);
        wr8(scanimage::kLineWavePhase, 0);
        wr8(scanimage::kLineWaveClear, 0);
        return;
    }
    const uint32_t phase = rd8(scanimage::kLineWavePhase);
    wr8(scanimage::kLineWavePhase, phase + 1);
    const uint32_t k = phase & kWaveWindowMask;
    for (uint32_t i = 0; i < static_cast<uint32_t>(scanimage::kLineWaveBytes); ++i) {
        wr8(scanimage::kLineWaveTable + i, rd8(scanimage::kLineWaveSource + k + i));
    }
}
