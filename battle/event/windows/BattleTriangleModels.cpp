// The two rotating triangle objects: their turning, swinging and growing
// ops, and the drawing of a three-vertex model of the battle data's model
// table, turned about three axes and laid round the object's centre into
// the object's triangle vertex set. The objects' bytes interleave, so an
// object number is added to each of their addresses. The drawing ops take
// the object from the operand's low bit; the others given an object number
// past 1 reach the neighbouring bytes, as the console did.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventArithmetic.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/windows/BattleTriangleCentre.h"
#include "battle/event/windows/BattleTriangleModels.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"

namespace btrimodel {

constexpr int kVertices = 3;
constexpr int kModelMask = 0x0F;          // sixteen models
constexpr uint32_t kObjectMask = 1;       // two objects
constexpr uint32_t kSecondModel = 2;      // op 0xBE draws this model
// Op 0xBA spins its object a little about every axis each run.
constexpr uint32_t kSpinAlpha = 2;
constexpr uint32_t kSpinBeta = 1;
constexpr uint32_t kSpinGamma = 1;
// Op 0xC6 swings the turning angles about their base by sines of these
// sizes (in angle steps) at the vertex angles' phases.
constexpr int kSwingAlpha = 32;
constexpr int kSwingBeta = 32;
constexpr int kSwingGamma = 36;
constexpr uint32_t kLoweredLine = 111;    // op 0xC7: the line the object's y is measured from
constexpr int kPutTriangleOp = 0xAE & 0x7F;  // the op whose routine puts the drawn set into its slot
constexpr uint32_t kLargestRadius = 0xFF;    // op 0xC2: a growing radius stops here rather than wrapping

uint32_t objectByte(uint32_t base, uint32_t object) { return base + object; }

void addToByte(const SceneBattle& b, uint32_t at, uint32_t value) { b.wr8(at, (b.rd8(at) + value) & 0xFF); }

uint32_t radiusAddress(uint32_t object, int k) {
    return efximage::kObjRadius0 + efximage::kObjFieldStride * static_cast<uint32_t>(k) + object;
}
uint32_t vertexAngleAddress(uint32_t object, int k) {
    return efximage::kObjVertexAngle0 + efximage::kObjFieldStride * static_cast<uint32_t>(k) + object;
}

}  // namespace btrimodel

// Steps 1 and 2 of drawing a model: vertex k of the model at the work
// model offset, its z moved by the work depth, turned by object n's angles.
void bevent::turnModelVertex(SceneBattle& b, int k, int object) {
    using namespace efximage;
    const uint32_t n = static_cast<uint32_t>(object);
    const uint32_t o = (kModelVertexBytes * static_cast<uint32_t>(k) + b.rd8(kWorkModelOffset)) & 0xFF;
    b.wr16(kTurnX, b.rd8(kModelTable + o));
    b.wr16(kTurnY, b.rd8(kModelTable + o + 1));
    b.wr16(kTurnZ, (b.rd8(kModelTable + o + 2) + b.rd8(kWorkDepth)) & 0xFF);
    b.wr8(kWorkAlpha, b.rd8(kObjAlpha + n));
    b.wr8(kWorkBeta, b.rd8(kObjBeta + n));
    b.wr8(kWorkGamma, b.rd8(kObjGamma + n));
    b.wr16(kWorkScale, b.rd8(kObjScale + n));
    bevent::rotateVertex(b);
}

// Draws the model at modelOffset as object `object` into its vertex set,
// then hands the set to the op 0xAE routine with the op's own operand.
void bevent::drawTriangleModel(SceneBattle& b, int object, int modelOffset, int depth) {
    using namespace efximage;
    const uint32_t n = static_cast<uint32_t>(object);
    b.wr8(kWorkModelOffset, static_cast<uint32_t>(modelOffset) & 0xFF);
    b.wr8(kWorkDepth, static_cast<uint32_t>(depth) & 0xFF);
    for (int k = 0; k < btrimodel::kVertices; ++k) {
        bevent::turnModelVertex(b, k, object);
        const uint32_t stride = kVertexStride * static_cast<uint32_t>(k);
        b.wr8(kTriangleSetX + n + stride, b.rd8(kObjCentreX + n) + b.rd8(kTurnedX));
        b.wr8(kTriangleSetY + n + stride, b.rd8(kObjCentreY + n) + b.rd8(kTurnedY));
    }
    bevent::eventOpPutTriangleObject(b, btrimodel::kPutTriangleOp);
}

// The operand's low four bits pick the model and its low bit the object:
// a larger object number would reach the turning work words, which the
// drawing itself writes.
void bevent::eventOpSpinTriangleModel(SceneBattle& b, int) {
    using namespace btrimodel;
    const uint32_t o = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t n = o & kObjectMask;
    addToByte(b, objectByte(efximage::kObjBeta, n), kSpinBeta);
    addToByte(b, objectByte(efximage::kObjAlpha, n), kSpinAlpha);
    addToByte(b, objectByte(efximage::kObjGamma, n), kSpinGamma);
    bevent::drawTriangleModel(b, static_cast<int>(n), static_cast<int>(efximage::kModelBytes) * (static_cast<int>(o) & kModelMask), 0);
}

void bevent::eventOpDrawTriangleModel(SceneBattle& b, int) {
    using namespace btrimodel;
    const uint32_t o = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t n = o & kObjectMask;
    bevent::drawTriangleModel(b, static_cast<int>(n), static_cast<int>(efximage::kModelBytes) * (static_cast<int>(o) & kModelMask),
                      static_cast<int>(b.rd8(efximage::kObjDepth + n)));
}

void bevent::eventOpDrawTriangleModel2(SceneBattle& b, int) {
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0)) & btrimodel::kObjectMask;
    bevent::drawTriangleModel(b, static_cast<int>(n), static_cast<int>(efximage::kModelBytes * btrimodel::kSecondModel),
                      static_cast<int>(b.rd8(efximage::kObjDepth + n)));
}

void bevent::eventOpTurnTriangleObject(SceneBattle& b, int) {
    using namespace btrimodel;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    addToByte(b, objectByte(efximage::kObjAlpha, n), static_cast<uint32_t>(bevent::eventOperand(b, 1)));
    addToByte(b, objectByte(efximage::kObjBeta, n), static_cast<uint32_t>(bevent::eventOperand(b, 2)));
    addToByte(b, objectByte(efximage::kObjGamma, n), static_cast<uint32_t>(bevent::eventOperand(b, 3)));
    addToByte(b, objectByte(efximage::kObjDepth, n), static_cast<uint32_t>(bevent::eventOperand(b, 4)));
    bevent::setEventPc(b, bevent::eventPc(b) + 4);
}

// Each radius grows by its addend while the sum stays below m; a sum past
// 255 counts as 255, so a radius never wraps round to a small one.
void bevent::eventOpGrowTriangleRadii(SceneBattle& b, int) {
    using namespace btrimodel;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t m = static_cast<uint32_t>(bevent::eventOperand(b, 1));
    for (int k = 0; k < kVertices; ++k) {
        const uint32_t at = radiusAddress(n, k);
        const uint32_t sum = b.rd8(at) + static_cast<uint32_t>(bevent::eventOperand(b, 2 + k));
        const uint32_t s = sum > kLargestRadius ? kLargestRadius : sum;
        if (s < m) b.wr8(at, s);
    }
    bevent::setEventPc(b, bevent::eventPc(b) + 4);
}

// Advances the vertex angles and swings the turning angles about the base
// angles d, e, f by sines of the vertex angles.
void bevent::eventOpSwingTriangleObject(SceneBattle& b, int) {
    using namespace btrimodel;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    for (int k = 0; k < kVertices; ++k) addToByte(b, vertexAngleAddress(n, k), static_cast<uint32_t>(bevent::eventOperand(b, 1 + k)));
    const uint32_t turns[kVertices] = {efximage::kObjAlpha, efximage::kObjBeta, efximage::kObjGamma};
    const int sizes[kVertices] = {kSwingAlpha, kSwingBeta, kSwingGamma};
    for (int k = 0; k < kVertices; ++k) {
        const uint32_t swing = static_cast<uint32_t>(bevent::signedSine(b, static_cast<int>(b.rd8(vertexAngleAddress(n, k))), sizes[k]));
        b.wr8(objectByte(turns[k], n), (static_cast<uint32_t>(bevent::eventOperand(b, 4 + k)) + swing) & 0xFF);
    }
    bevent::setEventPc(b, bevent::eventPc(b) + 6);
}

void bevent::eventOpLowerObjectCentre(SceneBattle& b, int) {
    const uint32_t at = btrimodel::objectByte(efximage::kObjCentreY, static_cast<uint32_t>(bevent::eventOperand(b, 0)));
    const uint32_t drop = (btrimodel::kLoweredLine - b.rd8(evimage::kUnit3ScreenY)) & 0xFF;
    b.wr8(at, (b.rd8(at) - drop) & 0xFF);
}
