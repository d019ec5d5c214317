// Dov at the head of the party: once he has joined on Lantern Row, the field
// menu's party order puts him first, and he leads the party through the
// next map changes. Through the cottage's door and, in a suite of its own,
// out through the gate, along the world's road and into Cinder Ford, he
// walks where the pad steers him, shown in his green coat, with Pell behind
// him in his blue tunic.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelObjectWords.h"
#include "menu/pages/TopPageCommands.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/PeopleColours.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;

constexpr int kOrderSceneLimit = 900;
// Frames the leader is steered for on the new map, and what it must cover
// in them at a walk of a pixel a frame (position units: 16 a pixel).
constexpr int kOrderSteerFrames = 40;
constexpr int kOrderSteerUnits = (kOrderSteerFrames / 2) * apptest::kMapUnitsPerPixel;
// Frames for the ford to fade in after the world's road.
constexpr int kOrderArrivalFrames = 60;
// Frames for the follower to close up behind the stopped leader.
constexpr int kOrderCloseUpFrames = 40;
// The figures' boxes on their feet and each one's coat (the demo's party
// sprites: Pell's pale blue coat, Dov's green one); a figure shows when
// this many pixels of its box show its coat.
constexpr int kFigureWidth = 16;
constexpr int kFigureHeight = 32;
const apptest::ShownColour kPellTunic = apptest::shownColour(demofield::kPellColours.tunic);
const apptest::ShownColour kDovCoat = apptest::shownColour(demofield::kDovColours.tunic);
constexpr int kCoatPixels = 40;

const AtelObject& partyBody(int place) {
    return gameWork->commonData.fieldObjects[(gameWork->playData.partyObjects[place] & 0x7E) / 2];
}

// How many pixels of the figure's box on the picture show the colour.
int coatPixels(cocos2d::Image* shot, const AtelObject& body, const apptest::ShownColour& coat) {
    auto* field = apptest::runningLayer<FieldScene>();
    if (field == nullptr || field->fieldContext == nullptr) return 0;
    return apptest::figureColourCount(field->fieldContext->fieldMap, shot, body, kFigureWidth, kFigureHeight, coat);
}

// From the saved start on Lantern Row, where Dov joins, to the party order
// and back: Dov leads the street.
void putDovFirst(apptest::PadWalk& walk) {
    ASSERT_TRUE(apptest::walkSavedGameToLanternRowAfterTheMite(walk, kOrderSceneLimit)) << walk.failure();
    ASSERT_EQ(gameWork->playData.partyOrder[1], demofield::kDovCharacter) << "Dov did not join";
    ASSERT_TRUE(apptest::openGameMenu(walk) && apptest::openTopCommand(walk, nsMenu::kCommandPartyOrder))
        << walk.failure();
    ASSERT_TRUE(apptest::swapFirstTwoMembers(walk)) << walk.failure();
    ASSERT_TRUE(apptest::backToTopPage(walk) && apptest::closeGameMenu(walk, kSceneField)) << walk.failure();
    ASSERT_EQ(gameWork->playData.partyOrder[0], demofield::kDovCharacter) << "Dov does not lead";
    EXPECT_EQ(gameWork->playData.partyObjects[0], 2 * demofield::kRowDovObject);
}

// On the map just entered: Dov's body leads and walks `direction` when the
// pad steers it, Pell's follows it; the picture shows both in their coats.
void expectDovLeadsAndPellFollows(apptest::PadWalk& walk, uint32_t direction, const char* shotName) {
    ASSERT_EQ(gameWork->playData.partyObjects[0] & PlayData::kEmptySlot, 0) << "the map has no leader";
    ASSERT_EQ(gameWork->playData.partyObjects[1] & PlayData::kEmptySlot, 0) << "the map has no follower";
    const AtelObject& leader = partyBody(0);
    const AtelObject& follower = partyBody(1);
    EXPECT_EQ(leader.v[atelword::kCharaNumber], demofield::kDovCharacter);
    EXPECT_EQ(follower.v[atelword::kCharaNumber], demofield::kPellCharacter);
    const int32_t startX = leader.v[atelword::kPosX];
    ASSERT_TRUE(walk.run({apptest::hold(direction, kOrderSteerFrames), idle(kOrderCloseUpFrames)})) << walk.failure();
    const int32_t moved = leader.v[atelword::kPosX] - startX;
    EXPECT_GE(direction == PadButton::kRight ? moved : -moved, kOrderSteerUnits) << "the leader did not walk";
    EXPECT_NE(follower.v[atelword::kPosX], leader.v[atelword::kPosX]) << "Pell does not follow";
    cocos2d::Image* shot = apptest::sceneShot(shotName, "MERIDIAN_SHOTS");
    ASSERT_NE(shot, nullptr);
    EXPECT_GE(coatPixels(shot, leader, kDovCoat), kCoatPixels) << "Dov is not shown leading";
    EXPECT_GE(coatPixels(shot, follower, kPellTunic), kCoatPixels) << "Pell is not shown following";
}

TEST(DemoWalkPartyOrderGLTest, DovLeadsThroughTheCottageDoor) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        putDovFirst(walk);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(apptest::walkFieldTo(walk, demofield::kRowArrivalX, demofield::kRowArrivalY)) << walk.failure();
        ASSERT_TRUE(apptest::walkThroughDoor(walk, PadButton::kUp, demofield::kCottageMap)) << walk.failure();
        expectDovLeadsAndPellFollows(walk, PadButton::kRight, "party-order-cottage");
    });
}

TEST(DemoWalkPartyOrderFordGLTest, DovLeadsAlongTheRoadIntoCinderFord) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        putDovFirst(walk);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(apptest::walkToGate(walk) && walk.run({idle(apptest::kRoadWorldSettleFrames)})) << walk.failure();
        ASSERT_TRUE(apptest::walkUpToGatePlace(walk) && apptest::walkRoadToCinderFord(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({idle(12), tap(PadButton::kDecide), apptest::waitForScene(kSceneField, kOrderSceneLimit),
                              idle(kOrderArrivalFrames)}))
            << walk.failure();
        ASSERT_EQ(gameWork->playData.mapId, demoford::kFordMap);
        expectDovLeadsAndPellFollows(walk, PadButton::kLeft, "party-order-ford");
    });
}

}  // namespace
