// The battle event's line-wave ops: a sine wave of line-group offsets laid
// over the background layers, and a fixed two-axis wave written straight
// into scanline buffer A. Each is entered with the PC on its first operand
// byte and leaves it on its last.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventBytes.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/layers/BattleScanlineWaves.h"
#include "battle/event/ops/BattleDisplayOpAddresses.h"
#include "battle/event/ops/BattleEventLineWaveOps.h"
#include "core/map/Work27000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E800.h"

namespace blinewave {

// Op 0x8F b0 b1 b2: b0 bits 0-4 the frames the phase waits (a mask of the
// frame count), bits 5-7 the layers; b1 the amplitude; b2 the phase step,
// bit 7 choosing the fine wave of 64 line groups.
constexpr uint32_t kFrameMaskBits = 0x1F;
constexpr uint32_t kFineWave = 0x80;
constexpr uint32_t kFineStepBits = 0x7F;
struct WaveShape {
    uint32_t entries;    // line groups written
    uint32_t angleStep;  // angle between neighbouring groups
    uint32_t lineMode;   // background line mode that reads them
};
constexpr WaveShape kFine = {64, 4, 3};
constexpr WaveShape kCoarse = {32, 8, 2};
constexpr uint32_t kLayer1Bit = 0x20;
constexpr uint32_t kLayer2Bit = 0x40;
constexpr uint32_t kLayer3Bit = 0x80;
// An event display style of 1 keeps layer 1 out of the wave.
constexpr uint32_t kDisplayStyleBits = 0x7F;
constexpr uint32_t kNoLayer1Style = 1;

// Op 0xB3: fixed amplitudes, the vertical wave centred 32 lines down.
constexpr uint32_t kLinePairs = 106;  // lines 0-211, two per pass
constexpr uint32_t kWaveXAmplitude = 50;
constexpr uint32_t kWaveYAmplitude = 15;
constexpr uint32_t kWaveYCentre = 0x20;
constexpr uint32_t kWaveXSpeed = 4;  // the horizontal wave turns four times as fast

using bevbytes::frameByte;

}  // namespace blinewave

void bevent::eventOpLineWave(SceneBattle& b, int) {
    using namespace blinewave;
    const uint32_t b0 = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t m = static_cast<uint32_t>(bevent::eventOperand(b, 1));
    const uint32_t b2 = static_cast<uint32_t>(bevent::eventOperand(b, 2));
    const bool fine = (b2 & kFineWave) != 0;
    const WaveShape& shape = fine ? kFine : kCoarse;
    const uint32_t step = fine ? b2 & kFineStepBits : b2;
    if ((frameByte(b) & (b0 & kFrameMaskBits)) == 0) {
        b.wr8(dispimage::kLineWavePhase, b.rd8(dispimage::kLineWavePhase) + step);
    }
    const uint32_t phase = b.rd8(dispimage::kLineWavePhase);
    for (uint32_t j = 0; j < shape.entries; ++j) {
        const uint32_t a = (phase + j * shape.angleStep) & 0xFF;
        const int32_t v = bscanwaves::signedWaveProduct(b, a, m);
        b.wr16(dispimage::kLineWaveOffsets + dispimage::kLineWaveEntryBytes * j, static_cast<uint32_t>(v) & 0xFFFF);
    }
    b.wr8(battleimage::kBackgroundLineMode, shape.lineMode);
    b.wr16(dispimage::kLineWaveLayer1, 0);
    b.wr16(dispimage::kLineWaveLayer2, 0);
    b.wr16(dispimage::kLineWaveLayer3, 0);
    b.wr8(dispimage::kLineWaveLayer3, (b0 & kLayer3Bit) != 0 ? 1 : 0);
    b.wr8(dispimage::kLineWaveLayer2, (b0 & kLayer2Bit) != 0 ? 1 : 0);
    b.wr8(dispimage::kLineWaveLayer1, (b0 & kLayer1Bit) != 0 ? 1 : 0);
    if ((b.rd8(battleimage::kEventDisplayKeep) & kDisplayStyleBits) == kNoLayer1Style) b.wr16(dispimage::kLineWaveLayer1, 0);
    bevent::setEventPc(b, bevent::eventPc(b) + 2);
}

void bevent::eventOpWaveLinesFixed(SceneBattle& b, int) {
    using namespace blinewave;
    using namespace scanimage;
    const uint32_t ch0 = evimage::kChannels;
    const uint32_t layerY = (b.rd16(ch0 + evimage::kChScrollBaseY) + b.rd16(ch0 + evimage::kChScrollOffsetY)) & 0xFFFF;
    const uint32_t f = frameByte(b);
    uint32_t t1 = (kWaveXSpeed * f) & 0xFF;
    uint32_t t2 = f;
    for (uint32_t j = 0; j < kLinePairs; ++j) {
        const uint32_t x = static_cast<uint32_t>(bscanwaves::signedWaveProduct(b, t1, kWaveXAmplitude)) & 0xFFFF;
        const uint32_t raised = (static_cast<uint32_t>(bscanwaves::signedWaveProduct(b, t2, kWaveYAmplitude)) + kWaveYCentre) & 0xFF;
        const uint32_t y = (layerY + static_cast<uint32_t>(static_cast<int8_t>(raised))) & 0xFFFF;
        for (uint32_t e = 2 * j; e < 2 * j + 2; ++e) {
            b.wr16(kBufferA + kEntryBytes * e, x);
            b.wr16(kBufferA + kEntryBytes * e + kColumn1, y);
        }
        t1 = (t1 + 1) & 0xFF;
        t2 = (t2 + 1) & 0xFF;
    }
}
