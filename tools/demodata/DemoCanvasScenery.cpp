#include "tools/demodata/DemoCanvasScenery.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kSceneryStars = 60;
// Rows of one shade in the sky, meadow and river.
constexpr int kSceneryBandRows = 4;

// The light of the day at noon, at dusk and at night; the hours between
// are mixed from the two nearest.
constexpr DemoScenery kSceneryNoon{{90, 150, 220, 255}, {190, 220, 240, 255}, {90, 150, 80, 255}, {120, 170, 80, 255}};
constexpr DemoScenery kSceneryDusk{{70, 60, 130, 255}, {240, 150, 100, 255}, {80, 90, 70, 255}, {90, 110, 60, 255}};
constexpr DemoScenery kSceneryNight{{10, 14, 40, 255}, {40, 50, 90, 255}, {25, 40, 35, 255}, {30, 45, 30, 255}};

constexpr DemoColour kSceneryWater{60, 110, 170, 255};
constexpr DemoColour kSceneryDeepWater{30, 60, 110, 255};
constexpr DemoColour kSceneryWall{225, 205, 170, 255};
constexpr DemoColour kSceneryRoof{150, 70, 50, 255};
constexpr DemoColour kSceneryDoor{100, 65, 40, 255};
constexpr DemoColour kSceneryDarkWindow{170, 200, 230, 255};
constexpr DemoColour kSceneryLamplight{255, 220, 110, 255};
constexpr DemoColour kSceneryGlow{250, 190, 90, 255};
constexpr DemoColour kSceneryPost{50, 45, 50, 255};
constexpr DemoColour kSceneryColdLamp{110, 110, 120, 255};
constexpr DemoColour kScenerySun{255, 236, 160, 255};
constexpr DemoColour kSceneryMoon{235, 235, 215, 255};

// Mixes a star's number into a place in the sky: a 32-bit integer hash
// (xor-shift and multiply rounds) whose output bits each depend on every
// input bit, unlike a multiple taken modulo the width, which lines the
// stars up in rows.
uint32_t starScatter(uint32_t n) {
    n ^= n >> 16;
    n *= 0x7FEB352Du;
    n ^= n >> 15;
    n *= 0x846CA68Bu;
    n ^= n >> 16;
    return n;
}

DemoColour sceneryShade(DemoColour c) {
    return {static_cast<uint8_t>(c.r * 7 / 10), static_cast<uint8_t>(c.g * 7 / 10), static_cast<uint8_t>(c.b * 7 / 10),
            c.a};
}

void drawSky(DemoCanvas& c, const DemoScenery& look, int horizon) {
    const int w = c.width;
    const int h = c.height;
    c.shade(0, 0, w, horizon, look.skyTop, look.skyHorizon, kSceneryBandRows);
    if (!look.stars) {
        // The hills and the meadow, drawn after, hide a sun sunk low.
        c.disc(w * 4 / 5, h / 6 + look.sunDrop, h / 12, kScenerySun);
        return;
    }
    const int size = std::max(1, h / 200);
    for (int n = 0; n < kSceneryStars; ++n) {
        // Each star's place is mixed from its number alone, so the sky is
        // the same in every picture and its stars fall in no rows.
        const uint32_t x = starScatter(2 * static_cast<uint32_t>(n) + 1);
        const uint32_t y = starScatter(2 * static_cast<uint32_t>(n) + 2);
        c.fill(static_cast<int>(x % static_cast<uint32_t>(w)),
               static_cast<int>(y % static_cast<uint32_t>(std::max(1, horizon * 3 / 4))), size, size,
               {230, 230, 250, 255});
    }
    // A crescent: the moon with the sky's colour about it over its edge.
    const int moonY = h / 6;
    c.disc(w * 4 / 5, moonY, h / 14, kSceneryMoon);
    c.disc(w * 4 / 5 + h / 40, moonY - h / 60, h / 16, demoMix(look.skyTop, look.skyHorizon, moonY, horizon));
}

// Wick Cottage's walls stand on the meadow from a tenth of the width, a
// fifth of it wide.
int cottageLeft(int w) { return w / 10; }
int cottageWidth(int w) { return w / 5; }

void drawCottage(DemoCanvas& c, const DemoScenery& look, int base) {
    const int w = c.width;
    const int h = c.height;
    const int left = cottageLeft(w);
    const int width = cottageWidth(w);
    const int wallTop = base - h * 14 / 100;
    c.fill(left + width * 7 / 10, wallTop - h * 12 / 100, width / 10, h / 10, sceneryShade(kSceneryRoof));  // the chimney
    c.fill(left, wallTop, width, base - wallTop, kSceneryWall);
    c.triangle(left - width / 10, wallTop, left + width + width / 10, wallTop, left + width / 2, wallTop - h * 13 / 100,
               kSceneryRoof);
    c.fill(left + width * 2 / 5, base - h * 9 / 100, width / 5, h * 9 / 100, kSceneryDoor);
    const DemoColour pane = look.lampsLit > 0 || look.stars ? kSceneryLamplight : kSceneryDarkWindow;
    c.fill(left + width / 10, wallTop + h * 3 / 100, width / 5, h * 4 / 100, pane);
    c.fill(left + width * 7 / 10, wallTop + h * 3 / 100, width / 5, h * 4 / 100, pane);
}

// The lamp posts on the river bank; a lit lamp glows and shines in the water.
void drawLamps(DemoCanvas& c, const DemoScenery& look, const DemoSceneryPlaces& places) {
    const int w = c.width;
    const int h = c.height;
    const int bank = places.bank;
    const int riverHeight = places.riverHeight;
    const int post = std::max(2, w / 160);
    const int head = std::max(3, h / 40);
    for (int k = 0; k < kSceneryLampPosts; ++k) {
        const int x = places.lampX[k];
        const int top = places.lampTop;
        const bool lit = k < look.lampsLit;
        if (lit) {
            c.disc(x, top, head * 2, kSceneryGlow);
            c.fill(x - post / 2, bank + riverHeight / 6, post, riverHeight * 2 / 3, kSceneryGlow);
        }
        c.fill(x - post / 2, top, post, bank - top, kSceneryPost);
        c.disc(x, top, head, lit ? kSceneryLamplight : kSceneryColdLamp);
    }
}

}  // namespace

DemoSceneryPlaces sceneryPlaces(int w, int h) {
    DemoSceneryPlaces places{};
    places.horizon = h * 55 / 100;
    places.bank = h * 78 / 100;
    places.riverHeight = h * 12 / 100;
    places.cottageDoorX = cottageLeft(w) + cottageWidth(w) / 2;
    places.cottageBase = places.bank - h * 4 / 100;
    for (int k = 0; k < kSceneryLampPosts; ++k) places.lampX[k] = w * 45 / 100 + k * w * 11 / 100;
    places.lampTop = places.bank - h * 22 / 100;
    return places;
}

void drawScenery(DemoCanvas& c, const DemoScenery& look) {
    const int w = c.width;
    const int h = c.height;
    const DemoSceneryPlaces places = sceneryPlaces(w, h);
    const int horizon = places.horizon;
    const int bank = places.bank;
    const int riverHeight = places.riverHeight;
    drawSky(c, look, horizon);
    c.disc(w / 4, horizon + h / 3, h / 2, look.hills);
    c.disc(w * 3 / 4, horizon + h * 2 / 5, h * 11 / 20, sceneryShade(look.hills));
    c.shade(0, horizon, w, h - horizon, look.meadow, sceneryShade(look.meadow), kSceneryBandRows);
    c.shade(0, bank, w, riverHeight, kSceneryWater, kSceneryDeepWater, kSceneryBandRows);
    for (int n = 0; n < 8; ++n) {  // ripples
        c.fill((n * 211 + look.rippleShift) % w, bank + riverHeight * (2 + n % 3) / 6, w / 20, std::max(1, h / 200),
               {150, 190, 230, 255});
    }
    drawCottage(c, look, places.cottageBase);
    drawLamps(c, look, places);
}

DemoScenery sceneryAtHour(int step, int steps) {
    const int last = std::max(1, steps - 1);
    step = std::clamp(step, 0, last);
    // The first half of the way goes from noon to dusk, the second to night.
    const DemoScenery& from = step * 2 <= last ? kSceneryNoon : kSceneryDusk;
    const DemoScenery& to = step * 2 <= last ? kSceneryDusk : kSceneryNight;
    const int along = step * 2 <= last ? step * 2 : step * 2 - last;
    DemoScenery look;
    look.skyTop = demoMix(from.skyTop, to.skyTop, along, last);
    look.skyHorizon = demoMix(from.skyHorizon, to.skyHorizon, along, last);
    look.hills = demoMix(from.hills, to.hills, along, last);
    look.meadow = demoMix(from.meadow, to.meadow, along, last);
    look.lampsLit = step * kSceneryLampPosts / last;
    look.stars = step * 4 > last * 3;
    return look;
}
