// The meridian-sound tool on streams and banks written by the test HCA
// encoder: its commands run in the test process as the program's main runs
// them; TheProgramItself starts the built program for what only a process
// shows (exit code, which stream says what).
#include "tests/support/HcaWriter.h"
#include "tests/support/InProcessTool.h"
#include "tests/support/ProgramCases.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundBankWriter.h"
#include "tools/sound/SoundToolCommands.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Starts at the running test binary and climbs towards the root, trying four folders in turn. A
// test at /b/tests/tools/sound/t tries /b/tests/tools/sound, /b/tests/tools, /b/tests and then /b,
// where /b/tools/sound/meridian-sound matches. An empty result means nothing was found, and
// TheProgramItself then skips.
std::string toolPath() {
    char self[PATH_MAX] = {};
    // readlink adds no terminating null, so the string built below takes its length from the
    // return value.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        return {};
    }
    std::filesystem::path folder = std::filesystem::path(std::string(self, static_cast<size_t>(length))).parent_path();
    for (int up = 0; up < 4 && !folder.empty(); ++up, folder = folder.parent_path()) {
        const std::filesystem::path candidate = folder / "tools" / "sound" / "meridian-sound";
        if (std::filesystem::exists(candidate)) {
            return candidate.string();
        }
    }
    return {};
}

testsupport::ToolBodyRun soundTool(const std::string& args) {
    return testsupport::runToolBody(soundtool::runSoundTool, args);
}

// Reads one little-endian 16-bit sample after the 44 header bytes; index counts across channels,
// so stereo frame i is at 2i and 2i + 1. The cast restores the sign: bytes 00 80 form 32768 and
// come out as -32768. Nothing checks the range, so the file size must be asserted first.
int16_t sampleAt(const std::vector<uint8_t>& wav, size_t index) {
    const size_t at = 44 + index * 2;
    return static_cast<int16_t>(wav[at] | wav[at + 1] << 8);
}

// The top byte is widened to unsigned before its shift; as a promoted int, 0x80 or more shifted by
// 24 would run into the sign bit.
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

TEST(HcaToolTest, DecodesAStreamAndABankMaterialToWav) {
    testsupport::ScratchFolder folder;
    // The channels differ in pitch and level, so swapped or doubled channels would miss the
    // tolerance below.
    const std::vector<float> left = hcafixture::Sine(2000, 500, 32000, 0.5);
    const std::vector<float> right = hcafixture::Sine(2000, 900, 32000, 0.25);
    const hcafixture::HcaStream stream = hcafixture::EncodeHca({left, right}, 32000);
    folder.write("in.hca", stream.bytes);
    ASSERT_EQ(soundTool("decode " + folder.path() + "in.hca " + folder.path() + "out.wav").status, 0);
    const std::vector<uint8_t> wav = folder.read("out.wav");
    // 44 + 2000 frames x 2 channels x 2 bytes = 8044. This is an assertion because the reads below
    // index without a range check.
    ASSERT_EQ(wav.size(), 44u + 2000 * 2 * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[22], 2);
    EXPECT_EQ(u32(wav, 24), 32000u);
    EXPECT_EQ(u32(wav, 40), 2000u * 4);
    // HCA is lossy, so samples are compared within 3e-3, about 98 of 32767 steps. The stride of 37
    // shares no factor with the left tone's 64-sample period, so the checks fall on different
    // phases of the wave.
    for (size_t i = 0; i < 2000; i += 37) {
        EXPECT_NEAR(sampleAt(wav, 2 * i) / 32767.0, left[i], 3e-3) << i;
        EXPECT_NEAR(sampleAt(wav, 2 * i + 1) / 32767.0, right[i], 3e-3) << i;
    }

    // The same stream as material 1 of a bank: header in the extra data.
    const std::vector<uint8_t> bank = soundfixture::HcaMaterialBank(stream, 2, 32000);
    folder.write("bank.sab", bank);
    ASSERT_EQ(soundTool("decode " + folder.path() + "bank.sab " + folder.path() + "bank.wav --material 1").status, 0);
    EXPECT_EQ(folder.read("bank.wav"), wav);

    // Refusals leave no output behind.
    EXPECT_NE(soundTool("decode " + folder.path() + "bank.sab " + folder.path() + "pcm.wav --material 0").status, 0);
    EXPECT_NE(soundTool("decode " + folder.path() + "bank.sab " + folder.path() + "x.wav --material 9").status, 0);
    EXPECT_NE(soundTool("decode " + folder.path() + "bank.sab " + folder.path() + "x.wav").status, 0);
    EXPECT_NE(soundTool("decode " + folder.path() + "missing.hca " + folder.path() + "x.wav").status, 0);
    EXPECT_NE(soundTool("decode").status, 0);
    // Three of the refusals above name x.wav, so a file left by any of them fails here.
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "x.wav"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "pcm.wav"));
}

TEST(HcaToolTest, CommandLineWordsAndInputsThatAreNotFiles) {
    testsupport::ScratchFolder folder;
    const hcafixture::HcaStream stream = hcafixture::EncodeHca({hcafixture::Sine(500, 500, 32000, 0.5)}, 32000);
    folder.write("in.hca", stream.bytes);
    const std::string in = folder.path() + "in.hca";
    const std::string out = folder.path() + "out.wav";
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    // Status 2 goes with words the command line does not accept, 1 with a well-formed command
    // whose paths are refused. /dev/zero has no end, so reading it to the end would not finish.
    // The last row spells the input differently, so comparing path strings alone would miss it.
    const Case cases[] = {
        {"--help", 0, "usage: meridian-sound decode"},
        {"-h", 0, "--material N"},
        {"--version", 0, "meridian-sound 0."},
        {"", 2, "no command"},
        {"decod " + in + " " + out, 2, "unknown command 'decod'"},
        {"--frob", 2, "unknown option '--frob'"},
        {"decode " + in + " " + out + " --loud", 2, "unknown option '--loud'"},
        {"decode " + in, 2, "decode takes INPUT OUTPUT.wav"},
        {"decode " + in + " " + out + " --material", 2, "--material needs a number"},
        {"decode " + in + " " + out + " --material x", 2, "bad material number 'x'"},
        {"decode " + folder.path() + " " + out, 1, "is a folder"},
        {"decode /dev/zero " + out, 1, "not a regular file"},
        {"decode /dev/null " + out, 1, "not a regular file"},
        {"decode " + in + " " + in, 1, "is the input"},
        {"decode " + in + " " + folder.path() + "./in.hca", 1, "is the input"},
    };
    for (const Case& c : cases) {
        const testsupport::ToolBodyRun run = soundTool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    // Two rows name the input as the output, so its bytes must be unchanged after the refusals.
    EXPECT_EQ(folder.read("in.hca"), stream.bytes);
}

// The built program: the WAV it writes is the one the command writes in the
// test process, its words go to the streams they belong on, and its exit
// code is the command's.
TEST(HcaToolTest, TheProgramItself) {
    const std::string tool = toolPath();
    if (tool.empty()) {
        GTEST_SKIP() << "meridian-sound is not built";
    }
    testsupport::ScratchFolder folder;
    const hcafixture::HcaStream stream = hcafixture::EncodeHca({hcafixture::Sine(500, 500, 32000, 0.5)}, 32000);
    folder.write("in.hca", stream.bytes);
    const std::string in = folder.path() + "in.hca";
    ASSERT_EQ(soundTool("decode " + in + " " + folder.path() + "here.wav").status, 0);

    testsupport::expectProgramCases(tool, {
        {"decode " + in + " " + folder.path() + "there.wav", 0, "", ""},
        {"--version", 0, "meridian-sound 0.", ""},
        {"decod " + in, 2, "", "unknown command 'decod'"},
        {"decode " + folder.path() + "missing.hca " + folder.path() + "x.wav", 1, "", "missing.hca"},
    });
    // there.wav comes from the first program case and here.wav from the in-process run, so this
    // has to follow both.
    EXPECT_EQ(folder.read("there.wav"), folder.read("here.wav"));
}
