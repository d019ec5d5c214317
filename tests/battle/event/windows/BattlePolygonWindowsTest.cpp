// The polygon window ops and routines: triangle and quad vertex ordering,
// the slots the ops fill (the second triangle of event 114, the jumping
// quad of event 9), the direction between two points at the edges of its
// table, the beam triangle and the light shaft.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/event/windows/BattlePolygonWindows.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/CommonData.h"
#include "tests/battle/EventOpFixture.h"

namespace {

using eventoptest::EventOpTest;
namespace ev = evimage;
namespace fx = efximage;

using Vertices = std::vector<std::array<int, 2>>;

class BattlePolygonWindowsTest : public EventOpTest {
protected:
    void setWork(const Vertices& v) const {
        for (size_t k = 0; k < v.size(); ++k) {
            setByte(fx::kWorkVertices + 2 * static_cast<uint32_t>(k), static_cast<uint32_t>(v[k][0]));
            setByte(fx::kWorkVertices + 2 * static_cast<uint32_t>(k) + 1, static_cast<uint32_t>(v[k][1]));
        }
    }
    Vertices work(int count) const {
        Vertices v;
        for (uint32_t k = 0; k < static_cast<uint32_t>(count); ++k) {
            v.push_back({static_cast<int>(byte(fx::kWorkVertices + 2 * k)), static_cast<int>(byte(fx::kWorkVertices + 2 * k + 1))});
        }
        return v;
    }
    void setQuadSet(uint32_t n, const Vertices& v) const {
        for (uint32_t k = 0; k < 4; ++k) {
            setByte(fx::kQuadSetX + n + 4 * k, static_cast<uint32_t>(v[k][0]));
            setByte(fx::kQuadSetY + n + 4 * k, static_cast<uint32_t>(v[k][1]));
        }
    }
    Vertices triangleSlot(int t) const {
        Vertices v;
        for (int k = 0; k < 3; ++k) v.push_back({h.battle->screen.triangleX[t][k], h.battle->screen.triangleY[t][k]});
        return v;
    }
    Vertices quadSlot(int q) const {
        Vertices v;
        for (int k = 0; k < 4; ++k) v.push_back({h.battle->screen.quadX[q][k], h.battle->screen.quadY[q][k]});
        return v;
    }
    void clearSlots() const {
        BattleScreen& s = h.battle->screen;
        for (int w = 0; w < BattleScreen::kWindows; ++w) s.triangleEnabled[w] = s.secondTriangleEnabled[w] = s.quadEnabled[w] = 0;
    }
    // A direction table whose every entry tells its own index.
    static uint8_t tableCode(int index) { return static_cast<uint8_t>(index * 7 + 3); }
    void fillCodedArcTangents() const {
        for (int i = 0; i < 1024; ++i) h.common().arcTangentTable[i] = tableCode(i);
    }
};

TEST_F(BattlePolygonWindowsTest, TriangleOrderingPutsTheTopVertexFirst) {
    struct Case {
        std::string name;
        Vertices in;
        Vertices out;
    };
    const Case cases[] = {
        {"top, then left to right", {{10, 50}, {20, 10}, {5, 30}}, {{20, 10}, {5, 30}, {10, 50}}},
        {"flat top left to right", {{30, 10}, {10, 10}, {20, 40}}, {{10, 10}, {30, 10}, {20, 40}}},
        {"already ordered", {{20, 10}, {5, 30}, {10, 50}}, {{20, 10}, {5, 30}, {10, 50}}},
        {"lower vertex on the left stays left", {{50, 0}, {90, 40}, {10, 200}}, {{50, 0}, {10, 200}, {90, 40}}},
        {"flat bottom", {{40, 90}, {10, 90}, {25, 5}}, {{25, 5}, {10, 90}, {40, 90}}},
        {"a point", {{7, 7}, {7, 7}, {7, 7}}, {{7, 7}, {7, 7}, {7, 7}}},
    };
    for (const Case& c : cases) {
        setWork(c.in);
        bevent::orderTriangle(*h.battle);
        EXPECT_EQ(work(3), c.out) << c.name;
    }

    // The right triangle: vertex 2 becomes the corner below the upper and
    // beside the lower of vertices 0 and 1, then the three are ordered.
    setTriangleSet(1, {{10, 40}, {30, 10}, {99, 99}});
    setByte(fx::kOrderFlag, 9);
    bevent::eventRightTriangle(*h.battle, 1);
    EXPECT_EQ(work(3), (Vertices{{10, 10}, {30, 10}, {10, 40}}));
    EXPECT_EQ(byte(fx::kShapeSlot), 1u);
    EXPECT_EQ(byte(fx::kOrderFlag), 0u);
    setTriangleSet(0, {{10, 10}, {30, 40}, {0, 0}});
    bevent::eventRightTriangle(*h.battle, 0);
    EXPECT_EQ(work(3), (Vertices{{10, 10}, {30, 10}, {30, 40}}));
}

TEST_F(BattlePolygonWindowsTest, QuadGoesIntoItsSlotLowestFirstInOutlineOrder) {
    struct Case {
        std::string name;
        Vertices in;
        Vertices slot;
    };
    const Case cases[] = {
        {"mixed", {{10, 10}, {40, 12}, {12, 60}, {44, 58}}, {{12, 60}, {44, 58}, {10, 10}, {40, 12}}},
        {"equal heights keep their order", {{5, 20}, {9, 20}, {1, 0}, {2, 0}}, {{5, 20}, {9, 20}, {2, 0}, {1, 0}}},
        {"reversed", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{4, 4}, {3, 3}, {1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        setQuadSet(1, c.in);
        bevent::putQuadWindow(*h.battle, 1);
        EXPECT_EQ(quadSlot(1), c.slot) << c.name;
        EXPECT_EQ(h.battle->screen.quadEnabled[1], 1) << c.name;
        EXPECT_EQ(byte(fx::kShapeSlot), 1u);
    }
    EXPECT_EQ(h.battle->screen.quadEnabled[0], 0);

    // Event 9: a quad in slot 0 that jumped more than 200 (summed over the
    // coordinates) goes into slot 1 instead.
    setWord(battleimage::kBattleEventId, 9);
    const Vertices first{{100, 100}, {120, 100}, {100, 50}, {120, 50}};
    for (const auto& [shift, slot] : std::vector<std::pair<int, int>>{{25, 0}, {26, 1}}) {
        clearSlots();
        setQuadSet(0, first);
        bevent::putQuadWindow(*h.battle, 0);
        Vertices moved = first;
        // Each x moves by shift and each y by shift: 8 * shift in all.
        for (auto& v : moved) v = {v[0] + shift, v[1] + shift};
        setQuadSet(0, moved);
        bevent::putQuadWindow(*h.battle, 0);
        EXPECT_EQ(quadSlot(slot)[0], (std::array<int, 2>{100 + shift, 100 + shift})) << "moved " << 8 * shift;
        EXPECT_EQ(quadSlot(0)[0], (std::array<int, 2>{100 + (slot == 0 ? shift : 0), 100 + (slot == 0 ? shift : 0)}));
    }
}

TEST_F(BattlePolygonWindowsTest, TriangleWindowOpUsesTheSecondSlotOnlyInEvent114) {
    setTriangleSet(1, {{1, 2}, {3, 4}, {5, 6}});
    run({0xA1, 0x01, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5);
    EXPECT_EQ(triangleSlot(1), (Vertices{{1, 2}, {3, 4}, {5, 6}})) << "unordered";
    EXPECT_EQ(h.battle->screen.triangleEnabled[1], 1);

    // Another event overwrites the shown slot.
    setTriangleSet(1, {{7, 8}, {9, 10}, {11, 12}});
    run({0xA1, 0x01, 0x05, 0xFF});
    EXPECT_EQ(triangleSlot(1), (Vertices{{7, 8}, {9, 10}, {11, 12}}));
    EXPECT_EQ(h.battle->screen.secondTriangleEnabled[1], 0);

    // Event 114 puts it beside the shown one.
    setWord(battleimage::kBattleEventId, 114);
    setTriangleSet(1, {{20, 21}, {22, 23}, {24, 25}});
    run({0xA1, 0x01, 0x05, 0xFF});
    EXPECT_EQ(triangleSlot(1), (Vertices{{7, 8}, {9, 10}, {11, 12}}));
    EXPECT_EQ(triangleSlot(3), (Vertices{{20, 21}, {22, 23}, {24, 25}}));
    EXPECT_EQ(h.battle->screen.secondTriangleEnabled[1], 1);

    // A set number past the two sets names no slot: nothing is stored.
    clearSlots();
    run({0xA1, 0x07, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5);
    for (int w = 0; w < 2; ++w) EXPECT_EQ(h.battle->screen.triangleEnabled[w] | h.battle->screen.secondTriangleEnabled[w], 0);

    // Ops 0xDD and 0xE3 fill a vertex set from tracked points 0-2.
    setPoint(0, 50, 60);
    setPoint(1, 70, 80);
    setPoint(2, 90, 100);
    for (const uint8_t op : {0xDD, 0xE3}) {
        setTriangleSet(op == 0xDD ? 0 : 1, {{0, 0}, {0, 0}, {0, 0}});
        run({op, static_cast<uint8_t>(op == 0xDD ? 0 : 1), 0x05, 0xFF});
        EXPECT_EQ(lastFrame, 5);
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t n = op == 0xDD ? 0 : 1;
            EXPECT_EQ(byte(fx::kTriangleSetX + n + 4 * k), 50 + 20 * k);
            EXPECT_EQ(byte(fx::kTriangleSetY + n + 4 * k), 60 + 20 * k);
        }
    }
}

TEST_F(BattlePolygonWindowsTest, PointDirectionBySignsAndTableCellsHeldInsideTheTable) {
    fillCodedArcTangents();
    struct Case {
        std::string name;
        int ax, ay, bx, by;
        int expected;
    };
    auto code = [](int row, int column) { return static_cast<int>(tableCode(32 * row + column)); };
    const Case cases[] = {
        {"same point: not negative, entry 0 plus 128", 16, 16, 16, 16, (code(0, 0) + 128) & 0xFF},
        {"b right and below: entry as it is", 0, 0, 40, 80, code(10, 5)},
        {"b right, above: minus the entry", 0, 100, 40, 20, (0 - code(10, 5)) & 0xFF},
        {"b left, below: 128 minus the entry", 40, 20, 0, 100, (128 - code(10, 5)) & 0xFF},
        {"b left, above: 128 plus the entry", 40, 100, 0, 20, (code(10, 5) + 128) & 0xFF},
        {"bit 2 of a magnitude counts a cell further", 0, 0, 12, 0, (0 - code(0, 2)) & 0xFF},
        {"far corner: cell 32 held to 31", 0, 0, 255, 255, code(31, 31)},
        {"alignment wraps past 0: cell 32 held to 31", 3, 3, 0, 0, code(31, 31)},
        {"far edge in x only", 0, 100, 255, 100, (0 - code(0, 31)) & 0xFF},
    };
    for (const Case& c : cases) {
        setByte(fx::kPointA, static_cast<uint32_t>(c.ax));
        setByte(fx::kPointA + 1, static_cast<uint32_t>(c.ay));
        setByte(fx::kPointB, static_cast<uint32_t>(c.bx));
        setByte(fx::kPointB + 1, static_cast<uint32_t>(c.by));
        bevent::pointDirection(*h.battle);
        EXPECT_EQ(static_cast<int>(byte(fx::kDirectionResult)), c.expected) << c.name;
    }

    // The direction of a point pair goes to the beam direction.
    setPoint(2, 0, 0);
    setPoint(3, 40, 80);
    bevent::directionOfPointPair(*h.battle, 4);
    EXPECT_EQ(static_cast<int>(byte(fx::kBeamDirection)), code(10, 5));
}

TEST_F(BattlePolygonWindowsTest, BeamTriangleAcrossTheDirectionOfPoints2And3) {
    fillSineMagnitudes();
    for (int i = 0; i < 1024; ++i) h.common().arcTangentTable[i] = 0;
    // Points 2 and 3 coincide: the direction is 128, so the half-width
    // sides of point 1 run straight up and down.
    setPoint(0, 2, 100);  // clamped to x 8 first
    setPoint(1, 50, 60);
    setPoint(2, 100, 100);
    setPoint(3, 100, 100);
    setByte(fx::kBeamHalfWidth, 20);
    run({0xDA, 0x77, 0x00, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5) << "two operand bytes";
    EXPECT_EQ(byte(fx::kBeamDirection), 128u);
    EXPECT_EQ(byte(ev::kTrackedPoints), 8u);
    // (50, 60 +- 19) and point 0, ordered from the top.
    EXPECT_EQ(triangleSlot(0), (Vertices{{50, 41}, {8, 100}, {50, 79}}));
    EXPECT_EQ(h.battle->screen.triangleEnabled[0], 1);
}

TEST_F(BattlePolygonWindowsTest, BeamQuadClampsItsPairAndBuildsTheQuadThere) {
    for (int i = 0; i < 1024; ++i) h.common().arcTangentTable[i] = 0;
    setPoint(4, 250, 220);
    setPoint(5, 1, 2);
    run({0xD9, 0x01, 0x42, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5) << "two operand bytes";
    // No sine table: a beam of no width, both corners on each point, into
    // quad slot 1 lowest first.
    EXPECT_EQ(quadSlot(1), (Vertices{{248, 212}, {248, 212}, {8, 8}, {8, 8}}));
    EXPECT_EQ(h.battle->screen.quadEnabled[1], 1);
    // Pair 0x42 & 0x3F = 2: points 4 and 5.
    EXPECT_EQ(byte(ev::kTrackedPoints + 8), 248u);
    EXPECT_EQ(byte(ev::kTrackedPoints + 9), 212u);
    EXPECT_EQ(byte(ev::kTrackedPoints + 10), 8u);
    EXPECT_EQ(byte(ev::kTrackedPoints + 11), 8u);
}

TEST_F(BattlePolygonWindowsTest, LightShaftSwaysAboutX176AndNarrowsOntoPoint0) {
    fillSineMagnitudes();
    setPoint(0, 100, 150);
    struct Case {
        uint32_t frame;
        int topX;
    };
    // S = 0xFF: w = 40 * 255 >> 8 = 39, to the right below frame 0x80, to the left from it.
    for (const Case c : {Case{0x0140, 176 + 39}, Case{0x00C0, 176 - 39}, Case{0x0000, 176}, Case{0x0080, 176}}) {
        setWord(battleimage::kFrameCount, c.frame);
        run({0xF4, 0x00, 0x05, 0xFF});
        EXPECT_EQ(lastFrame, 5);
        EXPECT_EQ(quadSlot(0), (Vertices{{84, 150}, {116, 150}, {(c.topX + 32) & 0xFF, 0}, {c.topX, 0}})) << std::hex << c.frame;
    }
}

}  // namespace
