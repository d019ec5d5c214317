// The layer motion ops: each moves the background layer of the channel that
// steps by one step of a motion (a bouncing rise and fall, a shake from a
// table of small random offsets, a random jitter about a point, an orbit on
// three superposed sine curves). Scripts run them once a frame between
// frame bytes. None ends the channel's step.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleWordMath.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventBytes.h"
#include "battle/event/layers/BattleLayerMotionAddresses.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/frame/BattleMath.h"
#include "core/state/GameWork.h"

namespace bmotion {

using namespace motionimage;

constexpr uint32_t kFullSpeed = 0xFFFF;     // op 0xCD: the bounce starts at full speed
constexpr uint32_t kFalling = 1;            // bounce phase word while falling
constexpr uint32_t kShakeFill = 0x80;       // op 0xD7: fill the table instead of applying a pair
constexpr uint32_t kShakeAdd = 0x40;        // add the pair (else subtract it)
constexpr uint32_t kShakePairMask = 0x0B;   // which pair the operand picks
constexpr uint32_t kShakeMagnitude = 0x1F;  // shake offsets are 0..31
constexpr int kShakeBytes = 6;
constexpr uint32_t kNegativeByte = 0x80;    // sign bit of an angle or an amplitude
constexpr uint32_t kQuarterTurn = 64;       // cosine = sine a quarter turn on
// Each orbit step advances the three phases by these steps.
constexpr uint32_t kPhase1Step = 2;
constexpr uint32_t kPhase2Step = 5;
constexpr uint32_t kPhase3Step = 6;
constexpr uint32_t kOrbitEntryMask = 0x3F;  // 64 orbit table entries
constexpr uint32_t kOrbitEntryBytes = 4;
// Op 0xC4 orbits about this screen point and grows every fourth frame.
constexpr uint32_t kGrowingCentreX = 128;
constexpr uint32_t kGrowingCentreY = 135;
constexpr uint32_t kGrowEveryFrames = 3;    // frame mask: grow when f & 3 is 0

using bword::negate8;
using bword::negate16;

using bevbytes::frameByte;

}  // namespace bmotion

void SceneBattle::eventOpStartLayerBounce(int) {
    using namespace bmotion;
    wr16(battleimage::kHwDividend, kFullSpeed);
    wr8(battleimage::kHwDivisor, static_cast<uint32_t>(eventOperand(0)));
    bframe::hwDivide(*this);
    const uint32_t ch = eventChannelBase();
    wr16(ch + kChBouncePhase, 0);
    wr16(ch + kChBounceSpeed, kFullSpeed);
    wr16(ch + kChBounceFraction, kFullSpeed);
    wr16(ch + kChBounceHeight, 0);
    wr16(ch + kChBounceGravity, rd16(battleimage::kHwQuotient));
    wr16(ch + kChBounceBase, rd16(ch + evimage::kChScrollOffsetY));
}

void SceneBattle::eventOpStepLayerBounce(int) {
    using namespace bmotion;
    const uint32_t ch = eventChannelBase();
    uint32_t v = rd16(ch + kChBounceSpeed);
    const uint32_t g = rd16(ch + kChBounceGravity);
    // Height and fraction form one 32-bit value H:F.
    uint32_t height = (rd16(ch + kChBounceHeight) << 16) | rd16(ch + kChBounceFraction);
    if (rd16(ch + kChBouncePhase) == 0) {
        if (v >= g) {
            v -= g;
        } else {
            wr16(ch + kChBouncePhase, kFalling);
        }
        height += v;
    } else {
        if (v + g <= 0xFFFF) {
            v += g;
        } else {
            wr16(ch + kChBouncePhase, 0);
        }
        height -= v;
    }
    wr16(ch + kChBounceSpeed, v);
    wr16(ch + kChBounceFraction, height & 0xFFFF);
    const uint32_t h = (height >> 16) & 0xFFFF;
    wr16(ch + kChBounceHeight, h);
    const uint32_t base = rd16(ch + kChBounceBase);
    // Channel 1's layer bounces the other way.
    wr16(ch + evimage::kChScrollOffsetY, rd16(evimage::kWorkChannel) == 0 ? base + h : base - h);
}

void SceneBattle::eventOpLayerShake(int) {
    using namespace bmotion;
    const uint32_t o = static_cast<uint32_t>(eventOperand(0));
    const uint32_t f = frameByte(*this);
    const uint32_t ch = eventChannelBase();
    const uint8_t* random = gameWork->commonData.randomTable;
    if ((o & kShakeFill) != 0) {
        uint32_t sum = o + f + 1;
        for (int i = 0; i < kShakeBytes; ++i) {
            const uint32_t r = random[sum & 0xFF] & kShakeMagnitude;
            wr8(ch + kChShakeY + static_cast<uint32_t>(i), r);
            // The carry of the sum that picked this byte goes into the next.
            sum = r + f + (sum > 0xFF ? 1 : 0);
        }
        return;
    }
    const uint32_t i = o & kShakePairMask;
    const uint32_t dy = rd8(ch + kChShakeY + i);
    const uint32_t dx = rd8(ch + kChShakeX + i);
    const bool add = (o & kShakeAdd) != 0;
    const uint32_t atY = ch + evimage::kChScrollOffsetY;
    const uint32_t atX = ch + evimage::kChScrollOffsetX;
    wr16(atY, add ? rd16(atY) + dy : rd16(atY) - dy);
    wr16(atX, add ? rd16(atX) + dx : rd16(atX) - dx);
}

void SceneBattle::eventOpLayerJitter(int) {
    using namespace bmotion;
    const uint32_t x = static_cast<uint32_t>(eventOperand(0));
    const uint32_t y = static_cast<uint32_t>(eventOperand(1));
    const uint32_t a = static_cast<uint32_t>(eventOperand(2));
    const uint32_t f = frameByte(*this);
    const uint8_t* random = gameWork->commonData.randomTable;
    const uint32_t sumX = x + (random[(a + f + 1) & 0xFF] & a);
    const uint32_t jx = sumX & 0xFF;
    const uint32_t jy = (y + (random[(jx + (sumX > 0xFF ? 1 : 0) + f) & 0xFF] & a)) & 0xFF;
    const uint32_t ch = eventChannelBase();
    wr16(ch + evimage::kChScrollBaseX, negate16(jx));
    wr16(ch + evimage::kChScrollBaseY, negate16(jy));
    setEventPc(eventPc() + 2);
}

void SceneBattle::placeLayerOnOrbit() {
    using namespace bmotion;
    const uint32_t ch = eventChannelBase();
    const uint32_t p3 = (rd8(ch + kChOrbitPhase3) + kPhase3Step) & 0xFF;
    const uint32_t p2 = (rd8(ch + kChOrbitPhase2) + kPhase2Step) & 0xFF;
    const uint32_t p1 = (rd8(ch + kChOrbitPhase1) + kPhase1Step) & 0xFF;
    wr8(ch + kChOrbitPhase3, p3);
    wr8(ch + kChOrbitPhase2, p2);
    wr8(ch + kChOrbitPhase1, p1);
    uint32_t a[4];
    for (uint32_t k = 0; k < 4; ++k) a[k] = rd8(kOrbitAmplitudes + k);
    // The event ops' signed sine of an angle times an amplitude, as a byte.
    auto orbitSine = [this](uint32_t angle, uint32_t amplitude) {
        return static_cast<uint32_t>(signedSine(static_cast<int>(angle & 0xFF), static_cast<int>(amplitude & 0xFF)));
    };
    const uint32_t ex = orbitSine(p1 + kQuarterTurn, a[0]);
    const uint32_t ey = orbitSine(p1, a[1]);
    const uint32_t sx = (orbitSine(p3 + kQuarterTurn, a[2]) + rd8(kOrbitCentreX) + ex) & 0xFF;
    wr16(ch + evimage::kChScrollBaseX, negate16(sx));
    const uint32_t sy = (orbitSine(p2, a[3]) + rd8(kOrbitCentreY) + ey) & 0xFF;
    wr16(ch + evimage::kChScrollBaseY, negate16(sy));
}

void SceneBattle::loadOrbitAmplitudes(int o) {
    using namespace bmotion;
    const uint32_t entry = kOrbitTable + kOrbitEntryBytes * (static_cast<uint32_t>(o) & kOrbitEntryMask);
    for (uint32_t k = 0; k < kOrbitEntryBytes; ++k) wr8(kOrbitAmplitudes + k, rd8(entry + k));
    placeLayerOnOrbit();
}

void SceneBattle::eventOpLayerOrbitGrowing(int) {
    using namespace bmotion;
    const int o = eventOperand(0);
    const uint32_t f = frameByte(*this);
    wr8(kOrbitCentreX, kGrowingCentreX);
    wr8(kOrbitCentreY, kGrowingCentreY);
    if ((f & kGrowEveryFrames) == 0) wr8(kOrbitGrowth, rd8(kOrbitGrowth) + 1);
    const uint32_t g = rd8(kOrbitGrowth);
    wr8(kOrbitAmplitudes, g);
    wr8(kOrbitAmplitudes + 1, g);
    wr8(kOrbitAmplitudes + 2, 2 * g);
    wr8(kOrbitAmplitudes + 3, g);
    if (o != 0) {
        loadOrbitAmplitudes(o);
    } else {
        placeLayerOnOrbit();
    }
    if ((f & 1) == 0) return;
    // On odd frames the layer stands at the point's mirror image: the low
    // bytes are negated, the high bytes stay.
    const uint32_t ch = eventChannelBase();
    for (uint32_t at : {ch + evimage::kChScrollBaseY, ch + evimage::kChScrollBaseX}) wr8(at, negate8(rd8(at)));
}

void SceneBattle::eventOpLayerOrbitAtPoint(int) {
    using namespace bmotion;
    const int o = eventOperand(0);
    clampPointPair(0);
    const uint32_t ch = eventChannelBase();
    wr16(ch + evimage::kChScrollBaseX, negate16(rd8(evimage::kTrackedPoints)));
    wr16(ch + evimage::kChScrollBaseY, negate16(rd8(evimage::kTrackedPoints + 1)));
    wr8(kOrbitCentreX, negate8(rd8(ch + evimage::kChScrollBaseX)));
    wr8(kOrbitCentreY, negate8(rd8(ch + evimage::kChScrollBaseY)));
    loadOrbitAmplitudes(o);
}
