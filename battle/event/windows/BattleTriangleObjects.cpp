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
#include "battle/event/BattleEventArithmetic.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/windows/BattleTriangleObjectAddresses.h"
#include "battle/event/windows/BattleTriangleObjects.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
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

void bevent::eventOpSetTriangleObject(SceneBattle& b, int) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    b.wr8(efximage::kObjCentreX + n, static_cast<uint32_t>(bevent::eventOperand(b, 1)));
    b.wr8(efximage::kObjCentreY + n, static_cast<uint32_t>(bevent::eventOperand(b, 2)));
    for (int k = 0; k < kVertices; ++k) {
        b.wr8(radiusAt(n, k), static_cast<uint32_t>(bevent::eventOperand(b, 3)));
        b.wr8(angleAt(n, k), kEvenAngles[k]);
    }
    b.wr8(triimage::kObjSquashX + n, kNoSquash);
    b.wr8(triimage::kObjSquashY + n, kNoSquash);
    bevent::setEventPc(b, bevent::eventPc(b) + 3);
}

void bevent::eventOpShiftFlatTriangle(SceneBattle& b, int) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    addByte(b, efximage::kObjCentreX + n, bevent::eventOperand(b, 1));
    addByte(b, efximage::kObjCentreY + n, bevent::eventOperand(b, 2));
    for (int k = 0; k < kVertices; ++k) addByte(b, radiusAt(n, k), bevent::eventOperand(b, 3));
    addByte(b, triimage::kObjSquashX + n, bevent::eventOperand(b, 4));
    addByte(b, triimage::kObjSquashY + n, bevent::eventOperand(b, 5));
    for (int k = 0; k < kVertices; ++k) addByte(b, angleAt(n, k), bevent::eventOperand(b, 6));
    bevent::placeFlatVertices(b, static_cast<int>(n));
    bevent::setEventPc(b, bevent::eventPc(b) + 6);
}

void bevent::eventOpSetTriangleVertices(SceneBattle& b, int) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    for (int k = 0; k < kVertices; ++k) {
        b.wr8(angleAt(n, k), static_cast<uint32_t>(bevent::eventOperand(b, 1 + k)));
        b.wr8(radiusAt(n, k), static_cast<uint32_t>(bevent::eventOperand(b, 4 + k)));
    }
    bevent::setEventPc(b, bevent::eventPc(b) + 6);
}

void bevent::eventOpSetTriangleAngles(SceneBattle& b, int) {
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    b.wr8(efximage::kObjAlpha + n, static_cast<uint32_t>(bevent::eventOperand(b, 1)));
    b.wr8(efximage::kObjBeta + n, static_cast<uint32_t>(bevent::eventOperand(b, 2)));
    b.wr8(efximage::kObjGamma + n, static_cast<uint32_t>(bevent::eventOperand(b, 3)));
    b.wr8(efximage::kObjDepth + n, 0);
    b.wr8(efximage::kObjScale + n, btriobj::kFullScale);
    bevent::setEventPc(b, bevent::eventPc(b) + 3);
}

void bevent::eventOpShiftTurnedTriangle(SceneBattle& b, int) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    addByte(b, efximage::kObjCentreX + n, bevent::eventOperand(b, 1));
    addByte(b, efximage::kObjCentreY + n, bevent::eventOperand(b, 2));
    addByte(b, efximage::kObjDepth + n, bevent::eventOperand(b, 3));
    for (int k = 0; k < kVertices; ++k) addByte(b, radiusAt(n, k), bevent::eventOperand(b, 4));
    addByte(b, efximage::kObjAlpha + n, bevent::eventOperand(b, 5));
    addByte(b, efximage::kObjBeta + n, bevent::eventOperand(b, 6));
    addByte(b, efximage::kObjGamma + n, bevent::eventOperand(b, 7));
    addByte(b, efximage::kObjScale + n, bevent::eventOperand(b, 8));
    bevent::placeTurnedVertices(b, static_cast<int>(n));
    bevent::setEventPc(b, bevent::eventPc(b) + 8);
}

// Every y first, then every x; each a vertex radius along the vertex angle,
// shrunk by the sine of the axis's squash angle.
void bevent::placeFlatVertices(SceneBattle& b, int object) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(object);
    for (int k = 0; k < kVertices; ++k) {
        b.wr8(efximage::kSquashAngle, b.rd8(triimage::kObjSquashY + n));
        b.wr8(efximage::kRadiusFactor, b.rd8(radiusAt(n, k)));
        const uint32_t dy = static_cast<uint32_t>(bevent::halfSineScaleTwice(b, static_cast<int>((b.rd8(angleAt(n, k)) + kQuarterTurn) & 0xFF)));
        b.wr8(setYAt(n, k), b.rd8(efximage::kObjCentreY + n) + dy);
    }
    for (int k = 0; k < kVertices; ++k) {
        b.wr8(efximage::kSquashAngle, b.rd8(triimage::kObjSquashX + n));
        b.wr8(efximage::kRadiusFactor, b.rd8(radiusAt(n, k)));
        const uint32_t dx = static_cast<uint32_t>(bevent::halfSineScaleTwice(b, static_cast<int>(b.rd8(angleAt(n, k)))));
        b.wr8(setXAt(n, k), b.rd8(efximage::kObjCentreX + n) + dx);
    }
}

void bevent::placeTurnedVertices(SceneBattle& b, int object) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(object);
    for (int k = 0; k < kVertices; ++k) {
        b.wr8(efximage::kRadiusFactor, b.rd8(radiusAt(n, k)));
        bevent::turnRingVertex(b, static_cast<int>(b.rd8(angleAt(n, k))), object);
        b.wr8(setXAt(n, k), b.rd8(efximage::kObjCentreX + n) + b.rd8(efximage::kTurnedX));
        b.wr8(setYAt(n, k), b.rd8(efximage::kObjCentreY + n) + b.rd8(efximage::kTurnedY));
    }
}

// A point of the ring of the work radius at angle a, at the object's depth,
// turned by the object's angles. No perspective: the depth only changes the
// result through the turns.
void bevent::turnRingVertex(SceneBattle& b, int angle, int object) {
    const uint32_t n = static_cast<uint32_t>(object);
    b.wr16(efximage::kTurnY, static_cast<uint32_t>(bevent::halfSineScale(b, (angle + btriobj::kQuarterTurn) & 0xFF)));
    b.wr16(efximage::kTurnX, static_cast<uint32_t>(bevent::halfSineScale(b, angle & 0xFF)));
    b.wr16(efximage::kTurnZ, b.rd8(efximage::kObjDepth + n));
    b.wr8(efximage::kWorkAlpha, b.rd8(efximage::kObjAlpha + n));
    b.wr8(efximage::kWorkBeta, b.rd8(efximage::kObjBeta + n));
    b.wr8(efximage::kWorkGamma, b.rd8(efximage::kObjGamma + n));
    b.wr16(efximage::kWorkScale, b.rd8(efximage::kObjScale + n));
    bevent::rotateVertex(b);
}

void bevent::eventOpSaveTriangleObjects(SceneBattle& b, int) {
    using namespace btriobj;
    const int k = bevent::eventOperand(b, 0);
    copyWords(b, triimage::kObjectsBlock, copyPlace(b, k));
    if (k != 0 || b.rd8(battleimage::kBattleEventId) != kEventDoubledTriangles) return;
    for (int t = 0; t < kFirstSlots; ++t) {
        for (int v = 0; v < kVertices; ++v) {
            b.screen.triangleX[t + kFirstSlots][v] = b.screen.triangleX[t][v];
            b.screen.triangleY[t + kFirstSlots][v] = b.screen.triangleY[t][v];
        }
        b.screen.secondTriangleEnabled[t] = 1;
    }
}

void bevent::eventOpLoadTriangleObjects(SceneBattle& b, int) {
    btriobj::copyWords(b, btriobj::copyPlace(b, bevent::eventOperand(b, 0)), triimage::kObjectsBlock);
}

void bevent::eventOpTriangleFromParty(SceneBattle& b, int) {
    using namespace btriobj;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    for (int k = 0; k < kPartyMembers; ++k) {
        b.wr8(setXAt(n, k), b.rd8(battleimage::kUnitScreenX + static_cast<uint32_t>(k)));
        b.wr8(setYAt(n, k), b.rd8(battleimage::kUnitScreenY + static_cast<uint32_t>(k)));
    }
}

void bevent::eventOpAddTriangleScale(SceneBattle& b, int) {
    btriobj::addByte(b, efximage::kObjScale + static_cast<uint32_t>(bevent::eventOperand(b, 0)), bevent::eventOperand(b, 1));
    bevent::setEventPc(b, bevent::eventPc(b) + 1);
}
