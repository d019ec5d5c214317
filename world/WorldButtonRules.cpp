/*
 * Derives the visible buttons from its arguments alone; the menu layer is decided before the
 * classic interface returns, so it follows walk mode under both.
 */
#include "world/WorldButtonRules.h"

#include "world/WorldModes.h"

WorldButtonsShown worldButtonsShown(int worldMode, int ridingState, int carrierFlags, bool classicUi) {
    WorldButtonsShown shown;
    shown.menuLayer = worldMode == kWorldModeWalk;
    if (classicUi) return shown;
    shown.rightButtons = true;
    shown.mapButton = ridingState == kRidingCarrier && (carrierFlags & kCarrierMapButtonBit) != 0;
    return shown;
}
