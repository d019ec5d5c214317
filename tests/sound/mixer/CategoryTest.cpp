/*
 * Checks how categories are read from the configuration and how they limit, scale, pause and stop
 * the sounds that play in them. The first two tests call InitializeAll and FinalizeAll directly on
 * small configurations; the others start the engine, load a bank of sounds with chosen priorities
 * and categories, and move time on with Pass. A sound is admitted or refused when it is played,
 * but fades and deletion need passes. Results are read from the category, from the sounds behind
 * their handles and from the volume that reached the voices.
 */
#include "tests/sound/SoundEngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace soundtest;
using Driver::Category;
using soundfixture::ByteVector;

class CategoryTest : public SoundEngineTest {};

TEST_F(CategoryTest, InitializationRefusesReferencesThatNameNoList) {
    // InitializeAll is called here without StartEngine, so the test installs the counting hooks
    // itself; they let it see that nothing stays allocated after each case.
    Memory::SetHooks(Hooks::Malloc, Hooks::Free);
    struct Case {
        const char* what;
        std::vector<int> settings;
        int result;
    };
    // A positive setting is a capacity, 0 marks an unused record and -n shares the list of
    // category n. In {4, 2, -1} category 2 uses the two places of category 1; in {4, -1} category
    // 1 would name itself. A reference must lead straight to a record with its own capacity, so
    // chains are refused. The capacities together may reach 16000: 15999 + 1 passes, 16000 + 1
    // does not.
    const Case cases[] = {
        {"no records", {}, -1},
        {"capacities and an unused record", {4, 0, 2}, 0},
        {"sharing the list of category 1", {4, 2, -1}, 0},
        {"setting 0x8000 names nothing", {4, -32768}, -1},
        {"a reference beyond the table", {4, -7}, -1},
        {"a reference to itself", {4, -1}, -1},
        {"a reference to an unused record", {4, 0, -1}, -1},
        {"a reference to a shared list", {4, 2, -1, -2}, -1},
        {"more members than the engine holds", {16000, 1}, -1},
        {"as many members as the engine holds", {15999, 1}, 0},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        const ByteVector config = soundfixture::MinimalConfig(c.settings);
        const TAVO::Sd::ConfigFile::File file(const_cast<uint8_t*>(config.data()), config.size());
        EXPECT_EQ(Category::InitializeAll(file), c.result) << c.what;
        // A table without records is refused too, but no error line is demanded for it. In the
        // other failing cases no half-built table may remain, so the count has to be 0.
        if (c.result != 0 && !c.settings.empty()) {
            EXPECT_TRUE(capture.Contains("[vona][!!error!!]Category")) << c.what;
            EXPECT_EQ(Category::GetCount(), 0) << c.what;
        }
        // Runs after failed cases as well, so finalizing has to cope with a table that was never
        // set up.
        Category::FinalizeAll();
        EXPECT_EQ(Hooks::live.load(), 0) << c.what;
    }
}

// The diagnostics' layer names: the macro layer first, then the "ctgl"
// records' names (version 1 at +16, version 2 at the word at +2), or the
// one default layer without that chunk; never more than sixteen.
TEST_F(CategoryTest, LayerNamesStartWithTheMacroLayer) {
    auto layer = [](int version, const std::string& name) {
        soundfixture::Bytes record(48);
        record.U8(0, static_cast<unsigned>(version));
        // Version 2 stores the offset of the name, here 24, instead of having the name at a fixed
        // place. Version 0 gets no name at all and has to come out as an empty string.
        if (version >= 2) record.U16(2, 24).Text(24, name);
        else if (version == 1) record.Text(16, name);
        return ByteVector(record);
    };
    struct Case {
        const char* what;
        std::vector<ByteVector> layers;
        // Keeps a missing chunk apart from one that is present: only the missing one brings in the
        // "Default" layer.
        bool withChunk;
        std::vector<std::string> names;
    };
    std::vector<ByteVector> many;
    for (int i = 0; i < 20; ++i) many.push_back(layer(1, "L" + std::to_string(i)));
    std::vector<std::string> manyNames = {"Macro"};
    // The macro layer takes one of the sixteen places, so L0 to L14 remain and L15 to L19 are
    // dropped.
    for (int i = 0; i < 15; ++i) manyNames.push_back("L" + std::to_string(i));
    const Case cases[] = {
        {"no layer chunk", {}, false, {"Macro", "Default"}},
        {"two named layers", {layer(1, "Voice"), layer(2, "Music")}, true, {"Macro", "Voice", "Music"}},
        {"a nameless version-0 layer", {layer(0, "")}, true, {"Macro", ""}},
        {"twenty layers", many, true, manyNames},
    };
    for (const Case& c : cases) {
        std::vector<soundfixture::Chunk> extra;
        if (c.withChunk) extra.push_back({"ctgl", soundfixture::TableChunk(c.layers)});
        const ByteVector config = soundfixture::MinimalConfig({4}, extra);
        const TAVO::Sd::ConfigFile::File file(const_cast<uint8_t*>(config.data()), config.size());
        ASSERT_EQ(Category::InitializeAll(file), 0) << c.what;
        ASSERT_EQ(Category::GetNumLayerNames(), static_cast<int>(c.names.size())) << c.what;
        for (size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_STREQ(Category::GetLayerNames()[i], c.names[i].c_str()) << c.what << " " << i;
        }
        Category::FinalizeAll();
        EXPECT_EQ(Category::GetNumLayerNames(), 0) << c.what;
    }
}

TEST_F(CategoryTest, LookupSkipsUnusedRecordsAndNamesOutsideTheTable) {
    // Record 1 is unused, so its index gives null just like 3 and -1, and category 2 keeps its own
    // number instead of moving up.
    StartEngine({4, 0, 2});
    EXPECT_NE(Category::Get(0), nullptr);
    EXPECT_EQ(Category::Get(1), nullptr);
    EXPECT_NE(Category::Get(2), nullptr);
    EXPECT_EQ(Category::Get(3), nullptr);
    EXPECT_EQ(Category::Get(-1), nullptr);
    EXPECT_EQ(Category::Get(2)->GetLayerCount(), 1);
    EXPECT_EQ(Category::Get(2)->SetLayerVolume(0.5f, 0.0f, 1), -1);  // layer == layer count
    EXPECT_EQ(Category::Get(2)->SetLayerVolume(0.5f, 0.0f, 0), 0);
    EXPECT_EQ(Category::Get(2)->SetLayerVolume(0.5f, 0.0f, -1), 0);  // the macro layer
    EXPECT_EQ(Category::Get(2)->SetLayerVolume(0.5f, 0.0f, -2), -1);
    // The macro layer and layer 0 multiply: 0.5 * 0.5 = 0.25. The two refused calls must have left
    // no trace in it.
    EXPECT_FLOAT_EQ(Category::Get(2)->GetVolume(), 0.25f);
}

TEST_F(CategoryTest, AFullCategoryGivesWayByPriority) {
    StartEngine({2});
    // Sounds 0..3 with priorities 5, 3, 3 and 2.
    const VonaHandle bank = LoadBank(HoldingBank({5, 3, 3, 2}));
    const VonaHandle strong = Play(bank, 0);
    const VonaHandle weak = Play(bank, 1);
    Pass(0.01f);
    ASSERT_EQ(StateOf(strong), Driver::SoundBase::kPlaying);
    ASSERT_EQ(StateOf(weak), Driver::SoundBase::kPlaying);
    // Both places are taken now, so each further Play has to be decided by priority.
    EXPECT_EQ(Category::Get(0)->GetMemberCount(), 2);

    // A newcomer of lower priority than every member is refused and ends.
    const VonaHandle refused = Play(bank, 3);
    EXPECT_EQ(StateOf(refused), Driver::SoundBase::kEnded);

    // An equal newcomer stops the weakest member and tries again until the
    // member has gone.
    const VonaHandle equal = Play(bank, 2);
    EXPECT_EQ(StateOf(equal), Driver::SoundBase::kRetryAdmission);
    EXPECT_EQ(StateOf(weak), Driver::SoundBase::kStopping);
    EXPECT_EQ(StateOf(strong), Driver::SoundBase::kPlaying);
    // The stopping member keeps its place until it is gone; only then can the waiting newcomer
    // enter, which takes several passes.
    Passes(4, 0.01f);
    EXPECT_EQ(StateOf(weak), -1);  // deleted
    EXPECT_EQ(StateOf(equal), Driver::SoundBase::kPlaying);
    EXPECT_EQ(StateOf(refused), -1);
    EXPECT_EQ(Category::Get(0)->GetMemberCount(), 2);
    // The peak stays at the capacity: the newcomer never counted as a member beside the one it
    // replaced.
    EXPECT_EQ(Category::Get(0)->GetPeakMembers(), 2);
}

TEST_F(CategoryTest, OfEqualLowestPrioritiesTheOldestGivesWay) {
    StartEngine({2});
    const VonaHandle bank = LoadBank(HoldingBank({4, 4, 4}));
    const VonaHandle first = Play(bank, 0);
    const VonaHandle second = Play(bank, 1);
    Pass(0.01f);
    // The priorities are equal, so only the order of play can decide, and the sound played first
    // has to go.
    const VonaHandle third = Play(bank, 2);
    EXPECT_EQ(StateOf(third), Driver::SoundBase::kRetryAdmission);
    EXPECT_EQ(StateOf(first), Driver::SoundBase::kStopping);
    EXPECT_EQ(StateOf(second), Driver::SoundBase::kPlaying);
}

TEST_F(CategoryTest, SharedListsCountTogetherButEachActsOnItsOwnMembers) {
    // Category 2 shares the list of category 1 (three members).
    StartEngine({8, 3, -1});
    // The second list gives the category of each sound: a and b go to category 1, c and the last
    // one to category 2.
    const VonaHandle bank = LoadBank(HoldingBank({5, 5, 5, 1}, {1, 1, 2, 2}));
    const VonaHandle a = Play(bank, 0);
    const VonaHandle b = Play(bank, 1);
    const VonaHandle c = Play(bank, 2);
    Pass(0.01f);
    EXPECT_EQ(Category::Get(1)->GetMemberCount(), 3);
    EXPECT_EQ(Category::Get(2)->GetMemberCount(), 3);
    // Category 2 has only one sound of its own, but a and b fill the same three places. With
    // priority 1 against 5 the newcomer cannot push a member out either.
    EXPECT_EQ(StateOf(Play(bank, 3)), Driver::SoundBase::kEnded);  // the shared list is full

    Category::Get(1)->SetLayerVolume(0.5f, 0.0f, 0);
    Pass(0.01f);
    EXPECT_FLOAT_EQ(Get(a)->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Get(b)->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Get(c)->GetVolume(), 1.0f);
    Category::Get(2)->PauseSounds(0.0f);
    EXPECT_EQ(Get(a)->GetPauseState(), Driver::SoundBase::kNotPaused);
    EXPECT_EQ(Get(c)->GetPauseState(), Driver::SoundBase::kPaused);
    // Pausing is kept apart from the play state: c is paused and still counts as playing, as the
    // last check shows again.
    EXPECT_EQ(Get(c)->GetState(), 4);
    Category::Get(1)->StopSounds(0.0f);
    EXPECT_EQ(StateOf(a), Driver::SoundBase::kStopping);
    EXPECT_EQ(StateOf(c), Driver::SoundBase::kPlaying);
}

TEST_F(CategoryTest, PausesNestAndLateMembersJoinThePause) {
    StartEngine({8});
    const VonaHandle bank = LoadBank(HoldingBank({5, 5, 5}));
    const VonaHandle first = Play(bank, 0);
    Pass(0.01f);
    Category* category = Category::Get(0);
    category->PauseSounds(0.5f);
    category->PauseSounds(0.5f);
    EXPECT_EQ(category->GetPauseCount(), 2);
    EXPECT_EQ(Get(first)->GetPauseCount(), 1);  // only the first pause reaches the members
    EXPECT_EQ(Get(first)->GetPauseState(), Driver::SoundBase::kPausing);

    // 0.3 s of the pause fade remain: a newcomer fades out over them.
    Pass(0.2f);
    const VonaHandle late = Play(bank, 1);
    EXPECT_EQ(Get(late)->GetPauseState(), Driver::SoundBase::kPausing);
    // 0.25 of the remaining 0.3 s have passed, so the newcomer is still fading. The next 0.06 s
    // take both sounds past the end, which also shows that the second pause did not restart the
    // fade of the first sound.
    Pass(0.25f);
    EXPECT_EQ(Get(late)->GetPauseState(), Driver::SoundBase::kPausing);
    Pass(0.06f);
    EXPECT_EQ(Get(late)->GetPauseState(), Driver::SoundBase::kPaused);
    EXPECT_EQ(Get(first)->GetPauseState(), Driver::SoundBase::kPaused);

    // Once the fade has run out a newcomer is paused at once and waits.
    const VonaHandle later = Play(bank, 2);
    EXPECT_EQ(Get(later)->GetPauseState(), Driver::SoundBase::kPaused);
    EXPECT_EQ(StateOf(later), Driver::SoundBase::kWaitStreams);

    // This only takes the count from 2 to 1, and the members stay paused. The next call brings it
    // to 0 and really resumes.
    category->ResumeSounds(0.0f);
    EXPECT_EQ(Get(first)->GetPauseState(), Driver::SoundBase::kPaused);
    category->ResumeSounds(0.0f);
    category->ResumeSounds(0.0f);  // never below 0
    EXPECT_EQ(category->GetPauseCount(), 0);
    // The sound that was paused at once resumes at once; the others wait as
    // long as their pause took to fade (the pause delay of their records).
    EXPECT_EQ(Get(later)->GetPauseState(), Driver::SoundBase::kNotPaused);
    EXPECT_EQ(Get(first)->GetPauseState(), Driver::SoundBase::kPaused);
    Pass(0.01f);
    EXPECT_EQ(StateOf(later), Driver::SoundBase::kPlaying);
    // 0.31 s after the resume the 0.5 s delay is still running; the next 0.2 s bring it to 0.51 s
    // and the sound comes back.
    Pass(0.3f);
    EXPECT_EQ(Get(first)->GetPauseState(), Driver::SoundBase::kPaused);
    Pass(0.2f);
    EXPECT_EQ(Get(first)->GetPauseState(), Driver::SoundBase::kNotPaused);
}

TEST_F(CategoryTest, AMasterVolumeFadeReachesTheVoicesOnEveryUpdateItRuns) {
    StartEngine({8});
    const VonaHandle bank = LoadBank(HoldingBank({5}));
    Play(bank, 0);
    Pass(0.01f);
    ASSERT_EQ(voices_.order.size(), 1u);
    EXPECT_FLOAT_EQ(voices_.Nth(0).volume, 1.0f);
    Category::SetMasterVolume(0.5f, 0.1f);
    // The fade falls by 0.5 in 0.1 s, which is 0.2 per pass of 0.04 s. The third pass would reach
    // 0.4 and is held at the target of 0.5.
    const float expected[] = {0.8f, 0.6f, 0.5f};
    for (float value : expected) {
        Pass(0.04f);
        EXPECT_NEAR(voices_.Nth(0).volume, value, 1e-5f);
    }
    const int calls = voices_.Nth(0).volumeCalls;
    Pass(0.04f);
    EXPECT_EQ(voices_.Nth(0).volumeCalls, calls);  // the fade has ended: nothing more is pushed
    // A value that is not a number is refused and must leave the master volume as it was.
    EXPECT_EQ(Category::SetMasterVolume(std::nanf(""), 0.0f), -1);
    EXPECT_FLOAT_EQ(Category::GetMasterVolume(), 0.5f);
}

}  // namespace
