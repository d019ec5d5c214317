// Controller discovery's share of the joystick slots: the analogue triggers
// of game controllers, which the game's own joystick poll never reads.
#pragma once

namespace platform::joystick {

// While the engine's controller discovery is on, reports each trigger of
// the game controllers in the slots whose value changed as an axis event
// (1017 left, 1018 right, 0..1) on the engine's controller with the slot's
// id. getNumDevs() calls it, so the reports come inside the game's own
// joystick poll, once a frame; a value for a controller not connected yet
// waits for a later poll.
void reportDiscoveredTriggers();

}  // namespace platform::joystick
