// The scroll of the battle's three background layers each frame (the
// field's layer positions, the shake offsets, the event layer of channel 0
// and the per-line-group offsets of the third layer), and the field's own
// automatic scrolling of its second and third layers, which goes on under
// the fight.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "core/map/Work20000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/WordMath.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"

namespace blayerscroll {

// Background line modes (image 0x2AA92).
constexpr uint32_t kModeField = 0;        // all three layers follow the field
constexpr uint32_t kModeEventLayer = 1;   // layer 3 is channel 0's event layer
constexpr uint32_t kModeLineGroups = 2;   // and its 32 line groups take their x offsets
constexpr uint32_t kModeLineGroups64 = 3;  // 64 line groups

constexpr uint32_t kLineScrollEffect = 10;  // event effect mode: the line scroll is always on
constexpr int kOriginEvents[] = {54, 60};   // mode 3: these events place the line background at the event layer
constexpr int kLayerWords = 6;              // x, y of layers 1-3
constexpr int kLayer1X = 0;                 // word indexes of the six
constexpr int kLayer1Y = 1;
constexpr int kLayer3X = 4;
constexpr int kLayer3Y = 5;
constexpr uint32_t kLayers = 3;

// The field's auto-scroll: battle layers 2 and 3 are field layers 1 and 2.
constexpr int32_t kAutoScrollLayer2 = 0x02;
constexpr int32_t kAutoScrollLayer3 = 0x04;
constexpr uint32_t kFractionMask = 0x0F;
constexpr uint32_t kNegativeFraction = 0xF0;
constexpr uint32_t kAccumulatorSign = 0x80;
constexpr int kFractionBits = 4;

uint32_t word16(int32_t v) { return static_cast<uint32_t>(v) & 0xFFFF; }

}  // namespace blayerscroll

void SceneBattle::ownUpdateLayerScroll() {
    using namespace blayerscroll;
    screen.layerScrollX = 0;
    screen.layerScrollY = 0;
    const uint32_t mode = rd8(battleimage::kBackgroundLineMode);
    const uint32_t ch0 = evimage::kChannels;
    const uint32_t eventX = rd16(ch0 + evimage::kChScrollBaseX) + rd16(ch0 + evimage::kChScrollOffsetX);
    const uint32_t eventY = rd16(ch0 + evimage::kChScrollBaseY) + rd16(ch0 + evimage::kChScrollOffsetY);
    if (mode <= kModeLineGroups64) {
        uint32_t scroll[kLayerWords];
        for (int i = 0; i < kLayerWords; ++i) {
            const uint32_t k = 2 * static_cast<uint32_t>(i);
            scroll[i] = rd16(scanimage::kFieldLayerScroll + k) + rd16(scanimage::kShakeOffsets + k);
        }
        scroll[kLayer1X] += rd16(scanimage::kLayer1ExtraX);
        scroll[kLayer1Y] += rd16(scanimage::kLayer1ExtraY);
        if (mode != kModeField) {
            scroll[kLayer3X] = eventX + rd16(scanimage::kShakeOffsets + 2 * kLayer3X);
            scroll[kLayer3Y] = eventY + rd16(scanimage::kShakeOffsets + 2 * kLayer3Y);
        }
        for (int i = 0; i < kLayerWords; ++i) wr16(scanimage::kLayerScroll + 2 * static_cast<uint32_t>(i), scroll[i] & 0xFFFF);
        const uint32_t layer3X = scroll[kLayer3X] & 0xFFFF;
        const uint32_t layer3Y = scroll[kLayer3Y] & 0xFFFF;
        int groups = scanimage::kLineGroups;
        bool groupOffsets = false;
        if (mode <= kModeEventLayer) {
            screen.layerScrollX = static_cast<int>(scroll[kLayer1X] & 0xFF);
            screen.layerScrollY = static_cast<int>(scroll[kLayer1Y] & 0xFF);
        } else {
            for (uint32_t k = 0; k < kLayers; ++k) {
                wr16(scanimage::kLineOffsetEnableCopies + 2 * k, rd16(scanimage::kLineOffsetEnables + 2 * k));
            }
            groupOffsets = rd16(scanimage::kLineOffsetEnableCopies + 2 * (kLayers - 1)) != 0;
            if (mode == kModeLineGroups64) groups *= 2;
        }
        for (int g = 0; g < groups; ++g) {
            const uint32_t at = scanimage::kLineGroupBytes * static_cast<uint32_t>(g);
            const uint32_t offset = groupOffsets ? rd16(scanimage::kLineGroupOffsets + at) : 0;
            wr16(scanimage::kLineGroupScroll + at, (layer3X + offset) & 0xFFFF);
            wr16(scanimage::kLineGroupScroll + at + 2, layer3Y);
        }
    }
    if (rd8(evimage::kEventEffectMode) == kLineScrollEffect) {
        screen.lineScrollEnabled = 1;
        return;
    }
    if (mode != kModeLineGroups && mode != kModeLineGroups64) return;
    if (rd16(scanimage::kLineOffsetEnableCopies) != 0 || rd16(scanimage::kLineOffsetEnableCopies + 2) != 0) {
        screen.lineScrollEnabled = 1;
    }
    if (rd16(scanimage::kLineOffsetEnableCopies + 2 * (kLayers - 1)) == 0) return;
    screen.lineScrollEnabled = 1;
    const int e = static_cast<int>(rd16(battleimage::kBattleEventId) & 0xFF);
    if (mode == kModeLineGroups64 && (e == kOriginEvents[0] || e == kOriginEvents[1])) {
        screen.lineOffsetX = -signed16(static_cast<uint32_t>(eventX));
        screen.lineOffsetY = -signed16(static_cast<uint32_t>(eventY));
    }
}

void SceneBattle::ownScrollFieldLayers() {
    using namespace blayerscroll;
    FieldScrollData& s = gameWork->fieldScrollData;
    struct Axis {
        int32_t flag;
        int32_t speed;
        int32_t& accumulator;
        int32_t& scroll;
    };
    const Axis axes[] = {
        {kAutoScrollLayer2, s.battleLayer1SpeedX, s.battleSubPixel[0], s.battleFineX[1]},
        {kAutoScrollLayer2, s.battleLayer1SpeedY, s.battleSubPixel[1], s.battleFineY[1]},
        {kAutoScrollLayer3, s.battleLayer2SpeedX, s.battleSubPixel[2], s.battleFineX[2]},
        {kAutoScrollLayer3, s.battleLayer2SpeedY, s.battleSubPixel[3], s.battleFineY[2]},
    };
    uint32_t mirror = kFieldLayer2X;
    for (const Axis& a : axes) {
        const uint32_t at = mirror;
        mirror += 2;
        if ((s.scrollFlags & a.flag) == 0) continue;
        const uint32_t sum = static_cast<uint32_t>(a.accumulator + a.speed) & 0xFF;
        const bool negative = (sum & kAccumulatorSign) != 0;
        // The whole part of the signed 4.4 sum, truncated toward zero.
        const int32_t whole = negative ? -static_cast<int32_t>((0x100 - sum) >> kFractionBits)
                                       : static_cast<int32_t>(sum >> kFractionBits);
        a.scroll = static_cast<int32_t>(word16(a.scroll + whole));
        wr16(at, static_cast<uint32_t>(a.scroll));
        const uint32_t fraction = sum & kFractionMask;
        a.accumulator = fraction == 0 ? 0 : static_cast<int8_t>(negative ? fraction | kNegativeFraction : fraction);
    }
}
