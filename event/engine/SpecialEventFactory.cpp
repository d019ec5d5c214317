#include "event/engine/SpecialEventFactory.h"

#include <utility>

#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/SceneSpecialEventBadEnd.h"
#include "event/scenes/SceneSpecialEventEndingBalloon.h"
#include "event/scenes/SceneSpecialEventEndingHighSpeed.h"
#include "event/scenes/SceneSpecialEventEndingTimeMachine.h"
#include "event/scenes/SceneSpecialEventEndingTimeMachine2.h"
#include "event/scenes/SceneSpecialEventRushIntoColossus.h"
#include "event/scenes/SceneSpecialEventSkyFortress.h"
#include "event/scenes/fall/SceneSpecialEventColossusFall.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "event/scenes/whirlpool/SceneSpecialUzu.h"

namespace {

SpecialEventFactory& installedFactory() {
    static SpecialEventFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<SpecialEventImpl> createSpecialEvent(int type) {
    switch (type) {
    case 0: case 9: return std::make_unique<SceneSpecialRace>();
    case 3: return std::make_unique<SceneSpecialEventSkyFortress>();
    case 4: return std::make_unique<SceneSpecialEventColossusFall>();
    case 5: return std::make_unique<SceneSpecialUzu>();
    case 6: return std::make_unique<SceneSpecialEventRushIntoColossus>();
    case 7: case 8: return std::make_unique<SceneSpecialEventBadEnd>();
    case 10: return std::make_unique<SceneSpecialEventEndingBalloon>();
    case 11: return std::make_unique<SceneSpecialEventEndingTimeMachine>();
    case 13: return std::make_unique<SceneSpecialEventEndingHighSpeed>();
    case 14: case 15: return std::make_unique<SceneSpecialEventEndingTimeMachine2>();
    default: break;
    }
    return nullptr;
}

void setSpecialEventFactory(SpecialEventFactory factory) { installedFactory() = std::move(factory); }

std::unique_ptr<SpecialEventImpl> makeSpecialEvent(int type) {
    if (installedFactory()) return installedFactory()(type);
    return createSpecialEvent(type);
}
