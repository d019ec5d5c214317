// Pell leading and Dov following on his spot, as the party's two bodies
// stand when they come into a field map (at a door, from the world, back
// from a race) until the leader walks: the picture shows the leader whole in
// front, his pale blue coat filling its place in his box and none of Dov's
// green coat over it (the demo's party sprites).
#pragma once

#include <gtest/gtest.h>

#include "core/state/AtelObject.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "engine/renderer/Image.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelObjectWords.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/PeopleColours.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/field/DemoLanternRow.h"

namespace apptest {

// A walker's box on its feet, Pell's tunic (8 x 8 pixels on the standing
// walker) and Dov's coat.
constexpr int kStackedFigureWidth = 16;
constexpr int kStackedFigureHeight = 32;
const ShownColour kStackedPellTunic = shownColour(demofield::kPellColours.tunic);
const ShownColour kStackedDovCoat = shownColour(demofield::kDovColours.tunic);
constexpr int kStackedWholeTunic = 64;

// The body of party place 0 (the leader) or 1 (the first follower): its
// object's operand is twice its number.
constexpr int32_t kStackedOperandMask = 0x7E;
inline const AtelObject& stackedPartyBody(int place) {
    return gameWork->commonData.fieldObjects[(gameWork->playData.partyObjects[place] & kStackedOperandMask) / 2];
}

// Pell leads, Dov follows standing on his spot, and the picture (kept as
// shotName under MERIDIAN_SHOT_DIR) shows Pell whole in front of him.
inline void expectPellWholeInFrontOfDov(const char* shotName) {
    const AtelObject& pell = stackedPartyBody(0);
    const AtelObject& dov = stackedPartyBody(1);
    ASSERT_EQ(pell.v[atelword::kCharaNumber], demofield::kPellCharacter);
    ASSERT_EQ(dov.v[atelword::kCharaNumber], demofield::kDovCharacter);
    EXPECT_EQ(dov.v[atelword::kPosX], pell.v[atelword::kPosX]) << shotName << ": Dov does not stand on Pell's spot";
    EXPECT_EQ(dov.v[atelword::kPosY], pell.v[atelword::kPosY]) << shotName << ": Dov does not stand on Pell's spot";
    auto* field = runningLayer<FieldScene>();
    ASSERT_TRUE(field != nullptr && field->fieldContext != nullptr);
    cocos2d::Image* shot = sceneShot(shotName, "MERIDIAN_SHOT_DIR");
    ASSERT_NE(shot, nullptr);
    FieldMap* map = field->fieldContext->fieldMap;
    EXPECT_EQ(figureColourCount(map, shot, pell, kStackedFigureWidth, kStackedFigureHeight, kStackedPellTunic),
              kStackedWholeTunic)
        << shotName << ": Pell's tunic is not seen whole";
    EXPECT_EQ(figureColourCount(map, shot, pell, kStackedFigureWidth, kStackedFigureHeight, kStackedDovCoat), 0)
        << shotName << ": Dov is drawn over Pell";
}

}  // namespace apptest
