// From the opening credits' last page to the hero's name, as the player sees
// it in windows of each shape: the screen stays dark on every frame after
// the last page, the name entry then shows, and Wick Cottage (Aunt Hesk
// above Pell) comes in only once the name is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "app/AppDelegate.h"
#include "core/state/AtelObject.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/renderer/Image.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"
#include "menu/nameentry/NameEdit.h"
#include "menu/nameentry/NameInputScene.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/PeopleColours.h"
#include "tests/app/gl/WindowShapes.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoPeople.h"

namespace {

constexpr int kOnSceneLimit = 900;
// A dark frame: no channel of any pixel brighter than this. The cottage at
// the faintest step of a fade (one fifteenth) stays below it; any brighter
// step shows its lamps above it.
constexpr int kOnDarkest = 24;
// A frame the player sees something on: this many pixels above the dark.
constexpr int kOnLitPixels = 100;
// Aunt Hesk's figure: the box on her feet that is searched for her plum
// dress.
constexpr int kOnFigureWidth = 16;
constexpr int kOnFigureHeight = 32;

// The pixels of a picture brighter than the dark, and where the first is
// (from the top left).
struct LitPixels {
    int count = 0;
    int x = -1, y = -1;
};

LitPixels litPixels(cocos2d::Image* picture) {
    LitPixels lit;
    if (picture == nullptr) return lit;
    const unsigned char* p = picture->getData();
    const int width = picture->getWidth();
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(picture->getHeight());
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        if (std::max({p[0], p[1], p[2]}) <= kOnDarkest) continue;
        if (lit.count++ == 0) {
            lit.x = static_cast<int>(i % static_cast<size_t>(width));
            lit.y = static_cast<int>(i / static_cast<size_t>(width));
        }
    }
    return lit;
}

bool showing(int id) { return currentSceneId == id && !cocos2d::Director::getInstance()->isNextScenePending(); }

// Lets frames pass until the name entry shows, reading the window's picture
// after each: every frame on the way must be dark. Fails naming the first
// frame that is not, and when the field never ran between.
::testing::AssertionResult darkUntilTheNameEntry(apptest::PadWalk& walk) {
    int frames = 0;
    bool fieldRan = false;
    while (!showing(kSceneNameEntry)) {
        if (frames >= kOnSceneLimit) {
            return ::testing::AssertionFailure() << "no name entry after " << frames << " frames";
        }
        if (!walk.run({apptest::idle(1)})) return ::testing::AssertionFailure() << walk.failure();
        ++frames;
        fieldRan = fieldRan || currentSceneId == kSceneField;
        if (showing(kSceneNameEntry)) break;  // its own first frame
        const LitPixels lit = litPixels(cocos2d::utils::readFrame());
        if (lit.count > 0) {
            return ::testing::AssertionFailure()
                   << "frame " << frames << " after the last credit page (scene " << currentSceneId << ", brightness "
                   << gameWork->playData.brightness << ") shows " << lit.count << " lit pixels, the first at ("
                   << lit.x << ", " << lit.y << ")";
        }
    }
    if (!fieldRan) return ::testing::AssertionFailure() << "the name entry came without the field";
    return ::testing::AssertionSuccess();
}

class DemoOpeningNameGLTest : public ::testing::TestWithParam<apptest::WindowShape> {};

TEST_P(DemoOpeningNameGLTest, StaysDarkFromTheLastCreditPageToTheNameThenShowsTheCottage) {
    const apptest::WindowShape& shape = GetParam();
    apptest::DemoLaunch launch;
    ASSERT_TRUE(apptest::prepareInWindow(launch, shape));
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        ASSERT_TRUE(apptest::walkNewGameToOpening(walk, kOnSceneLimit)) << walk.failure();
        const CommonData& common = gameWork->commonData;
        // The last page shows, then gives the screen back.
        ASSERT_TRUE(apptest::idleUntil(
            walk, [&] { return showing(kSceneOpeningCredits) && common.creditPage == demofield::kCreditPages; },
            apptest::kOpeningCreditsFrames))
            << walk.failure();
        ASSERT_TRUE(apptest::idleUntil(walk, [] { return currentSceneId != kSceneOpeningCredits; }, kOnSceneLimit))
            << walk.failure();

        EXPECT_TRUE(darkUntilTheNameEntry(walk));
        ASSERT_TRUE(showing(kSceneNameEntry));
        ASSERT_TRUE(walk.run({apptest::idle(2)})) << walk.failure();
        auto* entry = apptest::runningLayer<NameInputScene>();
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->nameEdit, nullptr);
        EXPECT_EQ(entry->nameEdit->getText(), "Pell");
        EXPECT_GE(litPixels(apptest::readWindowShot(std::string("opening-name-") + shape.name)).count, kOnLitPixels)
            << "the name entry does not show";

        // The default name kept: the field takes the screen back and the
        // cottage comes in, Aunt Hesk standing in her dress above Pell.
        ASSERT_TRUE(apptest::walkOpeningToCottage(walk, kOnSceneLimit)) << walk.failure();
        EXPECT_EQ(gameWork->playData.brightness, 15);
        FieldContext* field = apptest::cottageField();
        ASSERT_NE(field, nullptr);
        cocos2d::Image* cottage = apptest::readWindowShot(std::string("opening-cottage-") + shape.name);
        const AtelObject& hesk = common.fieldObjects[demofield::kHeskObject];
        const int feetX = hesk.v[atelword::kPosX] / apptest::kMapUnitsPerPixel;
        const int feetY = hesk.v[atelword::kPosY] / apptest::kMapUnitsPerPixel;
        EXPECT_TRUE(apptest::mapShowsColour(field->fieldMap, cottage, feetX - kOnFigureWidth / 2,
                                            feetY - kOnFigureHeight + 1, kOnFigureWidth, kOnFigureHeight,
                                            apptest::shownColour(demofield::kHeskColours.tunic),
                                            apptest::windowPicture()))
            << "Aunt Hesk is not in sight after the name";
    });
    apptest::DemoLaunch::finish();
}

// Each shape, and the widest window the settings offer.
constexpr apptest::WindowShape kOnWindows[] = {apptest::kWindow4x3, apptest::kWindow16x9, apptest::kWindow21x9,
                                               apptest::kWindow21x9Largest};

INSTANTIATE_TEST_SUITE_P(Shapes, DemoOpeningNameGLTest, ::testing::ValuesIn(kOnWindows), apptest::windowShapeName);

}  // namespace
