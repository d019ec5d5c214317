// The small routines of the walking figures: the leader trail, the walk and
// stand animations by facing, the footprint of tile attributes under an
// object, the event-tile tests and the next 8-pixel grid target (wrapped
// with the positions in WorldMoveObject.cpp).
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldPlayerAddresses.h"

namespace {

using namespace worldobj;
using namespace worldplayer;

// Character 6 has its own figures, 12 animation numbers further on.
constexpr uint32_t kGsOwnFiguresCharacter = 6;
constexpr uint32_t kGsOwnFiguresShift = 12;
constexpr uint32_t kGsFacingMask = 0x7F;
constexpr uint32_t kGsStraightFacingMask = 0x03;
constexpr uint32_t kGsParityBit = 0x01;
// Tiles are 8 pixels; the world is 192 x 128 of them.
constexpr uint32_t kGsTilePixels = 8;
constexpr uint32_t kGsLastColumn = 191;
constexpr uint32_t kGsRowMask = 0x7F;
constexpr uint32_t kGsSignBit = 0x8000;
// Footprint bytes: upper left, upper right, lower left, lower right.
constexpr uint32_t kGsUpperLeft = kTileAttr;
constexpr uint32_t kGsUpperRight = kFootprintUpperRight;
constexpr uint32_t kGsLowerLeft = kFootprintLowerLeft;
constexpr uint32_t kGsLowerRight = kFootprintLowerRight;
// Tile attribute bit 2: an event tile.
constexpr uint32_t kGsEventTileBit = 0x04;
// Neighbour probes by direction 0 up, 1 down, 2 left, 3 right.
constexpr int32_t kGsProbeDx[4] = {0, 0, -8, 8};
constexpr int32_t kGsProbeDy[4] = {-8, 8, 0, 0};

void gsStartAnimation(WorldImpl& w, uint32_t n) {
    if (w.rd8(worldimage::kScratch0) == kGsOwnFiguresCharacter) n = (n + kGsOwnFiguresShift) & 0xFF;
    w.lengthReg() = static_cast<int32_t>(n);
    w.startObjectAnimation();
}

// Moves an integer target word by 8 pixels the way the velocity points.
void gsStepTarget(WorldImpl& w, uint32_t target, uint32_t velocity) {
    const uint32_t v = w.rd16(velocity);
    if (v == 0) return;
    const uint32_t t = w.rd16(target);
    w.wr16(target, ((v & kGsSignBit) != 0 ? t - kGsTilePixels : t + kGsTilePixels) & 0xFFFF);
}

}  // namespace

void WorldImpl::resetTrail() {
    for (uint32_t i = 0; i < kTrailEntries; ++i) {
        wr16(kTrailX + 2 * i, rd16(worldimage::kPlayerPixelX));
        wr16(kTrailY + 2 * i, rd16(worldimage::kPlayerPixelY));
    }
}

void WorldImpl::pushTrail() {
    const uint32_t x = static_cast<uint32_t>(argX()) & 0xFFFF;
    const uint32_t i = rd8(kTrailIndex);
    wr16(kTrailX + i, rd16(fieldAddress(x, kPosX)));
    wr16(kTrailY + i, rd16(fieldAddress(x, kPosY)));
    wr8(kTrailIndex, (i + 2) & kTrailIndexMask);
}

void WorldImpl::startWalkAnimation() {
    const uint32_t x = currentObject();
    const uint32_t facing = rd8(fieldAddress(x, kFacing)) & kGsFacingMask;
    const uint32_t n = rd8(kWalkAnimations + 2 * facing + (rd8(fieldAddress(x, kStepParity)) & kGsParityBit));
    wr8(worldimage::kScratch1, n);
    gsStartAnimation(*this, n);
}

void WorldImpl::startStandAnimation() {
    const uint32_t facing = rd8(fieldAddress(currentObject(), kFacing)) & kGsStraightFacingMask;
    gsStartAnimation(*this, rd8(kStandAnimations + facing));
}

void WorldImpl::readFootprintAttributes() {
    const uint32_t tx = rd16(worldimage::kPointX) / kGsTilePixels;
    const uint32_t ty = rd16(worldimage::kPointY) / kGsTilePixels;
    wr16(worldimage::kPointX, tx);
    wr16(worldimage::kPointY, ty);
    const uint32_t left = tx == 0 ? kGsLastColumn : tx - 1;
    const uint32_t up = (ty - 1) & kGsRowMask;
    const uint32_t x = currentObject();
    wr8(fieldAddress(x, kGsUpperLeft), static_cast<uint32_t>(tileAttributeAt(static_cast<int>(left), static_cast<int>(up))));
    wr8(fieldAddress(x, kGsUpperRight), static_cast<uint32_t>(tileAttributeAt(static_cast<int>(tx), static_cast<int>(up))));
    wr8(fieldAddress(x, kGsLowerLeft), static_cast<uint32_t>(tileAttributeAt(static_cast<int>(left), static_cast<int>(ty))));
    wr8(fieldAddress(x, kGsLowerRight), static_cast<uint32_t>(tileAttributeAt(static_cast<int>(tx), static_cast<int>(ty))));
}

bool WorldImpl::isOnEventTile() {
    const uint32_t x = currentObject();
    const bool on = (rd8(fieldAddress(x, kGsUpperLeft)) & kGsEventTileBit) != 0 &&
                    (rd8(fieldAddress(x, kGsUpperRight)) & kGsEventTileBit) != 0;
    setCarry(on);
    return on;
}

bool WorldImpl::probeNeighbour(int direction) {
    const uint32_t x = currentObject();
    const int d = direction & 3;
    probeX = static_cast<int32_t>(rd16(fieldAddress(x, kTargetX))) + kGsProbeDx[d];
    probeY = static_cast<int32_t>(rd16(fieldAddress(x, kTargetY))) + kGsProbeDy[d];
    wr16(worldimage::kPointX, static_cast<uint32_t>(probeX) & 0xFFFF);
    wr16(worldimage::kPointY, static_cast<uint32_t>(probeY) & 0xFFFF);
    readFootprintAttributes();
    if (!isOnEventTile()) return false;
    probePending = 1;
    return true;
}

void WorldImpl::setNextGridTarget() {
    const uint32_t x = currentObject();
    wr16(fieldAddress(x, kTargetX), rd16(fieldAddress(x, kPosX)));
    wr16(fieldAddress(x, kTargetY), rd16(fieldAddress(x, kPosY)));
    gsStepTarget(*this, fieldAddress(x, kTargetX), fieldAddress(x, kVelX));
    gsStepTarget(*this, fieldAddress(x, kTargetY), fieldAddress(x, kVelY));
}
