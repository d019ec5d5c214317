// The high-speed ending's star lanes (DemoEndingStars.h). The list follows
// the epilogue up the screen in steps of a few frames: in each step every
// star keeps its lane while the lane stays clear of the epilogue's rows
// (and, once the epilogue stands, of the closing card's); a star whose
// lane the epilogue reaches starts again far off in a lane that is clear,
// and while no lane is clear the stars are held far off, out of sight.
#include "tools/demodata/DemoEndingStars.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "event/engine/SpecialEventAddresses.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace places = specialeventsharedroutinesplaces;

// The stars the ending shows: the first 64 of the star field's, four bytes
// apart; each has its height off the middle (a signed byte) after its
// across, and a distance of 0 (nearest) to 127.
constexpr int kShownStars = 64;
constexpr uint32_t kStarStride = 4;
constexpr uint32_t kStarHeightByte = 1;

// List commands: a byte store into the engine page (offset, value), a loop
// on counter k that ends the turn (0x90 + k, count, target: back to the
// target until it has gone back count times, then on) and a jump that ends
// the turn. List addresses carry specialevent::kListAddressBias.
constexpr uint8_t kStoreByte = 0xA1;
constexpr uint8_t kLoopEndingTurn = 0x90;
constexpr uint8_t kJumpAndEnd = 0xAD;

// Where the star field draws a star: a star at height h (|h| < 128) and
// distance d stands |h| x 128 / (128 + d) rows off the screen's middle,
// row 96 of the 192, above it for a negative h; its cel reaches 3 rows
// round that. The cels of distances 112 and more are clear, so a shown star
// is between |h| x 128 / 239 rows (far) and |h| rows (near) off the middle.
constexpr int kMiddleRow = 96;
constexpr int kCelReach = 3;
constexpr int kMiddleToEdgeDivisor = 128;
constexpr int kFarthestShownDivisor = 128 + 111;
constexpr int kLowestHeight = -127;  // -128 would wrap to the middle
constexpr int kHighestHeight = 127;
// All stars come nearer by 7 a frame: one held at distance 127 stands at
// 120 once the star field has moved it, out of sight; one started there
// comes into sight after two frames.
constexpr uint8_t kFarOff = 127;
// A star coming into sight where none was (all were held off) starts at a
// distance of its own among the shown ones, so that near and far mix.
constexpr int kShownDistances = 112;

// The epilogue's rows, from the frame the list first runs: the roll rises
// one row every second frame from the first line's top at row 275 (the
// screen is 192 rows), for 264 rows (five lines, the text's end and
// sixteen blank lines after it, 12 rows each), and then stands. From the
// first line's top to the last line's bottom is 63 rows (five lines 12
// rows apart, a line's label 15 rows high).
constexpr int kFirstLineTopAtStart = 275;
constexpr int kEpilogueHeight = 63;
constexpr int kRiseRows = 264;
constexpr int kFramesPerRow = 2;
constexpr int kFirstRiseFrame = 2;
// Once the epilogue stands the closing card may show: its cel covers rows
// 152 to 183.
constexpr int kCardTopRow = 152;
constexpr int kScreenRows = 192;
// Rows kept clear round the epilogue for a frame or two of difference in
// when the roll and the list start, and for the labels' soft edges.
constexpr int kMarginRows = 4;
// The lanes change in steps of this many frames (the roll rises sixteen
// rows in a step); each step's stores take about 270 bytes of the list.
constexpr int kStepFrames = 32;

struct Rows {
    int top;
    int bottom;  // inclusive
};

int epilogueTop(int frame) {
    const int risen = std::min(kRiseRows, (frame + kFirstRiseFrame) / kFramesPerRow);
    return kFirstLineTopAtStart - risen;
}

constexpr int kStandingFrame = kRiseRows * kFramesPerRow;

// The rows to keep clear during the step of frames [first, first + kStepFrames)
// (the roll rises, so its rows then lie between its top at the step's end
// and its bottom at the step's start); from kStandingFrame on, the standing
// epilogue and the card.
std::vector<Rows> rowsToKeepClear(int first) {
    if (first >= kStandingFrame) {
        const int top = epilogueTop(kStandingFrame);
        return {{top - kMarginRows, top + kEpilogueHeight + kMarginRows}, {kCardTopRow - kMarginRows, kScreenRows}};
    }
    const int top = epilogueTop(first + kStepFrames);
    const int bottom = epilogueTop(first) + kEpilogueHeight;
    return {{top - kMarginRows, bottom + kMarginRows}};
}

// The rows a star in lane `height` may cover.
Rows laneRows(int height) {
    const int nearOff = std::abs(height);
    const int farOff = std::abs(height) * kMiddleToEdgeDivisor / kFarthestShownDivisor;
    if (height < 0) return {kMiddleRow - nearOff - kCelReach, kMiddleRow - farOff + kCelReach};
    return {kMiddleRow + farOff - kCelReach, kMiddleRow + nearOff + kCelReach};
}

bool laneClear(int height, const std::vector<Rows>& keepClear) {
    const Rows lane = laneRows(height);
    return std::none_of(keepClear.begin(), keepClear.end(),
                        [&](const Rows& r) { return lane.top <= r.bottom && r.top <= lane.bottom; });
}

// A stride prime to 64 and to most lane counts: stepping by it spreads
// picks over a range.
constexpr int kSpreadStride = 37;

// What each star does during a step: its lane, or held off (no lane).
constexpr int kHeldOff = 1000;
using Lanes = std::array<int, kShownStars>;

void put16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void storeByte(Bytes& out, uint32_t place, int value) {
    out.push_back(kStoreByte);
    put16(out, place - specialevent::kEngineArea);
    out.push_back(static_cast<uint8_t>(value));
}

uint32_t heightPlace(int star) {
    return places::kStarPositions + kStarStride * static_cast<uint32_t>(star) + kStarHeightByte;
}
uint32_t distancePlace(int star) { return places::kStarDepths + kStarStride * static_cast<uint32_t>(star); }

// The lanes of the next step: a star keeps a clear lane; the others take
// clear lanes spread over all the clear ones (the next of them in turn).
Lanes nextLanes(const Lanes& now, const std::vector<Rows>& keepClear, int* turn) {
    std::vector<int> clear;
    for (int h = kLowestHeight; h <= kHighestHeight; ++h) {
        if (laneClear(h, keepClear)) clear.push_back(h);
    }
    Lanes next = now;
    for (int k = 0; k < kShownStars; ++k) {
        if (now[k] != kHeldOff && laneClear(now[k], keepClear)) continue;
        if (clear.empty()) {
            next[k] = kHeldOff;
            continue;
        }
        next[k] = clear[static_cast<size_t>(*turn) % clear.size()];
        *turn += kSpreadStride;
    }
    return next;
}

// One step's part of the list: the stars that start again (once), then
// every frame each star's lane, or its distance for a star held off, for
// `frames` frames (0: for good).
void appendStep(Bytes& out, uint32_t at, const Lanes& before, const Lanes& lanes, int frames) {
    for (int k = 0; k < kShownStars; ++k) {
        if (lanes[k] == kHeldOff || lanes[k] == before[k]) continue;
        // From nowhere, a distance of its own; from another lane, far off.
        const int start = before[k] == kHeldOff ? (k * kSpreadStride) % kShownStars * (kShownDistances - 1) /
                                                      (kShownStars - 1)
                                                : kFarOff;
        storeByte(out, distancePlace(k), start);
    }
    const size_t repeat = out.size();
    for (int k = 0; k < kShownStars; ++k) {
        if (lanes[k] == kHeldOff) storeByte(out, distancePlace(k), kFarOff);
        else storeByte(out, heightPlace(k), lanes[k]);
    }
    const uint32_t back = at + static_cast<uint32_t>(repeat) + specialevent::kListAddressBias;
    if (frames <= 0) {
        out.push_back(kJumpAndEnd);
        put16(out, back);
        return;
    }
    // A loop leaves its counter at 0, so every step's loop uses counter 0.
    out.push_back(kLoopEndingTurn);
    put16(out, static_cast<uint32_t>(frames - 1));
    put16(out, back);
}

}  // namespace

namespace demoending {

std::vector<uint8_t> starLaneList(uint32_t at) {
    // The star field's set-up gave every star a lane at random: none is
    // the list's yet. Steps whose lanes do not change run as one.
    Lanes lanes;
    lanes.fill(kHeldOff);
    int turn = 0;
    std::vector<std::pair<Lanes, int>> steps;
    for (int first = 0; first < kStandingFrame; first += kStepFrames) {
        lanes = nextLanes(lanes, rowsToKeepClear(first), &turn);
        if (!steps.empty() && steps.back().first == lanes) steps.back().second += kStepFrames;
        else steps.emplace_back(lanes, kStepFrames);
    }
    steps.emplace_back(nextLanes(lanes, rowsToKeepClear(kStandingFrame), &turn), 0);
    Bytes out;
    Lanes before;
    before.fill(kHeldOff);
    for (const auto& [stepLanes, frames] : steps) {
        appendStep(out, at, before, stepLanes, frames);
        before = stepLanes;
    }
    return out;
}

}  // namespace demoending
