// A fixture for the battle event ops: one script on channel 0 of an event
// (delay 1, so it steps every frame), the frame it shows, and the sine
// magnitude and model tables of the battle data image.
//
//   EventOpTest t;  // as a gtest fixture
//   const uint32_t at = run({0xD8, 0x03, 0x01, 0x05, 0xFF});
//   EXPECT_EQ(shownFrame(), 5);
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "tests/battle/BattleHarness.h"

namespace eventoptest {

constexpr uint32_t kScriptAddress = 0x9000;  // in the script bank
constexpr int kNoFrame = -1;
constexpr double kPi = 3.14159265358979;

// |sin| of every angle byte, 0xFF at a quarter turn.
inline uint8_t sineMagnitude(int angle) {
    const double v = std::fabs(std::sin(angle * kPi / 128.0)) * 255.0;
    return static_cast<uint8_t>(std::lround(v));
}

class EventOpTest : public ::testing::Test {
protected:
    // Starts an event whose channel 0 runs `body`; returns the address of
    // the body's first byte.
    uint32_t load(const std::vector<uint8_t>& body) {
        h.image().write16(evimage::kScriptStartTable, kScriptAddress);
        std::vector<uint8_t> bytes{0x01};
        bytes.insert(bytes.end(), body.begin(), body.end());
        h.poke(evimage::kScriptBank, kScriptAddress, bytes);
        h.image().write8(battleimage::kEventFinished, 0);
        h.image().write8(evimage::kChannelScripts, 0);
        h.image().write8(evimage::kChannelScripts + 1, 0xFF);
        bevent::startEventScripts(*h.battle);
        h.image().write8(battleimage::kEventBusyCount, 1);
        return kScriptAddress + 1;
    }
    // One logic frame of the event; the frame byte it stopped on, or kNoFrame.
    int step() {
        const uint32_t before = byte(evimage::kFrameRequests);
        h.battle->runEventScripts();
        if (byte(evimage::kFrameRequests) == before) return kNoFrame;
        return static_cast<int>(word(evimage::kFrameWord) >> 9);
    }
    uint32_t run(const std::vector<uint8_t>& body) {
        const uint32_t at = load(body);
        lastFrame = step();
        return at;
    }
    // The channel's PC after its step.
    uint32_t channelPc() const { return word(evimage::kChannels + evimage::kChPc); }
    bool channelActive() const { return byte(evimage::kChannels + evimage::kChActive) != 0; }

    void fillSineMagnitudes() const {
        for (int a = 0; a < 256; ++a) h.image().write8(efximage::kSineMagnitudes + static_cast<uint32_t>(a), sineMagnitude(a));
    }
    // Vertex k of model m.
    void setModelVertex(int m, int k, int x, int y, int z) const {
        const uint32_t at = efximage::kModelTable + efximage::kModelBytes * static_cast<uint32_t>(m) + efximage::kModelVertexBytes * static_cast<uint32_t>(k);
        h.image().write8(at, static_cast<uint8_t>(x));
        h.image().write8(at + 1, static_cast<uint8_t>(y));
        h.image().write8(at + 2, static_cast<uint8_t>(z));
    }

    // Triangle vertex set n (three (x, y) vertices) and tracked point i.
    void setTriangleSet(uint32_t n, const std::vector<std::array<int, 2>>& v) const {
        for (uint32_t k = 0; k < 3; ++k) {
            setByte(efximage::kTriangleSetX + n + 4 * k, static_cast<uint32_t>(v[k][0]));
            setByte(efximage::kTriangleSetY + n + 4 * k, static_cast<uint32_t>(v[k][1]));
        }
    }
    void setPoint(uint32_t i, int x, int y) const {
        setByte(evimage::kTrackedPoints + 2 * i, static_cast<uint32_t>(x));
        setByte(evimage::kTrackedPoints + 2 * i + 1, static_cast<uint32_t>(y));
    }

    uint32_t byte(uint32_t at) const { return h.image().read8(at); }
    uint32_t word(uint32_t at) const { return h.image().read16(at); }
    void setByte(uint32_t at, uint32_t v) const { h.image().write8(at, v); }
    void setWord(uint32_t at, uint32_t v) const { h.image().write16(at, v); }

    battletest::BattleHarness h;
    int lastFrame = kNoFrame;
};

}  // namespace eventoptest
