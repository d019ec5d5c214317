// The collision test of the leader's step: the leader's box (7 pixels to
// each side of its feet, 7 pixels up to its head) is probed at the points
// the direction of the move needs; blocked points stop the move or nudge
// the leader around a corner by one pixel per step.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/runtime/WordMath.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/logic/FieldTileShape.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/FieldPartyMembers.h"
#include "field/logic/FieldCollision.h"
#include "field/logic/FieldLeaderMove.h"
#include "field/logic/FieldTreasure.h"

namespace {

constexpr int kBoxHalfWidth = 112;    // 7 pixels to each side of the feet
constexpr int kBoxHeight = 112;       // feet to head row
constexpr int kBoxInnerReach = 96;    // the inner side point of a slide test
constexpr int kBoxWideReach = 128;    // the row above the head a nudged step tests
constexpr int kBoxLeftInner = 111;    // the left column of the box as the diagonal test takes it
constexpr int kObjectProbeRow = 64;   // a sideways step tests objects at the middle of the box
constexpr int kNudge = 16;            // one pixel of nudge per step
constexpr int kCollisionPositionMask = 0xFFFF; // positions are 16-bit
constexpr int kCollisionChipRowBits = 0xFF00;

// Object probe ranges: 10 pixels, 14 on the maps with large objects and for
// an object whose touch event is armed.
constexpr int kObjectRange = 160;
constexpr int kObjectRangeWide = 224;
constexpr int kWideRangeMaps[] = {10,  26,  72,  135, 140, 231, 236, 237, 242, 292, 329,
                                  330, 355, 379, 409, 415, 465, 538, 539, 618, 620, 627};
// Map 5 has large objects from the first chapter on (the chapter is the
// low six bits of the ending/chapter flag entry).
constexpr int kChapterWideMap = 5;
constexpr int kFlagChapter = 66;
constexpr int kChapterBits = 0x3F;
constexpr int kSolidBit = 0x01;  // sprite state bit 0: the object blocks the leader
constexpr int kPixelsPerTile = 16;

// Map 355 has a doorway where the head row of an upward step is lowered by
// one pixel so the leader fits through.
constexpr int kNarrowDoorMap = 355;
constexpr int kNarrowDoorHead = 96;
constexpr int kNarrowDoorXFrom = 0xC90;
constexpr int kNarrowDoorXTo = 0xD7F;
constexpr int kNarrowDoorYFrom = 0x14E0;
constexpr int kNarrowDoorYTo = 0x158F;

int wrap(int value) { return value & kCollisionPositionMask; }

// A 16-bit difference read as signed.
int signedDelta(int a, int b) { return signed16(static_cast<uint32_t>(a - b)); }

struct ProbeBase {
    int x;
    int y;
};

// The leader's feet, where the collision test starts.
ProbeBase takeProbeBase(FieldScrollData& scroll, const AtelObject& leader) {
    scroll.probeBaseX = leader.v[atelword::kPosX];
    scroll.probeBaseY = leader.v[atelword::kPosY];
    return {scroll.probeBaseX, scroll.probeBaseY};
}

}  // namespace

void FieldContext::readTileAttributes(int chip) {
    FieldScrollData& scroll = *fieldScrollData;
    const TileAttributeGrid* grids = commonData->attributeGrids;
    const int width = grids[0].width();
    const int height = grids[0].height();
    if (width <= 0 || height <= 0) return;
    const int column = (chip & 0xFF) % width;
    const int row = ((chip >> 8) & 0xFF) % height;
    int32_t* fields[3] = {&scroll.attributeA, &scroll.attributeB, &scroll.attributeC};
    for (int g = 0; g < 3; ++g) {
        const uint8_t* cell = grids[g].chipAt(column, row);
        *fields[g] = cell != nullptr ? *cell : 0;
    }
}

void FieldContext::evalTileShape(int x, int y) {
    FieldScrollData& scroll = *fieldScrollData;
    const int shape = fieldtile::shapeOf(static_cast<uint8_t>(scroll.attributeA));
    const fieldtile::LevelSet set = fieldtile::levelSetAt(shape, x, y, static_cast<uint8_t>(scroll.attributeB),
                                                          static_cast<uint8_t>(scroll.attributeC));
    scroll.slopeIndex = shape;
    scroll.tileLevel = set.tileLevel;
    scroll.levelFree = set.levelFree;
    scroll.lowerPriority = set.lowerPriority;
    scroll.upperPriority = set.upperPriority;
    scroll.floorBits = 0;
    if (fieldtile::isStairs(shape)) {
        // Stairs: one pixel a step vertically, whatever the speed.
        scroll.floorBits = fieldtile::kFloorStairs;
        if ((scroll.moveY & 0xFF) != 0) scroll.moveY = scroll.moveY < 0 ? -kNudge : kNudge;
    }
}

bool fieldcollision::isLevelBlocked(FieldContext& c) {
    const FieldScrollData& scroll = *c.fieldScrollData;
    fieldtile::LevelSet set;
    set.tileLevel = scroll.tileLevel;
    set.levelFree = scroll.levelFree;
    // The image byte holds the leader's walking level while the field runs.
    return fieldtile::isLevelBlocked(set, c.image->read8(fieldimage::kBattleTerrain));
}

FieldContext::ProbeResult fieldcollision::probeTerrain(FieldContext& c, int x, int y) {
    FieldScrollData& scroll = *c.fieldScrollData;
    x = wrap(x);
    y = wrap(y);
    scroll.probeX = x;
    scroll.probeY = y;
    const int chip = ((y & kCollisionChipRowBits) | (x >> 8)) & scroll.packedMask[0];
    FieldContext::ProbeResult result;
    if (fieldtreasure::treasureAt(c, chip & 0xFF, (chip >> 8) & 0xFF)) {
        result.blocked = true;  // a chest: blocked, and not by the terrain
        return result;
    }
    c.readTileAttributes(chip);
    c.evalTileShape(x, y);
    result.terrain = true;
    result.blocked = fieldcollision::isLevelBlocked(c);
    return result;
}

bool fieldcollision::probeBlocked(FieldContext& c, int x, int y) {
    return fieldcollision::probeTerrain(c, x, y).blocked;
}

bool fieldcollision::probeObjects(FieldContext& c, int x, int y) {
    PlayData& play = *c.playData;
    x = wrap(x);
    y = wrap(y);
    const bool wideMap =
        std::find(std::begin(kWideRangeMaps), std::end(kWideRangeMaps), play.mapId) != std::end(kWideRangeMaps) ||
        (play.mapId == kChapterWideMap && (c.commonData->flagEntry(kFlagChapter) & kChapterBits) != 0);
    const int range = wideMap ? kObjectRangeWide : kObjectRange;
    const int count = std::min(c.atel().objectCount, FieldContext::kObjectSlots);
    const int lastFollower = play.partyObjects[2];
    for (int at = 2 * count - 2; at >= 2; at -= 2) {
        AtelObject& o = c.commonData->fieldObjects[at / 2];
        if (o.v[atelword::kOnScreenMark] == 0 || (o.v[atelword::kRunClass] & atelword::kDisabledBit) != 0 ||
            fieldparty::isPartyMember(play, at)) {
            continue;
        }
        const int rangeY = o.lastWordByte(atelword::kByteTouchArmed) != 0 ? kObjectRangeWide : range;
        const int c = at >= lastFollower ? 1 : 0;
        const int deltaY = signedDelta(o.v[atelword::kPosY] + c, y + 1);
        const int deltaX = signedDelta(o.v[atelword::kPosX] - kPixelsPerTile * o.v[atelword::kWideShift], x + 1);
        if (std::abs(deltaY) >= rangeY || std::abs(deltaX) >= range) continue;
        play.talkTarget = at;
        return (o.v[atelword::kSpriteState] & kSolidBit) != 0;
    }
    play.talkTarget = kNoObject;
    return false;
}

void fieldcollision::collideLeader(FieldContext& c) {
    FieldScrollData& scroll = *c.fieldScrollData;
    if (c.leaderObject() == nullptr) return;
    if (scroll.moveX == 0 && scroll.moveY == 0) return;
    if (scroll.moveY == 0) {
        fieldcollision::collideHorizontal(c);
    } else if (scroll.moveX == 0) {
        fieldcollision::collideVertical(c);
    } else {
        fieldcollision::collideDiagonal(c);
    }
}

void fieldcollision::collideHorizontal(FieldContext& c) {
    FieldScrollData& scroll = *c.fieldScrollData;
    const int x = takeProbeBase(scroll, *c.leaderObject()).x;
    const int y = scroll.probeBaseY;
    const int side = scroll.moveX > 0 ? kBoxHalfWidth : -kBoxHalfWidth;
    const int lead = x + scroll.moveX + side;
    const auto stop = [&scroll] { scroll.moveX = scroll.moveY = 0; };
    const auto acceptIfFree = [&](int px, int py) {
        if (fieldcollision::probeBlocked(c, px, py)) {
            stop();
        } else {
            fieldleader::completeLeaderStep(c);
        }
    };
    if (fieldcollision::probeObjects(c, lead, y - kObjectProbeRow)) {
        scroll.moveX = 0;
        return;
    }
    const FieldContext::ProbeResult foot = fieldcollision::probeTerrain(c, lead, y);
    const FieldContext::ProbeResult head = fieldcollision::probeTerrain(c, lead, y - kBoxHeight);
    if (!foot.blocked && !head.blocked) {
        fieldleader::completeLeaderStep(c);
    } else if (!foot.blocked) {
        // The head is caught: slide down a pixel.
        scroll.moveY = kNudge;
        if (fieldcollision::probeBlocked(c, lead, y + kNudge)) {
            stop();
        } else if (!fieldcollision::probeBlocked(c, lead, y - kBoxInnerReach)) {
            fieldleader::completeLeaderStep(c);
        } else {
            scroll.moveX = 0;
            acceptIfFree(x + side, y + kNudge);
        }
    } else if (foot.terrain && !head.blocked) {
        // The feet are caught: step up a pixel.
        scroll.moveY = -kNudge;
        if (!fieldcollision::probeBlocked(c, lead, y - kNudge)) {
            acceptIfFree(lead, y - kBoxWideReach);
        } else {
            scroll.moveX = 0;
            acceptIfFree(x + side, y - kBoxWideReach);
        }
    } else {
        scroll.moveX = 0;
    }
}

void fieldcollision::collideVertical(FieldContext& c) {
    FieldScrollData& scroll = *c.fieldScrollData;
    const int x = takeProbeBase(scroll, *c.leaderObject()).x;
    const int y = scroll.probeBaseY;
    const bool up = scroll.moveY < 0;
    int head = kBoxHeight;
    if (up && c.playData->mapId == kNarrowDoorMap && x >= kNarrowDoorXFrom && x <= kNarrowDoorXTo &&
        y >= kNarrowDoorYFrom && y <= kNarrowDoorYTo) {
        head = kNarrowDoorHead;
    }
    int row = up ? y - head + scroll.moveY : y + scroll.moveY;
    if (fieldcollision::probeObjects(c, x, row)) {
        scroll.moveY = 0;
        return;
    }
    const FieldContext::ProbeResult left = fieldcollision::probeTerrain(c, x - kBoxHalfWidth, row);
    const FieldContext::ProbeResult right = fieldcollision::probeTerrain(c, x + kBoxHalfWidth, row);
    if (!left.blocked && !right.blocked) {
        fieldleader::completeLeaderStep(c);
        return;
    }
    const bool slideRight = left.blocked && left.terrain && !right.blocked;
    const bool slideLeft = right.blocked && right.terrain && !left.blocked;
    if (!slideRight && !slideLeft) {
        scroll.moveY = 0;
        return;
    }
    // One side caught on a corner: slide a pixel towards the free side.
    const int slide = slideRight ? kNudge : -kNudge;
    scroll.moveX = slide;
    if (fieldcollision::probeBlocked(c, slideRight ? x - kBoxInnerReach : x + kBoxInnerReach, row)) {
        scroll.moveY = 0;
        row = up ? y - kBoxHeight : y;
    }
    const int farCorner = slideRight ? x + slide + kBoxHalfWidth : x + slide - kBoxHalfWidth;
    if (fieldcollision::probeBlocked(c, farCorner, row)) {
        scroll.moveX = scroll.moveY = 0;
    } else {
        fieldleader::completeLeaderStep(c);
    }
}

void fieldcollision::collideDiagonal(FieldContext& c) {
    FieldScrollData& scroll = *c.fieldScrollData;
    const int x = takeProbeBase(scroll, *c.leaderObject()).x;
    const int y = scroll.probeBaseY;
    const int dx = scroll.moveX;
    const int dy = scroll.moveY;
    const bool right = dx > 0;
    const bool up = dy < 0;
    const int leadColumn = right ? x + dx + kBoxHalfWidth : x + dx - kBoxHalfWidth;
    int otherColumn = right ? x + dx - kBoxHalfWidth : x + dx + kBoxHalfWidth;
    if (right && !up) otherColumn = x + dx - kBoxLeftInner;
    const int leadRow = up ? y + dy - kBoxHeight : y + dy;
    const int trailRow = up ? y + dy : y + dy - kBoxHeight;
    if (fieldcollision::probeObjects(c, leadColumn, leadRow)) {
        scroll.moveX = scroll.moveY = 0;
        return;
    }
    if (fieldcollision::probeBlocked(c, otherColumn, leadRow)) {
        // The leading row is closed: keep the sideways part if it is free.
        if (fieldcollision::probeBlocked(c, leadColumn, trailRow)) {
            scroll.moveX = scroll.moveY = 0;
        } else {
            scroll.moveY = 0;
            fieldcollision::collideHorizontal(c);
        }
        return;
    }
    const int trailColumn = right ? leadColumn : x + dx - kBoxLeftInner;
    if (fieldcollision::probeBlocked(c, trailColumn, trailRow)) {
        // The leading column is closed: keep the vertical part.
        scroll.moveX = 0;
        fieldcollision::collideVertical(c);
        return;
    }
    if (fieldcollision::probeBlocked(c, leadColumn, leadRow)) {
        scroll.moveX = scroll.moveY = 0;
    } else {
        fieldleader::completeLeaderStep(c);
    }
}
