// The people Pell meets look like themselves, not like him: in Wick Cottage
// Aunt Hesk and the walker, at Cinder Ford the bell's keeper and the
// ferryman (in his boat's red) are drawn whole in their own tunics, and no
// pixel of their figures shows Pell's blue tunic or his brown hair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/AtelObject.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "engine/renderer/Image.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/PeopleColours.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoPeople.h"

namespace {

constexpr int kPeopleSceneLimit = 900;
// A walker's box on its feet, and its tunic: 8 x 8 pixels whichever way
// it faces and however it steps.
constexpr int kPeopleFigureWidth = 16;
constexpr int kPeopleFigureHeight = 32;
constexpr int kPeopleWholeTunic = 64;

struct Person {
    int object;
    const char* who;
    uint32_t tunic;
};

// Each person's figure on the picture: its tunic whole, and nothing of
// Pell's tunic or hair in its box.
void expectPeopleInTheirOwnColours(const char* shotName, const std::vector<Person>& people) {
    FieldContext* field = apptest::cottageField();
    ASSERT_NE(field, nullptr);
    cocos2d::Image* shot = apptest::sceneShot(shotName, "MERIDIAN_SHOT_DIR");
    ASSERT_NE(shot, nullptr);
    const apptest::ShownColour pellTunic = apptest::shownColour(demofield::kPellColours.tunic);
    const apptest::ShownColour pellHair = apptest::shownColour(demofield::kPellColours.hair);
    for (const Person& p : people) {
        const AtelObject& o = gameWork->commonData.fieldObjects[p.object];
        const auto count = [&](const apptest::ShownColour& c) {
            return apptest::figureColourCount(field->fieldMap, shot, o, kPeopleFigureWidth, kPeopleFigureHeight, c);
        };
        EXPECT_EQ(count(apptest::shownColour(p.tunic)), kPeopleWholeTunic)
            << shotName << ": " << p.who << " is not seen whole in their own tunic";
        EXPECT_EQ(count(pellTunic), 0) << shotName << ": " << p.who << " wears Pell's tunic";
        EXPECT_EQ(count(pellHair), 0) << shotName << ": " << p.who << " has Pell's hair";
    }
}

TEST(DemoWalkPeopleGLTest, AuntHeskAndTheWalkerWearTheirOwnColours) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kPeopleSceneLimit)) << walk.failure();
        expectPeopleInTheirOwnColours(
            "cottage-people", {{demofield::kHeskObject, "Aunt Hesk", demofield::kHeskColours.tunic},
                               {demofield::kCottageWalkerObject, "the walker", demofield::kCottageWalkerColours.tunic}});
    });
}

TEST(DemoWalkPeopleGLTest, TheBellKeeperAndTheFerrymanWearTheirOwnColours) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, apptest::kRoadSceneLimit)) << walk.failure();
        ASSERT_EQ(gameWork->playData.mapId, demoford::kFordMap);
        // The ferryman rows the red boat: he wears its red.
        expectPeopleInTheirOwnColours(
            "ford-people", {{demoford::kKeeperObject, "the bell's keeper", demofield::kBellKeeperColours.tunic},
                            {demoford::kFerrymanObject, "the ferryman", demofield::kFerrymanRed}});
    });
}

}  // namespace
