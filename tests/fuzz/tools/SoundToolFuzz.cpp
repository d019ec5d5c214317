// meridian-sound's input reader on any bytes: the input's first byte picks
// a material of a sound bank (255: the input is a bare HCA stream), the
// rest is the input file, which the decode command turns into a WAV file
// as its command line does. The command ends with an exit code of 0 or 1,
// and a WAV file it writes is a whole 16-bit one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/FuzzFileSet.h"
#include "tools/sound/SoundToolCommands.h"

namespace {

const std::vector<std::string> kToolFiles = {"input.bin"};
constexpr uint8_t kBareStream = 255;
constexpr size_t kWavHeaderBytes = 44;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("soundtool-fuzz");
    if (size < 1) return 0;
    std::map<size_t, fuzzfiles::Bytes> files;
    files[0] = fuzzfiles::Bytes(data + 1, data + size);
    folder.write(kToolFiles, files);
    const std::string input = (folder.path() / kToolFiles[0]).string();
    const std::filesystem::path output = folder.path() / "output.wav";
    std::error_code ignored;
    std::filesystem::remove(output, ignored);

    std::vector<std::string> args = {"decode", input, output.string()};
    if (data[0] != kBareStream) {
        args.push_back("--material");
        args.push_back(std::to_string(data[0]));
    }
    std::ostringstream out;
    std::ostringstream err;
    const int code = soundtool::runSoundTool(args, out, err);
    if (code != 0 && code != 1) std::abort();
    if (code == 0) {
        std::ifstream in(output, std::ios::binary);
        const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (wav.size() < kWavHeaderBytes || (wav.size() - kWavHeaderBytes) % 2 != 0) std::abort();
    }
    return 0;
}
