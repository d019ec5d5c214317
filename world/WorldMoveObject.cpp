// One step of the current object's motion: its 16.16 velocity added to its
// 16.16 position. The tracker forms (types 1 and 2) come with the follower
// and carrier behaviours.
#include "world/WorldImpl.h"
#include "world/WorldObject.h"

void WorldImpl::moveObject(int type, int, int) {
    using namespace worldobj;
    if (type != 0) standIn("moveObjectTracker");
    const uint32_t x = currentObject();
    const uint32_t fx = rd16(fieldAddress(x, kPosXFraction)) + rd16(fieldAddress(x, kVelXFraction));
    wr16(fieldAddress(x, kPosXFraction), fx & 0xFFFF);
    wr16(fieldAddress(x, kPosX), (rd16(fieldAddress(x, kPosX)) + rd16(fieldAddress(x, kVelX)) + (fx >> 16)) & 0xFFFF);
    const uint32_t fy = rd16(fieldAddress(x, kPosYFraction)) + rd16(fieldAddress(x, kVelYFraction));
    wr16(fieldAddress(x, kPosYFraction), fy & 0xFFFF);
    wr16(fieldAddress(x, kPosY), (rd16(fieldAddress(x, kPosY)) + rd16(fieldAddress(x, kVelY)) + (fy >> 16)) & 0xFFFF);
}
