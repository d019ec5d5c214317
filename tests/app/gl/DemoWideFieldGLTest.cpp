// The demo's places in windows wider than 4:3, 16:9 and 21:9, read from the
// window's own picture: beside Wick Cottage and its store room lies the dark
// outside, beyond Cinder Ford's side hedges more hedge with the ways out
// through its gaps going on as grass, and Lantern Row's ends show house
// fronts and hedge (a road only past the gate): never a copy of the place,
// nor a door where there is none. The street's west end is closed by hedge
// the player sees before the leader stops.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "field/script/AtelObjectWords.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/WindowShapes.h"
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
bool among(const Colours& set, const apptest::ShownColour& c) {
    for (const auto& [r, g, b] : set) {
        if (std::abs(c.r - r) <= kWfBlend && std::abs(c.g - g) <= kWfBlend && std::abs(c.b - b) <= kWfBlend) return true;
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

bool isDark(const apptest::ShownColour& c) { return c.r <= kWfDark && c.g <= kWfDark && c.b <= kWfDark; }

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

// Beyond Cinder Ford's side hedges more hedge; the ways out go on as grass.
TEST_P(DemoWideFieldGLTest, CinderFordsHedgesCloseItWithTheWaysOutGoingOn) {
    const apptest::WindowShape& shape = GetParam();
    apptest::DemoLaunch launch;
    startIn(shape, launch);
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, kWfWalkLimit)) << walk.failure();
        FieldMap* map = shownMap();
        cocos2d::Image* window = apptest::readWindowShot(std::string("wide-field-") + shape.name + "-ford");
        // The bottom hedge and the grass above it, where no one stands.
        const Colours hedge = coloursOf(map, window, 2, demoford::kFordSide - 1, 4, 1);
        const Colours grass = coloursOf(map, window, 2, demoford::kFordSide - 3, 3, 1);
        ASSERT_FALSE(hedge.empty());
        ASSERT_FALSE(grass.empty());
        const auto allowed = [&](const apptest::ShownColour& c, int row) {
            const Colours& here = demofield::inDoorway(row, demoford::kExitTopRow) ? grass : hedge;
            return among(here, c);
        };
        EXPECT_TRUE(besideShowsOnly(map, window, allowed, kWfLeastBeside, true, true));
    });
    apptest::DemoLaunch::finish();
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
        EXPECT_TRUE(besideShowsOnly(map, west, allowed, 0, true, false)) << "the west end";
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

}  // namespace
