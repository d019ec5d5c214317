// The special-event types, which of them have an event class, how wide
// their screen is, and the result each reports when it ends.
#pragma once

namespace specialevent {

// The event types: the low four bits of the event word.
enum EventType : int {
    kRaceType = 0,
    kNoEventType1 = 1,  // no event: back to the field
    kNoEventType2 = 2,
    kSkyFortressType = 3,
    kColossusFallType = 4,
    kWhirlpoolType = 5,
    kRushType = 6,
    kBadEndType = 7,
    kSecondBadEndType = 8,
    kSecondRaceType = 9,
    kBalloonEndingType = 10,
    kTimeMachineEndingType = 11,
    kStaffRollType = 12,  // no event: on to the staff roll
    kHighSpeedEndingType = 13,
    kSecondTimeMachineType = 14,
    kSecondTimeMachineToFieldType = 15,  // the second time machine, back to the field
};

}  // namespace specialevent

// The event type in the image: low four bits of the event word.
int currentSpecialEventType();
// False for the types no event class runs (1, 2 and 12).
bool hasSpecialEventClass(int type);
// True for the types drawn on the 512-pixel-wide screen (0, 3, 4, 5, 6, 9).
bool isWideSpecialEvent(int type);
// The result an event of the type reports to the scene flow when it ends:
// 1 (the title) for the bad endings 7 and 8; for endings 10 and 14, 3 (the
// ending movie, then the staff roll) when the second party slot holds
// character 0, else 2 (the staff roll); 2 for 12 and 13; 0 (back to the
// field) for every other type.
int specialEventResult(int type);

// Hands an event's result on through reportSceneResult (the scene flow).
void reportSpecialEventResult(int result);
