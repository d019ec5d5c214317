// The second carrier object's two companions and their extra sprites: they
// rise beside the lead figure, keep their formation places by re-planning
// every four steps (steered at up to half a pixel a step toward the place
// the travel direction gives them) and glide back in over 49 steps when
// the figures set down.
#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/runtime/WordMath.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldMath.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/party/WorldCarrierAddresses.h"
#include "world/party/WorldFlightSteps.h"
#include "world/party/WorldFormation.h"
#include "world/party/WorldPartyAddresses.h"
#include "world/script/WorldScriptAddresses.h"
#include "world/script/WorldScriptRun.h"

namespace {

using namespace worldobj;
using namespace worldcarrier;
namespace wf = worldflight;

// A companion that starts while the figures are grounded goes Grounded, Rising, Plan; one that
// starts while they are raised enters at Plan. Plan and Step then alternate until the set-down
// flag turns Plan into Gathering, which ends in Grounded again.
enum FmState : uint32_t {
    kFmStart = 0,
    kFmGrounded = 1,
    kFmRising = 2,
    kFmPlan = 3,
    kFmStep = 4,
    kFmGathering = 5,
};
// The extra sprites' states.
enum FmExtraState : uint32_t {
    // These run beside the companion's own states but keep no plan: while following, the sprite
    // copies the published position instead of steering.
    kFxStart = 0,
    kFxGrounded = 1,
    kFxRising = 2,
    kFxFollowing = 3,
    kFxReturning = 4,
};
constexpr uint32_t kFmStateMask = 0x7F;
constexpr uint32_t kFmRidingMask = 0x7F;
constexpr uint32_t kFmRidingSecond = 3;
// Companion 1 and 2 (memberIndex); per companion below, index m - 1.
constexpr uint32_t kFmCompanionMask = 1;
constexpr uint32_t kFmGroundedAttr[2] = {0xAA, 0xAC};
constexpr uint32_t kFmRaisedPriority = 0x30;
// Clears bits 4 and 5 so that the grounded priority can be put back. For companion 1, 0xAA raised
// is 0xBA, and (0xBA & 0xCF) | 0x20 is 0xAA again.
constexpr uint32_t kFmPriorityMask = 0xCF;
constexpr uint32_t kFmLowPriority = 0x20;
constexpr uint32_t kFmStandAnimation = 36;
constexpr uint32_t kFmMoveAnimation[2] = {111, 116};
// Companion animation by facing (up, down, left, right).
constexpr uint32_t kFmFacingAnimations[2][4] = {{43, 42, 44, 110}, {113, 112, 114, 115}};
constexpr uint32_t kFmFacingDown = 1;
constexpr uint32_t kFmFacingBits = 0x03;
// Lies outside the facings 0 to 3, so as the previous facing it makes refreshMemberAnimation see a
// change whatever the current facing is.
constexpr uint32_t kFmNoFacing = 0xFF;
// Rising: half a pixel out to the side and one pixel up per step for 48
// steps; gathering in takes 49 steps; plans last four steps.
constexpr uint32_t kFmRiseSteps = 48;
constexpr uint32_t kFmGatherSteps = 49;
constexpr uint32_t kFmRaiseAttrAt = 8;
// The highest age that still belongs to the running plan: ages 0 to 3 step on, a greater one asks
// for a new plan.
constexpr uint32_t kFmPlanSteps = 3;
constexpr uint32_t kFmHalfPixel = 0x8000;
constexpr uint32_t kFmMinusOne = 0xFFFF;
constexpr uint32_t kFmHeight = 24;
// Formation offsets from the anchor by travel direction: companion 1 X, Y,
// companion 2 X, Y.
constexpr int32_t kFmOffsets[8][2][2] = {
    {{-24, 24}, {24, 24}},  {{24, -24}, {-24, -24}}, {{24, 24}, {24, -24}},  {{-24, -24}, {-24, 24}},
    {{6, 36}, {36, 6}},     {{-36, 6}, {-6, 36}},    {{36, -6}, {6, -36}},   {{-6, -36}, {-36, -6}},
};
// Formation places lie on the 8-pixel grid of the 1536 x 1024 world.
constexpr uint32_t kFmGridX = 0xFFF8;
// The height 1024 is a power of two, so this mask both snaps to the grid and wraps. The width 1536
// is not, so kFmGridX only snaps and the wrap needs its own comparisons.
constexpr uint32_t kFmGridY = 0x3F8;
constexpr uint32_t kFmWorldWidth = 1536;
constexpr uint32_t kFmWorldHeight = 1024;
constexpr uint32_t kFmSignBit = 0x8000;
// Angles of a turn of 256 steps: a quarter turn turns the sine into the
// cosine; the facing by angle from 0 (right): 32..95 down, 96..159 left,
// 160..223 up, else right.
constexpr int32_t kFmQuarterTurn = 64;
constexpr uint32_t kFmDownFrom = 32;
constexpr uint32_t kFmLeftFrom = 96;
constexpr uint32_t kFmUpFrom = 160;
constexpr uint32_t kFmRightFrom = 224;
// The glide divides the byte-swapped distance by 48 steps.
constexpr uint32_t kFmGlideSteps = 48;
// Extra sprites: grounded above the figure, raised below it.
constexpr uint32_t kFmExtraGroundedAttr = 0xA0;
constexpr uint32_t kFmExtraRaisedAttr = 0xB0;
constexpr uint32_t kFmExtraGroundedAnimation = 78;
constexpr uint32_t kFmExtraRaisedAnimation = 31;
constexpr uint32_t kFmExtraStartDrop = 48;
constexpr uint32_t kFmExtraFollowDrop = 24;

// 0 for companion 1, 1 for companion 2 (by the parity of memberIndex).
uint32_t fmSide(const WorldImpl& w) { return (w.rd8(w.objectField(kMemberIndex)) + 1) & kFmCompanionMask; }

// A distance to subtract is passed as 0x10000 minus it, and the mask drops the carry: with y = 100
// and a height of 24, 100 + 65512 = 65612, which is stored as 76.
void fmAddY(WorldImpl& w, uint32_t delta) {
    const uint32_t y = w.objectField(kPosY);
    w.wr16(y, (w.rd16(y) + delta) & 0xFFFF);
}

void fmOr(WorldImpl& w, uint32_t field, uint32_t bits) { w.wr8(w.objectField(field), w.rd8(w.objectField(field)) | bits); }

// The two words form one two's complement 16.16 number, so the integer word is the velocity
// rounded down: minus half a pixel is integer 0xFFFF with fraction 0x8000, which is -1 + 0.5.
void fmSetVelocity(WorldImpl& w, uint32_t fractionField, uint32_t integerField, uint32_t fraction, uint32_t integer) {
    w.wr16(w.objectField(fractionField), fraction);
    w.wr16(w.objectField(integerField), integer);
}

// The published position of this companion (cells by side).
uint32_t fmCompanionX(const WorldImpl& w) { return fmSide(w) == 0 ? kCompanion1X : kCompanion2X; }
uint32_t fmCompanionY(const WorldImpl& w) { return fmSide(w) == 0 ? kCompanion1Y : kCompanion2Y; }

// The 32-bit velocity of an axis as 16.16, and back.
int32_t fmVelocity(const WorldImpl& w, uint32_t fractionField, uint32_t integerField) {
    return static_cast<int32_t>((w.rd16(w.objectField(integerField)) << 16) | w.rd16(w.objectField(fractionField)));
}

// The distance is taken the short way round the world: from X 1530 to 6 the plain difference is
// 1524, at least half of 1536, so 1536 - 1524 = 12 pixels remain. This expects both words to lie
// inside the world.
void fmClampAxis(WorldImpl& w, uint32_t pos, uint32_t target, uint32_t fraction, uint32_t integer, uint32_t size) {
    const int32_t v = fmVelocity(w, fraction, integer);
    // Negating in 64 bits keeps the most negative 32-bit velocity from overflowing.
    const uint32_t magnitude = static_cast<uint32_t>(v < 0 ? -static_cast<int64_t>(v) : v);
    // Whole pixels alone are compared, so a velocity below one pixel a step gives 0 here and
    // passes unchanged.
    const uint32_t s = magnitude >> 16;
    const uint32_t d = (w.rd16(w.objectField(target)) - w.rd16(w.objectField(pos))) & 0xFFFF;
    uint32_t distance = (d & kFmSignBit) != 0 ? (0x10000 - d) & 0xFFFF : d;
    if (distance >= size / 2) distance = size - distance;
    if (distance >= s) return;
    // The sign comes from the velocity, not from the plain difference, which points the long way
    // when the short way crosses the world's edge. A velocity of -3 with 2 pixels left becomes
    // 0xFFFE with a zero fraction, exactly -2.
    const uint32_t whole = v < 0 ? (0x10000 - distance) & 0xFFFF : distance;
    fmSetVelocity(w, fraction, integer, 0, whole);
}

// Works on the plain signed difference without the world's wrap, so position and target have to
// lie on the same side of the edge for the short way to be taken. For 24 pixels the swapped value
// is 0x1800 = 6144, divided by 48 it gives 128, and 128 << 8 is 0x8000, half a pixel a step.
void fmGlideAxis(WorldImpl& w, uint32_t pos, uint32_t target, uint32_t fraction, uint32_t integer) {
    const uint32_t d = (w.rd16(w.objectField(target)) - w.rd16(w.objectField(pos))) & 0xFFFF;
    const bool negative = (d & kFmSignBit) != 0;
    const uint32_t magnitude = negative ? (0x10000 - d) & 0xFFFF : d;
    // The divider takes the distance with its bytes exchanged: x 256 below
    // 256 pixels, so the quotient is an 8.8 velocity covering it in 48 steps.
    const uint32_t swapped = ((magnitude & 0xFF) << 8) | (magnitude >> 8);
    // The division truncates, so below 256 pixels 48 steps may fall short of the target by less
    // than 48/256 of a pixel. A distance of 5 gives 1280 / 48 = 26, which covers 4.875 pixels.
    const uint32_t q = swapped / kFmGlideSteps;
    uint32_t v = q << 8;
    if (negative) v = 0u - v;
    fmSetVelocity(w, fraction, integer, v & 0xFFFF, v >> 16);
}

void fmSetAnimation(WorldImpl& w, uint32_t n) { wf::setAnimation(w, n); }

// Both cases begin at the anchor. If the figures are already raised the rise is skipped, and the
// companion reaches its formation place through the ordinary plans of the following calls.
void fmStart(WorldImpl& w) {
    w.wr16(w.objectField(kPosX), w.rd16(worldparty::kSecondX));
    w.wr16(w.objectField(kPosY), w.rd16(worldparty::kSecondY));
    wf::clearFractions(w);
    w.wr8(w.objectField(kFacing), kFmFacingDown);
    w.wr8(w.objectField(kPrevFacing), kFmFacingDown);
    w.wr8(w.objectField(kSpriteAttr), kFmGroundedAttr[fmSide(w)]);
    if ((wf::secondStatus(w) & kSecondRaised) == 0) {
        wf::setState(w, kFmGrounded);
        fmSetAnimation(w, kFmStandAnimation);
        return;
    }
    wf::setState(w, kFmPlan);
    fmOr(w, kSpriteAttr, kFmRaisedPriority);
    // Without this the facing set above would equal the previous one and no raised animation would
    // be chosen.
    w.wr8(w.objectField(kPrevFacing), kFmNoFacing);
    worldformation::refreshMemberAnimation(w);
    // The extra sprite takes its position from the published cells, so they are filled before the
    // first move.
    worldformation::publishMemberPosition(w);
    worldscript::runAnimationScript(w);
}

// Returns true in the call that starts the rise, and formationMember then makes the first rising
// move at once. While it waits for the party it writes nothing.
bool fmGrounded(WorldImpl& w) {
    if ((w.rd8(worldparty::kRidingByte) & kFmRidingMask) != kFmRidingSecond) return false;
    wf::setState(w, kFmRising);
    w.wr16(w.objectField(kAge), 0);
    const bool first = fmSide(w) == 0;
    // Companion 1 drifts right at +0.5 and companion 2 left at -0.5 (0xFFFF and 0x8000), so 48
    // steps put them 24 pixels to either side.
    fmSetVelocity(w, kVelXFraction, kVelX, kFmHalfPixel, first ? 0 : kFmMinusOne);
    fmSetVelocity(w, kVelYFraction, kVelY, 0, kFmMinusOne);
    fmSetAnimation(w, kFmMoveAnimation[fmSide(w)]);
    return true;
}

// The move comes first so that the published cells hold the position of this step, not of the one
// before.
void fmMovePublishAnimate(WorldImpl& w) {
    wf::move(w);
    worldformation::publishMemberPosition(w);
    worldscript::runAnimationScript(w);
}

// The rise covers 48 pixels up and the correction at its end gives 24 back. From the anchor
// companion 1 thus ends at (+24, -24) and companion 2 at (-24, -24), which are their formation
// offsets for direction 1, the one the lead sets when its own rise ends.
bool fmRising(WorldImpl& w) {
    if (wf::age(w) == kFmRaiseAttrAt) fmOr(w, kSpriteAttr, kFmRaisedPriority);
    if (wf::age(w) < kFmRiseSteps) {
        fmMovePublishAnimate(w);
        return false;
    }
    wf::setState(w, kFmPlan);
    fmOr(w, kSpriteAttr, kFmRaisedPriority);
    // The position drops by 24 in one go as the raised animation takes over. fmPlan takes the same
    // 24 off again before gathering, so the two places have to use the same height.
    fmAddY(w, kFmHeight);
    wf::clearVelocities(w);
    w.wr16(w.objectField(kAge), 0);
    w.wr8(w.objectField(kPrevFacing), kFmNoFacing);
    worldformation::refreshMemberAnimation(w);
    return true;
}

// Plans the next four steps; true when they start (in the same call).
bool fmPlan(WorldImpl& w) {
    // The flag is read when a plan is due, so a companion in the middle of a plan finishes its
    // steps first. The lead keeps the flag set until its own set-down has ended.
    if ((wf::secondStatus(w) & kSecondSetDown) != 0) {
        wf::setState(w, kFmGathering);
        w.wr16(w.objectField(kAge), 0);
        w.wr8(w.objectField(kTileAttr), 0);
        // The height has to come off and the target has to be set before glideToTarget, which
        // measures the distance from the position as it stands then.
        fmAddY(w, 0x10000 - kFmHeight);
        worldformation::memberTargetAnchor(w);
        worldformation::glideToTarget(w);
        w.wr8(w.objectField(kFacing), kFmFacingDown);
        fmSetAnimation(w, kFmMoveAnimation[fmSide(w)]);
        worldscript::runAnimationScript(w);
        // False keeps the caller from stepping, so the glide's first move falls in the next call.
        // The rise differs: it moves in the very call that starts it.
        return false;
    }
    worldformation::memberFormationTarget(w);
    if (worldformation::memberSteer(w)) {
        worldformation::facingFromAngle(w);
    } else {
        // At its place the companion rests and takes the facing from kEntryFacing. facingFromAngle
        // does not run here, so the old facing is saved by hand; otherwise the refresh below would
        // compare with an outdated one.
        wf::clearVelocities(w);
        w.wr8(w.objectField(kPrevFacing), w.rd8(w.objectField(kFacing)));
        w.wr8(w.objectField(kFacing), w.rd8(worldstart::kEntryFacing) & kFmFacingBits);
    }
    worldformation::refreshMemberAnimation(w);
    wf::setState(w, kFmStep);
    w.wr16(w.objectField(kAge), 0);
    return true;
}

// Planning resets the age to 0, so a call that arrives here straight from fmPlan does not plan a
// second time.
void fmStep(WorldImpl& w) {
    if (wf::age(w) > kFmPlanSteps) {
        wf::setState(w, kFmPlan);
        // False means the plan turned into gathering; going on would clamp and move with the glide
        // velocity a call too early.
        if (!fmPlan(w)) return;
    }
    // The clamp runs before each move because the distance left shrinks while the planned velocity
    // stays the same.
    worldformation::memberSteerClamp(w);
    fmMovePublishAnimate(w);
}

void fmGathering(WorldImpl& w) {
    if (wf::age(w) < kFmGatherSteps) {
        fmMovePublishAnimate(w);
        return;
    }
    wf::setState(w, kFmGrounded);
    // The grounded priority returns when the glide is over, not when it starts, so the companion
    // keeps its raised priority on the way in.
    w.wr8(w.objectField(kSpriteAttr), (w.rd8(w.objectField(kSpriteAttr)) & kFmPriorityMask) | kFmLowPriority);
    // Dropping the leftover fractions lets the next rise start from whole pixels.
    wf::clearFractions(w);
    wf::clearVelocities(w);
    worldscript::runAnimationScript(w);
}

}  // namespace

namespace worldformation {

// The helpers return true when the next phase is to run in the same call, so a finished phase
// costs no idle call: the end of the rise, the first plan and its first step all happen in one.
void formationMember(WorldImpl& w) {
    switch (w.rd8(w.objectField(kState)) & kFmStateMask) {
    case kFmStart: fmStart(w); break;
    case kFmGrounded:
        if (fmGrounded(w) && fmRising(w) && fmPlan(w)) fmStep(w);
        break;
    case kFmRising:
        if (fmRising(w) && fmPlan(w)) fmStep(w);
        break;
    case kFmPlan:
        if (fmPlan(w)) fmStep(w);
        break;
    case kFmStep: fmStep(w); break;
    case kFmGathering: fmGathering(w); break;
    default: break;
    }
    w.setCarry(false);
}

// Follows the companion of the same side through its published cells and never writes them. The
// companion's parity rule selects the cells, so both objects need a matching member index.
void memberExtraSprite(WorldImpl& w) {
    const uint32_t state = w.rd8(w.objectField(kState)) & kFmStateMask;
    const bool first = fmSide(w) == 0;
    switch (state) {
    case kFxStart:
        if ((wf::secondStatus(w) & kSecondRaised) != 0) {
            w.wr8(w.objectField(kSpriteAttr), kFmExtraRaisedAttr);
            wf::setState(w, kFxFollowing);
            fmSetAnimation(w, kFmExtraRaisedAnimation);
            w.wr16(w.objectField(kPosX), w.rd16(fmCompanionX(w)));
            w.wr16(w.objectField(kPosY), (w.rd16(fmCompanionY(w)) + kFmExtraStartDrop) & 0xFFFF);
        } else {
            w.wr8(w.objectField(kSpriteAttr), kFmExtraGroundedAttr);
            wf::setState(w, kFxGrounded);
            w.wr16(w.objectField(kPosX), w.rd16(worldparty::kSecondX));
            w.wr16(w.objectField(kPosY), (w.rd16(worldparty::kSecondY) - kFmHeight) & 0xFFFF);
            fmSetAnimation(w, kFmExtraGroundedAnimation);
        }
        w.wr16(w.objectField(kSpriteWord), 0);
        break;
    case kFxGrounded:
        if ((w.rd8(worldparty::kRidingByte) & kFmRidingMask) != kFmRidingSecond) break;
        wf::setState(w, kFxRising);
        w.wr16(w.objectField(kAge), 0);
        // The sideways speed equals the companion's, while the climb is half a pixel (-1 + 0.5)
        // against its whole one. The sprite starts 24 pixels higher, so both have reached the same
        // Y after 48 steps.
        fmSetVelocity(w, kVelXFraction, kVelX, kFmHalfPixel, first ? 0 : kFmMinusOne);
        fmSetVelocity(w, kVelYFraction, kVelY, kFmHalfPixel, kFmMinusOne);
        break;
    case kFxRising:
        if (wf::age(w) < kFmRiseSteps) {
            wf::move(w);
            worldscript::runAnimationScript(w);
            break;
        }
        w.wr8(w.objectField(kSpriteAttr), kFmExtraRaisedAttr);
        wf::setState(w, kFxFollowing);
        // From 24 above the anchor the rise reaches 48 above it, and adding 48 leads back to the
        // anchor's Y. That is also the companion's raised Y of -24 plus the follow drop of 24, so
        // the change to following makes no jump.
        fmAddY(w, kFmExtraStartDrop);
        fmSetAnimation(w, kFmExtraRaisedAnimation);
        break;
    case kFxFollowing:
        if ((wf::secondStatus(w) & kSecondSetDown) != 0) {
            w.wr8(w.objectField(kSpriteAttr), kFmExtraGroundedAttr);
            wf::setState(w, kFxReturning);
            w.wr16(w.objectField(kAge), 0);
            w.wr16(w.objectField(kTargetX), w.rd16(worldparty::kSecondX));
            w.wr16(w.objectField(kTargetY), (w.rd16(worldparty::kSecondY) - kFmHeight) & 0xFFFF);
            // Following kept the sprite 24 below the companion, so taking off 48 leaves it 24
            // above the published position, the same height the companion drops to when it starts
            // gathering. It has to precede the glide's distance measurement.
            fmAddY(w, 0x10000 - kFmExtraStartDrop);
            glideToTarget(w);
            fmSetAnimation(w, kFmExtraGroundedAnimation);
        } else {
            w.wr16(w.objectField(kPosX), w.rd16(fmCompanionX(w)));
            w.wr16(w.objectField(kPosY), (w.rd16(fmCompanionY(w)) + kFmExtraFollowDrop) & 0xFFFF);
            // The drop can carry Y over the world's lower edge: 1010 + 24 = 1034 lies outside 0 to
            // 1023.
            worldmove::wrapObjectPosition(w);
        }
        worldscript::runAnimationScript(w);
        break;
    case kFxReturning:
        if (wf::age(w) < kFmGatherSteps) {
            wf::move(w);
            worldscript::runAnimationScript(w);
            break;
        }
        wf::setState(w, kFxGrounded);
        // The sprite goes back to waiting for the party with no motion left over from the glide.
        wf::clearFractions(w);
        wf::clearVelocities(w);
        worldscript::runAnimationScript(w);
        break;
    default: break;
    }
    w.setCarry(false);
}

void memberFormationTarget(WorldImpl& w) {
    // The mask keeps the table index within 0 to 7.
    const uint32_t d = static_cast<uint32_t>(w.walkDirection) & 7;
    const uint32_t side = fmSide(w);
    const uint32_t x = (w.rd16(worldparty::kSecondX) + static_cast<uint32_t>(kFmOffsets[d][side][0])) & kFmGridX;
    uint32_t tx = x;
    // A place left of the world shows as a set sign bit. With the anchor at X 10 and offset -24,
    // -14 snaps down to -16 and becomes 1520; on the other side, 1530 + 24 snaps to 1552 and
    // becomes 16.
    if ((x & kFmSignBit) != 0) tx = (x + kFmWorldWidth) & 0xFFFF;
    else if (x >= kFmWorldWidth) tx = x - kFmWorldWidth;
    w.wr16(w.objectField(kTargetX), tx);
    // The mask wraps in the same step: 10 - 24 = -14 gives 1008.
    w.wr16(w.objectField(kTargetY), (w.rd16(worldparty::kSecondY) + static_cast<uint32_t>(kFmOffsets[d][side][1])) & kFmGridY);
}

// The velocities are cleared first, so the early return leaves the companion at rest. The points
// are passed through shared scratch words, which this call overwrites.
bool memberSteer(WorldImpl& w) {
    wf::clearVelocities(w);
    w.wr16(worldimage::kPointX, w.rd16(w.objectField(kPosX)));
    w.wr16(worldimage::kPointY, w.rd16(w.objectField(kPosY)));
    w.wr16(worldimage::kTargetPointX, w.rd16(w.objectField(kTargetX)));
    w.wr16(worldimage::kTargetPointY, w.rd16(w.objectField(kTargetY)));
    worldmath::angleTo(w);
    // Kept in a local because the sine calls take their argument and leave their result in the
    // same register.
    const int32_t angle = w.lengthReg();
    if (w.x == 0) {
        w.setCarry(false);
        return false;
    }
    // sin256 gives -128..128: as an 8.8 velocity, at most half a pixel.
    w.lengthReg() = angle + kFmQuarterTurn;
    worldmath::sin256(w);
    // An 8.8 value times 256 is 16.16: 128 becomes 0x8000, half a pixel, and -128 becomes
    // 0xFFFF8000, minus half a pixel.
    const uint32_t vx = static_cast<uint32_t>(signed16(static_cast<uint32_t>(w.lengthReg())) * 256);
    w.lengthReg() = angle;
    worldmath::sin256(w);
    const uint32_t vy = static_cast<uint32_t>(signed16(static_cast<uint32_t>(w.lengthReg())) * 256);
    fmSetVelocity(w, kVelXFraction, kVelX, vx & 0xFFFF, vx >> 16);
    fmSetVelocity(w, kVelYFraction, kVelY, vy & 0xFFFF, vy >> 16);
    // facingFromAngle reads the angle from this register next, so the sine result must not stay
    // there.
    w.lengthReg() = angle;
    w.setCarry(true);
    return true;
}

// Needs the angle memberSteer leaves behind, so it is called after a steer that returned true.
// Angles 224 to 255 and 0 to 31 fall through to right, the sector that spans the turn's zero
// point.
void facingFromAngle(WorldImpl& w) {
    const uint32_t a = static_cast<uint32_t>(w.lengthReg()) & 0xFF;
    uint32_t facing = wf::kRight;
    if (a >= kFmDownFrom && a < kFmLeftFrom) facing = wf::kDown;
    else if (a >= kFmLeftFrom && a < kFmUpFrom) facing = wf::kLeft;
    else if (a >= kFmUpFrom && a < kFmRightFrom) facing = wf::kUp;
    // Saved before the overwrite, as refreshMemberAnimation compares the two.
    w.wr8(w.objectField(kPrevFacing), w.rd8(w.objectField(kFacing)));
    w.wr8(w.objectField(kFacing), facing);
}

// A facing held over several plans does not set its animation anew every four steps.
void refreshMemberAnimation(WorldImpl& w) {
    const uint32_t facing = w.rd8(w.objectField(kFacing));
    if (facing == w.rd8(w.objectField(kPrevFacing))) return;
    fmSetAnimation(w, kFmFacingAnimations[fmSide(w)][facing & kFmFacingBits]);
}

void memberSteerClamp(WorldImpl& w) {
    fmClampAxis(w, kPosX, kTargetX, kVelXFraction, kVelX, kFmWorldWidth);
    fmClampAxis(w, kPosY, kTargetY, kVelYFraction, kVelY, kFmWorldHeight);
}

// Used for setting down, where the companion heads for the lead's exact position without a
// formation offset or grid snap.
void memberTargetAnchor(WorldImpl& w) {
    w.wr16(w.objectField(kTargetX), w.rd16(worldparty::kSecondX));
    w.wr16(w.objectField(kTargetY), w.rd16(worldparty::kSecondY));
}

// The axes are divided separately, so both arrive after the same number of steps and the path is a
// straight line.
void glideToTarget(WorldImpl& w) {
    fmGlideAxis(w, kPosX, kTargetX, kVelXFraction, kVelX);
    fmGlideAxis(w, kPosY, kTargetY, kVelYFraction, kVelY);
}

void publishMemberPosition(WorldImpl& w) {
    w.wr16(fmCompanionX(w), w.rd16(w.objectField(kPosX)));
    w.wr16(fmCompanionY(w), w.rd16(w.objectField(kPosY)));
}

}  // namespace worldformation
