// Opcode handlers of the event-script interpreter, by family. Only the
// handler table and the interpreter's tests include this.
#pragma once

// Declares the handlers that the dispatch table stores by opcode, so they all share one signature:
// the interpreter comes in by reference and nothing is returned. The outcome lies in the state a
// handler leaves behind, above all the script position. A handler moves past its own operands,
// jumps, or stays on its opcode to run again next turn; one that does none of these is run again
// at the same place. The forward declaration is enough here because the interpreter is only passed
// by reference.
class AtelInterpreter;

namespace atelops {

// Calls, levels, jumps, yields and budget (AtelControlOps.cpp).
void returnOp(AtelInterpreter& in);
void callOp(AtelInterpreter& in);
void callWhenFreeOp(AtelInterpreter& in);
void callAndWaitOp(AtelInterpreter& in);
void refuseCallsOp(AtelInterpreter& in);
void acceptCallsOp(AtelInterpreter& in);
void jumpForwardOp(AtelInterpreter& in);
void jumpBackOp(AtelInterpreter& in);
void stepValueOp(AtelInterpreter& in);
// The number in the name counts the operand bytes without the opcode: 0xA2 is 7 bytes long in the
// length table, 1 + 6, and 0xBE, the opcode of skipSevenOp, is 8, 1 + 7.
void skipSixOp(AtelInterpreter& in);
void skipSevenOp(AtelInterpreter& in);
void yieldOp(AtelInterpreter& in);
void haltOp(AtelInterpreter& in);
void forceReturnOp(AtelInterpreter& in);
void jumpKeepOp(AtelInterpreter& in);
void raiseBudgetOp(AtelInterpreter& in);
void unhandledOp(AtelInterpreter& in);
// Opcodes of the families that are not translated yet: those of a fixed
// length are passed over and end the turn, the others stay on themselves
// like an unhandled opcode.
void pendingOp(AtelInterpreter& in);

// Variables, story bytes, flags, comparisons (AtelVariableOps.cpp).
void compareVariableOp(AtelInterpreter& in);
void compareVariable16Op(AtelInterpreter& in);
void compareVariablesOp(AtelInterpreter& in);
void compareVariables16Op(AtelInterpreter& in);
void compareStoryByteOp(AtelInterpreter& in);
void compareFlagOp(AtelInterpreter& in);
void storyAtLeastOp(AtelInterpreter& in);
void loadResultOp(AtelInterpreter& in);
void resultDiffersOp(AtelInterpreter& in);
void loadResultPlayOp(AtelInterpreter& in);
void leaderCharacterOp(AtelInterpreter& in);
void objectTileOp(AtelInterpreter& in);
void slotTileOp(AtelInterpreter& in);
void objectDirectionOp(AtelInterpreter& in);
void slotDirectionOp(AtelInterpreter& in);
void setFlagOp(AtelInterpreter& in);
void flagFromVariableOp(AtelInterpreter& in);
void variableFromFlagOp(AtelInterpreter& in);
void setFlagBitOp(AtelInterpreter& in);
void clearFlagBitOp(AtelInterpreter& in);
void setVariableOp(AtelInterpreter& in);
// A 16-bit constant takes one more script byte than an 8-bit one, so 0x50 is 4 bytes long where
// 0x4F is 3. The copies between variables, 0x51 and 0x52, are both 3.
void setVariable16Op(AtelInterpreter& in);
void copyVariableOp(AtelInterpreter& in);
void copyVariable16Op(AtelInterpreter& in);
void variableFromPlayOp(AtelInterpreter& in);
void variable16FromPlayOp(AtelInterpreter& in);
void variableFromStoryOp(AtelInterpreter& in);
void setPlayOp(AtelInterpreter& in);
void playFromVariableOp(AtelInterpreter& in);
void playFromVariable16Op(AtelInterpreter& in);
void setStoryOp(AtelInterpreter& in);
void addConstantOp(AtelInterpreter& in);
void subtractConstantOp(AtelInterpreter& in);
void addVariableOp(AtelInterpreter& in);
void subtractVariableOp(AtelInterpreter& in);
void addVariable16Op(AtelInterpreter& in);
void subtractConstant16Op(AtelInterpreter& in);
void setVariableBitOp(AtelInterpreter& in);
void clearVariableBitOp(AtelInterpreter& in);
void setStoryBitOp(AtelInterpreter& in);
void clearStoryBitOp(AtelInterpreter& in);
void andConstantOp(AtelInterpreter& in);
void orConstantOp(AtelInterpreter& in);
void xorConstantOp(AtelInterpreter& in);
void shiftRightOp(AtelInterpreter& in);
void partyOrderOp(AtelInterpreter& in);
void incrementOp(AtelInterpreter& in);
void increment16Op(AtelInterpreter& in);
void decrementOp(AtelInterpreter& in);
void variable16FromFlagsOp(AtelInterpreter& in);
void setOneOp(AtelInterpreter& in);
void setOne16Op(AtelInterpreter& in);
void setZeroOp(AtelInterpreter& in);
void flagsFromVariable16Op(AtelInterpreter& in);
void randomOp(AtelInterpreter& in);
void fixedVariableOp(AtelInterpreter& in);

// Messages, choices and scene reports (AtelMessageOps.cpp).
void messageOp(AtelInterpreter& in);
// Its three opcodes are 4 bytes long, one more than the 3 of the messageOp opcodes, so the two
// groups cannot trade bytes without a change of length.
void choiceOp(AtelInterpreter& in);
void messageFileOp(AtelInterpreter& in);
void noMessageJumpOp(AtelInterpreter& in);
// 0xC5 takes 2 or 3 bytes, which is why the length table gives 0 for it and the handler has to
// settle the length itself.
void sceneReportOp(AtelInterpreter& in);

// Button tests (AtelButtonOps.cpp).
void anyButtonOp(AtelInterpreter& in);
void panelButtonOp(AtelInterpreter& in);
void dashOp(AtelInterpreter& in);
void touchConfirmOp(AtelInterpreter& in);
void touchTestOp(AtelInterpreter& in);

// Memory windows (AtelWindowOps.cpp).
void windowByteToVariableOp(AtelInterpreter& in);
void windowWordToVariableOp(AtelInterpreter& in);
void constantToWindowByteOp(AtelInterpreter& in);
void constantToWindowWordOp(AtelInterpreter& in);
void variableToWindowByteOp(AtelInterpreter& in);
void variableToWindowWordOp(AtelInterpreter& in);
// The one opcode of this family without a fixed length: 0x4E has 0 in the length table, while
// 0x48-0x4D take 4 bytes, or 5 for the word constant of 0x4B.
void copyToWindowOp(AtelInterpreter& in);

// Party bodies (AtelPartyBodyOps.cpp).
void partyBodyOp(AtelInterpreter& in);
// Serves 0xAF, which is 2 bytes long, and 0xB0, which is 1, and ends the turn after either. It
// passes on the operand masked with 0x7E, the same value partyBodyOp stored as the member's
// object, so that binding has to come first.
void partyBodyStepOp(AtelInterpreter& in);

}  // namespace atelops
