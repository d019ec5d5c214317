// Watches the demo's race frame by frame for its display tests: each frame
// the race draws is read back (the race's own picture, cut to what the
// window shows of it) and compared with the one before. A boat the race
// draws is found in the picture, and each boat seen clean (alone, nothing
// drawn over its hull) keeps its size and place from one frame to the
// next without stepping back and forth between two depths; every boat
// floats inside the picture; the finish strip's passes are counted; the
// course map's markers show while the race runs, keep their way from the
// start post to the lamps and go at the finish.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/renderer/Image.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventScene.h"
#include "event/scenes/race/RaceHud.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "tests/app/gl/RacePicture.h"
#include "tests/app/gl/SceneShot.h"

namespace apptest {

// From one frame to the next a hull's width and height change by at most
// this factor, and its middle moves by at most this share of its width.
constexpr double kRfSizeFactor = 1.3;
constexpr double kRfPlaceShare = 0.5;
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
// lowest third): at least this many light-square pixels. With the view
// drawn back the finish strip crosses that third within a single frame,
// showing some 50 of them there; nothing else there has that white.
constexpr int kRfChequerSeen = 30;
constexpr int kRfNearGround = 2;
constexpr int kRfNearGroundOf = 3;
// A step back and forth between two depths: two following changes of a
// hull's bottom line the opposite way, each of at least this many console
// lines, or of its width, each of at least this share of it (percent) and
// this many pixels. The projection moves a boat a line or so at a time.
constexpr int kRfDepthStepLines = 3;
constexpr int kRfWidthStepPercent = 8;
constexpr int kRfWidthStepPixels = 3;
// The course map: a marker's disc (console pixels across), how far up or
// down from where it starts a marker may move with its boat's lane, and
// how far at least from the start post (console pixels) the player's
// stands at the lamps' end.
constexpr int kRfMarkerSize = 8;
constexpr int kRfMapReach = 16;
constexpr int kRfMapTravel = 100;

// The winner word: 1 the player, 2 the ferryman.
constexpr uint32_t kRfPlayerWon = 1;
constexpr uint32_t kRfFerrymanWon = 2;

// Whose boat, for the messages.
inline const char* rfWhose(bool player) { return player ? "the player's boat" : "the ferryman's boat"; }

// Where the race draws a boat, in console pixels: its cel's box, and its
// hull's rows.
struct RfDrawn {
    bool drawn = false;
    int left = 0, top = 0, size = 0;
    int hullTop() const { return top + kRfHullTopRow * size / kRfCelSize; }
    int hullBottom() const { return top + kRfHullBottomRow * size / kRfCelSize; }
    int hullHeight() const { return hullBottom() - hullTop(); }
};

inline RfDrawn rfDrawn(const SceneSpecialRace& race, bool player) {
    const int percent = racehud::scalePercent(player ? race.playerReciprocal : race.rivalReciprocal);
    return {player ? race.playerVisible : race.rivalVisible, player ? race.playerX : race.rivalX,
            player ? race.playerY : race.rivalY, kRfCelSize * percent / 100};
}

// The race's picture as the window shows it, and what the frames showed.
class RaceFrameWatch {
public:
    RaceFrameWatch(SpecialEventScene* host, SceneSpecialRace* race)
        : host_(host), race_(race), picture_(new cocos2d::Image()) {
        findShownColumns();
    }
    ~RaceFrameWatch() { picture_->release(); }
    RaceFrameWatch(const RaceFrameWatch&) = delete;
    RaceFrameWatch& operator=(const RaceFrameWatch&) = delete;

    // Reads the frame just drawn and compares it with the last; false at
    // the first frame that breaks a rule (see failure()). Frames of a fade
    // (the picture dimmed) are not read.
    bool look() {
        ++frame_;
        if (memoryImage->read8(specialevent::kBrightnessByte) < specialevent::kBrightnessFull) {
            lastApart_ = false;
            tracks_[0].seen = tracks_[1].seen = false;
            return true;
        }
        // One picture, read again every frame.
        cocos2d::Image* whole = cocos2d::utils::readTarget(host_->renderTexture, picture_);
        if (whole == nullptr) return fail("the race's picture cannot be read");
        const RaceColumns seen = shownColumns(whole);
        if (seen.end <= seen.first) return fail("the window shows none of the race's picture");
        const bool running = memoryImage->read16(raceaddr::kWinner) == 0;
        const int rowsPerLine = whole->getHeight() / kRfLines;
        // The boats float below the horizon.
        const std::vector<RaceBoat> boats =
            raceBoats(whole, seen, std::max(0, race_->horizonLine) * rowsPerLine);
        for (const RaceBoat& b : boats) {
            if (!raceBoatOnWater(whole, b, seen) && b.bottom < whole->getHeight() - 1) {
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
                           std::none_of(boats.begin(), boats.end(), [&](const RaceBoat& b) {
                               return b.bottom >= whole->getHeight() - 1;
                           });
        // Each boat seen clean (apart, or the nearer one beside the other)
        // is compared with the frame before.
        for (const bool player : {true, false}) {
            if (!followSmoothly(boats, player, whole->getHeight())) return false;
        }
        compared_ += apart && lastApart_ ? 1 : 0;
        lastApart_ = apart;
        countStripPasses(whole);
        return lookAtCourseMap(whole, running);
    }

    const std::string& failure() const { return failure_; }
    int framesCompared() const { return compared_; }
    // Frames in which the ferryman's boat, below the player's leading one,
    // was followed from the frame before.
    int ferrymanFollowedBehind() const { return followedBehind_; }

    // Runs of frames that showed the chequer on the ground in front of the
    // boats.
    int chequerRuns() const { return chequerRuns_; }

private:
    // No boat of the picture is the player's (or the ferryman's), nor holds
    // both rowers.
    static bool missing(const std::vector<RaceBoat>& boats, bool player) {
        return std::none_of(boats.begin(), boats.end(), [&](const RaceBoat& b) {
            return b.player == player || (b.playerCoat > 0 && b.rivalCoat > 0);
        });
    }

    // Two boats of which the nearer (lower) one's whole picture, its rower
    // above the hull and its oars beside it, stays clear of the other's
    // hull, and so covers none of it.
    static bool clear(const RaceBoat& a, const RaceBoat& b) {
        const RaceBoat& nearer = a.bottom >= b.bottom ? a : b;
        const RaceBoat& farther = &nearer == &a ? b : a;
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
    bool besideTheOther(const std::vector<RaceBoat>& boats, bool player, int scale) const {
        const RfDrawn me = rfDrawn(*race_, player);
        const RfDrawn other = rfDrawn(*race_, !player);
        if (!other.drawn || me.left + me.size <= other.left || other.left + other.size <= me.left ||
            me.top + me.size <= other.top || other.top + other.size <= me.top) {
            return false;
        }
        const int x = (me.left + me.size / 2) * scale;
        const int y = (me.hullTop() + me.hullBottom()) / 2 * scale;
        return std::any_of(boats.begin(), boats.end(), [&](const RaceBoat& b) {
            return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
        });
    }

    // A strip passing the boats crosses the picture's lowest third, in
    // front of them (far up the river its copies show thin and flicker).
    void countStripPasses(cocos2d::Image* whole) {
        const int nearRows = whole->getHeight() * kRfNearGround / kRfNearGroundOf;
        const bool seen = raceChequerPixels(whole, kRaceChequerLight, nearRows) >= kRfChequerSeen;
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

    RaceColumns shownColumns(cocos2d::Image* whole) const {
        const float pixelsPerPoint =
            static_cast<float>(whole->getWidth()) / host_->renderTexture->getSprite()->getContentSize().width;
        return {static_cast<int>(std::ceil(firstPoint_ * pixelsPerPoint)),
                static_cast<int>(std::floor(endPoint_ * pixelsPerPoint))};
    }

    // A boat seen clean: alone in its box (no coat of the other rower above
    // it), not cut by the picture's bottom, with every boat the race draws
    // in the picture found apart, and nothing drawn over its hull (it is the
    // nearer boat, drawn last, or clear of the other). Null when not.
    const RaceBoat* cleanBoat(const std::vector<RaceBoat>& boats, bool player, int height) const {
        size_t drawn = 0;
        for (const bool p : {true, false}) {
            const RfDrawn d = rfDrawn(*race_, p);
            drawn += d.drawn && d.hullTop() + d.hullHeight() / kRfHullShownShare < kRfLines ? 1 : 0;
        }
        if (boats.size() != drawn) return nullptr;
        const RaceBoat* me = nullptr;
        for (const RaceBoat& b : boats) {
            if (b.player == player && (player ? b.rivalCoat : b.playerCoat) == 0) me = &b;
        }
        if (me == nullptr || me->bottom >= height - 1) return nullptr;
        const bool nearer = race_->playerAhead == player;  // the race draws the nearer boat last
        return nearer || boats.size() == 1 || clear(boats[0], boats[1]) ? me : nullptr;
    }

    // Whether a change goes back on the change before, both at least `step`.
    static bool stepsBack(int before, int change, int step) {
        return before != 0 && change != 0 && (before > 0) != (change > 0) && std::abs(before) >= step &&
               std::abs(change) >= step;
    }

    // Follows a boat seen clean from one frame to the next: its size and
    // place change little, and its depth does not step back and forth.
    bool followSmoothly(const std::vector<RaceBoat>& boats, bool player, int height) {
        Track& t = tracks_[player ? 0 : 1];
        const RaceBoat* b = cleanBoat(boats, player, height);
        if (b != nullptr && t.seen) {
            if (!similar(t.last, *b)) {
                return fail(std::string(rfWhose(player)) + " jumped: " + box(t.last) + " to " + box(*b));
            }
            const int rowsPerLine = height / kRfLines;
            const int width = b->right - b->left + 1;
            const int bottomChange = b->bottom - t.last.bottom;
            const int widthChange = width - (t.last.right - t.last.left + 1);
            const int widthStep = std::max(kRfWidthStepPixels, width * kRfWidthStepPercent / 100);
            if (stepsBack(t.bottomChange, bottomChange, kRfDepthStepLines * rowsPerLine) ||
                stepsBack(t.widthChange, widthChange, widthStep)) {
                return fail(std::string(rfWhose(player)) + " stepped back and forth between two depths: " +
                            box(t.last) + " to " + box(*b) + " after a change of " + std::to_string(t.bottomChange) +
                            " rows and " + std::to_string(t.widthChange) + " pixels across");
            }
            if (bottomChange != 0) t.bottomChange = bottomChange;
            if (widthChange != 0) t.widthChange = widthChange;
            const bool playerLeads = static_cast<int16_t>(memoryImage->read16(raceaddr::kGap)) > 0;
            followedBehind_ += !player && playerLeads && race_->rivalY > race_->playerY ? 1 : 0;
        } else {
            t.bottomChange = t.widthChange = 0;
        }
        t.seen = b != nullptr;
        if (b != nullptr) t.last = *b;
        return true;
    }

    // The course map: a marker in every frame of the race, none after the
    // finish (but in the frame that notes the ferryman's, drawn as the
    // frame began), none gone back to the start post once on its way (but
    // the ferryman's in that frame), and the player's, in the last frame
    // before his finish, at the far end of the map from the start post.
    bool lookAtCourseMap(cocos2d::Image* whole, bool running) {
        const int scale = whole->getHeight() / kRfLines;
        const int marker = kRfMarkerSize * scale;
        if (startPost_ < 0) {
            // The first frame: both markers at the start post; the map lies
            // in a band around them (a marker moves up and down it with its
            // boat's lane).
            const RaceMarkers first = raceMarkers(whole, 0, whole->getHeight());
            if (first.any.left < 0) return fail("the course map shows no marker at the start");
            startPost_ = first.any.left;
            mapTop_ = first.any.top - kRfMapReach * scale;
            mapEnd_ = first.any.bottom + kRfMapReach * scale;
        }
        const RaceMarkers shown = raceMarkers(whole, mapTop_, mapEnd_);
        const uint32_t winner = memoryImage->read16(raceaddr::kWinner);
        const bool noted = !running && !decided_;  // the frame that notes the finish
        decided_ = !running;
        if (noted && winner == kRfPlayerWon) {
            const int x = lastShown_.player.left;
            if (x < 0 || x > nearest_[0] || startPost_ - x < kRfMapTravel * scale) {
                return fail("the player's marker was not at the lamps as he crossed the line (x " + std::to_string(x) +
                            ", the start post at " + std::to_string(startPost_) + ")");
            }
        }
        if (shown.any.left < 0) {
            return running ? fail("the course map shows no marker") : true;
        }
        if (!running && !(noted && winner == kRfFerrymanWon)) {
            return fail("a course-map marker shows after the finish, at x " + std::to_string(shown.any.left));
        }
        const RaceBox boxes[2] = {shown.player, shown.rival};
        for (int i = 0; i < 2; ++i) {
            if (boxes[i].left < 0) continue;
            nearest_[i] = nearest_[i] < 0 ? boxes[i].left : std::min(nearest_[i], boxes[i].left);
            const bool atPost = boxes[i].left >= startPost_ - marker / 2;
            if (boxes[i].left < startPost_ - 2 * marker) onItsWay_[i] = true;
            if (atPost && onItsWay_[i] && ++backAtPost_[i] > (i == 1 ? 1 : 0)) {
                return fail(std::string(i == 0 ? "the player's" : "the ferryman's") +
                            " course-map marker went back to the start post");
            }
        }
        lastShown_ = shown;
        return true;
    }

    static bool similar(const RaceBoat& a, const RaceBoat& b) {
        const auto ratio = [](int x, int y) {
            return static_cast<double>(std::max(x, y) + 1) / static_cast<double>(std::min(x, y) + 1);
        };
        const int wa = a.right - a.left, wb = b.right - b.left;
        const int ha = a.bottom - a.top, hb = b.bottom - b.top;
        const double moved = std::hypot((a.left + a.right - b.left - b.right) / 2.0, (a.top + a.bottom - b.top - b.bottom) / 2.0);
        return ratio(wa, wb) <= kRfSizeFactor && ratio(ha, hb) <= kRfSizeFactor &&
               moved <= kRfPlaceShare * static_cast<double>(std::max(wa, wb) + 1);
    }

    static std::string box(const RaceBoat& b) {
        std::ostringstream s;
        s << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
        return s.str();
    }

    bool fail(const std::string& what) {
        failure_ = "frame " + std::to_string(frame_) + " of the race: " + what;
        if (const char* folder = std::getenv("MERIDIAN_SHOT_DIR")) {
            writePicturePng(cocos2d::utils::readTarget(host_->renderTexture),
                                     std::string(folder) + "race-frame-failed.png");
        }
        return false;
    }

    SpecialEventScene* host_;
    SceneSpecialRace* race_;
    cocos2d::Image* picture_;  // retained
    float firstPoint_ = 0.0f, endPoint_ = 0.0f;
    bool lastApart_ = false;
    // Each boat (the player's, the ferryman's) as last seen clean.
    struct Track {
        bool seen = false;  // in the frame before
        RaceBoat last;
        int bottomChange = 0, widthChange = 0;  // the last changes that were not 0
    };
    Track tracks_[2];
    int followedBehind_ = 0;
    // The course map: the start post's x (where both markers stand at the
    // start), the rows the markers move in, and what the frames showed.
    int startPost_ = -1, mapTop_ = 0, mapEnd_ = 0;
    RaceMarkers lastShown_;
    bool decided_ = false;
    int nearest_[2] = {-1, -1};          // each marker's smallest x (the lamps' end is left)
    bool onItsWay_[2] = {false, false};  // the marker has left the start post
    int backAtPost_[2] = {0, 0};
    int frame_ = 0;
    int compared_ = 0;
    bool chequerSeen_ = false;
    int chequerRuns_ = 0;
    std::string failure_;
};


}  // namespace apptest
