// Cinder Ford in the widest windows a player picks (21:9 at 2560 x 1080 and
// 3440 x 1440), where a seam or a boxed river shows the plainest: the river
// and its far bank run on past the map's sides, beyond the side hedges more
// hedge, and the map's side columns look just like what lies beyond them.
#include <gtest/gtest.h>

#include "tests/app/gl/WideFieldChecks.h"
#include "tests/app/gl/WindowShapes.h"

namespace {

class DemoWidestFordGLTest : public ::testing::TestWithParam<apptest::WindowShape> {};

TEST_P(DemoWidestFordGLTest, CinderFordsRiverRunsOnPastItsHedgesWhichShowNoSeam) {
    apptest::expectCinderFordRunsOnPastItsSides(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoWidestFordGLTest, ::testing::ValuesIn(apptest::kWidestWindows),
                         apptest::windowShapeName);

}  // namespace
