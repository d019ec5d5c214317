// The special events' command lists as readable rows
// (tests/support/ScriptAssembler.h): the opcode table of the list
// interpreter, and a list assembled at its bank-2 address. A label names
// its address as the lists store it, 0x2000 above the bank-2 address, so
// `jump`, `call` and the loops take labels as they are. Header-only, for
// the event tests and the seed generators.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "event/engine/SpecialEventAddresses.h"
#include "tests/support/ScriptAssembler.h"

namespace eventlist {

using scriptasm::Operand;

// Loop counters 0-6: `loopK limit, target` goes back to target until the
// counter reaches limit; `waitK` does the same and ends the turn, one pass
// a frame. The other commands by the low four bits of 0xA0-0xAF.
inline const scriptasm::OpcodeTable& opcodes() {
    static const scriptasm::OpcodeTable table = [] {
        scriptasm::OpcodeTable t;
        constexpr int kLoopCounters = 7;
        for (int k = 0; k < kLoopCounters; ++k) {
            t.opcodes.push_back({"loop" + std::to_string(k), {static_cast<uint8_t>(0x80 + k)},
                                 {Operand::kWord, Operand::kWord}});
            t.opcodes.push_back({"wait" + std::to_string(k), {static_cast<uint8_t>(0x90 + k)},
                                 {Operand::kWord, Operand::kWord}});
        }
        const Operand w = Operand::kWord;
        const Operand b = Operand::kByte;
        t.opcodes.insert(t.opcodes.end(), {
            {"native", {0xA0}, {w}},            // the native routine of that id
            {"store_byte", {0xA1}, {w, b}},     // engine page offset, byte
            {"store_word", {0xA2}, {w, w}},     // engine page offset, word
            {"call", {0xA3}, {w}},
            {"return", {0xA4}, {}},
            {"wait_stage", {0xA5}, {b}},        // ends the turn until the stage is reached
            {"sound", {0xA6}, {w, w}},          // the four port bytes
            {"remove_frame", {0xA7}, {w}},
            {"add_frame", {0xA8}, {w}},
            {"remove_object", {0xA9}, {w}},
            {"add_object", {0xAA}, {w}},
            {"skip", {0xAB}, {w}},
            {"end_turn", {0xAC}, {}},
            {"jump_end", {0xAD}, {w}},          // jumps and ends the turn
            {"jump", {0xAE}, {w}},
            {"finish", {0xAF}, {}},             // ends the event
        });
        return t;
    }();
    return table;
}

// The list of `source` placed at bank-2 address `bankAddress`.
inline scriptasm::Script assemble(std::string_view source, uint32_t bankAddress) {
    return scriptasm::assemble(opcodes(), source, bankAddress + specialevent::kListAddressBias);
}

}  // namespace eventlist
