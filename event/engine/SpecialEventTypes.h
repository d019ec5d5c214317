// Which event class runs each special-event type, and how wide its screen is.
#pragma once

#include <functional>
#include <memory>

class SpecialEventImpl;

// The event type in the image: low four bits of the event word.
int currentSpecialEventType();
// False for the types no event class runs (1, 2 and 12).
bool hasSpecialEventClass(int type);
// True for the types drawn on the 512-pixel-wide screen (0, 3, 4, 5, 6, 9).
bool isWideSpecialEvent(int type);
// A new, value-initialised event of the type's class; null for the types
// without one (1, 2, 12) and for classes not built yet.
std::unique_ptr<SpecialEventImpl> createSpecialEvent(int type);

// Test: builds every event in place of the game's classes (an empty
// function puts them back).
using SpecialEventFactory = std::function<std::unique_ptr<SpecialEventImpl>(int type)>;
void setSpecialEventFactoryForTest(SpecialEventFactory factory);

// The result an event of the type reports to the scene flow when it ends:
// 1 (the title) for the bad endings 7 and 8; for endings 10 and 14, 3 (the
// ending movie, then the staff roll) when the second party slot holds
// character 0, else 2 (the staff roll); 2 for 12 and 13; 0 (back to the
// field) for every other type.
int specialEventResult(int type);

// Hands an event's result on through reportSceneResult (the scene flow).
void reportSpecialEventResult(int result);
