#include "event/engine/SpecialEventTypes.h"

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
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
#include "shell/SceneResults.h"

namespace {

SpecialEventFactory& testFactory() {
    static SpecialEventFactory factory;
    return factory;
}

}  // namespace

int currentSpecialEventType() {
    return memoryImage != nullptr
               ? static_cast<int>(memoryImage->read16(specialevent::kEventWord)) & specialevent::kEventTypeMask
               : 0;
}

bool hasSpecialEventClass(int type) { return type != 1 && type != 2 && type != 12; }

bool isWideSpecialEvent(int type) {
    switch (type) {
    case 0: case 3: case 4: case 5: case 6: case 9: return true;  // race, fortress, fall, whirlpool, rush
    default: return false;
    }
}

std::unique_ptr<SpecialEventImpl> createSpecialEvent(int type) {
    if (testFactory()) return testFactory()(type);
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

void setSpecialEventFactoryForTest(SpecialEventFactory factory) { testFactory() = std::move(factory); }

int specialEventResult(int type) {
    // Scene-flow results of the special-event scene.
    constexpr int kToField = 0;
    constexpr int kToTitle = 1;
    constexpr int kToStaffRoll = 2;
    constexpr int kToEndingMovie = 3;
    constexpr int kMovieCharacter = 0;  // the ending movie plays when this character stands second
    switch (type) {
    case 7: case 8: return kToTitle;
    case 10: case 14: {
        const int second = gameWork != nullptr ? gameWork->playData.partyOrder[1] : -1;
        return second == kMovieCharacter ? kToEndingMovie : kToStaffRoll;
    }
    case 12: case 13: return kToStaffRoll;
    default: return kToField;
    }
}

void reportSpecialEventResult(int result) { reportSceneResult(result); }
