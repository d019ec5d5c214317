// Stand-ins of four object motion routines that come with the player's
// walking: the two box overlaps, the position wrap and the walk animation.
// They compute what the motion code computes so that the party behaviours
// can run before it lands; the whole file goes when it does.
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldObject.h"

namespace {

// The world is 1536 pixels wide and 1024 high.
constexpr uint32_t kMsWorldWidth = 1536;
constexpr uint32_t kMsWorldHeightMask = 0x3FF;
// Walk animations: two per facing in the table at 0x3397F; character 6 has
// its own set 12 entries on.
constexpr uint32_t kMsWalkAnimations = 0x3397F;
constexpr uint32_t kMsStepParity = 0x26;
constexpr uint32_t kMsOwnSetCharacter = 6;
constexpr uint32_t kMsOwnSetShift = 12;

// Carry set when the extents around a and b overlap on one axis; lo and hi
// are the offsets of the extent words below and above a position.
bool msOverlap(WorldImpl& w, uint32_t a, uint32_t b, uint32_t lo, uint32_t hi) {
    using namespace worldimage;
    const uint32_t p = Asm::bankBase(w.rd8(kLayoutPointer + 2)) + w.rd16(kLayoutPointer);
    const uint32_t q = Asm::bankBase(w.rd8(kAttributePointer + 2)) + w.rd16(kAttributePointer);
    const uint32_t d = (b - a) & 0xFFFF;
    if (d == 0) return true;
    uint32_t r = 0;
    if (b >= a) {
        r = (d - w.rd16(p + hi) - w.rd16(q + lo)) & 0xFFFF;
    } else {
        r = ((0x10000 - d) - w.rd16(q + hi) - w.rd16(p + lo)) & 0xFFFF;
    }
    return (r & 0x8000) != 0;
}

}  // namespace

void WorldImpl::overlapX() {
    using namespace worldimage;
    setCarry(msOverlap(*this, rd16(kPointX), rd16(kTargetPointX), 0, 2));
}

void WorldImpl::overlapY() {
    using namespace worldimage;
    setCarry(msOverlap(*this, rd16(kPointY), rd16(kTargetPointY), 4, 6));
}

void WorldImpl::wrapObjectPosition() {
    using namespace worldobj;
    const uint32_t xAt = objectField(kPosX);
    const uint32_t x = rd16(xAt);
    if (x & 0x8000) {
        wr16(xAt, (x + kMsWorldWidth) & 0xFFFF);
    } else if (x >= kMsWorldWidth) {
        wr16(xAt, x - kMsWorldWidth);
    }
    wr16(objectField(kPosY), rd16(objectField(kPosY)) & kMsWorldHeightMask);
}

void WorldImpl::startWalkAnimation() {
    using namespace worldobj;
    const uint32_t facing = rd8(objectField(kFacing)) & 0x7F;
    uint32_t n = rd8(kMsWalkAnimations + 2 * facing + (rd8(objectField(kMsStepParity)) & 1));
    wr8(worldimage::kScratch1, n);
    if (rd8(worldimage::kScratch0) == kMsOwnSetCharacter) n = (n + kMsOwnSetShift) & 0xFF;
    lengthReg() = static_cast<int32_t>(n);
    startObjectAnimation();
}
