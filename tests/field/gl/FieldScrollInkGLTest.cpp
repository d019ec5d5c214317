// A field whose camera pans keeps every console pixel of its picture the
// same width on the window. A map of plaster chips, each crossed by a line
// of mortar one pixel wide, is panned a pixel at a time across sixteen
// camera places, along the line's width, in windows of each shape: the
// line nearest the window's middle keeps its ink (the sum of darkness
// across its profile) within 3% of its mean over the pan and of one console
// pixel's width on the window, and blends with the plaster over at most
// one window pixel on each side. Sampled nearest, the line would show a
// whole window pixel wider at some places than at others; filtered
// linearly, each edge would blur over the width of a console pixel.
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "tests/field/gl/FieldWindowFixture.h"
#include "tests/support/PanInk.h"

namespace {

using fieldgltest::Rgb;

constexpr int kMapColumns = 40;  // chips: room to pan either way
constexpr int kMapRows = 30;
constexpr uint8_t kPlaster = 1;
constexpr Rgb kPlasterColour{200, 190, 170};
constexpr Rgb kMortarColour{40, 36, 32};
constexpr int kMortarAt = 7;         // the chip pixel the mortar line runs through
constexpr int kPanPlaces = 16;       // camera places, a map pixel apart
constexpr int kPanStart = 120;       // map pixels from the map's edge
constexpr float kStageScaleX = 1.875f;  // design points a console pixel, across
constexpr float kStageScaleY = 1.6666666f;
constexpr double kInkSlack = 0.03;   // of the mean
const testsupport::InkColours kInk{0, kPlasterColour.r, kMortarColour.r, 2};

// The way the camera pans: across an upright line, or up a lying one.
struct Pan {
    const char* name;
    bool acrossRow;
};
constexpr Pan kPans[] = {{"panning across an upright line", true}, {"panning up a lying line", false}};

class FieldScrollInkGLTest : public fieldgltest::FieldWindowTest {};

TEST_P(FieldScrollInkGLTest, AOnePixelLineKeepsItsInkAsTheCameraPans) {
    const float pointPixels = cocos2d::Director::getInstance()->getOpenGLView()->getScaleX();
    for (const Pan& pan : kPans) {
        SCOPED_TRACE(pan.name);
        buildMap(
            kMapColumns, kMapRows, [](int, int) { return kPlaster; }, {kPlaster},
            [&pan](int, int x, int y) { return (pan.acrossRow ? x : y) == kMortarAt ? kMortarColour : kPlasterColour; });
        const double lineWidth = (pan.acrossRow ? kStageScaleX : kStageScaleY) * pointPixels;
        testsupport::expectInkKeptOverPan(kPanPlaces, pan.acrossRow, lineWidth, kInkSlack, kInk, [&](int k) {
            placeCamera(pan.acrossRow ? kPanStart + k : kPanStart, pan.acrossRow ? kPanStart : kPanStart + k);
            return showFrame();
        });
    }
}

// A suite a shape, the largest window apart: each runs on its own.
INSTANTIATE_TEST_SUITE_P(FourByThree, FieldScrollInkGLTest, testsupport::fourByThreeWindows(),
                         testsupport::playerWindowName);
INSTANTIATE_TEST_SUITE_P(SixteenByNine, FieldScrollInkGLTest, testsupport::sixteenByNineWindows(),
                         testsupport::playerWindowName);
INSTANTIATE_TEST_SUITE_P(TwentyOneByNine, FieldScrollInkGLTest, testsupport::twentyOneByNineWindows(),
                         testsupport::playerWindowName);
INSTANTIATE_TEST_SUITE_P(Largest, FieldScrollInkGLTest, testsupport::largestWindow(), testsupport::playerWindowName);

}  // namespace
