#include "engine/platform/PlaybackDeviceGate.h"
#include "platform/Thread.h"
#include "platform/audio/AudioDeviceBase.h"
#include "platform/audio/CaptureDevice.h"
#include "platform/audio/MockDevice.h"
#include "sound/output/AudioRenderer.h"
#include "tests/platform/audio/SimulatedPeriodClock.h"
#include "tests/sound/MixTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace TAVO::Sd::Driver::WASAPI;
using platform::audio::CaptureDevice;

std::atomic<int> gConsumed{0};
std::atomic<int> gResets{0};
std::function<void()> gOnConsumed;

void onConsumed(int) {
    gConsumed.fetch_add(1);
    if (gOnConsumed) {
        gOnConsumed();
    }
}
void onReset(int) {
    gResets.fetch_add(1);
}

// Waits for a condition the render thread brings about; the limit only
// keeps a broken build from hanging.
bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 20000; ++i) {
        if (condition()) {
            return true;
        }
        platform::thread::sleepMs(1);
    }
    return condition();
}

platform::audio::DeviceSettings settings() {
    platform::audio::DeviceSettings s;
    s.channelCount = 2;
    return s;
}

class OutputRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixtest::UseEngineMemory();
        gConsumed.store(0);
        gResets.store(0);
        gOnConsumed = nullptr;
    }
    void TearDown() override {
        renderer_.reset();
        gOnConsumed = nullptr;
    }

    void StartRenderer() {
        renderer_ = std::make_unique<AudioRenderer>(factory_.Make());
        ASSERT_EQ(renderer_->Initialize(settings(), &onConsumed, &onReset), 0);
        EXPECT_EQ(renderer_->GetState(), AudioRenderer::kInitialized);
        ASSERT_EQ(renderer_->PostCommand(AudioRenderer::kCommandStart), 0);
        ASSERT_TRUE(eventually([&] { return renderer_->GetState() == AudioRenderer::kRunning; }));
    }

    mixtest::CaptureFactory factory_;
    std::unique_ptr<AudioRenderer> renderer_;
};

TEST_F(OutputRendererTest, ConsumedPeriodsAskForTheNextAndReachTheDevice) {
    std::vector<std::vector<float>> periods;
    for (int p = 0; p < 4; ++p) {
        periods.emplace_back(512, static_cast<float>(p + 1) * 0.125f);
    }
    std::atomic<int> next{0};
    StartRenderer();
    gOnConsumed = [&] {
        const int p = next.fetch_add(1);
        if (p < 4) {
            renderer_->Submit(periods[static_cast<size_t>(p)].data(), 512 * 4);
        }
    };
    CaptureDevice* device = factory_.Latest();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->pump(5), 5);
    const std::vector<float> out = device->captured();
    ASSERT_EQ(out.size(), 5u * 512u);
    EXPECT_EQ(out[0], 0.0f);  // nothing was queued for the first period
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(out[static_cast<size_t>(p + 1) * 512 + 7], periods[static_cast<size_t>(p)][7]) << p;
    }
    EXPECT_EQ(gConsumed.load(), 5);
}

TEST_F(OutputRendererTest, PartialFramesAreSkippedAndShortRingsEndInSilence) {
    StartRenderer();
    std::vector<float> a(2 * 10 + 2, 0.5f);  // 10 frames and a piece of one
    std::vector<float> b(2 * 200, -0.5f);
    ASSERT_TRUE(renderer_->Submit(a.data(), 10 * 8 + 5));
    ASSERT_TRUE(renderer_->Submit(b.data(), 200 * 8));
    CaptureDevice* device = factory_.Latest();
    ASSERT_EQ(device->pump(1), 1);
    const std::vector<float> out = device->captured();
    ASSERT_EQ(out.size(), 512u);
    EXPECT_EQ(out[2 * 9], 0.5f);
    EXPECT_EQ(out[2 * 10], -0.5f);    // straight after the whole frames of the first
    EXPECT_EQ(out[2 * 209], -0.5f);
    EXPECT_EQ(out[2 * 210], 0.0f);    // the ring ran dry
    EXPECT_EQ(gConsumed.load(), 2);
    EXPECT_EQ(renderer_->GetQueuedBufferCount(), 0);
}

TEST_F(OutputRendererTest, RingsHoldFourEntries) {
    AudioRenderer renderer(factory_.Make());
    float data[4] = {};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(renderer.Submit(data, 8));
    }
    EXPECT_FALSE(renderer.Submit(data, 8));
    // Commands posted before the thread runs: the fifth does not fit.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(renderer.PostCommand(AudioRenderer::kCommandSuspend), 0);
    }
    EXPECT_EQ(renderer.PostCommand(AudioRenderer::kCommandSuspend), platform::audio::kResultFail);
}

TEST_F(OutputRendererTest, ADeviceChangeWhileSuspendedWaitsForResume) {
    StartRenderer();
    CaptureDevice* first = factory_.Latest();
    ASSERT_EQ(renderer_->PostCommand(AudioRenderer::kCommandSuspend), 0);
    ASSERT_TRUE(eventually([&] { return renderer_->GetState() == AudioRenderer::kSuspended; }));
    EXPECT_EQ(first->pump(1, 50), 0);  // stopped

    first->notifyDeviceChanged();
    ASSERT_TRUE(eventually([&] { return gResets.load() == 1; }));
    EXPECT_EQ(factory_.DeviceCount(), 2);
    CaptureDevice* second = factory_.Latest();
    EXPECT_TRUE(renderer_->IsUsingDevice(second));
    EXPECT_EQ(second->pump(1, 50), 0);  // replaced but not started

    ASSERT_EQ(renderer_->PostCommand(AudioRenderer::kCommandResume), 0);
    ASSERT_TRUE(eventually([&] { return renderer_->GetState() == AudioRenderer::kRunning; }));
    EXPECT_EQ(second->pump(2), 2);
}

TEST_F(OutputRendererTest, ADeviceChangeWhileRunningRestartsTheNewDevice) {
    StartRenderer();
    std::vector<float> stale(512, 0.75f);
    renderer_->Submit(stale.data(), 512 * 4);
    factory_.Latest()->notifyDeviceChanged();
    ASSERT_TRUE(eventually([&] { return gResets.load() == 1; }));
    EXPECT_EQ(renderer_->GetQueuedBufferCount(), 0);  // periods mixed for the old device are dropped
    CaptureDevice* second = factory_.Latest();
    ASSERT_EQ(second->pump(1), 1);
    EXPECT_EQ(second->captured()[0], 0.0f);
}

TEST_F(OutputRendererTest, FallsBackToTheSoftwareDeviceAndFailsWithoutAny) {
    std::atomic<int> fallbacks{0};
    DeviceFactory factory;
    factory.createDevice = [] { return std::unique_ptr<platform::audio::AudioDevice>(); };
    factory.createFallback = [&] {
        fallbacks.fetch_add(1);
        return std::unique_ptr<platform::audio::AudioDevice>(new CaptureDevice());
    };
    {
        AudioRenderer renderer(factory);
        EXPECT_EQ(renderer.Initialize(settings(), &onConsumed, &onReset), 0);
        EXPECT_EQ(fallbacks.load(), 1);
        EXPECT_EQ(renderer.GetChannelCount(), 2);
        EXPECT_EQ(renderer.GetSampleRate(), 48000);
    }
    factory.createFallback = [] { return std::unique_ptr<platform::audio::AudioDevice>(); };
    AudioRenderer none(factory);
    EXPECT_LT(none.Initialize(settings(), &onConsumed, &onReset), 0);
}

// A sound card the test lists and frees: behind a gate of the test's own,
// as SDL's default device is behind the program's, it fails to open while it
// is not there or busy, and once free it plays into a capture device the
// test pumps. Plugged in later, it announces itself as the system does for
// a new device.
class PluggableCard final : public mixtest::CaptureForwarding<platform::audio::AudioDeviceBase> {
public:
    explicit PluggableCard(cocos2d::PlaybackDeviceGate& gate) : gate_(gate) {}

    std::atomic<bool> listed{false};     // the system lists it, busy or not
    std::atomic<bool> available{false};  // it opens: there and not held by another program
    std::atomic<int> tries{0};           // Initialize calls

    void Announce() {
        listed = true;
        gate_.deviceAnnounced();
        notifyListener();
    }

    int32_t Initialize(const platform::audio::DeviceSettings& s) override {
        tries.fetch_add(1);
        if (!gate_.mayOpen()) return platform::audio::kResultFail;
        const uint64_t seen = gate_.announcements();
        if (available.load()) return inner_.Initialize(s);
        gate_.openFailed(seen, listed.load() ? 1 : 0);
        return platform::audio::kResultFail;
    }

private:
    cocos2d::PlaybackDeviceGate& gate_;
};

// The renderer while the sound card does not open (not there, or listed and
// busy): the card and the software device on a simulated clock, which asks
// the test's gate whether the card may be tried.
class NoSoundCardTest : public OutputRendererTest {
protected:
    static constexpr int64_t kSecondMs = 1000;
    static constexpr int64_t kMinuteMs = 60 * kSecondMs;
    static constexpr int64_t kHourMs = 60 * kMinuteMs;

    // Periods of a whole second: an hour passes in 3,600 of them.
    static platform::audio::DeviceSettings OneSecondPeriods() {
        platform::audio::DeviceSettings s = settings();
        s.framesPerPeriod = s.sampleRate;
        return s;
    }

    void StartWithoutCard() {
        DeviceFactory factory;
        factory.createDevice = [this] {
            cardsMade_.fetch_add(1);
            return std::unique_ptr<platform::audio::AudioDevice>(cardOwner_.release());
        };
        factory.createFallback = [this] {
            auto* made = new platform::audio::MockDevice(clock_.waiter(), [this] { return gate_.mayOpen(); });
            software_ = made;
            return std::unique_ptr<platform::audio::AudioDevice>(made);
        };
        renderer_ = std::make_unique<AudioRenderer>(factory);
        ASSERT_EQ(renderer_->Initialize(OneSecondPeriods(), &onConsumed, &onReset), 0);
        ASSERT_TRUE(renderer_->IsUsingDevice(software_));
        ASSERT_EQ(renderer_->PostCommand(AudioRenderer::kCommandStart), 0);
        ASSERT_TRUE(eventually([&] { return renderer_->GetState() == AudioRenderer::kRunning; }));
    }

    // Returns once the renderer has acted on every notice given so far: it
    // takes a pending reset before a command, and each command here waits
    // for the one before it.
    void Settle() {
        ASSERT_EQ(renderer_->PostCommand(AudioRenderer::kCommandSuspend), 0);
        ASSERT_TRUE(eventually([&] { return renderer_->GetState() == AudioRenderer::kSuspended; }));
        ASSERT_EQ(renderer_->PostCommand(AudioRenderer::kCommandResume), 0);
        ASSERT_TRUE(eventually([&] { return renderer_->GetState() == AudioRenderer::kRunning; }));
    }

    // Lets the clock run to `ms` and the renderer act on its notices.
    void RunTo(int64_t ms) {
        ASSERT_TRUE(clock_.runTo(ms));
        Settle();
    }

    // The mix reaches the card: a period submitted is played on it.
    void ExpectTheMixPlaysOnTheCard() {
        const platform::audio::DeviceSettings s = OneSecondPeriods();
        const auto samples = static_cast<size_t>(s.framesPerPeriod) * static_cast<size_t>(s.channelCount);
        std::vector<float> tone(samples, 0.25f);
        ASSERT_TRUE(renderer_->Submit(tone.data(), static_cast<uint32_t>(samples * sizeof(float))));
        ASSERT_TRUE(eventually([&] { return card_->Capture().pump(1) == 1; })) << "the card was started";
        EXPECT_EQ(card_->Capture().captured(), tone);
        EXPECT_EQ(renderer_->GetState(), AudioRenderer::kRunning);
    }

    // The test's stand-in for the program's gate before the default device.
    cocos2d::PlaybackDeviceGate gate_;
    // The renderer owns the card once its factory hands it out (once only:
    // a failed card is kept and tried again).
    std::unique_ptr<PluggableCard> cardOwner_ = std::make_unique<PluggableCard>(gate_);
    PluggableCard* const card_ = cardOwner_.get();
    std::atomic<int> cardsMade_{0};
    audiotest::SimulatedPeriodClock clock_;
    const platform::audio::AudioDevice* software_ = nullptr;
};

// A card that is listed but will not open (held by another program) is
// tried at the start, at the software device's retries 1, 3, 7, 15 and 31 s
// on, and then once a minute for the whole hour: not every second, and not
// never again.
TEST_F(NoSoundCardTest, AListedCardThatWillNotOpenIsTriedOnceAMinute) {
    card_->listed = true;
    StartWithoutCard();
    ASSERT_EQ(card_->tries.load(), 1);
    std::vector<int> triedAtSecond;
    for (int second = 1; second <= 60; ++second) {  // a second at a time, no notices fold together
        const int before = card_->tries.load();
        RunTo(second * kSecondMs);
        if (card_->tries.load() != before) {
            EXPECT_EQ(card_->tries.load(), before + 1);
            triedAtSecond.push_back(second);
        }
    }
    EXPECT_EQ(triedAtSecond, (std::vector<int>{1, 3, 7, 15, 31}));
    for (int minute = 2; minute <= 60; ++minute) {
        const int before = card_->tries.load();
        RunTo(minute * kMinuteMs);
        ASSERT_EQ(card_->tries.load(), before + 1) << "minute " << minute;
    }
    EXPECT_EQ(cardsMade_.load(), 1);
    EXPECT_TRUE(renderer_->IsUsingDevice(software_));
    EXPECT_EQ(gResets.load(), 0) << "the software device played on all along";
}

// A listed card held by another program for ten minutes (or whose sound
// server comes up late) is taken up within a minute of its release, and
// the mix plays on it.
TEST_F(NoSoundCardTest, AListedCardBusyForTenMinutesIsTakenUpWithinAMinute) {
    card_->listed = true;
    StartWithoutCard();
    RunTo(10 * kMinuteMs);
    EXPECT_TRUE(renderer_->IsUsingDevice(software_));
    card_->available = true;
    const int64_t freedAtMs = 10 * kMinuteMs;
    int64_t ms = freedAtMs;
    while (!renderer_->IsUsingDevice(card_)) {  // the software device stops once the card is taken up
        ms += kSecondMs;
        ASSERT_LE(ms - freedAtMs, kMinuteMs) << "not taken up within a minute";
        RunTo(ms);
    }
    EXPECT_EQ(gResets.load(), 1);
    ExpectTheMixPlaysOnTheCard();
}

// Without a card nothing is tried after the start for an hour and more,
// not even a card plugged in and not yet announced; announced, it is taken
// up at once, and the mix plays on it.
TEST_F(NoSoundCardTest, WithoutACardNothingIsTriedUntilOneIsAnnounced) {
    StartWithoutCard();
    RunTo(kHourMs);
    EXPECT_EQ(card_->tries.load(), 1) << "an hour without a card: tried at the start only";
    card_->available = true;
    RunTo(kHourMs + kHourMs / 2);  // half an hour on: nobody tries it
    EXPECT_EQ(card_->tries.load(), 1);

    card_->Announce();
    ASSERT_TRUE(eventually([&] { return gResets.load() == 1; }));  // periods mixed before are dropped by now
    EXPECT_EQ(card_->tries.load(), 2);
    EXPECT_TRUE(renderer_->IsUsingDevice(card_));
    EXPECT_FALSE(renderer_->IsUsingDevice(software_));
    ExpectTheMixPlaysOnTheCard();
}

}  // namespace
