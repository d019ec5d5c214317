// The leader's step: the moving floor and the held directions give the
// movement, the collision test reduces it, and the accepted step takes the
// walking level, the sprite priority, the door ahead and the floor's push.
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/logic/FieldTileShape.h"
#include "field/script/AtelObjectFields.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/input/sticks/VirtualStick.h"
#include "field/map/FieldMapRoutines.h"
#include "field/logic/FieldCamera.h"
#include "field/logic/FieldCollision.h"
#include "field/logic/FieldLeaderMove.h"

namespace {

// Speeds and positions count in 1/16 pixel.
constexpr int kWalkSpeed = 16;  // one pixel a step
constexpr int kDashSpeed = 32;  // two pixels a step
// A diagonal step moves speed / 1.39 on each axis (single precision) so the
// party is not faster diagonally.
constexpr float kDiagonalDivisor = 1.39f;
constexpr int kChipUnits = 256;  // one chip in 1/16 pixel
constexpr int kPositionMask = 0xFFFF;
constexpr int kChipRowBits = 0xFF00;

// The fraction is cut after the sum, toward zero. Speed 16 gives 11 or -11 from rest, and 32 gives
// 23. With a floor push of 16 against speed -16 the result is 4 (16 - 11.51), not 5.
int diagonalPart(int move, int speed) {
    return static_cast<int>(static_cast<float>(move) + static_cast<float>(speed) / kDiagonalDivisor);
}

}  // namespace

// The movement is built up in moveX and moveY: floor push, then input, then collision, then the
// camera's limit, and only then do the camera and the layers follow. Later calls rely on the
// values the earlier ones left, so the order matters.
void fieldleader::moveLeader(FieldContext& c) {
    FieldScrollData& scroll = *c.fieldScrollData;
    PlayData& play = *c.playData;
    play.talkTarget = kNoObject;
    // The push stored by the last accepted step starts the movement, so a moving floor carries the
    // leader without any input.
    scroll.moveX = scroll.pushX;
    scroll.moveY = scroll.pushY;
    // Cleared here because readMoveInput can return early and would otherwise leave the last
    // frame's input standing.
    scroll.inputX = scroll.inputY = 0;
    if (play.playerControl != 0) fieldleader::readMoveInput(c);
    if (play.collisionOn != 0) fieldcollision::collideLeader(c);
    fieldcamera::limitLeaderMove(c);
    fieldcamera::followLeader(c);
    fieldcamera::integrateScroll(c);
    fieldcamera::scrollLayers(c);
}

// Adds the held direction to the push already in moveX and moveY. Without an enabled stick, or
// during a scroll alignment, only the push remains.
void fieldleader::readMoveInput(FieldContext& c) {
    if (c.playData->scrollAlignState != 0) return;
    const VirtualStick* stick = getActiveVirtualStick();
    if (stick == nullptr || !stick->isEnabled()) return;
    FieldScrollData& scroll = *c.fieldScrollData;
    const uint32_t held = currentVirtualController().getHeld();
    const int speed = c.isDashing(held) ? kDashSpeed : kWalkSpeed;
    const uint32_t directions = held & (PadButton::kUp | PadButton::kDown | PadButton::kLeft | PadButton::kRight);
    int sx = 0;
    int sy = 0;
    switch (directions) {
    case PadButton::kRight: sx = 1; break;
    case PadButton::kLeft: sx = -1; break;
    case PadButton::kDown: sy = 1; break;
    case PadButton::kUp: sy = -1; break;
    case PadButton::kDown | PadButton::kRight: sx = 1; sy = 1; break;
    case PadButton::kDown | PadButton::kLeft: sx = -1; sy = 1; break;
    case PadButton::kUp | PadButton::kRight: sx = 1; sy = -1; break;
    case PadButton::kUp | PadButton::kLeft: sx = -1; sy = -1; break;
    // Opposite directions, three at once or none count as no input.
    default: return;
    }
    // The input keeps the full speed on a diagonal, while the movement is reduced: 16 here against
    // 11 in moveX.
    scroll.inputX = sx * speed;
    scroll.inputY = sy * speed;
    if (sx != 0 && sy != 0) {
        scroll.moveX = diagonalPart(scroll.moveX, sx * speed);
        scroll.moveY = diagonalPart(scroll.moveY, sy * speed);
    } else {
        scroll.moveX += sx * speed;
        scroll.moveY += sy * speed;
    }
}

// Tests the chip the leader would reach and either cancels the movement or takes over what that
// chip brings. It does not write the leader's position.
void fieldleader::completeLeaderStep(FieldContext& c) {
    FieldScrollData& scroll = *c.fieldScrollData;
    PlayData& play = *c.playData;
    AtelObject* leader = c.leaderObject();
    if (leader == nullptr) return;
    // Positions wrap at 16 bits: 0x0010 moved by -32 becomes 0xFFF0.
    const int x = (leader->v[atelword::kPosX] + scroll.moveX) & kPositionMask;
    const int y = (leader->v[atelword::kPosY] + scroll.moveY) & kPositionMask;
    // A purely horizontal step has moveY 0 and so looks for a door below, not above.
    const int doorY = (scroll.moveY >= 0 ? y + kChipUnits : y - kChipUnits) & kPositionMask;
    // Row and column are packed in one word: x 0x0280 and y 0x0530 give 0x0502, before the mask.
    // The attributes loaded here must come before the level test and also feed the push at the
    // end.
    c.readTileAttributes(((y & kChipRowBits) | (x >> 8)) & scroll.packedMask[0]);
    c.evalTileShape(x, y);
    // A blocked step leaves early, so the map jump, the door, the priorities and the stored push
    // stay untouched.
    if (fieldcollision::isLevelBlocked(c)) {
        scroll.moveX = scroll.moveY = 0;
        return;
    }
    maproutine::takeMapJumpAt(c, ((y & kChipRowBits) | (x >> 8)) & scroll.packedMask[0]);
    // The door one chip ahead vertically; its attribute is read on its own so
    // the floor below the leader keeps the one just loaded.
    const TileAttributeGrid& doorGrid = c.commonData->attributeGrids[1];
    // An empty grid would make the remainders below divide by zero.
    if (doorGrid.width() > 0 && doorGrid.height() > 0) {
        const int chip = ((doorY & kChipRowBits) | (x >> 8)) & scroll.packedMask[0];
        // Chips beyond the grid wrap around: column 70 in a grid 64 wide reads column 6.
        const int column = (chip & 0xFF) % doorGrid.width();
        const int row = ((chip >> 8) & 0xFF) % doorGrid.height();
        const uint8_t* door = doorGrid.chipAt(column, row);
        if (door != nullptr && fieldtile::isDoor(*door)) {
            c.image->write8(fieldimage::kDoorTileX, static_cast<uint8_t>(column));
            c.image->write8(fieldimage::kDoorTileY, static_cast<uint8_t>(row));
            // Only raises the request; fieldframe::processFieldRequests opens the door when it
            // next runs.
            play.fieldRequest |= kRequestDoor;
        }
    }
    // With levelFree set, the leader keeps the terrain and the priorities of an earlier chip.
    if (scroll.levelFree == 0) {
        c.image->write8(fieldimage::kBattleTerrain, static_cast<uint8_t>(scroll.tileLevel));
        leader->v[atelword::kLowerPriority] = scroll.lowerPriority;
        leader->v[atelword::kUpperPriority] = scroll.upperPriority;
        // Both priorities in one word, upper in the high byte: 3 and 2 give 0x0302.
        leader->v[atelword::kDrawWord] = scroll.upperPriority << 8 | scroll.lowerPriority;
    }
    // Starting again from floorBits drops a moving flag added for an earlier chip; it is set again
    // below if this chip pushes.
    scroll.floorFlags = scroll.floorBits;
    const fieldtile::FloorPush push = fieldtile::floorPushOf(static_cast<uint8_t>(scroll.attributeB));
    // Takes effect at the start of the next moveLeader; a chip without a push stores 0 and ends
    // the drift.
    scroll.pushX = push.x;
    scroll.pushY = push.y;
    if (push.x != 0 || push.y != 0) scroll.floorFlags |= fieldtile::kFloorMoving;
}
