// The battle event-script op table: one handler and the operand count of
// every op byte 0x80-0xF9 (index = byte & 0x7F), and the dispatch.
#include "battle/event/ops/BattleEventOpTable.h"

#include "battle/SceneBattle.h"
#include "battle/event/layers/BattleLayerMotion.h"
#include "battle/event/layers/BattleScanlineOps.h"
#include "battle/event/layers/BattleScanlineWaves.h"
#include "battle/event/ops/BattleColourOps.h"
#include "battle/event/ops/BattleEffectOp.h"
#include "battle/event/ops/BattleEventCounterOps.h"
#include "battle/event/ops/BattleEventDisplayOps.h"
#include "battle/event/ops/BattleEventFlowOps.h"
#include "battle/event/ops/BattleEventLineWaveOps.h"
#include "battle/event/ops/BattleEventOps.h"
#include "battle/event/ops/BattleEventPalAnimaOp.h"
#include "battle/event/windows/BattleBeamQuad.h"
#include "battle/event/windows/BattleCircleWindows.h"
#include "battle/event/windows/BattleEventPathTriangle.h"
#include "battle/event/windows/BattlePolygonWindows.h"
#include "battle/event/windows/BattleTriangleCentre.h"
#include "battle/event/windows/BattleTriangleModels.h"
#include "battle/event/windows/BattleTriangleObjects.h"

namespace beventtable {

struct EventOpEntry {
    void (*handler)(SceneBattle& b, int op);
    int operands;  // bytes after the op byte
};

constexpr EventOpEntry kEventOps[kEventOpCount] = {
    {&bevent::eventOpEffect, 1},  // 0x80 effect sub-code
    {&bevent::eventOpSetDelay, 1},  // 0x81
    {&bevent::eventOpStepLayer, 1},  // 0x82
    {&bevent::eventOpLoopStart, 1},  // 0x83
    {&bevent::eventOpLoopEnd, 0},  // 0x84
    {&bevent::eventOpFrameLoopStart, 1},  // 0x85
    {&bevent::eventOpFrameLoopEnd, 0},  // 0x86
    {&bevent::eventOpEffectMode, 1},  // 0x87
    {&bevent::eventOpResetWindows, 1},  // 0x88
    {&bevent::eventOpShiftCircleWindow, 4},  // 0x89
    {&bevent::eventOpSetCircleWindow, 4},  // 0x8A
    {&bevent::eventOpDrawCircleWindow, 1},  // 0x8B
    {&bevent::eventOpSaveChannelValue, 1},  // 0x8C
    {&bevent::eventOpLoadChannelValue, 1},  // 0x8D
    {&bevent::eventOpSetPalAnimaChannel, 7},  // 0x8E
    {&bevent::eventOpLineWave, 3},  // 0x8F
    {&bevent::eventOpStepShadowLevel, 1},  // 0x90
    {&bevent::eventOpCall, 2},  // 0x91
    {&bevent::eventOpReturn, 0},  // 0x92
    {&bevent::eventOpSetLayerShadows, 3},  // 0x93
    {&bevent::eventOpSetWindowEdges, 1},  // 0x94
    {&bevent::eventOpWindowSetting, 1},  // 0x95
    {&bevent::eventOpWindowSetting, 1},  // 0x96
    {&bevent::eventOpPathTriangle, 3},  // 0x97
    {&bevent::eventOpSetWindowEdgesFirst, 1},  // 0x98
    {&bevent::eventOpWindowSetting, 1},  // 0x99
    {&bevent::eventOpColourMathControl, 1},  // 0x9A
    {&bevent::eventOpColourMathLayers, 1},  // 0x9B
    {&bevent::eventOpStepFixedColour, 2},  // 0x9C
    {&bevent::eventOpMainLayers, 1},  // 0x9D
    {&bevent::eventOpMaskedShadow, 1},  // 0x9E
    {&bevent::eventOpMaskedShadow, 1},  // 0x9F
    {&bevent::eventOpMaskedShadow, 1},  // 0xA0
    {&bevent::eventOpTriangleWindow, 1},  // 0xA1
    {&bevent::eventOpSetTriangleObject, 4},  // 0xA2
    {&bevent::eventOpShiftFlatTriangle, 7},  // 0xA3
    {&bevent::eventOpSetTriangleVertices, 7},  // 0xA4
    {&bevent::eventOpSaveTriangleObjects, 1},  // 0xA5
    {&bevent::eventOpLoadTriangleObjects, 1},  // 0xA6
    {&bevent::eventOpSetTriangleAngles, 4},  // 0xA7
    {&bevent::eventOpShiftTurnedTriangle, 9},  // 0xA8
    {&bevent::eventOpWaitCounter, 2},  // 0xA9
    {&bevent::eventOpPlaceLayerAtPoint, 1},  // 0xAA
    {&bevent::eventOpPlaceCircleWindow, 1},  // 0xAB
    {&bevent::eventOpPairBeamQuad, 2},  // 0xAC
    {&bevent::eventOpCentreOfTriangle, 1},  // 0xAD
    {&bevent::eventOpPutTriangleObject, 1},  // 0xAE
    {&bevent::eventOpTriangleFromParty, 1},  // 0xAF
    {&bevent::eventOpDisplayShadow, 1},  // 0xB0
    {&bevent::eventOpAddTriangleScale, 2},  // 0xB1
    {&bevent::eventOpCopyScanlineColumn, 1},  // 0xB2
    {&bevent::eventOpWaveLinesFixed, 1},  // 0xB3
    {&bevent::eventOpCentreLayerOnTriangle, 1},  // 0xB4
    {&bevent::eventOpDrawBoxWindow, 1},  // 0xB5
    {&bevent::eventOpDrawBoxWindow, 1},  // 0xB6
    {&bevent::eventOpEventPage, 1},  // 0xB7
    {&bevent::eventOpRightTriangleWindow, 1},  // 0xB8
    {&bevent::eventOpSetEffectColours, 1},  // 0xB9
    {&bevent::eventOpSpinTriangleModel, 1},  // 0xBA
    {&bevent::eventOpDrawTriangleModel, 1},  // 0xBB
    {&bevent::eventOpTurnTriangleObject, 5},  // 0xBC
    {&bevent::eventOpSetCircleKind, 1},  // 0xBD circle window kind
    {&bevent::eventOpDrawTriangleModel2, 1},  // 0xBE
    {&bevent::eventOpWaitPaletteFades, 1},  // 0xBF
    {&bevent::eventOpScreenShake, 8},  // 0xC0 screen shake
    {&bevent::eventOpParameter, 1},  // 0xC1
    {&bevent::eventOpGrowTriangleRadii, 5},  // 0xC2
    {&bevent::eventOpCountWord, 0},  // 0xC3
    {&bevent::eventOpLayerOrbitGrowing, 1},  // 0xC4
    {&bevent::eventOpLayerOrbitAtPoint, 1},  // 0xC5
    {&bevent::eventOpSwingTriangleObject, 7},  // 0xC6
    {&bevent::eventOpLowerObjectCentre, 1},  // 0xC7
    {&bevent::eventOpAlignLayerToUnit, 1},  // 0xC8
    {&bevent::eventOpToggleUnitPalettes, 0},  // 0xC9 flip unit sprite palettes
    {&bevent::eventOpJump, 2},  // 0xCA
    {&bevent::eventOpBranchOnDisplayMode, 2},  // 0xCB
    {&bevent::eventOpBeamDirection, 1},  // 0xCC
    {&bevent::eventOpStartLayerBounce, 1},  // 0xCD
    {&bevent::eventOpStepLayerBounce, 1},  // 0xCE
    {&bevent::eventOpMirrorWindow, 1},  // 0xCF
    {&bevent::eventOpBranchOnCounterLow, 1},  // 0xD0
    {&bevent::eventOpBranchOnCounterHigh, 1},  // 0xD1
    {&bevent::eventOpSequenceColours, 1},  // 0xD2
    {&bevent::eventOpRaiseLevel, 1},  // 0xD3
    {&bevent::eventOpLowerLevel, 1},  // 0xD4
    {&bevent::eventOpWhileLevel, 2},  // 0xD5
    {&bevent::eventOpUntilLevelFull, 2},  // 0xD6
    {&bevent::eventOpLayerShake, 1},  // 0xD7
    {&bevent::eventOpSetCounter, 2},  // 0xD8
    {&bevent::eventOpBeamQuad, 2},  // 0xD9
    {&bevent::eventOpBeamTriangle, 2},  // 0xDA
    {&bevent::eventOpCopyWindowToSecond, 1},  // 0xDB
    {&bevent::eventOpQueueSound, 1},  // 0xDC
    {&bevent::eventOpTriangleFromPoints, 1},  // 0xDD
    {&bevent::eventOpKeepObjects, 1},  // 0xDE
    {&bevent::eventOpLayerJitter, 3},  // 0xDF
    {&bevent::eventOpKeepSprites, 1},  // 0xE0
    {&bevent::eventOpSwapSpritePalettes, 0},  // 0xE1 swap sprite palettes
    {&bevent::eventOpKeepSpriteLimit, 1},  // 0xE2
    {&bevent::eventOpTriangleFromPoints, 1},  // 0xE3
    {&bevent::eventOpQueueSoundAtPoint, 1},  // 0xE4
    {&bevent::eventOpCountUpCounter, 1},  // 0xE5
    {&bevent::eventOpSuspendPalAnima, 1},  // 0xE6
    {&bevent::eventOpSetLineShiftTables, 1},  // 0xE7
    {&bevent::eventOpGrowWindowBand, 1},  // 0xE8
    {&bevent::eventOpAddAccumulator, 1},  // 0xE9
    {&bevent::eventOpSkipTwo, 2},  // 0xEA
    {&bevent::eventOpWaveLayerLines, 1},  // 0xEB
    {&bevent::eventOpSquashLines, 1},  // 0xEC
    {&bevent::eventOpWaveTableLines, 1},  // 0xED
    {&bevent::eventOpOpenWindowStrip, 1},  // 0xEE
    {&bevent::eventOpStopPaletteFadesEvery256, 0},  // 0xEF
    {&bevent::eventOpLevelFromCounter, 1},  // 0xF0
    {&bevent::eventOpWaitRequestTaken, 1},  // 0xF1
    {&bevent::eventOpLassRequest, 1},  // 0xF2
    {&bevent::eventOpWaveLayerLinesStepped, 1},  // 0xF3
    {&bevent::eventOpLightShaftQuad, 1},  // 0xF4
    {&bevent::eventOpLayerMask, 1},  // 0xF5
    {&bevent::eventOpWaitSignal, 1},  // 0xF6
    {&bevent::eventOpForcedLevel, 1},  // 0xF7
    {&bevent::eventOpCopyColor, 2},  // 0xF8 copy a colour
    {&bevent::eventOpPokeByte, 2},  // 0xF9
};

}  // namespace beventtable

static_assert(beventtable::kEventOps[kQueueSoundOp - kFirstEventOp].handler == &bevent::eventOpQueueSound &&
                  beventtable::kEventOps[kQueueSoundAtPointOp - kFirstEventOp].handler ==
                      &bevent::eventOpQueueSoundAtPoint,
              "the sound ops' names match the table");

int eventOpOperandCount(int index) {
    if (index < 0 || index >= kEventOpCount) return 0;
    return beventtable::kEventOps[index].operands;
}

void bevent::dispatchEventOp(SceneBattle& b, int op) {
    if (op < 0 || op >= kEventOpCount) return;
    beventtable::kEventOps[op].handler(b, op);
}
