// The demo scripts' assembler: function tables point at their code, jumps
// land where the field's interpreter takes them, and a script whose jump
// cannot be encoded is refused with a reason instead of written wrong.
#include "tools/demodata/field/DemoScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using demoscript::Compare;
using demoscript::DemoScript;

constexpr size_t kTableBytes = 2 * demoscript::kFunctionsPerObject;  // one object's function table

// The script position (from the first table byte) a jump at file index
// `at` goes to, as the interpreter reads it: forward jumps and tests add
// their displacement to the displacement byte's position, the back jump
// subtracts it.
size_t jumpTarget(const std::vector<uint8_t>& file, size_t at) {
    const size_t position = at - 1;
    const uint8_t opcode = file[at];
    if (opcode == 0x11) return position + 1 - file[at + 1];
    if (opcode == 0x10) return position + 1 + file[at + 1];
    return position + 4 + file[at + 4];  // a five-byte test
}

TEST(DemoScriptTest, FunctionsAndJumpsLandOnTheirLabels) {
    DemoScript s(2);
    s.setFunction(1, demoscript::kStartUp, s.here());
    s.end();
    const auto turn = s.here();
    const auto idle = s.label();
    s.ifVariable(3, 1, Compare::kEqual, idle);  // file index 1 + 64 + 1
    s.battle();
    s.bind(idle);
    s.yield();
    s.jump(turn);
    const auto talk = s.label();
    s.setFunction(1, demoscript::kTalk, talk);
    s.jump(talk);  // forward
    s.bind(talk);
    s.message(0x0102);
    s.end();

    std::string error;
    const std::vector<uint8_t> file = s.assemble(&error);
    ASSERT_FALSE(file.empty()) << error;
    ASSERT_EQ(file[0], 2);
    const size_t code = 1 + 2 * kTableBytes;  // file index of the first code byte
    const size_t codePosition = code - 1;
    // Object 0 has no functions; object 1's start-up is the first code byte.
    for (size_t i = 1; i <= kTableBytes; ++i) EXPECT_EQ(file[i], 0) << i;
    const auto entry = [&](int function) {
        const size_t at = 1 + kTableBytes + 2 * static_cast<size_t>(function);
        return static_cast<size_t>(file[at] | file[at + 1] << 8);
    };
    EXPECT_EQ(entry(demoscript::kStartUp), codePosition);

    const size_t test = code + 1;
    ASSERT_EQ(file[test], 0x12);
    const size_t yield = test + 5 + 3;
    ASSERT_EQ(file[yield], 0xB1);
    EXPECT_EQ(jumpTarget(file, test), yield - 1) << "a false test skips the battle";
    ASSERT_EQ(file[yield + 1], 0x11);
    EXPECT_EQ(jumpTarget(file, yield + 1), test - 1) << "the turn starts again at the test";
    const size_t forward = yield + 3;
    ASSERT_EQ(file[forward], 0x10);
    EXPECT_EQ(jumpTarget(file, forward), forward + 2 - 1);
    EXPECT_EQ(entry(demoscript::kTalk), forward + 2 - 1);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + static_cast<long>(forward) + 2, file.end()),
              (std::vector<uint8_t>{0xBB, 0x02, 0x01, 0x00}));
}

TEST(DemoScriptTest, UnencodableScriptsAreRefused) {
    struct Case {
        const char* what;
        void (*build)(DemoScript&);
    };
    const Case cases[] = {
        {"a jump to a label never bound", [](DemoScript& s) { s.jump(s.label()); }},
        {"a forward jump past 255 bytes",
         [](DemoScript& s) {
             const auto far = s.label();
             s.jump(far);
             for (int i = 0; i < 300; ++i) s.yield();
             s.bind(far);
             s.end();
         }},
        {"a function of an object the script does not have",
         [](DemoScript& s) { s.setFunction(5, demoscript::kStartUp, s.here()); }},
    };
    for (const Case& c : cases) {
        DemoScript s(1);
        c.build(s);
        std::string error;
        EXPECT_TRUE(s.assemble(&error).empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
