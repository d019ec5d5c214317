// Starts the demo game's battle: from where the walk to the field left the
// party (in the cottage or on Lantern Row: DemoSavedStart.h), the leader
// walks out onto Lantern Row and up to the bramble mite, which asks for its
// battle from its script once the leader stands beside it, and the field
// opens the battle layer over the street. The demo battle display tests
// share it.
#pragma once

#include <cstdint>

#include "battle/Battle.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/PadWalk.h"

namespace apptest {

// The settings' battle speed whose gauges fill soonest: the battle tests
// that do not look at the pace set it, so that the fight's turns come
// soonest (the play-through fights at the default speed).
constexpr int32_t kFastestBattleSpeed = 0;

// The field context of the running field scene, or null.
inline FieldContext* demoBattleField() { return lanternRowField(); }

// Walks to the mite until the battle layer opens; the layer, or null when
// it did not open (or the walk failed).
inline Battle* startDemoBattle(PadWalk& walk) {
    if (!walkToMiteBattle(walk)) return nullptr;
    FieldContext* field = demoBattleField();
    return field != nullptr ? dynamic_cast<Battle*>(field->battle) : nullptr;
}

}  // namespace apptest
