// The small routines of the walking figures: the leader trail, the walk and
// stand animations by facing, the footprint of tile attributes under an
// object, the event-tile tests and the next 8-pixel grid target (wrapped
// with the positions in WorldMoveObject.cpp).
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldPlayerAddresses.h"
#include "world/party/WorldPlayerMoves.h"
#include "world/script/WorldScriptRun.h"

namespace {

using namespace worldobj;
using namespace worldplayer;

// Character 6 has its own figures, 12 animation numbers further on.
constexpr uint32_t kGsOwnFiguresCharacter = 6;
constexpr uint32_t kGsOwnFiguresShift = 12;
constexpr uint32_t kGsFacingMask = 0x7F;
// Standing has one animation for each of four facings, so higher facing bits are dropped; walking
// keeps seven bits and has two entries for each facing.
constexpr uint32_t kGsStraightFacingMask = 0x03;
constexpr uint32_t kGsParityBit = 0x01;
// Tiles are 8 pixels; the world is 192 x 128 of them.
constexpr uint32_t kGsTilePixels = 8;
constexpr uint32_t kGsLastColumn = 191;
// 128 rows are a power of two, so a mask wraps them; 192 columns are not, so the column wrap needs
// a comparison.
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

// Expects the character number in kScratch0, which the callers here do not set themselves. For
// character 6, animation 36 becomes 48; the sum is kept to a byte.
void gsStartAnimation(WorldImpl& w, uint32_t n) {
    if (w.rd8(worldimage::kScratch0) == kGsOwnFiguresCharacter) n = (n + kGsOwnFiguresShift) & 0xFF;
    w.lengthReg() = static_cast<int32_t>(n);
    worldscript::startObjectAnimation(w);
}

// Moves an integer target word by 8 pixels the way the velocity points.
void gsStepTarget(WorldImpl& w, uint32_t target, uint32_t velocity) {
    // The integer word alone decides. Between 0 and 1 pixel a step it is 0 and the target stays,
    // while a negative velocity, even -0.5 with its 0xFFFF, moves the target back.
    const uint32_t v = w.rd16(velocity);
    if (v == 0) return;
    const uint32_t t = w.rd16(target);
    w.wr16(target, ((v & kGsSignBit) != 0 ? t - kGsTilePixels : t + kGsTilePixels) & 0xFFFF);
}

}  // namespace

// Gives the whole trail the player's position, so no slot keeps a place from before the reset. The
// write index stays where it is, which does not matter while the slots are equal.
void worldplayer::resetTrail(WorldImpl& w) {
    for (uint32_t i = 0; i < kTrailEntries; ++i) {
        w.wr16(kTrailX + 2 * i, w.rd16(worldimage::kPlayerPixelX));
        w.wr16(kTrailY + 2 * i, w.rd16(worldimage::kPlayerPixelY));
    }
}

// The index is a byte offset, not an entry number, so it advances by 2 for each word pair. It
// points at the slot to be written next, and the mask brings it round to overwrite the trail from
// its start.
void worldplayer::pushTrail(WorldImpl& w) {
    const uint32_t x = static_cast<uint32_t>(w.argX()) & 0xFFFF;
    const uint32_t i = w.rd8(kTrailIndex);
    w.wr16(kTrailX + i, w.rd16(fieldAddress(x, kPosX)));
    w.wr16(kTrailY + i, w.rd16(fieldAddress(x, kPosY)));
    w.wr8(kTrailIndex, (i + 2) & kTrailIndexMask);
}

void worldplayer::startWalkAnimation(WorldImpl& w) {
    const uint32_t x = w.currentObject();
    const uint32_t facing = w.rd8(fieldAddress(x, kFacing)) & kGsFacingMask;
    // Two entries for each facing, chosen by the step parity: facing 2 with parity 1 reads entry
    // 5.
    const uint32_t n = w.rd8(kWalkAnimations + 2 * facing + (w.rd8(fieldAddress(x, kStepParity)) & kGsParityBit));
    // Holds the number from the table, before the shift for character 6.
    w.wr8(worldimage::kScratch1, n);
    gsStartAnimation(w, n);
}

void worldplayer::startStandAnimation(WorldImpl& w) {
    const uint32_t facing = w.rd8(fieldAddress(w.currentObject(), kFacing)) & kGsStraightFacingMask;
    gsStartAnimation(w, w.rd8(kStandAnimations + facing));
}

// Replaces the pixel point with tile coordinates, so a caller has to load the point again before
// another read. The point is the corner shared by four tiles: pixel (16, 24) gives tile (2, 3) and
// reads columns 1 and 2 in rows 2 and 3.
void worldplayer::readFootprintAttributes(WorldImpl& w) {
    const uint32_t tx = w.rd16(worldimage::kPointX) / kGsTilePixels;
    const uint32_t ty = w.rd16(worldimage::kPointY) / kGsTilePixels;
    w.wr16(worldimage::kPointX, tx);
    w.wr16(worldimage::kPointY, ty);
    // At the world's left and upper edges the neighbours come from the far side: tile (0, 0) reads
    // column 191 and row 127.
    const uint32_t left = tx == 0 ? kGsLastColumn : tx - 1;
    const uint32_t up = (ty - 1) & kGsRowMask;
    const uint32_t x = w.currentObject();
    w.wr8(fieldAddress(x, kGsUpperLeft), static_cast<uint32_t>(w.tileAttributeAt(static_cast<int>(left), static_cast<int>(up))));
    w.wr8(fieldAddress(x, kGsUpperRight), static_cast<uint32_t>(w.tileAttributeAt(static_cast<int>(tx), static_cast<int>(up))));
    w.wr8(fieldAddress(x, kGsLowerLeft), static_cast<uint32_t>(w.tileAttributeAt(static_cast<int>(left), static_cast<int>(ty))));
    w.wr8(fieldAddress(x, kGsLowerRight), static_cast<uint32_t>(w.tileAttributeAt(static_cast<int>(tx), static_cast<int>(ty))));
}

// Judges the footprint bytes stored in the object, not its position, so the footprint has to be
// read first. Both upper tiles must carry the bit; the lower two do not count.
bool worldplayer::isOnEventTile(WorldImpl& w) {
    const uint32_t x = w.currentObject();
    const bool on = (w.rd8(fieldAddress(x, kGsUpperLeft)) & kGsEventTileBit) != 0 &&
                    (w.rd8(fieldAddress(x, kGsUpperRight)) & kGsEventTileBit) != 0;
    w.setCarry(on);
    return on;
}

// Looks from the object's target, not its position, and overwrites its footprint bytes with the
// neighbour's. probeX and probeY keep the signed pixel position, which may be -8 beside the edge.
// probePending is set on a hit and left alone otherwise.
bool worldplayer::probeNeighbour(WorldImpl& w, int direction) {
    const uint32_t x = w.currentObject();
    const int d = direction & 3;
    w.probeX = static_cast<int32_t>(w.rd16(fieldAddress(x, kTargetX))) + kGsProbeDx[d];
    w.probeY = static_cast<int32_t>(w.rd16(fieldAddress(x, kTargetY))) + kGsProbeDy[d];
    w.wr16(worldimage::kPointX, static_cast<uint32_t>(w.probeX) & 0xFFFF);
    w.wr16(worldimage::kPointY, static_cast<uint32_t>(w.probeY) & 0xFFFF);
    worldplayer::readFootprintAttributes(w);
    if (!worldplayer::isOnEventTile(w)) return false;
    w.probePending = 1;
    return true;
}

// The velocities have to be set beforehand, since they give the direction. An axis at rest keeps
// its position as the target; at X 40 with velocity 2 the target is 48. The 8 pixels are added to
// the position as it is, so it has to lie on the grid for the target to do so.
void worldplayer::setNextGridTarget(WorldImpl& w) {
    const uint32_t x = w.currentObject();
    w.wr16(fieldAddress(x, kTargetX), w.rd16(fieldAddress(x, kPosX)));
    w.wr16(fieldAddress(x, kTargetY), w.rd16(fieldAddress(x, kPosY)));
    gsStepTarget(w, fieldAddress(x, kTargetX), fieldAddress(x, kVelX));
    gsStepTarget(w, fieldAddress(x, kTargetY), fieldAddress(x, kVelY));
}
