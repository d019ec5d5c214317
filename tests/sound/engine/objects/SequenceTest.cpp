/*
 * Runs short command scripts through the engine's sequences and checks in which update pass their
 * effects reach the recorded voices. PlayScript wraps a script in a bank with two tracks, creates
 * its one sound and starts it; the tests then move time on with Pass and Passes. Results are read
 * from voices_, whose order list grows by one entry per voice made and is shared by the cases of a
 * test. Table tests therefore stop or end their voices, run a few passes so the sound can go away,
 * and clear the list before the next case.
 */
#include "tests/sound/SoundEngineFixture.h"

#include <string>

namespace {

using namespace soundtest;
using Driver::Sequence;
using soundfixture::ByteVector;
using soundfixture::Concat;

// Seconds, so 10 ms. Pass 1 runs what is due at the start offset, and pass n stands (n - 1) * 10
// ms after it: a 25 ms wait begun in pass 1 is over in pass 4, at 30 ms. Changing this value
// shifts the pass numbers expected below.
constexpr float kSequencePass = 0.01f;

class SequenceTest : public SoundEngineTest {
protected:
    void SetUp() override { StartEngine({8}); }

    // One sound playing one sequence of these commands; tracks 0 and 1 play
    // materials 0 and 1.
    VonaHandle PlayScript(const ByteVector& commands, float pitch = 1.0f, float offset = 0.0f) {
        BankSpec spec;
        // Several scripts may be loaded within one test, so each takes a fresh bank number; the
        // track records must carry the same number as the bank.
        spec.bankNumber = nextBank_++;
        spec.sequences.push_back(soundfixture::SequenceRecord(0, commands));
        spec.tracks.push_back(soundfixture::TrackRecord(1, 0, spec.bankNumber, End()));
        spec.tracks.push_back(soundfixture::TrackRecord(1, 1, spec.bankNumber, End()));
        soundfixture::SoundSpec sound;
        sound.sequences = {0};
        spec.sounds.push_back(sound);
        const VonaHandle handle = Create(LoadBank(spec), 0);
        // The pitch is set before Play and without a fade, so it already holds for the first wait
        // of the script.
        Get(handle)->SetPitch(pitch, 0.0f);
        Get(handle)->Play(0.0f, offset, -1);
        return handle;
    }

    // Runs passes and gives the pass numbers (1 first) in which voices were made.
    std::vector<int> KeyOnPasses(int passes) {
        // Passes are counted from this call, so it has to follow PlayScript directly for pass 1 to
        // be the script's first. Two voices made in one pass give that number twice.
        std::vector<int> made;
        for (int pass = 1; pass <= passes; ++pass) {
            const size_t before = voices_.order.size();
            Pass(kSequencePass);
            for (size_t i = before; i < voices_.order.size(); ++i) {
                made.push_back(pass);
            }
        }
        return made;
    }

    // The sound must still be alive, since the result of Get is used unchecked. The pointer is
    // looked up afresh at each use because a sequence goes away once it has ended.
    Sequence* FirstSequence(const VonaHandle& sound) {
        return Driver::SequenceManager::GetSequence(Get(sound)->GetSequence(0));
    }

    int nextBank_ = 1;
};

TEST_F(SequenceTest, CommandsKeyTracksInTime) {
    const ByteVector zeroLength = {0, 0, Sequence::kWait, 0};
    struct Case {
        const char* what;
        ByteVector commands;
        float pitch;
        std::vector<int> keyOns;
    };
    // LoopStart and RandomWait take the maximum first and the minimum second: LoopStart(1, 2)
    // falls back to count 2 and plays three times. Waits scale with pitch, so 45 ms lasts 22.5 ms
    // at pitch 2 and ends in pass 4 instead of pass 6. Two 25 ms waits are expected to end in pass
    // 7, not in pass 6, where the elapsed time merely equals 50 ms.
    const Case cases[] = {
        {"two key-ons a wait apart", Concat({KeyOn(0), Wait(25), KeyOn(1), Wait(25), End()}), 1.0f, {1, 4}},
        {"a wait at double pitch takes half as long", Concat({KeyOn(0), Wait(45), KeyOn(1), End()}), 2.0f, {1, 4}},
        {"the same wait at normal pitch", Concat({KeyOn(0), Wait(45), KeyOn(1), End()}), 1.0f, {1, 6}},
        {"a loop of count 2 plays three times", Concat({LoopStart(2, 2), KeyOn(0), Wait(25), LoopEnd(), End()}), 1.0f,
         {1, 4, 7}},
        {"a loop of count 1 plays twice", Concat({LoopStart(1, 1), KeyOn(0), Wait(25), LoopEnd(), End()}), 1.0f,
         {1, 4}},
        // (A maximum one below the minimum would be a modulo by zero.)
        {"a loop whose maximum is below its minimum takes the minimum",
         Concat({LoopStart(1, 2), KeyOn(0), Wait(25), LoopEnd(), End()}), 1.0f, {1, 4, 7}},
        {"key-off, wait, key-on", Concat({KeyOn(0), Wait(25), KeyOff(), Wait(25), KeyOn(1), End()}), 1.0f, {1, 7}},
        // (The first pass catches up to the start offset, where random waits
        // count nothing: a plain wait comes first.)
        {"a random wait whose maximum is below its minimum takes the minimum",
         Concat({KeyOn(0), Wait(5), RandomWait(10, 30), KeyOn(1), End()}), 1.0f, {1, 5}},
        {"a random wait of equal bounds", Concat({KeyOn(0), Wait(5), RandomWait(30, 30), KeyOn(1), End()}), 1.0f,
         {1, 5}},
        {"a random wait at the start counts nothing", Concat({RandomWait(30, 30), KeyOn(0), End()}), 1.0f, {1}},
        {"a zero-length command ends the program", Concat({zeroLength, KeyOn(0), End()}), 1.0f, {}},
        {"commands after the end do not run", Concat({KeyOn(0), End(), KeyOn(1)}), 1.0f, {1}},
    };
    for (const Case& c : cases) {
        PlayScript(c.commands, c.pitch);
        EXPECT_EQ(KeyOnPasses(12), c.keyOns) << c.what;
        // A track can go on sounding after its script has ended, and the sound stays in use with
        // it. Ending the voices by hand lets the used count drop to 0 before the next case.
        voices_.EndAll();
        Passes(4, kSequencePass);
        EXPECT_EQ(Driver::SoundManager::GetUsedCount(), 0) << c.what;
        voices_.order.clear();
    }
}

TEST_F(SequenceTest, AKeyOnStopsThePreviousTrackAndAKeyOffStopsTheCurrentOne) {
    // The 1000 ms wait keeps the script from reaching its end during the test, so the stop seen in
    // pass 7 is the work of the key-off.
    PlayScript(Concat({KeyOn(0), Wait(25), KeyOn(1), Wait(25), KeyOff(), Wait(1000), End()}));
    Passes(3, kSequencePass);
    ASSERT_EQ(voices_.order.size(), 1u);
    // Pass 4, at 30 ms, is the first one past the 25 ms wait.
    Pass(kSequencePass);
    ASSERT_EQ(voices_.order.size(), 2u);
    EXPECT_TRUE(voices_.Nth(0).stopped);
    EXPECT_EQ(voices_.Nth(1).material, 1);
    EXPECT_FALSE(voices_.Nth(1).stopped);
    Passes(3, kSequencePass);
    EXPECT_TRUE(voices_.Nth(1).stopped);
}

TEST_F(SequenceTest, AnEndlessLoopRunsUntilReleasedThenFallsThrough) {
    // A loop end may carry a body of its own; once released it steps over
    // it like any other command instead of reading the body as the next one.
    ByteVector endWithBody = LoopEnd();
    endWithBody.resize(8);
    endWithBody[3] = 4;
    const struct {
        const char* what;
        ByteVector loopEnd;
    } cases[] = {{"plain loop end", LoopEnd()}, {"loop end with a body", endWithBody}};
    for (const auto& c : cases) {
        const VonaHandle sound =
            PlayScript(Concat({LoopStart(0, 0), KeyOn(0), Wait(25), c.loopEnd, KeyOn(1), End()}));
        // Overdue time is credited, so 30 passes hold twelve 25 ms waits.
        const size_t looped = KeyOnPasses(31).size();
        // The first key-on plus twelve waits in 300 ms make 13, or 12 if the last wait, due at
        // exactly 300 ms, is not over yet. Without the credit each wait would take three whole
        // passes, giving 1 + 10 = 11 key-ons.
        EXPECT_GE(looped, 12u) << c.what;
        EXPECT_LE(looped, 13u) << c.what;
        // The release does not cut the current round short: the wait in progress still runs out,
        // which takes at most three passes, and then the loop end is stepped over to KeyOn(1).
        FirstSequence(sound)->ReleaseLoop();
        Passes(4, kSequencePass);
        ASSERT_EQ(voices_.order.size(), looped + 1) << c.what;
        EXPECT_EQ(voices_.Nth(looped).material, 1) << c.what;
        voices_.EndAll();
        Passes(4, kSequencePass);
        EXPECT_EQ(Get(sound), nullptr) << c.what;
        voices_.order.clear();
    }
}

TEST_F(SequenceTest, ALoopWithoutAWaitIsBoundedInEachPass) {
    LogCapture capture;
    const VonaHandle sound = PlayScript(Concat({LoopStart(0, 0), LoopEnd(), KeyOn(0), End()}));
    Passes(3, kSequencePass);  // returns: the loop goes on pass after pass
    EXPECT_TRUE(voices_.order.empty());
    // The next pass leaves the loop and reaches the key-on, which shows that the bound had
    // suspended the script and not ended it.
    FirstSequence(sound)->ReleaseLoop();
    Pass(kSequencePass);
    EXPECT_EQ(voices_.order.size(), 1u);
}

TEST_F(SequenceTest, RandomLoopCountsFollowTheSeededGenerator) {
    auto countKeyOns = [&](uint32_t seed) {
        // Seeding directly before the script starts makes the drawn loop count depend on the seed
        // alone, whatever earlier rounds have drawn.
        Random::Engine().Seed(seed);
        PlayScript(Concat({LoopStart(6, 2), KeyOn(0), Wait(5), LoopEnd(), End()}));
        const size_t before = voices_.order.size();
        // The longest case is 7 rounds of 5 ms, or 35 ms, so 200 ms let every count play out.
        Passes(20, kSequencePass);
        // The order list is not cleared between rounds, so the count is the growth since this
        // script began.
        const size_t count = voices_.order.size() - before;
        voices_.EndAll();
        Passes(3, kSequencePass);
        return count;
    };
    std::vector<size_t> counts;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const size_t count = countKeyOns(seed);
        EXPECT_GE(count, 3u) << seed;  // body count + 1, count in 2..6
        EXPECT_LE(count, 7u) << seed;
        EXPECT_EQ(countKeyOns(seed), count) << seed;
        counts.push_back(count);
    }
    // A generator stuck on one value would pass the range and repeat checks above, so at least two
    // of the twelve seeds must give different counts.
    EXPECT_NE(*std::min_element(counts.begin(), counts.end()), *std::max_element(counts.begin(), counts.end()));
}

TEST_F(SequenceTest, AStartOffsetCatchesUpAndStartsTheTrackIntoItsTimeline) {
    // The offset of 1.5 s less the 1 s wait leaves 0.5 s for track 1. If the random wait counted,
    // KeyOn(1) would lie at 6 s and track 0 would be the one to start.
    PlayScript(Concat({KeyOn(0), Wait(1000), RandomWait(5000, 5000), KeyOn(1), Wait(1000), End()}), 1.0f, 1.5f);
    Pass(kSequencePass);
    // Only the key-on reached last starts, 0.5 s into its own timeline; the
    // random wait added nothing while catching up.
    ASSERT_EQ(voices_.order.size(), 1u);
    EXPECT_EQ(voices_.Nth(0).material, 1);
    EXPECT_NEAR(voices_.Nth(0).startTime, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, WaitForValueHoldsUntilTheValueCrossesItsThreshold) {
    struct Case {
        const char* what;
        std::string name;
        int mode;
        // Slot 0, one per pass: the first pass catches up (waits for values
        // are passed over then, so a wait comes first), the second arms.
        std::vector<float> values;
        int passesAt;  // pass that keys track 1; 0 never
    };
    // The threshold is 0.5 in all cases. In "rising", pass 2 arms at 0.3 and pass 3 sees 0.6, so
    // track 1 is keyed in pass 3. In "rising needs a rise" the wait arms at 0.7, already above,
    // and no later value comes up from below 0.5.
    const Case cases[] = {
        {"rising", "zeroone_slot0", 1, {0.0f, 0.3f, 0.6f, 0.7f}, 3},
        {"rising needs a rise", "zeroone_slot0", 1, {0.9f, 0.7f, 0.6f, 0.8f}, 0},
        {"falling", "zeroone_slot0", 2, {1.0f, 0.7f, 0.4f, 0.3f}, 3},
        {"crossing upwards", "zeroone_slot0", 3, {0.0f, 0.2f, 0.8f, 0.9f}, 3},
        {"crossing downwards", "zeroone_slot0", 3, {0.9f, 0.6f, 0.1f, 0.0f}, 3},
        {"another mode never passes", "zeroone_slot0", 4, {0.0f, 1.0f, 0.0f, 1.0f}, 0},
        {"an unknown name holds for ever", "no such value", 1, {0.0f, 1.0f, 0.0f, 1.0f}, 0},
    };
    for (const Case& c : cases) {
        const VonaHandle sound =
            PlayScript(Concat({KeyOn(0), Wait(5), WaitForValue(c.name, c.mode, 0.5f), KeyOn(1), Wait(1000), End()}));
        int keyedAt = 0;
        for (size_t i = 0; i < c.values.size(); ++i) {
            // Set without a fade and before the pass, so that pass already compares the new value.
            Get(sound)->SetZeroOneSlot(0, c.values[i], 0.0f);
            const size_t before = voices_.order.size();
            Pass(kSequencePass);
            // The first pass always makes the voice of KeyOn(0), so index 0 is left out.
            if (keyedAt == 0 && voices_.order.size() > before && i > 0) {
                keyedAt = static_cast<int>(i) + 1;
            }
        }
        EXPECT_EQ(keyedAt, c.passesAt) << c.what;
        Get(sound)->Stop(0.0f, -1);
        Passes(4, kSequencePass);
        voices_.order.clear();
    }
}

TEST_F(SequenceTest, EachAuxSendReachesItsOwnSlotOfTheTrack) {
    const VonaHandle sound = PlayScript(Concat({KeyOn(0), Wait(1000), End()}));
    Pass(kSequencePass);
    ASSERT_EQ(voices_.order.size(), 1u);
    // Four different levels, so that two swapped slots would show. They are exact binary
    // fractions.
    const float levels[4] = {0.5f, 0.125f, 0.25f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        Get(sound)->SetAuxSendVolumeDirect(i, levels[i]);
    }
    // The voice already exists, so this second pass is what carries the new levels to it.
    Pass(kSequencePass);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(voices_.Nth(0).aux[i], levels[i]) << i;
    }
}

TEST_F(SequenceTest, APausedSequenceHoldsItsCommandsAndItsTrack) {
    const VonaHandle sound = PlayScript(Concat({KeyOn(0), Wait(25), KeyOn(1), End()}));
    Pass(kSequencePass);
    Get(sound)->Pause(0.0f, -1);
    EXPECT_TRUE(voices_.Nth(0).paused);
    // 100 ms go by, four times the wait, so a sequence whose clock ran on during the pause would
    // key track 1 here.
    Passes(10, kSequencePass);
    EXPECT_EQ(voices_.order.size(), 1u);
    Get(sound)->Resume(0.0f, -1);
    EXPECT_FALSE(voices_.Nth(0).paused);
    // 30 ms after the resume cover the whole 25 ms wait, none of which was used up while paused.
    Passes(3, kSequencePass);
    EXPECT_EQ(voices_.order.size(), 2u);
}

TEST_F(SequenceTest, APauseDoesNotBringAStoppingSequenceBack) {
    // With a voice that ended at once the sequence could finish too, and there would be no
    // stopping state to disturb.
    voices_.endOnStop = false;  // the voice releases for a while
    const VonaHandle sound = PlayScript(Concat({KeyOn(0), Wait(25), KeyOn(1), Wait(25), End()}));
    Pass(kSequencePass);
    Get(sound)->Stop(0.0f, -1);
    EXPECT_EQ(FirstSequence(sound)->GetState(), Sequence::kStopping);
    Get(sound)->Pause(0.0f, -1);
    Get(sound)->Resume(0.0f, -1);
    EXPECT_EQ(FirstSequence(sound)->GetState(), Sequence::kStopping);
    // 50 ms outlast the 25 ms wait, so a sequence brought back by Resume would have keyed track 1
    // by now.
    Passes(5, kSequencePass);
    EXPECT_EQ(voices_.order.size(), 1u);  // no further key-on
    voices_.EndAll();
    Passes(4, kSequencePass);
    EXPECT_EQ(Get(sound), nullptr);
}

}  // namespace
