// The memory-window opcodes 0x48-0x4E: variables and constants to and from
// console data through window t, byte i.
#include <algorithm>

#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMemoryWindows.h"
#include "field/script/ops/AtelOps.h"

namespace atelops {

namespace {
constexpr int kCopyPartyOrderEntries = 9;
constexpr int kCopyHeaderBytes = 5;  // 0x4E, t, i, and the u16 count
constexpr int kCopyCountBias = 2;    // the count includes two bytes of its own
}  // namespace

void windowByteToVariableOp(AtelInterpreter& in) {
    using atelwindow::Access;
    in.setVariable(in.operandByte(3), atelwindow::read(in, in.operandByte(1), in.operandByte(2), false, Access::kByteRead48));
    in.advance(4);
}

void windowWordToVariableOp(AtelInterpreter& in) {
    using atelwindow::Access;
    in.setVariable16(in.operandByte(3), atelwindow::read(in, in.operandByte(1), in.operandByte(2), true, Access::kRead));
    in.advance(4);
}

void constantToWindowByteOp(AtelInterpreter& in) {
    atelwindow::write(in, in.operandByte(1), in.operandByte(2), false, in.operandByte(3), atelwindow::Access::kByteWrite4A);
    in.advance(4);
}

void constantToWindowWordOp(AtelInterpreter& in) {
    atelwindow::write(in, in.operandByte(1), in.operandByte(2), true, in.operandWord(3), atelwindow::Access::kWordWrite4B);
    in.advance(5);
}

void variableToWindowByteOp(AtelInterpreter& in) {
    atelwindow::write(in, in.operandByte(1), in.operandByte(2), false, in.variable(in.operandByte(3)),
                      atelwindow::Access::kByteWrite4C);
    in.advance(4);
}

void variableToWindowWordOp(AtelInterpreter& in) {
    atelwindow::write(in, in.operandByte(1), in.operandByte(2), true, in.variable16(in.operandByte(3)),
                      atelwindow::Access::kWordWrite4D);
    in.advance(4);
}

// Window 45 only: party order entries from i on take the inline bytes;
// entries past the ninth are not written. A count below 2 carries no bytes.
void copyToWindowOp(AtelInterpreter& in) {
    const int window = in.operandByte(1);
    const int first = in.operandByte(2);
    const int bytes = std::max(0, in.operandWord(3) - kCopyCountBias);
    if (window == atelwindow::kPartyOrderWindow) {
        for (int k = 0; k < bytes && first + k < kCopyPartyOrderEntries; ++k) {
            in.context.playData->partyOrder[first + k] = in.operandByte(kCopyHeaderBytes + k);
        }
    }
    in.advance(kCopyHeaderBytes + bytes);
}

}  // namespace atelops
