// The light of the demo fight's battle event, in a window of each shape and
// in larger wide windows (1920 x 1080 up to 3440 x 1440): when Pell casts
// Spark Ring and when the mite bites, a circle of yellow light opens over
// the fighters, centred on the action's target (the mite, Pell) wherever
// they met on the street. It is light, not paint: what it covers shows
// through it (the figures and the street keep their many colours, their
// blue as it was), red and green raised; it fades as it opens; and the
// street glows warmer while it burns and has its own colours back after. The
// light's share of the picture is told apart from the scene by drawing the
// same frame once more without the battle's window layers, which carry it,
// and the fighters by drawing it without the battle's objects too: their
// figures are the pixels that then change, in Pell's colours or the mite's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldStageLayout.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMiteFight.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/PeopleColours.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/WindowShapes.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoPeople.h"
#include "ui/input/PadButton.h"

namespace demobattlelight {

using apptest::idle;
using apptest::tap;

constexpr int kLightSceneLimit = 900;
constexpr int kLightStartLimit = 900;  // frames for the action's event to start
constexpr int kLightFrameLimit = 60;   // frames for the light to open, and to end
constexpr int kLightEndLimit = 300;    // frames for the action to end after its light
constexpr int kShownWithin = 10;       // frames for the picture to show what the logic left

// Spark Ring is Pell's third tech (learned bit 0x20 of his word), as Aunt
// Hesk's lesson leaves it.
constexpr int kLearnedWord = 7;
constexpr int32_t kSparkRingBit = 0x20;
constexpr int32_t kWaitMode = 1;  // the settings' battle mode: Wait
constexpr int kNoSettle = 0;

// The event's state in the memory image and the light's window.
constexpr uint32_t kEventRunning = battleimage::kEventBusyCount;
constexpr uint32_t kChannel0Active = evimage::kChannels + evimage::kChActive;
constexpr uint32_t kEventFinished = battleimage::kEventFinished;  // set from the event's end to its display's
constexpr int kLightWindow = 0;
// The light is looked at once its radius reaches kOpenRadius (console
// pixels), and again once it has widened by kWidening (six steps of the
// script, which fades it by one step each).
constexpr int kOpenRadius = 12;
constexpr int kWidening = 12;
constexpr int kEventsWatched = 3;  // Spark Ring's, the bite's and one more

// What the light must show: at least this share of the picture raised
// (1 / kLitShareDivisor), red and green each raised by kYellowRise on
// average over it, blue moved by no more than kBlueShift, the brightness
// under it following the scene's (a correlation of kShowsThrough), and its
// rise once widened at most kFadeShareOutOf4 quarters of what it was.
constexpr int kRiseThreshold = 24;  // red + green raised by this much: the pixel is lit
constexpr size_t kLitShareDivisor = 400;
constexpr double kYellowRise = 16.0;
constexpr double kBlueShift = 4.0;
constexpr double kShowsThrough = 0.8;
constexpr double kFadeShareOutOf4 = 3.0;
// The light's centre is at most a quarter of its width (half its radius)
// from the middle of its target's figure.
constexpr double kCentreSlackDivisor = 4.0;
// The wall the street's glow warms: the top 1 / kWallShareDivisor of the
// picture, its mean red raised by more than kWallShift while the light
// burns and back within kWallShift of its own once the action is over.
constexpr int kWallShareDivisor = 10;
constexpr double kWallShift = 2.0;

// The render targets under the field's stage node with one of `tags`.
void collectStageTargets(cocos2d::Node* node, bool underStage, std::initializer_list<int> tags,
                         std::vector<cocos2d::Node*>& out) {
    for (cocos2d::Node* child : node->getChildren()) {
        const bool stage = underStage || child->getName() == fieldstage::kStageNodeName;
        if (stage && dynamic_cast<cocos2d::RenderTexture*>(child) != nullptr &&
            std::find(tags.begin(), tags.end(), child->getTag()) != tags.end()) {
            out.push_back(child);
        }
        collectStageTargets(child, stage, tags, out);
    }
}

// The picture of the running scene with `hidden` not drawn.
cocos2d::Image* readSceneWithout(const std::vector<cocos2d::Node*>& hidden) {
    for (cocos2d::Node* n : hidden) n->setVisible(false);
    cocos2d::Image* picture = apptest::readRunningScene();
    for (cocos2d::Node* n : hidden) n->setVisible(true);
    return picture;
}

// Where a set of a picture's pixels lies (pixels from the top-left): the
// box it takes and its mean place.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    size_t count = 0;
    double sumX = 0.0, sumY = 0.0;
    double meanX() const { return count > 0 ? sumX / static_cast<double>(count) : 0.0; }
    double meanY() const { return count > 0 ? sumY / static_cast<double>(count) : 0.0; }
    void add(int x, int y) {
        sumX += x;
        sumY += y;
        if (count++ == 0) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
    int width() const { return right - left + 1; }
};

// A figure's pixel is one of its own colours, give or take this much in
// each channel (its edges, blended with the street, are left out).
constexpr int kFigureColourTolerance = 3;

bool nearAny(const unsigned char* p, const std::vector<apptest::ShownColour>& colours) {
    return std::any_of(colours.begin(), colours.end(), [p](const apptest::ShownColour& c) {
        return std::abs(p[0] - c.r) <= kFigureColourTolerance && std::abs(p[1] - c.g) <= kFigureColourTolerance &&
               std::abs(p[2] - c.b) <= kFigureColourTolerance;
    });
}

// The light's share of one frame, pixel by pixel: the frame as shown,
// against the same frame drawn without the battle's window layers; and
// where the fighters stand in it: the pixels the battle's objects draw in
// Pell's colours and in the mite's.
struct LightShot {
    std::vector<int> rise;  // red + green the light added, per pixel
    size_t pixels = 0;
    size_t lit = 0;
    PixelBox light;         // the lit pixels
    PixelBox pell, mite;
    double redRise = 0.0, greenRise = 0.0, blueShift = 0.0;  // means over the lit pixels
    // How closely the lit pixels' brightness follows the scene's under them
    // (1: the scene's pattern shows through whole, 0: none of it).
    double showsThrough = 0.0;
};

LightShot shootLight(const char* name) {
    LightShot shot;
    cocos2d::Image* with = apptest::sceneShot(name, "FIELD_GL_DUMP");
    std::vector<cocos2d::Node*> outputs;
    std::vector<cocos2d::Node*> objects;
    cocos2d::Scene* running = cocos2d::Director::getInstance()->getRunningScene();
    // The battle's window layers (the battle screen's window outputs) and
    // its objects (the fighters).
    collectStageTargets(running, false, {fieldstage::kSpriteTargetTag, fieldstage::kTailOutputTag}, outputs);
    collectStageTargets(running, false, {fieldstage::kSpriteDrawTag}, objects);
    cocos2d::Image* without = readSceneWithout(outputs);
    std::vector<cocos2d::Node*> scenery = outputs;
    scenery.insert(scenery.end(), objects.begin(), objects.end());
    cocos2d::Image* bare = readSceneWithout(scenery);
    EXPECT_FALSE(outputs.empty()) << "no window layer in the scene";
    EXPECT_FALSE(objects.empty()) << "no object layer in the scene";
    if (with == nullptr || without == nullptr || bare == nullptr || with->getDataLen() != without->getDataLen() ||
        bare->getDataLen() != without->getDataLen()) {
        ADD_FAILURE() << "no picture of the frame";
        return shot;
    }
    const int width = with->getWidth();
    shot.pixels = static_cast<size_t>(width) * static_cast<size_t>(with->getHeight());
    shot.rise.resize(shot.pixels);
    const std::vector<apptest::ShownColour> pellColours = apptest::walkerShownColours(demofield::kPellColours);
    const std::vector<apptest::ShownColour> miteColours = {apptest::shownColour(demofield::kMiteBody),
                                                           apptest::shownColour(demofield::kMiteOutline)};
    const unsigned char* w = with->getData();
    const unsigned char* o = without->getData();
    const unsigned char* s = bare->getData();
    double red = 0.0, green = 0.0, blue = 0.0;
    std::vector<std::pair<double, double>> brightness;  // with the light, without it
    for (size_t i = 0; i < shot.pixels; ++i, w += 4, o += 4, s += 4) {
        const int x = static_cast<int>(i % static_cast<size_t>(width));
        const int y = static_cast<int>(i / static_cast<size_t>(width));
        if (o[0] != s[0] || o[1] != s[1] || o[2] != s[2]) {
            if (nearAny(o, pellColours)) shot.pell.add(x, y);
            if (nearAny(o, miteColours)) shot.mite.add(x, y);
        }
        shot.rise[i] = (w[0] + w[1]) - (o[0] + o[1]);
        if (shot.rise[i] < kRiseThreshold) continue;
        ++shot.lit;
        shot.light.add(x, y);
        red += w[0] - o[0];
        green += w[1] - o[1];
        blue += std::abs(w[2] - o[2]);
        brightness.emplace_back(w[0] + w[1] + w[2], o[0] + o[1] + o[2]);
    }
    if (shot.lit == 0) return shot;
    const double n = static_cast<double>(shot.lit);
    shot.redRise = red / n;
    shot.greenRise = green / n;
    shot.blueShift = blue / n;
    // The correlation of the two brightnesses over the lit pixels.
    double meanWith = 0.0, meanWithout = 0.0;
    for (const auto& [a, b] : brightness) {
        meanWith += a / n;
        meanWithout += b / n;
    }
    double covariance = 0.0, varianceWith = 0.0, varianceWithout = 0.0;
    for (const auto& [a, b] : brightness) {
        covariance += (a - meanWith) * (b - meanWithout);
        varianceWith += (a - meanWith) * (a - meanWith);
        varianceWithout += (b - meanWithout) * (b - meanWithout);
    }
    if (varianceWith > 0.0 && varianceWithout > 0.0) {
        shot.showsThrough = covariance / std::sqrt(varianceWith * varianceWithout);
    }
    return shot;
}

// The mean rise of `later` over the pixels `earlier` found lit.
double riseWhereLit(const LightShot& earlier, const LightShot& later) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = 0; i < earlier.rise.size() && i < later.rise.size(); ++i) {
        if (earlier.rise[i] < kRiseThreshold) continue;
        sum += later.rise[i];
        ++n;
    }
    return n > 0 ? sum / static_cast<double>(n) : 0.0;
}

// The mean colour of the top tenth of a picture of the running scene:
// Lantern Row's brick wall.
struct WallColour {
    double r = 0.0, g = 0.0, b = 0.0;
};
WallColour wallColour() {
    WallColour c;
    cocos2d::Image* shot = apptest::readRunningScene();
    if (shot == nullptr) return c;
    const size_t rows = static_cast<size_t>(shot->getHeight() / kWallShareDivisor);
    const size_t pixels = static_cast<size_t>(shot->getWidth()) * rows;
    const unsigned char* p = shot->getData();
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        c.r += p[0];
        c.g += p[1];
        c.b += p[2];
    }
    if (pixels > 0) {
        c.r /= static_cast<double>(pixels);
        c.g /= static_cast<double>(pixels);
        c.b /= static_cast<double>(pixels);
    }
    return c;
}

// Waits for a battle event whose light is still to open (one further on is
// let end first), looks at its light as it opens and once it has widened, then
// waits for the event and its action to end: the wall, warmer while the
// light burns, is as it was before the fight (`unlit`) again. The unit
// whose action started the event, or -1 when no event started.
int expectLightOpensAndFades(apptest::PadWalk& walk, SceneBattle& scene, const WallColour& unlit) {
    auto running = [] { return memoryImage->read8(kEventRunning) != 0 && memoryImage->read8(kChannel0Active) != 0; };
    const BattleScreen& screen = scene.screen;
    // An event whose light has not yet opened past kOpenRadius (its first
    // step may be still to come, the window as the last event left it).
    auto young = [&] {
        return running() && (screen.shapeEnabled[kLightWindow] == 0 || screen.shapeSize[kLightWindow] <= kOpenRadius);
    };
    bool started = young();
    for (int frame = 0; frame < kLightStartLimit && !started; ++frame) {
        if (!walk.run({idle(1)})) break;
        started = young();
    }
    if (!started) {
        ADD_FAILURE() << "no battle event started " << walk.failure();
        return -1;
    }
    const int actor = scene.state->at(BattleState::kRequestActor);
    SCOPED_TRACE(actor == apptest::kFightPellUnit ? "Spark Ring" : "the mite's bite");
    const std::string name = actor == apptest::kFightPellUnit ? "spark-ring" : "bite";
    auto opened = [&] {
        return screen.shapeEnabled[kLightWindow] != 0 && screen.shapeSize[kLightWindow] >= kOpenRadius;
    };
    for (int frame = 0; frame < kLightFrameLimit && !opened(); ++frame) {
        if (!walk.run({idle(1)})) break;
    }
    if (!opened()) {
        ADD_FAILURE() << "the light did not open";
        return actor;
    }
    const int openRadius = screen.shapeSize[kLightWindow];
    const LightShot open = shootLight(("light-open-" + name).c_str());
    EXPECT_GT(wallColour().r, unlit.r + kWallShift) << "the street does not glow";
    for (int frame = 0; frame < kLightFrameLimit && screen.shapeSize[kLightWindow] < openRadius + kWidening; ++frame) {
        if (!walk.run({idle(1)})) break;
    }
    if (screen.shapeEnabled[kLightWindow] == 0 || screen.shapeSize[kLightWindow] < openRadius + kWidening) {
        ADD_FAILURE() << "the light did not widen";
        return actor;
    }
    const LightShot wide = shootLight(("light-wide-" + name).c_str());

    // The light is there, over a good part of the picture, and yellow: red
    // and green raised, blue left as the scene has it.
    EXPECT_GE(open.lit, open.pixels / kLitShareDivisor) << "no light";
    EXPECT_GE(open.redRise, kYellowRise);
    EXPECT_GE(open.greenRise, kYellowRise);
    EXPECT_LE(open.blueShift, kBlueShift) << "the light hides the scene's blue";
    // What it covers shows through: the figures' and the street's pattern,
    // not one flat colour.
    EXPECT_GE(open.showsThrough, kShowsThrough) << "the light covers what is under it";
    // It is centred on the action's target, the mite for Spark Ring and Pell
    // for the bite: within half its radius of the middle of the target's
    // figure.
    const PixelBox& target = actor == apptest::kFightPellUnit ? open.mite : open.pell;
    EXPECT_GT(target.count, 0u) << "the target is not in sight";
    const double apart = std::hypot(open.light.centreX() - target.meanX(), open.light.centreY() - target.meanY());
    EXPECT_LE(apart, open.light.width() / kCentreSlackDivisor)
        << "the light's centre (" << open.light.centreX() << ", " << open.light.centreY()
        << ") is apart from its target's figure (" << target.meanX() << ", " << target.meanY() << ")";
    // It fades as it opens.
    const double openRise = riseWhereLit(open, open);
    const double wideRise = riseWhereLit(open, wide);
    EXPECT_LE(wideRise, openRise * kFadeShareOutOf4 / 4.0)
        << "the light did not fade (" << openRise << " then " << wideRise << ")";

    bool ended = false;
    for (int frame = 0; frame < kLightFrameLimit && !ended; ++frame) {
        if (!walk.run({idle(1)})) break;
        ended = !running() && memoryImage->read8(kEventRunning) == 0;
    }
    EXPECT_TRUE(ended) << "the event did not end";
    // The action ends, and with it the event's display changes.
    auto over = [&scene] { return scene.work->sequenceRunning == 0 && memoryImage->read8(kEventFinished) == 0; };
    for (int frame = 0; frame < kLightEndLimit && !over(); ++frame) {
        if (!walk.run({idle(1)})) break;
    }
    EXPECT_TRUE(over()) << "the action did not end";
    // The street's colours come back as the picture shows the logic's
    // last steps, within a few frames.
    auto unlitAgain = [&unlit] {
        const WallColour now = wallColour();
        return std::abs(now.r - unlit.r) <= kWallShift && std::abs(now.g - unlit.g) <= kWallShift &&
               std::abs(now.b - unlit.b) <= kWallShift;
    };
    bool back = unlitAgain();
    for (int frame = 0; frame < kShownWithin && !back; ++frame) back = walk.run({idle(1)}) && unlitAgain();
    EXPECT_TRUE(back) << "the street kept its glow after the action";
    return actor;
}

class DemoBattleLightGLTest : public ::testing::TestWithParam<apptest::WindowShape> {};

TEST_P(DemoBattleLightGLTest, SparkRingAndTheBiteLightTheFightersAndFade) {
    const apptest::WindowShape& shape = GetParam();
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    apptest::chooseWindow(shape);
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kLightSceneLimit)) << walk.failure();
        gameWork->commonData.startRecord[kLearnedWord + apptest::kFightPell] |= kSparkRingBit;
        gameWork->optionData.battleSpeed = apptest::kFastestBattleSpeed;
        // Wait mode: the mite waits while Pell picks Spark Ring from his list.
        gameWork->optionData.battleMode = kWaitMode;
        Battle* battle = apptest::startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        FieldContext* field = apptest::demoBattleField();
        ASSERT_NE(field, nullptr);
        SceneBattle& scene = *battle->scene;
        BattleWork& w = *scene.work;
        apptest::FightWalk fight(walk, *field, w);
        const WallColour unlit = wallColour();

        // Spark Ring on the mite, with no frames let pass after the target's
        // confirmation, so that its light is looked at from its first frames.
        ASSERT_TRUE(fight.command({apptest::kFightRowTech, 0}, kNoSettle))
            << "Spark Ring was not chosen " << walk.failure();

        // Pell does nothing more: the mite bites. Its bite may come first.
        std::set<int> lit;
        for (int event = 0; event < kEventsWatched && lit.size() < 2 && !::testing::Test::HasFatalFailure(); ++event) {
            lit.insert(expectLightOpensAndFades(walk, scene, unlit));
        }
        EXPECT_EQ(lit.count(apptest::kFightPellUnit), 1u) << "Spark Ring lit nothing";
        EXPECT_EQ(lit.count(apptest::kFightMiteUnit), 1u) << "the bite lit nothing";
    });
    apptest::DemoLaunch::finish();
}

INSTANTIATE_TEST_SUITE_P(Windows, DemoBattleLightGLTest, ::testing::ValuesIn(apptest::kWindowShapes),
                         apptest::windowShapeName);
INSTANTIATE_TEST_SUITE_P(Sizes, DemoBattleLightGLTest, ::testing::ValuesIn(apptest::kLargerWindows),
                         apptest::windowShapeName);

}  // namespace demobattlelight
