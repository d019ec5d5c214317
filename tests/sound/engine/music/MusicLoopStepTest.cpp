// The loop step's wrap of the positions a music keeps in its section's
// samples (the exit point and the two mode-change samples): a position
// before the loop end moves back by a pass, and every one is brought into
// the loop by the remainder that keeps the sign of what it divides, never
// below sample 0.
#include "sound/engine/music/MusicUpdate.h"
#include "tests/sound/MusicTestFixture.h"

namespace musicloopsteptest {

using namespace musictest;

using MusicLoopStepTest = MusicEngineTest;

TEST_F(MusicLoopStepTest, KeptPositionsWrapByTheRemainderAndStopAtZero) {
    // Section 1 loops over bars 1 to 3: samples 96,000 to 288,000, a pass
    // of 192,000.
    const struct {
        int32_t kept;
        int32_t wrapped;
    } cases[] = {
        {300000, 108000},  // past the loop end: 96,000 + 204,000 mod 192,000
        {288000, 96000},   // the loop end is the loop start
        {250000, 58000},   // a pass back lies before the loop start; the remainder keeps it there
        {50000, 50000},    // before the loop start, within a pass of it: it stays
        {150000, 0},       // a pass back lies below sample 0
        {0, 0},
        {-1, -1},          // not set: left alone
    };
    LoadMusic(twoSectionMusic());
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    ASSERT_EQ(music->PlayFromSection(1, 0, 0.0f, 0.0f), 0);
    for (const auto& c : cases) {
        music->exitPoint_ = c.kept;
        music->modeChangeSample_ = c.kept;
        music->modeChangeSyncSample_ = c.kept;
        Magi::mupdate::LoopStep(*music);
        EXPECT_EQ(music->exitPoint_, c.wrapped) << c.kept;
        EXPECT_EQ(music->modeChangeSample_, c.wrapped) << c.kept;
        EXPECT_EQ(music->modeChangeSyncSample_, c.wrapped) << c.kept;
    }
}

}  // namespace musicloopsteptest
