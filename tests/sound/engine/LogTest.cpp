// The engine's log lines on their way to the terminal: a bank's name is read
// from its file, so a damaged or hostile bank can hold any bytes in it.
#include "sound/engine/Log.h"
#include "sound/engine/VonaHandle.h"
#include "sound/engine/objects/Bank.h"
#include "tests/support/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace TAVO::Sd;

// A bank named with stray bytes, a terminal sequence that clears the screen
// and a newline that would start a forged line: its line on stderr (the
// engine's own sink) is one line of printable text.
TEST(LogTest, ABankNameOfRawBytesReachesTheTerminalEscaped) {
    const std::string name = "bank\xFF\xFF\x1B[2J\n[vona][!!error!!]forged";
    soundfixture::ByteVector bytes = soundfixture::SimpleSoundBank(3, {1}, 0, name);
    Driver::OnMemoryBank bank;
    Driver::BankInitialization init;
    init.handle = VonaHandle::Make(kHandleBank, 0, 1);
    init.dataType = Driver::Bank::kSoundBank;
    init.file = bytes.data();
    init.size = bytes.size();
    ASSERT_EQ(bank.Initialize(init), 0);
    ASSERT_EQ(std::string(bank.GetName()), name);

    testing::internal::CaptureStderr();
    bank.Dump();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.rfind("[vona][info][bank] bank\\xFF\\xFF\\x1B[2J\\x0A[vona][!!error!!]forged h:", 0), 0u) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    for (const char c : out.substr(0, out.size() - 1)) {
        EXPECT_TRUE(c >= ' ' && c < '\x7F') << static_cast<int>(static_cast<unsigned char>(c));
    }
}

// Escaping makes a text longer: the line still fits the engine's 256 bytes
// with its newline, cut between escapes.
TEST(LogTest, ALineOfEscapesStillFitsTheLineSize) {
    const std::string text(Log::kLineSize, '\xFF');
    testing::internal::CaptureStderr();
    VONA_LOG_WARN("%s", text.c_str());
    const std::string out = testing::internal::GetCapturedStderr();
    const std::string prefix = "[vona][!warn!]";
    ASSERT_LE(out.size(), static_cast<size_t>(Log::kLineSize - 1));
    ASSERT_EQ(out.rfind(prefix, 0), 0u);
    EXPECT_EQ(out.back(), '\n');
    const std::string escapes = out.substr(prefix.size(), out.size() - prefix.size() - 1);
    EXPECT_EQ(escapes.size() % 4, 0u) << "an escape was cut: " << out;
    EXPECT_GT(escapes.size(), 0u);
    for (size_t at = 0; at < escapes.size(); at += 4) EXPECT_EQ(escapes.substr(at, 4), "\\xFF") << at;
}

}  // namespace
