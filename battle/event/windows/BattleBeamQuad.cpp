// The beam ops: the quad that stretches a beam of the event's half-width
// along a pair of tracked points into a quad window slot, and the op that
// only measures the beam's direction. Both keep tracked points 0 and 1 on
// the screen first.
#include <cstdint>
#include <string>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventArithmetic.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/ops/BattleEventFlowOps.h"
#include "battle/event/windows/BattleBeamQuad.h"
#include "battle/event/windows/BattlePolygonWindows.h"
#include "battle/event/windows/BattleTriangleObjectAddresses.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "engine/base/LogOnce.h"

namespace bbeam {

constexpr int kQuadVertices = 4;
constexpr uint32_t kPairMask = 0x3F;
constexpr int kQuarterTurn = 64;
constexpr int kHalfTurn = 128;
// The beam's direction is measured from tracked point 2 to point 3.
constexpr int kDirectionPair = 1;
// In this event a beam pointing straight down keeps its far end on the top
// edge, so it reaches up off the screen.
constexpr uint32_t kEventFallingBeam = 9;
constexpr uint32_t kStraightDown = 0x40;

}  // namespace bbeam

bevent::BeamSides bevent::beamSides(SceneBattle& b) {
    using namespace bbeam;
    const int l = static_cast<int>(b.rd8(efximage::kBeamHalfWidth));
    const int d = static_cast<int>(b.rd8(efximage::kBeamDirection));
    return {static_cast<uint32_t>(bevent::signedSine(b, d, l)), static_cast<uint32_t>(bevent::signedSine(b, (d - kQuarterTurn) & 0xFF, l)),
            static_cast<uint32_t>(bevent::signedSine(b, (d + kHalfTurn) & 0xFF, l)), static_cast<uint32_t>(bevent::signedSine(b, (d + kQuarterTurn) & 0xFF, l))};
}

void bevent::eventOpPairBeamQuad(SceneBattle& b, int) {
    bevent::clampPointPair(b, 0);
    bevent::directionOfPointPair(b, static_cast<int>(triimage::kPointPairBytes) * bbeam::kDirectionPair);
    bevent::buildBeamQuad(b);
}

// Only the clamp and the direction; no quad. The console measured a place
// past the point slots that nothing writes; the direction is taken from
// points 2 and 3, as the beam quad op takes it.
void bevent::eventOpBeamDirection(SceneBattle& b, int) {
    bevent::clampPointPair(b, 0);
    bevent::directionOfPointPair(b, static_cast<int>(triimage::kPointPairBytes) * bbeam::kDirectionPair);
}

// Quad vertex set n: the corners at the half-width on both sides of the
// line from point 2k to point 2k + 1, across the beam direction; then the
// set goes into its quad window slot. A pair past the point slots builds
// nothing. Moves the PC onto the second operand.
void bevent::buildBeamQuad(SceneBattle& b) {
    using namespace bbeam;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t pair = static_cast<uint32_t>(bevent::eventOperand(b, 1)) & kPairMask;
    bevent::setEventPc(b, bevent::eventPc(b) + 1);
    if (pair >= triimage::kPointPairs) {
        // Named once a run: a script that asks for it asks again every frame.
        cocos2d::logOnce("battle event: point pair " + std::to_string(pair) + " is past the point slots; no beam");
        return;
    }
    const auto [ex, ey, fx, fy] = bevent::beamSides(b);
    const uint32_t d = b.rd8(efximage::kBeamDirection);
    const uint32_t i = evimage::kTrackedPoints + triimage::kPointPairBytes * pair;
    const uint32_t px = b.rd8(i);
    const uint32_t py = b.rd8(i + 1);
    const uint32_t qx = b.rd8(i + 2);
    const uint32_t qy = b.rd8(i + 3);
    uint32_t xs[kQuadVertices] = {px + ex, px + fx, qx + ex, qx + fx};
    uint32_t ys[kQuadVertices] = {py + ey, py + fy, qy + ey, qy + fy};
    for (int k = 0; k < kQuadVertices; ++k) {
        xs[k] &= 0xFF;
        ys[k] &= 0xFF;
    }
    if (b.rd8(battleimage::kBattleEventId) == kEventFallingBeam && d == kStraightDown) {
        if (ys[0] < ys[2]) ys[2] = 0;
        if (ys[1] < ys[3]) ys[3] = 0;
    }
    for (int k = 0; k < kQuadVertices; ++k) {
        const uint32_t stride = efximage::kVertexStride * static_cast<uint32_t>(k);
        b.wr8(efximage::kQuadSetX + n + stride, xs[k]);
        b.wr8(efximage::kQuadSetY + n + stride, ys[k]);
    }
    bevent::putQuadWindow(b, static_cast<int>(n));
}
