// The wave ops of the scanline table: a double sine wave laid over the
// line offsets of buffer A (column 0 horizontal, column 1 vertical), about
// channel 0's event layer or a per-line base table, calmed by a damping
// counter that each run raises.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/layers/BattleLayerShake.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/layers/BattleScanlineWaves.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2C000.h"
#include "core/map/Work2E000.h"

namespace bscanwaves {

using namespace scanimage;

constexpr uint32_t kCalmAmplitude = 0x60;  // amplitude with no damping
constexpr uint32_t kNegativeHalf = 0x80;   // angles 0x80-0xFF take the product negated
constexpr uint32_t kLinePairs = 106;       // lines 0-211, two per pass
constexpr uint32_t kSteppedPhaseStart = 0xA8;
constexpr uint32_t kBaseTableStride = 8;

struct WaveSetup {
    uint32_t t1, t2;  // angles at pass 0
    uint32_t m1, m2;  // amplitudes
    bool baseTable;   // column 0 from the per-line base table, else the layer x
};


// The signed product of the sine magnitude at angle a and amplitude m,
// sign-extended from its byte.
int32_t signedWaveProduct(SceneBattle& b, uint32_t a, uint32_t m) {
    const uint32_t p = bevent::multiplyRegisters(b, b.rd8(kSineMagnitudes + (a & 0xFF)), m) >> 8;
    const uint32_t v = (a & 0xFF) < kNegativeHalf ? p : (0x100 - p) & 0xFF;
    return static_cast<int8_t>(v);
}

// Raises the damping counter by the operand and returns the amplitude left.
uint32_t dampedAmplitude(SceneBattle& b) {
    const uint32_t k = (b.rd8(kStripCounter) + static_cast<uint32_t>(bevent::eventOperand(b, 0))) & 0xFF;
    b.wr8(kStripCounter, k);
    return (kCalmAmplitude - k) & 0xFF;
}

void layWave(SceneBattle& b, const WaveSetup& w) {
    const uint32_t ch0 = evimage::kChannels;
    const uint32_t layerX = b.rd16(ch0 + evimage::kChScrollBaseX) + b.rd16(ch0 + evimage::kChScrollOffsetX);
    const uint32_t layerY = b.rd16(ch0 + evimage::kChScrollBaseY) + b.rd16(ch0 + evimage::kChScrollOffsetY);
    uint32_t t1 = w.t1 & 0xFF;
    uint32_t t2 = w.t2 & 0xFF;
    for (uint32_t j = 0; j < kLinePairs; ++j) {
        const uint32_t base = w.baseTable ? b.rd16(kWaveBaseTable + kBaseTableStride * j) : layerX;
        const uint32_t x = (base + static_cast<uint32_t>(signedWaveProduct(b, t1, w.m1))) & 0xFFFF;
        const uint32_t y = (layerY + static_cast<uint32_t>(signedWaveProduct(b, t2, w.m2))) & 0xFFFF;
        for (uint32_t e = 2 * j; e < 2 * j + 2; ++e) {
            b.wr16(kBufferA + kEntryBytes * e, x);
            b.wr16(kBufferA + kEntryBytes * e + kColumn1, y);
        }
        t1 = (t1 + 1) & 0xFF;
        t2 = (t2 + 1) & 0xFF;
    }
}

}  // namespace bscanwaves

void bevent::eventOpWaveTableLines(SceneBattle& b, int) {
    const uint32_t m = bscanwaves::dampedAmplitude(b);
    const uint32_t f = b.rd16(battleimage::kFrameCount) & 0xFF;
    bscanwaves::layWave(b, {2 * f, 4 * f, m, m >> 1, true});
}

void bevent::eventOpWaveLayerLines(SceneBattle& b, int) {
    const uint32_t m = bscanwaves::dampedAmplitude(b);
    const uint32_t f = b.rd16(battleimage::kFrameCount) & 0xFF;
    bscanwaves::layWave(b, {2 * f, 4 * f, m, m, false});
}

void bevent::eventOpWaveLayerLinesStepped(SceneBattle& b, int) {
    const uint32_t m = bscanwaves::dampedAmplitude(b);
    const uint32_t h = b.rd8(scanimage::kBandCounter);
    b.wr8(scanimage::kBandCounter, h + 1);
    const uint32_t phase = h + bscanwaves::kSteppedPhaseStart;
    bscanwaves::layWave(b, {2 * phase, 4 * phase, m, m, false});
}
