// Service opcodes of the screen: brightness fades, the colour effect, the
// layer order, the scroll and camera set-ups and the tile patch requests.
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "engine/base/LogOnce.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/ops/AtelServiceOps.h"
#include "field/script/ops/FieldServiceAddresses.h"

namespace atelservice {

namespace {

constexpr int kScrBrightnessMask = 15;
constexpr int kScrFadeStepFast = 2;  // a fade at speed 0 moves two steps a frame
constexpr int kScrFadeStepNormal = 1;
constexpr int32_t kScrColourKeptBits = 0x1F;  // the colour-math word keeps its intensity bits
constexpr int32_t kScrColourChannels = 0xE0;
constexpr int kScrDurationBit = 0x80;         // the effect's subtractive mode
constexpr int kScrDurationMask = 0x7F;
constexpr uint8_t kScrSelectorNormal = 23;    // colour-math selector: additive effect
constexpr uint8_t kScrSelectorSubtract = 151;  // colour-math selector: the flash mode
constexpr int kScrColourRequestBits = kDoneWindowRamp | 0x10;  // the effect's two ramps
constexpr int kScrFieldLayers = 4;
constexpr int kScrDefaultPriority = 0xFF;
// The scroll set-up counts its turns: each selected layer starts at its
// own count, and 13 ends the opcode.
constexpr int kScrScrollLayerStarts[3] = {1, 4, 7};
constexpr int kScrScrollDone = 13;
constexpr int kScrTargetFromVariables = 0x80;
constexpr int kScrPanIdle = 0;
constexpr int kScrPanRunning = 1;
constexpr int kScrPanArrived = 2;
constexpr int kScrBottomRow = 255;  // 0xE7 with this row pans to the bottom edge
constexpr int kScrBottomRowTarget = 2 * 255 - 510;
// Tile patches the map refuses: map 414 once its first fade has run.
constexpr int kScrPatchRefusedMap = 414;
constexpr int kScrPatchTargetsLowMask = 7;
constexpr int kScrPatchStoryMap = 2;  // refuses its patches under story conditions

// The first selected layer whose start is at or after `from`, or the end.
int scrNextScrollCount(int flags, int from) {
    for (int layer = 0; layer < 3; ++layer) {
        if ((flags & (1 << layer)) != 0 && kScrScrollLayerStarts[layer] >= from) return kScrScrollLayerStarts[layer];
    }
    return kScrScrollDone;
}

void scrCopyPatchBytes(AtelInterpreter& in) {
    for (int k = 0; k < serviceimage::kTilePatchParamCount; ++k) {
        in.context.image->write8(serviceimage::kTilePatchParams + static_cast<uint32_t>(k), in.operandByte(1 + k));
    }
    in.context.image->write8(serviceimage::kTilePatchTargetsLow,
                             in.context.image->read8(serviceimage::kTilePatchTargets) & kScrPatchTargetsLowMask);
    in.context.playData->fieldRequest |= kRequestAlignPatch;
}

}  // namespace

// 0xF0 x: fade to brightness x & 15 at speed x >> 4, or set the brightness
// x >> 4 at once when x & 15 is 0.
void fadeOp(AtelInterpreter& in) {
    PlayData& play = *in.context.playData;
    const int x = in.operandByte(1);
    const int target = x & kScrBrightnessMask;
    if (target != 0) {
        play.fadeTarget[0] = target;
        play.fadeTarget[1] = target;
        play.fadeSpeed = x >> 4;
        in.context.service.fadeStep = play.fadeSpeed == 0 ? kScrFadeStepFast : kScrFadeStepNormal;
        play.fieldDone |= kDoneBrightnessRamp;
    } else {
        play.brightness = x >> 4;
    }
    in.advanceAndYield(2);
}

void waitFadeOp(AtelInterpreter& in) {
    if ((in.context.playData->fieldDone & kDoneBrightnessRamp) != 0) {
        in.stayAndYield();
    } else {
        in.advanceAndYield(1);
    }
}

void waitColourEffectOp(AtelInterpreter& in) {
    if ((in.context.playData->fieldDone & kDoneWindowRamp) != 0) {
        in.stayAndYield();
    } else {
        in.advanceAndYield(1);
    }
}

// 0xF1 a b: the colour effect in colour a for b & 0x7F steps.
void colourEffectOp(AtelInterpreter& in) {
    FieldServiceState& s = in.context.service;
    PlayData& play = *in.context.playData;
    const int a = in.operandByte(1);
    const int b = in.operandByte(2);
    if (a == 0) {
        s.colourFlag = 0;
        in.advance(3);
        return;
    }
    s.colourMath = (s.colourMath & kScrColourKeptBits) | (a & kScrColourChannels);
    s.effectColour = a;
    if (b == 0 || b == kScrDurationBit) {
        play.fixedColour = s.storedColour;
        if (b == kScrDurationBit) in.context.image->write8(serviceimage::kColourMathSelector, kScrSelectorSubtract);
        in.advance(3);
        return;
    }
    s.effectDuration[0] = b & kScrDurationMask;
    s.effectDuration[1] = b & kScrDurationMask;
    in.context.image->write8(serviceimage::kColourMathSelector,
                             (b & kScrDurationBit) != 0 ? kScrSelectorSubtract : kScrSelectorNormal);
    play.fieldDone |= kScrColourRequestBits;
    s.colourFlag = 1;
    in.advanceAndYield(3);
}

// 0xA3 l p: the draw priority of field layer l (0xFF: the map's own).
void layerPriorityOp(AtelInterpreter& in) {
    const int layer = in.operandByte(1);
    const int priority = in.operandByte(2);
    FieldMap* map = in.context.fieldMap;
    if (layer < kScrFieldLayers && map != nullptr) {
        map->layerPriority[layer] =
            static_cast<uint8_t>(priority == kScrDefaultPriority ? map->defaultPriority[layer] : priority);
        map->sortLayers();
    }
    in.advance(3);
}

// 0x85 x y f: places the camera, then resets the scroll of each layer that
// f selects, one layer every three turns.
void scrollSetupOp(AtelInterpreter& in) {
    FieldContext& field = in.context;
    int& count = field.service.scrollSetupCount;
    const int flags = in.operandByte(3);
    if (count == 0) {
        int x = in.operandByte(1);
        int y = in.operandByte(2);
        if ((flags & kScrTargetFromVariables) != 0) {
            x = in.variable(x);
            y = in.variable(y);
        }
        field.playData->scrollWork[0] = x;
        field.playData->scrollWork[1] = y;
        field.placeCamera(x, y);
        count = scrNextScrollCount(flags, 1);
    }
    // A layer that f leaves out is skipped: its turn goes to the next one.
    for (int layer = 0; layer < 3; ++layer) {
        if (count == kScrScrollLayerStarts[layer] && (flags & (1 << layer)) == 0) {
            count = scrNextScrollCount(flags, count + 1);
        }
    }
    if (count >= kScrScrollDone) {
        count = 0;
        in.advance(4);
        return;
    }
    for (int layer = 0; layer < 3; ++layer) {
        if (count != kScrScrollLayerStarts[layer]) continue;
        FieldScrollData& s = *field.fieldScrollData;
        s.fineX[layer] = s.fineY[layer] = 0;
        s.subChipX[layer] = s.subChipY[layer] = 0;
        field.image->write8(serviceimage::kScrollLayerPair, 0);
        field.image->write8(serviceimage::kScrollLayerPair + 1, static_cast<uint8_t>(layer + 1));
    }
    ++count;
    in.stayAndYield();
}

// 0x9B vx vy (from variables) and 0xE7 x y: pan the camera and wait until
// it has arrived.
void cameraMoveOp(AtelInterpreter& in) {
    FieldContext& field = in.context;
    const int state = field.image->read8(fieldimage::kPanState);
    if (state == kScrPanIdle) {
        int x = in.operandByte(1);
        int y = in.operandByte(2);
        if (in.opcode != 0xE7) {
            x = in.variable(x);
            y = in.variable(y);
        }
        field.fieldScrollData->targetColumn = 2 * x;
        field.fieldScrollData->targetRow = (in.opcode == 0xE7 && y == kScrBottomRow) ? kScrBottomRowTarget : 2 * y + 2;
        field.image->write8(fieldimage::kPanState, kScrPanRunning);
        in.stayAndYield();
        return;
    }
    if (state == kScrPanArrived) {
        field.image->write8(fieldimage::kPanState, kScrPanIdle);
        in.advance(3);
        return;
    }
    in.stayAndYield();
}

// 0xE6 a b f c: the scroll parameters.
void scrollParametersOp(AtelInterpreter& in) {
    FieldServiceState& s = in.context.service;
    const int flags = in.operandByte(3);
    s.scrollParamWord = in.operandByte(4);
    if ((flags & 1) != 0) {
        s.scrollParamX[0] = in.operandByte(1);
        s.scrollParamX[1] = in.operandByte(2);
    }
    if ((flags & 2) != 0) {
        s.scrollParamY[0] = in.operandByte(1);
        s.scrollParamY[1] = in.operandByte(2);
    }
    in.advance(5);
}

// 0xE4: a tile patch that the field step applies after aligning the scroll.
void tilePatchRequestOp(AtelInterpreter& in) {
    const PlayData& play = *in.context.playData;
    const bool refused = play.mapId == kScrPatchRefusedMap && (play.fieldDone & kDoneBattle) != 0;
    // Map 2 refuses its patches under two story conditions of its own that
    // are not known yet: its patches are always taken.
    if (play.mapId == kScrPatchStoryMap) cocos2d::logOnce("field: map 2's tile patch conditions are not known");
    if (!refused) scrCopyPatchBytes(in);
    in.advanceAndYield(8);
}

// 0xE5: the same patch request; the script goes on.
void tilePatchOp(AtelInterpreter& in) {
    scrCopyPatchBytes(in);
    in.advance(8);
}

}  // namespace atelservice
