/*
 * Gathers the addresses of the running game's settings records; they point into gameWork and last
 * no longer than it.
 */
#include "menu/settings/ConfigTargets.h"

#include "core/state/GameWork.h"

namespace nsMenu {

ConfigTargets gameConfigTargets() {
    ConfigTargets targets;
    if (gameWork == nullptr) return targets;
    targets.options = &gameWork->optionData;
    targets.common = &gameWork->commonData;
    targets.sound = &gameWork->soundController;
    return targets;
}

}  // namespace nsMenu
