// The ending watched again from the gallery opens Cinder Ford on the night
// of the bell: the same place under the night's colours, whose river runs
// on past its sides as the ford's does by day, its side hedges showing no
// seam, in the widest windows.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "app/extras/GalleryEndingVisit.h"
#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "engine/renderer/Image.h"
#include "field/render/FieldMap.h"
#include "tests/app/gl/DemoGalleryRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/WideFieldChecks.h"
#include "tests/app/gl/WindowShapes.h"
#include "tools/demodata/DemoEnding.h"

namespace {

class DemoWidestReplayGLTest : public ::testing::TestWithParam<apptest::WindowShape> {};

TEST_P(DemoWidestReplayGLTest, TheEndingsNightAtTheFordRunsOnPastItsHedgesWhichShowNoSeam) {
    const apptest::WindowShape& shape = GetParam();
    const int endingRow = apptest::demoEndingRow();
    ASSERT_GE(endingRow, 0) << "the demo's ending is not in the ending table";
    const GalleryEndingVisit* visit = findGalleryEndingVisit(demoending::kEndingTitleLine);
    ASSERT_NE(visit, nullptr);
    apptest::DemoLaunch launch;
    ASSERT_TRUE(apptest::prepareInWindow(launch, shape));
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        // The settings remember the demo's ending, as its staff roll leaves them.
        gameWork->commonData.configData.endingsReached = endingTable[endingRow].mask;
        ASSERT_TRUE(apptest::walkStartToEndingReplay(walk, apptest::kWideFieldWalkLimit)) << walk.failure();
        // Looked at once its fade-in is done, before the bell rings.
        ASSERT_TRUE(walk.run({apptest::idle(30)})) << walk.failure();
        ASSERT_EQ(gameWork->playData.mapId, visit->mapId) << "the ending's own field map";
        FieldMap* map = apptest::shownFieldMap();
        cocos2d::Image* window = apptest::readWindowShot(std::string("wide-field-") + shape.name + "-replay");
        apptest::expectFordRunsOnPastItsSides(map, window, apptest::fordColoursOf(map, window, apptest::kFordHeadRows),
                                              "on the night of the bell");
    });
    apptest::DemoLaunch::finish();
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoWidestReplayGLTest, ::testing::Values(apptest::kWidestWindows[0]),
                         apptest::windowShapeName);

}  // namespace
