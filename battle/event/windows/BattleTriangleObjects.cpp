// The triangle object ops that set and change the two objects: an even
// triangle about a centre, the vertex angles and radii, the turning angles,
// placing the vertices flat (squashed in x and y) or turned in three
// dimensions, the scale, the party's three positions as a vertex set, and
// keeping both objects in the copies of the battle data's offset table.
// An object number past 1 reaches the neighbouring bytes, as the console
// did; every place stays inside the image.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/windows/BattleTriangleObjectAddresses.h"
#include "core/runtime/MemoryImage.h"

namespace btriobj {

constexpr int kVertices = 3;
// An even triangle: its vertex angles a third of a turn apart.
constexpr uint32_t kEvenAngles[kVertices] = {0xC0, 0x15, 0x6A};
constexpr uint32_t kNoSquash = 0x40;   // the largest squash factor, a quarter turn's sine
constexpr uint32_t kFullScale = 0xFF;  // about 1
constexpr int kQuarterTurn = 64;       // cosine = sine a quarter turn on
constexpr uint32_t kCopyIndexMask = 0x7F;
// Op 0xA5 with operand 0 in this event also keeps the shown triangles as
// the second triangles of both windows.
constexpr uint32_t kEventDoubledTriangles = 0x3F;
constexpr int kFirstSlots = 2;
constexpr int kPartyMembers = 3;

uint32_t radiusAt(uint32_t n, int k) { return efximage::kObjRadius0 + efximage::kObjFieldStride * static_cast<uint32_t>(k) + n; }
uint32_t angleAt(uint32_t n, int k) { return efximage::kObjVertexAngle0 + efximage::kObjFieldStride * static_cast<uint32_t>(k) + n; }
uint32_t setXAt(uint32_t n, int k) { return efximage::kTriangleSetX + n + efximage::kVertexStride * static_cast<uint32_t>(k); }
uint32_t setYAt(uint32_t n, int k) { return efximage::kTriangleSetY + n + efximage::kVertexStride * static_cast<uint32_t>(k); }

void addByte(const SceneBattle& b, uint32_t at, int value) { b.wr8(at, (b.rd8(at) + static_cast<uint32_t>(value)) & 0xFF); }

// Copy k lies at the copy area plus the table's 16-bit entry; even the
// farthest copy lies inside the image.
static_assert(MemoryImage::contains(triimage::kCopies + 0xFFFF, 2 * triimage::kObjectsWords));
uint32_t copyPlace(const SceneBattle& b, int k) {
    return triimage::kCopies + b.rd16(triimage::kCopyOffsetTable + 2 * (static_cast<uint32_t>(k) & kCopyIndexMask));
}

void copyWords(const SceneBattle& b, uint32_t from, uint32_t to) {
    for (uint32_t w = 0; w < triimage::kObjectsWords; ++w) b.wr16(to + 2 * w, b.rd16(from + 2 * w));
}

}  // namespace btriobj

void SceneBattle::eventOpSetTriangleObject(int) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(eventOperand(0));
    wr8(efximage::kObjCentreX + n, static_cast<uint32_t>(eventOperand(1)));
    wr8(efximage::kObjCentreY + n, static_cast<uint32_t>(eventOperand(2)));
    for (int k = 0; k < kVertices; ++k) {
        wr8(radiusAt(n, k), static_cast<uint32_t>(eventOperand(3)));
        wr8(angleAt(n, k), kEvenAngles[k]);
    }
    wr8(triimage::kObjSquashX + n, kNoSquash);
    wr8(triimage::kObjSquashY + n, kNoSquash);
    setEventPc(eventPc() + 3);
}

void SceneBattle::eventOpShiftFlatTriangle(int) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(eventOperand(0));
    addByte(*this, efximage::kObjCentreX + n, eventOperand(1));
    addByte(*this, efximage::kObjCentreY + n, eventOperand(2));
    for (int k = 0; k < kVertices; ++k) addByte(*this, radiusAt(n, k), eventOperand(3));
    addByte(*this, triimage::kObjSquashX + n, eventOperand(4));
    addByte(*this, triimage::kObjSquashY + n, eventOperand(5));
    for (int k = 0; k < kVertices; ++k) addByte(*this, angleAt(n, k), eventOperand(6));
    placeFlatVertices(static_cast<int>(n));
    setEventPc(eventPc() + 6);
}

void SceneBattle::eventOpSetTriangleVertices(int) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(eventOperand(0));
    for (int k = 0; k < kVertices; ++k) {
        wr8(angleAt(n, k), static_cast<uint32_t>(eventOperand(1 + k)));
        wr8(radiusAt(n, k), static_cast<uint32_t>(eventOperand(4 + k)));
    }
    setEventPc(eventPc() + 6);
}

void SceneBattle::eventOpSetTriangleAngles(int) {
    const uint32_t n = static_cast<uint32_t>(eventOperand(0));
    wr8(efximage::kObjAlpha + n, static_cast<uint32_t>(eventOperand(1)));
    wr8(efximage::kObjBeta + n, static_cast<uint32_t>(eventOperand(2)));
    wr8(efximage::kObjGamma + n, static_cast<uint32_t>(eventOperand(3)));
    wr8(efximage::kObjDepth + n, 0);
    wr8(efximage::kObjScale + n, btriobj::kFullScale);
    setEventPc(eventPc() + 3);
}

void SceneBattle::eventOpShiftTurnedTriangle(int) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(eventOperand(0));
    addByte(*this, efximage::kObjCentreX + n, eventOperand(1));
    addByte(*this, efximage::kObjCentreY + n, eventOperand(2));
    addByte(*this, efximage::kObjDepth + n, eventOperand(3));
    for (int k = 0; k < kVertices; ++k) addByte(*this, radiusAt(n, k), eventOperand(4));
    addByte(*this, efximage::kObjAlpha + n, eventOperand(5));
    addByte(*this, efximage::kObjBeta + n, eventOperand(6));
    addByte(*this, efximage::kObjGamma + n, eventOperand(7));
    addByte(*this, efximage::kObjScale + n, eventOperand(8));
    placeTurnedVertices(static_cast<int>(n));
    setEventPc(eventPc() + 8);
}

// Every y first, then every x; each a vertex radius along the vertex angle,
// shrunk by the sine of the axis's squash angle.
void SceneBattle::placeFlatVertices(int object) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(object);
    for (int k = 0; k < kVertices; ++k) {
        wr8(efximage::kSquashAngle, rd8(triimage::kObjSquashY + n));
        wr8(efximage::kRadiusFactor, rd8(radiusAt(n, k)));
        const uint32_t dy = static_cast<uint32_t>(halfSineScaleTwice(static_cast<int>((rd8(angleAt(n, k)) + kQuarterTurn) & 0xFF)));
        wr8(setYAt(n, k), rd8(efximage::kObjCentreY + n) + dy);
    }
    for (int k = 0; k < kVertices; ++k) {
        wr8(efximage::kSquashAngle, rd8(triimage::kObjSquashX + n));
        wr8(efximage::kRadiusFactor, rd8(radiusAt(n, k)));
        const uint32_t dx = static_cast<uint32_t>(halfSineScaleTwice(static_cast<int>(rd8(angleAt(n, k)))));
        wr8(setXAt(n, k), rd8(efximage::kObjCentreX + n) + dx);
    }
}

void SceneBattle::placeTurnedVertices(int object) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(object);
    for (int k = 0; k < kVertices; ++k) {
        wr8(efximage::kRadiusFactor, rd8(radiusAt(n, k)));
        turnRingVertex(static_cast<int>(rd8(angleAt(n, k))), object);
        wr8(setXAt(n, k), rd8(efximage::kObjCentreX + n) + rd8(efximage::kTurnedX));
        wr8(setYAt(n, k), rd8(efximage::kObjCentreY + n) + rd8(efximage::kTurnedY));
    }
}

// A point of the ring of the work radius at angle a, at the object's depth,
// turned by the object's angles. No perspective: the depth only changes the
// result through the turns.
void SceneBattle::turnRingVertex(int angle, int object) {
    const uint32_t n = static_cast<uint32_t>(object);
    wr16(efximage::kTurnY, static_cast<uint32_t>(halfSineScale((angle + btriobj::kQuarterTurn) & 0xFF)));
    wr16(efximage::kTurnX, static_cast<uint32_t>(halfSineScale(angle & 0xFF)));
    wr16(efximage::kTurnZ, rd8(efximage::kObjDepth + n));
    wr8(efximage::kWorkAlpha, rd8(efximage::kObjAlpha + n));
    wr8(efximage::kWorkBeta, rd8(efximage::kObjBeta + n));
    wr8(efximage::kWorkGamma, rd8(efximage::kObjGamma + n));
    wr16(efximage::kWorkScale, rd8(efximage::kObjScale + n));
    rotateVertex();
}

void SceneBattle::eventOpSaveTriangleObjects(int) {
    using namespace btriobj;
    const int k = eventOperand(0);
    copyWords(*this, triimage::kObjectsBlock, copyPlace(*this, k));
    if (k != 0 || rd8(battleimage::kBattleEventId) != kEventDoubledTriangles) return;
    for (int t = 0; t < kFirstSlots; ++t) {
        for (int v = 0; v < kVertices; ++v) {
            screen.triangleX[t + kFirstSlots][v] = screen.triangleX[t][v];
            screen.triangleY[t + kFirstSlots][v] = screen.triangleY[t][v];
        }
        screen.secondTriangleEnabled[t] = 1;
    }
}

void SceneBattle::eventOpLoadTriangleObjects(int) {
    btriobj::copyWords(*this, btriobj::copyPlace(*this, eventOperand(0)), triimage::kObjectsBlock);
}

void SceneBattle::eventOpTriangleFromParty(int) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(eventOperand(0));
    for (int k = 0; k < kPartyMembers; ++k) {
        wr8(setXAt(n, k), rd8(battleimage::kUnitScreenX + static_cast<uint32_t>(k)));
        wr8(setYAt(n, k), rd8(battleimage::kUnitScreenY + static_cast<uint32_t>(k)));
    }
}

void SceneBattle::eventOpAddTriangleScale(int) {
    btriobj::addByte(*this, efximage::kObjScale + static_cast<uint32_t>(eventOperand(0)), eventOperand(1));
    setEventPc(eventPc() + 1);
}
