// The position and velocity routines the event moves share with the object
// behaviours: the wrap of a position onto the round world and the
// negation of a 16.16 velocity.
#include "world/WorldImpl.h"
#include "world/WorldObject.h"

namespace {

using namespace worldobj;

// The world is 1536 pixels round (192 tiles of 8); Y keeps its low 10 bits.
constexpr uint32_t kOwWorldWidth = 1536;
constexpr uint32_t kOwWorldHeightMask = 0x3FF;
constexpr uint32_t kOwSignBit = 0x8000;

// Negates the 32-bit value in the two words at lowWord and lowWord + 2.
void owNegateWords(WorldImpl& w, uint32_t lowWord) {
    const uint32_t low = (~w.rd16(lowWord) & 0xFFFF) + 1;
    const uint32_t high = (~w.rd16(lowWord + 2) & 0xFFFF) + (low >> 16);
    w.wr16(lowWord, low & 0xFFFF);
    w.wr16(lowWord + 2, high & 0xFFFF);
}

}  // namespace

void WorldImpl::wrapObjectPosition() {
    const uint32_t x = currentObject();
    const uint32_t px = rd16(fieldAddress(x, kPosX));
    if ((px & kOwSignBit) != 0) wr16(fieldAddress(x, kPosX), (px + kOwWorldWidth) & 0xFFFF);
    else if (px >= kOwWorldWidth) wr16(fieldAddress(x, kPosX), px - kOwWorldWidth);
    wr16(fieldAddress(x, kPosY), rd16(fieldAddress(x, kPosY)) & kOwWorldHeightMask);
}

void WorldImpl::negateObjectVelocityX() {
    owNegateWords(*this, fieldAddress(static_cast<uint32_t>(argX()) & 0xFFFF, kVelXFraction));
}

void WorldImpl::negateObjectVelocityY() {
    owNegateWords(*this, fieldAddress(static_cast<uint32_t>(argX()) & 0xFFFF, kVelYFraction));
}
