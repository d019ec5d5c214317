// The player object's behaviour: by transport mode it walks on foot (the
// walking state machine: set-up, input, one 8-pixel grid step at a time,
// blocking on the tile attributes, event tiles, the leader trail), rides a
// vehicle, walks up to one or steps off it. Under event control it runs the
// script an event hands it instead.
#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/WorldStartAddresses.h"
#include "world/map/WorldScrollLayers.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/party/WorldLeaving.h"
#include "world/party/WorldPlayerAddresses.h"
#include "world/party/WorldPlayerMoves.h"
#include "world/script/WorldScriptAddresses.h"
#include "world/script/WorldScriptRun.h"

namespace {

using namespace worldobj;
using namespace worldplayer;
using namespace worldimage;

// First party member's byte: bit 7 set when the party is empty.
constexpr uint32_t kPlNoParty = 0x80;
// The leader's party slot.
constexpr uint32_t kPlLeaderSlot = 0;
// Transport modes (the low 7 bits of the riding byte).
enum PlTransport : uint32_t {
    kPlOnFoot = 0,
    kPlStill = 1,
    kPlRidingA = 2,
    kPlRidingC = 3,
    kPlToVehicle = 4,
    kPlOffVehicle = 5,
};
// The vehicle choice byte: record A or record C.
constexpr uint32_t kPlVehicleA = 2;
constexpr uint32_t kPlVehicleC = 3;
// Walking steps: state + 4 x the control selector.
constexpr uint32_t kPlStatesPerControl = 4;
enum PlStep : uint32_t {
    kPlSetUp = 0,
    kPlInput = 1,
    kPlMoving = 2,
    kPlEventWait = 4,
    kPlEventRun = 5,
};
// Under event control the state byte holds 1 (running) and 2 (done), read
// as steps 5 and 6.
constexpr uint32_t kPlEventRunState = 1;
constexpr uint32_t kPlEventDoneState = 2;
// Sprite attributes of the player: palette 4 at priority 2, or 3 (above the
// map's foreground) on the map that has one over the whole world.
constexpr uint32_t kPlSpriteAttr = 0xA8;
constexpr uint32_t kPlSpriteAttrAbove = 0xB8;
constexpr uint32_t kPlAboveMap = 501;
// Facing: low bits the direction, bit 7 set while walking.
constexpr uint32_t kPlWalkingBit = 0x80;
constexpr uint32_t kPlFacingMask = 0x03;
enum PlDirection : int32_t {
    kPlUp = 0,
    kPlDown = 1,
    kPlLeft = 2,
    kPlRight = 3,
    kPlUpLeft = 4,
    kPlUpRight = 5,
    kPlDownLeft = 6,
    kPlDownRight = 7,
};
// Button bits the walking reads: the held directions join the pressed word.
constexpr uint32_t kPlHeldDirections = PadButton::kUp | PadButton::kDown | PadButton::kLeft | PadButton::kRight;
constexpr uint32_t kPlSelect = 0x04;
constexpr uint32_t kPlMinimapButtons = kPlSelect | PadButton::kR | PadButton::kL;
// The active entrance word: bit 15 set when there is none.
constexpr uint32_t kPlNoEntrance = 0x8000;
// After 240 still steps the idle animation starts once; the counter then
// stays at 0xFE.
constexpr uint32_t kPlIdleAnimationStep = 0xF0;
constexpr uint32_t kPlIdleHeld = 0xFE;
constexpr uint32_t kPlIdleAnimation = 0xA2;
// Tile attribute bits 0 and 1 block walking.
constexpr uint32_t kPlBlocking = 0x03;
// Event-tile bits of the entrance check: on or next to an event tile.
constexpr uint32_t kPlNearEvent = 0x03;
constexpr uint32_t kPlNearEventStill = 0x02;
// World 0's one grid point whose event tile lies 8 pixels lower as well.
constexpr int32_t kPlDeepWorld = 0;
constexpr uint32_t kPlDeepX = 480;
constexpr uint32_t kPlDeepY = 248;
constexpr uint32_t kPlDeepProbeY = 256;
// Tiles are 8 pixels; velocities of one pixel a step.
constexpr uint32_t kPlTilePixels = 8;
constexpr uint32_t kPlMinusOne = 0xFFFF;
constexpr uint32_t kPlSignBit = 0x8000;
// The player's step and its tracker arguments.
constexpr int kPlStepType = 1;
constexpr int kPlVehicleStepType = 0;
constexpr int kPlSpeed = 1;
constexpr int kPlLimit = 3;
// The party scripts' bank.
constexpr uint32_t kPlScriptBank = 1;

void plClearVelocities(WorldImpl& w) {
    w.wr16(w.objectField(kVelXFraction), 0);
    w.wr16(w.objectField(kVelX), 0);
    w.wr16(w.objectField(kVelYFraction), 0);
    w.wr16(w.objectField(kVelY), 0);
}

// The first party member's figure: its id in byte 0x2E000, then the stand
// or walk animation by facing.
void plStandAsLeader(WorldImpl& w) {
    w.wr8(kScratch0, w.rd8(kPartySpriteSlots));
    worldplayer::startStandAnimation(w);
}

void plWalkAsLeader(WorldImpl& w) {
    w.wr8(kScratch0, w.rd8(kPartySpriteSlots));
    worldplayer::startWalkAnimation(w);
}

// The footprint at (x, y) into the player's four attribute bytes.
void plFootprintAt(WorldImpl& w, uint32_t x, uint32_t y) {
    w.wr16(kPointX, x & 0xFFFF);
    w.wr16(kPointY, y & 0xFFFF);
    worldplayer::readFootprintAttributes(w);
}

bool plBlockedAt(WorldImpl& w, uint32_t x, uint32_t y) {
    plFootprintAt(w, x, y);
    return ((w.rd8(w.objectField(kTileAttr)) | w.rd8(w.objectField(kFootprintUpperRight))) & kPlBlocking) != 0;
}

// The player's pixel and tile position from its integer position.
void plPublishPosition(WorldImpl& w) {
    const uint32_t x = w.rd16(w.objectField(kPosX));
    const uint32_t y = w.rd16(w.objectField(kPosY));
    w.wr16(kPlayerPixelX, x);
    w.wr16(kPlayerPixelY, y);
    w.wr8(worldstart::kEntryColumn, (x / kPlTilePixels) & 0xFF);
    w.wr8(worldstart::kEntryRow, (y / kPlTilePixels) & 0xFF);
}

// Layers 1 and 2 scroll by the low byte of an integer velocity.
constexpr uint32_t kPlFirstScrolledLayer = 1;
constexpr uint32_t kPlLastScrolledLayer = 2;

void plScrollLayers(WorldImpl& w, uint32_t velocity, bool vertical) {
    w.wr8(kScratch1, w.rd16(velocity) & 0xFF);
    for (uint32_t layer = kPlFirstScrolledLayer; layer <= kPlLastScrolledLayer; ++layer) {
        w.wr8(kScratch0, layer);
        if (vertical) worldscroll::scrollLayerY(w);
        else worldscroll::scrollLayerX(w);
    }
}

void plSetUp(WorldImpl& w) {
    w.wr8(w.objectField(kState), kPlInput);
    w.wr8(w.objectField(kSpriteAttr), w.rd16(kMapNumber) == kPlAboveMap ? kPlSpriteAttrAbove : kPlSpriteAttr);
    w.wr16(w.objectField(kSpriteWord), 0);
    const uint32_t x = w.rd16(kPlayerPixelX);
    const uint32_t y = w.rd16(kPlayerPixelY);
    w.wr16(w.objectField(kPosX), x);
    w.wr16(w.objectField(kPosY), y);
    plClearVelocities(w);
    w.wr8(worldstart::kEntryColumn, (x / kPlTilePixels) & 0xFF);
    w.wr8(worldstart::kEntryRow, (y / kPlTilePixels) & 0xFF);
    w.wr8(w.objectField(kStepParity), 0);
    w.wr8(w.objectField(kFacing), w.rd8(worldstart::kEntryFacing) & kPlFacingMask);
    w.wr8(kTrailIndex, 0);
    worldplayer::resetTrail(w);
    plStandAsLeader(w);
    plFootprintAt(w, x, y);
    if (worldplayer::isOnEventTile(w)) w.wr8(worldstart::kEntranceCheck, w.rd8(worldstart::kEntranceCheck) | kPlNearEvent);
}

// A still step: the stand animation, or once after 240 steps the idle one.
void plIdle(WorldImpl& w) {
    const uint32_t facing = w.objectField(kFacing);
    w.wr8(facing, w.rd8(facing) & ~kPlWalkingBit);
    const uint32_t count = w.rd8(kIdleCounter);
    if (count != kPlIdleHeld) {
        if (count + 1 >= kPlIdleAnimationStep) {
            w.wr8(kIdleCounter, kPlIdleHeld);
            w.lengthReg() = static_cast<int32_t>(kPlIdleAnimation);
            worldscript::startObjectAnimation(w);
        } else {
            w.wr8(kIdleCounter, count + 1);
            plStandAsLeader(w);
        }
    }
    worldscript::runAnimationScript(w);
}

// Walking stops against a wall: standing, no velocity, the footprint here.
void plStop(WorldImpl& w) {
    const uint32_t facing = w.objectField(kFacing);
    w.wr8(facing, w.rd8(facing) & ~kPlWalkingBit);
    plClearVelocities(w);
    plFootprintAt(w, w.rd16(w.objectField(kPosX)), w.rd16(w.objectField(kPosY)));
    plStandAsLeader(w);
    worldscript::runAnimationScript(w);
}

// The walk direction of the button word, or -1 for none.
int32_t plDirection(uint32_t b) {
    const bool left = (b & PadButton::kLeft) != 0;
    const bool right = (b & PadButton::kRight) != 0;
    if (b & PadButton::kUp) return left ? kPlUpLeft : right ? kPlUpRight : kPlUp;
    if (b & PadButton::kDown) return left ? kPlDownLeft : right ? kPlDownRight : kPlDown;
    if (left) return kPlLeft;
    if (right) return kPlRight;
    return -1;
}

// The facing a walk in direction d keeps or takes; the walk animation
// restarts whenever the facing is written.
void plFace(WorldImpl& w, int32_t d) {
    const uint32_t at = w.objectField(kFacing);
    const uint32_t facing = w.rd8(at);
    uint32_t wanted;
    if (d < kPlUpLeft) {
        wanted = kPlWalkingBit | static_cast<uint32_t>(d);
        if (facing == wanted) return;
    } else {
        const bool leftward = d == kPlUpLeft || d == kPlDownLeft;
        if (facing == (kPlWalkingBit | (leftward ? kPlLeft : kPlRight))) return;
        wanted = kPlWalkingBit | (d <= kPlUpRight ? kPlUp : kPlDown);
    }
    w.wr8(at, wanted);
    plWalkAsLeader(w);
}

// True when the blocking tests let the grid step start (a diagonal may lose
// its X or Y part here).
bool plClearToStep(WorldImpl& w, int32_t d) {
    const uint32_t cx = w.rd16(w.objectField(kPosX));
    const uint32_t cy = w.rd16(w.objectField(kPosY));
    const uint32_t tx = w.rd16(w.objectField(kTargetX));
    const uint32_t ty = w.rd16(w.objectField(kTargetY));
    if (d < kPlUpLeft) return !plBlockedAt(w, tx, ty);
    const bool blockedX = plBlockedAt(w, tx, cy);
    const bool blockedY = plBlockedAt(w, cx, ty);
    bool dropX = false;
    bool dropY = false;
    if (blockedX && blockedY) return false;
    if (blockedY) {
        dropY = true;
    } else if (blockedX) {
        dropX = true;
    } else if (plBlockedAt(w, tx, ty)) {
        const uint32_t facing = w.rd8(w.objectField(kFacing)) & kPlFacingMask;
        if (facing == kPlLeft || facing == kPlRight) dropY = true;
        else dropX = true;
    }
    if (dropY) {
        w.wr16(w.objectField(kVelY), 0);
        w.wr16(w.objectField(kTargetY), cy);
    }
    if (dropX) {
        w.wr16(w.objectField(kVelX), 0);
        w.wr16(w.objectField(kTargetX), cx);
    }
    return true;
}

// Step 1: the buttons. False when the player stays (idle, a mode change or
// a wall), true when a grid step starts.
bool plInput(WorldImpl& w) {
    const VirtualController& pad = currentVirtualController();
    const uint32_t b = pad.getPressed() | (pad.getHeld() & kPlHeldDirections) | static_cast<uint32_t>(w.menuButtons);
    int32_t d = -1;
    if ((b & PadButton::kDecide) != 0 && (w.rd16(worldstart::kActiveEntrance) & kPlNoEntrance) == 0) {
        w.wr8(kWorldMode, kWorldModeEntrance);
    } else if ((b & PadButton::kY) != 0) {
        w.wr8(kWorldMode, kWorldModeMenu);
        w.directPage() = 0;
    } else if ((b & kPlMinimapButtons) != 0) {
        w.wr8(kWorldMode, kWorldModeMinimap);
    } else {
        d = plDirection(b);  // none for no buttons, or X alone
    }
    if (d < 0) {
        plIdle(w);
        return false;
    }
    w.walkDirection = d;
    const bool up = d == kPlUp || d == kPlUpLeft || d == kPlUpRight;
    const bool down = d == kPlDown || d == kPlDownLeft || d == kPlDownRight;
    const bool left = d == kPlLeft || d == kPlUpLeft || d == kPlDownLeft;
    const bool right = d == kPlRight || d == kPlUpRight || d == kPlDownRight;
    w.wr16(w.objectField(kVelY), up ? kPlMinusOne : down ? 1 : 0);
    w.wr16(w.objectField(kVelX), left ? kPlMinusOne : right ? 1 : 0);
    plFace(w, d);
    w.wr8(kIdleCounter, 0);
    worldplayer::setNextGridTarget(w);
    worldmove::wrapGridTarget(w);
    if (!plClearToStep(w, d)) {
        plStop(w);
        return false;
    }
    w.wr8(kStepStarted, 0);
    w.wr8(w.objectField(kState), kPlMoving);
    return true;
}

bool plArrived(int32_t d, uint32_t x, uint32_t y, uint32_t tx, uint32_t ty) {
    switch (d) {
    case kPlUp: return y <= ty;
    case kPlDown: return y >= ty;
    case kPlLeft: return x <= tx;
    case kPlRight: return x >= tx;
    case kPlUpLeft: return y <= ty && x <= tx;
    case kPlUpRight: return y <= ty && x >= tx;
    case kPlDownLeft: return y >= ty && x <= tx;
    default: return y >= ty && x >= tx;
    }
}

// At a grid point: the trail, then the event-tile bits for the entrance
// check (on an event tile, or next to one).
void plArrive(WorldImpl& w) {
    w.argX() = static_cast<int32_t>(w.currentObject());
    worldplayer::pushTrail(w);
    w.wr8(w.objectField(kState), kPlInput);
    w.probePending = 0;
    const uint32_t check = worldstart::kEntranceCheck;
    if (worldplayer::isOnEventTile(w)) {
        if (w.worldIndex == kPlDeepWorld && w.rd16(w.objectField(kTargetX)) == kPlDeepX &&
            w.rd16(w.objectField(kTargetY)) == kPlDeepY) {
            w.probeX = static_cast<int32_t>(kPlDeepX);
            w.probeY = static_cast<int32_t>(kPlDeepProbeY);
            plFootprintAt(w, kPlDeepX, kPlDeepProbeY);
            if (!worldplayer::isOnEventTile(w)) {
                w.wr8(check, w.rd8(check) & ~kPlNearEventStill);
                return;
            }
            w.probePending = 1;
        }
        w.wr8(check, w.rd8(check) | kPlNearEvent);
        return;
    }
    for (int direction = 0; direction < 4; ++direction) {
        if (worldplayer::probeNeighbour(w, direction)) {
            w.wr8(check, w.rd8(check) | kPlNearEvent);
            return;
        }
    }
    w.wr8(check, w.rd8(check) & ~kPlNearEventStill);
}

// Step 2: one pixel towards the grid target, the layers with it.
void plMove(WorldImpl& w) {
    worldmove::moveObject(w, kPlStepType, kPlSpeed, kPlLimit);
    worldmove::wrapObjectPosition(w);
    plScrollLayers(w, w.objectField(kVelX), false);
    plScrollLayers(w, w.objectField(kVelY), true);
    w.wr16(kLastStepX, w.rd16(w.objectField(kVelX)));
    w.wr16(kLastStepY, w.rd16(w.objectField(kVelY)));
    worldscript::runAnimationScript(w);
    plPublishPosition(w);
    if (plArrived(w.walkDirection, w.rd16(w.objectField(kPosX)), w.rd16(w.objectField(kPosY)), w.rd16(w.objectField(kTargetX)),
                  w.rd16(w.objectField(kTargetY)))) {
        plArrive(w);
    }
}

// Steps 4 and 5: the script an event hands the player.
void plEventWait(WorldImpl& w) {
    const uint32_t script = w.rd16(worldstart::kEventControlWords);
    if (script == 0) return;
    w.wr16(w.objectField(kScriptAddress), script);
    w.wr8(w.objectField(kScriptBank), kPlScriptBank);
    w.wr8(w.objectField(kStepCounter), 0);
    w.wr8(w.objectField(kState), kPlEventRunState);
    worldscript::runObjectScript(w);
    plFootprintAt(w, w.rd16(w.objectField(kPosX)), w.rd16(w.objectField(kPosY)));
}

void plEventRun(WorldImpl& w) {
    worldscript::runObjectScript(w);
    if (w.carry()) w.wr8(w.objectField(kState), kPlEventDoneState);
    w.wr16(kPlayerPixelX, w.rd16(w.objectField(kPosX)));
    w.wr16(kPlayerPixelY, w.rd16(w.objectField(kPosY)));
}

// One step towards the vehicle, with the layers following one axis.
void plVehicleStep(WorldImpl& w, bool vertical) {
    worldmove::moveObject(w, kPlVehicleStepType, kPlSpeed, kPlLimit);
    worldmove::wrapObjectPosition(w);
    plPublishPosition(w);
    plScrollLayers(w, w.objectField(vertical ? kVelY : kVelX), vertical);
    w.wr16(kLastStepX, w.rd16(w.objectField(kVelX)));
    w.wr16(kLastStepY, w.rd16(w.objectField(kVelY)));
}

// Heads along one axis towards the target: velocity -1 or +1 and the
// facing that goes with it (nothing when already there).
void plHeadFor(WorldImpl& w, uint32_t position, uint32_t target, uint32_t velocity, uint32_t less, uint32_t more) {
    const uint32_t diff = (w.rd16(w.objectField(target)) - w.rd16(w.objectField(position))) & 0xFFFF;
    if (diff == 0) return;
    const bool negative = (diff & kPlSignBit) != 0;
    w.wr16(w.objectField(velocity), negative ? kPlMinusOne : 1);
    w.wr8(w.objectField(kFacing), kPlWalkingBit | (negative ? less : more));
}

uint32_t plVehicleStatus(uint32_t choice) {
    if (choice == kPlVehicleA) return kCarrierFlags;
    if (choice == kPlVehicleC) return kVehicleCStatus;
    return 0;
}

}  // namespace

void worldplayer::playerBehaviour(WorldImpl& w) {
    if ((w.rd8(kPartySpriteSlots) & kPlNoParty) != 0) {
        w.setCarry(false);
        return;
    }
    if (w.rd8(kRidingState) != w.rd8(kLastTransportMode)) w.wr8(w.objectField(kState), 0);
    if (w.rd8(kProbeRequest) != w.rd8(kLastControl)) w.wr8(w.objectField(kState), 0);
    const uint32_t transport = w.rd8(kRidingState) & kTransportMask;
    if (transport != kPlOffVehicle) worldleave::clearCountOff(w, kPlLeaderSlot);
    switch (transport) {
    case kPlOnFoot: worldplayer::walkPlayer(w); break;
    case kPlRidingA:
        w.wr16(kPlayerPixelX, w.rd16(kVehiclePixelX));
        w.wr16(kPlayerPixelY, w.rd16(kVehiclePixelY));
        break;
    case kPlRidingC:
        w.wr16(kPlayerPixelX, w.rd16(kVehicleCX));
        w.wr16(kPlayerPixelY, w.rd16(kVehicleCY));
        break;
    case kPlToVehicle: worldplayer::walkToVehicle(w); break;
    case kPlOffVehicle: worldplayer::leaveVehicle(w); break;
    default: break;  // kPlStill and the modes above 5 do nothing
    }
    // The player's object never ends, whatever its script or step left.
    w.setCarry(false);
}

void worldplayer::walkPlayer(WorldImpl& w) {
    const uint32_t mode = w.rd8(kWorldMode);
    if (mode != kWorldModeLoaded && mode != kWorldModeWalk) {
        plStandAsLeader(w);
        w.wr8(kIdleCounter, 0);
        worldscript::runAnimationScript(w);
        return;
    }
    const uint32_t step = w.rd8(w.objectField(kState)) + kPlStatesPerControl * w.rd8(kProbeRequest);
    switch (step) {
    case kPlSetUp:
        plSetUp(w);
        [[fallthrough]];
    case kPlInput:
        if (mode != kWorldModeWalk) {
            worldscript::runAnimationScript(w);
            return;
        }
        if (plInput(w)) plMove(w);
        return;
    case kPlMoving: plMove(w); return;
    case kPlEventWait: plEventWait(w); return;
    case kPlEventRun: plEventRun(w); return;
    default: return;
    }
}

void worldplayer::walkToVehicle(WorldImpl& w) {
    const uint32_t state = w.objectField(kState);
    const uint32_t choice = w.rd8(kVehicleChoice);
    switch (w.rd8(state)) {
    case 0:
        if (choice == kPlVehicleA) {
            w.wr16(w.objectField(kTargetX), w.rd16(kVehiclePixelX));
            w.wr16(w.objectField(kTargetY), w.rd16(kVehiclePixelY));
        } else if (choice == kPlVehicleC) {
            w.wr16(w.objectField(kTargetX), w.rd16(kVehicleCX));
            w.wr16(w.objectField(kTargetY), w.rd16(kVehicleCY));
        }
        plClearVelocities(w);
        plHeadFor(w, kPosY, kTargetY, kVelY, kPlUp, kPlDown);
        w.wr8(state, 1);
        plWalkAsLeader(w);
        [[fallthrough]];
    case 1:
        plVehicleStep(w, true);
        if (w.rd16(w.objectField(kPosY)) == w.rd16(w.objectField(kTargetY))) {
            plClearVelocities(w);
            plHeadFor(w, kPosX, kTargetX, kVelX, kPlLeft, kPlRight);
            w.wr8(state, 2);
            plWalkAsLeader(w);
        }
        break;
    case 2:
        plVehicleStep(w, false);
        if (w.rd16(w.objectField(kPosX)) == w.rd16(w.objectField(kTargetX))) {
            w.wr8(state, 3);
            const uint32_t status = plVehicleStatus(choice);
            if (status != 0) w.wr8(status, (w.rd8(status) + 1) & 0xFF);
        }
        break;
    default: return;  // aboard: not even the animation runs
    }
    worldscript::runAnimationScript(w);
}

void worldplayer::leaveVehicle(WorldImpl& w) {
    const uint32_t choice = w.rd8(kVehicleChoice);
    const uint32_t status = plVehicleStatus(choice);
    if (status == 0) return;
    const uint32_t fromX = choice == kPlVehicleA ? kVehiclePixelX : kVehicleCX;
    const uint32_t fromY = choice == kPlVehicleA ? kVehiclePixelY : kVehicleCY;
    w.wr8(w.objectField(kState), 0);
    w.wr16(w.objectField(kPosX), w.rd16(fromX));
    w.wr16(kPlayerPixelX, w.rd16(fromX));
    w.wr16(w.objectField(kPosY), w.rd16(fromY));
    w.wr16(kPlayerPixelY, w.rd16(fromY));
    // The riding state stays "leaving" until every member is off, so this
    // runs on every step until then: the leader counts itself off once.
    worldleave::countOff(w, kPlLeaderSlot, status);
    w.wr8(w.objectField(kStepParity), 0);
    w.wr8(worldstart::kEntryFacing, kPlDown);
    w.wr8(worldstart::kEntryColumn, (w.rd16(kPlayerPixelX) / kPlTilePixels) & 0xFF);
    w.wr8(worldstart::kEntryRow, (w.rd16(kPlayerPixelY) / kPlTilePixels) & 0xFF);
}
