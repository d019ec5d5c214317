// The demo's race frame by frame, as a player rows it from the start past
// the line until the picture fades: every frame the race draws is read
// back (the race's own picture, cut to what the window shows of it) and
// compared with the one before. A boat the race draws is found in the
// picture, anywhere on the water (within the one box of the two when they
// overlap side by side), unless it lies behind the other boat or has slid
// down out of the picture's bottom (as the ferryman does when he drops
// back after the player's finish); each boat's hull keeps its size
// within a small factor and its place within a fraction of its width from
// one frame to the next, floats on the water and lies inside the picture
// (a boat whose oars reach the picture's edge is not afloat). The finish
// strip comes past the boats once. Rowed two ways, each watched through
// the finish and on until the picture fades: with no key at all (the
// ferryman leads, rows into the player's lane and they bump on to the
// line, which he crosses first), and steering left for a while, then
// right, drawing the view back halfway, with three pulls spread over the
// race (one early, two late), each after steering clear of the ferryman's
// boat: every pull speeds the boat on, and the player crosses the line
// clearly first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/renderer/Image.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventScene.h"
#include "event/scenes/race/RaceHud.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/RacePicture.h"
#include "tests/app/gl/RaceSteering.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;

constexpr int kRfWalkLimit = 900;
// The boats wait on the line while the picture fades in.
constexpr int kRfFadeInFrames = 122;
// From one frame to the next a hull's width and height change by at most
// this factor, and its middle moves by at most this share of its width.
constexpr double kRfSizeFactor = 1.3;
constexpr double kRfPlaceShare = 0.5;
// Frames a race runs at most (the line is some 25 seconds away), and from
// the finish to the fade at most.
constexpr int kRfRaceLimit = 2400;
constexpr int kRfAfterFinishLimit = 400;
// Frames in which both boats are seen apart (not one in front of the
// other), and so compared, at least.
constexpr int kRfApartFrames = 30;
// The race's picture: console lines and pixels a line.
constexpr int kRfLines = 192;
// A boat's cel (32 x 32 console pixels at 100 %) and its hull's rows in it.
constexpr int kRfCelSize = 32;
constexpr int kRfHullTopRow = 13;
constexpr int kRfHullBottomRow = 23;
// A boat sliding out of the picture's bottom is looked for while at least
// this share of its hull (one part in so many) lies inside the picture.
constexpr int kRfHullShownShare = 4;
// A rower reaches this many times his hull's height above it.
constexpr int kRfRowerReach = 2;
// The chequer seen on the ground in front of the boats (the picture's
// lowest third): at least this many light-square pixels.
constexpr int kRfChequerSeen = 60;
constexpr int kRfNearGround = 2;
constexpr int kRfNearGroundOf = 3;

// Whose boat, for the messages.
const char* rfWhose(bool player) { return player ? "the player's boat" : "the ferryman's boat"; }

// Where the race draws a boat, in console pixels: its cel's box, and its
// hull's rows.
struct RfDrawn {
    bool drawn = false;
    int left = 0, top = 0, size = 0;
    int hullTop() const { return top + kRfHullTopRow * size / kRfCelSize; }
    int hullBottom() const { return top + kRfHullBottomRow * size / kRfCelSize; }
    int hullHeight() const { return hullBottom() - hullTop(); }
};

RfDrawn rfDrawn(const SceneSpecialRace& race, bool player) {
    const int percent = racehud::scalePercent(player ? race.playerReciprocal : race.rivalReciprocal);
    return {player ? race.playerVisible : race.rivalVisible, player ? race.playerX : race.rivalX,
            player ? race.playerY : race.rivalY, kRfCelSize * percent / 100};
}

// The race's picture as the window shows it, and what the frames showed.
class RaceFrameWatch {
public:
    RaceFrameWatch(SpecialEventScene* host, SceneSpecialRace* race) : host_(host), race_(race) { findShownColumns(); }

    // Reads the frame just drawn and compares it with the last; false at
    // the first frame that breaks a rule (see failure()). Frames of a fade
    // (the picture dimmed) are not read.
    bool look() {
        ++frame_;
        if (memoryImage->read8(specialevent::kBrightnessByte) < specialevent::kBrightnessFull) {
            last_.clear();
            return true;
        }
        cocos2d::Image* whole = cocos2d::utils::readTarget(host_->renderTexture);
        if (whole == nullptr) return fail("the race's picture cannot be read");
        const apptest::RaceColumns seen = shownColumns(whole);
        if (seen.end <= seen.first) return fail("the window shows none of the race's picture");
        const bool running = memoryImage->read16(raceaddr::kWinner) == 0;
        const std::vector<apptest::RaceBoat> boats = apptest::raceBoats(whole, seen);
        for (const apptest::RaceBoat& b : boats) {
            if (!apptest::raceBoatOnWater(whole, b, seen) && b.bottom < whole->getHeight() - 1) {
                return fail(std::string(rfWhose(b.player)) + " at x " + std::to_string(b.left) + ".." +
                            std::to_string(b.right) + " is not afloat inside the picture (x " +
                            std::to_string(seen.first) + ".." + std::to_string(seen.end - 1) + ")");
            }
            if (running && b.bottom >= whole->getHeight() - 1) {
                return fail(std::string(rfWhose(b.player)) + " reaches the picture's bottom");
            }
        }
        for (const bool player : {true, false}) {
            if (!missing(boats, player)) continue;
            const RfDrawn drawn = rfDrawn(*race_, player);
            if (drawn.drawn && drawn.hullTop() + drawn.hullHeight() / kRfHullShownShare < kRfLines &&
                !behindTheOther(player) &&
                !besideTheOther(boats, player, whole->getHeight() / kRfLines)) {
                return fail(std::string(rfWhose(player)) + ", drawn at (" + std::to_string(drawn.left) + "," +
                            std::to_string(drawn.top) + ") size " + std::to_string(drawn.size) +
                            ", is not found in the picture");
            }
        }
        // Boats apart (neither covers part of the other), neither cut by
        // the picture's bottom edge.
        const bool apart = boats.size() == 2 && boats[0].player != boats[1].player && clear(boats[0], boats[1]) &&
                           std::none_of(boats.begin(), boats.end(), [&](const apptest::RaceBoat& b) {
                               return b.bottom >= whole->getHeight() - 1;
                           });
        if (apart && lastApart_) {
            for (const apptest::RaceBoat& b : boats) {
                const apptest::RaceBoat& was = last_[0].player == b.player ? last_[0] : last_[1];
                if (!similar(was, b)) return fail(std::string(rfWhose(b.player)) + " jumped: " + box(was) + " to " + box(b));
            }
            ++compared_;
        }
        lastApart_ = apart;
        last_ = boats;
        countStripPasses(whole);
        return true;
    }

    const std::string& failure() const { return failure_; }
    int framesCompared() const { return compared_; }
    // Runs of frames that showed the chequer on the ground in front of the
    // boats.
    int chequerRuns() const { return chequerRuns_; }

private:
    // No boat of the picture is the player's (or the ferryman's), nor holds
    // both rowers.
    static bool missing(const std::vector<apptest::RaceBoat>& boats, bool player) {
        return std::none_of(boats.begin(), boats.end(), [&](const apptest::RaceBoat& b) {
            return b.player == player || (b.playerCoat > 0 && b.rivalCoat > 0);
        });
    }

    // Two boats of which the nearer (lower) one's whole picture, its rower
    // above the hull and its oars beside it, stays clear of the other's
    // hull, and so covers none of it.
    static bool clear(const apptest::RaceBoat& a, const apptest::RaceBoat& b) {
        const apptest::RaceBoat& nearer = a.bottom >= b.bottom ? a : b;
        const apptest::RaceBoat& farther = &nearer == &a ? b : a;
        const int h = nearer.bottom - nearer.top + 1;
        const int w = nearer.right - nearer.left + 1;
        return farther.bottom < nearer.top - kRfRowerReach * h || farther.right < nearer.left - w / 2 ||
               farther.left > nearer.right + w / 2;
    }

    // The boat's hull lies inside the other boat's cel, which the race
    // draws over it (the nearer boat, lower in the picture, is drawn last).
    bool behindTheOther(bool player) const {
        const RfDrawn me = rfDrawn(*race_, player);
        const RfDrawn other = rfDrawn(*race_, !player);
        if (!other.drawn || other.top < me.top) return false;
        return me.left >= other.left - me.size / 4 && me.left + me.size <= other.left + other.size + me.size / 4 &&
               me.hullTop() >= other.top && me.hullBottom() <= other.top + other.size;
    }

    // The two boats side by side, their cels overlapping: a box of the
    // picture holds the middle of this boat's hull (the nearer rower may
    // cover the farther one's coat, so the box may be told as the other's).
    bool besideTheOther(const std::vector<apptest::RaceBoat>& boats, bool player, int scale) const {
        const RfDrawn me = rfDrawn(*race_, player);
        const RfDrawn other = rfDrawn(*race_, !player);
        if (!other.drawn || me.left + me.size <= other.left || other.left + other.size <= me.left ||
            me.top + me.size <= other.top || other.top + other.size <= me.top) {
            return false;
        }
        const int x = (me.left + me.size / 2) * scale;
        const int y = (me.hullTop() + me.hullBottom()) / 2 * scale;
        return std::any_of(boats.begin(), boats.end(), [&](const apptest::RaceBoat& b) {
            return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
        });
    }

    // A strip passing the boats crosses the picture's lowest third, in
    // front of them (far up the river its copies show thin and flicker).
    void countStripPasses(cocos2d::Image* whole) {
        const int nearRows = whole->getHeight() * kRfNearGround / kRfNearGroundOf;
        const bool seen = apptest::raceChequerPixels(whole, apptest::kRaceChequerLight, nearRows) >= kRfChequerSeen;
        if (seen && !chequerSeen_) ++chequerRuns_;
        chequerSeen_ = seen;
    }

    // The part of the race's picture that the window shows, in points.
    void findShownColumns() {
        // The window spans the design's whole width (wider than the visible
        // rectangle the screens lay their content in).
        const float left = 0.0f;
        const float right = cocos2d::Director::getInstance()->getWinSize().width;
        const cocos2d::Size points = host_->renderTexture->getSprite()->getContentSize();
        const float x0 = host_->container->convertToWorldSpace(cocos2d::Vec2(0.0f, 0.0f)).x;
        const float x1 = host_->container->convertToWorldSpace(cocos2d::Vec2(points.width, 0.0f)).x;
        firstPoint_ = std::max(0.0f, (left - x0) / (x1 - x0) * points.width);
        endPoint_ = std::min(points.width, (right - x0) / (x1 - x0) * points.width);
    }

    apptest::RaceColumns shownColumns(cocos2d::Image* whole) const {
        const float pixelsPerPoint =
            static_cast<float>(whole->getWidth()) / host_->renderTexture->getSprite()->getContentSize().width;
        return {static_cast<int>(std::ceil(firstPoint_ * pixelsPerPoint)),
                static_cast<int>(std::floor(endPoint_ * pixelsPerPoint))};
    }

    static bool similar(const apptest::RaceBoat& a, const apptest::RaceBoat& b) {
        const auto ratio = [](int x, int y) {
            return static_cast<double>(std::max(x, y) + 1) / static_cast<double>(std::min(x, y) + 1);
        };
        const int wa = a.right - a.left, wb = b.right - b.left;
        const int ha = a.bottom - a.top, hb = b.bottom - b.top;
        const double moved = std::hypot((a.left + a.right - b.left - b.right) / 2.0, (a.top + a.bottom - b.top - b.bottom) / 2.0);
        return ratio(wa, wb) <= kRfSizeFactor && ratio(ha, hb) <= kRfSizeFactor &&
               moved <= kRfPlaceShare * static_cast<double>(std::max(wa, wb) + 1);
    }

    static std::string box(const apptest::RaceBoat& b) {
        std::ostringstream s;
        s << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
        return s.str();
    }

    bool fail(const std::string& what) {
        failure_ = "frame " + std::to_string(frame_) + " of the race: " + what;
        if (const char* folder = std::getenv("MERIDIAN_SHOT_DIR")) {
            apptest::writePicturePng(cocos2d::utils::readTarget(host_->renderTexture),
                                     std::string(folder) + "race-frame-failed.png");
        }
        return false;
    }

    SpecialEventScene* host_;
    SceneSpecialRace* race_;
    float firstPoint_ = 0.0f, endPoint_ = 0.0f;
    std::vector<apptest::RaceBoat> last_;
    bool lastApart_ = false;
    int frame_ = 0;
    int compared_ = 0;
    bool chequerSeen_ = false;
    int chequerRuns_ = 0;
    std::string failure_;
};

// Walks to the ferryman, hears him out and waits until the race's picture
// has faded in; the host, or null.
SpecialEventScene* openRace(apptest::PadWalk& walk) {
    if (!apptest::walkSavedGameToCinderFord(walk, apptest::kRoadSceneLimit) || !apptest::talkToFerryman(walk) ||
        !walk.run({apptest::tapUntilScene(PadButton::kDecide, kSceneSpecialEvent, kRfWalkLimit), idle(kRfFadeInFrames)})) {
        return nullptr;
    }
    return apptest::runningLayer<SpecialEventScene>();
}

bool raceDecided() { return memoryImage->read16(raceaddr::kWinner) != 0; }

// The race's picture at full light (the fade-out after the finish dims it).
bool fullLight() { return memoryImage->read8(specialevent::kBrightnessByte) >= specialevent::kBrightnessFull; }

// Watches the frames after the finish until the picture starts to fade.
::testing::AssertionResult watchPastTheLine(apptest::PadWalk& walk, RaceFrameWatch& watch) {
    for (int frame = 0; frame < kRfAfterFinishLimit && fullLight(); ++frame) {
        if (!walk.playWatching(0, 1, [&] { return watch.look(); })) {
            return ::testing::AssertionFailure() << "past the line: " << watch.failure() << " " << walk.failure();
        }
    }
    if (fullLight()) return ::testing::AssertionFailure() << "the picture does not fade after the finish";
    return ::testing::AssertionSuccess();
}

// The chequer's runs of frames: the start line's, then the finish strip's
// once.
constexpr int kRfChequerRuns = 2;
constexpr uint32_t kRfFerrymanWon = 2;

TEST(DemoRaceFramesGLTest, RowedWithNoKeyTheBoatsStayAfloatInViewAndMoveSmoothly) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        SpecialEventScene* host = openRace(walk);
        ASSERT_NE(host, nullptr) << walk.failure();
        auto* race = dynamic_cast<SceneSpecialRace*>(host->event.get());
        ASSERT_NE(race, nullptr);
        RaceFrameWatch watch(host, race);
        for (int frame = 0; frame < kRfRaceLimit && !raceDecided(); ++frame) {
            ASSERT_TRUE(walk.playWatching(0, 1, [&] { return watch.look(); })) << watch.failure() << " " << walk.failure();
        }
        EXPECT_EQ(memoryImage->read16(raceaddr::kWinner), kRfFerrymanWon) << "rowing alone loses";
        ASSERT_TRUE(watchPastTheLine(walk, watch));
        EXPECT_EQ(watch.chequerRuns(), kRfChequerRuns) << "the start line, then the finish strip once";
        EXPECT_GE(watch.framesCompared(), kRfApartFrames) << "the two boats were hardly ever seen apart";
    });
}

// The steered race: a pull at each of these distances to the lamps (as the
// display shows them), each after steering clear of the ferryman's boat
// for a moment. The pulls are more than a pull's time apart (128 steps),
// and the last comes late enough that the ferryman cannot catch up again.
constexpr int kRfPullAt[] = {850, 180, 50};
constexpr int kRfClearFrames = 24;
constexpr int kRfPullFrames = 6;
// Steering at a player's pace: left for two and a half seconds, then right
// for three.
constexpr int kRfLeftFrames = 150;
constexpr int kRfRightFrames = 180;
// Then the view drawn back halfway (its key held for two thirds of a
// second), as it stays to the line and past it.
constexpr int kRfDrawBackFrames = 40;
// What a pull does: over as many frames from its start as the steering
// before it took, the boat covers at least this much more of the course
// than it did while steering (in course units: a pull adds about 1,700,
// some 3 of the display's distance units; rowing alone covers about 10,000
// in that time).
constexpr uint32_t kRfPullGain = 1000;
// A clear win: the player's boat is more than two boat lengths (the
// contact length, 448 units along the course) ahead at the line.
constexpr int32_t kRfClearLead = 2 * 448;
constexpr uint32_t kRfPlayerWon = 1;

uint32_t playerDistance() {
    return raceaddr::joinWords(memoryImage->read16(raceaddr::kPlayer.distance),
                               memoryImage->read16(raceaddr::kPlayer.distance + 2));
}

int32_t playerLead() {
    const uint32_t rival = raceaddr::joinWords(memoryImage->read16(raceaddr::kRival.distance),
                                               memoryImage->read16(raceaddr::kRival.distance + 2));
    return static_cast<int32_t>(playerDistance() - rival);
}

TEST(DemoRaceFramesGLTest, SteeredClearWithThreePullsThePlayerWinsClearlyAndTheBoatsStayAfloatInView) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        SpecialEventScene* host = openRace(walk);
        ASSERT_NE(host, nullptr) << walk.failure();
        auto* race = dynamic_cast<SceneSpecialRace*>(host->event.get());
        ASSERT_NE(race, nullptr);
        RaceFrameWatch watch(host, race);
        // The player's lead as the race is decided (the first frame with a
        // winner).
        int32_t leadAtTheLine = 0;
        bool decided = false;
        const auto look = [&] {
            if (!decided && raceDecided()) leadAtTheLine = playerLead();
            decided = raceDecided();
            return watch.look();
        };
        ASSERT_TRUE(walk.playWatching(PadButton::kLeft, kRfLeftFrames, look)) << watch.failure() << " " << walk.failure();
        ASSERT_TRUE(walk.playWatching(PadButton::kRight, kRfRightFrames, look)) << watch.failure() << " " << walk.failure();
        ASSERT_TRUE(walk.playWatching(PadButton::kR, kRfDrawBackFrames, look)) << watch.failure() << " " << walk.failure();
        size_t pulls = 0;
        for (int frame = 0; frame < kRfRaceLimit && !raceDecided(); ++frame) {
            if (pulls < std::size(kRfPullAt) && race->shownDistance <= kRfPullAt[pulls]) {
                const uint32_t away = apptest::raceAwayFromFerryman();
                const uint32_t atSteer = playerDistance();
                ASSERT_TRUE(walk.playWatching(away, kRfClearFrames, look)) << watch.failure() << " " << walk.failure();
                const uint32_t atPull = playerDistance();
                ASSERT_TRUE(walk.playWatching(away | PadButton::kCancel, kRfPullFrames, look))
                    << watch.failure() << " " << walk.failure();
                ASSERT_TRUE(walk.playWatching(0, kRfClearFrames - kRfPullFrames, look))
                    << watch.failure() << " " << walk.failure();
                EXPECT_GE(playerDistance() - atPull, atPull - atSteer + kRfPullGain)
                    << "the pull at " << kRfPullAt[pulls] << " did not speed the boat";
                ++pulls;
                continue;
            }
            ASSERT_TRUE(walk.playWatching(0, 1, look)) << watch.failure() << " " << walk.failure();
        }
        EXPECT_EQ(memoryImage->read16(raceaddr::kBoostsLeft), 0u) << "every pull was spent";
        ASSERT_TRUE(raceDecided()) << "the race did not end";
        EXPECT_EQ(memoryImage->read16(raceaddr::kWinner), kRfPlayerWon) << "steering clear and pulling wins";
        EXPECT_GT(leadAtTheLine, kRfClearLead) << "the player's boat crossed the line only just ahead";
        ASSERT_TRUE(watchPastTheLine(walk, watch));
        EXPECT_EQ(watch.chequerRuns(), kRfChequerRuns) << "the start line, then the finish strip once";
        EXPECT_GE(watch.framesCompared(), kRfApartFrames) << "the two boats were hardly ever seen apart";
    });
}

}  // namespace
