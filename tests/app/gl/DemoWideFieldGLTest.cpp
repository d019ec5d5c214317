// The demo's places in windows wider than 4:3, 16:9 and 21:9, read from the
// window's own picture: beside Wick Cottage and its store room lies the dark
// outside; at Cinder Ford the river and its far bank run on past the map's
// sides, and beyond its side hedges more hedge, with the ways out through
// their gaps going on as grass, the map's own side columns looking just
// like what lies beyond them (no seam), also in the widest windows, and so
// on the ending's night at the ford, watched again from the gallery; and
// Lantern Row's ends show house fronts and hedge (a road only past the
// gate), to the window's very edge: never a copy of the place, nor a door
// where there is none. The street's west end is closed by hedge the player
// sees before the leader stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "app/AppDelegate.h"
#include "app/extras/GalleryEndingVisit.h"
#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "engine/renderer/Image.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoGalleryRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/WindowShapes.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoStoreRoom.h"
#include "ui/input/PadButton.h"

namespace {

constexpr int kWfWalkLimit = 900;
constexpr int kWfChip = demofield::kChipSide;
// The widest strip beside a map any window shows, in map pixels.
constexpr int kWfBeyondPixels = demofield::kBeyondColumns * kWfChip;
// Map pixels a window of these shapes shows at the least beside a 16-chip
// map, on each side: a strip 12 wide (a 16:9 window shows some 23) on the
// 192 lines of the view.
constexpr int kWfLeastBeside = 12 * 192;
// The dark outside: no channel brighter than this.
constexpr int kWfDark = 24;

using Colours = std::set<std::tuple<int, int, int>>;
std::tuple<int, int, int> key(const apptest::ShownColour& c) { return {c.r, c.g, c.b}; }

// A window not a whole number of times the console's picture blends
// neighbouring pixels: a colour counts as one of a set when each channel is
// within this of one of its colours.
constexpr int kWfBlend = 12;
bool near(const apptest::ShownColour& a, const apptest::ShownColour& b) {
    return std::abs(a.r - b.r) <= kWfBlend && std::abs(a.g - b.g) <= kWfBlend && std::abs(a.b - b.b) <= kWfBlend;
}
bool among(const Colours& set, const apptest::ShownColour& c) {
    for (const auto& [r, g, b] : set) {
        if (near(c, {r, g, b})) return true;
    }
    return false;
}

// Whether c is one of the set or a blend of two of them: what a window
// shows between two of a place's pixels, at any fraction of the way.
bool amongOrBetween(const Colours& set, const apptest::ShownColour& c) {
    for (const auto& [r0, g0, b0] : set) {
        for (const auto& [r1, g1, b1] : set) {
            const int dr = r1 - r0, dg = g1 - g0, db = b1 - b0;
            const int length = dr * dr + dg * dg + db * db;
            const float along = length == 0 ? 0.0f
                                            : static_cast<float>((c.r - r0) * dr + (c.g - g0) * dg + (c.b - b0) * db) /
                                                  static_cast<float>(length);
            const float t = std::clamp(along, 0.0f, 1.0f);
            const auto at = [t](int from, int step) { return static_cast<int>(std::lround(from + t * step)); };
            if (near(c, {at(r0, dr), at(g0, dg), at(b0, db)})) return true;
        }
    }
    return false;
}

FieldMap* shownMap() {
    auto* scene = apptest::runningLayer<FieldScene>();
    return scene != nullptr && scene->fieldContext != nullptr ? scene->fieldContext->fieldMap : nullptr;
}

// The colours the window shows in the map's chips [column, column + columns)
// x [row, row + rows): what the map's own chips there look like.
Colours coloursOf(FieldMap* map, cocos2d::Image* window, int column, int row, int columns, int rows) {
    Colours found;
    for (int y = row * kWfChip; y < (row + rows) * kWfChip; ++y) {
        for (int x = column * kWfChip; x < (column + columns) * kWfChip; ++x) {
            const apptest::ShownColour c = apptest::mapPixelShown(map, window, static_cast<float>(x) + 0.5f,
                                                                  static_cast<float>(y) + 0.5f, apptest::windowPicture());
            if (c.r >= 0) found.insert(key(c));
        }
    }
    return found;
}

// What may show beside the map at a pixel of map row `row`.
using Allowed = std::function<bool(const apptest::ShownColour&, int row)>;

// Every pixel the window shows beside the map's west and east edges (up to
// the widest strip any window shows) is allowed there, and there are at
// least `least` of them on each side that is in sight.
::testing::AssertionResult besideShowsOnly(FieldMap* map, cocos2d::Image* window, const Allowed& allowed, int least,
                                           bool west, bool east) {
    if (map == nullptr || window == nullptr) return ::testing::AssertionFailure() << "no field or no picture";
    for (int side = 0; side < 2; ++side) {
        if ((side == 0 && !west) || (side == 1 && !east)) continue;
        // The pixel next to the edge blends with the map's own (the window's
        // scale need not be whole).
        const int first = side == 0 ? -kWfBeyondPixels : map->mapWidth + 1;
        int seen = 0;
        for (int y = 0; y < map->mapHeight; ++y) {
            for (int x = first; x < first + kWfBeyondPixels - 1; ++x) {
                const apptest::ShownColour c = apptest::mapPixelShown(
                    map, window, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, apptest::windowPicture());
                if (c.r < 0) continue;  // off the window
                ++seen;
                if (!allowed(c, y / kWfChip)) {
                    return ::testing::AssertionFailure()
                           << (side == 0 ? "west" : "east") << " of the map, at map pixel (" << x << ", " << y
                           << "), row " << y / kWfChip << ": colour (" << c.r << ", " << c.g << ", " << c.b
                           << "), which does not belong there";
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

// Samples a map pixel is looked at in, down or across it, where a line
// thinner than a map pixel may show: more than the widest window has
// pixels to one (3840 x 1600: 8.3).
constexpr int kWfFineSteps = 9;

// The window's own outermost pixels on its west side, level with map rows
// [first, last] (at each map pixel row's middle), show only colours of the
// set or blends of them: past the map's edge where the window reaches
// beyond it, and where the view stops at the edge, in the sliver of the
// window the edge leaves.
::testing::AssertionResult westEdgeShowsOnly(FieldMap* map, cocos2d::Image* window, int first, int last,
                                             const Colours& set) {
    if (map == nullptr || window == nullptr) return ::testing::AssertionFailure() << "no field or no picture";
    const int samples = (kWfBeyondPixels + map->mapWidth) * kWfFineSteps;
    for (int y = first * kWfChip; y < (last + 1) * kWfChip; ++y) {
        // From the far end of the widest strip eastward: the first sample on
        // the window lies in its outermost pixel column.
        for (int k = 0; k < samples; ++k) {
            const float x = -kWfBeyondPixels + (static_cast<float>(k) + 0.5f) / kWfFineSteps;
            const apptest::ShownColour c =
                apptest::mapPixelShown(map, window, x, static_cast<float>(y) + 0.5f, apptest::windowPicture());
            if (c.r < 0) continue;
            if (!amongOrBetween(set, c)) {
                return ::testing::AssertionFailure()
                       << "the window's west edge, level with map pixel row " << y << " (map x " << x << "): colour ("
                       << c.r << ", " << c.g << ", " << c.b << "), which does not belong there";
            }
            break;
        }
    }
    return ::testing::AssertionSuccess();
}

bool isDark(const apptest::ShownColour& c) { return c.r <= kWfDark && c.g <= kWfDark && c.b <= kWfDark; }

// Each side column of the map shows, pixel for pixel, what the column just
// beyond it shows (the two lie a whole number of window pixels apart in
// every window shape), looked at in every window row along the side: the
// map's edge shows no seam, and the column no line the one beyond lacks.
::testing::AssertionResult sideColumnsMatchBeyond(FieldMap* map, cocos2d::Image* window) {
    if (map == nullptr || window == nullptr) return ::testing::AssertionFailure() << "no field or no picture";
    for (int side = 0; side < 2; ++side) {
        const int edge = side == 0 ? 0 : map->mapWidth - kWfChip;
        const int beyond = side == 0 ? -kWfChip : map->mapWidth;
        int compared = 0;
        for (int step = 0; step < map->mapHeight * kWfFineSteps; ++step) {
            const float y = (static_cast<float>(step) + 0.5f) / kWfFineSteps;
            for (int x = 0; x < kWfChip; ++x) {
                const float across = static_cast<float>(x) + 0.5f;
                const apptest::ShownColour own = apptest::mapPixelShown(
                    map, window, static_cast<float>(edge) + across, y, apptest::windowPicture());
                const apptest::ShownColour next = apptest::mapPixelShown(
                    map, window, static_cast<float>(beyond) + across, y, apptest::windowPicture());
                if (own.r < 0 || next.r < 0) continue;
                ++compared;
                if (!near(own, next)) {
                    return ::testing::AssertionFailure()
                           << (side == 0 ? "west" : "east") << " side column, at map pixel (" << edge + x << ", " << y
                           << "): colour (" << own.r << ", " << own.g << ", " << own.b << "), where the column beyond shows ("
                           << next.r << ", " << next.g << ", " << next.b << ")";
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
::testing::AssertionResult riverRunsAcross(FieldMap* map, cocos2d::Image* window, const Colours& water) {
    if (map == nullptr || window == nullptr) return ::testing::AssertionFailure() << "no field or no picture";
    int west = 0;
    int east = 0;
    for (int y = demoford::kRiverFirstRow * kWfChip; y < (demoford::kRiverLastRow + 1) * kWfChip; ++y) {
        for (int x = -kWfBeyondPixels; x < map->mapWidth + kWfBeyondPixels; ++x) {
            const apptest::ShownColour c = apptest::mapPixelShown(map, window, static_cast<float>(x) + 0.5f,
                                                                  static_cast<float>(y) + 0.5f, apptest::windowPicture());
            if (c.r < 0) continue;
            west += x < 0 ? 1 : 0;
            east += x >= map->mapWidth ? 1 : 0;
            if (!among(water, c)) {
                return ::testing::AssertionFailure() << "the river's row " << y / kWfChip << " at map pixel (" << x << ", "
                                                     << y << "): colour (" << c.r << ", " << c.g << ", " << c.b
                                                     << "), not the river's";
            }
        }
    }
    if (west == 0 || east == 0) return ::testing::AssertionFailure() << "no river in sight beyond the map's sides";
    return ::testing::AssertionSuccess();
}

void startIn(const apptest::WindowShape& shape, apptest::DemoLaunch& launch) {
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    apptest::chooseWindow(shape);
}

class DemoWideFieldGLTest : public ::testing::TestWithParam<apptest::WindowShape> {};

// Wick Cottage and its store room stand in the dark.
TEST_P(DemoWideFieldGLTest, TheCottageAndItsStoreRoomStandInTheDark) {
    const apptest::WindowShape& shape = GetParam();
    apptest::DemoLaunch launch;
    startIn(shape, launch);
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kWfWalkLimit)) << walk.failure();
        const auto dark = [](const apptest::ShownColour& c, int) { return isDark(c); };
        const std::string shot = std::string("wide-field-") + shape.name;
        EXPECT_TRUE(besideShowsOnly(shownMap(), apptest::readWindowShot(shot + "-cottage"), dark, kWfLeastBeside, true, true))
            << "Wick Cottage";
        ASSERT_TRUE(apptest::walkIntoStoreRoom(walk)) << walk.failure();
        EXPECT_TRUE(besideShowsOnly(shownMap(), apptest::readWindowShot(shot + "-store-room"), dark, kWfLeastBeside, true, true))
            << "the store room";
    });
    apptest::DemoLaunch::finish();
}

// Where the leader is walked to at the ford before the second look: on
// the grass just below the near bank, clear of the bell, its keeper and
// the ferryman, with the whole river and the far bank in sight.
constexpr int kWfBankColumn = 10;
constexpr int kWfBankRow = demoford::kBankRow + 1;

// Cinder Ford's hedge, grass and river as a picture of it shows them.
struct FordColours {
    Colours hedge;
    Colours grass;
    Colours water;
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
constexpr FordSampleRows kWfFordFoot{demoford::kFordSide - 1, demoford::kFordSide - 3};
// Where the party stands by the river at night, the view stands at the
// map's head: the top hedge and the far bank's grass below it.
constexpr FordSampleRows kWfFordHead{0, demoford::kRiverFirstRow - 1};

// The ford's colours read from the picture, in chips of its inner columns.
FordColours fordColoursOf(FieldMap* map, cocos2d::Image* window, const FordSampleRows& rows) {
    return {coloursOf(map, window, 2, rows.hedge, 4, 1), coloursOf(map, window, 2, rows.grass, 3, 1),
            coloursOf(map, window, 2, demoford::kRiverLastRow, 12, 1)};
}

// The ford's layout, by day or by night: the river and its far bank run on
// past the map's sides, as far as the window shows; beyond the side hedges
// more hedge, the ways out going on as grass; the map's side columns look
// just like what lies beyond them.
void expectFordRunsOnPastItsSides(FieldMap* map, cocos2d::Image* picture, const FordColours& ford, const char* where) {
    ASSERT_FALSE(ford.hedge.empty()) << where;
    ASSERT_FALSE(ford.grass.empty()) << where;
    ASSERT_FALSE(ford.water.empty()) << where;
    // Above the river the far bank's grass, and the hedge along its top.
    const auto allowed = [&](const apptest::ShownColour& c, int row) {
        if (row == 0) return among(ford.hedge, c);
        if (row < demoford::kRiverFirstRow) return among(ford.grass, c);
        if (row <= demoford::kRiverLastRow) return among(ford.water, c);
        return among(demofield::inDoorway(row, demoford::kExitTopRow) ? ford.grass : ford.hedge, c);
    };
    EXPECT_TRUE(besideShowsOnly(map, picture, allowed, kWfLeastBeside, true, true)) << where;
    EXPECT_TRUE(riverRunsAcross(map, picture, ford.water)) << where;
    EXPECT_TRUE(sideColumnsMatchBeyond(map, picture)) << where;
}

// Cinder Ford where the party comes in, and again by the river.
void expectCinderFordRunsOnPastItsSides(const apptest::WindowShape& shape) {
    apptest::DemoLaunch launch;
    startIn(shape, launch);
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, kWfWalkLimit)) << walk.failure();
        FieldMap* map = shownMap();
        const std::string shot = std::string("wide-field-") + shape.name;
        cocos2d::Image* window = apptest::readWindowShot(shot + "-ford");
        const FordColours ford = fordColoursOf(map, window, kWfFordFoot);
        expectFordRunsOnPastItsSides(map, window, ford, "where the party comes in");
        ASSERT_TRUE(apptest::walkFieldTo(walk, kWfBankColumn, kWfBankRow)) << walk.failure();
        ASSERT_TRUE(walk.run({apptest::idle(30)})) << walk.failure();
        map = shownMap();
        expectFordRunsOnPastItsSides(map, apptest::readWindowShot(shot + "-ford-bank"), ford, "by the river");
    });
    apptest::DemoLaunch::finish();
}

TEST_P(DemoWideFieldGLTest, CinderFordsRiverRunsOnPastItsHedgesWhichShowNoSeam) {
    expectCinderFordRunsOnPastItsSides(GetParam());
}

// Lantern Row's ends: house fronts and hedge, the road going on past the
// gate; at the west end the leader stops before a hedge in sight.
TEST_P(DemoWideFieldGLTest, LanternRowsEndsShowFrontsAndHedge) {
    const apptest::WindowShape& shape = GetParam();
    apptest::DemoLaunch launch;
    startIn(shape, launch);
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kWfWalkLimit)) << walk.failure();
        ASSERT_TRUE(apptest::walkColumnThenRow(walk, apptest::fieldLeaderTile(atelword::kTileX), apptest::kRowWalkRow))
            << walk.failure();
        ASSERT_TRUE(apptest::walkUntilBlocked(walk, PadButton::kLeft)) << walk.failure();
        ASSERT_TRUE(walk.run({apptest::idle(30)})) << walk.failure();
        FieldMap* map = shownMap();
        const std::string shot = std::string("wide-field-") + shape.name;
        cocos2d::Image* west = apptest::readWindowShot(shot + "-row-west");
        const Colours fronts = coloursOf(map, west, 8, 0, 3, demofield::kStreetTop - 1);
        const Colours hedge = coloursOf(map, west, 8, demofield::kStreetBottom + 1, 4, 1);
        const Colours cobble = coloursOf(map, west, 12, demofield::kStreetBottom, 3, 1);
        ASSERT_FALSE(fronts.empty());
        ASSERT_FALSE(hedge.empty());
        const auto allowed = [&](const apptest::ShownColour& c, int row) {
            if (row < demofield::kStreetTop) return among(fronts, c);
            return among(hedge, c) || (demofield::inDoorway(row, demofield::kGateY) && among(cobble, c));
        };
        // A 16:9 window's view stops at the street's end: nothing past it
        // is in sight but the sliver of the window's outermost pixels,
        // which shows the hedge on the street's rows as a wider window
        // shows it past the end.
        EXPECT_TRUE(besideShowsOnly(map, west, allowed, 0, true, false)) << "the west end";
        EXPECT_TRUE(westEdgeShowsOnly(map, west, demofield::kStreetTop, demofield::kStreetBottom, hedge))
            << "the west end";
        // The leader has stopped with hedge in sight on his west, on his row.
        const int column = apptest::fieldLeaderTile(atelword::kTileX);
        const int left = std::max(column * kWfChip - kWfChip, -kWfBeyondPixels);
        int hedgeSeen = 0;
        for (int x = left; x < column * kWfChip; ++x) {
            const int y = apptest::kRowWalkRow * kWfChip + kWfChip / 2;
            const apptest::ShownColour c = apptest::mapPixelShown(map, west, static_cast<float>(x) + 0.5f,
                                                                  static_cast<float>(y) + 0.5f, apptest::windowPicture());
            hedgeSeen += among(hedge, c) ? 1 : 0;
        }
        EXPECT_GE(hedgeSeen, kWfChip / 2) << "the leader stops at column " << column << " with no hedge in sight";

        ASSERT_TRUE(apptest::walkFieldTo(walk, demofield::kGateInsideX, apptest::kRowWalkRow)) << walk.failure();
        ASSERT_TRUE(walk.run({apptest::idle(30)})) << walk.failure();
        map = shownMap();
        EXPECT_TRUE(besideShowsOnly(map, apptest::readWindowShot(shot + "-row-east"), allowed, 0, false, true))
            << "the east end";
    });
    apptest::DemoLaunch::finish();
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoWideFieldGLTest, ::testing::ValuesIn(apptest::kWideWindows),
                         apptest::windowShapeName);

// The ford in the widest windows a player picks: 21:9 at 2560 x 1080 and
// 3440 x 1440 (the settings' resolutions 13 and 15), where a seam or a
// boxed river shows the plainest.
constexpr apptest::WindowShape kWfWidestWindows[] = {apptest::kWindow21x9Large, apptest::kWindow21x9Largest};

class DemoWidestFordGLTest : public ::testing::TestWithParam<apptest::WindowShape> {};

TEST_P(DemoWidestFordGLTest, CinderFordsRiverRunsOnPastItsHedgesWhichShowNoSeam) {
    expectCinderFordRunsOnPastItsSides(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoWidestFordGLTest, ::testing::ValuesIn(kWfWidestWindows), apptest::windowShapeName);

// The ending watched again from the gallery opens the ford on the night of
// the bell: the same place under the night's colours, whose river runs on
// past its sides as the ford's does, its side hedges showing no seam.
class DemoWidestReplayGLTest : public ::testing::TestWithParam<apptest::WindowShape> {};

TEST_P(DemoWidestReplayGLTest, TheEndingsNightAtTheFordRunsOnPastItsHedgesWhichShowNoSeam) {
    const apptest::WindowShape& shape = GetParam();
    const int endingRow = apptest::demoEndingRow();
    ASSERT_GE(endingRow, 0) << "the demo's ending is not in the ending table";
    const GalleryEndingVisit* visit = findGalleryEndingVisit(demoending::kEndingTitleLine);
    ASSERT_NE(visit, nullptr);
    apptest::DemoLaunch launch;
    startIn(shape, launch);
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        // The settings remember the demo's ending, as its staff roll leaves them.
        gameWork->commonData.configData.endingsReached = endingTable[endingRow].mask;
        ASSERT_TRUE(apptest::walkStartToEndingReplay(walk, kWfWalkLimit)) << walk.failure();
        // Looked at once its fade-in is done, before the bell rings.
        ASSERT_TRUE(walk.run({apptest::idle(30)})) << walk.failure();
        ASSERT_EQ(gameWork->playData.mapId, visit->mapId) << "the ending's own field map";
        FieldMap* map = shownMap();
        cocos2d::Image* window = apptest::readWindowShot(std::string("wide-field-") + shape.name + "-replay");
        expectFordRunsOnPastItsSides(map, window, fordColoursOf(map, window, kWfFordHead), "on the night of the bell");
    });
    apptest::DemoLaunch::finish();
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoWidestReplayGLTest, ::testing::Values(kWfWidestWindows[0]),
                         apptest::windowShapeName);

}  // namespace
