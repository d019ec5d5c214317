// The battle's two screen-shake generators: each draws a random sample at
// its phase period and ramps its amplitude toward a target; their outputs
// are routed into the six layer shake offsets (the field draw takes the
// first layer's pair as its own shake). The same step loads the palette
// animation records that event ops leave for channels 8, 9 and 10.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/layers/BattleLayerShake.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "core/PalAnimaChannel.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace blayershake {

struct Generator {
    uint32_t base;
    uint32_t offsets[3];   // the shake offset words it feeds (x of layers 1-3, or y)
    uint32_t routing[3];   // the routing bits that let it reach them
};
// The shake offset words: x then y of layer 1, then of layers 2 and 3.
constexpr uint32_t kShakeWordsPerLayer = 4;
constexpr uint32_t kShakeYWord = 2;
constexpr uint32_t shakeWord(uint32_t layer, uint32_t axis) {
    return scanimage::kShakeOffsets + (layer - 1) * kShakeWordsPerLayer + axis;
}
constexpr Generator kGenerators[2] = {
    {scanimage::kShakeGenerator1, {shakeWord(1, 0), shakeWord(2, 0), shakeWord(3, 0)}, {0x80, 0x20, 0x08}},
    {scanimage::kShakeGenerator2, {shakeWord(1, kShakeYWord), shakeWord(2, kShakeYWord), shakeWord(3, kShakeYWord)},
     {0x40, 0x10, 0x04}},
};
// The random-table index of a new sample: frame count + counter + 1 for
// the first generator, frame count + 65 for the second.
constexpr uint32_t kSecondSampleOffset = 65;

constexpr uint8_t kLoadChannel10 = 0x80;
constexpr uint8_t kLoadChannels8And9 = 0x01;
constexpr int kFirstRecordChannel = 8;
constexpr int kChannel10 = 10;
// The record's colour byte: high nibble a palette row (through the battle's
// row map), low nibble the colour; rows 8-15 are the sprite half.
constexpr uint32_t kSpriteHalf = 128;
constexpr int32_t kSpriteHalfColours = 256;
constexpr int kRowShift = 4;

}  // namespace blayershake

uint32_t bevent::multiplyRegisters(SceneBattle& sb, uint32_t a, uint32_t b) {
    sb.wr8(battleimage::kHwMulA, a & 0xFF);
    sb.wr8(battleimage::kHwMulB, b & 0xFF);
    const uint32_t product = (a & 0xFF) * (b & 0xFF);
    sb.wr16(battleimage::kHwProduct, product);
    return product;
}

void SceneBattle::ownUpdateLayerShake() {
    using namespace blayershake;
    const uint32_t frame = rd16(battleimage::kFrameCount) & 0xFF;
    const uint8_t* random = gameWork->commonData.randomTable;
    uint32_t outputs[2] = {};
    for (int k = 0; k < 2; ++k) {
        const Generator& g = kGenerators[k];
        if (rd8(g.base + scanimage::kGenEnable) == 0) {
            for (uint32_t at : g.offsets) wr16(at, 0);
            continue;
        }
        const uint32_t count = (rd8(g.base + scanimage::kGenPhaseCounter) + 1) & 0xFF;
        if (count >= rd8(g.base + scanimage::kGenPhasePeriod)) {
            wr8(g.base + scanimage::kGenPhaseCounter, 0);
            const uint32_t index = k == 0 ? frame + count + 1 : frame + kSecondSampleOffset;
            wr8(g.base + scanimage::kGenSample, random[index & 0xFF]);
        } else {
            wr8(g.base + scanimage::kGenPhaseCounter, count);
        }
        const uint32_t ramp = (rd8(g.base + scanimage::kGenAmplitudeCounter) + 1) & 0xFF;
        if (ramp >= rd8(g.base + scanimage::kGenAmplitudePeriod)) {
            wr8(g.base + scanimage::kGenAmplitudeCounter, 0);
            const uint32_t amplitude = rd8(g.base + scanimage::kGenAmplitude);
            const uint32_t target = rd8(g.base + scanimage::kGenTargetAmplitude);
            if (amplitude < target) {
                wr8(g.base + scanimage::kGenAmplitude, amplitude + 1);
            } else if (amplitude > target) {
                wr8(g.base + scanimage::kGenAmplitude, amplitude - 1);
                if (amplitude == 1) wr8(g.base + scanimage::kGenEnable, 0);
            }
        } else {
            wr8(g.base + scanimage::kGenAmplitudeCounter, ramp);
        }
        const uint32_t product = bevent::multiplyRegisters(*this, rd8(g.base + scanimage::kGenSample), rd8(g.base + scanimage::kGenAmplitude));
        outputs[k] = product >> 8;
    }
    const uint32_t routing = rd8(scanimage::kShakeRouting);
    for (int k = 0; k < 2; ++k) {
        const Generator& g = kGenerators[k];
        for (int i = 0; i < 3; ++i) {
            if ((routing & g.routing[i]) != 0) wr16(g.offsets[i], outputs[k]);
        }
    }

    const uint32_t request = rd8(scanimage::kPalRecordRequest);
    if ((request & kLoadChannel10) != 0) {
        bevent::loadPalAnimaChannel(*this, kChannel10, scanimage::kPalRecordChannel10);
        wr8(scanimage::kPalRecordRequest, request & ~static_cast<uint32_t>(kLoadChannel10));
    } else if (request != 0) {
        bevent::loadPalAnimaChannel(*this, kFirstRecordChannel, scanimage::kPalRecordChannel8);
        bevent::loadPalAnimaChannel(*this, kFirstRecordChannel + 1, scanimage::kPalRecordChannel9);
        wr8(scanimage::kPalRecordRequest, request & ~static_cast<uint32_t>(kLoadChannels8And9));
    }
}

void bevent::loadPalAnimaChannel(SceneBattle& sb, int channel, uint32_t record) {
    using namespace blayershake;
    PalAnimaChannel& c = sb.gameWork->commonData.palAnimaChannels[channel];
    auto b = [&](uint32_t i) { return static_cast<int32_t>(sb.rd8(record + i)); };
    c.type = b(0);
    const uint32_t colour = sb.rd8(record + 1);
    c.firstColour = (sb.gameWork->battleData.paletteRowMap[colour >> kRowShift] << kRowShift) | static_cast<int32_t>(colour & 0x0F);
    if (colour >= kSpriteHalf) c.firstColour += kSpriteHalfColours;
    c.count = b(2);
    c.step = b(3);
    c.tick = b(4);
    c.period = b(5);
    c.p6 = b(6);
    c.p7 = b(7);
    c.p8 = b(8);
    c.frameList = b(9) | b(10) << 8 | b(10) << 16;
}
