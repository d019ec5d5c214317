// Paths on the battle grid: the search on grid fixtures (open worst case,
// walls, the edges, a target off the grid), the walk step's choices and a
// whole walk through its op, the grid build and the attack set-up's path.
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleObjectUpdate.h"
#include "battle/sequence/BattleGridPath.h"
#include "battle/sequence/BattleSequence.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

constexpr uint32_t kPathScript = 0x1000;
// Serves as a value and as a mask. A wall's 0x40 lacks some of its bits, but the target's 255 has
// them all, so a count of path cells has to leave 255 out.
constexpr int32_t kPathMarkValue = 0xE0;

// Cell (5, 5) is 5 * 16 + 5 = 0x55, and its centre is at 5 * 16 + 8 = 0x58 both ways; the tests
// below use either form.
int gridCell(int row, int column) { return row * 16 + column; }
int cellCentre(int index) { return 16 * index + 8; }  // the centre of a row or column

// Runs the search on w.workGrid, which holds the walls going in and the marked path coming out.
// wall is public because the case layouts call it through a reference to this base class, where a
// derived test has no protected access.
class BattleGridPathTest : public SequenceTest {
public:
    void wall(int column, int firstRow, int lastRow) const {
        for (int row = firstRow; row <= lastRow; ++row) w.workGrid[gridCell(row, column)] = 0x40;
    }
protected:
    bool find(int fromCell, int toCell) const {
        // The search takes screen points, x before y, so the column (cell % 16) comes before the
        // row (cell / 16).
        return bseq::findPath(b, cellCentre(fromCell % 16), cellCentre(fromCell / 16), cellCentre(toCell % 16), cellCentre(toCell / 16));
    }
    int marks() const {
        int n = 0;
        for (int32_t v : w.workGrid) n += (v & kPathMarkValue) == kPathMarkValue && v != 255 ? 1 : 0;
        return n;
    }
};

TEST_F(BattleGridPathTest, SearchOnGridFixtures) {
    struct Case {
        const char* name;
        void (*layout)(const BattleGridPathTest&);
        int from, to;
        bool found;
        int marked;  // cells marked as the path
    };
    // The marked count is the number of steps, since the start is marked and the target is not.
    // Open grid: 13 down and 13 across make 26. Gap: 5 down, 6 across, 5 up make 16. The long
    // detour needs 14 + 9 + 14 = 37 passes, more than 30. Cells (5, 15) and (6, 0) have
    // neighbouring numbers, 95 and 96, but are 16 steps apart.
    const Case cases[] = {
        {"open grid, past cell 0, 26 passes", [](const BattleGridPathTest&) {}, gridCell(1, 1), gridCell(14, 14), true, 26},
        {"wall with a gap below", [](const BattleGridPathTest& t) { t.wall(8, 0, 9); }, gridCell(5, 5), gridCell(5, 11), true, 16},
        {"detour longer than 30 passes", [](const BattleGridPathTest& t) { t.wall(8, 0, 14); }, gridCell(1, 1), gridCell(1, 10), false, 0},
        {"walled in", [](const BattleGridPathTest& t) { t.wall(4, 0, 15); }, gridCell(5, 2), gridCell(5, 9), false, 0},
        {"no wrap from the last column into the next row", [](const BattleGridPathTest&) {}, gridCell(5, 15), gridCell(6, 0), true, 16},
    };
    for (const Case& c : cases) {
        // The search writes into the grid it reads, so marks from the previous case would stand in
        // the way of the next.
        for (int32_t& v : w.workGrid) v = 0;
        c.layout(*this);
        EXPECT_EQ(find(c.from, c.to), c.found) << c.name;
        // Holds for failed searches too: the start cell is recorded and the target set to 255
        // whether or not a path is found.
        EXPECT_EQ(w.pathStartCell, c.from) << c.name;
        EXPECT_EQ(w.workGrid[c.to], 255) << c.name;
        EXPECT_EQ(marks(), c.marked) << c.name;
    }
}

TEST_F(BattleGridPathTest, PathIsAChainOfNeighboursFromTheStart) {
    wall(8, 0, 9);
    ASSERT_TRUE(find(gridCell(5, 5), gridCell(5, 11)));
    EXPECT_EQ(w.workGrid[gridCell(5, 5)], kPathMarkValue) << "the start is the path's last cell";
    for (int row = 0; row <= 9; ++row) EXPECT_EQ(w.workGrid[gridCell(row, 8)], 0x40) << "the wall is not crossed";
    // The detour round the wall's end: back from the target each step takes
    // the first neighbour one pass nearer, looking up, down, left, right.
    const std::pair<int, int> path[] = {{5, 5}, {5, 6}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}, {10, 7},
                                        {10, 8}, {10, 9}, {10, 10}, {10, 11}, {9, 11}, {8, 11}, {7, 11}, {6, 11}};
    for (const auto& [row, column] : path) {
        EXPECT_EQ(w.workGrid[gridCell(row, column)] & kPathMarkValue, kPathMarkValue) << row << "," << column;
    }
    // With the 16 cells checked above, this count shows that no cell beside the path is marked.
    EXPECT_EQ(marks(), 16);
}

TEST_F(BattleGridPathTest, SameCellAimsAboveAndTheTopRowHasNothingAbove) {
    for (int32_t& v : w.workGrid) v = 0;
    EXPECT_TRUE(find(gridCell(5, 5), gridCell(5, 5)));
    // With start and target the same, the search aims one row higher, at (4, 5).
    EXPECT_EQ(w.workGrid[gridCell(4, 5)], 255);
    // Found in the first pass: the one path step takes the first free
    // neighbour of the target looking up first, which here is not the start.
    EXPECT_EQ(w.workGrid[gridCell(3, 5)], kPathMarkValue);

    // In the top row the cell above is off the grid: no target, no search.
    for (int32_t& v : w.workGrid) v = 0;
    EXPECT_FALSE(find(gridCell(0, 3), gridCell(0, 3)));
    EXPECT_EQ(w.pathStartCell, gridCell(0, 3));
    // The start has already been entered as 32 when the call gives up, so even a refused search
    // changes the grid, though in this one cell only.
    for (int c = 0; c < 256; ++c) EXPECT_EQ(w.workGrid[c], c == gridCell(0, 3) ? 32 : 0) << c;
}

TEST_F(BattleGridPathTest, WalkStepChoices) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int32_t>> grid;  // (cell offset from 0x55, value)
        int32_t excluded;
        int code;       // -1: the walk ends
        int cellAfter;  // offset from 0x55
    };
    // Offsets of 16 are one row and of 1 one column. A code divided by 8 is the facing: 0 up, 1
    // down, 2 left, 3 right. Code 3 therefore still faces up while the cell moves diagonally by
    // -17, and 26 faces right. The walk ends short of the target, with 255 one cell ahead, two
    // ahead or on the diagonal.
    const Case cases[] = {
        {"straight up", {{-16, kPathMarkValue}, {-32, kPathMarkValue}}, 255, 0, -16},
        {"diagonal up-left, side open", {{-16, kPathMarkValue}, {-17, kPathMarkValue}}, 255, 1, -17},
        {"diagonal up-left, side blocked", {{-16, kPathMarkValue}, {-17, kPathMarkValue}, {-1, 0x40}}, 255, 3, -17},
        {"diagonal up-right", {{-16, kPathMarkValue}}, 255, 2, -15},
        {"up excluded: down", {{-16, kPathMarkValue}, {16, kPathMarkValue}, {32, kPathMarkValue}}, 0, 8, 16},
        {"left", {{-1, kPathMarkValue}, {-2, kPathMarkValue}}, 255, 16, -1},
        {"nothing marked: right", {}, 255, 26, 17},
        {"target next", {{-16, 255}}, 255, -1, 0},
        {"target two ahead", {{-16, kPathMarkValue}, {-32, 255}}, 255, -1, 0},
        {"target on the diagonal", {{-16, kPathMarkValue}, {-15, 255}}, 255, -1, 0},
    };
    // Indexed by step code, this is the direction barred from the next step so that the walk does
    // not turn back: after up (0) it is down (1), after down (8) up (0), after left (16) right
    // (3). An up-left step bars right, an up-right step left. Code 26 is not looked up.
    const int32_t kExcludedAfter[] = {1, 3, 2, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const Case& c : cases) {
        // Comes first, because it would undo the walk fields set below.
        bseq::resetSequenceWork(b);
        for (int32_t& v : w.walkGrid) v = 0;
        for (const auto& [offset, value] : c.grid) w.walkGrid[0x55 + offset] = value;
        w.walkCell[1] = 0x55;
        w.walkExcluded[1] = c.excluded;
        w.walking[1] = 1;
        // Length of the slot's op: the end of a walk moves the program counter on by it, here from
        // 0x1000 to 0x1003.
        w.walkLength[0] = 3;
        img.write16(seqimage::kPcLow, kPathScript);
        const bool ended = bseq::walkNextCell(b, 1, 0);
        EXPECT_EQ(ended, c.code < 0) << c.name;
        if (ended) {
            EXPECT_EQ(w.walking[1], 0) << c.name;
            EXPECT_EQ(img.read16(seqimage::kPcLow), kPathScript + 3) << c.name;
            continue;
        }
        EXPECT_EQ(w.walkStepCode[1], c.code) << c.name;
        EXPECT_EQ(w.walkCell[1], 0x55 + c.cellAfter) << c.name;
        EXPECT_EQ(w.unitFacing[1], c.code / 8) << c.name;
        if (c.code < 17) {
            EXPECT_EQ(w.walkExcluded[1], kExcludedAfter[c.code]) << c.name;
        }
    }
}

TEST_F(BattleGridPathTest, WalkOpFollowsThePathToTheTarget) {
    for (int32_t& v : w.battlefieldGrid) v = 0;
    w.slotUnits[0] = 1;
    placeUnit(1, 0x58, 0x58);  // cell 0x55
    bseq::buildPathGrid(b);
    script(kPathScript, {0x16, 0x58, 0x18, 0x00});  // to cell 0x15, four cells up
    startSlot(0, kPathScript);
    int frames = 0;
    // The op holds the program counter until the walk is over; the limit of 100 frames turns a
    // walk that never ends into a failed check instead of a hang.
    while (slotPc(0) == kPathScript && frames < 100) {
        // Each frame runs the slot's op before the walk is stepped, the order in which a chosen
        // cell can be walked in the same frame.
        bseq::runSequenceSlots(b);
        bframe::stepGridWalk(b);
        ++frames;
    }
    EXPECT_EQ(slotPc(0), kPathScript + 3);
    EXPECT_EQ(w.walking[1], 0);
    EXPECT_EQ(img.read8(battleimage::kUnitScreenX + 1), 0x58u);
    // Two cells of 16 take y from 0x58 to 0x38, which is row 3. The target in row 1 is then two
    // cells ahead, the distance at which a walk step ends.
    EXPECT_EQ(img.read8(battleimage::kUnitScreenY + 1), 0x38u) << "two cells walked; the next is the target's";
    EXPECT_EQ(w.unitFacing[1], 0);
    // The origin keeps the place where the walk began.
    EXPECT_EQ(w.walkOriginY[1], 0x58);

    // Slot 4 and the late slots have nobody to walk: the op is stepped over
    // by its own length.
    bseq::resetSequenceWork(b);
    // The three ops differ in length: 0x17 takes one byte, 0x18 two and 0x16 three, so a wrong
    // length leaves a slot at the wrong address.
    script(kPathScript, {0x17, 0x00});
    startSlot(4, kPathScript);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(4), kPathScript + 1);
    script(kPathScript + 0x10, {0x18, 24, 0x00});
    script(kPathScript + 0x20, {0x16, 0x40, 0x40, 0x00});
    startSlot(9, kPathScript + 0x10);
    startSlot(10, kPathScript + 0x20);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(9), kPathScript + 0x10 + 2);
    EXPECT_EQ(slotPc(10), kPathScript + 0x20 + 3);
}

TEST_F(BattleGridPathTest, GridBuildMarksStandingMonstersWhenTheyBlock) {
    for (int32_t& v : w.battlefieldGrid) v = 0;
    w.battlefieldGrid[7] = 0xC0;
    w.unitPresent[4] = 1;
    placeUnit(4, 40, 100);  // cell 0x62
    placeUnit(5, 80, 100);  // not present
    // The work grid starts as a copy of the battlefield grid, which is how 0xC0 gets there.
    // Without flag 0x04 the monster's cell stays open.
    bseq::buildPathGrid(b);
    EXPECT_EQ(w.workGrid[7], 0xC0);
    EXPECT_EQ(w.workGrid[0x62], 0);
    h.common().battleStartFlags = 0x04;
    bseq::buildPathGrid(b);
    // 64 is 0x40, the value the tests use for a wall, so the search goes round the monster.
    EXPECT_EQ(w.workGrid[0x62], 64);
    EXPECT_EQ(w.workGrid[0x65], 0);
}

TEST_F(BattleGridPathTest, AttackSetUpLooksForAPathByDistanceAndWalker) {
    h.fillArcTangentTable();
    struct Case {
        const char* name;
        int character;
        int targetX;
        bool wallBetween;
        int actorNear;
    };
    // The actor stands at x 0x40, so the targets are 32 and 112 points away. Far off, characters 0
    // and 3 have a path looked for and character 1 does not. actorNear also becomes 1 for a
    // distant target that can be reached.
    const Case cases[] = {
        {"near: searched", 1, 0x60, false, 1},
        {"far non-walker: no search", 1, 0xB0, false, 0},
        {"far walker: path found", 0, 0xB0, false, 1},
        {"far walker: no path", 3, 0xB0, true, 0},
    };
    for (const Case& c : cases) {
        for (int32_t& v : w.battlefieldGrid) v = 0;
        if (c.wallBetween) {
            // Column 8 lies between the actor's column 4 and the target's column 11, and is closed
            // in all 16 rows, so no detour is left.
            for (int row = 0; row < 16; ++row) w.battlefieldGrid[row * 16 + 8] = 0x40;
        }
        bseq::resetSequenceWork(b);
        // Slot 0 names the actor and slot 3 its target, as rangeUnit and rangeTarget show below.
        w.slotUnits[0] = 0;
        w.slotUnits[3] = 5;
        b.play->partyOrder[0] = c.character;
        w.unitPresent[0] = w.unitPresent[5] = 1;
        placeUnit(0, 0x40, 0x50);
        placeUnit(5, c.targetX, 0x50);
        bframe::updateUnitScreenBounds(b);
        // Must follow the wall and come before the path is looked for, since the search works on
        // the grid made here.
        bseq::buildPathGrid(b);
        bseq::prepareActorPath(b);
        EXPECT_EQ(w.actorNear, c.actorNear) << c.name;
        EXPECT_EQ(w.rangeUnit, 0) << c.name;
        EXPECT_EQ(w.rangeTarget, 5) << c.name;
        EXPECT_EQ(w.unitFacing[0], 3) << c.name << ": faces right";
    }
}

}  // namespace
}  // namespace battletest
