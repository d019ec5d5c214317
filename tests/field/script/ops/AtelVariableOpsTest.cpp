// The variable, story-byte, flag and comparison opcodes, one opcode a case:
// the state before, the position the object goes on at, and the state after.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/state/CommonData.h"
#include "tests/field/AtelScriptFixture.h"

namespace {

using ateltest::AtelFixture;

// Runs single opcodes from a table and checks where the object goes on and what state is left.
// Each row is assembled into a tiny script on a fresh fixture, its before step sets the operands,
// one opcode runs, then the position and the after step are checked. The helpers write script
// variables straight into the play state, bypassing the opcodes under test. Variable v has its low
// byte at vars[512 + 2v] and its high byte one entry on.
class AtelVariableOpsTest : public AtelFixture {
public:
    void setVar(int v, int value) { play().vars[512 + 2 * v] = value; }
    // Fills both entries, low byte first: 0x1233 in variable 2 puts 0x33 in vars[516] and 0x12 in
    // vars[517]. setVar leaves the high entry as it was.
    void setVar16(int v, int value) {
        play().vars[512 + 2 * v] = value & 0xFF;
        play().vars[513 + 2 * v] = (value >> 8) & 0xFF;
    }
    int var16(int v) { return var(v) | (play().vars[513 + 2 * v] << 8); }
};

struct OpCase {
    const char* name;
    const char* bytes;  // one opcode as a .db row
    std::function<void(AtelVariableOpsTest&)> before;
    // A taken jump counts from the displacement byte itself. In a 0x12 row that byte is at offset
    // 4, so displacement 9 gives 4 + 9 = 13; when no jump is taken the advance is the opcode's
    // length, 5.
    int advance;  // where the object goes on, from the opcode
    std::function<void(AtelVariableOpsTest&)> after;
};

TEST_F(AtelVariableOpsTest, OpcodesByTable) {
    using T = AtelVariableOpsTest;
    // Stands in for a before step with nothing to set, or for an after step where the position
    // alone is the result.
    const auto none = [](T&) {};
    const OpCase cases[] = {
        {"cmp equal holds", "0x12 1 5 0 9", [](T& t) { t.setVar(1, 5); }, 5, none},
        {"cmp equal fails: jump from the displacement", "0x12 1 5 0 9", [](T& t) { t.setVar(1, 4); }, 4 + 9, none},
        {"cmp kind above 7 jumps", "0x12 1 5 9 9", [](T& t) { t.setVar(1, 5); }, 13, none},
        {"cmp kind bit 7 ignored", "0x12 1 5 0x82 9", [](T& t) { t.setVar(1, 6); }, 5, none},
        {"cmp16 below", "0x13 2 0x34 0x12 3 9", [](T& t) { t.setVar16(2, 0x1233); }, 6, none},
        {"cmp16 kind 1 on map 434 with a slow mover compares 400", "0x13 2 0x10 0 1 9",
         [](T& t) {
             // The operand bytes spell 16, but with this map and speed the variable is compared
             // with 400. It holds 400, so the comparison fails and the jump is taken.
             t.play().mapId = 434;
             t.obj(0).v[atelword::kMoveSpeed] = 9;
             t.setVar16(2, 400);
         },
         5 + 9, none},
        {"cmp16 vars kind used whole", "0x15 1 2 0x80 9", [](T& t) { t.setVar16(1, 3); t.setVar16(2, 3); }, 4 + 9, none},
        {"story byte high half", "0x16 3 7 0x80 9", [](T& t) { t.play().vars[259] = 7; }, 5, none},
        {"flag entry compare", "0x6E 4 2 6 9", [](T& t) { t.common().flagEntry(4) = 3; }, 5, none},
        {"story progress at least jumps", "0x18 4 9", [](T& t) { t.play().vars[0] = 4; }, 2 + 9, none},
        {"result differs jumps", "0x19 5", [](T& t) { t.setVar(5, 3); }, 2,
         [](T& t) { EXPECT_EQ(t.obj(0).v[atelword::kResultValue], 3); }},
        {"set bit 12 of a 16-bit flag entry", "0x45 12 6", none, 3,
         [](T& t) {
             // Bit 12 falls in the second byte of the pair: 12 - 8 = 4, and 1 << 4 is 0x10.
             EXPECT_EQ(t.common().flagEntry(6), 0);
             EXPECT_EQ(t.common().flagEntry(7), 0x10);
         }},
        {"clear bit 3 only", "0x46 3 6", [](T& t) { t.common().flagEntry(6) = 0xFF; t.common().flagEntry(7) = 0xFF; }, 3,
         [](T& t) {
             // Bit 3 is 0x08, so 0xFF becomes 0xF7 and the high byte keeps all its bits.
             EXPECT_EQ(t.common().flagEntry(6), 0xF7);
             EXPECT_EQ(t.common().flagEntry(7), 0xFF);
         }},
        {"flag entry past the block takes no write", "0x3A 9 200", none, 3,
         [](T& t) { EXPECT_EQ(t.common().flagEntry(200), 0); }},
        {"add wraps at 8 bits", "0x5B 10 1", [](T& t) { t.setVar(1, 250); }, 3, [](T& t) { EXPECT_EQ(t.var(1), 4); }},
        {"16-bit subtract", "0x60 0x01 0x01 2", [](T& t) { t.setVar16(2, 0x0300); }, 4,
         [](T& t) { EXPECT_EQ(t.var16(2), 0x01FF); }},
        {"shift by 9 leaves 0", "0x6F 9 1", [](T& t) { t.setVar(1, 0xFF); }, 3, [](T& t) { EXPECT_EQ(t.var(1), 0); }},
        {"shift by 0 leaves 0", "0x6F 0 1", [](T& t) { t.setVar(1, 0xFF); }, 3, [](T& t) { EXPECT_EQ(t.var(1), 0); }},
        {"shift by 3", "0x6F 3 1", [](T& t) { t.setVar(1, 0xF0); }, 3, [](T& t) { EXPECT_EQ(t.var(1), 0x1E); }},
        {"party order entry", "0x70 2 1", [](T& t) { t.play().partyOrder[2] = 5; }, 3,
         [](T& t) { EXPECT_EQ(t.var(1), 5); }},
        {"party order past nine entries reads 0", "0x70 200 1", [](T& t) { t.setVar(1, 9); }, 3,
         [](T& t) { EXPECT_EQ(t.var(1), 0); }},
        {"story bit with bit 7 reaches byte 256 + n", "0x65 0x83 4", none, 3,
         [](T& t) { EXPECT_EQ(t.play().vars[260], 8); }},
        {"play int past the variables takes no write", "0x56 7 0xFF 0xFF", none, 4, none},
        {"play int to variable", "0x53 10 0 1", [](T& t) { t.play().vars[10] = 0x1AB; }, 4,
         [](T& t) { EXPECT_EQ(t.var(1), 0xAB); }},
        {"flags to a 16-bit variable", "0x74 8 1", [](T& t) { t.common().flagEntry(8) = 0x34; t.common().flagEntry(9) = 0x12; }, 3,
         [](T& t) { EXPECT_EQ(t.var16(1), 0x1234); }},
        {"random table byte at the next index", "0x7F 1",
         [](T& t) {
             // The index moves on before the read and wraps at 8 bits, from 0xFF to 0, so entry 0
             // is the one fetched.
             t.play().fieldRandomIndex = 0xFF;
             t.common().randomTable[0] = 77;
         },
         2, [](T& t) { EXPECT_EQ(t.var(1), 77); }},
        {"0xFB sets variable 100", "0xFB", none, 1, [](T& t) { EXPECT_EQ(t.var(100), 0x6B); }},
        {"tile of an empty party slot is 0, 0", "0x22 0 1 2", [](T& t) { t.setVar(1, 9); t.setVar(2, 9); }, 4,
         [](T& t) { EXPECT_EQ(t.var(1) + t.var(2), 0); }},
    };
    for (const OpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one test, so the fixture is rebuilt by hand. TearDown comes first because
        // gtest has already called SetUp, and gtest's own final TearDown then pairs with the last
        // SetUp here.
        TearDown();
        SetUp();
        // The start script is a bare ret, which leaves the object standing at op once the objects
        // are initialised.
        load(1, {{"start"}}, std::string("start: ret\nop: .db ") + c.bytes + "\n halt\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        const int at = pos(0);
        // Runs after initObjects, so initialising cannot disturb the state a row sets.
        c.before(*this);
        // A budget of one ends the run after the opcode under test, before the halt behind it can
        // move the position.
        play().opcodeBudget = 1;
        // A failed ASSERT leaves the whole test and skips the remaining rows, while the EXPECT on
        // the position lets the table go on.
        ASSERT_EQ(interp->runObject(0), kAtelRun);
        EXPECT_EQ(pos(0), at + c.advance);
        c.after(*this);
    }
}

}  // namespace
