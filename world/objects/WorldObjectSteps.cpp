// The per-step layer scroll of the event moves that use the current
// object's position as a delta accumulator: only the fraction is kept,
// and each whole pixel of a step scrolls the map or one layer.
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldImpl.h"
#include "world/WorldStartAddresses.h"
#include "world/map/WorldScrollLayers.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"

namespace {

using namespace worldobj;

constexpr uint32_t kOsSignBit = 0x8000;
// An integer word of -1: a negative position with a fraction keeps its sign.
constexpr uint32_t kOsMinusOne = 0xFFFF;
using namespace worldobjectstepsplaces;  // the places of this file, in core/map/
// The scrolling move takes the map: layers 1 and 2, and the third layer's
// pixel word follows unless one of three world flags holds it still.
constexpr uint32_t kOsMapLayerA = 1;
constexpr uint32_t kOsMapLayerB = 2;
struct OsHoldFlag {
    uint32_t offset;  // image copy of a world flag (play ints 496, 499, 504)
    uint32_t bit;
};
// The image copy of world flag (play int) n.
constexpr uint32_t osFlagCopy(uint32_t playInt) {
    return worldstart::kWorldFlagCopies + (playInt - static_cast<uint32_t>(worldstart::kFirstWorldFlag));
}
constexpr OsHoldFlag kOsThirdLayerHolds[] = {{osFlagCopy(496), 0x10}, {osFlagCopy(499), 0x20}, {osFlagCopy(504), 0x02}};

// 0 when the position word and its fraction hold no whole pixel either way.
bool osHoldsWholePixel(const WorldImpl& w, uint32_t integerWord, uint32_t fractionWord) {
    const uint32_t v = (w.rd16(integerWord) << 16) | w.rd16(fractionWord);
    const uint32_t magnitude = (v & 0x80000000u) != 0 ? 0u - v : v;
    return (magnitude >> 16) != 0;
}

bool osThirdLayerHeld(const WorldImpl& w) {
    for (const OsHoldFlag& f : kOsThirdLayerHolds) {
        if ((w.rd8(f.offset) & f.bit) != 0) return true;
    }
    return false;
}

void osDropInteger(WorldImpl& w, uint32_t integerWord, uint32_t fractionWord) {
    const bool negative = (w.rd16(integerWord) & kOsSignBit) != 0;
    w.wr16(integerWord, negative && w.rd16(fractionWord) != 0 ? kOsMinusOne : 0);
}

// One axis of a scrolling step: the signed low byte of the integer word is
// the step; scroll(w) moves the layer named at kOsStepLayer.
void osTakeStep(WorldImpl& w, int layer, uint32_t integerWord, uint32_t fractionWord, uint32_t thirdLayerWord,
              void (*scroll)(WorldImpl&)) {
    if (!osHoldsWholePixel(w, integerWord, fractionWord)) return;
    const uint32_t step = w.rd16(integerWord) & 0xFF;
    w.wr8(kOsStepPixels, step);
    if (layer != WorldImpl::kStepScrollsMap) {
        w.wr8(kOsStepLayer, static_cast<uint32_t>(layer) & 0xFF);
        scroll(w);
        return;
    }
    w.wr8(kOsStepLayer, kOsMapLayerA);
    scroll(w);
    w.wr8(kOsStepLayer, kOsMapLayerB);
    scroll(w);
    if (osThirdLayerHeld(w)) return;
    const uint32_t signedStep = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(step)));
    w.wr16(thirdLayerWord, (w.rd16(thirdLayerWord) + signedStep) & 0xFFFF);
}

}  // namespace

void worldmove::dropObjectIntegerPosition(WorldImpl& w) {
    const uint32_t x = w.currentObject();
    osDropInteger(w, fieldAddress(x, kPosX), fieldAddress(x, kPosXFraction));
    osDropInteger(w, fieldAddress(x, kPosY), fieldAddress(x, kPosYFraction));
}

void worldmove::takeObjectStepX(WorldImpl& w, int layer) {
    const uint32_t x = w.currentObject();
    osTakeStep(w, layer, fieldAddress(x, kPosX), fieldAddress(x, kPosXFraction), kOsThirdLayerX,
             &worldscroll::scrollLayerX);
}

void worldmove::takeObjectStepY(WorldImpl& w, int layer) {
    const uint32_t x = w.currentObject();
    osTakeStep(w, layer, fieldAddress(x, kPosY), fieldAddress(x, kPosYFraction), kOsThirdLayerY,
             &worldscroll::scrollLayerY);
}
