// Service opcodes of the screen effects: the staff-text block, the animated
// window quad and the extended opcode 0xFF (special events, the warp, the
// spot and window effects and the line wipes).
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/ops/AtelServiceOps.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "field/objects/FieldObjectMotion.h"
#include "field/render/effects/FieldScreenEffects.h"

namespace atelservice {

namespace {

constexpr int kFxStyleBit = 0x80;  // a staff block of the second style
constexpr int kFxStyleFirst = 1;
constexpr int kFxStyleSecond = 2;
constexpr int kFxLineCountMask = 0x7F;
constexpr int kFxNextLineRight = 200;  // the line starts 32 pixels right of the previous one
constexpr int kFxNextLineShift = 32;
constexpr int kFxRelative = 100;       // 100 and more: relative to the previous line
constexpr uint8_t kFxBitNextLine = 0x10;
constexpr uint8_t kFxBitClearA = 0x04;
constexpr uint8_t kFxBitClearB = 0x08;
constexpr uint8_t kFxBitEffect = 0x02;
constexpr int kFxScrollUnit = 8;

constexpr int kFxSubModeQuad = 6;
constexpr int kFxQuadLength = 18;

// Extended sub-opcodes.
constexpr int kFxWarpFirst = 0x80;
constexpr int kFxEffectFirst = 0x90;
constexpr int kFxSpotGrow = 0x90;
constexpr int kFxHalfDiscGrow = 0x97;
constexpr int kFxSpotLength = 5;
constexpr int kFxSubModeSpotGrow = 1;
constexpr int kFxSubModeHalfDiscGrow = 4;
constexpr int kFxMap80Effect = 0x9C;
constexpr int kFxMap80 = 80;
constexpr int kFxClearEffectBit = 0x9D;
constexpr int kFxSpecialMode = 0x9E;
constexpr int kFxSubCommand8 = 0x9F;
constexpr int kFxSubModeSpecialDone = 13;
// Sub-opcode -> the field sub-mode it starts.
struct FxSubModeStart {
    int sub;
    int subMode;
};
constexpr FxSubModeStart kFxSubModeStarts[] = {
    {0x91, 2}, {0x98, 5}, {0x99, 7}, {0x9A, 9}, {0x9B, 11}, {0x9C, 14},
};
// Sub-opcode -> the line-wipe mode it runs.
constexpr FxSubModeStart kFxWipes[] = {{0x92, 3}, {0x93, 4}, {0x94, 1}, {0x95, 2}};

void fxSetEffectBit(FieldContext& field, uint8_t bit) {
    field.image->write8(serviceimage::kFieldEffectBits, field.image->read8(serviceimage::kFieldEffectBits) | bit);
}

void fxClearLines(FieldServiceState& s) {
    for (int k = 0; k < FieldServiceState::kStaffLines; ++k) s.staffLineX[k] = s.staffLineY[k] = 0;
    s.staffLastX = s.staffLastY = 0;
}

// The staff-text screen's blocks: a started block is the next credit page
// on the screen (none once all the pages of a screen are taken).
void fxOpenBlock(FieldEffectState& e) {
    e.staffText = 1;
    e.textBlockOpen = -1;
    if (e.textBlockCount < 0 || e.textBlockCount >= FieldEffectState::kStaffBlocks) return;
    const int b = e.textBlockCount++;
    e.textBlockOpen = b;
    e.blockShown[b] = 0;
    e.blockX[b] = e.blockY[b] = 0;
}

// The open block shows from where its first line goes.
void fxPlaceBlock(FieldEffectState& e, int x, int y) {
    const int b = e.textBlockOpen;
    if (b < 0 || b >= FieldEffectState::kStaffBlocks) return;
    e.blockX[b] = x;
    e.blockY[b] = y;
    e.blockShown[b] = 1;
}

// A line-wipe sub-opcode: starts the wipe, then waits for its end.
void fxWipe(AtelInterpreter& in, int mode) {
    FieldContext& field = in.context;
    if (field.wipeMode == mode) {
        if (field.wipeDone != 0) {
            in.advanceAndYield(2);
        } else {
            in.stayAndYield();
        }
        return;
    }
    screeneffect::startLineWipe(field, mode);
    in.stayAndYield();
}

}  // namespace

// 0x29 n: a staff-text block of n lines.
void staffBlockOp(AtelInterpreter& in) {
    FieldServiceState& s = in.context.service;
    const int n = in.operandByte(1);
    s.staffStyle = (n & kFxStyleBit) != 0 ? kFxStyleSecond : kFxStyleFirst;
    s.staffLineCount = s.staffStyle == kFxStyleSecond ? n & kFxLineCountMask : n;
    s.staffLine = 1;
    s.staffScroll[0] = s.staffScroll[1] = 0;
    fxOpenBlock(in.context.effects);
    in.advance(2);
}

// 0x2F x y: where the current line starts.
void staffLinePlaceOp(AtelInterpreter& in) {
    FieldServiceState& s = in.context.service;
    const int x = in.operandByte(1);
    const int y = in.operandByte(2);
    in.context.image->write8(serviceimage::kStaffLineX, static_cast<uint8_t>(x));
    in.context.image->write8(serviceimage::kStaffLineY, static_cast<uint8_t>(y));
    const int line = s.staffLine - 1;
    if (line >= 0 && line < FieldServiceState::kStaffLines) {
        // A block's first line follows the last line of the block before.
        const int prevX = line > 0 ? s.staffLineX[line - 1] : s.staffLastX;
        const int prevY = line > 0 ? s.staffLineY[line - 1] : s.staffLastY;
        if (x == kFxNextLineRight) {
            s.staffLineX[line] = prevX + kFxNextLineShift;
        } else {
            s.staffLineX[line] = x >= kFxRelative ? prevX + x - kFxRelative : x;
        }
        s.staffLineY[line] = y >= kFxRelative ? prevY + y - kFxRelative : y;
        s.staffLastX = s.staffLineX[line];
        s.staffLastY = s.staffLineY[line];
        if (line == 0) fxPlaceBlock(in.context.effects, s.staffLineX[line], s.staffLineY[line]);
    }
    in.advance(3);
}

void staffNextLineOp(AtelInterpreter& in) {
    fxSetEffectBit(in.context, kFxBitNextLine);
    ++in.context.service.staffLine;
    in.advanceAndYield(1);
}

// 0x2A / 0x2B.
void staffClearOp(AtelInterpreter& in) {
    fxSetEffectBit(in.context, in.opcode == 0x2A ? kFxBitClearA : kFxBitClearB);
    fxClearLines(in.context.service);
    in.context.effects.clearStaffBlocks();
    in.advanceAndYield(1);
}

void staffScrollOp(AtelInterpreter& in) {
    FieldServiceState& s = in.context.service;
    s.staffScroll[0] = kFxScrollUnit * in.operandByte(1);
    s.staffScroll[1] = kFxScrollUnit * in.operandByte(2);
    in.advanceAndYield(3);
}

// 0xFE k s0 e0 ... s7 e7: the window quad's corners move from s to e over k
// steps (8.8 fixed point; the y channels follow the view's row margin).
void windowQuadOp(AtelInterpreter& in) {
    FieldServiceState& s = in.context.service;
    const int steps = in.operandByte(1);
    const int margin = objectmotion::viewRowMargin(in.context);
    s.quadTimer = steps;
    in.context.playData->fieldSubMode = kFxSubModeQuad;
    for (int j = 0; j < FieldServiceState::kQuadChannels; ++j) {
        const int offset = (j & 1) != 0 ? margin : 0;
        const int32_t start = (in.operandByte(2 + 2 * j) + offset) * 256;
        const int32_t end = (in.operandByte(3 + 2 * j) + offset) * 256;
        if (steps == 0) {
            s.quadChannels[j] = end;
            s.quadDeltas[j] = 0;
        } else {
            s.quadChannels[j] = start;
            s.quadDeltas[j] = (end - start) / steps;
        }
    }
    in.advanceAndYield(kFxQuadLength);
}

// 0xFF sub: the extended opcodes.
void extendedOp(AtelInterpreter& in) {
    FieldContext& field = in.context;
    PlayData& play = *field.playData;
    FieldServiceState& s = field.service;
    const int sub = in.operandByte(1);
    if (sub < kFxWarpFirst) {
        // The special event: the field stops its picture and reports the
        // kind to the scene flow; the object stays on the opcode.
        field.image->write8(serviceimage::kSpecialEventNumber, static_cast<uint8_t>(sub));
        field.image->write8(serviceimage::kSpecialEventStep, 0);
        field.startSpecialEvent();
        in.stayAndYield();
        return;
    }
    if (sub < kFxEffectFirst) {
        field.warpKind = sub - kFxWarpFirst;
        field.mode = FieldContext::kModeWarp;
        in.advanceAndYield(2);
        return;
    }
    if (sub == kFxSpotGrow || sub == kFxHalfDiscGrow) {
        s.spotSourceX = in.operandByte(2);
        s.spotSourceY = in.operandByte(3) + objectmotion::viewRowMargin(field);
        s.spotCounter = 0;
        s.spotLimit = in.operandByte(4);
        play.fieldSubMode = sub == kFxSpotGrow ? kFxSubModeSpotGrow : kFxSubModeHalfDiscGrow;
        in.advanceAndYield(kFxSpotLength);
        return;
    }
    for (const FxSubModeStart& start : kFxSubModeStarts) {
        if (start.sub != sub) continue;
        play.fieldSubMode = start.subMode;
        if (sub == kFxMap80Effect && play.mapId == kFxMap80 && s.map80EffectByte == 0) {
            s.map80EffectByte = 1;
            field.commonData->map80LayerShown = 1;
        }
        in.advanceAndYield(2);
        return;
    }
    for (const FxSubModeStart& wipe : kFxWipes) {
        if (wipe.sub == sub) {
            fxWipe(in, wipe.subMode);
            return;
        }
    }
    switch (sub) {
    case kFxClearEffectBit:
        field.image->write8(serviceimage::kFieldEffectBits,
                            field.image->read8(serviceimage::kFieldEffectBits) & static_cast<uint8_t>(~kFxBitEffect));
        in.advanceAndYield(2);
        return;
    case kFxSpecialMode:
        if (play.fieldSubMode == 0) {
            play.fieldSubMode = kSubModeSpecial;
            in.stayAndYield();
        } else if (play.fieldSubMode == kFxSubModeSpecialDone) {
            in.advanceAndYield(2);
        } else {
            in.stayAndYield();
        }
        return;
    case kFxSubCommand8:
        field.runSubCommand(8, 0, 0);
        in.advanceAndYield(2);
        return;
    default:
        // 0x96 and everything from 0xA0: nothing, and the object stays.
        in.stayAndYield();
        return;
    }
}

}  // namespace atelservice
