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
#include "battle/event/BattleEventArithmetic.h"
#include "battle/event/BattleEventBytes.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/layers/BattleLayerMotion.h"
#include "battle/event/layers/BattleLayerMotionAddresses.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/ops/BattleEventFlowOps.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"

namespace bmotion {

using namespace motionimage;

constexpr uint32_t kFullSpeed = 0xFFFF;     // op 0xCD: the bounce starts at full speed
constexpr uint32_t kFalling = 1;            // bounce phase word while falling
constexpr uint32_t kShakeFill = 0x80;       // op 0xD7: fill the table instead of applying a pair
constexpr uint32_t kShakeAdd = 0x40;        // add the pair (else subtract it)
constexpr uint32_t kShakePairMask = 0x0B;   // which pair the operand picks
constexpr uint32_t kShakePairs = 3;         // the table holds three (y, x) pairs
constexpr uint32_t kShakeMagnitude = 0x1F;  // shake offsets are 0..31
constexpr uint32_t kShakeBytes = 2 * kShakePairs;  // three y bytes, then three x bytes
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

void bevent::eventOpStartLayerBounce(SceneBattle& b, int) {
    using namespace bmotion;
    b.wr16(battleimage::kHwDividend, kFullSpeed);
    b.wr8(battleimage::kHwDivisor, static_cast<uint32_t>(bevent::eventOperand(b, 0)));
    bframe::hwDivide(b);
    const uint32_t ch = bevent::eventChannelBase(b);
    b.wr16(ch + kChBouncePhase, 0);
    b.wr16(ch + kChBounceSpeed, kFullSpeed);
    b.wr16(ch + kChBounceFraction, kFullSpeed);
    b.wr16(ch + kChBounceHeight, 0);
    b.wr16(ch + kChBounceGravity, b.rd16(battleimage::kHwQuotient));
    b.wr16(ch + kChBounceBase, b.rd16(ch + evimage::kChScrollOffsetY));
}

void bevent::eventOpStepLayerBounce(SceneBattle& b, int) {
    using namespace bmotion;
    const uint32_t ch = bevent::eventChannelBase(b);
    uint32_t v = b.rd16(ch + kChBounceSpeed);
    const uint32_t g = b.rd16(ch + kChBounceGravity);
    // Height and fraction form one 32-bit value H:F.
    uint32_t height = (b.rd16(ch + kChBounceHeight) << 16) | b.rd16(ch + kChBounceFraction);
    if (b.rd16(ch + kChBouncePhase) == 0) {
        if (v >= g) {
            v -= g;
        } else {
            b.wr16(ch + kChBouncePhase, kFalling);
        }
        height += v;
    } else {
        if (v + g <= 0xFFFF) {
            v += g;
        } else {
            b.wr16(ch + kChBouncePhase, 0);
        }
        height -= v;
    }
    b.wr16(ch + kChBounceSpeed, v);
    b.wr16(ch + kChBounceFraction, height & 0xFFFF);
    const uint32_t h = (height >> 16) & 0xFFFF;
    b.wr16(ch + kChBounceHeight, h);
    const uint32_t base = b.rd16(ch + kChBounceBase);
    // Channel 1's layer bounces the other way.
    b.wr16(ch + evimage::kChScrollOffsetY, b.rd16(evimage::kWorkChannel) == 0 ? base + h : base - h);
}

void bevent::eventOpLayerShake(SceneBattle& b, int) {
    using namespace bmotion;
    const uint32_t o = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t f = frameByte(b);
    const uint32_t ch = bevent::eventChannelBase(b);
    const uint8_t* random = b.gameWork->commonData.randomTable;
    if ((o & kShakeFill) != 0) {
        uint32_t sum = o + f + 1;
        for (uint32_t i = 0; i < kShakeBytes; ++i) {
            const uint32_t r = random[sum & 0xFF] & kShakeMagnitude;
            b.wr8(ch + kChShakeY + i, r);
            // The carry of the sum that picked this byte goes into the next.
            sum = r + f + (sum > 0xFF ? 1 : 0);
        }
        return;
    }
    const uint32_t i = o & kShakePairMask;
    // The mask also admits pair numbers 3 and 8-11, which would read past
    // the table into the channel's other bytes; such a pair leaves the
    // layer where it is.
    if (i >= kShakePairs) return;
    const uint32_t dy = b.rd8(ch + kChShakeY + i);
    const uint32_t dx = b.rd8(ch + kChShakeX + i);
    const bool add = (o & kShakeAdd) != 0;
    const uint32_t atY = ch + evimage::kChScrollOffsetY;
    const uint32_t atX = ch + evimage::kChScrollOffsetX;
    b.wr16(atY, add ? b.rd16(atY) + dy : b.rd16(atY) - dy);
    b.wr16(atX, add ? b.rd16(atX) + dx : b.rd16(atX) - dx);
}

void bevent::eventOpLayerJitter(SceneBattle& b, int) {
    using namespace bmotion;
    const uint32_t x = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t y = static_cast<uint32_t>(bevent::eventOperand(b, 1));
    const uint32_t a = static_cast<uint32_t>(bevent::eventOperand(b, 2));
    const uint32_t f = frameByte(b);
    const uint8_t* random = b.gameWork->commonData.randomTable;
    const uint32_t sumX = x + (random[(a + f + 1) & 0xFF] & a);
    const uint32_t jx = sumX & 0xFF;
    const uint32_t jy = (y + (random[(jx + (sumX > 0xFF ? 1 : 0) + f) & 0xFF] & a)) & 0xFF;
    const uint32_t ch = bevent::eventChannelBase(b);
    b.wr16(ch + evimage::kChScrollBaseX, negate16(jx));
    b.wr16(ch + evimage::kChScrollBaseY, negate16(jy));
    bevent::setEventPc(b, bevent::eventPc(b) + 2);
}

void bevent::placeLayerOnOrbit(SceneBattle& b) {
    using namespace bmotion;
    const uint32_t ch = bevent::eventChannelBase(b);
    const uint32_t p3 = (b.rd8(ch + kChOrbitPhase3) + kPhase3Step) & 0xFF;
    const uint32_t p2 = (b.rd8(ch + kChOrbitPhase2) + kPhase2Step) & 0xFF;
    const uint32_t p1 = (b.rd8(ch + kChOrbitPhase1) + kPhase1Step) & 0xFF;
    b.wr8(ch + kChOrbitPhase3, p3);
    b.wr8(ch + kChOrbitPhase2, p2);
    b.wr8(ch + kChOrbitPhase1, p1);
    uint32_t a[4];
    for (uint32_t k = 0; k < 4; ++k) a[k] = b.rd8(kOrbitAmplitudes + k);
    // The event ops' signed sine of an angle times an amplitude, as a byte.
    auto orbitSine = [&b](uint32_t angle, uint32_t amplitude) {
        return static_cast<uint32_t>(bevent::signedSine(b, static_cast<int>(angle & 0xFF), static_cast<int>(amplitude & 0xFF)));
    };
    const uint32_t ex = orbitSine(p1 + kQuarterTurn, a[0]);
    const uint32_t ey = orbitSine(p1, a[1]);
    const uint32_t sx = (orbitSine(p3 + kQuarterTurn, a[2]) + b.rd8(kOrbitCentreX) + ex) & 0xFF;
    b.wr16(ch + evimage::kChScrollBaseX, negate16(sx));
    const uint32_t sy = (orbitSine(p2, a[3]) + b.rd8(kOrbitCentreY) + ey) & 0xFF;
    b.wr16(ch + evimage::kChScrollBaseY, negate16(sy));
}

void bevent::loadOrbitAmplitudes(SceneBattle& b, int o) {
    using namespace bmotion;
    const uint32_t entry = kOrbitTable + kOrbitEntryBytes * (static_cast<uint32_t>(o) & kOrbitEntryMask);
    for (uint32_t k = 0; k < kOrbitEntryBytes; ++k) b.wr8(kOrbitAmplitudes + k, b.rd8(entry + k));
    bevent::placeLayerOnOrbit(b);
}

void bevent::eventOpLayerOrbitGrowing(SceneBattle& b, int) {
    using namespace bmotion;
    const int o = bevent::eventOperand(b, 0);
    const uint32_t f = frameByte(b);
    b.wr8(kOrbitCentreX, kGrowingCentreX);
    b.wr8(kOrbitCentreY, kGrowingCentreY);
    if ((f & kGrowEveryFrames) == 0) b.wr8(kOrbitGrowth, b.rd8(kOrbitGrowth) + 1);
    const uint32_t g = b.rd8(kOrbitGrowth);
    b.wr8(kOrbitAmplitudes, g);
    b.wr8(kOrbitAmplitudes + 1, g);
    b.wr8(kOrbitAmplitudes + 2, 2 * g);
    b.wr8(kOrbitAmplitudes + 3, g);
    if (o != 0) {
        bevent::loadOrbitAmplitudes(b, o);
    } else {
        bevent::placeLayerOnOrbit(b);
    }
    if ((f & 1) == 0) return;
    // On odd frames the layer stands at the point's mirror image: the low
    // bytes are negated, the high bytes stay.
    const uint32_t ch = bevent::eventChannelBase(b);
    for (uint32_t at : {ch + evimage::kChScrollBaseY, ch + evimage::kChScrollBaseX}) b.wr8(at, negate8(b.rd8(at)));
}

void bevent::eventOpLayerOrbitAtPoint(SceneBattle& b, int) {
    using namespace bmotion;
    const int o = bevent::eventOperand(b, 0);
    bevent::clampPointPair(b, 0);
    const uint32_t ch = bevent::eventChannelBase(b);
    b.wr16(ch + evimage::kChScrollBaseX, negate16(b.rd8(evimage::kTrackedPoints)));
    b.wr16(ch + evimage::kChScrollBaseY, negate16(b.rd8(evimage::kTrackedPoints + 1)));
    b.wr8(kOrbitCentreX, negate8(b.rd8(ch + evimage::kChScrollBaseX)));
    b.wr8(kOrbitCentreY, negate8(b.rd8(ch + evimage::kChScrollBaseY)));
    bevent::loadOrbitAmplitudes(b, o);
}
