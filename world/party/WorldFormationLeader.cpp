// The second carrier object's lead figure and its extra sprite: grounded at
// the anchor, rising 24 pixels over 48 steps once the party is aboard,
// steered by the player in eight directions at 2 pixels a step with the
// map scrolling along, and set down again (49 steps) over open ground.
#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldCarrier.h"
#include "world/party/WorldCarrierAddresses.h"
#include "world/party/WorldFlightSteps.h"
#include "world/party/WorldFormation.h"
#include "world/party/WorldPartyAddresses.h"
#include "world/party/WorldPlayerAddresses.h"
#include "world/party/WorldPlayerMoves.h"
#include "world/script/WorldScriptAddresses.h"
#include "world/script/WorldScriptRun.h"

namespace {

using namespace worldobj;
using namespace worldcarrier;
namespace wf = worldflight;

enum FlState : uint32_t {
    kFlStart = 0,
    kFlGrounded = 1,
    kFlRising = 2,
    kFlRaised = 3,
    kFlStep = 4,
    kFlSettingDown = 5,
};
constexpr uint32_t kFlStateMask = 0x7F;
// Riding state 3: the party is aboard the second object.
constexpr uint32_t kFlRidingMask = 0x7F;
constexpr uint32_t kFlRidingSecond = 3;
// Sprite attributes: grounded below the map's foreground, raised above it.
constexpr uint32_t kFlGroundedAttr = 0xA8;
constexpr uint32_t kFlRaisedAttr = 0xB8;
// Animations: standing, rising or setting down, and by facing while raised
// (up, down, left, right).
constexpr uint32_t kFlStandAnimation = 36;
constexpr uint32_t kFlMoveAnimation = 41;
constexpr uint32_t kFlFacingAnimations[4] = {38, 37, 39, 40};
constexpr uint32_t kFlRaisedAnimation = 37;
constexpr uint32_t kFlFacingDown = 1;
// Rising takes 48 steps, setting down 49; the priority changes on the way.
constexpr uint32_t kFlRiseSteps = 48;
constexpr uint32_t kFlSetDownSteps = 49;
constexpr uint32_t kFlRaiseAttrAt = 8;
constexpr uint32_t kFlLowerAttrAt = 32;
constexpr uint32_t kFlHalfPixel = 0x8000;
constexpr uint32_t kFlMinusOne = 0xFFFF;
constexpr uint32_t kFlHeight = 24;
// Steps of the steered figure: the steering motion, speed 2, limit 3.
constexpr int kFlSteerMotion = 1;
constexpr int kFlSteerSpeed = 2;
constexpr int kFlSteerLimit = 3;
// The pad's 0x01 button (bit 0x40 after the exchange) opens the menu.
constexpr uint32_t kFlMenuButton = 0x40;
// The last straight direction as its pad bit, by direction 0..3.
constexpr int32_t kFlStraightBits[4] = {0x800, 0x400, 0x200, 0x100};
// The figures are never set down over the tiles of columns 0..13, rows
// 0..51 (end bounds exclusive).
constexpr uint32_t kFlNoSetDownRowFirst = 0x00;
constexpr uint32_t kFlNoSetDownRowEnd = 0x34;
constexpr uint32_t kFlNoSetDownColumnFirst = 0x00;
constexpr uint32_t kFlNoSetDownColumnEnd = 0x0E;
// The lead extra sprite by selector: Y offset from the anchor, animation.
constexpr int32_t kFlExtraOffsetY[2] = {-24, 24};
constexpr uint32_t kFlExtraAnimation[2] = {78, 31};
constexpr uint32_t kFlExtraGroundedAttr = 0xA0;
constexpr uint32_t kFlExtraRaisedAttr = 0xB0;

void flAddY(WorldImpl& w, uint32_t delta) {
    const uint32_t y = w.objectField(kPosY);
    w.wr16(y, (w.rd16(y) + delta) & 0xFFFF);
}

void flStart(WorldImpl& w) {
    w.wr16(w.objectField(kPosX), w.rd16(worldparty::kSecondX));
    w.wr16(w.objectField(kPosY), w.rd16(worldparty::kSecondY));
    wf::clearFractions(w);
    w.wr8(w.objectField(kFacing), kFlFacingDown);
    w.wr8(w.objectField(kPrevFacing), kFlFacingDown);
    const bool raised = (wf::secondStatus(w) & kSecondRaised) != 0;
    wf::setState(w, raised ? kFlRaised : kFlGrounded);
    w.wr8(w.objectField(kSpriteAttr), raised ? kFlRaisedAttr : kFlGroundedAttr);
    w.wr8(kExtraSelector, raised ? 1 : 0);
    wf::setAnimation(w, raised ? kFlRaisedAnimation : kFlStandAnimation);
    worldscript::runAnimationScript(w);
}

bool flGrounded(WorldImpl& w) {
    if ((w.rd8(worldparty::kRidingByte) & kFlRidingMask) != kFlRidingSecond) {
        worldscript::runAnimationScript(w);
        return false;
    }
    w.wr8(worldparty::kSecondStatus, wf::secondStatus(w) | kSecondRaised);
    wf::setState(w, kFlRising);
    wf::probeHere(w);
    w.wr16(w.objectField(kVelYFraction), kFlHalfPixel);
    w.wr16(w.objectField(kVelY), kFlMinusOne);
    w.wr16(w.objectField(kVelXFraction), 0);
    w.wr16(w.objectField(kVelX), 0);
    w.wr16(w.objectField(kAge), 0);
    wf::setAnimation(w, kFlMoveAnimation);
    return true;
}

bool flRising(WorldImpl& w) {
    if (wf::age(w) == kFlRaiseAttrAt) w.wr8(w.objectField(kSpriteAttr), kFlRaisedAttr);
    if (wf::age(w) < kFlRiseSteps) {
        wf::move(w);
        worldscript::runAnimationScript(w);
        return false;
    }
    wf::setState(w, kFlRaised);
    w.wr8(kExtraSelector, 1);
    flAddY(w, kFlHeight);
    wf::clearVelocities(w);
    w.wr16(w.objectField(kAge), 0);
    w.walkDirection = wf::kDown;
    wf::setAnimation(w, kFlRaisedAnimation);
    wf::setFacingBits(w, w.rd8(w.objectField(kFacing)));
    return true;
}

// The ground under the figures lets them set down: no blocking or event
// bit probed, not on an event tile and not next to the parked carrier.
bool flGroundOpen(WorldImpl& w) {
    if (!wf::probeBytesClear(w) || worldplayer::isOnEventTile(w)) return false;
    w.wr16(worldimage::kPointX, w.rd16(worldparty::kSecondX));
    w.wr16(worldimage::kPointY, w.rd16(worldparty::kSecondY));
    w.wr16(worldimage::kLayoutPointer, worldparty::kNearSecondExtents);
    w.wr8(worldimage::kLayoutPointer + 2, worldparty::kExtentBank);
    testNearParkedCarrier(w);
    return !w.carry();
}

void flStartSetDown(WorldImpl& w) {
    wf::clearVelocities(w);
    w.wr16(w.objectField(kVelYFraction), kFlHalfPixel);
    w.wr16(w.objectField(kAge), 0);
    flAddY(w, 0x10000 - kFlHeight);
    wf::setAnimation(w, kFlMoveAnimation);
    w.wr8(w.objectField(kFacing), kFlFacingDown);
    wf::setFacingBits(w, kFlFacingDown);
    w.wr8(kExtraSelector, 0);
    w.wr8(worldparty::kSecondStatus, wf::secondStatus(w) | kSecondSetDown);
    wf::setState(w, kFlSettingDown);
    worldscript::runAnimationScript(w);
}

// The facing a direction shows: on a diagonal the side only when the last
// straight direction was already that side, otherwise up or down, which
// then becomes the last straight direction.
uint32_t flFacingFor(WorldImpl& w, int32_t d) {
    if (d < wf::kUpLeft) {
        w.flight.lastStraightDirection = kFlStraightBits[d];
        return static_cast<uint32_t>(d);
    }
    const bool leftward = d == wf::kUpLeft || d == wf::kDownLeft;
    const int32_t side = leftward ? wf::kLeft : wf::kRight;
    if (w.flight.lastStraightDirection == kFlStraightBits[side]) return static_cast<uint32_t>(side);
    const int32_t vertical = d <= wf::kUpRight ? wf::kUp : wf::kDown;
    w.flight.lastStraightDirection = kFlStraightBits[vertical];
    return static_cast<uint32_t>(vertical);
}

// Raised and reading input; true when a step starts.
bool flRaised(WorldImpl& w) {
    wf::setActionIcon(w, false);
    if (w.rd8(worldimage::kWorldMode) != kWorldModeWalk) {
        worldscript::runAnimationScript(w);
        return false;
    }
    const uint32_t input = wf::readInput(w);
    if (input == 0) {
        if (flGroundOpen(w)) wf::setActionIcon(w, true);
        worldscript::runAnimationScript(w);
        return false;
    }
    if ((input & wf::kDecide) != 0 && flGroundOpen(w) &&
        !wf::tileInRectangle(w, w.rd16(w.objectField(kPosX)), w.rd16(w.objectField(kPosY)), kFlNoSetDownRowFirst,
                             kFlNoSetDownRowEnd, kFlNoSetDownColumnFirst, kFlNoSetDownColumnEnd)) {
        flStartSetDown(w);
        return false;
    }
    if ((input & kFlMenuButton) != 0 || (input & wf::kMapViewButtons) != 0) {
        w.wr8(worldimage::kWorldMode, (input & kFlMenuButton) != 0 ? kWorldModeMenu : kWorldModeMinimap);
        worldscript::runAnimationScript(w);
        return false;
    }
    const int32_t d = wf::directionOf(input);
    if (d == wf::kNone) {
        worldscript::runAnimationScript(w);
        return false;
    }
    w.walkDirection = d;
    const uint32_t facing = flFacingFor(w, d);
    w.wr16(w.objectField(kVelXFraction), 0);
    w.wr16(w.objectField(kVelX), static_cast<uint32_t>(wf::stepX(d)) & 0xFFFF);
    w.wr16(w.objectField(kVelYFraction), 0);
    w.wr16(w.objectField(kVelY), static_cast<uint32_t>(wf::stepY(d)) & 0xFFFF);
    if (facing != w.rd8(w.objectField(kFacing))) {
        w.wr8(w.objectField(kFacing), facing);
        wf::setFacingBits(w, facing);
        wf::setAnimation(w, kFlFacingAnimations[facing & 3]);
    }
    wf::probeAhead(w);
    if (wf::aheadBlocked(w)) {
        wf::clearVelocities(w);
        wf::probeHere(w);
        worldscript::runAnimationScript(w);
        return false;
    }
    w.wr8(worldplayer::kStepStarted, 0);
    wf::setState(w, kFlStep);
    return true;
}

void flStep(WorldImpl& w) {
    wf::stepAndScroll(w, kFlSteerMotion, kFlSteerSpeed, kFlSteerLimit);
    w.wr16(worldparty::kSecondX, w.rd16(w.objectField(kPosX)));
    w.wr16(worldparty::kSecondY, w.rd16(w.objectField(kPosY)));
    if (wf::atProbePoint(w)) {
        wf::setState(w, kFlRaised);
        w.wr8(w.objectField(kAge), 0);
    }
}

void flSettingDown(WorldImpl& w) {
    if (wf::age(w) == kFlLowerAttrAt) w.wr8(w.objectField(kSpriteAttr), kFlGroundedAttr);
    if (wf::age(w) < kFlSetDownSteps) {
        wf::move(w);
        worldscript::runAnimationScript(w);
        return;
    }
    w.wr8(worldparty::kSecondStatus, wf::secondStatus(w) & ~(kSecondRaised | kSecondSetDown));
    wf::setState(w, kFlGrounded);
    wf::setAnimation(w, kFlStandAnimation);
    wf::clearVelocities(w);
    w.wr16(w.objectField(kAge), 0);
    worldscript::runAnimationScript(w);
}

}  // namespace

namespace worldformation {

void formationLeader(WorldImpl& w) {
    switch (w.rd8(w.objectField(kState)) & kFlStateMask) {
    case kFlStart: flStart(w); break;
    case kFlGrounded:
        if (flGrounded(w) && flRising(w) && flRaised(w)) flStep(w);
        break;
    case kFlRising:
        if (flRising(w) && flRaised(w)) flStep(w);
        break;
    case kFlRaised:
        if (flRaised(w)) flStep(w);
        break;
    case kFlStep: flStep(w); break;
    case kFlSettingDown: flSettingDown(w); break;
    default: break;
    }
    w.setCarry(false);
}

void leaderExtraSprite(WorldImpl& w) {
    if (w.rd8(w.objectField(kState)) == 0) {
        w.wr8(w.objectField(kState), 1);
        w.wr8(w.objectField(kSpriteAttr), kFlExtraRaisedAttr);
        w.wr16(w.objectField(kSpriteWord), 0);
    }
    const uint32_t selector = w.rd8(kExtraSelector) != 0 ? 1 : 0;
    w.wr8(w.objectField(kSpriteAttr), selector != 0 ? kFlExtraRaisedAttr : kFlExtraGroundedAttr);
    w.wr16(w.objectField(kPosX), w.rd16(worldparty::kSecondX));
    w.wr16(w.objectField(kPosY), (w.rd16(worldparty::kSecondY) + static_cast<uint32_t>(kFlExtraOffsetY[selector])) & 0xFFFF);
    wf::setAnimation(w, kFlExtraAnimation[selector]);
    worldscript::runAnimationScript(w);
    w.setCarry(false);
}

}  // namespace worldformation
