// How the host scene gets the event object of a special-event type: from
// the game's event classes, or from a factory put in their place by
// whoever runs the host without them (the tests).
#pragma once

#include <functional>
#include <memory>

class SpecialEventImpl;

using SpecialEventFactory = std::function<std::unique_ptr<SpecialEventImpl>(int type)>;

// The game's event classes: a new, value-initialised event of the type's
// class; null for the types without one (1, 2, 12).
std::unique_ptr<SpecialEventImpl> createSpecialEvent(int type);

// Puts factory in the game classes' place; an empty one puts them back.
// Main thread only.
void setSpecialEventFactory(SpecialEventFactory factory);

// The event the host runs for the type: from the factory when one is set,
// else from the game's classes.
std::unique_ptr<SpecialEventImpl> makeSpecialEvent(int type);
