// One update step of an effect's parameter fades: every running fade moves
// on by the elapsed time; the answer says whether any ran, so that the
// effect recalculates only then.
#pragma once

#include "sound/engine/objects/DynamicValue.h"

#include <cstddef>
#include <initializer_list>

namespace TAVO::Sd::Driver {

inline bool AdvanceFade(DynamicValue<2>& fade, float elapsedSeconds) {
    if (fade.active == 0) {
        return false;
    }
    fade.Advance(elapsedSeconds);
    return true;
}

template <size_t N>
bool AdvanceFades(DynamicValue<2> (&fades)[N], float elapsedSeconds) {
    bool moved = false;
    for (DynamicValue<2>& fade : fades) {
        moved = AdvanceFade(fade, elapsedSeconds) || moved;
    }
    return moved;
}

inline bool AdvanceFades(std::initializer_list<DynamicValue<2>*> fades, float elapsedSeconds) {
    bool moved = false;
    for (DynamicValue<2>* fade : fades) {
        moved = AdvanceFade(*fade, elapsedSeconds) || moved;
    }
    return moved;
}

}  // namespace TAVO::Sd::Driver
