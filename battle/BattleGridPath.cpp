// Paths on the battle grid: 16 x 16 cells of 16 pixels over the battle
// view. One search fills the work grid breadth first from the start until
// it meets the target, then marks the cells of the path found; a walking
// unit keeps a copy and steps from mark to mark, looking one or two cells
// ahead so it cuts corners.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleSeqSlotActors.h"
#include "battle/BattleTables.h"
#include "battle/SceneBattle.h"
#include "core/BattleWork.h"
#include "core/CommonData.h"
#include "core/GameWork.h"
#include "core/PlayData.h"

namespace {

namespace bi = battleimage;

constexpr int kGridCells = BattleWorkRecord::kGridCells;
constexpr int kGridSide = 16;
constexpr uint32_t kRowBits = 0xF0;
constexpr uint32_t kColumnShift = 4;

// Work grid values: 0 free; a pass number; these; anything else blocks.
constexpr int32_t kCellMonster = 64;
constexpr int32_t kCellStart = 32;
constexpr int32_t kCellTarget = 255;
constexpr int32_t kPathMark = 0xE0;  // ORed into the cells of the path found
constexpr int kSearchPasses = 30;

constexpr int32_t kMonstersBlock = 0x04;  // battle start flag: standing monsters block the grid
constexpr int kFirstMonsterUnit = 3;
constexpr int32_t kUnitsApart = 0x80;     // distance check: more than 40 pixels apart

// The built-in walkers: characters who walk round obstacles to a target
// even when it is near (indexed by character id).
constexpr uint8_t kBuiltInWalkers[] = {1, 0, 0, 1, 1, 1, 1};
constexpr int kWalkerCount = static_cast<int>(sizeof kBuiltInWalkers);

enum GridDirection { kUp, kDown, kLeft, kRight, kDirections };
constexpr int kNeighbour[kDirections] = {-kGridSide, kGridSide, -1, 1};

// The cell at (x, y) with the view's vertical shift.
int cellAt(int x, int y, int shift) {
    return static_cast<int>(((static_cast<uint32_t>(y - shift)) & kRowBits) | ((static_cast<uint32_t>(x) & 0xFF) >> kColumnShift));
}

// The neighbour of cell c in direction a, or -1 when it lies beyond an edge.
int neighbourOf(int c, int a) {
    const int column = c % kGridSide;
    if ((a == kLeft && column == 0) || (a == kRight && column == kGridSide - 1)) return -1;
    const int n = c + kNeighbour[a];
    return n >= 0 && n < kGridCells ? n : -1;
}

bool isPathMark(int32_t v) { return (v & kPathMark) == kPathMark; }

// Walk steps: look-ahead deltas per direction (straight on two cells, the
// two diagonals), the side cells the diagonals test, and the direction each
// step code must not take next (255 none).
constexpr int kAhead[kDirections][3] = {{-32, -17, -15}, {32, 15, 17}, {-2, -17, 15}, {2, -15, 17}};
constexpr int kSideFirst[kDirections] = {-1, -1, -16, -16};
constexpr int kSideSecond[kDirections] = {1, 1, 16, 16};
constexpr int32_t kFreeSide = 32;  // a side cell below this is open
constexpr int kStepCodes = 29;
constexpr int32_t kNoExclusion = 255;
constexpr int32_t kExcludedAfter[kStepCodes] = {
    1, 3, 2, 3, 2, 255, 255, 255,  // up
    0, 3, 2, 3, 2, 255, 255, 255,  // down
    3, 1, 0, 1, 0, 255, 255, 255,  // left
    2, 1, 0, 1, 0,                 // right
};

}  // namespace

void SceneBattle::buildPathGrid() {
    BattleWork& w = *work;
    for (int c = 0; c < kGridCells; ++c) w.workGrid[c] = w.battlefieldGrid[c];
    if ((gameWork->commonData.battleStartFlags & kMonstersBlock) == 0) return;
    const int shift = fieldEdgeOffset();
    for (int u = kFirstMonsterUnit; u < kUnits; ++u) {
        if (w.unitPresent[u] != 0) w.workGrid[cellAt(unitScreenX(u), unitScreenY(u), shift)] = kCellMonster;
    }
}

void SceneBattle::prepareActorPath() {
    BattleWork& w = *work;
    const int32_t actor = w.performers()[0];
    const int32_t target = w.firstTarget();
    w.actorNear = 1;
    w.rangeUnit = actor;
    w.rangeTarget = target;
    if (!seqslot::isUnit(actor) || !seqslot::isUnit(target)) return;
    const int ax = unitScreenX(actor), ay = unitScreenY(actor);
    const int tx = unitScreenX(target), ty = unitScreenY(target);
    wr8(bi::kPointX1, static_cast<uint32_t>(ax));
    wr8(bi::kPointY1, static_cast<uint32_t>(ay));
    wr8(bi::kPointX2, static_cast<uint32_t>(tx));
    wr8(bi::kPointY2, static_cast<uint32_t>(ty));
    checkUnitDistance(actor, target);
    if ((w.rangeFlag & kUnitsApart) != 0) w.actorNear = 0;
    w.unitFacing[actor] = battleIdKind(directionBetweenPoints());
    const int32_t character = actor < kPartySlots ? play->partyOrder[actor] : -1;
    const bool walker = character >= 0 && character < kWalkerCount && kBuiltInWalkers[character] != 0;
    if (!walker && w.actorNear == 0) return;
    w.actorNear = findPath(ax, ay, tx, ty) ? 1 : 0;
}

// Cells beyond the grid's edges count as blocked: the search never reads
// or writes outside the 256 cells and never wraps into the next row.
bool SceneBattle::findPath(int x1, int y1, int x2, int y2) {
    int32_t* grid = work->workGrid;
    const int shift = fieldEdgeOffset();
    const int s = cellAt(x1, y1, shift);
    grid[s] = kCellStart;
    work->pathStartCell = s;
    int t = cellAt(x2, y2, shift);
    if (t == s) t = neighbourOf(s, kUp);  // the same cell: aim at the one above
    if (t < 0) return false;              // above the top row: off the grid
    grid[t] = kCellTarget;

    // Cell 0 is never expanded (0 ends a frontier list): it takes its pass
    // number but does not join the frontier, so the cells after it still do.
    int frontier[kGridCells];
    int next[kGridCells];
    int size = 0;
    if (s != 0) frontier[size++] = s;
    bool found = false;
    int pass = 0;
    while (!found) {
        if (++pass > kSearchPasses) return false;
        int count = 0;
        for (int k = 0; k < size; ++k) {
            for (int a = 0; a < kDirections; ++a) {
                const int n = neighbourOf(frontier[k], a);
                if (n < 0) continue;
                if (grid[n] == 0) {
                    grid[n] = pass;
                    if (n != 0) next[count++] = n;
                } else if (grid[n] == kCellTarget) {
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
        int step = neighbourOf(c, kRight);
        for (int a = kUp; a <= kLeft; ++a) {
            const int n = neighbourOf(c, a);
            if (n >= 0 && grid[n] == value) {
                step = n;
                break;
            }
        }
        if (step < 0) break;
        grid[step] |= kPathMark;
        c = step;
    }
    return true;
}

bool SceneBattle::walkNextCell(int unit, int slot) {
    BattleWork& w = *work;
    const int32_t* grid = w.walkGrid;
    auto at = [&](int c, int delta) { return grid[(c + delta) & (kGridCells - 1)]; };
    const int c = static_cast<int>(w.walkCell[unit]) & (kGridCells - 1);
    const int32_t excluded = w.walkExcluded[unit];
    int a = kRight;
    for (int d = kUp; d <= kLeft; ++d) {
        if (excluded != d && isPathMark(at(c, kNeighbour[d]))) {
            a = d;
            break;
        }
    }
    const int n = (c + kNeighbour[a]) & (kGridCells - 1);
    auto endWalk = [&]() {
        w.walking[unit] = 0;
        advanceSequencePc(w.walkLength[slot & (BattleWorkRecord::kSequenceSlots - 1)]);
        return true;
    };
    if (grid[n] == kCellTarget) return endWalk();
    int code;
    int cell;
    const int32_t first = at(c, kAhead[a][0]);
    const int32_t second = at(c, kAhead[a][1]);
    const int32_t third = at(c, kAhead[a][2]);
    if (first == kCellTarget) return endWalk();
    if (isPathMark(first)) {
        code = 8 * a;
        cell = n;
    } else if (second == kCellTarget) {
        return endWalk();
    } else if (isPathMark(second)) {
        code = 8 * a + (at(c, kSideFirst[a]) < kFreeSide ? 1 : 3);
        cell = c + kAhead[a][1];
    } else if (third == kCellTarget) {
        return endWalk();
    } else {
        code = 8 * a + (at(c, kSideSecond[a]) < kFreeSide ? 2 : 4);
        cell = c + kAhead[a][2];
    }
    w.walkStepCode[unit] = code;
    w.walkExcluded[unit] = code < kStepCodes ? kExcludedAfter[code] : kNoExclusion;
    w.unitFacing[unit] = a;
    w.walkCell[unit] = cell & (kGridCells - 1);
    return false;
}
