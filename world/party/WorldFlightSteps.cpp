// The steps the steered carriers share (see WorldFlightSteps.h).
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldMath.h"
#include "world/map/WorldScrollLayers.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/party/WorldFlightSteps.h"

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldCarrier.h"
#include "world/party/WorldPartyAddresses.h"
#include "world/party/WorldPlayerAddresses.h"
#include "world/party/WorldPlayerMoves.h"
#include "world/script/WorldScriptRun.h"

namespace worldflight {

namespace {

using namespace worldobj;

// The held buttons that count: the four directions.
constexpr uint32_t kFsHeldDirections = PadButton::kUp | PadButton::kDown | PadButton::kLeft | PadButton::kRight;
// The two buttons whose bits the flight code reads exchanged.
constexpr uint32_t kFsLowBit = 0x01;
constexpr uint32_t kFsHighBit = 0x40;
// The exchange shift is the distance between bit 0 and bit 6: 0x01 << 6 is 0x40 and 0x40 >> 6 is
// 0x01.
constexpr uint32_t kFsExchangeShift = 6;
// The lead step: 2 pixels per step on each moving axis.
constexpr int32_t kFsStep[8][2] = {{0, -2}, {0, 2}, {-2, 0}, {2, 0}, {-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
// Attribute bits 0-1 block, bit 2 marks an event tile.
constexpr uint32_t kFsBlockOrEvent = 0x07;
constexpr uint32_t kFsFullBlock = 0x03;
constexpr uint32_t kFsFootprintBytes = 4;
constexpr uint32_t kFsFeetBytes[2] = {0x2E, 0x2F};
// Layers 1 and 2 scroll with the carrier.
constexpr uint32_t kFsFirstLayer = 1;
constexpr uint32_t kFsLastLayer = 2;
constexpr uint32_t kFsFacingBits = 0x03;
// The plain step: motion type 0 (the tracker arguments go unused).
constexpr int kFsPlainMotion = 0;
constexpr int kFsPlainSpeed = 1;
constexpr int kFsPlainLimit = 3;
constexpr uint32_t kFsTilePixels = 8;

// Takes the address of a velocity word, not its value, and hands on just the low byte: a step of
// -2 (0xFFFE) goes out as 0xFE.
void fsScroll(WorldImpl& w, uint32_t velocity, bool vertical) {
    w.wr8(worldimage::kScratch1, w.rd16(velocity) & 0xFF);
    for (uint32_t layer = kFsFirstLayer; layer <= kFsLastLayer; ++layer) {
        // The layer number is written for each turn but the amount in kScratch1 just once, so the
        // scroll routines must leave that byte intact for the second layer.
        w.wr8(worldimage::kScratch0, layer);
        if (vertical) worldscroll::scrollLayerY(w);
        else worldscroll::scrollLayerX(w);
    }
}

}  // namespace

uint32_t readInput(const WorldImpl& w) {
    const VirtualController& pad = currentVirtualController();
    // Held buttons other than directions are masked out here. The menu buttons join before the
    // exchange, so their bits 0 and 6 change places too.
    uint32_t b = pad.getPressed() | (pad.getHeld() & kFsHeldDirections) | static_cast<uint32_t>(w.menuButtons);
    const uint32_t low = b & kFsLowBit;
    const uint32_t high = b & kFsHighBit;
    // Both bits are cleared before they go back crosswise; otherwise a lone 0x01 would come out as
    // 0x41 instead of 0x40.
    b &= ~(kFsLowBit | kFsHighBit);
    return b | (low << kFsExchangeShift) | (high >> kFsExchangeShift);
}

int32_t directionOf(uint32_t b) {
    const bool up = (b & PadButton::kUp) != 0;
    const bool down = (b & PadButton::kDown) != 0;
    const bool left = (b & PadButton::kLeft) != 0;
    const bool right = (b & PadButton::kRight) != 0;
    // A single-direction test would also match a diagonal, so pairs come first. Opposites are
    // settled by order: up with down gives up, and up, down and left together give up-left.
    if (up && left) return kUpLeft;
    if (up && right) return kUpRight;
    if (down && left) return kDownLeft;
    if (down && right) return kDownRight;
    if (up) return kUp;
    if (down) return kDown;
    if (left) return kLeft;
    if (right) return kRight;
    return kNone;
}

// The range check keeps kNone (-1) from indexing the table and turns it into a step of 0.
int32_t stepX(int32_t direction) { return direction >= 0 && direction < 8 ? kFsStep[direction][0] : 0; }
int32_t stepY(int32_t direction) { return direction >= 0 && direction < 8 ? kFsStep[direction][1] : 0; }

void probeAt(WorldImpl& w, uint32_t x, uint32_t y) {
    w.wr16(worldimage::kPointX, x & 0xFFFF);
    w.wr16(worldimage::kPointY, y & 0xFFFF);
    worldplayer::readFootprintAttributes(w);
    worldcarrier::probeFeetTiles(w);
}

// The target is wrapped before it is read back, so the point probed is the same one atProbePoint
// later compares with.
void probeAhead(WorldImpl& w) {
    worldplayer::setNextGridTarget(w);
    worldmove::wrapGridTarget(w);
    probeAt(w, w.rd16(w.objectField(kTargetX)), w.rd16(w.objectField(kTargetY)));
}

bool probeBytesClear(const WorldImpl& w) {
    uint32_t any = 0;
    for (uint32_t k = 0; k < kFsFootprintBytes; ++k) any |= w.rd8(w.objectField(kTileAttr + k));
    for (uint32_t field : kFsFeetBytes) any |= w.rd8(w.objectField(field));
    return (any & kFsBlockOrEvent) == 0;
}

// Both bits must be set in the same byte: 0x01 in one tile and 0x02 in another do not block,
// though their OR would be 0x03. The feet bytes are not consulted.
bool aheadBlocked(const WorldImpl& w) {
    for (uint32_t k = 0; k < kFsFootprintBytes; ++k) {
        if ((w.rd8(w.objectField(kTileAttr + k)) & kFsFullBlock) == kFsFullBlock) return true;
    }
    return false;
}

// The velocity is read after the move, so scrolling and the kept step use whatever moveObject
// leaves there. Fractions are not passed on.
void stepAndScroll(WorldImpl& w, int mode, int speed, int limit) {
    worldmove::moveObject(w, mode, speed, limit);
    worldmove::wrapObjectPosition(w);
    fsScroll(w, w.objectField(kVelX), false);
    fsScroll(w, w.objectField(kVelY), true);
    w.wr16(worldplayer::kLastStepX, w.rd16(w.objectField(kVelX)));
    w.wr16(worldplayer::kLastStepY, w.rd16(w.objectField(kVelY)));
    worldscript::runAnimationScript(w);
}

// Compares whole pixels for equality and ignores fractions, so a step that jumps over the point
// never matches: by twos, 100 reaches 108, but 101 goes from 107 to 109.
bool atProbePoint(const WorldImpl& w) {
    return w.rd16(w.objectField(kPosX)) == w.rd16(w.objectField(kTargetX)) &&
           w.rd16(w.objectField(kPosY)) == w.rd16(w.objectField(kTargetY));
}

void probeHere(WorldImpl& w) { probeAt(w, w.rd16(w.objectField(kPosX)), w.rd16(w.objectField(kPosY))); }

void setState(WorldImpl& w, uint32_t state) { w.wr8(w.objectField(kState), state); }
uint32_t age(const WorldImpl& w) { return w.rd16(w.objectField(kAge)); }
// Read from a fixed address, so the result does not depend on which object is current.
uint32_t secondStatus(const WorldImpl& w) { return w.rd8(worldparty::kSecondStatus); }

void clearVelocities(WorldImpl& w) {
    w.wr16(w.objectField(kVelXFraction), 0);
    w.wr16(w.objectField(kVelX), 0);
    w.wr16(w.objectField(kVelYFraction), 0);
    w.wr16(w.objectField(kVelY), 0);
}

void clearFractions(WorldImpl& w) {
    w.wr16(w.objectField(kPosXFraction), 0);
    w.wr16(w.objectField(kPosYFraction), 0);
}

// Unlike stepAndScroll, this leaves the layers, the kept last step and the animation script alone.
void move(WorldImpl& w) {
    worldmove::moveObject(w, kFsPlainMotion, kFsPlainSpeed, kFsPlainLimit);
    worldmove::wrapObjectPosition(w);
}

void setAnimation(WorldImpl& w, uint32_t n) {
    // The animation number travels in the length register, cut to a byte, and must be there before
    // the call.
    w.lengthReg() = static_cast<int32_t>(n & 0xFF);
    worldscript::startObjectAnimation(w);
}

void setFacingBits(WorldImpl& w, uint32_t facing) {
    const uint32_t at = worldstart::kEntryFacing;
    // With 0x86 stored and facing 1, the byte becomes 0x85.
    w.wr8(at, (w.rd8(at) & ~kFsFacingBits) | (facing & kFsFacingBits));
}

void setActionIcon(WorldImpl& w, bool on) {
    // Without a game work attached the request is dropped silently.
    if (w.gameWork != nullptr) w.gameWork->commonData.worldActionIcon() = on ? 1 : 0;
}

bool tileInRectangle(WorldImpl& w, uint32_t x, uint32_t y, uint32_t rowFirst, uint32_t rowEnd, uint32_t columnFirst,
                     uint32_t columnEnd) {
    // Tile numbers are cut to a byte, so x = 2048 (tile 256) counts as tile 0. Scratch bytes 0 to
    // 5 are overwritten, so callers cannot keep values there.
    w.wr8(worldimage::kScratch0, (x / kFsTilePixels) & 0xFF);
    w.wr8(worldimage::kScratch1, (y / kFsTilePixels) & 0xFF);
    w.wr8(worldimage::kScratch2, rowFirst);
    w.wr8(worldimage::kScratch3, rowEnd);
    w.wr8(worldimage::kScratch4, columnFirst);
    w.wr8(worldimage::kScratch5, columnEnd);
    worldmath::rectOutcode(w);
    return w.rd8(worldimage::kScratch6) == 0;
}

}  // namespace worldflight
