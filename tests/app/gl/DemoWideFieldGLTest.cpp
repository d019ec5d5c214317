// The demo's places in windows wider than 4:3, 16:9 and 21:9, read from the
// window's own picture: beside Wick Cottage and its store room lies the dark
// outside; at Cinder Ford the river and its far bank run on past the map's
// sides, and beyond its side hedges more hedge, with the ways out through
// their gaps going on as grass, the map's own side columns looking just
// like what lies beyond them (no seam); and Lantern Row's ends show house
// fronts and hedge (a road only past the gate), to the window's very edge:
// never a copy of the place, nor a door where there is none. The street's
// west end is closed by hedge the player sees before the leader stops.
// (The ford in the widest windows, and its night watched again from the
// gallery, have files of their own: DemoWidestFordGLTest.cpp and
// DemoWidestReplayGLTest.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "engine/renderer/Image.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/WideFieldChecks.h"
#include "tests/app/gl/WindowShapes.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoStoreRoom.h"
#include "ui/input/PadButton.h"

namespace {

constexpr int kWfChip = demofield::kChipSide;
// The dark outside: no channel brighter than this.
constexpr int kWfDark = 24;

// Whether c is one of the set or a blend of two of them: what a window
// shows between two of a place's pixels, at any fraction of the way.
bool amongOrBetween(const apptest::ColourSet& set, const apptest::ShownColour& c) {
    for (const auto& [r0, g0, b0] : set) {
        for (const auto& [r1, g1, b1] : set) {
            const int dr = r1 - r0, dg = g1 - g0, db = b1 - b0;
            const int length = dr * dr + dg * dg + db * db;
            const float along = length == 0 ? 0.0f
                                            : static_cast<float>((c.r - r0) * dr + (c.g - g0) * dg + (c.b - b0) * db) /
                                                  static_cast<float>(length);
            const float t = std::clamp(along, 0.0f, 1.0f);
            const auto at = [t](int from, int step) { return static_cast<int>(std::lround(from + t * step)); };
            if (apptest::coloursNear(c, {at(r0, dr), at(g0, dg), at(b0, db)})) return true;
        }
    }
    return false;
}

// The window's own outermost pixels on its west side, level with map rows
// [first, last] (at each map pixel row's middle), show only colours of the
// set or blends of them: past the map's edge where the window reaches
// beyond it, and where the view stops at the edge, in the sliver of the
// window the edge leaves.
::testing::AssertionResult westEdgeShowsOnly(FieldMap* map, cocos2d::Image* window, int first, int last,
                                             const apptest::ColourSet& set) {
    if (map == nullptr || window == nullptr) return ::testing::AssertionFailure() << "no field or no picture";
    const int samples = (apptest::kWideBeyondPixels + map->mapWidth) * apptest::kWideFineSteps;
    for (int y = first * kWfChip; y < (last + 1) * kWfChip; ++y) {
        // From the far end of the widest strip eastward: the first sample on
        // the window lies in its outermost pixel column.
        for (int k = 0; k < samples; ++k) {
            const float x = -apptest::kWideBeyondPixels + (static_cast<float>(k) + 0.5f) / apptest::kWideFineSteps;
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

class DemoWideFieldGLTest : public ::testing::TestWithParam<apptest::WindowShape> {};

// Wick Cottage and its store room stand in the dark.
TEST_P(DemoWideFieldGLTest, TheCottageAndItsStoreRoomStandInTheDark) {
    const apptest::WindowShape& shape = GetParam();
    apptest::DemoLaunch launch;
    ASSERT_TRUE(apptest::prepareInWindow(launch, shape));
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, apptest::kWideFieldWalkLimit)) << walk.failure();
        const auto dark = [](const apptest::ShownColour& c, int) { return isDark(c); };
        const std::string shot = std::string("wide-field-") + shape.name;
        EXPECT_TRUE(apptest::besideMapShowsOnly(apptest::shownFieldMap(),
                                                apptest::readWindowShot(shot + "-cottage"), dark,
                                                apptest::kWideLeastBeside, true, true))
            << "Wick Cottage";
        ASSERT_TRUE(apptest::walkIntoStoreRoom(walk)) << walk.failure();
        EXPECT_TRUE(apptest::besideMapShowsOnly(apptest::shownFieldMap(),
                                                apptest::readWindowShot(shot + "-store-room"), dark,
                                                apptest::kWideLeastBeside, true, true))
            << "the store room";
    });
    apptest::DemoLaunch::finish();
}

TEST_P(DemoWideFieldGLTest, CinderFordsRiverRunsOnPastItsHedgesWhichShowNoSeam) {
    apptest::expectCinderFordRunsOnPastItsSides(GetParam());
}

// Lantern Row's ends: house fronts and hedge, the road going on past the
// gate; at the west end the leader stops before a hedge in sight.
TEST_P(DemoWideFieldGLTest, LanternRowsEndsShowFrontsAndHedge) {
    const apptest::WindowShape& shape = GetParam();
    apptest::DemoLaunch launch;
    ASSERT_TRUE(apptest::prepareInWindow(launch, shape));
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, apptest::kWideFieldWalkLimit)) << walk.failure();
        ASSERT_TRUE(apptest::walkColumnThenRow(walk, apptest::fieldLeaderTile(atelword::kTileX), apptest::kRowWalkRow))
            << walk.failure();
        ASSERT_TRUE(apptest::walkUntilBlocked(walk, PadButton::kLeft)) << walk.failure();
        ASSERT_TRUE(walk.run({apptest::idle(30)})) << walk.failure();
        FieldMap* map = apptest::shownFieldMap();
        const std::string shot = std::string("wide-field-") + shape.name;
        cocos2d::Image* west = apptest::readWindowShot(shot + "-row-west");
        const apptest::ColourSet fronts = apptest::mapColoursIn(map, west, 8, 0, 3, demofield::kStreetTop - 1);
        const apptest::ColourSet hedge = apptest::mapColoursIn(map, west, 8, demofield::kStreetBottom + 1, 4, 1);
        const apptest::ColourSet cobble = apptest::mapColoursIn(map, west, 12, demofield::kStreetBottom, 3, 1);
        ASSERT_FALSE(fronts.empty());
        ASSERT_FALSE(hedge.empty());
        const auto allowed = [&](const apptest::ShownColour& c, int row) {
            if (row < demofield::kStreetTop) return apptest::colourAmong(fronts, c);
            return apptest::colourAmong(hedge, c) ||
                   (demofield::inDoorway(row, demofield::kGateY) && apptest::colourAmong(cobble, c));
        };
        // A 16:9 window's view stops at the street's end: nothing past it
        // is in sight but the sliver of the window's outermost pixels,
        // which shows the hedge on the street's rows as a wider window
        // shows it past the end.
        EXPECT_TRUE(apptest::besideMapShowsOnly(map, west, allowed, 0, true, false)) << "the west end";
        EXPECT_TRUE(westEdgeShowsOnly(map, west, demofield::kStreetTop, demofield::kStreetBottom, hedge))
            << "the west end";
        // The leader has stopped with hedge in sight on his west, on his row.
        const int column = apptest::fieldLeaderTile(atelword::kTileX);
        const int left = std::max(column * kWfChip - kWfChip, -apptest::kWideBeyondPixels);
        int hedgeSeen = 0;
        for (int x = left; x < column * kWfChip; ++x) {
            const int y = apptest::kRowWalkRow * kWfChip + kWfChip / 2;
            const apptest::ShownColour c = apptest::mapPixelShown(
                map, west, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, apptest::windowPicture());
            hedgeSeen += apptest::colourAmong(hedge, c) ? 1 : 0;
        }
        EXPECT_GE(hedgeSeen, kWfChip / 2) << "the leader stops at column " << column << " with no hedge in sight";

        ASSERT_TRUE(apptest::walkFieldTo(walk, demofield::kGateInsideX, apptest::kRowWalkRow)) << walk.failure();
        ASSERT_TRUE(walk.run({apptest::idle(30)})) << walk.failure();
        map = apptest::shownFieldMap();
        EXPECT_TRUE(
            apptest::besideMapShowsOnly(map, apptest::readWindowShot(shot + "-row-east"), allowed, 0, false, true))
            << "the east end";
    });
    apptest::DemoLaunch::finish();
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoWideFieldGLTest, ::testing::ValuesIn(apptest::kWideWindows),
                         apptest::windowShapeName);

}  // namespace
