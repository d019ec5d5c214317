// One step of the current object's motion: its 16.16 velocity added to its
// 16.16 position, after the tracker forms have set the velocity (type 1 the
// followers' diagonal steps, type 2 the pair trackers of the carriers); the
// position wrap (and the grid target's), the velocity negation and the two
// overlap tests of the behaviours.
#include "core/map/Work2E000.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"

namespace {

using namespace worldobj;

// The world is 1536 pixels wide and 1024 high.
constexpr uint32_t kMoWorldWidth = 1536;
constexpr uint32_t kMoWorldHeightMask = 0x3FF;
constexpr uint32_t kMoSignBit = 0x8000;
// Transport modes in which the follow trackers steer nothing: on foot and
// riding the second vehicle.
constexpr uint32_t kMoOnFoot = 0;
constexpr uint32_t kMoRidingSecond = 3;
constexpr uint32_t kMoTransportMask = 0x7F;
// Walk directions 4..7 are the diagonals.
enum MoDirection : int32_t { kMoUpLeft = 4, kMoUpRight = 5, kMoDownLeft = 6, kMoDownRight = 7 };
using namespace worldmoveobjectplaces;  // the places of this file, in core/map/

uint32_t moNegate(uint32_t v) { return (0x10000 - v) & 0xFFFF; }

// The word at position k of the 24-bit pointer at image offset pointer.
uint32_t moExtent(const WorldImpl& w, uint32_t pointer, uint32_t k) {
    return w.rd16(Asm::bankBase(w.rd8(pointer + 2)) + ((w.rd16(pointer) + k) & 0x1FFFFF));
}

// Carry set when the extents around the two positions overlap: first the
// distance, then less the extents on the facing sides; a negative rest is
// an overlap, and a gap just as wide as both extents is none.
void moOverlap(WorldImpl& w, uint32_t own, uint32_t other, uint32_t before, uint32_t after) {
    const uint32_t a = w.rd16(own);
    const uint32_t b = w.rd16(other);
    const uint32_t d = (b - a) & 0xFFFF;
    if (d == 0) {
        w.setCarry(true);
        return;
    }
    uint32_t r;
    if (b >= a) r = d - moExtent(w, kMoExtentP, after) - moExtent(w, kMoExtentQ, before);
    else r = moNegate(d) - moExtent(w, kMoExtentQ, after) - moExtent(w, kMoExtentP, before);
    w.setCarry((r & kMoSignBit) != 0);
}

// An X word back into 0..1535 by one addition or subtraction of the width,
// a Y word masked to 0..1023.
void moWrap(WorldImpl& w, uint32_t atX, uint32_t atY) {
    const uint32_t x = w.rd16(atX);
    if (x & kMoSignBit) w.wr16(atX, (x + kMoWorldWidth) & 0xFFFF);
    else if (x >= kMoWorldWidth) w.wr16(atX, x - kMoWorldWidth);
    w.wr16(atY, w.rd16(atY) & kMoWorldHeightMask);
}

// Two's complement of the 32-bit value in the fraction and integer words.
void moNegate32(WorldImpl& w, uint32_t fraction, uint32_t integer) {
    const uint32_t low = (~w.rd16(fraction) & 0xFFFF) + 1;
    w.wr16(fraction, low & 0xFFFF);
    w.wr16(integer, ((~w.rd16(integer) & 0xFFFF) + (low >> 16)) & 0xFFFF);
}

}  // namespace

void worldmove::moveObject(WorldImpl& w, int type, int speed, int limit) {
    const uint32_t x = w.currentObject();
    const uint32_t transport = w.rd8(worldimage::kRidingState) & kMoTransportMask;
    if (type == 2) {
        for (WorldImpl::PairTracker& t : w.pairTrackers) {
            if (t.object != static_cast<int32_t>(x)) continue;
            if (t.active != 0 && transport != kMoOnFoot) {
                if (t.stepCount >= limit) {
                    w.wr16(fieldAddress(x, kVelX), 0);
                    w.wr16(fieldAddress(x, kVelY), 0);
                    t.stepCount = 0;
                } else {
                    if (w.rd16(fieldAddress(x, kPosX)) == w.rd16(fieldAddress(x, kTargetX))) t.velocityX = 0;
                    if (w.rd16(fieldAddress(x, kPosY)) == w.rd16(fieldAddress(x, kTargetY))) t.velocityY = 0;
                    w.wr16(fieldAddress(x, kVelX), static_cast<uint32_t>(t.velocityX) & 0xFFFF);
                    w.wr16(fieldAddress(x, kVelY), static_cast<uint32_t>(t.velocityY) & 0xFFFF);
                    ++t.stepCount;
                }
            }
            break;
        }
    }
    // Only followers keep a tracker index (0..2) in +0x24; any other value
    // would reach past the three trackers, so the steering is skipped.
    const uint32_t k = w.rd8(fieldAddress(x, kMemberIndex));
    if (type == 1 && w.walkDirection >= kMoUpLeft && transport != kMoOnFoot && transport != kMoRidingSecond &&
        k < static_cast<uint32_t>(WorldImpl::kFollowTrackers)) {
        WorldImpl::FollowTracker& t = w.followTrackers[k];
        if (t.object == -1) {
            t.object = static_cast<int32_t>(x);
            t.stepCount = 0;
        }
        if (t.stepCount >= limit) {
            w.wr16(fieldAddress(x, kVelX), 0);
            w.wr16(fieldAddress(x, kVelY), 0);
            t.stepCount = 0;
        } else {
            const uint32_t v = static_cast<uint32_t>(speed) & 0xFFFF;
            const uint32_t vy = w.rd16(fieldAddress(x, kPosY)) != w.rd16(fieldAddress(x, kTargetY)) ? v : 0;
            const uint32_t vx = w.rd16(fieldAddress(x, kPosX)) != w.rd16(fieldAddress(x, kTargetX)) ? v : 0;
            const bool up = w.walkDirection == kMoUpLeft || w.walkDirection == kMoUpRight;
            const bool left = w.walkDirection == kMoUpLeft || w.walkDirection == kMoDownLeft;
            w.wr16(fieldAddress(x, kVelY), up ? moNegate(vy) : vy);
            w.wr16(fieldAddress(x, kVelX), left ? moNegate(vx) : vx);
            ++t.stepCount;
        }
    }
    // The position step: 16-bit sums, the fraction's carry into the integer.
    const uint32_t fx = w.rd16(fieldAddress(x, kPosXFraction)) + w.rd16(fieldAddress(x, kVelXFraction));
    w.wr16(fieldAddress(x, kPosXFraction), fx & 0xFFFF);
    w.wr16(fieldAddress(x, kPosX), (w.rd16(fieldAddress(x, kPosX)) + w.rd16(fieldAddress(x, kVelX)) + (fx >> 16)) & 0xFFFF);
    const uint32_t fy = w.rd16(fieldAddress(x, kPosYFraction)) + w.rd16(fieldAddress(x, kVelYFraction));
    w.wr16(fieldAddress(x, kPosYFraction), fy & 0xFFFF);
    w.wr16(fieldAddress(x, kPosY), (w.rd16(fieldAddress(x, kPosY)) + w.rd16(fieldAddress(x, kVelY)) + (fy >> 16)) & 0xFFFF);
}

void worldmove::wrapObjectPosition(WorldImpl& w) {
    moWrap(w, fieldAddress(w.currentObject(), kPosX), fieldAddress(w.currentObject(), kPosY));
}

void worldmove::wrapGridTarget(WorldImpl& w) {
    moWrap(w, fieldAddress(w.currentObject(), kTargetX), fieldAddress(w.currentObject(), kTargetY));
}

void worldmove::negateObjectVelocityX(WorldImpl& w) {
    const uint32_t x = static_cast<uint32_t>(w.argX()) & 0xFFFF;
    moNegate32(w, fieldAddress(x, kVelXFraction), fieldAddress(x, kVelX));
}

void worldmove::negateObjectVelocityY(WorldImpl& w) {
    const uint32_t x = static_cast<uint32_t>(w.argX()) & 0xFFFF;
    moNegate32(w, fieldAddress(x, kVelYFraction), fieldAddress(x, kVelY));
}

void worldmove::overlapX(WorldImpl& w) {
    moOverlap(w, worldimage::kPointX, worldimage::kTargetPointX, 0, 2);
}

void worldmove::overlapY(WorldImpl& w) {
    moOverlap(w, worldimage::kPointY, worldimage::kTargetPointY, 4, 6);
}
