// The demo's race rowed through its own routines, headless, over the plays a
// player makes: steering either way for a while, pulling at random moments
// with open water ahead, idling, pulling three times as soon as he may.
// Through all of them the two boats keep a gap the race's projection shows
// in order (so neither boat's place or size jumps), and both keep to their
// lanes; a player who only rows loses, one who steers clear and pulls late
// wins. (A pull straight into the ferryman's stern hands him the pull, as a
// contact exchanges the speeds: no play here does that.) The view keys
// (the shoulder buttons) draw the view back and bring it in again to the
// view the race starts in; with the view drawn fully back, the ferryman's
// boat behind the leading player changes its size and height smoothly with
// the gap, never stepping back and forth between two depths. At the
// player's finish the view stays as it was and the course map's markers go
// from the lamps, where they stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "tests/app/gl/RaceSteering.h"
#include "tests/event/EventHostRun.h"
#include "tests/support/DemoDataCopy.h"
#include "ui/input/PadButton.h"

namespace {

using namespace raceaddr;

// The projection places the nearer boat by the sign of a 16-bit product of
// the gap: beyond this many gap units either way it takes the farther boat
// for the nearer one, and both jump to one line.
constexpr int kShownGap = 64;
// Steps of the race (1/60 s each) a race takes at most, its end included,
// and the steps of its start (the fade-in and the boats waiting on the line).
constexpr int kRaceStepLimit = 2400;
constexpr int kStartSteps = 130;
// Scale words of two following steps differ by at most this factor.
constexpr double kScaleStepFactor = 1.3;
constexpr int kLaneLast = 0x7000;
// The winner word's low byte: 1 the player, 2 the ferryman.
constexpr uint32_t kWinnerByte = 0xFF;
constexpr uint32_t kPlayerWon = 1;
constexpr uint32_t kFerrymanWon = 2;
// A pull holds the pull key this many steps.
constexpr int kPullSteps = 8;
// Open water ahead: the ferryman is not within this many gap units ahead
// in a lane this close to the boat's.
constexpr int kSternReach = 48;
constexpr int kSternLanes = 0x1800;

int signed16(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// What the plan sees of the race at a step.
struct RaceView {
    int step = 0;
    int gap = 0;
    int playerLane = 0;
    int rivalLane = 0;
    int shownDistance = 0;  // metres to the lamps, as the display shows them
};
using RacePlan = std::function<uint32_t(const RaceView&)>;

bool openWaterAhead(const RaceView& v) {
    return !(v.gap <= 0 && v.gap > -kSternReach && std::abs(v.playerLane - v.rivalLane) < kSternLanes);
}

struct RaceOutcome {
    int largestGap = 0;  // the largest |gap| while both raced
    std::string fault;   // the first fault seen, empty when none
    uint32_t winner = 0;
};

class DemoRaceRowingTest : public eventtest::EventHostRun {
protected:
    void SetUp() override {
        EventHostRun::SetUp();
        std::string error;
        ASSERT_TRUE(testsupport::copyDemoData(state.sandbox.folder.path(), &error)) << error;
    }

    // One race rowed by the plan to its result; `watch`, when given, looks
    // at the race after every step.
    RaceOutcome row(const RacePlan& plan, const std::function<void(const SceneSpecialRace&)>& watch = {}) {
        RaceOutcome out;
        if (host != nullptr) host->removeFromParent();
        host = nullptr;
        if (!show(specialevent::kRaceType)) {
            out.fault = "no race";
            return out;
        }
        auto* race = static_cast<SceneSpecialRace*>(host->event.get());
        MemoryImage& m = *state.image;
        int lastScale[2] = {0, 0};
        for (int step = 0; step < kRaceStepLimit; ++step) {
            const RaceView v{step, signed16(m.read16(kGap)), static_cast<int>(m.read16(kPlayer.lane)),
                             static_cast<int>(m.read16(kRival.lane)), race->shownDistance};
            race->inputWord = static_cast<int>(plan(v));
            const bool ended = race->step();
            // The game's sound loop steps the sound control every frame.
            state.work->soundController.update();
            if (ended) break;
            if (watch) watch(*race);
            if (out.winner == 0) out.winner = m.read16(kWinner) & kWinnerByte;
            if (out.winner != 0 || m.read16(kRaceOver) != 0) continue;
            const std::string at = " at step " + std::to_string(step);
            const int gap = signed16(m.read16(kGap));
            out.largestGap = std::max(out.largestGap, std::abs(gap));
            if (out.fault.empty() && std::abs(gap) > kShownGap) out.fault = "gap " + std::to_string(gap) + at;
            const RacerWords racers[] = {kPlayer, kRival};
            const uint32_t scales[] = {kPlayerScale, kRivalScale};
            for (int i = 0; i < 2; ++i) {
                const int lane = static_cast<int>(m.read16(racers[i].lane));
                if (out.fault.empty() && lane > kLaneLast) out.fault = "lane " + std::to_string(lane) + at;
                const int scale = static_cast<int>(m.read16(scales[i]));
                const int before = lastScale[i];
                if (out.fault.empty() && before > 0 && scale > 0 &&
                    std::max(before, scale) > kScaleStepFactor * static_cast<double>(std::min(before, scale))) {
                    out.fault = (i == 0 ? "the player's" : "the ferryman's") + std::string(" scale ") +
                                std::to_string(before) + " to " + std::to_string(scale) + at;
                }
                lastScale[i] = scale;
            }
        }
        return out;
    }
};

// A player's random play: holds left, right or nothing for a tenth of a
// second to four seconds, and pulls at random moments, with open water
// ahead.
RacePlan randomPlay(unsigned seed) {
    auto rng = std::make_shared<std::mt19937>(seed);
    auto held = std::make_shared<uint32_t>(0);
    auto until = std::make_shared<int>(0);
    auto pullAt = std::make_shared<int>(0);
    const int holdSpread = 10 + static_cast<int>(seed % 7) * 40;
    const int pullSpread = 40 + static_cast<int>(seed % 5) * 80;
    return [=](const RaceView& v) {
        if (v.step >= *until) {
            const uint32_t choices[] = {0, PadButton::kLeft, PadButton::kRight};
            *held = choices[(*rng)() % 3];
            *until = v.step + 5 + static_cast<int>((*rng)() % static_cast<unsigned>(holdSpread));
        }
        if (v.step >= *pullAt + kPullSteps) *pullAt = v.step + 10 + static_cast<int>((*rng)() % static_cast<unsigned>(pullSpread));
        const bool pulling = openWaterAhead(v) && v.step >= *pullAt && v.step < *pullAt + kPullSteps;
        return *held | (pulling ? PadButton::kCancel : 0u);
    };
}

// From `metres` to the lamps: steers away from the ferryman for 0.4 s, then
// pulls, every two seconds.
RacePlan steerClearAndPullLate(int metres) {
    constexpr int kSteerSteps = 24;
    constexpr int kCycleSteps = 120;
    auto started = std::make_shared<int>(-1);
    return [=](const RaceView& v) -> uint32_t {
        if (*started < 0 && v.shownDistance > 0 && v.shownDistance <= metres) *started = v.step;
        if (*started < 0) return 0;
        const int phase = (v.step - *started) % kCycleSteps;
        if (phase < kSteerSteps) return apptest::raceAwayFromFerryman(v.playerLane, v.rivalLane);
        return phase < kSteerSteps + kPullSteps ? PadButton::kCancel : 0u;
    };
}

// Rows each play to its end: the boats stay in the projection's range and
// in their lanes, and the race ends.
void expectEachPlayKeepsTheBoatsInRange(const std::vector<std::pair<std::string, RacePlan>>& plays,
                                        const std::function<RaceOutcome(const RacePlan&)>& row) {
    for (const auto& [what, plan] : plays) {
        SCOPED_TRACE(what);
        const RaceOutcome out = row(plan);
        EXPECT_EQ(out.fault, "") << "largest gap " << out.largestGap;
        EXPECT_NE(out.winner, 0u) << "the race did not end";
    }
}

TEST_F(DemoRaceRowingTest, EveryPlayKeepsTheBoatsInTheProjectionsRangeAndInTheirLanes) {
    expectEachPlayKeepsTheBoatsInRange(
        {
            {"no key", [](const RaceView&) { return 0u; }},
            {"three pulls as soon as allowed",
             [](const RaceView& v) { return v.step % 130 < kPullSteps ? PadButton::kCancel : 0u; }},
            {"hugging the left bank", [](const RaceView&) { return PadButton::kLeft; }},
            {"hugging the right bank", [](const RaceView&) { return PadButton::kRight; }},
        },
        [this](const RacePlan& plan) { return row(plan); });
}

// Forty random plays, ten a suite: each suite is a ctest entry of its own, so
// that the races (each loads the race's pictures afresh) spread over the
// cores. The parameter is the first seed of the ten.
constexpr unsigned kSeedsASuite = 10;
class DemoRaceRandomRowingTest : public DemoRaceRowingTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(DemoRaceRandomRowingTest, EveryRandomPlayKeepsTheBoatsInTheProjectionsRangeAndInTheirLanes) {
    std::vector<std::pair<std::string, RacePlan>> plays;
    for (unsigned seed = GetParam(); seed < GetParam() + kSeedsASuite; ++seed) {
        plays.emplace_back("random play " + std::to_string(seed), randomPlay(seed));
    }
    expectEachPlayKeepsTheBoatsInRange(plays, [this](const RacePlan& plan) { return row(plan); });
}

INSTANTIATE_TEST_SUITE_P(Seeds1To10, DemoRaceRandomRowingTest, ::testing::Values(1u));
INSTANTIATE_TEST_SUITE_P(Seeds11To20, DemoRaceRandomRowingTest, ::testing::Values(11u));
INSTANTIATE_TEST_SUITE_P(Seeds21To30, DemoRaceRandomRowingTest, ::testing::Values(21u));
INSTANTIATE_TEST_SUITE_P(Seeds31To40, DemoRaceRandomRowingTest, ::testing::Values(31u));

// The view: tilt, camera and horizon, which the view keys move together.
struct RaceViewWords {
    uint32_t tilt, camera, horizon;
    bool operator==(const RaceViewWords&) const = default;
};

RaceViewWords viewWords(MemoryImage& m) { return {m.read16(kZoom), m.read16(kLineOffset), m.read16(kHorizon)}; }

TEST_F(DemoRaceRowingTest, TheViewKeysDrawTheViewBackAndBringTheStartViewAgain) {
    // The keys move the view a step every other frame, over a tilt of 0x5F
    // to 0x7F: this many steps cover the range.
    constexpr int kAcrossTheRange = 80;
    constexpr uint32_t kFarthestTilt = 0x7F;
    ASSERT_TRUE(show(specialevent::kRaceType));
    auto* race = static_cast<SceneSpecialRace*>(host->event.get());
    MemoryImage& m = *state.image;
    for (int step = 0; step < kStartSteps; ++step) race->step();
    const RaceViewWords start = viewWords(m);
    const auto hold = [&](uint32_t key) {
        for (int step = 0; step < kAcrossTheRange; ++step) {
            race->inputWord = static_cast<int>(key);
            race->step();
        }
    };
    hold(PadButton::kL);
    EXPECT_TRUE(viewWords(m) == start) << "the race starts with the view brought in as far as it goes";
    hold(PadButton::kR);
    EXPECT_EQ(viewWords(m).tilt, kFarthestTilt) << "the view is drawn back";
    EXPECT_GT(viewWords(m).horizon, start.horizon) << "more sky";
    hold(PadButton::kL);
    EXPECT_TRUE(viewWords(m) == start) << "the start view comes back";
}

TEST_F(DemoRaceRowingTest, OnlyRowingLosesAndPullingLateWhileSteeringClearWins) {
    EXPECT_EQ(row([](const RaceView&) { return 0u; }).winner, kFerrymanWon);
    for (const int metres : {140, 120, 100}) {
        SCOPED_TRACE(std::to_string(metres) + " m");
        const RaceOutcome out = row(steerClearAndPullLate(metres));
        EXPECT_EQ(out.winner, kPlayerWon);
        EXPECT_EQ(out.fault, "");
    }
}

// What the race shows at the line, step by step: the view (tilt, camera
// and horizon, which the ground's perspective and the boats' places come
// from) from the step of the player's finish on, and each course-map marker
// in the frames that draw them, which goes from the start post to the lamps
// and may step back a little in a bump, but never round to the start post.
// (That no frame draws a marker after the finish is for the picture to
// show: the display test of the race's frames looks at it.)
struct FinishWatch {
    static constexpr int kMarkerBack = 8;  // a bump moves a marker back by less
    bool finished = false;
    RaceViewWords atFinish{};
    bool viewMoved = false;
    int nearestLamps[2] = {-1, -1};  // the smallest x each marker has shown (the lamps' end is left)
    int framesBack[2] = {0, 0};      // frames that show a marker gone back toward the start post
    int lastShown[2] = {-1, -1};     // each marker's x in the last frame that drew it
    int step = 0, lastShownStep = -1, finishStep = -1;

    void look(const SceneSpecialRace& race, MemoryImage& m) {
        ++step;
        const bool over = m.read16(kRaceOver) != 0;
        if (over && !finished) {
            finished = true;
            finishStep = step;
            atFinish = viewWords(m);
        }
        if (finished && !(viewWords(m) == atFinish)) viewMoved = true;
        if (!race.markersShown()) return;
        lastShownStep = step;
        const int markers[2] = {race.race.raceMarkerX0, race.race.raceMarkerX1};
        for (int i = 0; i < 2; ++i) {
            if (nearestLamps[i] >= 0 && markers[i] > nearestLamps[i] + kMarkerBack) ++framesBack[i];
            if (nearestLamps[i] < 0 || markers[i] < nearestLamps[i]) nearestLamps[i] = markers[i];
            lastShown[i] = markers[i];
        }
    }
};

TEST_F(DemoRaceRowingTest, AtThePlayersFinishTheViewStaysAndTheMarkersGoFromTheLamps) {
    // The view key held from the start for half the range or all of it.
    const auto drawnBack = [](int steps) -> RacePlan {
        return [steps, late = steerClearAndPullLate(50)](const RaceView& v) {
            const uint32_t drawBack = v.step >= kStartSteps && v.step < kStartSteps + steps ? PadButton::kR : 0u;
            return late(v) | drawBack;
        };
    };
    struct Play {
        std::string what;
        RacePlan plan;
    };
    const Play plays[] = {
        {"a clear win", steerClearAndPullLate(50)},
        {"a win on the line", steerClearAndPullLate(120)},
        {"a clear win with the view drawn back halfway", drawnBack(40)},
        {"a clear win with the view drawn fully back", drawnBack(80)},
    };
    for (const Play& p : plays) {
        SCOPED_TRACE(p.what);
        FinishWatch watch;
        const RaceOutcome out = row(p.plan, [&](const SceneSpecialRace& race) { watch.look(race, *state.image); });
        ASSERT_EQ(out.winner, kPlayerWon);
        EXPECT_TRUE(watch.finished);
        EXPECT_FALSE(watch.viewMoved) << "the view changed after the line (tilt " << watch.atFinish.tilt << ")";
        // The markers stay up to the line, the player's at the lamps' end.
        EXPECT_EQ(watch.lastShownStep, watch.finishStep - 1) << "the markers went before the player's finish";
        EXPECT_EQ(watch.lastShown[0], watch.nearestLamps[0]) << "the player's marker was not at the lamps at the line";
        EXPECT_LE(watch.lastShown[0], watch.lastShown[1]) << "the ferryman's marker ahead of the player's at his win";
        EXPECT_EQ(watch.framesBack[0], 0) << "the player's marker showed back at the start post";
        EXPECT_EQ(watch.framesBack[1], 0) << "the ferryman's marker showed back at the start post";
    }
}

// The ferryman's finish is noted in the step after the one that takes him
// past the lamps: the markers' flag read before that step still shows them,
// so his marker shows at the start post in that one frame, and no other.
TEST_F(DemoRaceRowingTest, AtTheFerrymansFinishHisMarkerShowsAtTheStartPostInOneFrameAtMost) {
    FinishWatch watch;
    const RaceOutcome out = row([](const RaceView&) { return 0u; },
                                [&](const SceneSpecialRace& race) { watch.look(race, *state.image); });
    ASSERT_EQ(out.winner, kFerrymanWon);
    EXPECT_EQ(watch.framesBack[0], 0) << "the player's marker showed back at the start post";
    EXPECT_LE(watch.framesBack[1], 1) << "the ferryman's marker showed at the start post in more than one frame";
}

// The ferryman behind the player, step by step, in the view drawn fully
// back: his size (the scale word, smaller for a nearer, larger boat) and
// his line on the screen follow the gap, a divisor step of the projection
// at a time. A step back and forth is two following changes the opposite
// way, each larger than such a step: the boat drawn at one depth, then at
// another, then back.
struct FerrymanDepthWatch {
    static constexpr uint32_t kDrawnBack = 0x7F;  // the tilt of the view drawn fully back
    static constexpr int kScaleStepPercent = 4;   // a change of the scale word larger than this share
    static constexpr int kLineStep = 3;           // a change of his screen line this large or larger
    int watched = 0;  // steps with the view drawn back, the player ahead and the ferryman drawn
    int reversals = 0;
    std::string first;  // the first step back and forth seen
    bool had = false;
    int lastScale = 0, lastLine = 0;
    int scaleChange = 0, lineChange = 0;  // the last change of each that was not 0

    // Whether `change` goes back on `before`, both larger than `step`.
    static bool back(int before, int change, int step) {
        return before != 0 && (before > 0) != (change > 0) && std::abs(before) >= step && std::abs(change) >= step;
    }

    void look(const SceneSpecialRace& race, MemoryImage& m, int step) {
        const bool shown = m.read16(kZoom) == kDrawnBack && signed16(m.read16(kGap)) > 0 && race.rivalVisible;
        if (!shown) {
            had = false;
            return;
        }
        ++watched;
        const int scale = static_cast<int>(m.read16(kRivalScale));
        const int line = race.rivalY;
        if (had) {
            const int ds = scale - lastScale, dl = line - lastLine;
            const bool scaleBack = ds != 0 && back(scaleChange, ds, scale * kScaleStepPercent / 100);
            const bool lineBack = dl != 0 && back(lineChange, dl, kLineStep);
            if (scaleBack || lineBack) {
                if (first.empty()) {
                    first = "step " + std::to_string(step) + ": scale " + std::to_string(lastScale) + " to " +
                            std::to_string(scale) + " (change before " + std::to_string(scaleChange) + "), line " +
                            std::to_string(lastLine) + " to " + std::to_string(line) + " (change before " +
                            std::to_string(lineChange) + ")";
                }
                ++reversals;
            }
            if (ds != 0) scaleChange = ds;
            if (dl != 0) lineChange = dl;
        } else {
            scaleChange = lineChange = 0;
        }
        had = true;
        lastScale = scale;
        lastLine = line;
    }
};

TEST_F(DemoRaceRowingTest, WithTheViewDrawnBackTheFerrymanBehindThePlayerDoesNotFlicker) {
    // The view key held across the range from the start, as the pulls that
    // put the player ahead come.
    constexpr int kAcrossTheRange = 80;
    constexpr int kWatchedAtLeast = 80;
    const auto drawnBack = [](RacePlan late) -> RacePlan {
        return [late](const RaceView& v) {
            const bool key = v.step >= kStartSteps && v.step < kStartSteps + kAcrossTheRange;
            return late(v) | (key ? PadButton::kR : 0u);
        };
    };
    for (const int metres : {160, 50}) {
        SCOPED_TRACE("pulls from " + std::to_string(metres) + " m");
        FerrymanDepthWatch watch;
        int step = 0;
        const RaceOutcome out = row(drawnBack(steerClearAndPullLate(metres)), [&](const SceneSpecialRace& race) {
            watch.look(race, *state.image, ++step);
        });
        ASSERT_EQ(out.winner, kPlayerWon);
        EXPECT_GE(watch.watched, kWatchedAtLeast) << "the player was hardly ever ahead with the ferryman in view";
        EXPECT_EQ(watch.reversals, 0) << "the ferryman stepped back and forth between two depths, first at "
                                      << watch.first;
    }
}

}  // namespace
