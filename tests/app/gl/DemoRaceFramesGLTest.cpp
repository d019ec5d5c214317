// The demo's race frame by frame, as a player rows it from the start to the
// line: every frame the race draws is read back (the race's own picture,
// cut to what the window shows of it) and compared with the one before.
// Each boat's hull keeps its size within a small factor and its place
// within a fraction of its width from one frame to the next, floats on the
// water and lies inside the picture (a boat whose oars reach the picture's
// edge is not afloat). Rowed two ways: with no key at all (the ferryman
// leads, rows into the player's lane and they bump on to the line), and
// steering left for a while, then right, with three pulls spread over the
// race (one early, one mid, one late), each after steering clear of the
// ferryman's boat.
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
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventScene.h"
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
// Frames a race runs at most (the line is some 25 seconds away).
constexpr int kRfRaceLimit = 2400;
// Frames in which both boats are seen apart (not one in front of the
// other), and so compared, at least.
constexpr int kRfApartFrames = 30;

// Whose boat, for the messages.
const char* rfWhose(const apptest::RaceBoat& b) { return b.player ? "the player's boat" : "the ferryman's boat"; }

// The race's picture as the window shows it, and what the frames showed.
class RaceFrameWatch {
public:
    explicit RaceFrameWatch(SpecialEventScene* host) : host_(host) { findShownColumns(); }

    // Reads the frame just drawn and compares it with the last; false at
    // the first frame that breaks a rule (see failure()).
    bool look() {
        ++frame_;
        cocos2d::Image* whole = cocos2d::utils::readTarget(host_->renderTexture);
        if (whole == nullptr) return fail("the race's picture cannot be read");
        const apptest::RaceColumns seen = shownColumns(whole);
        if (seen.end <= seen.first) return fail("the window shows none of the race's picture");
        const std::vector<apptest::RaceBoat> boats = apptest::raceBoats(whole, seen);
        for (const apptest::RaceBoat& b : boats) {
            if (!apptest::raceBoatOnWater(whole, b, seen)) {
                return fail(std::string(rfWhose(b)) + " at x " + std::to_string(b.left) + ".." +
                            std::to_string(b.right) + " is not afloat inside the picture (x " +
                            std::to_string(seen.first) + ".." + std::to_string(seen.end - 1) + ")");
            }
            if (b.bottom >= whole->getHeight() - 1) return fail(std::string(rfWhose(b)) + " reaches the picture's bottom");
        }
        const bool apart = boats.size() == 2 && boats[0].player != boats[1].player;
        if (apart && lastApart_) {
            for (const apptest::RaceBoat& b : boats) {
                const apptest::RaceBoat& was = last_[0].player == b.player ? last_[0] : last_[1];
                if (!similar(was, b)) return fail(std::string(rfWhose(b)) + " jumped: " + box(was) + " to " + box(b));
            }
            ++compared_;
        }
        lastApart_ = apart;
        last_ = boats;
        return true;
    }

    const std::string& failure() const { return failure_; }
    int framesCompared() const { return compared_; }

private:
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
    float firstPoint_ = 0.0f, endPoint_ = 0.0f;
    std::vector<apptest::RaceBoat> last_;
    bool lastApart_ = false;
    int frame_ = 0;
    int compared_ = 0;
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

TEST(DemoRaceFramesGLTest, RowedWithNoKeyTheBoatsStayAfloatInViewAndMoveSmoothly) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        SpecialEventScene* host = openRace(walk);
        ASSERT_NE(host, nullptr) << walk.failure();
        RaceFrameWatch watch(host);
        for (int frame = 0; frame < kRfRaceLimit && !raceDecided(); ++frame) {
            ASSERT_TRUE(walk.playWatching(0, 1, [&] { return watch.look(); })) << watch.failure() << " " << walk.failure();
        }
        EXPECT_TRUE(raceDecided()) << "the race did not end";
        EXPECT_GE(watch.framesCompared(), kRfApartFrames) << "the two boats were hardly ever seen apart";
    });
}

// The pulls: at these distances to the lamps (as the display shows them),
// each after steering clear of the ferryman for a moment.
constexpr int kRfPullAt[] = {850, 500, 110};
constexpr int kRfClearFrames = 24;
constexpr int kRfPullFrames = 6;
// Steering at a player's pace: left for two and a half seconds, then right
// for three.
constexpr int kRfLeftFrames = 150;
constexpr int kRfRightFrames = 180;

TEST(DemoRaceFramesGLTest, SteeredBothWaysWithThreePullsTheBoatsStayAfloatInViewAndMoveSmoothly) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        SpecialEventScene* host = openRace(walk);
        ASSERT_NE(host, nullptr) << walk.failure();
        auto* race = dynamic_cast<SceneSpecialRace*>(host->event.get());
        ASSERT_NE(race, nullptr);
        RaceFrameWatch watch(host);
        const auto look = [&] { return watch.look(); };
        ASSERT_TRUE(walk.playWatching(PadButton::kLeft, kRfLeftFrames, look)) << watch.failure() << " " << walk.failure();
        ASSERT_TRUE(walk.playWatching(PadButton::kRight, kRfRightFrames, look)) << watch.failure() << " " << walk.failure();
        int pulls = 0;
        for (int frame = 0; frame < kRfRaceLimit && !raceDecided(); ++frame) {
            if (pulls < static_cast<int>(std::size(kRfPullAt)) && race->shownDistance <= kRfPullAt[pulls]) {
                const uint32_t away = apptest::raceAwayFromFerryman();
                ASSERT_TRUE(walk.playWatching(away, kRfClearFrames, look)) << watch.failure() << " " << walk.failure();
                ASSERT_TRUE(walk.playWatching(away | PadButton::kCancel, kRfPullFrames, look))
                    << watch.failure() << " " << walk.failure();
                ++pulls;
                continue;
            }
            ASSERT_TRUE(walk.playWatching(0, 1, look)) << watch.failure() << " " << walk.failure();
        }
        EXPECT_EQ(pulls, 3);
        EXPECT_EQ(memoryImage->read16(raceaddr::kBoostsLeft), 0u) << "every pull was spent";
        EXPECT_TRUE(raceDecided()) << "the race did not end";
        EXPECT_GE(watch.framesCompared(), kRfApartFrames) << "the two boats were hardly ever seen apart";
    });
}

}  // namespace
