// A field context with an event script of the test's own in the memory
// image: the script is written as assembler rows, starting with the
// function tables ("obj" rows list the entry labels of an object's
// functions 0, 1, 2 ...), and positions count from the first table byte.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelScript.h"
#include "tests/field/FieldTestWork.h"
#include "tests/support/ScriptAssembler.h"

namespace ateltest {

inline const scriptasm::OpcodeTable& opcodes() {
    using scriptasm::Operand;
    static const scriptasm::OpcodeTable table = [] {
        const Operand b = Operand::kByte;
        const Operand w = Operand::kWord;
        const Operand d = Operand::kBranch8;
        scriptasm::OpcodeTable t;
        t.branchBase = scriptasm::BranchBase::kOperand;
        t.opcodes = {
            {"ret", {0x00}, {}},
            {"call", {0x02}, {b, b}},
            {"call_free", {0x03}, {b, b}},
            {"call_wait", {0x04}, {b, b}},
            {"call_slot", {0x05}, {b, b}},
            {"refuse", {0x08}, {}},
            {"accept", {0x09}, {}},
            {"jump", {0x10}, {d}},
            {"back", {0x11}, {b}},
            {"cmp", {0x12}, {b, b, b, d}},
            {"cmp16", {0x13}, {b, w, b, d}},
            {"result", {0x19}, {b}},
            {"result_ne", {0x1A}, {b, d}},
            {"set", {0x4F}, {b, b}},
            {"set16", {0x50}, {w, b}},
            {"add", {0x5B}, {b, b}},
            {"inc", {0x71}, {b}},
            {"yield", {0xB1}, {}},
            {"halt", {0xB2}, {}},
            {"wait4", {0xB9}, {}},
            {"force_ret", {0xBF}, {b}},
            {"change_map", {0xE1}, {w, b, b, b}},
            {"jump_keep", {0xF7}, {d}},
            {"budget", {0xFC}, {b}},
            {"special", {0xFF}, {b}},
        };
        return t;
    }();
    return table;
}

// "obj a b c" -> the 32-byte function table row of one object.
inline std::string objectRow(const std::vector<std::string>& entries) {
    std::string row = ".dw";
    for (size_t f = 0; f < static_cast<size_t>(atelscript::kFunctions); ++f) {
        row += ' ';
        row += f < entries.size() ? entries[f] : "0";
    }
    return row + "\n";
}

class AtelFixture : public ::testing::Test {
public:
    void SetUp() override {
        state = std::make_unique<fieldtest::FieldTestWork>();
        context = std::make_unique<FieldContext>(state->image, state->work.get());
        interp = &context->atel();
        play().opcodeBudget = AtelInterpreter::kDefaultBudget;
    }
    void TearDown() override {
        interp = nullptr;
        context.reset();
        state.reset();
    }

    // Assembles the tables and code and loads them with `objects` objects.
    scriptasm::Script load(int objects, const std::vector<std::vector<std::string>>& tables, const std::string& code) {
        std::string source;
        for (const auto& entries : tables) source += objectRow(entries);
        source += code;
        scriptasm::Script script = scriptasm::assemble(opcodes(), source);
        EXPECT_TRUE(script.ok()) << script.error;
        std::vector<uint8_t> file{static_cast<uint8_t>(objects)};
        file.insert(file.end(), script.bytes.begin(), script.bytes.end());
        atelscript::copyScript(*state->image, file.data(), file.size());
        return script;
    }

    // Loads a one-object script whose main code is `bytes` (a .db row), runs
    // exactly that opcode and returns how far the object moved on.
    // `before` runs after the start-up, which resets records and variables.
    int runOne(const std::string& bytes, const std::function<void()>& before = {}) {
        load(1, {{"start"}}, "start: ret\n .db " + bytes + "\n halt\n");
        EXPECT_EQ(interp->initObjects(), kAtelRun);
        if (before) before();
        const int at = pos(0);
        play().opcodeBudget = 1;
        EXPECT_EQ(interp->runObject(0), kAtelRun);
        return pos(0) - at;
    }

    PlayData& play() { return state->work->playData; }
    CommonData& common() { return state->work->commonData; }
    AtelObject& obj(int index) { return common().fieldObjects[index]; }
    int32_t var(int v) { return play().vars[512 + 2 * v]; }
    int32_t pos(int index) { return obj(index).v[atelword::kScriptPos]; }

    std::unique_ptr<fieldtest::FieldTestWork> state;
    std::unique_ptr<FieldContext> context;
    AtelInterpreter* interp = nullptr;  // the context's own
};

}  // namespace ateltest
