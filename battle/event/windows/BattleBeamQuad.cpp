// The beam ops: the quad that stretches a beam of the event's half-width
// along a pair of tracked points into a quad window slot, and the op that
// only measures the beam's direction. Both keep tracked points 0 and 1 on
// the screen first.
#include <cstdint>
#include <cstdio>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/windows/BattleTriangleObjectAddresses.h"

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

SceneBattle::BeamSides SceneBattle::beamSides() {
    using namespace bbeam;
    const int l = static_cast<int>(rd8(efximage::kBeamHalfWidth));
    const int d = static_cast<int>(rd8(efximage::kBeamDirection));
    return {static_cast<uint32_t>(signedSine(d, l)), static_cast<uint32_t>(signedSine((d - kQuarterTurn) & 0xFF, l)),
            static_cast<uint32_t>(signedSine((d + kHalfTurn) & 0xFF, l)), static_cast<uint32_t>(signedSine((d + kQuarterTurn) & 0xFF, l))};
}

void SceneBattle::eventOpPairBeamQuad(int) {
    clampPointPair(0);
    directionOfPointPair(static_cast<int>(triimage::kPointPairBytes) * bbeam::kDirectionPair);
    buildBeamQuad();
}

// Only the clamp and the direction; no quad. The console measured a place
// past the point slots that nothing writes; the direction is taken from
// points 2 and 3, as the beam quad op takes it.
void SceneBattle::eventOpBeamDirection(int) {
    clampPointPair(0);
    directionOfPointPair(static_cast<int>(triimage::kPointPairBytes) * bbeam::kDirectionPair);
}

// Quad vertex set n: the corners at the half-width on both sides of the
// line from point 2k to point 2k + 1, across the beam direction; then the
// set goes into its quad window slot. A pair past the point slots builds
// nothing. Moves the PC onto the second operand.
void SceneBattle::buildBeamQuad() {
    using namespace bbeam;
    const uint32_t n = static_cast<uint32_t>(eventOperand(0));
    const uint32_t pair = static_cast<uint32_t>(eventOperand(1)) & kPairMask;
    setEventPc(eventPc() + 1);
    if (pair >= triimage::kPointPairs) {
        std::fprintf(stderr, "battle event: point pair %u is past the point slots; no beam\n", pair);
        return;
    }
    const auto [ex, ey, fx, fy] = beamSides();
    const uint32_t d = rd8(efximage::kBeamDirection);
    const uint32_t i = evimage::kTrackedPoints + triimage::kPointPairBytes * pair;
    const uint32_t px = rd8(i);
    const uint32_t py = rd8(i + 1);
    const uint32_t qx = rd8(i + 2);
    const uint32_t qy = rd8(i + 3);
    uint32_t xs[kQuadVertices] = {px + ex, px + fx, qx + ex, qx + fx};
    uint32_t ys[kQuadVertices] = {py + ey, py + fy, qy + ey, qy + fy};
    for (int k = 0; k < kQuadVertices; ++k) {
        xs[k] &= 0xFF;
        ys[k] &= 0xFF;
    }
    if (rd8(battleimage::kBattleEventId) == kEventFallingBeam && d == kStraightDown) {
        if (ys[0] < ys[2]) ys[2] = 0;
        if (ys[1] < ys[3]) ys[3] = 0;
    }
    for (int k = 0; k < kQuadVertices; ++k) {
        const uint32_t stride = efximage::kVertexStride * static_cast<uint32_t>(k);
        wr8(efximage::kQuadSetX + n + stride, xs[k]);
        wr8(efximage::kQuadSetY + n + stride, ys[k]);
    }
    putQuadWindow(static_cast<int>(n));
}
