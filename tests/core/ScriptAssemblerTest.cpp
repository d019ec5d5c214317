// The script assembler the interpreter tests and seed generators share, and
// the seed corpus helper.
#include "tests/support/ScriptAssembler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/FuzzCorpus.h"
#include "tests/support/ScratchFolder.h"

namespace {

using scriptasm::BranchBase;
using scriptasm::Operand;
using Bytes = std::vector<uint8_t>;

// A made-up interpreter's table with every kind of operand.
scriptasm::OpcodeTable sampleTable(BranchBase base = BranchBase::kNextRow) {
    // Tests change only the branch base; by default a distance counts from the row after the
    // branch. One code, 0xFE 0x10, is two bytes long, and 0x7F is left out so that a row starting
    // with it can stand for an unknown opcode.
    scriptasm::OpcodeTable table;
    table.branchBase = base;
    table.opcodes = {
        {"stop", {0x00}, {}},
        {"wait", {0x01}, {Operand::kByte}},
        {"set_flag", {0x02}, {Operand::kWord, Operand::kByte}},
        {"call", {0x03}, {Operand::kLong}},
        {"jump", {0x04}, {Operand::kWord}},
        {"branch", {0x05}, {Operand::kBranch8}},
        {"branch_far", {0x06}, {Operand::kBranch16}},
        {"ext_show", {0xFE, 0x10}, {Operand::kByte}},
    };
    return table;
}

TEST(ScriptAssemblerTest, RowsBecomeLittleEndianBytes) {
    const scriptasm::Script script = scriptasm::assemble(sampleTable(), R"(
        ; a comment line
        wait 30                  // names with their operands
        set_flag 0x1234, 7
        call $123456
        wait -1                  ; negative values in two's complement
        0x01 5                   ; a known byte takes its own operands
        0x7F 9 0xBEEF:2 1:3      ; an unknown one: 1 byte unless given
        ext_show 2
        .db 1 2, 3
        .dw 0x0102
        .dl 0x030201
        stop
    )");
    ASSERT_TRUE(script.ok()) << script.error;
    // Some rows traced: set_flag gives its code, then the word 0x1234 low byte first as 0x34 0x12,
    // then 7. In the unknown row, 9 has no width and takes 1 byte, 0xBEEF:2 becomes 0xEF 0xBE, and
    // 1:3 is padded to 1 0 0. ext_show puts out both bytes of its code before its operand.
    const Bytes expected = {0x01, 30,   0x02, 0x34, 0x12, 7,    0x03, 0x56, 0x34, 0x12, 0x01, 0xFF, 0x01, 5,
                            0x7F, 9,    0xEF, 0xBE, 1,    0,    0,    0xFE, 0x10, 2,    1,    2,    3,    0x02,
                            0x01, 0x01, 0x02, 0x03, 0x00};
    EXPECT_EQ(script.bytes, expected);
}

TEST(ScriptAssemblerTest, LabelsResolveForwardAndBackward) {
    const scriptasm::Script script = scriptasm::assemble(sampleTable(), R"(
    start:
        jump end
    loop: wait 1
        branch loop
        branch_far end
        .dw start, end
    end:
        stop
    )", 0x8000);
    ASSERT_TRUE(script.ok()) << script.error;
    // Labels are kept as offsets from the start of the script, without the origin. The jump fills
    // bytes 0 to 2, so loop is at 3; the rows after it take 2, 2, 3 and 4 bytes, which puts end at
    // 14. The origin 0x8000 is added only where a label is written as an address, giving 0x800E
    // for end.
    EXPECT_EQ(script.labels.at("start"), 0u);
    EXPECT_EQ(script.labels.at("loop"), 3u);
    EXPECT_EQ(script.labels.at("end"), 14u);
    const Bytes expected = {
        0x04, 0x0E, 0x80,        // jump: the origin plus 14
        0x01, 1,                 // loop
        0x05, 0xFC,              // 3 - 7: back to loop from the next row
        0x06, 0x04, 0x00,        // 14 - 10
        0x00, 0x80, 0x0E, 0x80,  // the two addresses
        0x00,                    // end
    };
    EXPECT_EQ(script.bytes, expected);
}

TEST(ScriptAssemblerTest, BranchDistancesCountFromTheTablesBase) {
    struct Case {
        BranchBase base;
        uint8_t distance;  // of "here: branch here"
    };
    const Case cases[] = {
        {BranchBase::kNextRow, 0xFE},   // back over the 2-byte row
        {BranchBase::kOperand, 0xFF},   // back over the opcode byte
        {BranchBase::kRowStart, 0x00},  // onto itself
    };
    for (const Case& c : cases) {
        // The leading wait fills bytes 0 and 1, so the branch starts at 2, its operand is at 3 and
        // the next row would be at 4. The distances are then 2 - 4 = -2 (0xFE), 2 - 3 = -1 (0xFF)
        // and 2 - 2 = 0. Without that first row, a distance wrongly taken from the start of the
        // script could go unnoticed.
        const scriptasm::Script script = scriptasm::assemble(sampleTable(c.base), "wait 0\nhere: branch here\n");
        ASSERT_TRUE(script.ok()) << script.error;
        EXPECT_EQ(script.bytes, (Bytes{0x01, 0x00, 0x05, c.distance})) << static_cast<int>(c.base);
    }
    // 127 bytes forward is the farthest an 8-bit distance reaches.
    auto forward = [](int gap) {
        // The gap bytes sit between the branch and its label, so with the default base the
        // distance equals gap exactly.
        std::string source = "branch end\n.db";
        for (int i = 0; i < gap; ++i) source += " 0";
        return scriptasm::assemble(sampleTable(), source + "\nend: stop\n");
    };
    const scriptasm::Script farthest = forward(127);
    ASSERT_TRUE(farthest.ok()) << farthest.error;
    EXPECT_EQ(farthest.bytes[1], 0x7F);
    EXPECT_FALSE(forward(128).ok());
}

TEST(ScriptAssemblerTest, FaultsNameTheirLineAndLeaveNoBytes) {
    // Each stop is one byte, so end lies 130 bytes past the row after the branch, just over the
    // signed limit of 127.
    std::string farAway = "branch end\n";
    for (int i = 0; i < 130; ++i) farAway += "stop\n";
    farAway += "end: stop\n";
    struct Case {
        const char* what;
        std::string source;
        uint32_t origin;
        const char* error;
    };
    const Case cases[] = {
        {"unknown name", "stop\njmp 3\n", 0, "line 2: unknown opcode 'jmp'"},
        {"byte too large", "wait 256", 0, "line 1: operand 256 does not fit in 1 byte"},
        {"byte too small", "wait -129", 0, "does not fit in 1 byte"},
        {"word too large", "jump 0x10000", 0, "does not fit in 2 byte"},
        {"long too large", "call 0x1000000", 0, "does not fit in 3 byte"},
        {"raw width too large", "0x7F 300", 0, "does not fit in 1 byte"},
        {"too few operands", "set_flag 1", 0, "'set_flag' takes 2 operand(s), not 1"},
        {"too many operands", "stop 1", 0, "'stop' takes 0 operand(s), not 1"},
        {"undefined label", "\n\njump nowhere", 0, "line 3: label 'nowhere' is not defined"},
        {"label twice", "a: stop\na: stop", 0, "line 2: label 'a' defined twice"},
        {"branch too far", farAway, 0, "line 1: label 'end' is 130 bytes away, too far for a signed 8-bit distance"},
        {"branch to a number", "branch 4", 0, "a branch takes a label"},
        {"address past 16 bits", "jump end\nend: stop", 0xFFFF, "label 'end' at 65538 does not fit in 2 byte"},
        {"bad number", "wait 0x1G", 0, "bad operand '0x1G'"},
        {"opcode byte too large", "0x100", 0, "opcode byte 0x100 is not a byte"},
        {"width on a fixed operand", "wait 1:2", 0, "'wait' fixes the width"},
        {"width not 1 to 3", "0x7F 1:4", 0, "operand width '4' is not 1, 2 or 3"},
        {"bad label", "9lives: stop", 0, "bad label '9lives'"},
    };
    for (const Case& c : cases) {
        const scriptasm::Script script = scriptasm::assemble(sampleTable(), c.source, c.origin);
        EXPECT_FALSE(script.ok()) << c.what;
        EXPECT_NE(script.error.find(c.error), std::string::npos) << c.what << ": " << script.error;
        EXPECT_TRUE(script.bytes.empty()) << c.what;
    }
}

TEST(ScriptAssemblerTest, ABrokenTableIsRefused) {
    struct Case {
        const char* what;
        std::vector<scriptasm::Opcode> opcodes;
        const char* error;
    };
    // Each table breaks a single rule: the doubled name has two different codes, and the doubled
    // code has two different names, so one check cannot hide the other.
    const Case cases[] = {
        {"name twice", {{"stop", {0}, {}}, {"stop", {1}, {}}}, "'stop' twice"},
        {"code twice", {{"stop", {0}, {}}, {"end", {0}, {}}}, "the code of 'end' twice"},
        {"no code", {{"stop", {}, {}}}, "'stop' has no code"},
        {"bad name", {{"two words", {0}, {}}}, "bad name 'two words'"},
    };
    for (const Case& c : cases) {
        scriptasm::OpcodeTable table;
        table.opcodes = c.opcodes;
        // The source is empty, so the error can come only from the table. A table is therefore
        // checked even when no row uses it.
        const scriptasm::Script script = scriptasm::assemble(table, "");
        EXPECT_NE(script.error.find(c.error), std::string::npos) << c.what << ": " << script.error;
    }
}

// A seed generator's round: a missing seed is reported, written on request,
// then found in step; a changed seed is reported as out of date.
TEST(FuzzCorpusTest, SeedsAreCheckedOrWritten) {
    testsupport::ScratchFolder folder;
    // The test does not create this folder itself; the requested write further down has to succeed
    // all the same.
    const std::filesystem::path dir = std::filesystem::path(folder.path()) / "corpus" / "SampleScriptFuzz";
    const scriptasm::Script seed = scriptasm::assemble(sampleTable(), "top: wait 1\nbranch top\n");
    ASSERT_TRUE(seed.ok()) << seed.error;

    const char* saved = std::getenv("MERIDIAN_WRITE_CORPUS");
    // The value is copied because setenv and unsetenv may invalidate the text getenv points to.
    // Afterwards the pointer is only compared with null. The checks up to the restore are EXPECT
    // ones: a failing ASSERT would return early and leave the variable changed for later tests.
    const std::string savedValue = saved != nullptr ? saved : "";
    // A value set by the caller's environment would make the first call write the seed instead of
    // reporting it.
    unsetenv("MERIDIAN_WRITE_CORPUS");
    EXPECT_NE(fuzzcorpus::syncCorpusFile(dir, "loop", seed.bytes).find("is missing"), std::string::npos);
    setenv("MERIDIAN_WRITE_CORPUS", "1", 1);
    EXPECT_EQ(fuzzcorpus::syncCorpusFile(dir, "loop", seed.bytes), "");
    unsetenv("MERIDIAN_WRITE_CORPUS");
    EXPECT_EQ(folder.read("corpus/SampleScriptFuzz/loop"), seed.bytes);
    // No temporary file may stay behind in the corpus, where it could be taken for another seed.
    EXPECT_FALSE(std::filesystem::exists(dir / "loop.tmp"));
    EXPECT_EQ(fuzzcorpus::syncCorpusFile(dir, "loop", seed.bytes), "");
    // With the variable unset, a difference is reported and not written over.
    EXPECT_NE(fuzzcorpus::syncCorpusFile(dir, "loop", Bytes{1, 2}).find("out of date"), std::string::npos);
    // If the variable was not set at the start, the last unsetenv has already put things back.
    if (saved != nullptr) setenv("MERIDIAN_WRITE_CORPUS", savedValue.c_str(), 1);

    std::string error;
    // The name would lead from dir to its parent, so the last check looks for the file there. The
    // empty name is tried without an error pointer, which callers may leave out.
    EXPECT_FALSE(fuzzcorpus::writeCorpusFile(dir, "../escape", seed.bytes, &error));
    EXPECT_NE(error.find("bad seed name"), std::string::npos);
    EXPECT_FALSE(fuzzcorpus::writeCorpusFile(dir, "", seed.bytes));
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape"));
}

}  // namespace
