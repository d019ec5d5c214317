/*
 * Turns a special-event type number into a new event object that the caller owns. makeSpecialEvent
 * asks the factory kept here on each call and falls back to createSpecialEvent's switch while none
 * is set, so a factory put in or taken out affects the events made afterwards, not those already
 * running.
 */
#include "event/engine/SpecialEventFactory.h"

#include <utility>

#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventTypes.h"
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

// Built on the first call, so a factory can be set even while other files' statics are still being
// initialised; the reference lets the setter and makeSpecialEvent work on one object.
SpecialEventFactory& installedFactory() {
    static SpecialEventFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<SpecialEventImpl> createSpecialEvent(int type) {
    using namespace specialevent;
    switch (type) {
    case kRaceType: case kSecondRaceType: return std::make_unique<SceneSpecialRace>();
    case kSkyFortressType: return std::make_unique<SceneSpecialEventSkyFortress>();
    case kColossusFallType: return std::make_unique<SceneSpecialEventColossusFall>();
    case kWhirlpoolType: return std::make_unique<SceneSpecialUzu>();
    case kRushType: return std::make_unique<SceneSpecialEventRushIntoColossus>();
    case kBadEndType: case kSecondBadEndType: return std::make_unique<SceneSpecialEventBadEnd>();
    case kBalloonEndingType: return std::make_unique<SceneSpecialEventEndingBalloon>();
    case kTimeMachineEndingType: return std::make_unique<SceneSpecialEventEndingTimeMachine>();
    case kHighSpeedEndingType: return std::make_unique<SceneSpecialEventEndingHighSpeed>();
    case kSecondTimeMachineType:
    case kSecondTimeMachineToFieldType: return std::make_unique<SceneSpecialEventEndingTimeMachine2>();
    default: break;
    }
    return nullptr;
}

void setSpecialEventFactory(SpecialEventFactory factory) { installedFactory() = std::move(factory); }

std::unique_ptr<SpecialEventImpl> makeSpecialEvent(int type) {
    // A set factory decides alone: a null it returns goes to the caller, with no second try in
    // createSpecialEvent.
    if (installedFactory()) return installedFactory()(type);
    return createSpecialEvent(type);
}
