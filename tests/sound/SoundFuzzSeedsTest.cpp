// The seed corpora of the voice and engine start fuzz targets, built in code
// (tests/support/FuzzCorpus.h): with MERIDIAN_WRITE_CORPUS=1 they are
// written, otherwise each stored seed must match what is built here.
#include "sound/engine/formats/ConfigFile.h"
#include "sound/mixer/voice/Voice.h"
#include "tests/support/AdpcmFixture.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/HcaWriter.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundBankWriter.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using SeedBytes = std::vector<uint8_t>;
using Seeds = std::vector<std::pair<std::string, SeedBytes>>;
using TAVO::Sd::Driver::Voice;
using adpcmfixture::AdpcmBlock;
using adpcmfixture::AdpcmExtra;

// Passes each seed to syncCorpusFile, whose empty result means success and whose text otherwise
// becomes part of the failure. A missing folder stops the check at once, as no seed could be
// looked up; a seed that differs does not, so one run reports all of them.
void expectSeeds(const std::string& target, const Seeds& seeds) {
    const auto dir = fuzzcorpus::corpusFolder("sound", target);
    ASSERT_FALSE(dir.empty()) << "MERIDIAN_SOURCE_DIR is not set";
    for (const auto& [name, bytes] : seeds) EXPECT_EQ(fuzzcorpus::syncCorpusFile(dir, name, bytes), "") << name;
}

// The harness's input: start time (ms), flags, then the material record.
SeedBytes voiceInput(int startMs, bool loop, const soundfixture::MaterialSpec& spec) {
    // The start time takes two bytes, low byte first, so it must lie within 0 to 65,535: 300
    // becomes 0x2C, 0x01.
    SeedBytes input = {static_cast<uint8_t>(startMs & 0xFF), static_cast<uint8_t>(startMs >> 8),
                   static_cast<uint8_t>(loop ? 1 : 0)};
    const SeedBytes record = soundfixture::MaterialRecord(spec);
    input.insert(input.end(), record.begin(), record.end());
    return input;
}

SeedBytes seedRamp(size_t samples) {
    SeedBytes bytes;
    for (size_t i = 0; i < samples; ++i) {
        // The unsigned arithmetic wraps and the cast keeps the low 16 bits, which gives a rising
        // ramp: sample 0 is -12000, stored as 0x20, 0xD1, and sample 124 is 28. Sample 462 would
        // be 32814 and wraps to -32722, so longer ramps turn into a sawtooth.
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(i * 97 - 12000));
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    return bytes;
}

// A short tone coded by the system's Ogg Vorbis encoder (fixed serial
// number, so the bytes come out the same on each run).
SeedBytes vorbisTone() {
    testsupport::ScratchFolder folder;
    // 2400 mono samples of 16 bits, 50 ms at 48,000 Hz. The format options of the command must
    // agree with this, as a raw file has no header to say so.
    folder.write("tone.raw", seedRamp(2400));
    const std::string command = "oggenc --quiet --serial 7 -r -B 16 -C 1 -R 48000 -q 0 -o '" + folder.path() +
                                "tone.ogg' '" + folder.path() + "tone.raw'";
    // An empty result stands for a failed encoder run; the caller has to check for it.
    if (std::system(command.c_str()) != 0) return {};
    return folder.read("tone.ogg");
}

// A mono HCA material: extra data (16 bytes, then the stream header) and
// the blocks.
soundfixture::MaterialSpec hcaMaterial(bool loop) {
    const hcafixture::HcaStream stream = hcafixture::EncodeHca({hcafixture::Sine(3000, 440.0, 48000.0, 0.5)}, 48000);
    soundfixture::MaterialSpec spec;
    spec.codec = Voice::kCodecHca;
    // The 16 leading bytes are zero except for those set below: 16 at byte 1, the stream's header
    // size at bytes 2 and 3, and its block size at 4 and 5, low byte first. A header size of
    // 0x0160 is stored as 0x60, 0x01.
    spec.extra = SeedBytes(16, 0);
    spec.extra[1] = 16;
    spec.extra[2] = static_cast<uint8_t>(stream.headerSize & 0xFF);
    spec.extra[3] = static_cast<uint8_t>(stream.headerSize >> 8);
    spec.extra[4] = static_cast<uint8_t>(stream.blockSize & 0xFF);
    spec.extra[5] = static_cast<uint8_t>(stream.blockSize >> 8);
    // The stream is cut at headerSize: the header goes behind the 16 bytes in extra, and
    // everything after it becomes the data, with no byte lost or repeated.
    spec.extra.insert(spec.extra.end(), stream.bytes.begin(), stream.bytes.begin() + stream.headerSize);
    spec.data.assign(stream.bytes.begin() + stream.headerSize, stream.bytes.end());
    if (loop) {
        // Both points lie within the 3000 samples encoded above.
        spec.loopStart = 1000;
        spec.loopEnd = 2000;
    }
    return spec;
}

TEST(SoundFuzzSeedsTest, VoiceMaterials) {
    soundfixture::MaterialSpec pcm;
    pcm.data = seedRamp(600);
    soundfixture::MaterialSpec pcmLoop = pcm;
    pcmLoop.loopStart = 100;
    // The seed starts at 10 ms, which at 48,000 Hz would be sample 480: past this loop end, yet
    // within the 600 samples of data.
    pcmLoop.loopEnd = 399;
    soundfixture::MaterialSpec stereo = pcm;
    // The same 1200 bytes as the mono seed, now 300 frames of two 16-bit samples.
    stereo.channels = 2;
    stereo.sampleRate = 44100;

    soundfixture::MaterialSpec adpcm;
    adpcm.codec = Voice::kCodecMsAdpcm;
    for (int b = 0; b < 12; ++b) {
        // A mono block of 9 bytes has a 7-byte header holding two samples and 2 bytes of nibbles
        // holding four more, so 6 samples each and 72 in all. b % 7 goes through the seven
        // standard predictors.
        const SeedBytes block = AdpcmBlock(9, b % 7, 16 + b, static_cast<int16_t>(1000 * b), 500, 0x1F);
        adpcm.data.insert(adpcm.data.end(), block.begin(), block.end());
    }
    // The loop points appear here and again in the two fields below, and the pairs must agree.
    // With 6 samples to a block, 12 to 35 covers blocks 2 to 5 exactly.
    adpcm.extra = AdpcmExtra(9, 12, 35);
    adpcm.loopStart = 12;
    adpcm.loopEnd = 35;
    // The largest step size in every block header, then the nibbles that
    // grow it fastest.
    soundfixture::MaterialSpec adpcmMaxStep;
    adpcmMaxStep.codec = Voice::kCodecMsAdpcm;
    adpcmMaxStep.data = AdpcmBlock(256, 0, 0x7FFF, 0, 0, 0x78);
    adpcmMaxStep.extra = AdpcmExtra(256, 0, 0);

    soundfixture::MaterialSpec vorbis;
    vorbis.codec = Voice::kCodecVorbis;
    vorbis.extra = SeedBytes(32, 0);
    vorbis.data = vorbisTone();
    // Stops here, so that an empty seed is not written to the corpus or compared with the stored
    // one.
    ASSERT_FALSE(vorbis.data.empty()) << "oggenc (Debian vorbis-tools, installed by scripts/install-deps) failed";

    // The names are the file names in the corpus, so renaming one needs the stored file to be
    // renamed or written anew.
    expectSeeds("VoiceMaterialFuzz", {
                                         {"pcm", voiceInput(0, false, pcm)},
                                         {"pcm_loop_start_past_end", voiceInput(10, true, pcmLoop)},
                                         {"pcm_stereo", voiceInput(3, false, stereo)},
                                         {"adpcm_loop", voiceInput(1, true, adpcm)},
                                         {"adpcm_max_step", voiceInput(0, false, adpcmMaxStep)},
                                         {"vorbis", voiceInput(20, false, vorbis)},
                                         {"hca", voiceInput(0, false, hcaMaterial(false))},
                                         {"hca_loop", voiceInput(30, true, hcaMaterial(true))},
                                     });
}

TEST(SoundFuzzSeedsTest, EngineConfigurations) {
    using namespace soundfixture;
    // Built first because it goes into the epsp chunk of the full configuration below. There, the
    // zeon record and the first expr record share the name "distance" and have to be renamed
    // together.
    const SeedBytes pack = EffectPresetPackRecord(2, "night", {SeedBytes(16, 0)});
    const SeedBytes full = ConfigFileBytes({
        {"ctgr", TableChunk({CategoryRecord(4), CategoryRecord(1)})},
        {"bus ", TableChunk({
                     BusRecordWithEffects(0, -1, 0.8f, {}, {}),
                     BusRecordWithEffects(1, 0, 0.5f, {}, {3, 5, 6, 3}),
                     BusRecordWithEffects(2, -1, 1.0f, {{0, 0.25f}, {1, 0.75f}}, {1, 2}),
                 })},
        {"expr", TableChunk({ExternalParameterRecord("distance", 1, 2.0f, 0.5f),
                             ExternalParameterRecord("speed", 0, 1.0f, 1.0f)})},
        {"zeon", TableChunk({ZeroOneRecord("distance", 0.0f, 1.0f, {{0.0f, 1.0f, 0}, {1.0f, 0.0f, 0}})})},
        {"epsp", TableChunk({pack})},
        {"hcam", HcaMixerRecord(4, 48000, true)},
    });
    // The bus chunk's count claims 65,535 buses where it holds none.
    SeedBytes lyingBusCount = MinimalConfig({4});
    const TAVO::Sd::ConfigFile::File file(lyingBusCount.data(), lyingBusCount.size());
    // The subtraction works because the file object reads the vector's own bytes. It gives the
    // chunk's offset in the file, and the bus count sits 4 bytes further on.
    const size_t busCount = static_cast<size_t>(file.FindChunk("bus ").Data() - lyingBusCount.data()) + 4;
    // Overwritten in place, so the file keeps its length and only the count is wrong; with both
    // bytes 0xFF the byte order makes no difference.
    lyingBusCount[busCount] = 0xFF;
    lyingBusCount[busCount + 1] = 0xFF;
    expectSeeds("EngineStartFuzz", {{"minimal", MinimalConfig({4})},
                                    {"buses_effects_parameters", full},
                                    {"bus_count_past_its_chunk", lyingBusCount}});
}

// meridian-sound's inputs (tests/fuzz/tools/SoundToolFuzz.cpp): the first
// byte picks a bank material (255: a bare stream), the rest is the file.
TEST(SoundFuzzSeedsTest, SoundToolInputs) {
    // 1200 samples a channel, 37.5 ms at 32,000 Hz; pitch and level differ between the channels,
    // so swapping them would change the result.
    const std::vector<float> left = hcafixture::Sine(1200, 500, 32000, 0.5);
    const std::vector<float> right = hcafixture::Sine(1200, 900, 32000, 0.25);
    const hcafixture::HcaStream stream = hcafixture::EncodeHca({left, right}, 32000);
    const SeedBytes bank = soundfixture::HcaMaterialBank(stream, 2, 32000);
    // A header that promises far more blocks than follow it.
    hcafixture::HcaHeaderSpec promising;
    promising.blockCount = 100000;
    // Only the header is used as the file, so none of the 100,000 blocks it announces is there.
    const SeedBytes header = hcafixture::HcaHeader(promising);
    const auto input = [](uint8_t material, const SeedBytes& file) {
        SeedBytes bytes = {material};
        bytes.insert(bytes.end(), file.begin(), file.end());
        return bytes;
    };
    // The shared helper, not the one at the top, which is fixed to the "sound" folder. The two
    // bank seeds hold the same file and differ only in the first byte.
    fuzzcorpus::expectSeeds("tools", "SoundToolFuzz", {
        {"stream", input(255, stream.bytes)},
        {"bank_hca_material", input(1, bank)},
        {"bank_pcm_material", input(0, bank)},
        {"promised_blocks", input(255, header)},
    });
}

}  // namespace
