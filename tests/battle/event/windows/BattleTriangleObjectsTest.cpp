// The triangle object and beam ops: setting and placing the objects flat
// and turned, their centre from the medians, scaling into a triangle
// window, keeping copies, the beam quad and the beam direction op, and
// operands that name places past the objects, slots and point pairs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/event/windows/BattleTriangleObjectAddresses.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2F000.h"
#include "tests/battle/EventOpFixture.h"

namespace {

using eventoptest::EventOpTest;
namespace ev = evimage;
namespace fx = efximage;
namespace tri = triimage;

using Vertices = std::vector<std::array<int, 2>>;

class BattleTriangleObjectsTest : public EventOpTest {
protected:
    void SetUp() override { fillSineMagnitudes(); }

    Vertices triangleSet(uint32_t n) const {
        Vertices v;
        for (uint32_t k = 0; k < 3; ++k) {
            v.push_back({static_cast<int>(byte(fx::kTriangleSetX + n + 4 * k)), static_cast<int>(byte(fx::kTriangleSetY + n + 4 * k))});
        }
        return v;
    }
    Vertices quadSet(uint32_t n) const {
        Vertices v;
        for (uint32_t k = 0; k < 4; ++k) {
            v.push_back({static_cast<int>(byte(fx::kQuadSetX + n + 4 * k)), static_cast<int>(byte(fx::kQuadSetY + n + 4 * k))});
        }
        return v;
    }
    // Triangle slot t's vertices in sorted order (the ordering is the
    // polygon routines' concern).
    Vertices sortedSlot(int t) const {
        Vertices v;
        for (int k = 0; k < 3; ++k) v.push_back({h.battle->screen.triangleX[t][k], h.battle->screen.triangleY[t][k]});
        std::sort(v.begin(), v.end());
        return v;
    }
    void setCentre(uint32_t n, int x, int y) const {
        setByte(fx::kObjCentreX + n, static_cast<uint32_t>(x));
        setByte(fx::kObjCentreY + n, static_cast<uint32_t>(y));
    }
    std::array<int, 2> centre(uint32_t n) const {
        return {static_cast<int>(byte(fx::kObjCentreX + n)), static_cast<int>(byte(fx::kObjCentreY + n))};
    }
    void fillArcTangents(uint8_t angle) const {
        for (int i = 0; i < 1024; ++i) h.common().arcTangentTable[i] = angle;
    }
    static int signedByte(uint32_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }
    // Vertex k of set n as an offset from object n's centre.
    std::array<int, 2> fromCentre(uint32_t n, uint32_t k) const {
        return {signedByte(byte(fx::kTriangleSetX + n + 4 * k) - byte(fx::kObjCentreX + n)),
                signedByte(byte(fx::kTriangleSetY + n + 4 * k) - byte(fx::kObjCentreY + n))};
    }
};

TEST_F(BattleTriangleObjectsTest, SetThenPlaceFlatTurnsTheVerticesAboutTheCentre) {
    // Op 0xA2: centre (100, 90), radius 80; the vertex angles a third of a
    // turn apart, no squash.
    run({0xA2, 0x01, 100, 90, 80, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5) << "four operand bytes";
    EXPECT_EQ(centre(1), (std::array<int, 2>{100, 90}));
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(byte(fx::kObjRadius0 + 2 * k + 1), 80u);
    EXPECT_EQ(byte(fx::kObjVertexAngle0 + 1), 0xC0u);
    EXPECT_EQ(byte(fx::kObjVertexAngle0 + 3), 0x15u);
    EXPECT_EQ(byte(fx::kObjVertexAngle0 + 5), 0x6Au);
    EXPECT_EQ(byte(tri::kObjSquashX + 1), 0x40u);
    EXPECT_EQ(byte(tri::kObjSquashY + 1), 0x40u);

    // Op 0xA3 with nothing to add places the triangle flat: vertex k lies
    // half a radius out along its angle (x by the sine, y by the cosine).
    run({0xA3, 0x01, 0, 0, 0, 0, 0, 0, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5) << "seven operand bytes";
    std::array<std::array<int, 2>, 3> before{};
    for (uint32_t k = 0; k < 3; ++k) {
        before[k] = fromCentre(1, k);
        const double a = byte(fx::kObjVertexAngle0 + 2 * k + 1) * eventoptest::kPi / 128.0;
        EXPECT_NEAR(before[k][0], 40 * std::sin(a), 2.5) << k;
        EXPECT_NEAR(before[k][1], 40 * std::cos(a), 2.5) << k;
    }
    // A quarter turn more on every vertex angle turns each offset (x, y)
    // into (y, -x).
    run({0xA3, 0x01, 0, 0, 0, 0, 0, 0x40, 0x05, 0xFF});
    for (uint32_t k = 0; k < 3; ++k) {
        const auto after = fromCentre(1, k);
        EXPECT_NEAR(after[0], before[k][1], 1) << k;
        EXPECT_NEAR(after[1], -before[k][0], 1) << k;
    }

    // Shifts wrap: the centre moves, radius 0 - 1 is 0xFF, a squash angle of
    // 0 flattens the triangle onto the centre's line in y.
    setByte(fx::kObjRadius0 + 1, 0);
    run({0xA3, 0x01, 0x0A, 0xF6, 0xFF, 0x00, 0xC0, 0x00, 0x05, 0xFF});
    EXPECT_EQ(centre(1), (std::array<int, 2>{110, 80}));
    EXPECT_EQ(byte(fx::kObjRadius0 + 1), 0xFFu);
    EXPECT_EQ(byte(fx::kObjRadius0 + 3), 79u);
    EXPECT_EQ(byte(tri::kObjSquashY + 1), 0u);
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(fromCentre(1, k)[1], 0) << k;
    EXPECT_EQ(byte(fx::kObjCentreX), 0u) << "object 0 untouched";
}

TEST_F(BattleTriangleObjectsTest, SetVerticesAnglesAndPlaceTurned) {
    // Op 0xA4: vertex angles 0, 64, 128 and radii 60, 80, 100.
    run({0xA4, 0x00, 0x00, 0x40, 0x80, 60, 80, 100, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5) << "seven operand bytes";
    // Op 0xA7: turning angles, depth 0, scale 0xFF.
    setByte(fx::kObjDepth, 9);
    setByte(fx::kObjScale, 3);
    run({0xA7, 0x00, 0x00, 0x00, 0x00, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5) << "four operand bytes";
    EXPECT_EQ(byte(fx::kObjDepth), 0u);
    EXPECT_EQ(byte(fx::kObjScale), 0xFFu);
    // Op 0xA8 unturned: vertex k is about half its radius along its angle
    // (x by the sine, y by the cosine; each turn by 0 loses a little), the
    // scale changed by ds.
    setCentre(0, 128, 100);
    run({0xA8, 0x00, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5) << "nine operand bytes";
    EXPECT_EQ(byte(fx::kObjScale), 0xFEu);
    const std::array<std::array<int, 2>, 3> flat = {{{0, 27}, {37, 0}, {0, -47}}};
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(fromCentre(0, k)[0], flat[k][0], 1) << k;
        EXPECT_NEAR(fromCentre(0, k)[1], flat[k][1], 1) << k;
    }
    // A quarter turn of gamma (x-y) turns each offset (x, y) into (-y, x);
    // the centre moves by (dx, dy) first.
    run({0xA8, 0x00, 2, 0xFE, 0, 0, 0, 0, 0x40, 0, 0x05, 0xFF});
    EXPECT_EQ(centre(0), (std::array<int, 2>{130, 98}));
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(fromCentre(0, k)[0], -flat[k][1], 1) << k;
        EXPECT_NEAR(fromCentre(0, k)[1], flat[k][0], 1) << k;
    }
}

TEST_F(BattleTriangleObjectsTest, CentreOfTriangleWhereTheMediansCross) {
    struct Case {
        Vertices v;
        std::array<int, 2> want;
        int tolerance;  // from the true centre; 0: exactly `want`
    };
    const Case cases[] = {
        {{{100, 50}, {60, 150}, {140, 150}}, {100, 117}, 3},  // middles level in y: the first moves 4 down
        {{{128, 40}, {40, 200}, {216, 200}}, {128, 147}, 3},
        {{{30, 30}, {200, 60}, {90, 180}}, {107, 90}, 3},
        {{{120, 100}, {100, 60}, {160, 70}}, {127, 77}, 3},
        {{{60, 120}, {180, 40}, {200, 190}}, {147, 117}, 3},
        // A vertical median: the slope divides by 0, 0xFFFF turned to +1/256,
        // and the median lies almost flat.
        {{{80, 60}, {160, 60}, {120, 160}}, {39, 160}, 0},
    };
    for (const Case& c : cases) {
        setTriangleSet(1, c.v);
        setByte(fx::kObjScale + 1, 0x40);
        run({0xAD, 0x01, 0x05, 0xFF});
        EXPECT_EQ(lastFrame, 5);
        EXPECT_EQ(byte(fx::kObjScale + 1), 0xFFu) << "the scale goes back to 1";
        const auto got = centre(1);
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(got[static_cast<size_t>(axis)], c.want[static_cast<size_t>(axis)], c.tolerance)
                << c.v[0][0] << "," << c.v[0][1] << " axis " << axis;
        }
        EXPECT_EQ(triangleSet(1), c.v) << "the set itself keeps its vertices";
    }

    // Op 0xB4 also moves the channel's layer so that the centre sits at the
    // layer's origin.
    setTriangleSet(0, {{100, 50}, {60, 150}, {140, 150}});
    run({0xB4, 0x00, 0x05, 0xFF});
    const auto c = centre(0);
    EXPECT_EQ(word(ev::kChannels + ev::kChScrollBaseX), (0x10000u - static_cast<uint32_t>(c[0])) & 0xFFFF);
    EXPECT_EQ(word(ev::kChannels + ev::kChScrollBaseY), (0x10000u - static_cast<uint32_t>(c[1])) & 0xFFFF);
}

TEST_F(BattleTriangleObjectsTest, PutTriangleObjectScalesAboutTheCentreIntoItsSlot) {
    struct Case {
        uint8_t operand;
        uint32_t object;
        std::array<int, 2> centre;
        uint32_t scale;
        Vertices set;
        Vertices slot;  // sorted
    };
    const Case cases[] = {
        {0x00, 0, {100, 100}, 0x80, {{100, 20}, {20, 180}, {180, 180}}, {{60, 140}, {100, 60}, {140, 140}}},
        // Operand 3 is object 1 and slot 1; 0xFF moves each vertex one
        // pixel towards the centre.
        {0x03, 1, {100, 100}, 0xFF, {{100, 20}, {20, 180}, {180, 180}}, {{21, 179}, {100, 21}, {179, 179}}},
        {0x00, 0, {50, 60}, 0x00, {{10, 10}, {200, 30}, {90, 250}}, {{50, 60}, {50, 60}, {50, 60}}},
        // Distances up to 255 on either side of the centre.
        {0x01, 1, {10, 245}, 0xFF, {{250, 0}, {0, 250}, {10, 245}}, {{1, 249}, {10, 245}, {249, 1}}},
    };
    for (const Case& c : cases) {
        BattleScreen& s = h.battle->screen;
        s.triangleEnabled[0] = s.triangleEnabled[1] = 0;
        setCentre(c.object, c.centre[0], c.centre[1]);
        setByte(fx::kObjScale + c.object, c.scale);
        setTriangleSet(c.object, c.set);
        run({0xAE, c.operand, 0x05, 0xFF});
        EXPECT_EQ(lastFrame, 5);
        const int t = static_cast<int>(c.object);
        EXPECT_EQ(sortedSlot(t), c.slot) << "operand " << int{c.operand} << " scale " << c.scale;
        EXPECT_EQ(s.triangleEnabled[t], 1);
        EXPECT_EQ(s.triangleEnabled[1 - t], 0);
        EXPECT_EQ(byte(fx::kShapeSlot), c.object);
        EXPECT_EQ(triangleSet(c.object), c.set) << "the set itself keeps its vertices";
    }
}

TEST_F(BattleTriangleObjectsTest, PartyScaleAndRightTriangleOps) {
    // Op 0xAF: vertex set n = the three party members' positions.
    for (uint32_t u = 0; u < 4; ++u) {
        setByte(battleimage::kUnitScreenX + u, 40 + 30 * u);
        setByte(battleimage::kUnitScreenY + u, 100 + u);
    }
    run({0xAF, 0x01, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5);
    EXPECT_EQ(triangleSet(1), (Vertices{{40, 100}, {70, 101}, {100, 102}}));

    // Op 0xB1 n d: the scale wraps.
    setByte(fx::kObjScale + 1, 0xF0);
    run({0xB1, 0x01, 0x20, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5) << "two operand bytes";
    EXPECT_EQ(byte(fx::kObjScale + 1), 0x10u);

    // Op 0xB8: the right triangle of set 0 into slot 0, and into slot 2 when
    // slot 0 already shows a triangle (slot 0 then keeps its own).
    setTriangleSet(0, {{50, 40}, {150, 120}, {0, 0}});
    BattleScreen& s = h.battle->screen;
    run({0xB8, 0x00, 0x05, 0xFF});
    EXPECT_EQ(s.triangleEnabled[0], 1);
    EXPECT_EQ(sortedSlot(0), (Vertices{{50, 40}, {150, 40}, {150, 120}}));
    setTriangleSet(0, {{60, 100}, {10, 30}, {0, 0}});
    run({0xB8, 0x00, 0x05, 0xFF});
    EXPECT_EQ(sortedSlot(0), (Vertices{{50, 40}, {150, 40}, {150, 120}}));
    EXPECT_EQ(s.secondTriangleEnabled[0], 1);
    EXPECT_EQ(sortedSlot(2), (Vertices{{10, 30}, {60, 30}, {60, 100}}));
}

TEST_F(BattleTriangleObjectsTest, SaveAndRestoreKeepBothObjects) {
    struct Case {
        uint8_t operand;
        uint32_t offset;    // the copy offset table's entry operand & 0x7F
        int eventId;
        bool doubled;       // triangle slots 0-1 also copied to 2-3
    };
    const Case cases[] = {
        {0x02, 0x0100, 0x3F, false},
        {0x00, 0x0000, 0x3F, true},
        {0x80, 0x0000, 0x3F, false},  // copy 0, but the operand byte is not 0
        {0x00, 0x002A, 0x10, false},
        {0x7F, 0xFFFF, 0x3F, false},  // the farthest copy still lies inside the image
    };
    for (const Case& c : cases) {
        h.image().clear();
        fillSineMagnitudes();
        BattleScreen& s = h.battle->screen;
        for (int t = 0; t < 2; ++t) {
            s.triangleEnabled[t] = 1;
            s.secondTriangleEnabled[t] = 0;
            for (int k = 0; k < 3; ++k) {
                s.triangleX[t][k] = 10 * t + k;
                s.triangleY[t][k] = 100 + 10 * t + k;
                s.triangleX[t + 2][k] = s.triangleY[t + 2][k] = 0;
            }
        }
        setWord(battleimage::kBattleEventId, static_cast<uint32_t>(c.eventId));
        setWord(tri::kCopyOffsetTable + 2 * (c.operand & 0x7Fu), c.offset);
        for (uint32_t i = 0; i < 42; ++i) setByte(tri::kObjectsBlock + i, 0x30 + i);
        const uint32_t copy = tri::kCopies + c.offset;
        run({0xA5, c.operand, 0x05, 0xFF});
        EXPECT_EQ(lastFrame, 5);
        for (uint32_t i = 0; i < 42; ++i) EXPECT_EQ(byte(copy + i), 0x30 + i) << "operand " << int{c.operand} << " byte " << i;
        EXPECT_EQ(byte(copy + 42), 0u) << "21 words, no more";
        EXPECT_EQ(s.secondTriangleEnabled[0] == 1 && s.secondTriangleEnabled[1] == 1, c.doubled);
        EXPECT_EQ(s.triangleX[3][2], c.doubled ? 12 : 0);
        EXPECT_EQ(s.triangleY[2][1], c.doubled ? 101 : 0);

        for (uint32_t i = 0; i < 42; ++i) setByte(tri::kObjectsBlock + i, 0);
        setByte(copy, 0x99);
        run({0xA6, c.operand, 0x05, 0xFF});
        EXPECT_EQ(lastFrame, 5);
        EXPECT_EQ(byte(tri::kObjectsBlock), 0x99u);
        for (uint32_t i = 1; i < 42; ++i) EXPECT_EQ(byte(tri::kObjectsBlock + i), 0x30 + i) << i;
    }
}

TEST_F(BattleTriangleObjectsTest, BeamQuadAcrossAPointPair) {
    struct Case {
        uint8_t n, pair;
        uint8_t direction;  // every direction-table cell; point 3 lies right of and below point 2
        uint32_t halfWidth;
        int eventId;
        Vertices quad;  // quad vertex set n as built, before ordering
    };
    const Case cases[] = {
        // Along x: the corners above and below each point.
        {0, 1, 0x00, 20, 0, {{60, 31}, {60, 69}, {150, 101}, {150, 139}}},
        // Straight down: the corners left and right.
        {0, 1, 0x40, 20, 0, {{79, 50}, {41, 50}, {169, 120}, {131, 120}}},
        {1, 1, 0x20, 40, 0, {{88, 22}, {32, 78}, {178, 92}, {122, 148}}},
        // Event 9 with a beam straight down puts its far corners on the top
        // edge; at any other direction it does not.
        {0, 1, 0x40, 20, 9, {{79, 50}, {41, 50}, {169, 0}, {131, 0}}},
        {1, 1, 0x20, 40, 9, {{88, 22}, {32, 78}, {178, 92}, {122, 148}}},
        // Pair 0x40 & 0x3F = 0: points 0 and 1, kept on the screen first.
        {0, 0x40, 0x00, 20, 0, {{8, 81}, {8, 119}, {200, 193}, {200, 231}}},
    };
    for (const Case& c : cases) {
        BattleScreen& s = h.battle->screen;
        s.quadEnabled[0] = s.quadEnabled[1] = 0;
        setWord(battleimage::kBattleEventId, static_cast<uint32_t>(c.eventId));
        fillArcTangents(c.direction);
        setPoint(0, 3, 100);
        setPoint(1, 200, 230);
        setPoint(2, 60, 50);
        setPoint(3, 150, 120);
        setByte(fx::kBeamHalfWidth, c.halfWidth);
        run({0xAC, c.n, c.pair, 0x05, 0xFF});
        EXPECT_EQ(lastFrame, 5) << "two operand bytes";
        EXPECT_EQ(byte(fx::kBeamDirection), c.direction);
        EXPECT_EQ(quadSet(c.n), c.quad) << "direction " << int{c.direction} << " event " << c.eventId;
        EXPECT_EQ(s.quadEnabled[c.n], 1);
        EXPECT_EQ(byte(ev::kTrackedPoints), 8u) << "point 0 clamped";
        EXPECT_EQ(byte(ev::kTrackedPoints + 3), 212u) << "point 1 clamped";
    }
}

TEST_F(BattleTriangleObjectsTest, BeamDirectionOpMeasuresPoints2And3) {
    // Every direction-table cell holds 0x30: a point right of and below the
    // other is seen at 0x30, one left of and above it at 0xB0.
    fillArcTangents(0x30);
    setPoint(0, 0, 255);
    setPoint(1, 255, 0);
    setPoint(2, 40, 40);
    setPoint(3, 200, 90);
    // The bytes past the point slots that nothing writes hold a pair that
    // would be seen the other way.
    const uint32_t unwritten = ev::kTrackedPoints + 0x98;
    for (const auto& [offset, value] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 200}, {1, 90}, {2, 40}, {3, 40}}) {
        setByte(unwritten + offset, value);
    }
    setByte(fx::kBeamDirection, 0x77);
    const uint32_t at = run({0xCC, 0x00, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5) << "one operand byte, PC left on it";
    EXPECT_EQ(channelPc(), at + 3);
    EXPECT_EQ(byte(fx::kBeamDirection), 0x30u);
    EXPECT_EQ(h.battle->screen.quadEnabled[0], 0) << "no quad";
    // Points 0 and 1 kept on the screen.
    EXPECT_EQ(byte(ev::kTrackedPoints), 8u);
    EXPECT_EQ(byte(ev::kTrackedPoints + 1), 212u);
    EXPECT_EQ(byte(ev::kTrackedPoints + 2), 248u);
    EXPECT_EQ(byte(ev::kTrackedPoints + 3), 8u);
}

TEST_F(BattleTriangleObjectsTest, OutOfRangeOperandsStayInsideTheSlotsAndPoints) {
    // The sequence slots' bytes right after the six point slots.
    constexpr uint32_t kAfterPoints = ev::kTrackedPoints + 12;
    struct Case {
        std::vector<uint8_t> script;  // ends on frame 5
        const char* what;
    };
    const Case cases[] = {
        {{0xAC, 0x05, 0x3F, 0x05, 0xFF}, "beam quad of pair 63 into quad slot 5"},
        {{0xAC, 0x00, 0x03, 0x05, 0xFF}, "beam quad of pair 3"},
        {{0xD9, 0x00, 0x03, 0x05, 0xFF}, "clamped beam quad of pair 3"},
        {{0xDA, 0x00, 0x03, 0x05, 0xFF}, "beam triangle to pair 3"},
        {{0xB8, 0x07, 0x05, 0xFF}, "right triangle into slot 7"},
        {{0xAE, 0xFF, 0x05, 0xFF}, "object 0xFF puts object 1"},
        {{0xA2, 0xFF, 1, 2, 3, 0x05, 0xFF}, "set object 0xFF"},
        {{0xA8, 0xFF, 1, 1, 1, 1, 1, 1, 1, 1, 0x05, 0xFF}, "turn object 0xFF"},
        {{0xA5, 0x7F, 0x05, 0xFF}, "save to the last copy"},
        {{0xA6, 0x7F, 0x05, 0xFF}, "restore from the last copy"},
        {{0xAD, 0xFF, 0x05, 0xFF}, "centre of set 0xFF"},
        {{0xCC, 0xFF, 0x05, 0xFF}, "beam direction"},
    };
    for (const Case& c : cases) {
        h.image().clear();
        fillSineMagnitudes();
        h.fillArcTangentTable();
        BattleScreen& s = h.battle->screen;
        for (int t = 0; t < BattleScreen::kWindows; ++t) s.quadEnabled[t] = s.secondTriangleEnabled[t] = s.triangleEnabled[t] = 0;
        for (uint32_t i = 0; i < 20; ++i) setByte(kAfterPoints + i, 0xA0 + i);
        for (uint32_t i = 0; i < 128; ++i) setWord(tri::kCopyOffsetTable + 2 * i, 0xFFFF);
        run(c.script);
        EXPECT_EQ(lastFrame, 5) << c.what;
        for (uint32_t i = 0; i < 20; ++i) EXPECT_EQ(byte(kAfterPoints + i), (0xA0 + i) & 0xFF) << c.what << " byte " << i;
        for (int t = 0; t < BattleScreen::kWindows; ++t) {
            EXPECT_EQ(s.quadEnabled[t], 0) << c.what;
            EXPECT_EQ(s.secondTriangleEnabled[t], 0) << c.what;
        }
        EXPECT_EQ(s.triangleEnabled[0], 0) << c.what;
    }
}

}  // namespace
