// The layer scrolling of the camera: layer 1 at half speed, the top of the
// view, and map 127's upward stop.
#include <gtest/gtest.h>

#include <memory>

#include "core/map/Work2E800.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "tests/field/FieldTestWork.h"
#include "field/logic/FieldCamera.h"

namespace {

// steps[] slots: per layer x left, x right, y up, y down.
constexpr int kLayer0Up = 2;
// A slot is 4 * layer + direction, so layer 1 starts at 4 and its downward slot is 4 + 3 = 7.
constexpr int kLayer1Left = 4;
constexpr int kLayer1Right = 5;
constexpr int kLayer1Down = 7;

// Each test fills one entry of steps and calls scrollLayers directly, so no frame logic moves the
// camera in between.
class FieldCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<fieldtest::FieldTestWork>();
        context = std::make_unique<FieldContext>(state->image, state->work.get());
        FieldScrollData& s = scroll();
        s.windowRight = s.windowBottom = 63;
    }
    FieldScrollData& scroll() { return *context->fieldScrollData; }
    void scrollBy(int slot, int pixels) {
        // An entry left from an earlier call would move another direction or layer as well, so the
        // array is cleared before one slot is set.
        std::fill(std::begin(scroll().steps), std::end(scroll().steps), 0);
        scroll().steps[slot] = pixels;
        fieldcamera::scrollLayers(*context);
    }

    // Declared before context and so destroyed after it; the context is built on this object's
    // image and work.
    std::unique_ptr<fieldtest::FieldTestWork> state;
    std::unique_ptr<FieldContext> context;
};

TEST_F(FieldCameraTest, HalfSpeedLayerMovesEightPixelsPerSixteen) {
    state->image->write8(fieldimage::kLayerModeFlags, 0x80);
    context->placeCamera(20, 20);
    FieldScrollData& s = scroll();
    EXPECT_EQ(s.layer1ViewLeft, s.viewLeft / 2);
    EXPECT_EQ(s.layer1ViewRight, s.layer1ViewLeft + 32);
    EXPECT_EQ(s.layer1ViewTop, s.viewTop / 2);
    const int left = s.layer1ViewLeft;
    scrollBy(kLayer1Right, 16);
    EXPECT_EQ(s.fineX[1], 8);
    EXPECT_EQ(s.layer1ViewLeft, left + 1);
    // Three more pixels make 19 at full speed: 9 whole half-speed pixels and an odd one, kept in
    // layer1PhaseX. The 19 pixels back to the left then end exactly at 0.
    scrollBy(kLayer1Right, 3);
    EXPECT_EQ(s.fineX[1], 9);
    EXPECT_EQ(s.layer1PhaseX, 1);
    scrollBy(kLayer1Left, 19);
    EXPECT_EQ(s.fineX[1], 0);
    EXPECT_EQ(s.layer1ViewLeft, left);
    scrollBy(kLayer1Down, 32);
    EXPECT_EQ(s.fineY[1], 16);
    EXPECT_EQ(s.layer1ViewTop, s.viewTop / 2 + 2);
}

TEST_F(FieldCameraTest, HalfSpeedLayerStopsAtItsLeftEdge) {
    state->image->write8(fieldimage::kLayerModeFlags, 0x80);
    context->placeCamera(0, 0);
    // Half of 40 is 20 pixels to the left of column 0, so both the column and the fine position
    // must stay at 0.
    scrollBy(kLayer1Left, 40);
    EXPECT_EQ(scroll().layer1ViewLeft, 0);
    EXPECT_EQ(scroll().fineX[1], 0);
}

TEST_F(FieldCameraTest, ViewStopsAtTheTopAndAtMap127sRow) {
    struct Case {
        int map, variable, viewTop, pixels, endTop;
    };
    // A row is 8 pixels: 40 pixels up from row 34 are 5 rows and give 29 on the opened map, while
    // the closed one stops after 2 rows at 32.
    const Case cases[] = {
        {1, 0, 1, 20, 0},       // no rows above row 0
        {127, 0, 34, 40, 32},   // the hidden top of map 127
        {127, 1, 34, 40, 29},   // opened by its variable
    };
    for (const Case& c : cases) {
        state->work->playData.mapId = c.map;
        state->work->playData.vars[1022] = c.variable;
        FieldScrollData& s = scroll();
        s.viewTop = c.viewTop;
        s.viewBottom = c.viewTop + 24;
        s.subChipY[0] = 0;
        scrollBy(kLayer0Up, c.pixels);
        EXPECT_EQ(s.viewTop, c.endTop) << c.map << " " << c.variable;
        EXPECT_EQ(s.viewBottom, c.endTop + 24);
        if (c.map == 127 && c.variable == 0) {
            EXPECT_EQ(s.subChipY[0], 0);
        }
    }
}

}  // namespace
