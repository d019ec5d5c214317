#include "sound/hca/HcaMixer.h"
#include "sound/hca/HcaMixerInput.h"
#include "sound/hca/HcaMixerVoice.h"
#include "tests/support/VoiceFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace TAVO::Sd;
namespace Lib = TAVO::Sd::Hca;
using Driver::Hca::HCAMixerVoice;
using Driver::Hca::HcaMixerSettings;
using Driver::Hca::IHCAMixerVoiceInputVoice;

// An input that decodes no HCA material: no decoder, and it reports its
// end once told to.
class DecoderlessInput final : public IHCAMixerVoiceInputVoice {
public:
    Lib::HCADecoder* GetDecoder() override { return nullptr; }
    bool FeedDecoder(int32_t /*flags*/) override {
        ++feeds;
        return ended;
    }
    int feeds = 0;
    bool ended = false;
};

// The mixer voice on a mixer core whose output is not started, so that the
// test itself plays the mixing thread's part by calling OnBufferEnd.
class HcaMixerVoiceInputTest : public voicetest::VoiceFixture {
protected:
    void SetUp() override {
        VoiceFixture::SetUp();
        Lib::HCAMixer_Initialize();
        HcaMixerSettings settings;
        settings.slotCount = kSlots;
        ASSERT_EQ(HCAMixerVoice::Create(settings), 0);
        mixer_ = HCAMixerVoice::GetInstance();
        ASSERT_NE(mixer_, nullptr);
    }
    void TearDown() override {
        HCAMixerVoice::Destroy();
        Lib::HCAMixer_Finalize();
        VoiceFixture::TearDown();
        EXPECT_EQ(Memory::GetBlockCount(5), 0);
    }
    bool AnySlotTaken() const {
        const Lib::HCAMixer* mixer = mixer_->GetMixer();
        for (int s = 0; s < mixer->slotCount; ++s) {
            if (mixer->slots[s].decoder != nullptr) {
                return true;
            }
        }
        return false;
    }

    static constexpr int kSlots = 2;
    HCAMixerVoice* mixer_ = nullptr;
};

// Such an input is listed with the null slot its caller set, takes no mixer
// slot, shrugs off volume and send levels, is fed at every step and leaves
// the list when it reports its end.
TEST_F(HcaMixerVoiceInputTest, AnInputWithoutADecoderIsListedWithoutASlotUntilItEnds) {
    DecoderlessInput input;
    Lib::HCAMixerSlot* slot = nullptr;
    ASSERT_EQ(HCAMixerVoice::AddInput(&slot, &input), 0);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(mixer_->GetInputCount(), 1);
    EXPECT_FALSE(AnySlotTaken());
    EXPECT_EQ(Lib::HCAMixer_SetVolume(slot, 0.5f), Lib::kHcaInvalidArgument);
    EXPECT_EQ(Lib::HCAMixer_SetSendLevel(slot, 0, 0, 1.0f), Lib::kHcaInvalidArgument);

    for (int step = 1; step <= 3; ++step) {
        mixer_->OnBufferEnd(0);
        EXPECT_EQ(input.feeds, step);
        EXPECT_EQ(mixer_->GetInputCount(), 1);
    }
    input.ended = true;
    mixer_->OnBufferEnd(0);
    EXPECT_EQ(input.feeds, 4);
    EXPECT_EQ(mixer_->GetInputCount(), 0);
    mixer_->OnBufferEnd(0);
    EXPECT_EQ(input.feeds, 4);  // off the list: never fed again
    EXPECT_FALSE(AnySlotTaken());
}

// It holds a place on the list although it holds no slot: with the list
// full a further input is refused and nothing is attached for it; once an
// input has ended, its place goes to the next.
TEST_F(HcaMixerVoiceInputTest, InputsWithoutADecoderFillTheListAndFreeItWhenTheyEnd) {
    DecoderlessInput inputs[kSlots + 1];
    Lib::HCAMixerSlot* slots[kSlots + 1] = {};
    for (int i = 0; i < kSlots; ++i) {
        ASSERT_EQ(HCAMixerVoice::AddInput(&slots[i], &inputs[i]), 0) << i;
    }
    EXPECT_EQ(HCAMixerVoice::AddInput(&slots[kSlots], &inputs[kSlots]), -1);
    EXPECT_EQ(mixer_->GetInputCount(), kSlots);
    EXPECT_FALSE(AnySlotTaken());

    inputs[0].ended = true;
    mixer_->OnBufferEnd(0);
    EXPECT_EQ(mixer_->GetInputCount(), kSlots - 1);
    ASSERT_EQ(HCAMixerVoice::AddInput(&slots[kSlots], &inputs[kSlots]), 0);
    EXPECT_EQ(mixer_->GetInputCount(), kSlots);
    mixer_->OnBufferEnd(0);
    EXPECT_EQ(inputs[kSlots].feeds, 1);
    EXPECT_EQ(inputs[0].feeds, 1);

    // Taking an input off by hand frees its list place the same way.
    HCAMixerVoice::RemoveInput(&inputs[1]);
    EXPECT_EQ(mixer_->GetInputCount(), kSlots - 1);
    HCAMixerVoice::RemoveInput(&inputs[kSlots]);
    EXPECT_EQ(mixer_->GetInputCount(), 0);
}

}  // namespace
