// Starts the demo game's battle: the cottage's bramble mite asks for its
// battle from its script once script variable 3 is 1, and the field opens
// the battle layer over the cottage. The demo battle display tests share it
// after the walk to the field (walkNewGameToField).
#pragma once

#include "battle/Battle.h"
#include "core/state/GameWork.h"
#include "field/logic/FieldContext.h"
#include "field/FieldScene.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/DemoLaunch.h"

namespace apptest {

constexpr int kDemoBattleVariableInt = 512 + 2 * 3;  // script variable 3
constexpr int kDemoBattleOpenLimit = 120;           // frames for the battle layer to open

// The field context of the running field scene, or null.
inline FieldContext* demoBattleField() {
    auto* scene = runningLayer<FieldScene>();
    return scene != nullptr ? scene->fieldContext.get() : nullptr;
}

// Raises the mite's script variable and lets frames pass until the battle
// layer opens; the layer, or null when it did not open (or the walk failed).
inline Battle* startDemoBattle(PadWalk& walk) {
    FieldContext* field = demoBattleField();
    if (field == nullptr) return nullptr;
    gameWork->playData.vars[kDemoBattleVariableInt] = 1;
    for (int frame = 0; frame < kDemoBattleOpenLimit && field->battle == nullptr; ++frame) {
        if (!walk.run({idle(1)})) return nullptr;
    }
    return dynamic_cast<Battle*>(field->battle);
}

}  // namespace apptest
