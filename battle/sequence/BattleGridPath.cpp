// Paths on the battle grid: 16 x 16 cells of 16 pixels over the battle
// view. One search fills the work grid breadth first from the start until
// it meets the target, then marks the cells of the path found; a walking
// unit keeps a copy and steps from mark to mark, looking one or two cells
// ahead so it cuts corners.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTables.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleMath.h"
#include "battle/sequence/BattleGridPath.h"
#include "battle/sequence/BattleSeqSlotActors.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"

namespace {

namespace bi = battleimage;

constexpr int kGrpGridCells = BattleWorkRecord::kGridCells;
constexpr int kGrpGridSide = 16;
constexpr uint32_t kGrpRowBits = 0xF0;
constexpr uint32_t kGrpColumnShift = 4;

// Work grid values: 0 free; a pass number; these; anything else blocks.
constexpr int32_t kGrpCellMonster = 64;
constexpr int32_t kGrpCellStart = 32;
constexpr int32_t kGrpCellTarget = 255;
constexpr int32_t kGrpPathMark = 0xE0;  // ORed into the cells of the path found
constexpr int kGrpSearchPasses = 30;

constexpr int32_t kGrpMonstersBlock = 0x04;  // battle start flag: standing monsters block the grid
constexpr int kGrpFirstMonsterUnit = 3;
constexpr int32_t kGrpUnitsApart = 0x80;     // distance check: more than 40 pixels apart

// The built-in walkers (by character id): they look for a path to a far
// target too; the others take a far target as far without a search.
constexpr uint8_t kGrpBuiltInWalkers[] = {1, 0, 0, 1, 1, 1, 1};
constexpr int kGrpWalkerCount = static_cast<int>(sizeof kGrpBuiltInWalkers);

enum GrpDirection { kGrpUp, kGrpDown, kGrpLeft, kGrpRight, kGrpDirections };
constexpr int kGrpNeighbour[kGrpDirections] = {-kGrpGridSide, kGrpGridSide, -1, 1};

// The cell at (x, y) with the view's vertical shift.
int gridCellAt(int x, int y, int shift) {
    return static_cast<int>(((static_cast<uint32_t>(y - shift)) & kGrpRowBits) | ((static_cast<uint32_t>(x) & 0xFF) >> kGrpColumnShift));
}

// The neighbour of cell c in direction a, or -1 when it lies beyond an edge.
int gridNeighbour(int c, int a) {
    const int column = c % kGrpGridSide;
    if ((a == kGrpLeft && column == 0) || (a == kGrpRight && column == kGrpGridSide - 1)) return -1;
    const int n = c + kGrpNeighbour[a];
    return n >= 0 && n < kGrpGridCells ? n : -1;
}

bool isPathMark(int32_t v) { return (v & kGrpPathMark) == kGrpPathMark; }

// Walk steps: look-ahead deltas per direction (straight on two cells, the
// two diagonals), the side cells the diagonals test, and the direction each
// step code must not take next (255 none).
constexpr int kGrpAhead[kGrpDirections][3] = {{-32, -17, -15}, {32, 15, 17}, {-2, -17, 15}, {2, -15, 17}};
constexpr int kGrpSideFirst[kGrpDirections] = {-1, -1, -16, -16};
constexpr int kGrpSideSecond[kGrpDirections] = {1, 1, 16, 16};
constexpr int32_t kGrpFreeSide = 32;  // a side cell below this is open
// Step code = 8 x direction + variant: straight on, one of the two
// diagonals with its side cell open (1, 2) or blocked (3, 4: the walk goes
// round the corner).
constexpr int kGrpCodesPerDirection = 8;
constexpr int kGrpStraight = 0;
constexpr int kGrpFirstDiagonal = 1, kGrpSecondDiagonal = 2;
constexpr int kGrpFirstAround = 3, kGrpSecondAround = 4;
constexpr int kGrpStepCodes = 29;
constexpr int32_t kGrpNoExclusion = 255;
constexpr int32_t kGrpExcludedAfter[kGrpStepCodes] = {
    1, 3, 2, 3, 2, 255, 255, 255,  // up
    0, 3, 2, 3, 2, 255, 255, 255,  // down
    3, 1, 0, 1, 0, 255, 255, 255,  // left
    2, 1, 0, 1, 0,                 // right
};

}  // namespace

void bseq::buildPathGrid(SceneBattle& b) {
    BattleWork& w = *b.work;
    for (int c = 0; c < kGrpGridCells; ++c) w.workGrid[c] = w.battlefieldGrid[c];
    if ((b.gameWork->commonData.battleStartFlags & kGrpMonstersBlock) == 0) return;
    const int shift = bframe::fieldEdgeOffset(b);
    for (int u = kGrpFirstMonsterUnit; u < SceneBattle::kUnits; ++u) {
        if (w.unitPresent[u] != 0) w.workGrid[gridCellAt(bseq::unitScreenX(b, u), bseq::unitScreenY(b, u), shift)] = kGrpCellMonster;
    }
}

void bseq::prepareActorPath(SceneBattle& b) {
    BattleWork& w = *b.work;
    const int32_t actor = w.performers()[0];
    const int32_t target = w.firstTarget();
    w.actorNear = 1;
    w.rangeUnit = actor;
    w.rangeTarget = target;
    if (!seqslot::isUnit(actor) || !seqslot::isUnit(target)) return;
    const int ax = bseq::unitScreenX(b, actor), ay = bseq::unitScreenY(b, actor);
    const int tx = bseq::unitScreenX(b, target), ty = bseq::unitScreenY(b, target);
    b.wr8(bi::kPointX1, static_cast<uint32_t>(ax));
    b.wr8(bi::kPointY1, static_cast<uint32_t>(ay));
    b.wr8(bi::kPointX2, static_cast<uint32_t>(tx));
    b.wr8(bi::kPointY2, static_cast<uint32_t>(ty));
    bframe::checkUnitDistance(b, actor, target);
    if ((w.rangeFlag & kGrpUnitsApart) != 0) w.actorNear = 0;
    w.unitFacing[actor] = battleIdKind(bframe::directionBetweenPoints(b));
    const int32_t character = actor < SceneBattle::kPartySlots ? b.play->partyOrder[actor] : -1;
    const bool walker = character >= 0 && character < kGrpWalkerCount && kGrpBuiltInWalkers[character] != 0;
    if (!walker && w.actorNear == 0) return;
    w.actorNear = bseq::findPath(b, ax, ay, tx, ty) ? 1 : 0;
}

// Cells beyond the grid's edges count as blocked: the search never reads
// or writes outside the 256 cells and never wraps into the next row.
bool bseq::findPath(SceneBattle& b, int x1, int y1, int x2, int y2) {
    int32_t* grid = b.work->workGrid;
    const int shift = bframe::fieldEdgeOffset(b);
    const int s = gridCellAt(x1, y1, shift);
    grid[s] = kGrpCellStart;
    b.work->pathStartCell = s;
    int t = gridCellAt(x2, y2, shift);
    if (t == s) t = gridNeighbour(s, kGrpUp);  // the same cell: aim at the one above
    if (t < 0) return false;              // above the top row: off the grid
    grid[t] = kGrpCellTarget;

    // Cell 0 is never expanded (0 ends a frontier list): it takes its pass
    // number but does not join the frontier, so the cells after it still do.
    int frontier[kGrpGridCells];
    int next[kGrpGridCells];
    int size = 0;
    if (s != 0) frontier[size++] = s;
    bool found = false;
    int pass = 0;
    while (!found) {
        if (++pass > kGrpSearchPasses) return false;
        int count = 0;
        for (int k = 0; k < size; ++k) {
            for (int a = 0; a < kGrpDirections; ++a) {
                const int n = gridNeighbour(frontier[k], a);
                if (n < 0) continue;
                if (grid[n] == 0) {
                    grid[n] = pass;
                    if (n != 0) next[count++] = n;
                } else if (grid[n] == kGrpCellTarget) {
                    found = true;
                }
            }
        }
        for (int k = 0; k < count; ++k) frontier[k] = next[k];
        size = count;
    }

    grid[s] = 0;
    int c = t;
    for (int value = pass - 1; value >= 0; --value) {
        int step = gridNeighbour(c, kGrpRight);
        for (int a = kGrpUp; a <= kGrpLeft; ++a) {
            const int n = gridNeighbour(c, a);
            if (n >= 0 && grid[n] == value) {
                step = n;
                break;
            }
        }
        if (step < 0) break;
        grid[step] |= kGrpPathMark;
        c = step;
    }
    return true;
}

bool bseq::walkNextCell(SceneBattle& b, int unit, int slot) {
    BattleWork& w = *b.work;
    const int32_t* grid = w.walkGrid;
    auto at = [&](int c, int delta) { return grid[(c + delta) & (kGrpGridCells - 1)]; };
    const int c = static_cast<int>(w.walkCell[unit]) & (kGrpGridCells - 1);
    const int32_t excluded = w.walkExcluded[unit];
    int a = kGrpRight;
    for (int d = kGrpUp; d <= kGrpLeft; ++d) {
        if (excluded != d && isPathMark(at(c, kGrpNeighbour[d]))) {
            a = d;
            break;
        }
    }
    const int n = (c + kGrpNeighbour[a]) & (kGrpGridCells - 1);
    auto endWalk = [&]() {
        w.walking[unit] = 0;
        bseq::advanceSequencePc(b, w.walkLength[slot & (BattleWorkRecord::kSequenceSlots - 1)]);
        return true;
    };
    if (grid[n] == kGrpCellTarget) return endWalk();
    int code;
    int cell;
    const int32_t first = at(c, kGrpAhead[a][0]);
    const int32_t second = at(c, kGrpAhead[a][1]);
    const int32_t third = at(c, kGrpAhead[a][2]);
    if (first == kGrpCellTarget) return endWalk();
    if (isPathMark(first)) {
        code = kGrpCodesPerDirection * a + kGrpStraight;
        cell = n;
    } else if (second == kGrpCellTarget) {
        return endWalk();
    } else if (isPathMark(second)) {
        code = kGrpCodesPerDirection * a + (at(c, kGrpSideFirst[a]) < kGrpFreeSide ? kGrpFirstDiagonal : kGrpFirstAround);
        cell = c + kGrpAhead[a][1];
    } else if (third == kGrpCellTarget) {
        return endWalk();
    } else {
        code = kGrpCodesPerDirection * a + (at(c, kGrpSideSecond[a]) < kGrpFreeSide ? kGrpSecondDiagonal : kGrpSecondAround);
        cell = c + kGrpAhead[a][2];
    }
    w.walkStepCode[unit] = code;
    w.walkExcluded[unit] = code < kGrpStepCodes ? kGrpExcludedAfter[code] : kGrpNoExclusion;
    w.unitFacing[unit] = a;
    w.walkCell[unit] = cell & (kGrpGridCells - 1);
    return false;
}
