// The interpreter's dispatch table: one handler per opcode byte.
#include <array>
#include <cstddef>

#include "field/script/AtelInterpreter.h"
#include "field/script/ops/AtelMovementOps.h"
#include "field/script/ops/AtelOps.h"
#include "field/script/ops/AtelServiceOps.h"
#include "field/script/ops/AtelSoundOpcodes.h"

namespace {

using namespace atelops;

// Builds the map from opcode byte to handler at compile time and gives it out through one lookup.
// The table is filled in layers, first a default for the whole range, then the bytes without a
// handler, then the families, and a later assignment silently replaces an earlier one. A handler
// gets nothing but the interpreter, so one that serves several bytes has to tell them apart by the
// opcode held there. Giving it a further byte here is therefore not enough when that byte differs
// in length or effect.
constexpr std::array<AtelHandler, 256> buildAtelTable() {
    std::array<AtelHandler, 256> t{};
    // Has to run before the assignments below, which overwrite it; placed after them it would wipe
    // out the table. It also leaves no entry null, so a byte that no line below names still has
    // something to run.
    for (AtelHandler& h : t) h = pendingOp;
    // Bytes with no handler: the object runs them again and again.
    for (int op : {0x01, 0x30, 0xC6, 0xDB, 0xE9, 0xEF, 0xF5, 0xF6}) t[op] = unhandledOp;

    t[0x00] = returnOp;
    t[0x02] = callOp;
    t[0x03] = callWhenFreeOp;
    t[0x04] = callAndWaitOp;
    t[0x05] = callOp;
    t[0x06] = callWhenFreeOp;
    t[0x07] = callAndWaitOp;
    t[0x08] = refuseCallsOp;
    t[0x09] = acceptCallsOp;
    t[0x10] = jumpForwardOp;
    t[0x11] = jumpBackOp;
    t[0x47] = stepValueOp;
    t[0xA2] = skipSixOp;
    t[0xB1] = yieldOp;
    t[0xB2] = haltOp;
    t[0xBE] = skipSevenOp;
    t[0xBF] = forceReturnOp;
    t[0xED] = yieldOp;
    t[0xF7] = jumpKeepOp;
    t[0xFC] = raiseBudgetOp;

    t[0x12] = compareVariableOp;
    t[0x13] = compareVariable16Op;
    t[0x14] = compareVariablesOp;
    t[0x15] = compareVariables16Op;
    t[0x16] = compareStoryByteOp;
    t[0x18] = storyAtLeastOp;
    t[0x19] = loadResultOp;
    t[0x1A] = resultDiffersOp;
    t[0x1C] = loadResultPlayOp;
    t[0x20] = leaderCharacterOp;
    t[0x21] = objectTileOp;
    t[0x22] = slotTileOp;
    t[0x23] = objectDirectionOp;
    t[0x24] = slotDirectionOp;
    t[0x3A] = setFlagOp;
    t[0x3D] = flagFromVariableOp;
    t[0x3E] = variableFromFlagOp;
    t[0x45] = setFlagBitOp;
    t[0x46] = clearFlagBitOp;
    t[0x4F] = setVariableOp;
    t[0x50] = setVariable16Op;
    t[0x51] = copyVariableOp;
    t[0x52] = copyVariable16Op;
    t[0x53] = variableFromPlayOp;
    t[0x54] = variable16FromPlayOp;
    t[0x55] = variableFromStoryOp;
    t[0x56] = setPlayOp;
    t[0x58] = playFromVariableOp;
    t[0x59] = playFromVariable16Op;
    t[0x5A] = setStoryOp;
    t[0x5B] = addConstantOp;
    t[0x5D] = addVariableOp;
    t[0x5E] = addVariable16Op;
    t[0x5F] = subtractConstantOp;
    t[0x60] = subtractConstant16Op;
    t[0x61] = subtractVariableOp;
    t[0x63] = setVariableBitOp;
    t[0x64] = clearVariableBitOp;
    t[0x65] = setStoryBitOp;
    t[0x66] = clearStoryBitOp;
    t[0x67] = andConstantOp;
    t[0x69] = orConstantOp;
    t[0x6B] = xorConstantOp;
    t[0x6E] = compareFlagOp;
    t[0x6F] = shiftRightOp;
    t[0x70] = partyOrderOp;
    t[0x71] = incrementOp;
    t[0x72] = increment16Op;
    t[0x73] = decrementOp;
    t[0x74] = variable16FromFlagsOp;
    t[0x75] = setOneOp;
    t[0x76] = setOne16Op;
    t[0x77] = setZeroOp;
    t[0x78] = flagsFromVariable16Op;
    t[0x7F] = randomOp;
    t[0xFB] = fixedVariableOp;

    for (int op : {0xBB, 0xC1, 0xC2}) t[op] = messageOp;
    for (int op : {0xC0, 0xC3, 0xC4}) t[op] = choiceOp;
    t[0xB8] = messageFileOp;
    t[0xA4] = noMessageJumpOp;
    t[0xC5] = sceneReportOp;

    t[0x2D] = anyButtonOp;
    // Two runs of six bytes, 0x34-0x39 and 0x3F-0x44; they cannot be joined into one loop because
    // 0x3A-0x3E between them belong to the flag, dash and touch handlers.
    for (int op = 0x34; op <= 0x39; ++op) t[op] = panelButtonOp;
    for (int op = 0x3F; op <= 0x44; ++op) t[op] = panelButtonOp;
    t[0x3B] = dashOp;
    t[0xA5] = dashOp;
    t[0x3C] = touchConfirmOp;
    t[0x31] = touchTestOp;

    t[0x48] = windowByteToVariableOp;
    t[0x49] = windowWordToVariableOp;
    t[0x4A] = constantToWindowByteOp;
    t[0x4B] = constantToWindowWordOp;
    t[0x4C] = variableToWindowByteOp;
    t[0x4D] = variableToWindowWordOp;
    t[0x4E] = copyToWindowOp;

    // Listed in the order of the characters they bind, 0 to 6, which is not quite numeric order:
    // 0x6A binds character 3 and 0x68 character 4. 0x80 comes last because it reads its character
    // from an operand.
    for (int op : {0x57, 0x5C, 0x62, 0x6A, 0x68, 0x6C, 0x6D, 0x80}) t[op] = partyBodyOp;
    t[0xAF] = partyBodyStepOp;
    t[0xB0] = partyBodyStepOp;

    // The field service family.
    {
        using namespace atelservice;
        t[0xD8] = battleOp;
        t[0xDC] = storeDestinationOp;
        t[0xDD] = setCurrentMapOp;
        t[0xDE] = flaggedSetCurrentMapOp;
        t[0xDF] = flaggedChangeMapNowOp;
        t[0xE0] = requestMapJumpOp;
        t[0xE1] = changeMapNowOp;
        t[0xE2] = requestMapJumpFromVariablesOp;
        // The bytes 0xCA, 0xE8, 0xEA and 0xEC are the only ones that no literal in this function
        // names, so they depend on the four atelsound constants; one that no constant covers keeps
        // pendingOp.
        t[atelsound::kEffectOpcode] = soundEffectOp;
        t[atelsound::kMusicOpcode] = musicOp;
        t[0xEB] = volumeRampOp;
        t[atelsound::kPortCommandOpcode] = portCommandOp;
        t[atelsound::kItemOpcode] = itemWithSoundOp;
        t[0xEE] = waitSoundStartOp;
        t[0xE3] = controlWordOp;
        t[0xF4] = specialWindowWordOp;
        t[0xFD] = fieldSwitchOp;
        t[0xF0] = fadeOp;
        t[0xF1] = colourEffectOp;
        t[0xF2] = waitFadeOp;
        t[0xF3] = waitColourEffectOp;
        t[0xA3] = layerPriorityOp;
        t[0x85] = scrollSetupOp;
        t[0x9B] = cameraMoveOp;
        t[0xE7] = cameraMoveOp;
        t[0xE6] = scrollParametersOp;
        t[0xE4] = tilePatchRequestOp;
        t[0xE5] = tilePatchOp;
        t[0x29] = staffBlockOp;
        t[0x2F] = staffLinePlaceOp;
        t[0x32] = staffNextLineOp;
        t[0x2A] = staffClearOp;
        t[0x2B] = staffClearOp;
        t[0x2C] = staffScrollOp;
        t[0xFE] = windowQuadOp;
        t[0xFF] = extendedOp;
        t[0xC7] = addItemFromVariableOp;
        t[0xC9] = itemCountJumpOp;
        t[0xCB] = removeItemOp;
        t[0xCC] = goldJumpOp;
        t[0xCD] = addGoldOp;
        t[0xCE] = subtractGoldOp;
        t[0xC8] = sceneRequestOp;
        // Each byte here also needs its row in kPsSubCommands. subCommandOp advances only inside a
        // matching row, so a byte without one would leave the object standing on the opcode.
        for (int op : {0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD5, 0xD7}) t[op] = subCommandOp;
        t[0xD4] = t[0xD6] = activeSubCommandOp;
        for (int op : {0xF8, 0xF9, 0xFA}) t[op] = restoreAllOp;
        // Runs over many turns on the same opcode, with script variable 254 as its state: 0 means
        // not started, and sending three members stores 4 - 3 = 1, after which it waits for the
        // count to reach 4.
        t[0xD9] = sendPartyOp;
        t[0xDA] = gatherFollowersOp;
    }

    // Movement, placement, turning, waits; sprites and palette channels.
    t[0x0A] = removeObjectOp;
    t[0x0B] = t[0x0C] = disableObjectOp;
    t[0x0D] = t[0x0E] = userByteOp;
    for (int op : {0x0F, 0x17, 0x1B, 0x1D}) t[op] = faceOp;
    for (int op : {0x1E, 0x1F, 0x25, 0x26}) t[op] = faceObjectOp;
    t[0xA6] = faceConstantOp;
    t[0xA7] = faceVariableOp;
    t[0x27] = offScreenJumpOp;
    t[0x28] = outsideWindowJumpOp;
    t[0x79] = outsideAreaJumpOp;
    t[0x7C] = t[0x7D] = showObjectOp;
    for (int op : {0x7E, 0x90, 0x91}) t[op] = showSelfOp;
    t[0x84] = spriteStateOp;
    t[0x87] = runIntervalOp;
    t[0x89] = moveSpeedOp;
    t[0x8A] = moveSpeedVariableOp;
    t[0x8B] = t[0x8C] = placeOnTileOp;
    t[0x8D] = placeAtOp;
    t[0x8E] = drawPriorityOp;
    // The length table holds 0 for these walking opcodes although they are handled, so the handler
    // must do its own advancing. Handed back to pendingOp, such a byte would hold the object in
    // place instead of being passed over.
    for (int op : {0x96, 0x97, 0x9A, 0xA0, 0xA1}) t[op] = walkToTileOp;
    for (int op : {0x93, 0x94, 0x95}) t[op] = approachObjectOp;
    for (int op : {0x99, 0x9E, 0x9F}) t[op] = walkBesideOp;
    t[0x8F] = faceAndApproachOp;
    t[0x98] = waitTurnDoneOp;
    for (int op : {0x92, 0x9C, 0x9D}) t[op] = walkStepsOp;
    t[0x7A] = t[0x7B] = pathToTileOp;
    t[0xA8] = t[0xA9] = turnToObjectOp;
    t[0xAA] = t[0xAC] = animationSetOp;
    t[0xAB] = playPatternOnceOp;
    for (int op : {0xAD, 0xB9, 0xBA, 0xBC, 0xBD}) t[op] = waitCountOp;
    for (int op : {0xAE, 0xB3, 0xB4}) t[op] = animationModeOp;
    t[0xB5] = t[0xB6] = startApproachOp;
    t[0xB7] = waitPatternShownOp;
    t[0x81] = partySpriteOp;
    t[0x82] = npcSpriteOp;
    t[0x83] = npcSpriteSecondSetOp;
    t[0x33] = spritePaletteRowOp;
    t[0x2E] = mapPaletteChannelOp;
    t[0x86] = stopPaletteChannelsOp;
    t[0x88] = objectPaletteChannelOp;
    return t;
}

// Being constexpr, the table is ready before any run-time initialisation, and an index outside
// 0-255 in the builder fails to compile instead of writing past the array.
constexpr std::array<AtelHandler, 256> kAtelHandlers = buildAtelTable();

}  // namespace

// The mask keeps the index inside the 256 entries whatever int comes in: 0x1D8 finds battleOp at
// 0xD8, and -1 finds the entry of 0xFF.
AtelHandler atelHandler(int opcode) { return kAtelHandlers[static_cast<size_t>(opcode & 0xFF)]; }
