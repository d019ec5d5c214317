// The battle event-script op table: one handler and the operand count of
// every op byte 0x80-0xF9 (index = byte & 0x7F), and the dispatch.
#include "battle/event/BattleEventOpTable.h"

#include "battle/SceneBattle.h"

namespace beventtable {

struct EventOpEntry {
    SceneBattle::EventOpHandler handler;
    int operands;  // bytes after the op byte
};

constexpr EventOpEntry kEventOps[kEventOpCount] = {
    {&SceneBattle::eventOpEffect, 1},  // 0x80 effect sub-code
    {&SceneBattle::eventOpSetDelay, 1},  // 0x81
    {&SceneBattle::eventOpStepLayer, 1},  // 0x82
    {&SceneBattle::eventOpLoopStart, 1},  // 0x83
    {&SceneBattle::eventOpLoopEnd, 0},  // 0x84
    {&SceneBattle::eventOpFrameLoopStart, 1},  // 0x85
    {&SceneBattle::eventOpFrameLoopEnd, 0},  // 0x86
    {&SceneBattle::eventOpEffectMode, 1},  // 0x87
    {&SceneBattle::eventOpResetWindows, 1},  // 0x88
    {&SceneBattle::eventOpShiftCircleWindow, 4},  // 0x89
    {&SceneBattle::eventOpSetCircleWindow, 4},  // 0x8A
    {&SceneBattle::eventOpDrawCircleWindow, 1},  // 0x8B
    {&SceneBattle::eventOpSaveChannelValue, 1},  // 0x8C
    {&SceneBattle::eventOpLoadChannelValue, 1},  // 0x8D
    {&SceneBattle::eventOpSetPalAnimaChannel, 7},  // 0x8E
    {&SceneBattle::eventOpLineWave, 3},  // 0x8F
    {&SceneBattle::eventOpStepShadowLevel, 1},  // 0x90
    {&SceneBattle::eventOpCall, 2},  // 0x91
    {&SceneBattle::eventOpReturn, 0},  // 0x92
    {&SceneBattle::eventOpSetLayerShadows, 3},  // 0x93
    {&SceneBattle::eventOpSetWindowEdges, 1},  // 0x94
    {&SceneBattle::eventOpWindowSetting, 1},  // 0x95
    {&SceneBattle::eventOpWindowSetting, 1},  // 0x96
    {&SceneBattle::eventOpPathTriangle, 3},  // 0x97
    {&SceneBattle::eventOpSetWindowEdgesFirst, 1},  // 0x98
    {&SceneBattle::eventOpWindowSetting, 1},  // 0x99
    {&SceneBattle::eventOpColourMathControl, 1},  // 0x9A
    {&SceneBattle::eventOpColourMathLayers, 1},  // 0x9B
    {&SceneBattle::eventOpStepFixedColour, 2},  // 0x9C
    {&SceneBattle::eventOpMainLayers, 1},  // 0x9D
    {&SceneBattle::eventOpMaskedShadow, 1},  // 0x9E
    {&SceneBattle::eventOpMaskedShadow, 1},  // 0x9F
    {&SceneBattle::eventOpMaskedShadow, 1},  // 0xA0
    {&SceneBattle::eventOpTriangleWindow, 1},  // 0xA1
    {&SceneBattle::eventOpSetTriangleObject, 4},  // 0xA2
    {&SceneBattle::eventOpShiftFlatTriangle, 7},  // 0xA3
    {&SceneBattle::eventOpSetTriangleVertices, 7},  // 0xA4
    {&SceneBattle::eventOpSaveTriangleObjects, 1},  // 0xA5
    {&SceneBattle::eventOpLoadTriangleObjects, 1},  // 0xA6
    {&SceneBattle::eventOpSetTriangleAngles, 4},  // 0xA7
    {&SceneBattle::eventOpShiftTurnedTriangle, 9},  // 0xA8
    {&SceneBattle::eventOpWaitCounter, 2},  // 0xA9
    {&SceneBattle::eventOpPlaceLayerAtPoint, 1},  // 0xAA
    {&SceneBattle::eventOpPlaceCircleWindow, 1},  // 0xAB
    {&SceneBattle::eventOpPairBeamQuad, 2},  // 0xAC
    {&SceneBattle::eventOpCentreOfTriangle, 1},  // 0xAD
    {&SceneBattle::eventOpPutTriangleObject, 1},  // 0xAE
    {&SceneBattle::eventOpTriangleFromParty, 1},  // 0xAF
    {&SceneBattle::eventOpDisplayShadow, 1},  // 0xB0
    {&SceneBattle::eventOpAddTriangleScale, 2},  // 0xB1
    {&SceneBattle::eventOpCopyScanlineColumn, 1},  // 0xB2
    {&SceneBattle::eventOpWaveLinesFixed, 1},  // 0xB3
    {&SceneBattle::eventOpCentreLayerOnTriangle, 1},  // 0xB4
    {&SceneBattle::eventOpDrawBoxWindow, 1},  // 0xB5
    {&SceneBattle::eventOpDrawBoxWindow, 1},  // 0xB6
    {&SceneBattle::eventOpEventPage, 1},  // 0xB7
    {&SceneBattle::eventOpRightTriangleWindow, 1},  // 0xB8
    {&SceneBattle::eventOpSetEffectColours, 1},  // 0xB9
    {&SceneBattle::eventOpSpinTriangleModel, 1},  // 0xBA
    {&SceneBattle::eventOpDrawTriangleModel, 1},  // 0xBB
    {&SceneBattle::eventOpTurnTriangleObject, 5},  // 0xBC
    {&SceneBattle::eventOpSetCircleKind, 1},  // 0xBD circle window kind
    {&SceneBattle::eventOpDrawTriangleModel2, 1},  // 0xBE
    {&SceneBattle::eventOpWaitPaletteFades, 1},  // 0xBF
    {&SceneBattle::eventOpScreenShake, 8},  // 0xC0 screen shake
    {&SceneBattle::eventOpParameter, 1},  // 0xC1
    {&SceneBattle::eventOpGrowTriangleRadii, 5},  // 0xC2
    {&SceneBattle::eventOpCountWord, 0},  // 0xC3
    {&SceneBattle::eventOpLayerOrbitGrowing, 1},  // 0xC4
    {&SceneBattle::eventOpLayerOrbitAtPoint, 1},  // 0xC5
    {&SceneBattle::eventOpSwingTriangleObject, 7},  // 0xC6
    {&SceneBattle::eventOpLowerObjectCentre, 1},  // 0xC7
    {&SceneBattle::eventOpAlignLayerToUnit, 1},  // 0xC8
    {&SceneBattle::eventOpToggleUnitPalettes, 0},  // 0xC9 flip unit sprite palettes
    {&SceneBattle::eventOpJump, 2},  // 0xCA
    {&SceneBattle::eventOpBranchOnDisplayMode, 2},  // 0xCB
    {&SceneBattle::eventOpBeamDirection, 1},  // 0xCC
    {&SceneBattle::eventOpStartLayerBounce, 1},  // 0xCD
    {&SceneBattle::eventOpStepLayerBounce, 1},  // 0xCE
    {&SceneBattle::eventOpMirrorWindow, 1},  // 0xCF
    {&SceneBattle::eventOpBranchOnCounterLow, 1},  // 0xD0
    {&SceneBattle::eventOpBranchOnCounterHigh, 1},  // 0xD1
    {&SceneBattle::eventOpSequenceColours, 1},  // 0xD2
    {&SceneBattle::eventOpRaiseLevel, 1},  // 0xD3
    {&SceneBattle::eventOpLowerLevel, 1},  // 0xD4
    {&SceneBattle::eventOpWhileLevel, 2},  // 0xD5
    {&SceneBattle::eventOpUntilLevelFull, 2},  // 0xD6
    {&SceneBattle::eventOpLayerShake, 1},  // 0xD7
    {&SceneBattle::eventOpSetCounter, 2},  // 0xD8
    {&SceneBattle::eventOpBeamQuad, 2},  // 0xD9
    {&SceneBattle::eventOpBeamTriangle, 2},  // 0xDA
    {&SceneBattle::eventOpCopyWindowToSecond, 1},  // 0xDB
    {&SceneBattle::eventOpQueueSound, 1},  // 0xDC
    {&SceneBattle::eventOpTriangleFromPoints, 1},  // 0xDD
    {&SceneBattle::eventOpKeepObjects, 1},  // 0xDE
    {&SceneBattle::eventOpLayerJitter, 3},  // 0xDF
    {&SceneBattle::eventOpKeepSprites, 1},  // 0xE0
    {&SceneBattle::eventOpSwapSpritePalettes, 0},  // 0xE1 swap sprite palettes
    {&SceneBattle::eventOpKeepSpriteLimit, 1},  // 0xE2
    {&SceneBattle::eventOpTriangleFromPoints, 1},  // 0xE3
    {&SceneBattle::eventOpQueueSoundAtPoint, 1},  // 0xE4
    {&SceneBattle::eventOpCountUpCounter, 1},  // 0xE5
    {&SceneBattle::eventOpSuspendPalAnima, 1},  // 0xE6
    {&SceneBattle::eventOpSetLineShiftTables, 1},  // 0xE7
    {&SceneBattle::eventOpGrowWindowBand, 1},  // 0xE8
    {&SceneBattle::eventOpAddAccumulator, 1},  // 0xE9
    {&SceneBattle::eventOpSkipTwo, 2},  // 0xEA
    {&SceneBattle::eventOpWaveLayerLines, 1},  // 0xEB
    {&SceneBattle::eventOpSquashLines, 1},  // 0xEC
    {&SceneBattle::eventOpWaveTableLines, 1},  // 0xED
    {&SceneBattle::eventOpOpenWindowStrip, 1},  // 0xEE
    {&SceneBattle::eventOpStopPaletteFadesEvery256, 0},  // 0xEF
    {&SceneBattle::eventOpLevelFromCounter, 1},  // 0xF0
    {&SceneBattle::eventOpWaitRequestTaken, 1},  // 0xF1
    {&SceneBattle::eventOpLassRequest, 1},  // 0xF2
    {&SceneBattle::eventOpWaveLayerLinesStepped, 1},  // 0xF3
    {&SceneBattle::eventOpLightShaftQuad, 1},  // 0xF4
    {&SceneBattle::eventOpLayerMask, 1},  // 0xF5
    {&SceneBattle::eventOpWaitSignal, 1},  // 0xF6
    {&SceneBattle::eventOpForcedLevel, 1},  // 0xF7
    {&SceneBattle::eventOpCopyColor, 2},  // 0xF8 copy a colour
    {&SceneBattle::eventOpPokeByte, 2},  // 0xF9
};

}  // namespace beventtable

int eventOpOperandCount(int index) {
    if (index < 0 || index >= kEventOpCount) return 0;
    return beventtable::kEventOps[index].operands;
}

void SceneBattle::dispatchEventOp(int op) {
    if (op < 0 || op >= kEventOpCount) return;
    const EventOpHandler handler = beventtable::kEventOps[op].handler;
    (this->*handler)(op);
}
