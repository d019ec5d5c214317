// Once per rendered frame after the map layer advanced: the overlay logic
// (the silhouette's pulse and wave, the bars) and, on a map layer that
// draws, the overlay passes.
#include "world/WorldImpl.h"
#include "world/effects/WorldOverlayMath.h"
#include "world/effects/WorldOverlayPainter.h"
#include "world/map/WorldMap.h"

namespace {

constexpr float kSoTurn = 360.0f;
void destroyOverlayPainter(WorldOverlayPainter* painter) { delete painter; }

}  // namespace

void WorldImpl::stepSilhouette(float dt) {
    if (overlay.silhouetteState != 1) return;
    overlay.silhouetteCounter += 1;
    bool advance = false;
    overlay.silhouetteGrey = worldoverlay::silhouetteBrightness(overlay.silhouetteCounter, overlay.silhouettePulse, &advance);
    if (advance) overlay.silhouettePulse += 1;
    overlay.silhouetteRotation += dt * kSoTurn;
    if (overlay.silhouetteRotation > kSoTurn) overlay.silhouetteRotation -= kSoTurn;
}

void WorldImpl::updateScreenOverlays(float dt) {
    if (!perspectiveOn) stepSilhouette(dt);
    WorldMap* map = worldMap != nullptr ? worldMap->overlayMap() : nullptr;
    if (map == nullptr) return;
    if (!overlayPainter) overlayPainter = {new WorldOverlayPainter(), &destroyOverlayPainter};
    overlayPainter->draw(*this, *map, dt);
}
