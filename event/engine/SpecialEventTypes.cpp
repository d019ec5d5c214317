/*
 * Takes the event type from the event word and maps it to fixed answers: whether a class runs it,
 * whether its screen is wide, and where the scene flow goes afterwards. No state is kept here; for
 * types 10 and 14 the result also depends on the party order at the time of the call.
 */
#include "event/engine/SpecialEventTypes.h"

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "shell/SceneResults.h"

using namespace specialevent;

int currentSpecialEventType() {
    // Without an image the answer is 0, the same value as kRaceType.
    return memoryImage != nullptr
               ? static_cast<int>(memoryImage->read16(kEventWord)) & kEventTypeMask
               : 0;
}

bool hasSpecialEventClass(int type) {
    return type != kNoEventType1 && type != kNoEventType2 && type != kStaffRollType;
}

bool isWideSpecialEvent(int type) {
    switch (type) {
    case kRaceType:
    case kSkyFortressType:
    case kColossusFallType:
    case kWhirlpoolType:
    case kRushType:
    case kSecondRaceType: return true;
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
    case kBadEndType: case kSecondBadEndType: return kToTitle;
    case kBalloonEndingType: case kSecondTimeMachineType: {
        // Without game work the slot counts as -1, which matches no character, so the staff roll
        // follows.
        const int second = gameWork != nullptr ? gameWork->playData.partyOrder[1] : -1;
        return second == kMovieCharacter ? kToEndingMovie : kToStaffRoll;
    }
    case kStaffRollType: case kHighSpeedEndingType: return kToStaffRoll;
    default: return kToField;
    }
}

void reportSpecialEventResult(int result) { reportSceneResult(result); }
