/*
 * Decodes an HCA stream, given as a file or taken out of a sound bank, into a 16-bit WAV file.
 * runSoundTool checks the command line, reads the whole input into memory, replaces it with the
 * extracted stream when a material number was given, decodes it to float samples and builds the
 * WAV bytes before writing them. The helpers report failure as false plus a message without a
 * prefix; runSoundTool adds the program name and picks the exit code. Nothing is written to the
 * output path until decoding has succeeded.
 */
#include "tools/sound/SoundToolCommands.h"

#include "core/BuildVersion.h"
#include "engine/platform/FileUtils.h"
#include "sound/engine/formats/AudioBinaryFile.h"
#include "sound/hca/HcaFileDecoder.h"
#include "tools/common/SamePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace soundtool {

namespace {

// Appends the low 16 bits, low byte first, as RIFF fields require; higher bits are dropped. 0x1234
// is stored as 34 12.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first, so all four bytes come out little-endian: 36 is stored as 24 00 00 00
// in hex.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The text must hold at least four characters; exactly four are copied and no terminating zero is
// written.
void tag(std::vector<uint8_t>& out, const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(text[i]));
}

// Reads a regular file of at most kMaxInputBytes; a folder, a device, a
// pipe or a larger file is refused with a message saying which.
bool readFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    // O_NONBLOCK keeps open from waiting for a writer when the path is a pipe, so that the type
    // check below gets to refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // The open descriptor is examined, not the path, so the checks hold for the very file that is
    // read even if the path is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = "cannot read " + path + ": " + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        error = path + " is a folder, not a file";
        ok = false;
    } else if (!S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        ok = false;
    } else if (static_cast<uint64_t>(st.st_size) > kMaxInputBytes) {
        error = path + " is larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB";
        ok = false;
    }
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        // read may return fewer bytes than asked, so it is repeated from where it stopped; an
        // interrupted call is simply tried again. A return of 0 means the file became shorter
        // after fstat.
        while (done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        // An empty file passes with an empty buffer; a file that shrank or failed midway does not.
        ok = done == out.size();
        if (!ok) error = "cannot read " + path;
    }
    ::close(fd);
    return ok;
}

constexpr int kExitUsage = 2;

void printUsage(std::ostream& to) {
    to << "usage: meridian-sound decode INPUT OUTPUT.wav [--material N]\n"
          "       meridian-sound --help | --version\n"
          "  decode INPUT OUTPUT.wav  decode an HCA stream to a 16-bit WAV file\n"
          "  --material N             decode material N of the sound bank INPUT instead\n"
          "  --help                   show this text\n"
          "  --version                show the version\n";
}

int usageError(std::ostream& err, const std::string& message) {
    err << "meridian-sound: " << message << " (try --help)\n";
    return kExitUsage;
}

}  // namespace

// Checks from the outside inwards: bank, index, codec, header range, data. out is assigned only
// after all of them pass, so a failed call leaves its old content.
bool extractHcaMaterial(std::vector<uint8_t>& bank, int material, std::vector<uint8_t>& out, std::string& error) {
    using TAVO::Sd::AudioBinaryFile;
    const AudioBinaryFile file(bank.data(), bank.size());
    if (!file.IsWellFormed("sabf") && !file.IsWellFormed("mabf")) {
        error = "not a sound bank";
        return false;
    }
    const AudioBinaryFile::MaterialChunk chunk = file.GetMaterialChunk();
    if (chunk.IsNull() || material < 0 || material >= chunk.GetCount()) {
        error = "the bank has no material " + std::to_string(material);
        return false;
    }
    const AudioBinaryFile::Material record = chunk.GetMaterial(material);
    if (record.IsNull() || record.GetCodec() != AudioBinaryFile::kCodecHca) {
        error = "material " + std::to_string(material) + " is not an HCA material";
        return false;
    }
    const AudioBinaryFile::MaterialHCAExtraData extra = record.GetHCAExtraData();
    if (extra.IsNull()) {
        error = "material " + std::to_string(material) + " has no HCA header";
        return false;
    }
    if (extra.IsScrambled()) {
        error = "material " + std::to_string(material) + " is scrambled, which this tool does not undo";
        return false;
    }
    const TAVO::Sd::RecordView extraView = record.GetExtraData();
    const size_t headerOffset = static_cast<size_t>(extra.GetHeaderOffset());
    const size_t headerSize = static_cast<size_t>(extra.GetHeaderSize());
    // The header must fit both the view and the extra data size the record states: offset 16 with
    // size 96 needs 112 bytes in each.
    if (!extraView.Has(headerOffset, headerSize) || headerOffset + headerSize > record.GetExtraDataSize()) {
        error = "material " + std::to_string(material) + " has its HCA header outside its extra data";
        return false;
    }
    const TAVO::Sd::RecordView data = record.GetData();
    // A null view is an error only when the record states a size; with size 0 the stream is the
    // header alone.
    if (data.IsNull() && record.GetDataSize() != 0) {
        error = "material " + std::to_string(material) + " has its data outside the bank";
        return false;
    }
    out.assign(extraView.Data() + headerOffset, extraView.Data() + headerOffset + headerSize);
    if (!data.IsNull()) {
        // The smaller size wins, so the copy passes neither the end of the view nor the stated
        // size: a view of 1000 bytes with a stated 960 gives 960.
        const size_t size = data.Size() < record.GetDataSize() ? data.Size() : record.GetDataSize();
        out.insert(out.end(), data.Data(), data.Data() + size);
    }
    return true;
}

// Puts a 44-byte header before the samples, two bytes each. For 1000 floats in stereo at 48000 Hz
// the data size is 2000, the RIFF size 2036, the byte rate 192000 and the frame size 4.
std::vector<uint8_t> wavFile16(const std::vector<float>& samples, int channels, int sampleRate) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag(out, "RIFF");
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data chunk's header make 36, then the samples.
    put32(out, 36 + dataBytes);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    // Format 1 is uncompressed PCM.
    put16(out, 1);
    put16(out, static_cast<uint32_t>(channels));
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<uint32_t>(channels * 2));
    put16(out, 16);
    tag(out, "data");
    put32(out, dataBytes);
    out.reserve(out.size() + dataBytes);
    for (const float sample : samples) {
        // NaN would slip through the clamp, since both comparisons are false for it, so it becomes
        // silence first.
        float v = std::isnan(sample) ? 0.0f : sample;
        v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
        // Scaling by 32767 keeps both ends within 16 bits: -1 gives -32767, and 0.5 gives 16383.5,
        // rounded to 16384.
        const long q = std::lround(static_cast<double>(v) * 32767.0);
        put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
    }
    return out;
}

// Help and version count only as the first word, and words after them are ignored. After decode,
// paths and --material may come in any order.
int runSoundTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return usageError(err, "no command given");
    if (args[0] == "--help" || args[0] == "-h") {
        printUsage(out);
        return 0;
    }
    if (args[0] == "--version") {
        out << "meridian-sound " << MERIDIAN_VERSION << "\n";
        return 0;
    }
    if (args[0] != "decode") {
        return usageError(err, (args[0].rfind('-', 0) == 0 ? "unknown option '" : "unknown command '") + args[0] + "'");
    }
    std::vector<std::string> paths;
    // -1 means that no material was asked for and the input is the stream itself; the option
    // cannot produce it, as negative numbers are refused.
    int material = -1;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--material") {
            if (i + 1 >= args.size()) return usageError(err, "--material needs a number");
            char* end = nullptr;
            const long value = std::strtol(args[i + 1].c_str(), &end, 10);
            // Refuses an empty word, trailing characters as in 12x, and values outside 0 to 65535.
            // A number too large for long is clamped by strtol and so fails the range check too.
            if (end == args[i + 1].c_str() || *end != '\0' || value < 0 || value > 0xFFFF) {
                return usageError(err, "bad material number '" + args[i + 1] + "'");
            }
            material = static_cast<int>(value);
            ++i;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            // A lone - does not get here; it counts as a path.
            return usageError(err, "unknown option '" + args[i] + "'");
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != 2) return usageError(err, "decode takes INPUT OUTPUT.wav");
    // Checked before anything is read or written, because writing the result would replace the
    // input.
    if (tools::samePath(paths[0], paths[1])) {
        err << "meridian-sound: the output " << paths[1] << " is the input; name another file\n";
        return 1;
    }
    std::string error;
    std::vector<uint8_t> input;
    if (!readFile(paths[0], input, error)) {
        err << "meridian-sound: " << error << "\n";
        return 1;
    }
    if (material >= 0) {
        std::vector<uint8_t> stream;
        if (!extractHcaMaterial(input, material, stream, error)) {
            err << "meridian-sound: " << paths[0] << ": " << error << "\n";
            return 1;
        }
        // From here on the extracted stream takes the place of the bank, so both kinds of input
        // share the decoding below.
        input.swap(stream);
    }
    TAVO::Sd::Hca::DecodedHca decoded;
    if (!TAVO::Sd::Hca::decodeHcaFile(input.data(), input.size(), decoded, error)) {
        err << "meridian-sound: " << paths[0] << ": " << error << "\n";
        return 1;
    }
    const std::vector<uint8_t> wav = wavFile16(decoded.samples, decoded.channels, decoded.sampleRate);
    if (!cocos2d::FileUtils::getInstance()->writeBytes(wav.data(), wav.size(), paths[1])) {
        err << "meridian-sound: cannot write " << paths[1] << "\n";
        return 1;
    }
    return 0;
}

}  // namespace soundtool
