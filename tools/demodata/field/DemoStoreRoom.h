#pragma once

// The cottage's store room, the demo game's quiet map (map 3): the
// lamplighter keeps his oil and wicks there, so no lamp burns in it and no
// one lives in it. A door in the cottage's east wall leads in; the party
// stands still in a room where nothing moves or flickers. The map group
// draws it, its script places the party's bodies, and the display tests and
// the frame benchmark walk there. Cells are 16 x 16-pixel chips.

#include <cstdint>

namespace demostore {

constexpr int kStoreMap = 3;
constexpr int kStoreSide = 16;  // 16 x 16 chips

// The cottage's east door, across the floor from its west door, and the
// store room's door in its west wall (their top rows; both are
// demofield::kDoorwayRows tall); each leads to the tile inside the other,
// facing into the room.
constexpr uint8_t kCottageEastDoorX = kStoreSide - 1;
constexpr uint8_t kCottageEastDoorY = 9;
constexpr uint8_t kCottageBackX = kCottageEastDoorX - 1;
constexpr uint8_t kCottageBackY = kCottageEastDoorY;
constexpr uint8_t kStoreDoorX = 0;
constexpr uint8_t kStoreDoorY = 9;
constexpr uint8_t kStoreArrivalX = 1;
constexpr uint8_t kStoreArrivalY = kStoreDoorY;

// The shelves of oil jars along the north wall and the stacks of wick
// crates, which no one walks through.
constexpr int kShelfRow = 1;
constexpr int kCrateRows[] = {5, 12};
constexpr int kCrateFirstColumn = 4;
constexpr int kCrateLastColumn = 11;

// Its script's objects: Pell's body (whose second function is the map's
// start-up list), Dov's, and last a still object with no figure: the field
// draws the leader in front of a follower standing on its spot (as both
// stand when they come in at the door, until the leader walks) only when
// the map's last object is no party body.
constexpr int kPellBodyObject = 0;
constexpr int kDovBodyObject = 1;
constexpr int kStillObject = 2;
constexpr int kStoreObjects = 3;

}  // namespace demostore
