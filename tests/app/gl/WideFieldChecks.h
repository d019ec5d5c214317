// What a window wider than 4:3 shows beside a field map, read from the
// window's own picture, for the display tests of the demo's places in wide
// windows: the colours of a stretch of the map, what shows beyond its west
// and east edges, whether its side columns look just like what lies beyond
// them, and Cinder Ford's river and hedges running on past its sides, by
// day and on the ending's night.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "app/AppDelegate.h"
#include "engine/renderer/Image.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/WindowShapes.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoFord.h"

namespace apptest {

constexpr int kWideFieldWalkLimit = 900;
// The widest strip beside a map any window shows, in map pixels.
constexpr int kWideBeyondPixels = demofield::kBeyondColumns * demofield::kChipSide;
// Map pixels a window of these shapes shows at the least beside a 16-chip
// map, on each side: a strip 12 wide (a 16:9 window shows some 23) on the
// 192 lines of the view.
constexpr int kWideLeastBeside = 12 * 192;
// Samples a map pixel is looked at in, down or across it, where a line
// thinner than a map pixel may show: more than the widest window has
// pixels to one (3840 x 1600: 8.3).
constexpr int kWideFineSteps = 9;

// The ford in the widest windows a player picks: 21:9 at 2560 x 1080 and
// 3440 x 1440 (the settings' resolutions 13 and 15), where a seam or a
// boxed river shows the plainest.
inline constexpr WindowShape kWidestWindows[] = {kWindow21x9Large, kWindow21x9Largest};

// A set of colours a picture shows, each as (r, g, b).
using ColourSet = std::set<std::tuple<int, int, int>>;

// A window not a whole number of times the console's picture blends
// neighbouring pixels: a colour counts as one of a set when each channel is
// within this of one of its colours.
constexpr int kWideBlend = 12;

inline bool coloursNear(const ShownColour& a, const ShownColour& b) {
    return std::abs(a.r - b.r) <= kWideBlend && std::abs(a.g - b.g) <= kWideBlend && std::abs(a.b - b.b) <= kWideBlend;
}

inline bool colourAmong(const ColourSet& set, const ShownColour& c) {
    for (const auto& [r, g, b] : set) {
        if (coloursNear(c, {r, g, b})) return true;
    }
    return false;
}

// The running field scene's map, or null.
inline FieldMap* shownFieldMap() {
    auto* scene = runningLayer<FieldScene>();
    return scene != nullptr && scene->fieldContext != nullptr ? scene->fieldContext->fieldMap : nullptr;
}

// The colours the window shows in the map's chips [column, column + columns)
// x [row, row + rows): what the map's own chips there look like.
inline ColourSet mapColoursIn(FieldMap* map, cocos2d::Image* window, int column, int row, int columns, int rows) {
    constexpr int chip = demofield::kChipSide;
    ColourSet found;
    for (int y = row * chip; y < (row + rows) * chip; ++y) {
        for (int x = column * chip; x < (column + columns) * chip; ++x) {
            const ShownColour c = mapPixelShown(map, window, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                                windowPicture());
            if (c.r >= 0) found.insert({c.r, c.g, c.b});
        }
    }
    return found;
}

// What may show beside the map at a pixel of map row `row`.
using BesideAllowed = std::function<bool(const ShownColour&, int row)>;

// Every pixel the window shows beside the map's west and east edges (up to
// the widest strip any window shows) is allowed there, and there are at
// least `least` of them on each side that is in sight.
inline ::testing::AssertionResult besideMapShowsOnly(FieldMap* map, cocos2d::Image* window,
                                                     const BesideAllowed& allowed, int least, bool west, bool east) {
    if (map == nullptr || window == nullptr) return ::testing::AssertionFailure() << "no field or no picture";
    for (int side = 0; side < 2; ++side) {
        if ((side == 0 && !west) || (side == 1 && !east)) continue;
        // The pixel next to the edge blends with the map's own (the window's
        // scale need not be whole).
        const int first = side == 0 ? -kWideBeyondPixels : map->mapWidth + 1;
        int seen = 0;
        for (int y = 0; y < map->mapHeight; ++y) {
            for (int x = first; x < first + kWideBeyondPixels - 1; ++x) {
                const ShownColour c = mapPixelShown(map, window, static_cast<float>(x) + 0.5f,
                                                    static_cast<float>(y) + 0.5f, windowPicture());
                if (c.r < 0) continue;  // off the window
                ++seen;
                if (!allowed(c, y / demofield::kChipSide)) {
                    return ::testing::AssertionFailure()
                           << (side == 0 ? "west" : "east") << " of the map, at map pixel (" << x << ", " << y
                           << "), row " << y / demofield::kChipSide << ": colour (" << c.r << ", " << c.g << ", "
                           << c.b << "), which does not belong there";
                }
            }
        }
        if (seen < least) {
            return ::testing::AssertionFailure() << "only " << seen << " pixels " << (side == 0 ? "west" : "east")
                                                 << " of the map are in sight";
        }
    }
    return ::testing::AssertionSuccess();
}

// Each side column of the map shows, pixel for pixel, what the column just
// beyond it shows (the two lie a whole number of window pixels apart in
// every window shape), looked at in every window row along the side: the
// map's edge shows no seam, and the column no line the one beyond lacks.
inline ::testing::AssertionResult sideColumnsMatchBeyond(FieldMap* map, cocos2d::Image* window) {
    if (map == nullptr || window == nullptr) return ::testing::AssertionFailure() << "no field or no picture";
    constexpr int chip = demofield::kChipSide;
    for (int side = 0; side < 2; ++side) {
        const int edge = side == 0 ? 0 : map->mapWidth - chip;
        const int beyond = side == 0 ? -chip : map->mapWidth;
        int compared = 0;
        for (int step = 0; step < map->mapHeight * kWideFineSteps; ++step) {
            const float y = (static_cast<float>(step) + 0.5f) / kWideFineSteps;
            for (int x = 0; x < chip; ++x) {
                const float across = static_cast<float>(x) + 0.5f;
                const ShownColour own =
                    mapPixelShown(map, window, static_cast<float>(edge) + across, y, windowPicture());
                const ShownColour next =
                    mapPixelShown(map, window, static_cast<float>(beyond) + across, y, windowPicture());
                if (own.r < 0 || next.r < 0) continue;
                ++compared;
                if (!coloursNear(own, next)) {
                    return ::testing::AssertionFailure()
                           << (side == 0 ? "west" : "east") << " side column, at map pixel (" << edge + x << ", " << y
                           << "): colour (" << own.r << ", " << own.g << ", " << own.b
                           << "), where the column beyond shows (" << next.r << ", " << next.g << ", " << next.b
                           << ")";
                }
            }
        }
        if (compared == 0) {
            return ::testing::AssertionFailure() << "the " << (side == 0 ? "west" : "east") << " side is not in sight";
        }
    }
    return ::testing::AssertionSuccess();
}

// In every row of the river the window shows the river's water all the way
// across, from beyond the map's west side to beyond its east side, and it
// shows some of it beyond each side.
inline ::testing::AssertionResult riverRunsAcross(FieldMap* map, cocos2d::Image* window, const ColourSet& water) {
    if (map == nullptr || window == nullptr) return ::testing::AssertionFailure() << "no field or no picture";
    constexpr int chip = demofield::kChipSide;
    int west = 0;
    int east = 0;
    for (int y = demoford::kRiverFirstRow * chip; y < (demoford::kRiverLastRow + 1) * chip; ++y) {
        for (int x = -kWideBeyondPixels; x < map->mapWidth + kWideBeyondPixels; ++x) {
            const ShownColour c = mapPixelShown(map, window, static_cast<float>(x) + 0.5f,
                                                static_cast<float>(y) + 0.5f, windowPicture());
            if (c.r < 0) continue;
            west += x < 0 ? 1 : 0;
            east += x >= map->mapWidth ? 1 : 0;
            if (!colourAmong(water, c)) {
                return ::testing::AssertionFailure() << "the river's row " << y / chip << " at map pixel (" << x << ", "
                                                     << y << "): colour (" << c.r << ", " << c.g << ", " << c.b
                                                     << "), not the river's";
            }
        }
    }
    if (west == 0 || east == 0) return ::testing::AssertionFailure() << "no river in sight beyond the map's sides";
    return ::testing::AssertionSuccess();
}

// Cinder Ford's hedge, grass and river as a picture of it shows them.
struct FordColours {
    ColourSet hedge;
    ColourSet grass;
    ColourSet water;
};

// Rows of the ford's map where a picture shows a stretch of hedge and one
// of grass plainly, neither near a person: which rows are in sight depends
// on where the view stands.
struct FordSampleRows {
    int hedge;
    int grass;
};
// Where the party comes in the view stands at the map's foot: the bottom
// hedge and the grass above it.
constexpr FordSampleRows kFordFootRows{demoford::kFordSide - 1, demoford::kFordSide - 3};
// Where the party stands by the river at night, the view stands at the
// map's head: the top hedge and the far bank's grass below it.
constexpr FordSampleRows kFordHeadRows{0, demoford::kRiverFirstRow - 1};

// The ford's colours read from the picture, in chips of its inner columns.
inline FordColours fordColoursOf(FieldMap* map, cocos2d::Image* window, const FordSampleRows& rows) {
    return {mapColoursIn(map, window, 2, rows.hedge, 4, 1), mapColoursIn(map, window, 2, rows.grass, 3, 1),
            mapColoursIn(map, window, 2, demoford::kRiverLastRow, 12, 1)};
}

// The ford's layout, by day or by night: the river and its far bank run on
// past the map's sides, as far as the window shows; beyond the side hedges
// more hedge, the ways out going on as grass; the map's side columns look
// just like what lies beyond them.
inline void expectFordRunsOnPastItsSides(FieldMap* map, cocos2d::Image* picture, const FordColours& ford,
                                         const char* where) {
    ASSERT_FALSE(ford.hedge.empty()) << where;
    ASSERT_FALSE(ford.grass.empty()) << where;
    ASSERT_FALSE(ford.water.empty()) << where;
    // Above the river the far bank's grass, and the hedge along its top.
    const auto allowed = [&](const ShownColour& c, int row) {
        if (row == 0) return colourAmong(ford.hedge, c);
        if (row < demoford::kRiverFirstRow) return colourAmong(ford.grass, c);
        if (row <= demoford::kRiverLastRow) return colourAmong(ford.water, c);
        return colourAmong(demofield::inDoorway(row, demoford::kExitTopRow) ? ford.grass : ford.hedge, c);
    };
    EXPECT_TRUE(besideMapShowsOnly(map, picture, allowed, kWideLeastBeside, true, true)) << where;
    EXPECT_TRUE(riverRunsAcross(map, picture, ford.water)) << where;
    EXPECT_TRUE(sideColumnsMatchBeyond(map, picture)) << where;
}

// Where the leader is walked to at the ford before the second look: on
// the grass just below the near bank, clear of the bell, its keeper and
// the ferryman, with the whole river and the far bank in sight.
constexpr int kFordBankColumn = 10;
constexpr int kFordBankRow = demoford::kBankRow + 1;

// Cinder Ford where the party comes in, and again by the river, in a
// window of the shape.
inline void expectCinderFordRunsOnPastItsSides(const WindowShape& shape) {
    DemoLaunch launch;
    ASSERT_TRUE(prepareInWindow(launch, shape));
    playDemoGame([&](AppDelegate&, PadWalk& walk) {
        ASSERT_TRUE(windowIs(shape));
        ASSERT_TRUE(walkSavedGameToCinderFord(walk, kWideFieldWalkLimit)) << walk.failure();
        FieldMap* map = shownFieldMap();
        const std::string shot = std::string("wide-field-") + shape.name;
        cocos2d::Image* window = readWindowShot(shot + "-ford");
        const FordColours ford = fordColoursOf(map, window, kFordFootRows);
        expectFordRunsOnPastItsSides(map, window, ford, "where the party comes in");
        ASSERT_TRUE(walkFieldTo(walk, kFordBankColumn, kFordBankRow)) << walk.failure();
        ASSERT_TRUE(walk.run({idle(30)})) << walk.failure();
        map = shownFieldMap();
        expectFordRunsOnPastItsSides(map, readWindowShot(shot + "-ford-bank"), ford, "by the river");
    });
    DemoLaunch::finish();
}

}  // namespace apptest
