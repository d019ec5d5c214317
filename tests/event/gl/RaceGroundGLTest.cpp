// The race's ground on a real GL target: the sampled course fills the
// screen from the horizon line down, nothing is drawn above it, and the
// haze darkens the first lines below it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/RenderTexture.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/event/EventTestWork.h"

namespace {

constexpr int kHorizon = 96;

class RaceGroundGLTest : public enginetest::GLTest {
protected:
    eventtest::EventTestWork state;
    SceneSpecialRace race;
};

TEST_F(RaceGroundGLTest, GroundFromTheHorizonDownWithHazeBelowIt) {
    std::vector<uint8_t> red(16 * 16 * 3);
    for (size_t i = 0; i < red.size(); i += 3) red[i] = 200;
    ASSERT_TRUE(race.course.setFromRgb(red, 16, 16));
    race.horizonLine = kHorizon;
    race.computeHaze();
    race.computeGroundLines();  // no factors: every line samples one course pixel

    cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(512, 192);
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    race.draw(target);
    target->end();

    // Console line n lies at y = 192 - n (points).
    const auto line = [](int n) { return 192.0f - static_cast<float>(n) - 0.5f; };
    expectNear(targetAt(target, 256.0f, line(kHorizon + 60)), {200, 0, 0, 255}, 4, "well below the horizon");
    expectNear(targetAt(target, 20.0f, line(190)), {200, 0, 0, 255}, 4, "the last line");
    expectNear(targetAt(target, 256.0f, line(kHorizon - 10)), {0, 0, 0, 0}, 4, "above the horizon");
    const enginetest::Rgba hazed = targetAt(target, 256.0f, line(kHorizon + 1));
    EXPECT_GT(hazed.r, 0) << "the ground starts at the horizon";
    EXPECT_LT(hazed.r, 100) << "darkened by the haze";
}

}  // namespace
