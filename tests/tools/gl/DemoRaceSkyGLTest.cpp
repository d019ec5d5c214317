// The demo's race drawn on a real GL target with the view drawn back as far
// as the view key takes it (the most sky): from the picture's top down to
// the horizon's line the sky, the clouds and the hills cover the picture,
// and no line of the picture's dark background shows across it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/runtime/MemoryImage.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Utils.h"
#include "engine/renderer/Image.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/event/EventTestWork.h"
#include "tools/demodata/DemoData.h"
#include "ui/input/PadButton.h"

namespace {

// Steps of the start (the fade-in, the boats waiting on the line) and the
// steps that take the view from where the race starts to the farthest (a
// step every other frame over 32 steps of the tilt).
constexpr int kStartSteps = 130;
constexpr int kDrawBackSteps = 80;
constexpr uint32_t kFarthestTilt = 0x7F;
// A line is dark across the picture when this share of its pixels is.
constexpr int kDarkLevel = 48;
constexpr double kDarkShare = 0.9;
// The race's picture: 512 x 192 points, two pixels a point.
constexpr int kPointsWide = 512;
constexpr int kLines = 192;
constexpr int kPixelsPerLine = 2;

class DemoRaceSkyGLTest : public enginetest::GLTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(writeDemoData(state.sandbox.folder.path(), &error)) << error;
        state.setEventType(specialevent::kRaceType);
    }
    eventtest::EventTestWork state;
};

TEST_F(DemoRaceSkyGLTest, DrawnBackAsFarAsItGoesNoDarkLineCrossesTheSky) {
    SceneSpecialRace race;
    ASSERT_TRUE(race.load());
    for (int step = 0; step < kStartSteps; ++step) race.step();
    for (int step = 0; step < kDrawBackSteps; ++step) {
        race.inputWord = static_cast<int>(PadButton::kR);  // H: draws the view back
        race.step();
    }
    race.inputWord = 0;
    race.step();
    ASSERT_EQ(state.image->read16(raceaddr::kZoom), kFarthestTilt) << "the view is drawn back as far as it goes";

    cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(kPointsWide, kLines);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    race.draw(target);
    target->end();
    cocos2d::Image* shot = cocos2d::utils::readTarget(target);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getHeight(), kLines * kPixelsPerLine);

    // Rows top first; above the horizon's line the haze has not begun.
    const int skyRows = race.horizonLine * kPixelsPerLine;
    ASSERT_GT(skyRows, 0);
    for (int y = 0; y < skyRows; ++y) {
        int dark = 0;
        for (int x = 0; x < shot->getWidth(); ++x) {
            const enginetest::Rgba p = at(shot, x, y);
            dark += p.r < kDarkLevel && p.g < kDarkLevel && p.b < kDarkLevel ? 1 : 0;
        }
        EXPECT_LT(dark, kDarkShare * shot->getWidth())
            << "pixel row " << y << " (console line " << y / kPixelsPerLine << ", the horizon's line "
            << race.horizonLine << ") is dark across the sky";
    }
}

}  // namespace
