// One logic step of a battle event that turns and draws both triangle
// objects every frame: each channel swings its object, spins it and draws
// a three-vertex model through the three-axis turn, then shows a frame.
// A second event turns a ring triangle, finds its centre and puts it into
// its window on one channel while the other builds a beam quad and a right
// triangle. Measured: the event-script runner's whole frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "tests/battle/BattleHarness.h"

namespace {

constexpr uint32_t kModelScript = 0x8000;

void prepareRotatingModels(battletest::BattleHarness& h) {
    h.battle->calls = nullptr;
    MemoryImage& img = h.image();
    for (int a = 0; a < 256; ++a) {
        img.write8(efximage::kSineMagnitudes + static_cast<uint32_t>(a),
                   static_cast<uint8_t>(std::lround(std::fabs(std::sin(a * 3.14159265358979 / 128.0)) * 255.0)));
    }
    for (uint32_t i = 0; i < efximage::kModelBytes * 16; ++i) img.write8(efximage::kModelTable + i, (i * 29 + 7) & 0x3F);
    img.write16(evimage::kScriptStartTable, kModelScript);
    img.write16(evimage::kScriptStartTable + 2, kModelScript + 0x40);
    // Delay 1; swing object n, spin it, draw model 3 as it, a frame byte,
    // and a jump back to the swing.
    for (uint8_t n = 0; n < 2; ++n) {
        const uint32_t at = kModelScript + 0x40 * n;
        const uint32_t loop = at + 1;
        h.poke(evimage::kScriptBank, at,
               {0x01, 0xC6, n, 0x03, 0x05, 0x07, 0x10, 0x20, 0x30, 0xBA, n, 0xBB, static_cast<uint8_t>(0x30 | n), 0x00, 0xCA,
                static_cast<uint8_t>(loop), static_cast<uint8_t>(loop >> 8)});
        img.write8(efximage::kObjCentreX + n, 128);
        img.write8(efximage::kObjCentreY + n, 100);
    }
    img.write8(evimage::kChannelScripts, 0);
    img.write8(evimage::kChannelScripts + 1, 1);
    img.write16(battleimage::kBattleEventId, 58);
    bevent::startEventScripts(*h.battle);
    img.write8(battleimage::kEventBusyCount, 1);
}

void BM_RotatingModelLogicStep(benchmark::State& state) {
    battletest::BattleHarness h;
    prepareRotatingModels(h);
    for (auto _ : state) h.battle->runEventScripts();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RotatingModelLogicStep);

void prepareTriangleAndBeam(battletest::BattleHarness& h) {
    prepareRotatingModels(h);
    h.fillArcTangentTable();
    MemoryImage& img = h.image();
    for (uint32_t i = 0; i < 12; ++i) img.write8(evimage::kTrackedPoints + i, 40 + 17 * i);
    img.write8(efximage::kBeamHalfWidth, 24);
    // Channel 0: set object 0, then turn it a little, put it, centre it,
    // a frame byte and a jump back to the turn. Channel 1: the beam quad
    // of points 2 and 3 into quad slot 0, the right triangle of set 1, a
    // frame byte and a jump back.
    const uint32_t turn = kModelScript + 6;
    h.poke(evimage::kScriptBank, kModelScript,
           {0x01, 0xA2, 0x00, 0x80, 0x64, 0x50, 0xA8, 0x00, 0x01, 0xFF, 0x01, 0x00, 0x02, 0x03, 0x01, 0x00, 0xAE, 0x00, 0xAD,
            0x00, 0x00, 0xCA, static_cast<uint8_t>(turn), static_cast<uint8_t>(turn >> 8)});
    const uint32_t beam = kModelScript + 0x41;
    h.poke(evimage::kScriptBank, kModelScript + 0x40,
           {0x01, 0xAC, 0x00, 0x01, 0xB8, 0x01, 0x00, 0xCA, static_cast<uint8_t>(beam), static_cast<uint8_t>(beam >> 8)});
    bevent::startEventScripts(*h.battle);
    img.write8(battleimage::kEventBusyCount, 1);
}

void BM_TriangleAndBeamLogicStep(benchmark::State& state) {
    battletest::BattleHarness h;
    prepareTriangleAndBeam(h);
    for (auto _ : state) h.battle->runEventScripts();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TriangleAndBeamLogicStep);

}  // namespace
