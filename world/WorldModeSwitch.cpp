// The world's mode switch: once per rendered frame, the frame step and then
// the action of the world mode byte, with the minimap wait of the scene and
// the two exits that leave the world scene.
#include "core/map/Work2E000.h"
#include "sound/game/SoundPort.h"
#include "world/WorldExits.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/WorldStart.h"
#include "world/map/WorldMapPort.h"

namespace {

// The cursor sound the minimap plays when it opens and when it closes.
constexpr int kMinimapEffect = 0;
// Modes above the last one do nothing.
constexpr uint32_t kLastWorldMode = kWorldModeEnding;

}  // namespace

void WorldImpl::runMode() {
    using namespace worldimage;
    // The menu scene has just been popped: the world takes its state back
    // and walks on.
    if (rd8(kWorldMode) == kWorldModeMenu) {
        worldstart::restoreWorldState(*this);
        worldexit::restoreWorkAreas();
        directPage() = 0;
        wr8(kWorldMode, kWorldModeWalk);
    }
    frameStep();
    const uint32_t mode = rd8(kWorldMode);
    if (mode > kLastWorldMode) return;
    switch (static_cast<int>(mode)) {
    case kWorldModeLoaded:
    case kWorldModeWalk:
    case kWorldModeAuto:
        worldexit::acknowledgeSoundCommand(*this);
        break;
    case kWorldModeDestination:
        enterLocation(1);
        break;
    case kWorldModeEntrance:
        if (exitStarted == 0) {
            enterLocation(0);
        } else if (rd8(kBrightnessShadowB) == 0) {
            // The exit script has faded the screen out.
            handResult(kWorldResultField);
        }
        break;
    case kWorldModeHalt:
        worldexit::haltWorld(*this);
        break;
    case kWorldModeMenu:
        // The mode stays 5 until the first frame after the menu returns.
        // The menu saves the game work: the story bytes and world flags the
        // world's scripts changed on this visit go back into it first, as
        // on leaving the world, so that a save on the world keeps them.
        worldexit::acknowledgeMusicCommand(*this);
        worldexit::saveWorkAreas();
        worldstart::storeWorldVariables(*this);
        worldstart::storeWorldState(*this);
        handResult(kWorldResultMenu);
        break;
    case kWorldModeMinimap:
        worldexit::acknowledgeMusicCommand(*this);
        if (minimapOpen == 0) {
            if (worldMap != nullptr) worldMap->showMinimap();
            playPortSoundEffect(0, kMinimapEffect, 0);
            minimapOpen = 1;
        }
        break;
    case kWorldModeEraSelect:
        worldexit::saveWorkAreas();
        handResult(kWorldResultEraSelect);
        wr8(kWorldMode, kWorldModeWalk);
        break;
    case kWorldModeEnding:
        enterEnding();
        break;
    default:  // kWorldModeIdle
        break;
    }
}

bool WorldImpl::waitForMinimap(float dt) {
    if (!minimapOpen) return false;
    if (worldMap != nullptr && worldMap->minimapShown()) {
        worldMap->advance(dt, 0, false);
        return true;
    }
    playPortSoundEffect(0, kMinimapEffect, 0);
    wr8(worldimage::kWorldMode, kWorldModeWalk);
    minimapOpen = 0;
    return true;
}
