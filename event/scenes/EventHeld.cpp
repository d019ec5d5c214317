/*
 * Ends a scene's loan of the field map drawing; null pointers are accepted, so a repeated call
 * does nothing.
 */
#include "event/scenes/EventHeld.h"

#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"

namespace eventdraw {

void releaseFieldDrawing(std::unique_ptr<FieldLayerSet>& layerSet, std::unique_ptr<FieldChipStore>& chipStore) {
    if (layerSet != nullptr) layerSet->releaseTextures();
    layerSet.reset();
    chipStore.reset();
}

}  // namespace eventdraw
