// The stream side of a bank: which stream serves a material, which one the
// reader prepares next, and the one sound the streams serve at a time.
#include "sound/engine/objects/AudioStream.h"
#include "tests/sound/SoundEngineFixture.h"
#include "tests/support/StreamingBankStandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace soundtest;
using Driver::AudioStream;
using soundfixture::StreamingBankStandIn;

// Three silent materials, numbered 0 to 2, in a sound bank with flags.
std::unique_ptr<StreamingBankStandIn> ThreeMaterialBank(int streams, int flags = 0) {
    soundfixture::BankHeader header;
    // The flags have to be in the header before BankFile turns it into bytes, because the bank
    // reads them from the file.
    header.flags = flags;
    const ByteVector file = soundfixture::BankFile(header, {{"mtrl", soundfixture::TableChunk(SilentMaterials(3))}});
    return std::make_unique<StreamingBankStandIn>(file, Driver::Bank::kSoundBank, streams, 64, 2);
}

// Streams 0 and 2 are both given material 1, so the lookup has two candidates. It returns stream 0
// while that one is free and moves on to stream 2 once stream 0 has an owner.
TEST(BankStreamsTest, AMaterialFindsTheFirstFreeStreamThatHoldsIt) {
    std::unique_ptr<StreamingBankStandIn> bank = ThreeMaterialBank(3);
    ASSERT_TRUE(bank->IsInitialized());
    EXPECT_EQ(bank->GetUnusedAudioStream(1), nullptr) << "nothing prepared";
    // The refused call must leave stream 0 untouched, since the same call has to succeed after
    // Run.
    EXPECT_EQ(bank->Stream(0).Prepare(1, 0.0f), -1) << "a reader that does not run prepares nothing";
    bank->Run();
    ASSERT_EQ(bank->Stream(0).Prepare(1, 0.0f), 0);
    ASSERT_EQ(bank->Stream(1).Prepare(2, 0.0f), 0);
    ASSERT_EQ(bank->Stream(2).Prepare(1, 0.0f), 0);
    // Prepare only places the request; the streams are filled here, so the lookups have to come
    // after it.
    bank->Pump();
    EXPECT_EQ(bank->GetUnusedAudioStream(1), &bank->Stream(0));
    EXPECT_EQ(bank->GetUnusedAudioStream(2), &bank->Stream(1));
    EXPECT_EQ(bank->GetUnusedAudioStream(0), nullptr);
    int voice = 0;
    // The address of a plain int is enough to stand for the owning voice.
    ASSERT_EQ(bank->Stream(0).MarkAsUsed(&voice), 0);
    EXPECT_EQ(bank->GetUnusedAudioStream(1), &bank->Stream(2)) << "the owned stream is passed over";

    // A sound bank whose flags have bit 0 streams one material.
    std::unique_ptr<StreamingBankStandIn> single = ThreeMaterialBank(1, 1);
    single->Run();
    ASSERT_EQ(single->Stream(0).Prepare(0, 0.0f), 0);
    single->Pump();
    // Only material 0 was prepared, yet asking for 2 finds the stream: with bit 0 set the material
    // number does not decide the match.
    EXPECT_EQ(single->GetUnusedAudioStream(2), &single->Stream(0));
}

TEST(BankStreamsTest, TheReaderPreparesEmptyStreamsFirstThenPreparedOnes) {
    std::unique_ptr<StreamingBankStandIn> bank = ThreeMaterialBank(2);
    bank->Run();
    // The search changes nothing by itself. Stream 0 drops out only through the Prepare that
    // follows, which is why the next search gives stream 1.
    EXPECT_EQ(bank->FindPreparableStream(), &bank->Stream(0));
    ASSERT_EQ(bank->Stream(0).Prepare(0, 0.0f), 0);
    EXPECT_EQ(bank->FindPreparableStream(), &bank->Stream(1));
    ASSERT_EQ(bank->Stream(1).Prepare(1, 0.0f), 0);
    EXPECT_EQ(bank->FindPreparableStream(), nullptr) << "both asked for, neither filled";
    bank->Pump();
    EXPECT_EQ(bank->FindPreparableStream(), &bank->Stream(0)) << "prepared and unused";
    int voice = 0;
    ASSERT_EQ(bank->Stream(0).MarkAsUsed(&voice), 0);
    EXPECT_EQ(bank->FindPreparableStream(), &bank->Stream(1));

    // A reset takes every stream that was ever used back to no material;
    // a bank without streams has nothing to reset.
    EXPECT_EQ(bank->ResetStreams(), 0);
    // The reset meets stream 0 while a voice owns it and stream 1 merely prepared; both must end
    // up the same, without a release beforehand.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bank->Stream(i).GetState(), AudioStream::kReset);
        EXPECT_EQ(bank->Stream(i).GetMaterialIndex(), -1);
        EXPECT_EQ(bank->Stream(i).GetOwner(), nullptr);
    }
    std::unique_ptr<StreamingBankStandIn> none = ThreeMaterialBank(0);
    EXPECT_EQ(none->ResetStreams(), -1);
}

// Two levels of ownership are at work: a user claims all streams of the bank, while a voice owns a
// single stream. Releasing the claim also clears the voice's ownership.
TEST(BankStreamsTest, OneUserHoldsTheStreamsAndItsReleaseFreesWhatVoicesOwn) {
    std::unique_ptr<StreamingBankStandIn> bank = ThreeMaterialBank(1);
    bank->Run();
    ASSERT_EQ(bank->Stream(0).Prepare(0, 0.0f), 0);
    bank->Pump();
    int first = 0, second = 0, voice = 0;
    EXPECT_EQ(bank->ClaimStreams(&first), 0);
    EXPECT_EQ(bank->ClaimStreams(&first), 0) << "the holder may claim again";
    EXPECT_EQ(bank->ClaimStreams(&second), -1);
    // A release by anyone but the holder fails and leaves the claim in place, so the later release
    // by the first user still succeeds.
    EXPECT_EQ(bank->ReleaseStreams(&second), -1);
    ASSERT_EQ(bank->Stream(0).MarkAsUsed(&voice), 0);
    EXPECT_EQ(bank->ReleaseStreams(&first), 0);
    EXPECT_EQ(bank->GetStreamUser(), nullptr);
    EXPECT_EQ(bank->Stream(0).GetOwner(), nullptr);
    // The stream goes back to kUnused, not to kReset as after ResetStreams.
    EXPECT_EQ(bank->Stream(0).GetState(), AudioStream::kUnused);
    EXPECT_EQ(bank->ClaimStreams(&second), 0);
}

// The sounds here are created and updated by the engine, so it has to be started first; the tests
// above drive the bank directly.
class StreamedSoundTest : public SoundEngineTest {
protected:
    void SetUp() override { StartEngine({8}); }
};

// Two sounds of one streaming bank: the second waits for the streams until
// the first has ended and let them go.
TEST_F(StreamedSoundTest, SoundsOfAStreamingBankTakeTurnsWithItsStreams) {
    const ByteVector file = HoldingBank({64, 64}).Build();
    StreamingBankStandIn bank(file, Driver::Bank::kSoundBank, 1, 64, 2);
    ASSERT_TRUE(bank.IsInitialized());
    bank.Run();
    VonaHandle first, second;
    ASSERT_EQ(bank.CreateSound(&first, 0, nullptr, 0, 0), 0);
    ASSERT_EQ(bank.CreateSound(&second, 1, nullptr, 0, 0), 0);
    Get(first)->Play(0.0f, 0.0f, -1);
    Get(second)->Play(0.0f, 0.0f, -1);
    EXPECT_EQ(StateOf(first), Driver::SoundBase::kPlaying);
    EXPECT_EQ(StateOf(second), Driver::SoundBase::kWaitStreams);
    // ClaimStreams takes any address as the user, so the comparison needs the SoundBase address,
    // which can differ from that of the derived object.
    EXPECT_EQ(bank.GetStreamUser(), static_cast<const Driver::SoundBase*>(Get(first)));
    // Further passes alone must not hand the streams over while the first sound still plays.
    Passes(3, 0.01f);
    EXPECT_EQ(StateOf(second), Driver::SoundBase::kWaitStreams);

    Get(first)->Stop(0.0f, -1);
    // Stop does not free the streams for the second sound at once; the passes let the first one
    // end and the waiting one start.
    Passes(3, 0.01f);
    EXPECT_EQ(StateOf(first), -1) << "ended and released";
    EXPECT_EQ(StateOf(second), Driver::SoundBase::kPlaying);
    EXPECT_EQ(bank.GetStreamUser(), static_cast<const Driver::SoundBase*>(Get(second)));
    Get(second)->Stop(0.0f, -1);
    Passes(3, 0.01f);
    EXPECT_EQ(bank.GetStreamUser(), nullptr);
    // Both sounds must have dropped their reference by now, because the bank is a local object
    // that is destroyed at the end of this test.
    EXPECT_EQ(bank.GetRefCount(), 0);
}

}  // namespace
