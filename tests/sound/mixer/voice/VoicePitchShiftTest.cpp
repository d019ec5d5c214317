// A voice's own granular pitch shifter: which owners get one (a music whose
// header asks for it), the setters the music drives it with, and the
// shift heard on the capture device.
#include "sound/engine/music/MusicManager.h"
#include "sound/mixer/effects/GranularPitchShift.h"
#include "tests/sound/SoundTestHooks.h"
#include "tests/support/FrequencyPower.h"
#include "tests/support/MusicSectionWriter.h"
#include "tests/support/VoiceFixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace voicepitchshifttest {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
using voicetest::Le16;
namespace sf = soundfixture;

// One period of the tone is 48000 / 600 = 80 samples, so the 9600 samples measured below hold 120
// whole periods of the tone and 240 of its octave. If either number changes, keep both counts
// whole, or the power of one frequency leaks into the reading of the other.
constexpr double kRate = 48000.0;
constexpr double kTone = 600.0;
// Music header: version byte at 0, flags at 10 (bit 0: pitch shift).
constexpr size_t kMusicVersionOffset = 0;
constexpr size_t kMusicFlagsOffset = 10;

// A music bank held in memory that the music manager reads its music from.
class MusicBankStandIn final : public Bank {
public:
    // The bank owns its bytes and GetMabFile hands out their address, so the object has to outlive
    // whatever still reads the music through it.
    explicit MusicBankStandIn(sf::ByteVector bytes) : bytes_(std::move(bytes)) {}
    int GetKind() const override { return 1; }
    bool IsLoaded() const override { return true; }
    bool IsReady() const override { return true; }
    SabFile GetSabFile() const override { return SabFile(); }
    MabFile GetMabFile() const override { return MabFile(const_cast<uint8_t*>(bytes_.data()), bytes_.size()); }
    AudioBinaryFile GetAudioBinaryFile() const override { return GetMabFile(); }

private:
    sf::ByteVector bytes_;
};

// Builds a music of one section with a single layer and meter, then overwrites the version and
// flag bytes of the finished record. The whole flags byte is replaced, so 0x3E really leaves bit 0
// clear. The patch comes before MusicBankOf because the offsets count from the start of the music,
// not of the bank around it.
sf::ByteVector MusicBank(int version, int flags) {
    sf::MusicWithSectionsSpec spec;
    sf::SectionSpec section;
    section.layers = {sf::LayerSpec()};
    section.meters = {sf::MeterSpec()};
    spec.sections = {section};
    sf::ByteVector music = sf::MusicWithSections(spec);
    music[kMusicVersionOffset] = static_cast<uint8_t>(version);
    music[kMusicFlagsOffset] = static_cast<uint8_t>(flags);
    return sf::MusicBankOf(1, {music});
}

// Power of one frequency in a signal.
double PowerAt(const std::vector<float>& x, size_t from, size_t count, double frequency) {
    return testsupport::frequencyPower(x, from, count, frequency, kRate);
}

class VoicePitchShiftTest : public voicetest::VoiceFixture {
protected:
    void SetUp() override {
        voicetest::VoiceFixture::SetUp();
        ASSERT_EQ(Magi::MusicManager::Initialize(8, 2), 0);
    }
    // Undoes SetUp in reverse: the voices go while the manager holding their music is still up.
    // Clearing the list leaves no destroyed pointers for the base TearDown to find.
    void TearDown() override {
        for (Voice* voice : voices_) {
            DestroyObject(voice);
        }
        voices_.clear();
        Magi::MusicManager::Finalize();
        voicetest::VoiceFixture::TearDown();
    }

    // A voice of a music of this header version and flags, playing a tone.
    Voice* MusicVoice(int version, int flags) {
        // Replaces the bank of an earlier call and so frees its bytes. A test that calls this
        // twice must first destroy the earlier voice and finalize the manager.
        musicBank_ = std::make_unique<MusicBankStandIn>(MusicBank(version, flags));
        VonaHandle music;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value; after a failure the code runs on with what it has.
        EXPECT_EQ(Magi::MusicManager::CreateMusic(&music, musicBank_.get(), 0, 0, 0), 0);
        std::vector<int16_t> tone(48000);
        for (size_t n = 0; n < tone.size(); ++n) {
            tone[n] = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * kTone * static_cast<double>(n) / kRate));
        }
        sf::MaterialSpec spec;
        spec.data = Le16(tone);
        Voice* voice = CreateObject<Voice>();
        // Listed before Initialize runs, so TearDown destroys the voice even when initialization
        // fails.
        voices_.push_back(voice);
        VoiceInitParam param;
        param.voiceHandle = VonaHandle::Make(5, 0, 1);
        // The owner links the voice to the header bytes patched above: the voice's own material is
        // the same in all cases, and only the music differs.
        param.ownerHandle = music;
        param.material = Material(spec);
        param.bank = &bank_;
        const Core::SendEntry send{master_, 1.0f};
        param.sends = &send;
        param.sendCount = 1;
        EXPECT_EQ(voice->Initialize(param), 0);
        return voice;
    }

    // Effect 0 is the voice's lowpass, so a shifter can only sit at index 1. The count is checked
    // before the index is used, and the cast gives null for an effect of another type.
    static GranularPitchShift* Shifter(const Voice* voice) {
        return voice->GetEffectCount() > 1 ? dynamic_cast<GranularPitchShift*>(voice->GetEffect(1)) : nullptr;
    }

    std::unique_ptr<MusicBankStandIn> musicBank_;
};

TEST_F(VoicePitchShiftTest, OnlyAMusicAskingForItGetsABypassedShifter) {
    struct Case {
        int version;
        int flags;
        bool shifter;
    };
    const Case cases[] = {
        {13, 1, true},
        {13, 0x3F, true},
        {13, 0x3E, false},  // every flag but the pitch shift
        {13, 0, false},
    };
    for (const Case& c : cases) {
        Voice* voice = MusicVoice(c.version, c.flags);
        GranularPitchShift* shift = Shifter(voice);
        ASSERT_EQ(shift != nullptr, c.shifter) << c.version << " " << c.flags;
        EXPECT_EQ(voice->GetEffectCount(), c.shifter ? 2 : 1);
        if (shift != nullptr) {
            float value = 0.0f;
            // A new shifter starts bypassed with neutral settings: ratio 1 is no shift, and the
            // rate of 10 makes a grain cycle 0.1 s long.
            EXPECT_EQ(shift->bypass, 1);
            shift->GetParameter(&value, GranularPitchShift::kParamRatio);
            EXPECT_FLOAT_EQ(value, 1.0f);
            shift->GetParameter(&value, GranularPitchShift::kParamRate);
            EXPECT_FLOAT_EQ(value, 10.0f);
        } else {
            // Without a shifter both setters refuse with -1, so a caller can tell from the result
            // that nothing will be shifted.
            EXPECT_EQ(voice->SetGranularPitch(2.0f, 10.0f), -1);
            EXPECT_EQ(voice->SetPitchShiftEnabled(true), -1);
        }
        DestroyObject(voice);
        // The voice was just destroyed by hand, so it must leave the list or TearDown would
        // destroy it again. Restarting the manager then drops the music before the next MusicVoice
        // call replaces its bank.
        voices_.pop_back();
        Magi::MusicManager::Finalize();
        ASSERT_EQ(Magi::MusicManager::Initialize(8, 2), 0);
    }
    // A track's voice never gets one from the music path.
    sf::MaterialSpec spec;
    spec.data = Le16(std::vector<int16_t>(480, 100));
    Voice* voice = Make(Material(spec));
    EXPECT_EQ(voice->GetEffectCount(), 1);
    EXPECT_EQ(voice->SetGranularPitch(2.0f, 10.0f), -1);
}

TEST_F(VoicePitchShiftTest, SettersClampRefuseAndResetFromBypass) {
    soundtest::LogCapture log;
    Voice* voice = MusicVoice(13, 1);
    GranularPitchShift* shift = Shifter(voice);
    ASSERT_NE(shift, nullptr);
    float ratio = 0.0f;
    float rate = 0.0f;
    struct Case {
        float pitch;
        float grainRate;
        float ratioApplied;
    };
    // The ratio is clamped to 0.5 at the bottom and 512 at the top: 0.1 becomes 0.5 and 1000
    // becomes 512, while 1.5 passes unchanged. These rates are all applied as given. The last case
    // leaves the ratio at 0.5, which the checks after the loop depend on.
    const Case cases[] = {{1.5f, 12.0f, 1.5f}, {1000.0f, 10.0f, 512.0f}, {0.1f, 8.0f, 0.5f}, {0.5f, 20.0f, 0.5f}};
    for (const Case& c : cases) {
        ASSERT_EQ(voice->SetGranularPitch(c.pitch, c.grainRate), 0);
        shift->GetParameter(&ratio, GranularPitchShift::kParamRatio);
        shift->GetParameter(&rate, GranularPitchShift::kParamRate);
        EXPECT_FLOAT_EQ(ratio, c.ratioApplied) << c.pitch;
        EXPECT_FLOAT_EQ(rate, c.grainRate) << c.pitch;
    }
    // NaN is refused with a warning instead of being clamped, and the ratio of 0.5 from the last
    // case survives.
    EXPECT_EQ(voice->SetGranularPitch(std::numeric_limits<float>::quiet_NaN(), 10.0f), -1);
    EXPECT_TRUE(log.Contains("[vona][!warn!]set invalid granular pitch value!! nan"));
    shift->GetParameter(&ratio, GranularPitchShift::kParamRatio);
    EXPECT_FLOAT_EQ(ratio, 0.5f);

    // Switched on from bypass it starts from no shift; on again keeps the ratio.
    ASSERT_EQ(voice->SetPitchShiftEnabled(true), 0);
    EXPECT_EQ(shift->bypass, 0);
    shift->GetParameter(&ratio, GranularPitchShift::kParamRatio);
    EXPECT_FLOAT_EQ(ratio, 1.0f);
    ASSERT_EQ(voice->SetGranularPitch(2.0f, 10.0f), 0);
    // The shifter is already on, so this call must not reset the ratio to 1 as the switch from
    // bypass did.
    ASSERT_EQ(voice->SetPitchShiftEnabled(true), 0);
    shift->GetParameter(&ratio, GranularPitchShift::kParamRatio);
    EXPECT_FLOAT_EQ(ratio, 2.0f);
    ASSERT_EQ(voice->SetPitchShiftEnabled(false), 0);
    EXPECT_EQ(shift->bypass, 1);

    ASSERT_EQ(voice->Stop(), 0);
    // A stopped voice refuses both setters, although this one has a shifter.
    EXPECT_EQ(voice->SetGranularPitch(2.0f, 10.0f), -1);
    EXPECT_EQ(voice->SetPitchShiftEnabled(true), -1);
}

TEST_F(VoicePitchShiftTest, AnEnabledShifterRaisesTheVoicesToneAnOctave) {
    Voice* voice = MusicVoice(13, 1);
    ASSERT_EQ(voice->SetPitchShiftEnabled(true), 0);
    // The ratio has to be set after enabling: switching on from bypass puts it back to 1, which
    // would discard a 2 set earlier.
    ASSERT_EQ(voice->SetGranularPitch(2.0f, 10.0f), 0);
    const std::vector<float> lane = Render(voice, 100);
    // Past the first grain cycle (0.1 s), over two whole cycles.
    const size_t from = 4800;
    const size_t count = 9600;
    ASSERT_GE(lane.size(), from + count);
    const double octave = PowerAt(lane, from, count, 2.0 * kTone);
    const double original = PowerAt(lane, from, count, kTone);
    // Ratio 2 moves the 600 Hz tone to 1200 Hz. The factor of 20, about 13 dB in power, leaves
    // room for some of the original tone to remain.
    EXPECT_GT(octave, 20.0 * original);
}

TEST_F(VoicePitchShiftTest, ABypassedShifterLeavesTheToneAlone) {
    Voice* voice = MusicVoice(13, 1);
    ASSERT_EQ(voice->SetGranularPitch(2.0f, 10.0f), 0);  // set but not switched on
    const std::vector<float> lane = Render(voice, 100);
    ASSERT_GE(lane.size(), 14400u);
    // The same window as in the enabled test, samples 4800 to 14399, so the two results differ
    // only by the switch.
    const double octave = PowerAt(lane, 4800, 9600, 2.0 * kTone);
    const double original = PowerAt(lane, 4800, 9600, kTone);
    EXPECT_GT(original, 1000.0 * octave);
}

}  // namespace voicepitchshifttest
