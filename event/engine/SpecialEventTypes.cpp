#include "event/engine/SpecialEventTypes.h"

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "shell/SceneResults.h"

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
