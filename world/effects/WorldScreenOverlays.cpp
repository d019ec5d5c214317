// Once per rendered frame after the map layer advanced: the overlay logic
// (the silhouette's pulse and wave, the bars) and, on a map layer that
// draws, the overlay passes.
#include "world/effects/WorldScreenOverlays.h"

#include "world/WorldImpl.h"
#include "world/effects/WorldOverlayMath.h"
#include "world/effects/WorldOverlayPainter.h"
#include "world/map/WorldMap.h"

namespace {

constexpr float kSoTurn = 360.0f;
void destroyOverlayPainter(WorldOverlayPainter* painter) { delete painter; }

}  // namespace

namespace worldoverlay {

void stepSilhouette(WorldImpl& w, float dt) {
    WorldOverlayState& overlay = w.overlay;
    if (overlay.silhouetteState != 1) return;
    overlay.silhouetteCounter += 1;
    bool advance = false;
    overlay.silhouetteGrey = silhouetteBrightness(overlay.silhouetteCounter, overlay.silhouettePulse, &advance);
    if (advance) overlay.silhouettePulse += 1;
    overlay.silhouetteRotation += dt * kSoTurn;
    if (overlay.silhouetteRotation > kSoTurn) overlay.silhouetteRotation -= kSoTurn;
}

void updateScreenOverlays(WorldImpl& w, float dt) {
    if (!w.perspectiveOn) stepSilhouette(w, dt);
    WorldMap* map = w.worldMap != nullptr ? w.worldMap->overlayMap() : nullptr;
    if (map == nullptr) return;
    auto& painter = w.overlay.overlayPainter;
    if (!painter) painter = {new WorldOverlayPainter(), &destroyOverlayPainter};
    painter->draw(w, *map, dt);
}

}  // namespace worldoverlay
