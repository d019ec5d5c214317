// Opcodes that keep and test script state: the map's variables, the story
// bytes, the flag entries, the comparisons and the object data reads. All of
// them continue with the next opcode (0xFB keeps the continue flag).
#include <algorithm>

#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/ops/AtelOps.h"

namespace atelops {

namespace {

constexpr int kStoryBytes = 512;        // PlayData ints 0-511 are the story bytes
// Operand 5 with bit 7 clear in its selector names story byte 5. With bit 7 set it names story
// byte 261.
constexpr int kStoryHighHalf = 256;     // bit 7 of a kind or bit operand: story bytes 256-511
constexpr int kPartyOrderEntries = 9;
constexpr int kDataPartySlots = 3;
constexpr int kMapWithSpeedCompare = 434;  // map whose 16-bit not-equal tests look at the mover's speed
constexpr int kSlowMoveSpeed = 10;
constexpr int kSlowCompareValue = 400;
constexpr int kFixedVariable = 100;     // opcode 0xFB's variable
constexpr int kFixedVariableValue = 0x6B;

// Comparison kinds: 0 =, 1 !=, 2 >, 3 <, 4 >=, 5 <=, 6 AND != 0, 7 OR != 0.
bool holds(int32_t value, int32_t k, int kind) {
    switch (kind) {
    case 0: return value == k;
    case 1: return value != k;
    case 2: return value > k;
    case 3: return value < k;
    case 4: return value >= k;
    case 5: return value <= k;
    case 6: return (value & k) != 0;
    case 7: return (value | k) != 0;
    default: return false;
    }
}

// A true condition goes on after the opcode, a false one jumps by the
// displacement at operand `length - 1`.
void branch(AtelInterpreter& in, bool condition, int length) {
    if (condition) {
        in.advance(length);
    } else {
        in.jumpForward(length - 1);
    }
}

PlayData& play(AtelInterpreter& in) { return *in.context.playData; }
CommonData& common(AtelInterpreter& in) { return *in.context.commonData; }

// PlayData int n as scripts address it: the 1,024 play variables; others
// read 0 and take no writes.
int32_t playInt(AtelInterpreter& in, int n) { return n >= 0 && n < PlayData::kVars ? play(in).vars[n] : 0; }
void setPlayInt(AtelInterpreter& in, int n, int32_t value) {
    if (n >= 0 && n < PlayData::kVars) play(in).vars[n] = value;
}

// Story byte n (0-511); a 16-bit bit operation touches n + 1 only for its
// high bits, and only inside the story block.
int storyIndex(int n, int selector) { return (n & 0xFF) + ((selector & 0x80) != 0 ? kStoryHighHalf : 0); }

// Exactly one entry is written: bits 0-7 go to low, bits 8-15 to *high as bit - 8, so bit 11 is
// mask 8 in *high. That pointer must be valid whenever bit is 8 or more. Both paths trim the
// written entry to a byte, dropping anything it held above bit 7.
void changeBit16(int32_t& low, int32_t* high, int bit, bool set) {
    int32_t& entry = bit < 8 ? low : *high;
    const int32_t mask = 1 << (bit & 7);
    entry = set ? ((entry | mask) & 0xFF) : (entry & ~mask & 0xFF);
}

// The object operand of 0x21-0x24: an object, or party slot operand / 2.
int dataTarget(AtelInterpreter& in, bool slot) {
    const int operand = in.operandByte(1);
    if (!slot) return operand;
    const int s = operand >> 1;
    return s < kDataPartySlots ? in.context.playData->partyObjects[s] & 0xFF : kNoObject;
}

}  // namespace

// Bit 7 of the kind byte has no meaning here and is masked off, while compareStoryByteOp uses the
// same bit to choose the story half.
void compareVariableOp(AtelInterpreter& in) {
    branch(in, holds(in.variable(in.operandByte(1)), in.operandByte(2), in.operandByte(3) & 0x7F), 5);
}

void compareVariable16Op(AtelInterpreter& in) {
    const int kind = in.operandByte(4) & 0x7F;
    int32_t k = in.operandWord(2);
    // Only the right-hand side is replaced. On this map, with the current object's speed below 10,
    // a not-equal test asks whether the variable differs from 400, whatever word the script gave.
    // The other kinds keep the script's word.
    if (kind == 1 && play(in).mapId == kMapWithSpeedCompare &&
        in.current().v[atelword::kMoveSpeed] < kSlowMoveSpeed) {
        k = kSlowCompareValue;
    }
    branch(in, holds(in.variable16(in.operandByte(1)), k, kind), 6);
}

void compareVariablesOp(AtelInterpreter& in) {
    branch(in, holds(in.variable(in.operandByte(1)), in.variable(in.operandByte(2)), in.operandByte(3) & 0x7F), 5);
}

void compareVariables16Op(AtelInterpreter& in) {
    const int kind = in.operandByte(3);
    int32_t k = in.variable16(in.operandByte(2));
    // The same substitution as in compareVariable16Op, but here 400 stands in for the second
    // variable's value. That variable itself is not changed.
    if (kind == 1 && play(in).mapId == kMapWithSpeedCompare &&
        in.current().v[atelword::kMoveSpeed] < kSlowMoveSpeed) {
        k = kSlowCompareValue;
    }
    branch(in, holds(in.variable16(in.operandByte(1)), k, kind), 5);
}

// The kind byte carries two things: bit 7 picks the story half and the low seven bits the
// comparison. Kind 0x82 with operand 3 tests whether story byte 259 is greater than the constant.
void compareStoryByteOp(AtelInterpreter& in) {
    const int kind = in.operandByte(3);
    const int32_t value = play(in).vars[storyIndex(in.operandByte(1), kind)];
    branch(in, holds(value, in.operandByte(2), kind & 0x7F), 5);
}

void compareFlagOp(AtelInterpreter& in) {
    branch(in, holds(common(in).flagEntry(in.operandByte(1)), in.operandByte(2), in.operandByte(3) & 0x7F), 5);
}

// The sense is opposite to branch(): a true condition jumps by the displacement at operand 2, and
// a false one falls through. Only the low byte of the story value takes part.
void storyAtLeastOp(AtelInterpreter& in) {
    if ((play(in).vars[0] & 0xFF) >= in.operandByte(1)) {
        in.jumpForward(2);
    } else {
        in.advance(3);
    }
}

// The value is kept on the current object, where resultDiffersOp finds it, so one load can serve
// several tests in a row.
void loadResultOp(AtelInterpreter& in) {
    in.current().v[atelword::kResultValue] = in.variable(in.operandByte(1)) & 0xFFFF;
    in.advance(2);
}

// Jumps on a difference and goes on when equal. Only the low byte is compared, so a stored 0x0105
// equals operand 5. The stored result stays unchanged for the next test.
void resultDiffersOp(AtelInterpreter& in) {
    if ((in.current().v[atelword::kResultValue] & 0xFF) != in.operandByte(1)) {
        in.jumpForward(2);
    } else {
        in.advance(3);
    }
}

// Fills the same field as loadResultOp, but from a play variable named by a word. An index past
// the play variables loads 0.
void loadResultPlayOp(AtelInterpreter& in) {
    in.current().v[atelword::kResultValue] = playInt(in, in.operandWord(1)) & 0xFFFF;
    in.advance(3);
}

void leaderCharacterOp(AtelInterpreter& in) {
    in.setVariable(in.operandByte(1), play(in).partyOrder[0]);
    in.advance(2);
}

namespace {
// A target with bit 7 set is no object, so it must not reach in.object(). Both variables are still
// written then, with 0.
void tileOf(AtelInterpreter& in, int target) {
    int32_t x = 0;
    int32_t y = 0;
    if ((target & 0x80) == 0) {
        x = in.object(target).v[atelword::kTileX];
        y = in.object(target).v[atelword::kTileY];
    }
    in.setVariable(in.operandByte(2), x);
    in.setVariable(in.operandByte(3), y);
    in.advance(4);
}
// Unlike tileOf, a missing object leaves the script's variable at its old value.
void directionOf(AtelInterpreter& in, int target) {
    if ((target & 0x80) == 0) in.setVariable(in.operandByte(2), in.object(target).v[atelword::kDirection]);
    in.advance(3);
}
}  // namespace

void objectTileOp(AtelInterpreter& in) { tileOf(in, dataTarget(in, false)); }
void slotTileOp(AtelInterpreter& in) { tileOf(in, dataTarget(in, true)); }
void objectDirectionOp(AtelInterpreter& in) { directionOf(in, dataTarget(in, false)); }
void slotDirectionOp(AtelInterpreter& in) { directionOf(in, dataTarget(in, true)); }

// The value is the first operand and the flag index the second. The set and copy opcodes below
// also put the source first and the destination last.
void setFlagOp(AtelInterpreter& in) {
    common(in).flagEntry(in.operandByte(2)) = in.operandByte(1);
    in.advance(3);
}

void flagFromVariableOp(AtelInterpreter& in) {
    common(in).flagEntry(in.operandByte(2)) = in.variable(in.operandByte(1));
    in.advance(3);
}

void variableFromFlagOp(AtelInterpreter& in) {
    in.setVariable(in.operandByte(2), common(in).flagEntry(in.operandByte(1)));
    in.advance(3);
}

// The low four bits of operand 1 number a bit across two neighbouring entries. Bit 12 is bit 4 of
// entry i + 1, and entry i is then left alone.
void setFlagBitOp(AtelInterpreter& in) {
    const int i = in.operandByte(2);
    changeBit16(common(in).flagEntry(i), &common(in).flagEntry(i + 1), in.operandByte(1) & 15, true);
    in.advance(3);
}

void clearFlagBitOp(AtelInterpreter& in) {
    const int i = in.operandByte(2);
    changeBit16(common(in).flagEntry(i), &common(in).flagEntry(i + 1), in.operandByte(1) & 15, false);
    in.advance(3);
}

void setVariableOp(AtelInterpreter& in) {
    in.setVariable(in.operandByte(2), in.operandByte(1));
    in.advance(3);
}

void setVariable16Op(AtelInterpreter& in) {
    in.setVariable16(in.operandByte(3), in.operandWord(1));
    in.advance(4);
}

void copyVariableOp(AtelInterpreter& in) {
    in.setVariable(in.operandByte(2), in.variable(in.operandByte(1)));
    in.advance(3);
}

void copyVariable16Op(AtelInterpreter& in) {
    in.setVariable16(in.operandByte(2), in.variable16(in.operandByte(1)));
    in.advance(3);
}

void variableFromPlayOp(AtelInterpreter& in) {
    in.setVariable(in.operandByte(3), playInt(in, in.operandWord(1)));
    in.advance(4);
}

// The low byte comes first: play variables holding 0x34 and 0x12 give 0x1234. Each is cut to a
// byte so that larger contents can't spill into the other half.
void variable16FromPlayOp(AtelInterpreter& in) {
    const int n = in.operandWord(1);
    in.setVariable16(in.operandByte(3), (playInt(in, n) & 0xFF) | ((playInt(in, n + 1) & 0xFF) << 8));
    in.advance(4);
}

void variableFromStoryOp(AtelInterpreter& in) {
    in.setVariable(in.operandByte(1), play(in).vars[0]);
    in.advance(2);
}

// A write outside the play variables is dropped, but the script still moves on past the operands.
void setPlayOp(AtelInterpreter& in) {
    setPlayInt(in, in.operandWord(2), in.operandByte(1));
    in.advance(4);
}

void playFromVariableOp(AtelInterpreter& in) {
    setPlayInt(in, in.operandWord(2), in.variable(in.operandByte(1)));
    in.advance(4);
}

// Splits the value in the order variable16FromPlayOp joins it, so each play variable receives one
// byte.
void playFromVariable16Op(AtelInterpreter& in) {
    const int n = in.operandWord(2);
    const int32_t value = in.variable16(in.operandByte(1));
    setPlayInt(in, n, value & 0xFF);
    setPlayInt(in, n + 1, (value >> 8) & 0xFF);
    in.advance(4);
}

// This is the same story value that storyAtLeastOp tests and variableFromStoryOp reads.
void setStoryOp(AtelInterpreter& in) {
    play(in).vars[0] = in.operandByte(1);
    in.advance(2);
}

// The sum goes to setVariable() untrimmed, as do the results of the other arithmetic opcodes. No
// handler here checks for overflow or a negative result.
void addConstantOp(AtelInterpreter& in) {
    const int v = in.operandByte(2);
    in.setVariable(v, in.variable(v) + in.operandByte(1));
    in.advance(3);
}

void subtractConstantOp(AtelInterpreter& in) {
    const int v = in.operandByte(2);
    in.setVariable(v, in.variable(v) - in.operandByte(1));
    in.advance(3);
}

void addVariableOp(AtelInterpreter& in) {
    const int v = in.operandByte(2);
    in.setVariable(v, in.variable(v) + in.variable(in.operandByte(1)));
    in.advance(3);
}

void subtractVariableOp(AtelInterpreter& in) {
    const int v = in.operandByte(2);
    in.setVariable(v, in.variable(v) - in.variable(in.operandByte(1)));
    in.advance(3);
}

void addVariable16Op(AtelInterpreter& in) {
    const int v = in.operandByte(2);
    in.setVariable16(v, in.variable16(v) + in.variable16(in.operandByte(1)));
    in.advance(3);
}

void subtractConstant16Op(AtelInterpreter& in) {
    const int v = in.operandByte(3);
    in.setVariable16(v, in.variable16(v) - in.operandWord(1));
    in.advance(4);
}

// The bit number wraps at 8, so operand 9 sets bit 1 of the same variable. It does not carry into
// the next one as the flag and story bit opcodes do.
void setVariableBitOp(AtelInterpreter& in) {
    const int v = in.operandByte(2);
    in.setVariable(v, in.variable(v) | (1 << (in.operandByte(1) & 7)));
    in.advance(3);
}

void clearVariableBitOp(AtelInterpreter& in) {
    const int v = in.operandByte(2);
    in.setVariable(v, in.variable(v) & ~(1 << (in.operandByte(1) & 7)));
    in.advance(3);
}

namespace {
// Operand 1 serves twice: bit 7 picks the story half and the low four bits the bit number. With b
// = 0x8A and operand 2 = 5, n is 261 and bit 10 lands as bit 2 of story byte 262. The neighbour
// may cross the halves, as from 255 to 256.
void changeStoryBit(AtelInterpreter& in, bool set) {
    const int b = in.operandByte(1);
    const int n = storyIndex(in.operandByte(2), b);
    int32_t* vars = play(in).vars;
    int32_t spare = 0;  // a high bit of story byte 511 has no byte after it
    changeBit16(vars[n], n + 1 < kStoryBytes ? &vars[n + 1] : &spare, b & 15, set);
    in.advance(3);
}
}  // namespace

void setStoryBitOp(AtelInterpreter& in) { changeStoryBit(in, true); }
void clearStoryBitOp(AtelInterpreter& in) { changeStoryBit(in, false); }

void andConstantOp(AtelInterpreter& in) {
    const int v = in.operandByte(2);
    in.setVariable(v, in.variable(v) & in.operandByte(1));
    in.advance(3);
}

void orConstantOp(AtelInterpreter& in) {
    const int v = in.operandByte(2);
    in.setVariable(v, in.variable(v) | in.operandByte(1));
    in.advance(3);
}

void xorConstantOp(AtelInterpreter& in) {
    const int v = in.operandByte(2);
    in.setVariable(v, in.variable(v) ^ in.operandByte(1));
    in.advance(3);
}

// A count of 0 clears the variable instead of leaving it unchanged, and so does 8 or more.
// Otherwise the low byte is shifted: 0x90 by 4 gives 9.
void shiftRightOp(AtelInterpreter& in) {
    const int n = in.operandByte(1);
    const int v = in.operandByte(2);
    in.setVariable(v, n == 0 || n >= 8 ? 0 : (in.variable(v) & 0xFF) >> n);
    in.advance(3);
}

// A position of 9 or more would read past the order table, so it stores 0 instead.
void partyOrderOp(AtelInterpreter& in) {
    const int n = in.operandByte(1);
    in.setVariable(in.operandByte(2), n < kPartyOrderEntries ? play(in).partyOrder[n] : 0);
    in.advance(3);
}

void incrementOp(AtelInterpreter& in) {
    const int v = in.operandByte(1);
    in.setVariable(v, in.variable(v) + 1);
    in.advance(2);
}

void increment16Op(AtelInterpreter& in) {
    const int v = in.operandByte(1);
    in.setVariable16(v, in.variable16(v) + 1);
    in.advance(2);
}

void decrementOp(AtelInterpreter& in) {
    const int v = in.operandByte(1);
    in.setVariable(v, in.variable(v) - 1);
    in.advance(2);
}

void variable16FromFlagsOp(AtelInterpreter& in) {
    const int i = in.operandByte(1);
    in.setVariable16(in.operandByte(2),
                     (common(in).flagEntry(i) & 0xFF) | ((common(in).flagEntry(i + 1) & 0xFF) << 8));
    in.advance(3);
}

void setOneOp(AtelInterpreter& in) {
    in.setVariable(in.operandByte(1), 1);
    in.advance(2);
}

void setOne16Op(AtelInterpreter& in) {
    in.setVariable16(in.operandByte(1), 1);
    in.advance(2);
}

void setZeroOp(AtelInterpreter& in) {
    in.setVariable(in.operandByte(1), 0);
    in.advance(2);
}

// The counterpart of variable16FromFlagsOp: 0x1234 puts 0x34 in entry i and 0x12 in entry i + 1.
void flagsFromVariable16Op(AtelInterpreter& in) {
    const int i = in.operandByte(2);
    const int32_t value = in.variable16(in.operandByte(1));
    common(in).flagEntry(i) = value & 0xFF;
    common(in).flagEntry(i + 1) = (value >> 8) & 0xFF;
    in.advance(3);
}

// The index moves before the read and wraps from 255 to 0, so the draws walk the 256 table entries
// in a fixed order. Because the position is kept in PlayData, restoring the same index gives the
// same sequence again.
void randomOp(AtelInterpreter& in) {
    int32_t& index = play(in).fieldRandomIndex;
    index = (index + 1) & 0xFF;
    in.setVariable(in.operandByte(1), common(in).randomTable[index]);
    in.advance(2);
}

// The opcode has no operands, so the next one is a single byte on. Setting next directly, as
// partySpriteOp does, avoids advance() and with it any change to the continue flag.
void fixedVariableOp(AtelInterpreter& in) {
    in.setVariable(kFixedVariable, kFixedVariableValue);
    in.next = static_cast<uint16_t>(in.position + 1);
}

}  // namespace atelops
