// The path routines of the party followers: the nearness boxes around the
// leader, the target points from the leader's trail, the L-route planner
// with its row and column scans over the tile attributes, the leg
// velocities, the facing, the walk-animation refresh and the published
// position. Each works on the current object.
#include <cstdint>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "world/WorldAreaMusic.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldFollower.h"
#include "world/party/WorldPartyAddresses.h"
#include "world/party/WorldPlayerMoves.h"

namespace {

// Nearness boxes: -16 .. +16 and -32 .. +32 pixels around the follower.
constexpr uint32_t kFpSmallBelow = 16;
constexpr uint32_t kFpSmallAbove = 17;
constexpr uint32_t kFpLargeBelow = 32;
constexpr uint32_t kFpLargeAbove = 33;
// The trail: 16 entries of one word each, index in bytes.
constexpr uint32_t kFpTrailMask = 0x1F;
constexpr uint32_t kFpTrailStep = 2;
constexpr int kFpTrailEntries = 16;
// Targets and tiles are on the 8-pixel grid.
constexpr uint32_t kFpCellMask = 0xFFF8;
constexpr uint32_t kFpTileShift = 3;
// A tile with either of these attribute bits blocks a follower.
constexpr uint32_t kFpBlocking = 0x03;
// Route bits of testLPaths.
constexpr uint32_t kFpRowFirstBlocked = 0x01;
constexpr uint32_t kFpColumnFirstBlocked = 0x02;
constexpr uint32_t kFpBothBlocked = 0x03;
// Leg plans: bit 0x20 vertical first, 0x10 horizontal first, low nibble
// the number of legs.
constexpr uint32_t kFpOneVertical = 0x21;
constexpr uint32_t kFpOneHorizontal = 0x11;
constexpr uint32_t kFpVerticalFirst = 0x22;
constexpr uint32_t kFpHorizontalFirst = 0x12;
// Velocities: one pixel per step either way.
constexpr uint32_t kFpPlusOne = 0x0001;
constexpr uint32_t kFpMinusOne = 0xFFFF;
constexpr uint32_t kFpSignBit = 0x8000;
// Facing directions; bit 7 = the walk animation is set.
constexpr uint32_t kFpFacingUp = 0;
constexpr uint32_t kFpFacingDown = 1;
constexpr uint32_t kFpFacingLeft = 2;
constexpr uint32_t kFpFacingRight = 3;
constexpr uint32_t kFpWalkSet = 0x80;
constexpr uint32_t kFpDirectionMask = 0x7F;
// Party positions: 4 bytes per party slot.
constexpr uint32_t kFpPositionStride = 4;

uint32_t fpObjectWord(const WorldImpl& w, uint32_t field) { return w.rd16(w.objectField(field)); }

uint32_t fpMemberSlot(const WorldImpl& w) { return w.rd8(w.objectField(worldobj::kMemberIndex)); }

// Carry: the leader lies in the box [c - below, c + above) on both axes.
void fpLeaderNear(WorldImpl& w, uint32_t below, uint32_t above) {
    using namespace worldparty;
    const uint32_t x = fpObjectWord(w, worldobj::kPosX);
    const uint32_t y = fpObjectWord(w, worldobj::kPosY);
    const uint32_t top = (y - below) & 0xFFFF;
    const uint32_t bottom = (y + above) & 0xFFFF;
    const uint32_t left = (x - below) & 0xFFFF;
    const uint32_t right = (x + above) & 0xFFFF;
    w.wr16(worldimage::kScratch0, top);
    w.wr16(worldimage::kScratch2, bottom);
    w.wr16(worldimage::kScratch4, left);
    w.wr16(worldimage::kScratch6, right);
    const uint32_t lx = w.rd16(kPartyX);
    const uint32_t ly = w.rd16(kPartyY);
    w.wr16(worldimage::kPointX, lx);
    w.wr16(worldimage::kPointY, ly);
    w.setCarry(ly >= top && ly < bottom && lx >= left && lx < right);
}

// The tile attribute at (column, row) through the layer-2 layout copy.
uint32_t fpTileAt(WorldImpl& w, uint32_t column, uint32_t row) {
    w.wr8(worldimage::kScratch0, column & 0xFF);
    w.wr8(worldimage::kScratch1, row & 0xFF);
    worldmusic::tileAttributeLookup(w);
    return static_cast<uint32_t>(w.argA());
}

void fpSetTilePointers(WorldImpl& w) {
    using namespace worldimage;
    w.wr16(kLayoutPointer, kTileLayoutAddress);
    w.wr8(kLayoutPointer + 2, kTileDataBank);
    w.wr16(kAttributePointer, kTileAttributeAddress);
    w.wr8(kAttributePointer + 2, kTileDataBank);
}

// One step of a byte cursor toward its end: down when end - cursor has bit
// 7 set (the shorter way in byte terms), else up.
uint32_t fpStepToward(uint32_t cursor, uint32_t end) {
    return (((end - cursor) & 0x80) != 0 ? cursor - 1 : cursor + 1) & 0xFF;
}

// Plan of step 2 from the route bits and the deltas.
uint32_t fpPlanFor(uint32_t bits, uint32_t deltaX, uint32_t deltaY) {
    if (bits == kFpRowFirstBlocked) return kFpVerticalFirst;
    if (bits == kFpColumnFirstBlocked) return kFpHorizontalFirst;
    if (deltaX == 0) return kFpOneVertical;
    if (deltaY == 0) return kFpOneHorizontal;
    const int32_t dx = signed16(deltaX);
    const int32_t dy = signed16(deltaY);
    const int32_t ax = dx < 0 ? -dx : dx;
    const int32_t ay = dy < 0 ? -dy : dy;
    return ay >= ax ? kFpVerticalFirst : kFpHorizontalFirst;
}

uint32_t fpSignedOne(uint32_t delta) { return (delta & kFpSignBit) != 0 ? kFpMinusOne : kFpPlusOne; }

}  // namespace

void worldfollow::leaderNearSmall(WorldImpl& w) { fpLeaderNear(w, kFpSmallBelow, kFpSmallAbove); }

void worldfollow::leaderNearLarge(WorldImpl& w) { fpLeaderNear(w, kFpLargeBelow, kFpLargeAbove); }

void worldfollow::targetFromTrail(WorldImpl& w) {
    using namespace worldparty;
    const uint32_t back = (fpMemberSlot(w) & 1) != 0 ? kFpTrailStep : 2 * kFpTrailStep;
    const uint32_t entry = (w.rd8(kTrailIndex) - back) & kFpTrailMask;
    w.wr16(w.objectField(worldobj::kTargetX), w.rd16(kTrailX + entry));
    w.wr16(w.objectField(worldobj::kTargetY), w.rd16(kTrailY + entry));
}

void worldfollow::targetLeaderCell(WorldImpl& w) {
    using namespace worldparty;
    w.wr16(w.objectField(worldobj::kTargetX), w.rd16(kPartyX) & kFpCellMask);
    w.wr16(w.objectField(worldobj::kTargetY), w.rd16(kPartyY) & kFpCellMask);
}

void worldfollow::computeTargetDelta(WorldImpl& w) {
    using namespace worldobj;
    w.wr16(w.objectField(kDeltaX), (fpObjectWord(w, kTargetX) - fpObjectWord(w, kPosX)) & 0xFFFF);
    w.wr16(w.objectField(kDeltaY), (fpObjectWord(w, kTargetY) - fpObjectWord(w, kPosY)) & 0xFFFF);
}

void worldfollow::planFollowerLegs(WorldImpl& w) {
    using namespace worldparty;
    const uint32_t column = (fpObjectWord(w, worldobj::kPosX) >> kFpTileShift) & 0xFF;
    const uint32_t row = (fpObjectWord(w, worldobj::kPosY) >> kFpTileShift) & 0xFF;
    w.wr8(kPlanObjectColumn, column);
    w.wr8(kPlanTargetColumn, (w.rd16(kPartyX) >> kFpTileShift) & 0xFF);
    w.wr8(kPlanObjectRow, row);
    w.wr8(kPlanTargetRow, (w.rd16(kPartyY) >> kFpTileShift) & 0xFF);
    worldfollow::testLPaths(w);
    uint32_t bits = w.rd8(kRouteBits);
    if (bits == kFpBothBlocked) {
        // Both routes to the leader are blocked: the newest trail point that
        // one of the routes reaches, else the usual lag point as if free.
        uint32_t cursor = (w.rd8(kTrailIndex) - kFpTrailStep) & kFpTrailMask;
        bool found = false;
        for (int tried = 0; tried < kFpTrailEntries && !found; ++tried) {
            const uint32_t x = w.rd16(kTrailX + cursor);
            const uint32_t y = w.rd16(kTrailY + cursor);
            w.wr8(kPlanObjectColumn, column);
            w.wr8(kPlanTargetColumn, (x >> kFpTileShift) & 0xFF);
            w.wr8(kPlanObjectRow, row);
            w.wr8(kPlanTargetRow, (y >> kFpTileShift) & 0xFF);
            worldfollow::testLPaths(w);
            if (w.rd8(kRouteBits) != kFpBothBlocked) {
                w.wr16(w.objectField(worldobj::kTargetX), x & kFpCellMask);
                w.wr16(w.objectField(worldobj::kTargetY), y & kFpCellMask);
                worldfollow::computeTargetDelta(w);
                bits = w.rd8(kRouteBits);
                found = true;
            } else {
                cursor = (cursor - kFpTrailStep) & kFpTrailMask;
            }
        }
        if (!found) {
            worldfollow::targetFromTrail(w);
            worldfollow::computeTargetDelta(w);
            bits = 0;
        }
    }
    w.wr8(w.objectField(worldobj::kLegs),
        fpPlanFor(bits, fpObjectWord(w, worldobj::kDeltaX), fpObjectWord(w, worldobj::kDeltaY)));
}

void worldfollow::testLPaths(WorldImpl& w) {
    using namespace worldparty;
    w.wr8(kRouteBits, 0);
    uint32_t bits = 0;
    const uint32_t column = w.rd8(kPlanObjectColumn);
    const uint32_t row = w.rd8(kPlanObjectRow);
    const uint32_t targetColumn = w.rd8(kPlanTargetColumn);
    const uint32_t targetRow = w.rd8(kPlanTargetRow);
    // Route 1: along the row to the target column, then down that column.
    w.wr8(kScanColumn, column);
    w.wr8(kScanRow, row);
    w.wr8(kScanEnd, targetColumn);
    worldfollow::scanRowBlocked(w);
    if (!w.carry()) {
        w.wr8(kScanEnd, targetRow);
        worldfollow::scanColumnBlocked(w);
    }
    if (w.carry()) bits |= kFpRowFirstBlocked;
    // Route 2: along the column to the target row, then along that row.
    w.wr8(kScanColumn, column);
    w.wr8(kScanRow, row);
    w.wr8(kScanEnd, targetRow);
    worldfollow::scanColumnBlocked(w);
    if (!w.carry()) {
        w.wr8(kScanEnd, targetColumn);
        worldfollow::scanRowBlocked(w);
    }
    if (w.carry()) bits |= kFpColumnFirstBlocked;
    w.wr8(kRouteBits, bits);
    w.argA() = static_cast<int32_t>(bits);
}

// The cursor is held here and stored back after every lookup: the tile
// lookup clears the scratch word at 0x2E004, which holds the cursor column.
// Each scan points the tile lookup at the layout copy itself, so a scan run
// on its own reads the same tiles as one run by testLPaths.
void worldfollow::scanRowBlocked(WorldImpl& w) {
    using namespace worldparty;
    fpSetTilePointers(w);
    const uint32_t scanRow = (w.rd8(kScanRow) - 1) & 0xFF;
    w.wr8(kScanRow, scanRow);
    const uint32_t end = w.rd8(kScanEnd);
    uint32_t column = w.rd8(kScanColumn);
    bool blocked = false;
    while (column != end) {
        column = fpStepToward(column, end);
        const uint32_t attribute = fpTileAt(w, column, scanRow);
        w.wr8(kScanColumn, column);
        if ((attribute & kFpBlocking) != 0) {
            blocked = true;
            break;
        }
    }
    w.wr8(kScanColumn, column);
    w.wr8(kScanRow, (scanRow + 1) & 0xFF);
    w.setCarry(blocked);
}

void worldfollow::scanColumnBlocked(WorldImpl& w) {
    using namespace worldparty;
    fpSetTilePointers(w);
    uint32_t row = (w.rd8(kScanRow) - 1) & 0xFF;
    const uint32_t end = (w.rd8(kScanEnd) - 1) & 0xFF;
    w.wr8(kScanRow, row);
    w.wr8(kScanEnd, end);
    const uint32_t column = w.rd8(kScanColumn);
    bool blocked = false;
    while (row != end) {
        row = fpStepToward(row, end);
        const uint32_t left = fpTileAt(w, column - 1, row);
        w.wr8(w.objectField(worldobj::kTileAttr), left);
        const uint32_t right = fpTileAt(w, column, row);
        w.wr8(kScanColumn, column);
        w.wr8(kScanRow, row);
        if (((left | right) & kFpBlocking) != 0) {
            blocked = true;
            break;
        }
    }
    w.wr8(kScanColumn, column);
    w.wr8(kScanRow, (row + 1) & 0xFF);
    w.setCarry(blocked);
}

void worldfollow::startHorizontalLeg(WorldImpl& w) {
    using namespace worldobj;
    w.wr16(w.objectField(kVelX), fpSignedOne(fpObjectWord(w, kDeltaX)));
    w.wr16(w.objectField(kVelXFraction), 0);
    w.wr16(w.objectField(kVelY), 0);
    w.wr16(w.objectField(kVelYFraction), 0);
}

void worldfollow::startVerticalLeg(WorldImpl& w) {
    using namespace worldobj;
    w.wr16(w.objectField(kVelY), fpSignedOne(fpObjectWord(w, kDeltaY)));
    w.wr16(w.objectField(kVelYFraction), 0);
    w.wr16(w.objectField(kVelX), 0);
    w.wr16(w.objectField(kVelXFraction), 0);
}

void worldfollow::startDiagonalStep(WorldImpl& w) {
    using namespace worldobj;
    w.wr16(w.objectField(kVelX), fpSignedOne(fpObjectWord(w, kDeltaX)));
    w.wr16(w.objectField(kVelY), fpSignedOne(fpObjectWord(w, kDeltaY)));
    w.wr16(w.objectField(kVelXFraction), 0);
    w.wr16(w.objectField(kVelYFraction), 0);
}

void worldfollow::facingFromVelocity(WorldImpl& w) {
    using namespace worldobj;
    const uint32_t facing = w.rd8(w.objectField(kFacing));
    w.wr8(w.objectField(kPrevFacing), facing & kFpDirectionMask);
    const uint32_t vx = fpObjectWord(w, kVelX);
    const uint32_t vy = fpObjectWord(w, kVelY);
    uint32_t direction = kFpFacingUp;
    if (vx != 0) {
        direction = (vx & kFpSignBit) != 0 ? kFpFacingLeft : kFpFacingRight;
    } else if (vy != 0) {
        direction = (vy & kFpSignBit) != 0 ? kFpFacingUp : kFpFacingDown;
    }
    w.wr8(w.objectField(kFacing), (facing & kFpWalkSet) | direction);
}

void worldfollow::refreshWalkAnimation(WorldImpl& w) {
    using namespace worldparty;
    const uint32_t slot = fpMemberSlot(w);
    w.wr8(kIdleCounters + slot, 0);
    const uint32_t facing = w.rd8(w.objectField(worldobj::kFacing));
    if ((facing & kFpDirectionMask) == w.rd8(w.objectField(worldobj::kPrevFacing)) && (facing & kFpWalkSet) != 0) return;
    w.wr8(w.objectField(worldobj::kFacing), facing | kFpWalkSet);
    w.wr8(worldimage::kScratch0, w.rd8(kMemberCharacters + slot));
    worldplayer::startWalkAnimation(w);
}

void worldfollow::publishPartyPosition(WorldImpl& w) {
    using namespace worldparty;
    const uint32_t entry = kFpPositionStride * fpMemberSlot(w);
    w.wr16(kPartyX + entry, fpObjectWord(w, worldobj::kPosX));
    w.wr16(kPartyY + entry, fpObjectWord(w, worldobj::kPosY));
}
