/*
 * Runs the whole mixer against a capture device that stands in for a sound card. The fixture
 * installs the device factory, `Start` initialises the mixer and makes a master voice, and `Voice`
 * adds mono sources that feed the master or a bus. Passes are driven in two ways: by pumping the
 * capture device and reading what it received, or by calling `RenderCallback(0)` and reading the
 * master's block. Samples lie interleaved in frames of eight lanes, so frame f, lane n is at index
 * 8 * f + n. The last test drives `OutputConverter` by itself, without the mixer.
 */
#include "sound/engine/ActionQueue.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/CoreMixVoice.h"
#include "sound/mixer/CoreSourceVoice.h"
#include "sound/mixer/OutputConverter.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver::Core;
namespace WASAPI = TAVO::Sd::Driver::WASAPI;

// Several recorders may write to the same log, so the order of the names shows the order in which
// their voices rendered. The log belongs to the test and must outlive the voices that call back.
class Recorder final : public ICoreSourceVoiceCallback {
public:
    Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnBufferEnd(int32_t) override { log_->push_back(name_); }
    void OnMarker() override {}

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Gives a test the capture factory but leaves the mixer uninitialised, so that tests can also
// check a refused `Initialize` or work without a mixer.
class CoreMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixtest::UseEngineMemory();
        // The factory has to be in place before `Initialize`, which opens the output through it.
        WASAPI::SetDeviceFactory(factory_.Make());
    }
    void TearDown() override {
        // Finalising comes before the factory is reset, while the capture devices are still in
        // use. It also runs after tests that never initialised the mixer or whose `Initialize`
        // failed, so it must cope with both. The live count then has to be back at zero.
        Finalize();
        WASAPI::ResetDeviceFactory();
        EXPECT_EQ(soundtest::Hooks::live.load(), 0);
    }

    // The ASSERTs here end this helper alone, not the test that called it; a test goes on after a
    // failed start, with the failure recorded.
    void Start(int sources = 4, int submixes = 2) {
        CoreSettings settings;
        settings.sourceVoiceCount = sources;
        settings.submixVoiceCount = submixes;
        ASSERT_EQ(Initialize(settings), 0);
        ASSERT_EQ(CreateMasterVoice(&master_, nullptr, 0, 1.0f, 1), 0);
    }

    // A mono float voice into `to` with its channel on lane `lane`.
    ICoreSourceVoice* Voice(ICoreSubmixVoice* to, ICoreSourceVoiceCallback* owner = nullptr, int lane = 0) {
        ICoreSourceVoice* voice = nullptr;
        const SendEntry send{to, 1.0f};
        EXPECT_EQ(CreateSourceVoice(&voice, 48000, 1, ICoreSourceVoice::kFormatFloat, owner, &send, 1, nullptr, 0, 0),
                  0);
        // A mono matrix has one gain for each of the eight lanes. With lane 2 it is 0 0 1 0 0 0 0
        // 0, so the voice is heard in the centre and nowhere else.
        float matrix[8] = {};
        matrix[lane] = 1.0f;
        voice->SetOutputMatrix(matrix);
        // The matrix is a pending change until it is committed. The voice is not playing yet, so
        // the first block already uses it.
        voice->CommitChanges();
        return voice;
    }

    // The interface does not expose the samples, so the cast goes to the mix voice class that
    // holds the block. The content is that of the latest pass.
    static const float* MasterBlock(ICoreSubmixVoice* master) {
        return static_cast<CoreMixVoice*>(master)->GetRenderBuffer();
    }

    mixtest::CaptureFactory factory_;
    ICoreSubmixVoice* master_ = nullptr;
};

TEST_F(CoreMixerTest, RefusesOtherChannelCountsAndAnOutputWithoutAnyDevice) {
    soundtest::LogCapture log;
    CoreSettings settings;
    settings.channelCount = 6;
    EXPECT_EQ(Initialize(settings), -1);
    EXPECT_TRUE(log.Contains("[vona][!!error!!]enable SIMD, need rendering channel 8"));
    settings.channelCount = 10;
    EXPECT_EQ(Initialize(settings), -1);

    // With both the primary device and the fallback failing, `Initialize` must report the failure
    // and leave nothing half open: not initialised, no renderer, and one fallback attempt rather
    // than repeated tries.
    factory_.failPrimary.store(true);  // and the fallback of the test factory fails too
    settings.channelCount = 8;
    EXPECT_EQ(Initialize(settings), -1);
    EXPECT_FALSE(IsInitialized());
    EXPECT_EQ(factory_.fallbackAttempts.load(), 1);
    EXPECT_EQ(WASAPI::GetRenderer(1), nullptr);
}

TEST_F(CoreMixerTest, PeriodsFlowFromVoicesThroughBusesToTheDevice) {
    Start();
    ICoreSubmixVoice* bus = nullptr;
    // The half level sits on the bus's send to the master, while the voice enters the bus at level
    // 1. The device must therefore receive half of the source.
    const SendEntry toMaster{master_, 0.5f};
    ASSERT_EQ(CreateSubmixVoice(&bus, &toMaster, 1, nullptr, 0), 0);
    // 1024 floats are 4096 bytes, or four periods of 256 frames, more than the three that are
    // compared below.
    std::vector<float> source(1024);
    for (size_t i = 0; i < source.size(); ++i) {
        // The pattern repeats after 97 frames, which does not divide 256, so a period that is
        // lost, repeated or out of place changes the samples. Values run from -0.9 to 1.02 and
        // stay within range once halved.
        source[i] = static_cast<float>(i % 97) / 50.0f - 0.9f;
    }
    ICoreSourceVoice* voice = Voice(bus);
    ASSERT_EQ(voice->SubmitSourceBuffer(source.data(), 4096, 0, 0), 0);
    voice->Start();
    ASSERT_EQ(StartOutput(), 0);

    platform::audio::CaptureDevice* device = factory_.Latest();
    ASSERT_NE(device, nullptr);
    // `StartOutput` can return before the renderer reports running, so the test polls for about
    // two seconds before it pumps.
    for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
        platform::thread::sleepMs(1);
    }
    ASSERT_EQ(device->pump(4), 4);
    const std::vector<float> out = device->captured();
    ASSERT_EQ(out.size(), 4u * 256u * 8u);
    // The first period is silence (nothing mixed yet); then the voice at half level.
    EXPECT_EQ(out[0], 0.0f);
    // Three periods of 256 frames follow the silent one. Lane 0 carries the voice and lane 1 stays
    // at zero, which shows that the matrix leaks nothing into its neighbour.
    for (int f = 0; f < 768; ++f) {
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(256 + f) * 8], source[static_cast<size_t>(f)] * 0.5f) << f;
        ASSERT_EQ(out[static_cast<size_t>(256 + f) * 8 + 1], 0.0f);
    }
}

TEST_F(CoreMixerTest, VoicesRenderNewestFirstAndBusesSendToOlderBusesInOnePass) {
    Start();
    std::vector<std::string> order;
    Recorder first(&order, "first");
    Recorder second(&order, "second");
    ICoreSourceVoice* a = Voice(master_, &first);
    ICoreSourceVoice* b = Voice(master_, &second);
    // An empty buffer ends as soon as its voice renders, so the end callback serves as a probe for
    // the render order and no samples are needed.
    a->SubmitSourceBuffer(nullptr, 0, 0, 0);
    b->SubmitSourceBuffer(nullptr, 0, 0, 0);
    a->Start();
    b->Start();
    RenderCallback(0);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));

    // bus1 made first, bus2 second: bus2 renders first, so bus2 -> bus1 lands
    // in the same pass while bus1 -> bus2 arrives one pass later.
    ICoreSubmixVoice* bus1 = nullptr;
    ICoreSubmixVoice* bus2 = nullptr;
    const SendEntry toMaster{master_, 1.0f};
    ASSERT_EQ(CreateSubmixVoice(&bus1, &toMaster, 1, nullptr, 0), 0);
    const SendEntry toBus1{bus1, 1.0f};
    ASSERT_EQ(CreateSubmixVoice(&bus2, &toBus1, 1, nullptr, 0), 0);
    const std::vector<float> ones(2048, 0.25f);
    // The voice enters at bus2, and its samples must pass through bus1 to the master within one
    // pass. Frame 5, lane 2 of the master is index 42.
    ICoreSourceVoice* v = Voice(bus2, nullptr, 2);
    v->SubmitSourceBuffer(ones.data(), 8192, 0, 0);
    v->Start();
    RenderCallback(0);
    EXPECT_FLOAT_EQ(MasterBlock(master_)[8 * 5 + 2], 0.25f);
    ICoreSubmixVoice* none = nullptr;
    EXPECT_EQ(CreateSubmixVoice(&none, nullptr, 0, nullptr, 0), -1);  // both bus slots taken
}

TEST_F(CoreMixerTest, ReleasedVoicesLeaveInTheNextPassAndTheListHoldsOneExtraVoice) {
    // Two source voices are configured, yet three can be created and the fourth is refused: the
    // list holds the configured count plus one.
    Start(2, 0);
    ICoreSourceVoice* voices[3];
    for (ICoreSourceVoice*& voice : voices) {
        voice = Voice(master_);
        ASSERT_NE(voice, nullptr);
    }
    ICoreSourceVoice* extra = nullptr;
    EXPECT_EQ(CreateSourceVoice(&extra, 48000, 1, ICoreSourceVoice::kFormatFloat, nullptr, nullptr, 0, nullptr, 0, 0),
              -1);
    EXPECT_EQ(extra, nullptr);
    // Releasing marks the voice, and the next pass takes it off the list. That pass is needed
    // before the freed place can be used again.
    voices[1]->Release();
    RenderCallback(0);
    EXPECT_EQ(CreateSourceVoice(&extra, 48000, 1, ICoreSourceVoice::kFormatFloat, nullptr, nullptr, 0, nullptr, 0, 0),
              0);
    EXPECT_EQ(CreateSourceVoice(&extra, 48000, 9, ICoreSourceVoice::kFormatFloat, nullptr, nullptr, 0, nullptr, 0, 0),
              -1);
}

TEST_F(CoreMixerTest, PendingChangesWaitWhileTheUpdateThreadHoldsTheLock) {
    Start();
    const std::vector<float> ones(4096, 1.0f);
    ICoreSourceVoice* voice = Voice(master_);
    voice->SubmitSourceBuffer(ones.data(), 4096 * 4, 0, 0);
    voice->Start();
    RenderCallback(0);
    EXPECT_FLOAT_EQ(MasterBlock(master_)[8 * 100], 1.0f);
    // A pass while the update thread holds the lock commits nothing.
    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    // There is no `CommitChanges` here on purpose: the pass itself has to pick up the pending
    // volume, which it can do when the lock is free.
    voice->SetVolume(0.0f);
    std::thread update([&] {
        Lock();
        locked.store(true);
        while (!release.load()) {
            platform::thread::sleepMs(1);
        }
        Unlock();
    });
    // Rendering must wait until the lock is really held; otherwise the pass could get there first
    // and commit the new volume.
    while (!locked.load()) {
        platform::thread::sleepMs(1);
    }
    RenderCallback(0);
    EXPECT_FLOAT_EQ(MasterBlock(master_)[8 * 255], 1.0f);  // still the old volume
    release.store(true);
    update.join();
    // After the join the lock is free, so this pass commits volume 0 and ramps over its 256
    // frames: at frame 128 the gain is 1 - 128 / 256 = 0.5.
    RenderCallback(0);
    EXPECT_FLOAT_EQ(MasterBlock(master_)[8 * 128], 0.5f);  // ramping down now
}

TEST_F(CoreMixerTest, PeaksAndLoudnessFollowTheFirstOutput) {
    Start();
    const std::vector<float> tone = [] {
        std::vector<float> v(48000);
        for (size_t i = 0; i < v.size(); ++i) {
            v[i] = static_cast<float>(0.5 * std::sin(2.0 * mixtest::kPi * 997.0 * static_cast<double>(i) / 48000.0));
        }
        return v;
    }();
    ICoreSourceVoice* voice = Voice(master_, nullptr, 1);
    voice->SubmitSourceBuffer(tone.data(), 48000 * 4, 0, 0);
    voice->Start();
    ASSERT_EQ(StartLoudnessMeasure(), 0);
    // 150 blocks of 256 frames are 38400 of the tone's 48000 frames, so enough is left for the two
    // blocks rendered further down.
    for (int i = 0; i < 150; ++i) {  // 0.8 s
        RenderCallback(0);
    }
    float peaks[8] = {};
    int count = 8;
    ASSERT_EQ(GetChannelPeaks(0, peaks, &count, false), 0);
    EXPECT_EQ(count, 8);
    EXPECT_NEAR(peaks[1], 0.5f, 1e-3f);
    EXPECT_EQ(peaks[0], 0.0f);
    ASSERT_EQ(GetChannelPeaks(2, peaks, &count, true), 0);
    EXPECT_NEAR(peaks[1], 0.5f, 1e-3f);
    voice->SetVolume(0.5f);
    voice->CommitChanges();
    // The gain falls from 1 to 0.5 across the block, but the tone has a crest within its first 24
    // frames, where the gain is still above 0.95. The peak is therefore about 0.48; in the block
    // after it is 0.25.
    RenderCallback(0);  // the volume ramps down in this block
    GetChannelPeaks(2, peaks, &count, true);
    EXPECT_GT(peaks[1], 0.4f);
    RenderCallback(0);
    GetChannelPeaks(2, peaks, &count, true);
    EXPECT_LT(peaks[1], 0.3f);  // the hold restarted after the read
    GetChannelPeaks(1, peaks, &count, false);
    EXPECT_NEAR(peaks[1], 0.5f, 1e-3f);  // slot 1 was never reset
    EXPECT_EQ(GetChannelPeaks(3, peaks, &count, false), -1);

    float loudness[2] = {};
    ASSERT_EQ(GetLoudness(loudness), 0);
    // A full-scale sine in one front channel measures -3.01, and amplitude 0.5 takes off another
    // 6.02 dB, which gives -9.03.
    EXPECT_NEAR(loudness[1], -3.01f - 6.02f, 0.1f);
    StopLoudnessMeasure();
    GetLoudness(loudness);
    EXPECT_EQ(loudness[0], 0.0f);
}

TEST_F(CoreMixerTest, ADeviceChangeResizesTheOutputForTheNewFormat) {
    // At four bytes a sample, 2064 bytes are 258 stereo frames and 8992 bytes are 281
    // eight-channel frames, about a tenth more than the 235.2 and 256 frames that one block
    // yields. An invalid rate gives 0.
    EXPECT_EQ(ComputeDeviceBufferBytes(256, 48000, 44100, 2), 2064);
    EXPECT_EQ(ComputeDeviceBufferBytes(256, 48000, 48000, 8), 8992);
    EXPECT_EQ(ComputeDeviceBufferBytes(256, 48000, -1, 2), 0);
    Start();
    soundtest::LogCapture log;
    // The new format is set before the notification, so that the device opened in response already
    // has it. The log capture likewise has to exist by then to catch the message.
    factory_.SetRate(44100);
    factory_.SetChannels(2);
    factory_.Latest()->notifyDeviceChanged();
    for (int i = 0; i < 5000 && !log.Contains("Device Changed!"); ++i) {
        platform::thread::sleepMs(1);
    }
    EXPECT_TRUE(log.Contains("[vona][info]Device Changed! [0][Channel:2][SamplingRate:44100]"));
    EXPECT_EQ(WASAPI::GetSampleRate(1), 44100);
    EXPECT_EQ(WASAPI::GetChannelCount(1), 2);
    EXPECT_EQ(WASAPI::GetChannelCount(3), -1);

    // The new device receives the mix downmixed to stereo at its own rate.
    const std::vector<float> level(48000, 0.5f);
    ICoreSourceVoice* voice = Voice(master_, nullptr, 2);  // centre
    voice->SubmitSourceBuffer(level.data(), 48000 * 4, 0, 0);
    voice->Start();
    ASSERT_EQ(StartOutput(), 0);
    for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
        platform::thread::sleepMs(1);
    }
    // The device is fetched again because the change replaced the one that `Start` opened.
    platform::audio::CaptureDevice* device = factory_.Latest();
    ASSERT_EQ(device->pump(6), 6);
    const std::vector<float> out = device->captured();
    ASSERT_EQ(out.size(), 6u * 256u * 2u);
    EXPECT_EQ(out[0], 0.0f);
    // Comparison starts at frame 512, after the silent first period and the one in which the level
    // comes in. A constant source stays constant through the rate conversion, so both sides read
    // 0.5 * 0.7071, or about 0.354.
    for (size_t i = 2 * 512; i < out.size(); ++i) {
        ASSERT_FLOAT_EQ(out[i], 0.5f * 0.70710677f) << i;
    }
}

TEST_F(CoreMixerTest, BusEffectParameterChangesAreQueued) {
    ASSERT_EQ(Driver::InitializeActions(4), 0);
    Driver::BusEffectAddress address;
    address.slot = 2;
    address.bus = 5;
    EXPECT_EQ(Driver::SetBusEffectParameter(address, 0x201, 3.5f, 0.25f), 0);
    // Static, because the lambda captures nothing and could not otherwise reach it.
    static Driver::ACTION seen;
    Driver::ExecuteActions(0.0f, [](Driver::ACTION& action, float) { seen = action; });
    EXPECT_EQ(seen.type, 47);
    // The address is stored with the bus first and the slot second. The two floats travel as raw
    // words in `args`, so they come back bit for bit through `WordFloat`.
    EXPECT_EQ(seen.target[0], 5u);
    EXPECT_EQ(seen.target[1], 2u);
    EXPECT_EQ(seen.args[0], 0x201u);
    EXPECT_EQ(Driver::WordFloat(seen.args[1]), 3.5f);
    EXPECT_EQ(Driver::WordFloat(seen.args[2]), 0.25f);
    Driver::FinalizeActions();
}

TEST(OutputConverterTest, DownmixesToStereoAndConvertsTheRate) {
    std::vector<float> block(256 * 8, 0.0f);
    for (int f = 0; f < 256; ++f) {
        float* frame = &block[static_cast<size_t>(f) * 8];
        frame[0] = 0.1f;  // front left
        frame[2] = 0.2f;  // centre
        frame[3] = 0.9f;  // LFE: dropped
        frame[4] = 0.2f;  // back left
        frame[6] = 0.3f;  // side left
        frame[7] = 2.0f;  // side right, clamped after the mix
    }
    OutputConverter converter;
    // The -9 filling shows where writing stopped: 256 stereo frames end at index 511, so index 512
    // must be untouched although there is room for 300 frames.
    std::vector<float> out(300 * 2, -9.0f);
    ASSERT_EQ(converter.Convert(block.data(), 256, 48000, out.data(), 300, 48000, 2), 256);
    EXPECT_FLOAT_EQ(out[0], 0.1f + 0.70710677f * 0.2f + 0.5f * 0.2f + 0.70710677f * 0.3f);
    // The right side sums to 0.7071 * 0.2 + 0.7071 * 2.0, about 1.56, and is cut to 1. The left
    // side sums to about 0.55 and is not clamped.
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    EXPECT_EQ(out[512], -9.0f);

    // 48 kHz blocks at 44.1 kHz: 256 x 44100 / 48000 = 235.2 frames a block,
    // the phase carrying over so that every block adds up exactly.
    OutputConverter resampler;
    // 125 blocks make 29400 frames. If the phase were lost between blocks and each rounded down to
    // 235, the total would be 29375, well outside the tolerance. This is why one converter serves
    // the whole loop.
    int total = 0;
    for (int b = 0; b < 125; ++b) {
        total += resampler.Convert(block.data(), 256, 48000, out.data(), 258, 44100, 2);
    }
    EXPECT_NEAR(total, 125 * 235.2, 1.0);
    EXPECT_FLOAT_EQ(OutputConverter::DownmixGain(6, 4, 6), 0.5f);
    EXPECT_FLOAT_EQ(OutputConverter::DownmixGain(1, 0, 3), 0.0f);
    EXPECT_FLOAT_EQ(OutputConverter::DownmixGain(4, 3, 0), 0.0f);  // only the front pair
}

}  // namespace
