// The area shapes on the battle screen (a band along a line, a circle of
// 16-pixel cells, a horizontal row, the triangle of the three party
// members), the units' screen bounds and the distance test. The shapes
// compare 8-bit directions, as the console does, so they hit exactly the
// units it hits.
#include <cstdint>
#include <utility>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleAreaTargets.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace areashape {

// Collects the units that an area action hits into targetCandidates, and keeps a screen box for
// each present unit. The caller first fills the area fields of the work record that its shape
// reads. Each shape then clears the candidate lists, scans one side's units and appends hits from
// entry 1 on. Entry 0 is settled last: it takes the unit the shape is built on, or the list moves
// down over it. Positions are bytes and directions wrap at 256. The distance test reads the
// position copies made by updateUnitScreenBounds, so that pass has to run first.
constexpr int kEntries = 12;
constexpr int kFirstMonster = 3;
constexpr int kUnitEnd = 11;
constexpr int kQuarterTurn = 64;
constexpr int kHalfTurn = 128;
constexpr int kThreeQuarters = 192;
// The line shape's ranges all span 64, so they pass 255 once the low end reaches 192: 191 runs to
// 255, but 192 runs to 0.
constexpr int kWrappedFrom = 191;     // a range whose low end is above this wraps through 0
constexpr int kSizeStep = 8;          // a line's half-width counts in steps of eight pixels
constexpr int kCellShift = 4;         // circles measure in 16-pixel cells
constexpr int kRowReach = 32;         // a row reaches this far up and down
// 223 + 32 is 255, the largest byte, so a row starting lower down would run past the byte range.
constexpr int kRowTopClamp = 223;     // from here the row runs to the bottom
constexpr int kRowBottom = 255;
constexpr int kLeftHalf = 128;        // screen x below this: the left half
constexpr uint8_t kSignBit = 0x80;
constexpr int kBottomMargin = 8;      // the bottom bound lies this far below the position
constexpr int32_t kBottomAtPosition = 0x04;  // battleStartFlags: the bottom bound is the position
constexpr int kRangeLimitSquared = 1600;     // more than 40 pixels apart
constexpr uint8_t kOutOfRange = 0xFF;

// Coordinates are read as bytes but held as int, so differences can go negative without wrapping.
struct Point {
    int x;
    int y;
};

// Both ends count as inside. With lo 224 and hi 32 wrapped, 240 and 10 pass while 100 fails; the
// same pair unwrapped would accept nothing.
bool inWrappedRange(int a, int lo, int hi, bool wrapped) { return wrapped ? (a <= hi || a >= lo) : (lo <= a && a <= hi); }

}  // namespace areashape

// Passes the points through four shared bytes, so every call overwrites the previous pair. The
// result is 0-255, with 256 to a full turn.
int bframe::directionFromTo(SceneBattle& b, int fromX, int fromY, int toX, int toY) {
    b.wr8(battleimage::kPointX1, static_cast<uint32_t>(fromX) & 0xFF);
    b.wr8(battleimage::kPointY1, static_cast<uint32_t>(fromY) & 0xFF);
    b.wr8(battleimage::kPointX2, static_cast<uint32_t>(toX) & 0xFF);
    b.wr8(battleimage::kPointY2, static_cast<uint32_t>(toY) & 0xFF);
    return bframe::directionBetweenPoints(b) & 0xFF;
}

// Finishes a list whose entry 0 was left empty. A target on the scanned side takes that entry;
// otherwise the list moves down by one so that it still starts at 0. It must run once, after the
// scan, since a second shift would drop a hit.
void bframe::putAreaTargetFirst(SceneBattle& b) {
    const int target = b.work->areaTarget;
    const bool monster = target >= areashape::kFirstMonster && target < areashape::kUnitEnd;
    const bool member = target >= 0 && target < SceneBattle::kPartySlots;
    if (b.work->areaSide == 0 ? monster : member) {
        b.work->targetCandidates[0] = target;
    } else {
        bframe::closeCandidateGap(b);
    }
}

namespace areashape {

// The units a shape scans: the monsters for side 0, else the members.
std::pair<int, int> sideUnits(const BattleWorkRecord& w) {
    return w.areaSide == 0 ? std::make_pair(areashape::kFirstMonster, areashape::kUnitEnd) : std::make_pair(0, SceneBattle::kPartySlots);
}

areashape::Point unitPoint(const SceneBattle& b, int unit) {
    const uint32_t u = static_cast<uint32_t>(unit);
    return {static_cast<int>(b.rd8(battleimage::kUnitScreenX + u)), static_cast<int>(b.rd8(battleimage::kUnitScreenY + u))};
}

// Appends from the second entry on.
void appendCandidate(BattleWorkRecord& w, int& n, int unit) {
    // n is the next free entry and belongs to the caller, which starts it at 1. A unit beyond the
    // twelfth entry is dropped silently; the eight monsters need only entries 1-8.
    if (n < areashape::kEntries) w.targetCandidates[n++] = unit;
}

using bunitnum::isUnit;

}  // namespace areashape

// Tests two quarter-turn ranges seen from two edge points on opposite sides of the line; a unit is
// hit only when it lies in both. An invalid origin or target returns before the lists are cleared,
// so the previous result stays.
void bframe::selectTargetsOnLine(SceneBattle& sb) {
    if (!areashape::isUnit(sb.work->areaOrigin) || !areashape::isUnit(sb.work->areaTarget)) return;
    // Size 2 gives 16. Nothing else in this method hands the half-width to the sine calls, so it
    // is stored before the first of them.
    const int r = (sb.work->areaSize * areashape::kSizeStep) & 0xFF;
    sb.wr8(battleimage::kMulAltB, static_cast<uint32_t>(r));
    const areashape::Point a = areashape::unitPoint(sb, sb.work->areaOrigin);
    const areashape::Point b = areashape::unitPoint(sb, sb.work->areaTarget);
    const int t = bframe::directionFromTo(sb, a.x, a.y, b.x, b.y);
    auto sine = [&sb](int angle) {
        sb.scratch[battleslot::kValue] = angle & 0xFF;
        return bframe::scaledSine(sb);
    };
    // The second edge point uses angles half a turn from these, so the two offsets point opposite
    // ways.
    const areashape::Point e1 = {(a.x + sine(t)) & 0xFF, (a.y + sine(t - areashape::kQuarterTurn)) & 0xFF};
    // With areaToTarget 0 both edge points sit at the origin and the band runs on past the target.
    // Otherwise the second one sits at the target and looks back, which ends the band there.
    const areashape::Point from = sb.work->areaToTarget == 0 ? a : b;
    const areashape::Point e2 = {(from.x + sine(t + areashape::kHalfTurn)) & 0xFF, (from.y + sine(t + areashape::kQuarterTurn)) & 0xFF};
    const int lo1 = t;
    const int hi1 = (t + areashape::kQuarterTurn) & 0xFF;
    // For t = 32 the first range is 32-96. The second is 224-32, wrapping through 0, or 160-224
    // when the band ends at the target.
    const int lo2 = sb.work->areaToTarget == 0 ? (t + areashape::kThreeQuarters) & 0xFF : (t + areashape::kHalfTurn) & 0xFF;
    const int hi2 = sb.work->areaToTarget == 0 ? t : (t + areashape::kThreeQuarters) & 0xFF;
    bframe::clearTargetCandidates(sb);
    const auto [first, end] = areashape::sideUnits(*sb.work);
    int n = 1;
    for (int u = first; u < end; ++u) {
        // The target is skipped because putAreaTargetFirst places it; appending it here would list
        // it twice.
        if (u == sb.work->areaTarget || !bframe::isAreaEligible(sb, u)) continue;
        const areashape::Point p = areashape::unitPoint(sb, u);
        const int a1 = bframe::directionFromTo(sb, e1.x, e1.y, p.x, p.y);
        if (!areashape::inWrappedRange(a1, lo1, hi1, lo1 > areashape::kWrappedFrom)) continue;
        const int a2 = bframe::directionFromTo(sb, e2.x, e2.y, p.x, p.y);
        if (!areashape::inWrappedRange(a2, lo2, hi2, lo2 > areashape::kWrappedFrom)) continue;
        areashape::appendCandidate(*sb.work, n, u);
    }
    bframe::putAreaTargetFirst(sb);
}

// areaSize is compared with a squared distance here, not used as a width as in the line shape.
// Size 9 reaches three cells straight or two by two (8), but not three by one (10).
void bframe::selectTargetsInCircle(SceneBattle& b) {
    if (!areashape::isUnit(b.work->areaOrigin)) return;
    const areashape::Point c = areashape::unitPoint(b, b.work->areaOrigin);
    bframe::clearTargetCandidates(b);
    const auto [first, end] = areashape::sideUnits(*b.work);
    int n = 1;
    for (int u = first; u < end; ++u) {
        if (u == b.work->areaOrigin || !bframe::isAreaEligible(b, u)) continue;
        const areashape::Point p = areashape::unitPoint(b, u);
        // Each coordinate is cut to its cell before subtracting, so the cell borders matter: x 31
        // and 32 are one cell apart, while 16 and 31 share a cell.
        const int d = (p.x >> areashape::kCellShift) - (c.x >> areashape::kCellShift);
        const int e = (p.y >> areashape::kCellShift) - (c.y >> areashape::kCellShift);
        if (d * d + e * e <= b.work->areaSize) areashape::appendCandidate(*b.work, n, u);
    }
    // putAreaTargetFirst looks at areaTarget, so the centre stands in for it during the call. The
    // caller's target is put back afterwards.
    const int saved = b.work->areaTarget;
    b.work->areaTarget = b.work->areaOrigin;
    bframe::putAreaTargetFirst(b);
    b.work->areaTarget = saved;
}

void bframe::selectTargetsInRow(SceneBattle& b) {
    if (!areashape::isUnit(b.work->areaOrigin)) return;
    const int y0 = areashape::unitPoint(b, b.work->areaOrigin).y;
    // The limits are clamped to 0-255: y 20 gives 0-52, and y 230 gives 198-255.
    const int lo = y0 < areashape::kRowReach ? 0 : y0 - areashape::kRowReach;
    const int hi = y0 >= areashape::kRowTopClamp ? areashape::kRowBottom : y0 + areashape::kRowReach;
    bframe::clearTargetCandidates(b);
    const auto [first, end] = areashape::sideUnits(*b.work);
    int n = 1;
    for (int u = first; u < end; ++u) {
        if (u == b.work->areaOrigin || !bframe::isAreaEligible(b, u)) continue;
        const int y = areashape::unitPoint(b, u).y;
        if (y >= lo && y <= hi) areashape::appendCandidate(*b.work, n, u);
    }
    // The origin goes in directly, without the side check the line and circle make, so it should
    // be a unit of the scanned side.
    b.work->targetCandidates[0] = b.work->areaOrigin;
}

// A monster is hit when, from each of the three corners, its direction lies between the directions
// of the two edges meeting there. It scans the monsters whatever areaSide says.
void bframe::selectTargetsInTriangle(SceneBattle& b) {
    areashape::Point v[3] = {areashape::unitPoint(b, 0), areashape::unitPoint(b, 1), areashape::unitPoint(b, 2)};
    // The three swaps leave v[2] leftmost, v[0] in the middle and v[1] rightmost. For x 100, 50,
    // 150 they give v[0] = 100, v[1] = 150, v[2] = 50.
    if (v[2].x >= v[0].x) std::swap(v[0], v[2]);
    if (v[2].x >= v[1].x) std::swap(v[1], v[2]);
    if (v[0].x >= v[1].x) std::swap(v[0], v[1]);
    // When two corners share an x, the upper one becomes v[0], because x alone cannot order them.
    if (v[2].x == v[0].x) {
        if (v[2].y < v[0].y) std::swap(v[0], v[2]);
    } else if (v[0].x == v[1].x) {
        if (v[1].y < v[0].y) std::swap(v[0], v[1]);
    } else if (v[0].y > v[1].y || v[0].y > v[2].y) {
        // Trading v[1] and v[2] reverses the order in which the corners are walked, and with it
        // the two ends of each corner's range.
        std::swap(v[1], v[2]);
    }
    auto dir = [&b](const areashape::Point& f, const areashape::Point& t) { return bframe::directionFromTo(b, f.x, f.y, t.x, t.y); };
    // Each corner's range runs between its two edges; it wraps when its
    // second angle is the smaller.
    const int lo[3] = {dir(v[0], v[1]), dir(v[1], v[2]), dir(v[2], v[0])};
    const int hi[3] = {dir(v[0], v[2]), dir(v[1], v[0]), dir(v[2], v[1])};
    bframe::clearTargetCandidates(b);
    int n = 1;
    for (int u = areashape::kFirstMonster; u < areashape::kUnitEnd; ++u) {
        if (!bframe::isAreaEligible(b, u)) continue;
        const areashape::Point p = areashape::unitPoint(b, u);
        bool inside = true;
        for (int k = 0; k < 3 && inside; ++k) inside = areashape::inWrappedRange(dir(v[k], p), lo[k], hi[k], hi[k] < lo[k]);
        if (inside) areashape::appendCandidate(*b.work, n, u);
    }
    // No unit is aimed at here, so entry 0 is still empty and the list has to move down.
    bframe::closeCandidateGap(b);
}

// Works in bytes and spots a wrap by the sign bit changing on the wrong side of the middle, which
// holds for half sizes up to 128. The positions and half sizes must already be in their tables.
void bframe::computeUnitScreenBounds(SceneBattle& b, int unit) {
    if (!areashape::isUnit(unit)) return;
    const uint32_t u = static_cast<uint32_t>(unit);
    const uint32_t x = b.rd8(cmdimage::kBoundsX + u);
    const uint32_t y = b.rd8(cmdimage::kBoundsY + u);
    const uint32_t w = b.rd8(cmdimage::kHalfWidth + u);
    const uint32_t h = b.rd8(cmdimage::kHalfHeight + u);
    uint32_t left = (x - w) & 0xFF;
    // x 20 with half-width 40 gives 236, which has bit 7 set although x is below 128, so the edge
    // is clamped to 0.
    if (x < areashape::kLeftHalf && (left & areashape::kSignBit) != 0) left = 0;
    uint32_t right = (x + w) & 0xFF;
    // x 240 with half-width 30 wraps to 14, so the edge is clamped to 255.
    if (x >= areashape::kLeftHalf && (right & areashape::kSignBit) == 0) right = areashape::kRowBottom;
    uint32_t top = (y - h) & 0xFF;
    if (y < areashape::kLeftHalf && (top & areashape::kSignBit) != 0) top = 0;
    const bool atPosition = (b.gameWork->commonData.battleStartFlags & areashape::kBottomAtPosition) != 0;
    const uint32_t bottom = atPosition ? y : (y + areashape::kBottomMargin) & 0xFF;
    b.wr8(cmdimage::kBoundLeft + u, left);
    b.wr8(cmdimage::kBoundRight + u, right);
    b.wr8(cmdimage::kBoundTop + u, top);
    b.wr8(cmdimage::kBoundBottom + u, bottom);
}

// Copies the current screen position before computing each box. Absent units keep their old
// position copies and bounds.
void bframe::updateUnitScreenBounds(SceneBattle& b) {
    for (int unit = 0; unit < SceneBattle::kUnits; ++unit) {
        if (b.work->unitPresent[unit] == 0) continue;
        const uint32_t u = static_cast<uint32_t>(unit);
        b.wr8(cmdimage::kBoundsX + u, b.rd8(battleimage::kUnitScreenX + u));
        b.wr8(cmdimage::kBoundsY + u, b.rd8(battleimage::kUnitScreenY + u));
        bframe::computeUnitScreenBounds(b, unit);
    }
}

// Compares squared distances, so no root is needed. Offsets of 24 and 32 give exactly 1600 and
// still count as in range; 25 and 32 give 1649 and set 0xFF. An invalid unit leaves the flag as it
// was.
void bframe::checkUnitDistance(SceneBattle& sb, int a, int b) {
    if (!areashape::isUnit(a) || !areashape::isUnit(b)) return;
    const int dx = static_cast<int>(sb.rd8(cmdimage::kBoundsX + static_cast<uint32_t>(a))) - static_cast<int>(sb.rd8(cmdimage::kBoundsX + static_cast<uint32_t>(b)));
    const int dy = static_cast<int>(sb.rd8(cmdimage::kBoundsY + static_cast<uint32_t>(a))) - static_cast<int>(sb.rd8(cmdimage::kBoundsY + static_cast<uint32_t>(b)));
    sb.work->rangeFlag = dx * dx + dy * dy > areashape::kRangeLimitSquared ? areashape::kOutOfRange : 0;
}
