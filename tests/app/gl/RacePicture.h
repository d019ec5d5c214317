// What a picture of the demo's race shows, for its display tests: the boats
// (found by their hulls anywhere in the picture, told apart by the rower's
// coat), whether the water lies on both sides of each, the start line's
// chequer on the ground, the course map's markers and where the display's
// units stand. The colours are the demo data's
// (tools/demodata/DemoDataRacePictures.cpp); pictures are read with
// readRunningScene, rows top first, four bytes a pixel.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/renderer/Image.h"

namespace apptest {

struct RaceRgb {
    int r, g, b;
};

// The demo's colours the tests look for.
constexpr RaceRgb kRaceHull{150, 100, 50};
constexpr RaceRgb kRaceHullRim{70, 45, 25};
constexpr RaceRgb kRaceOar{200, 170, 110};
constexpr RaceRgb kRaceSkin{240, 200, 160};
constexpr RaceRgb kRacePlayerCoat{150, 200, 255};  // Pell's coat in the race, paler than the water
constexpr RaceRgb kRacePlayerTrim{240, 244, 250};  // the white gunwale of the player's boat
constexpr RaceRgb kRacePlayerHair{120, 70, 40};
constexpr RaceRgb kRacePlayerSkin{236, 188, 150};
constexpr RaceRgb kRaceRivalCoat{210, 50, 40};
// The banks: sand, reeds and the two greens of the grass.
constexpr RaceRgb kRaceLand[] = {{200, 178, 120}, {120, 150, 60}, {70, 140, 66}, {52, 116, 52}};
constexpr int kRaceLandSlack = 12;
constexpr RaceRgb kRaceChequerLight{250, 250, 250};
constexpr RaceRgb kRaceUnitInk{250, 240, 200};  // the units beside the numbers
constexpr int kRaceColourSlack = 10;
// A boat's parts that are not its hull lie this close to it.
constexpr int kRaceBoatReach = 40;
// Pixels beside a boat's edge that blend it with what lies under it.
constexpr int kRaceEdgeBlend = 2;

struct RaceBoat {
    int left = 0, right = 0, top = 0, bottom = 0;  // the hull's box, pixels
    bool player = false;                           // the rower wears the player's coat
    int playerCoat = 0, rivalCoat = 0;             // coat pixels above the hull
};

inline const unsigned char* racePixel(cocos2d::Image* shot, int x, int y) {
    return shot->getData() + (static_cast<size_t>(y) * static_cast<size_t>(shot->getWidth()) + static_cast<size_t>(x)) * 4;
}

// Inlined even where tests are built without optimisation: the display
// tests test every pixel of every frame of a race with it.
[[gnu::always_inline]] inline bool raceColourIs(const unsigned char* p, const RaceRgb& c,
                                                int slack = kRaceColourSlack) {
    return std::abs(p[0] - c.r) <= slack && std::abs(p[1] - c.g) <= slack && std::abs(p[2] - c.b) <= slack;
}

// Water: the river's blues (clearly more blue than red or green).
inline bool raceIsWater(const unsigned char* p) { return p[2] > p[0] + 40 && p[2] > p[1] + 20; }

inline bool raceIsBoat(const unsigned char* p) {
    for (const RaceRgb& c : {kRaceHull, kRaceHullRim, kRaceOar, kRaceSkin, kRacePlayerCoat, kRacePlayerTrim,
                             kRacePlayerHair, kRacePlayerSkin, kRaceRivalCoat}) {
        if (raceColourIs(p, c)) return true;
    }
    return false;
}

// The columns of a picture that a player sees: all of a window's picture,
// or the part of the race's own picture that the window shows.
struct RaceColumns {
    int first = 0;
    int end = -1;  // past the last; -1: the picture's width
};

inline int raceColumnsEnd(cocos2d::Image* shot, RaceColumns seen) { return seen.end < 0 ? shot->getWidth() : seen.end; }

// Joins a row's run of hull pixels to the boat whose box it touches (within
// `gap` pixels), or starts a boat.
inline void raceAddHullRun(std::vector<RaceBoat>& boats, int x0, int x1, int y, int gap) {
    for (RaceBoat& b : boats) {
        if (x1 + gap < b.left || x0 - gap > b.right || y - gap > b.bottom) continue;
        b.left = std::min(b.left, x0);
        b.right = std::max(b.right, x1);
        b.bottom = std::max(b.bottom, y);
        return;
    }
    boats.push_back({x0, x1, y, y, false, 0, 0});
}

// Joins boats whose boxes touch (within `gap` pixels) until none do.
inline void raceJoinTouchingBoats(std::vector<RaceBoat>& boats, int gap) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boats.size() && !joined; ++i) {
            for (size_t j = i + 1; j < boats.size() && !joined; ++j) {
                RaceBoat& a = boats[i];
                const RaceBoat& b = boats[j];
                if (b.left > a.right + gap || a.left > b.right + gap || b.top > a.bottom + gap || a.top > b.bottom + gap) {
                    continue;
                }
                a = {std::min(a.left, b.left), std::max(a.right, b.right), std::min(a.top, b.top),
                     std::max(a.bottom, b.bottom), false, 0, 0};
                boats.erase(boats.begin() + static_cast<long>(j));
                joined = true;
            }
        }
    }
}

// The boats in the picture from row firstRow down (the water lies below
// the horizon): hull pixels at most a few pixels apart, across and down
// (so that a boat far up the river and one near the bottom are two). A
// boat partly behind the other joins it in one box, with both rowers'
// coats above it.
inline std::vector<RaceBoat> raceBoats(cocos2d::Image* shot, RaceColumns seen = {}, int firstRow = 0) {
    std::vector<RaceBoat> boats;
    if (shot == nullptr) return boats;
    const int w = raceColumnsEnd(shot, seen);
    const int h = shot->getHeight();
    constexpr int kGap = 6;
    // Row by row (the display tests read every frame of a race: this is
    // their hot loop), each run of hull pixels.
    for (int y = std::max(0, firstRow); y < h; ++y) {
        const unsigned char* p = racePixel(shot, seen.first, y);
        int runStart = -1;
        for (int x = seen.first; x < w; ++x, p += 4) {
            const bool hull = raceColourIs(p, kRaceHull);
            if (hull && runStart < 0) runStart = x;
            if (!hull && runStart >= 0) {
                raceAddHullRun(boats, runStart, x - 1, y, kGap);
                runStart = -1;
            }
        }
        if (runStart >= 0) raceAddHullRun(boats, runStart, w - 1, y, kGap);
    }
    raceJoinTouchingBoats(boats, kGap);
    // The rower sits right above the hull's middle: the coat counted there
    // (up to twice the hull's height above it) tells whose boat it is.
    for (RaceBoat& b : boats) {
        const int quarter = (b.right - b.left) / 4;
        const int reach = 2 * (b.bottom - b.top + 1);
        for (int y = std::max(0, b.top - reach); y < b.top; ++y) {
            for (int x = b.left + quarter; x <= b.right - quarter; ++x) {
                b.playerCoat += raceColourIs(racePixel(shot, x, y), kRacePlayerCoat) ? 1 : 0;
                b.rivalCoat += raceColourIs(racePixel(shot, x, y), kRaceRivalCoat) ? 1 : 0;
            }
        }
        b.player = b.playerCoat > b.rivalCoat;
    }
    return boats;
}

// Land: the banks' colours (a blend of them with the water or a boat is
// neither land nor water).
inline bool raceIsLand(const unsigned char* p) {
    for (const RaceRgb& c : kRaceLand) {
        if (raceColourIs(p, c, kRaceLandSlack)) return true;
    }
    return false;
}

// Whether the boat floats: on its hull's middle row, going out from the hull
// past the boat's own pixels (oars and all, and the blend of their edges
// with what lies under them), water comes before land on either side. The
// picture's edge is no water: a boat whose oars reach it is not seen afloat.
inline bool raceBoatOnWater(cocos2d::Image* shot, const RaceBoat& boat, RaceColumns seen = {}) {
    const int w = raceColumnsEnd(shot, seen);
    const int y = (boat.top + boat.bottom) / 2;
    for (const int step : {-1, 1}) {
        int x = step < 0 ? boat.left : boat.right;
        int sinceBoat = 0;
        bool water = false;
        for (int k = 0; k < 2 * kRaceBoatReach && !water; ++k) {
            x += step;
            if (x < seen.first || x >= w) return false;
            const unsigned char* p = racePixel(shot, x, y);
            sinceBoat = raceIsBoat(p) ? 0 : sinceBoat + 1;
            if (sinceBoat <= kRaceEdgeBlend) continue;
            if (raceIsLand(p)) return false;
            water = raceIsWater(p);
        }
    }
    return true;
}

// Pixels of the chequer's dark and light squares on the ground: from row
// firstRow down (the display's digits above the ground share the light
// squares' white).
inline int raceChequerPixels(cocos2d::Image* shot, const RaceRgb& square, int firstRow) {
    if (shot == nullptr) return 0;
    const int from = std::max(0, firstRow);
    if (from >= shot->getHeight()) return 0;
    int n = 0;
    const unsigned char* p = racePixel(shot, 0, from);
    const unsigned char* end = racePixel(shot, 0, shot->getHeight());
    for (; p < end; p += 4) n += raceColourIs(p, square, 4) ? 1 : 0;
    return n;
}

// Pixels of the chequer's greys on the ground, from row firstRow down: its
// squares and, where the strip lies thin, their blends (the picture is
// scaled from the race's own); nothing else on the ground is such a grey
// (the floats are whiter).
inline int raceChequerGreys(cocos2d::Image* shot, int firstRow) {
    constexpr int kNeutral = 6;  // the colours differ by at most this
    constexpr int kDarkest = 15, kLightest = 200;
    if (shot == nullptr) return 0;
    int n = 0;
    for (int y = std::max(0, firstRow); y < shot->getHeight(); ++y) {
        for (int x = 0; x < shot->getWidth(); ++x) {
            const unsigned char* p = racePixel(shot, x, y);
            const bool neutral = std::abs(p[0] - p[1]) <= kNeutral && std::abs(p[1] - p[2]) <= kNeutral;
            n += neutral && p[0] >= kDarkest && p[0] <= kLightest ? 1 : 0;
        }
    }
    return n;
}

// The box (left, top, right, bottom) of the pixels in a colour; all -1 when none.
struct RaceBox {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool operator==(const RaceBox& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

inline void raceGrowBox(RaceBox& box, int x, int y) {
    if (box.left < 0) {
        box = {x, y, x, y};
        return;
    }
    box.left = std::min(box.left, x);
    box.right = std::max(box.right, x);
    box.top = std::min(box.top, y);
    box.bottom = std::max(box.bottom, y);
}

inline void raceJoinBox(RaceBox& box, const RaceBox& other) {
    raceGrowBox(box, other.left, other.top);
    raceGrowBox(box, other.right, other.bottom);
}

inline RaceBox raceColourBox(cocos2d::Image* shot, const RaceRgb& colour) {
    RaceBox box;
    if (shot == nullptr) return box;
    const unsigned char* p = shot->getData();
    for (int y = 0; y < shot->getHeight(); ++y) {
        for (int x = 0; x < shot->getWidth(); ++x, p += 4) {
            if (raceColourIs(p, colour, 2)) raceGrowBox(box, x, y);
        }
    }
    return box;
}

// The course map's markers, each a disc in its boat's colour (the rower's
// coat) ringed in a dark blue nothing else in the race's picture has (the
// haze under the horizon darkens the ground to near it: the ring is drawn
// exact, and told within a smaller slack).
constexpr RaceRgb kRaceMarkerRing{20, 24, 44};
constexpr int kRaceMarkerRingSlack = 2;
struct RaceMarkers {
    RaceBox player, rival;  // all -1 when that marker does not show
    RaceBox any;            // the box of every marker shown
};

// The markers in rows firstRow to endRow (exclusive): the ring's pixels
// gathered into discs (pixels at most a few apart; two markers that
// overlap make one), each told by the coats inside its box.
inline RaceMarkers raceMarkers(cocos2d::Image* shot, int firstRow, int endRow) {
    RaceMarkers found;
    if (shot == nullptr) return found;
    const int w = shot->getWidth();
    const int from = std::max(0, firstRow);
    const int to = std::min(endRow, shot->getHeight());
    constexpr int kGap = 4;
    std::vector<RaceBox> discs;
    for (int y = from; y < to; ++y) {
        const unsigned char* p = racePixel(shot, 0, y);
        for (int x = 0; x < w; ++x, p += 4) {
            if (!raceColourIs(p, kRaceMarkerRing, kRaceMarkerRingSlack)) continue;
            RaceBox* near = nullptr;
            for (RaceBox& d : discs) {
                if (x >= d.left - kGap && x <= d.right + kGap && y <= d.bottom + kGap) near = &d;
            }
            if (near == nullptr) {
                discs.push_back({x, y, x, y});
            } else {
                raceGrowBox(*near, x, y);
            }
        }
    }
    for (const RaceBox& d : discs) {
        bool player = false, rival = false;
        for (int y = d.top; y <= d.bottom; ++y) {
            const unsigned char* p = racePixel(shot, d.left, y);
            for (int x = d.left; x <= d.right; ++x, p += 4) {
                player = player || raceColourIs(p, kRacePlayerCoat);
                rival = rival || raceColourIs(p, kRaceRivalCoat);
            }
        }
        if (player) raceJoinBox(found.player, d);
        if (rival) raceJoinBox(found.rival, d);
        raceJoinBox(found.any, d);
    }
    return found;
}

}  // namespace apptest
