/*
 * Checks a fader that scales each of eight interleaved channels by its own gain. A gain set by id
 * is first a target; Update moves the applied gain towards it, and Process multiplies the audio by
 * the applied gain. A whole record takes the other path and shows in the applied gains without an
 * Update.
 */
#include "sound/mixer/effects/MultichannelFader.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::MultichannelFader;

class MultichannelFaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixtest::UseEngineMemory();
        fader_ = CreateObject<MultichannelFader>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test uses a null fader.
        ASSERT_NE(fader_, nullptr);
    }
    void TearDown() override { DestroyObject(fader_); }

    // Takes the block by value: Process overwrites this copy in place and the caller's samples
    // stay as they were.
    std::vector<float> Run(std::vector<float> block) {
        const Driver::Core::ProcessBlock pb{block.data(), static_cast<int>(block.size() / 8), 8};
        fader_->Process(&pb);
        return block;
    }

    MultichannelFader* fader_ = nullptr;
};

TEST_F(MultichannelFaderTest, ANewFaderIsSilent) {
    for (float v : Run(mixtest::SineBlock(440.0, 256))) {
        ASSERT_EQ(v, 0.0f);
    }
}

// The low byte of the id picks the channel. Channel 5 fades from 0 to 1 over one second, so
// Update(0.25) leaves it at 0.25 and an input of 2 comes out as 0.5. The later Update(1.0) is
// longer than the 0.75 seconds left, and the gain stops at 1.
TEST_F(MultichannelFaderTest, GainsReachTheAudioOnlyThroughUpdateOncePerUpdate) {
    fader_->SetParameter(0x0C02, 0.5f, 0.0f);
    fader_->SetParameter(0x0C05, 1.0f, 1.0f);
    EXPECT_EQ(fader_->GetAppliedGain(2), 0.0f);  // not before the update

    fader_->Update(0.25f);
    EXPECT_FLOAT_EQ(fader_->GetAppliedGain(2), 0.5f);
    EXPECT_FLOAT_EQ(fader_->GetAppliedGain(5), 0.25f);
    const std::vector<float> out = Run(std::vector<float>(4 * 8, 2.0f));
    for (int f = 0; f < 4; ++f) {
        for (int c = 0; c < 8; ++c) {
            const float expected = c == 2 ? 1.0f : c == 5 ? 0.5f : 0.0f;
            EXPECT_FLOAT_EQ(out[static_cast<size_t>(f) * 8 + c], expected) << f << "," << c;
        }
    }
    float value = 0.0f;
    EXPECT_EQ(fader_->GetParameter(&value, 0x0C05), 0);
    EXPECT_FLOAT_EQ(value, 0.25f);
    fader_->Update(1.0f);
    EXPECT_FLOAT_EQ(fader_->GetAppliedGain(5), 1.0f);
}

TEST_F(MultichannelFaderTest, IgnoredAndUnknownIds) {
    struct Case {
        uint32_t id;
        int result;
        bool writes;
    };
    const Case cases[] = {{0x0C07, 0, true}, {0x0C08, 0, false}, {0x0C09, 0, false}, {0x0C0B, 0, false},
                          {0x0C0C, -1, false}, {0x0BFF, -1, false}, {0x0E00, -1, false}};
    for (const Case& c : cases) {
        fader_->SetParameter(c.id, 3.0f, 0.0f);
        // The 42 is a marker: ids that return 0 without writing leave it in place, as do the
        // unknown ids that return -1.
        float value = 42.0f;
        EXPECT_EQ(fader_->GetParameter(&value, c.id), c.result) << std::hex << c.id;
        EXPECT_EQ(value, c.writes ? 3.0f : 42.0f) << std::hex << c.id;
    }
    fader_->SetParameter(0x0C01, std::numeric_limits<float>::quiet_NaN(), 0.0f);
    fader_->Update(0.01f);
    EXPECT_EQ(fader_->GetAppliedGain(1), 0.0f);
}

TEST_F(MultichannelFaderTest, ARecordSetsTheEightGainsAtOnce) {
    EXPECT_EQ(fader_->ApplyParamRecord(RecordView(), 0, 0.0f), -1);
    soundfixture::Bytes record(48);
    // Twelve floats are written but the first eight are the channel gains, from 0.125 for channel
    // 0 to 1.0 for channel 7.
    for (int i = 0; i < 12; ++i) {
        record.F32(static_cast<size_t>(i) * 4, 0.125f * static_cast<float>(i + 1));
    }
    soundfixture::ByteVector bytes = record;
    EXPECT_EQ(fader_->ApplyParamRecord(RecordView(bytes.data(), bytes.size()), 0, 0.0f), 0);
    for (int c = 0; c < 8; ++c) {
        EXPECT_FLOAT_EQ(fader_->GetAppliedGain(c), 0.125f * static_cast<float>(c + 1)) << c;
    }
}

}  // namespace
