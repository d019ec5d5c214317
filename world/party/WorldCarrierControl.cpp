// The flying carrier: landed, taking off (48 steps), flying in eight
// directions with the map scrolling along, landing (49 steps) where the
// ground and the world allow it, and the destination selection with the
// departure script that follows it.
#include <cstdint>

#include "core/map/Work10000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldAreaMusic.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/party/WorldCarrier.h"
#include "world/party/WorldCarrierAddresses.h"
#include "world/party/WorldFlightSteps.h"
#include "world/party/WorldPartyAddresses.h"
#include "world/party/WorldPlayerAddresses.h"
#include "world/script/WorldEventNatives.h"
#include "world/script/WorldScriptAddresses.h"
#include "world/script/WorldScriptRun.h"

namespace {

using namespace worldobj;
using namespace worldcarrier;
namespace wf = worldflight;

enum CcState : uint32_t {
    kCcStart = 0,
    kCcLanded = 1,
    kCcClimbing = 2,
    kCcFlying = 3,
    kCcStep = 4,
    kCcDescending = 5,
    kCcSelecting = 6,
    kCcScripted = 7,
    kCcCancelled = 8,
};
constexpr uint32_t kCcStateMask = 0x7F;
// Riding states: the party rides the carrier, or is leaving it.
constexpr uint32_t kCcRidingMask = 0x7F;
constexpr uint32_t kCcRiding = 2;
constexpr uint32_t kCcLeaving = 5;
// Sprite priority: below the map's foreground on the ground, above it in
// the air.
constexpr uint32_t kCcLandedAttr = 0xA0;
constexpr uint32_t kCcAirborneAttr = 0xB0;
// Animations: standing (flight possible), standing (no flight), taking off
// and landing.
constexpr uint32_t kCcStandAnimation = 24;
constexpr uint32_t kCcGroundedAnimation = 45;
constexpr uint32_t kCcTakeOffAnimation = 25;
constexpr uint32_t kCcLandAnimation = 26;
constexpr uint32_t kCcFacingDown = 1;
constexpr uint32_t kCcFacingBits = 0x03;
// Climb and descent: the record byte that holds their length, the lengths,
// and the step at which the priority changes on the way.
constexpr uint32_t kCcDuration = 0x26;
constexpr uint32_t kCcClimbSteps = 48;
constexpr uint32_t kCcDescentSteps = 49;
constexpr uint32_t kCcClimbRaiseAt = 8;
constexpr uint32_t kCcDescentLowerAt = 32;
// Half a pixel per step up or down, and the 24 pixels the flying carrier
// is drawn above its ground point.
constexpr uint32_t kCcHalfPixel = 0x8000;
constexpr uint32_t kCcMinusOne = 0xFFFF;
constexpr uint32_t kCcFlightHeight = 24;
// The story point at which a completed take-off starts an event instead.
constexpr uint32_t kCcStoryTakeOffEvent = 211;
// Flight steps: the steering motion with speed 2 and a limit of 2.
constexpr int kCcSteerMotion = 1;
constexpr int kCcSteerSpeed = 2;
constexpr int kCcSteerLimit = 2;
// The pad's 0x40 button (bit 0 after the exchange) asks for a destination,
// its 0x01 button (bit 6) opens the menu.
constexpr uint32_t kCcDestinationButton = 0x01;
constexpr uint32_t kCcMenuButton = 0x40;
// The pending sound a resumed departure sends first.
constexpr uint32_t kCcDepartureSound = 0x86;
// Destinations the departure treats apart: one entered at a fixed tile,
// one split by flight (grounded or flying arrival map), and one that a
// carrier without flight is sent elsewhere from; their entry tiles.
constexpr uint32_t kCcDestFixedEntry = 0x1D9;
constexpr uint32_t kCcDestSplit = 0x1F7;
constexpr uint32_t kCcDestSplitGrounded = 0x1D8;
constexpr uint32_t kCcDestSplitFlying = 0x1B0;
constexpr uint32_t kCcDestRedirect = 0x1F2;
constexpr uint32_t kCcDestRedirected = 0xF3;
constexpr uint32_t kCcEntryColumn = 7;
constexpr uint32_t kCcEntryRow = 8;
constexpr uint32_t kCcSplitFlyingRow = 0x18;
constexpr uint32_t kCcRedirectColumn = 8;
constexpr uint32_t kCcRedirectRow = 0x0C;
constexpr uint32_t kCcTilePixels = 8;
constexpr uint32_t kCcDepartureFlag = 0x01;
// Worlds are maps 496..503; the no-landing rectangle of each (rows first
// and end, columns first and end; end exclusive), none for the others.
constexpr uint32_t kCcFirstWorldMap = 496;
struct CcRectangle {
    bool present;
    uint32_t rowFirst, rowEnd, columnFirst, columnEnd;
};
constexpr CcRectangle kCcNoLanding[8] = {
    {true, 0x64, 0x7F, 0x41, 0x72}, {true, 0x76, 0x7F, 0x60, 0x6E}, {false, 0, 0, 0, 0},
    {true, 0x00, 0x34, 0x00, 0x0E}, {true, 0x60, 0x7F, 0x00, 0x20}, {false, 0, 0, 0, 0},
    {false, 0, 0, 0, 0},            {false, 0, 0, 0, 0},
};

uint32_t ccFlags(const WorldImpl& w) { return w.rd8(worldparty::kCarrierStatus); }
void ccSetFlags(WorldImpl& w, uint32_t bits) { w.wr8(worldparty::kCarrierStatus, ccFlags(w) | bits); }
void ccClearFlags(WorldImpl& w, uint32_t bits) { w.wr8(worldparty::kCarrierStatus, ccFlags(w) & ~bits); }
bool ccCanFly(const WorldImpl& w) { return (ccFlags(w) & kCarrierCanFly) != 0; }

void ccWritePosition(WorldImpl& w) {
    w.wr16(worldparty::kCarrierPosX, w.rd16(w.objectField(kPosX)));
    w.wr16(worldparty::kCarrierPosY, w.rd16(w.objectField(kPosY)));
}

// The position written back and the step marker cleared.
void ccHold(WorldImpl& w) {
    ccWritePosition(w);
    w.wr8(worldplayer::kStepStarted, 0);
}

void ccSetScript(WorldImpl& w, uint32_t address) {
    w.wr16(w.objectField(kScriptAddress), address);
    w.wr8(w.objectField(kScriptBank), kCarrierScriptBank);
    w.wr8(w.objectField(kStepCounter), 0);
}

void ccStartScript(WorldImpl& w, uint32_t address) {
    w.argA() = static_cast<int32_t>(kCarrierScriptBank);
    w.argX() = static_cast<int32_t>(address);
    worldobj::startScriptObject(w);
}

void ccClearVelocitiesAndAge(WorldImpl& w) {
    wf::clearVelocities(w);
    w.wr16(w.objectField(kAge), 0);
}

void ccSetFacing(WorldImpl& w, uint32_t facing) {
    w.wr8(w.objectField(kFacing), facing);
    w.wr8(w.objectField(kPrevFacing), facing);
}

// Asks the scene flow for a destination: the world mode switch hands over
// and the era selection answers into the destination word.
void ccAskDestination(WorldImpl& w) {
    ccSetFlags(w, kCarrierDeparting);
    w.wr8(worldimage::kWorldMode, kWorldModeEraSelect);
    wf::setState(w, kCcSelecting);
    w.wr16(kDestination, 0);
}

// Landed and not flight-capable (or the departure ended on the ground):
// the party may leave, the carrier stands.
void ccGround(WorldImpl& w, uint32_t nextState) {
    ccClearFlags(w, kCarrierAboard);
    wf::setAnimation(w, kCcGroundedAnimation);
    wf::setState(w, nextState);
    ccClearVelocitiesAndAge(w);
}

void ccStart(WorldImpl& w) {
    w.wr16(w.objectField(kPosX), w.rd16(worldparty::kCarrierPosX));
    w.wr16(w.objectField(kPosY), w.rd16(worldparty::kCarrierPosY));
    wf::clearFractions(w);
    const uint32_t flags = ccFlags(w);
    if ((flags & kCarrierAboard) == 0) {
        wf::setState(w, kCcLanded);
        w.wr8(w.objectField(kSpriteAttr), kCcLandedAttr);
        ccSetFacing(w, kCcFacingDown);
        w.wr8(worldparty::kCarrierAirborne, 0);
        wf::setAnimation(w, ccCanFly(w) ? kCcStandAnimation : kCcGroundedAnimation);
        worldscript::runAnimationScript(w);
        return;
    }
    const bool departing = (flags & kCarrierDeparting) != 0;
    if (departing) {
        w.wr8(worldstart::kPendingSound, kCcDepartureSound);
        w.wr8(worldstart::kPendingSound + 1, 0);
        w.wr8(worldstart::kPendingSound + 2, 0);
        w.wr8(worldstart::kPendingThreshold, 0);
        worldmusic::flushPendingSound(w);
    }
    wf::setState(w, departing ? kCcScripted : kCcFlying);
    w.wr8(w.objectField(kSpriteAttr), kCcAirborneAttr);
    ccSetFacing(w, w.rd8(worldstart::kEntryFacing) & kCcFacingBits);
    ccClearFlags(w, kCarrierScripted | kCarrierScriptRun);
    w.wr8(worldparty::kCarrierAirborne, 1);
    worldnative::setFacingAnimation(w);
    if (departing) {
        ccSetScript(w, kResumedDepartureScript);
        return;
    }
    wf::probeHere(w);
    worldscript::runAnimationScript(w);
}

// Landed; true when a take-off starts (the climb runs in the same step).
bool ccLanded(WorldImpl& w) {
    if ((w.rd8(worldparty::kRidingByte) & kCcRidingMask) != kCcRiding) {
        worldscript::runAnimationScript(w);
        return false;
    }
    ccSetFlags(w, kCarrierAboard);
    if (!ccCanFly(w)) {
        ccAskDestination(w);
        worldscript::runAnimationScript(w);
        return false;
    }
    wf::setState(w, kCcClimbing);
    playCarrierMusic(w);
    wf::probeHere(w);
    w.wr16(w.objectField(kVelYFraction), kCcHalfPixel);
    w.wr16(w.objectField(kVelY), kCcMinusOne);
    w.wr16(w.objectField(kVelXFraction), 0);
    w.wr16(w.objectField(kVelX), 0);
    w.wr16(w.objectField(kAge), 0);
    w.wr8(w.objectField(kCcDuration), kCcClimbSteps);
    wf::setAnimation(w, kCcTakeOffAnimation);
    return true;
}

// Climbing; true when the flight starts (input is read in the same step).
bool ccClimbing(WorldImpl& w) {
    if (wf::age(w) == kCcClimbRaiseAt) w.wr8(w.objectField(kSpriteAttr), kCcAirborneAttr);
    if (wf::age(w) < w.rd8(w.objectField(kCcDuration))) {
        wf::move(w);
        worldscript::runAnimationScript(w);
        return false;
    }
    if (w.rd8(worldparty::kStoryCopy) == kCcStoryTakeOffEvent) {
        if (w.rd8(worldimage::kWorldMode) != kWorldModeWalk) return false;
        w.wr8(worldimage::kWorldMode, kWorldModeAuto);
        ccStartScript(w, kStoryTakeOffScript);
        worldscript::runAnimationScript(w);
        return false;
    }
    wf::setState(w, kCcFlying);
    worldnative::setFacingAnimation(w);
    playCarrierMusic(w);
    w.wr8(worldparty::kCarrierAirborne, 1);
    const uint32_t y = w.objectField(kPosY);
    w.wr16(y, (w.rd16(y) + kCcFlightHeight) & 0xFFFF);
    ccClearVelocitiesAndAge(w);
    wf::setFacingBits(w, w.rd8(w.objectField(kFacing)));
    return true;
}

// True when the carrier is next to the second object (no landing there).
bool ccNearSecondObject(WorldImpl& w) {
    w.wr16(worldimage::kPointX, w.rd16(worldparty::kCarrierPosX));
    w.wr16(worldimage::kPointY, w.rd16(worldparty::kCarrierPosY));
    w.wr16(worldimage::kLayoutPointer, worldparty::kNearCarrierExtents);
    w.wr8(worldimage::kLayoutPointer + 2, worldparty::kExtentBank);
    testNearSecondObject(w);
    return w.carry();
}

bool ccMayLand(WorldImpl& w) {
    return wf::probeBytesClear(w) && !ccNearSecondObject(w) && !landingAreaBlocked(w);
}

void ccStartLanding(WorldImpl& w) {
    wf::clearVelocities(w);
    w.wr16(w.objectField(kVelYFraction), kCcHalfPixel);
    w.wr16(w.objectField(kAge), 0);
    const uint32_t y = w.objectField(kPosY);
    w.wr16(y, (w.rd16(y) - kCcFlightHeight) & 0xFFFF);
    w.wr8(w.objectField(kFacing), kCcFacingDown);
    wf::setFacingBits(w, kCcFacingDown);
    w.wr8(w.objectField(kCcDuration), kCcDescentSteps);
    wf::setAnimation(w, kCcLandAnimation);
    w.wr8(worldparty::kCarrierAirborne, 0);
    worldmusic::playCameraAreaMusic(w);
    wf::setState(w, kCcDescending);
    worldscript::runAnimationScript(w);
}

// The facing a flight direction shows: on a diagonal the vertical facing
// only when the last straight direction was that way, else the side.
uint32_t ccFacingFor(WorldImpl& w, int32_t d) {
    switch (d) {
    case wf::kUpLeft: return w.flight.lastStraightDirection == wf::kUp ? wf::kUp : wf::kLeft;
    case wf::kUpRight: return w.flight.lastStraightDirection == wf::kUp ? wf::kUp : wf::kRight;
    case wf::kDownLeft: return w.flight.lastStraightDirection == wf::kDown ? wf::kDown : wf::kLeft;
    case wf::kDownRight: return w.flight.lastStraightDirection == wf::kDown ? wf::kDown : wf::kRight;
    default: w.flight.lastStraightDirection = d; return static_cast<uint32_t>(d);
    }
}

// Flying; true when a step starts (it runs in the same call).
bool ccFlying(WorldImpl& w) {
    wf::setActionIcon(w, false);
    if (w.rd8(worldimage::kWorldMode) != kWorldModeWalk) {
        worldscript::runAnimationScript(w);
        return false;
    }
    const uint32_t input = wf::readInput(w);
    if (input == 0) {
        if ((ccFlags(w) & kCarrierScripted) == 0 && wf::probeBytesClear(w) && !ccNearSecondObject(w)) {
            wf::setActionIcon(w, true);
        }
        worldscript::runAnimationScript(w);
        return false;
    }
    if ((input & wf::kDecide) != 0) {
        if ((ccFlags(w) & kCarrierScripted) != 0) {
            if ((ccFlags(w) & kCarrierScriptRun) == 0) {
                w.wr8(worldimage::kWorldMode, kWorldModeAuto);
                ccSetFlags(w, kCarrierScriptRun);
                ccStartScript(w, kScriptedLandingScript);
            }
            worldscript::runAnimationScript(w);
            return false;
        }
        if (ccMayLand(w)) {
            ccStartLanding(w);
            return false;
        }
    }
    if ((input & kCcDestinationButton) != 0) {
        ccAskDestination(w);
        worldscript::runAnimationScript(w);
        return false;
    }
    if ((input & kCcMenuButton) != 0 || (input & wf::kMapViewButtons) != 0) {
        w.wr8(worldimage::kWorldMode, (input & kCcMenuButton) != 0 ? kWorldModeMenu : kWorldModeMinimap);
        worldscript::runAnimationScript(w);
        return false;
    }
    const int32_t d = wf::directionOf(input);
    if (d == wf::kNone) {
        worldscript::runAnimationScript(w);
        return false;
    }
    w.walkDirection = d;
    const uint32_t facing = ccFacingFor(w, d);
    w.wr16(w.objectField(kVelXFraction), 0);
    w.wr16(w.objectField(kVelX), static_cast<uint32_t>(wf::stepX(d)) & 0xFFFF);
    w.wr16(w.objectField(kVelYFraction), 0);
    w.wr16(w.objectField(kVelY), static_cast<uint32_t>(wf::stepY(d)) & 0xFFFF);
    if (facing != w.rd8(w.objectField(kFacing))) {
        w.wr8(w.objectField(kFacing), facing);
        wf::setFacingBits(w, facing);
        worldnative::setFacingAnimation(w);
    }
    wf::probeAhead(w);
    w.wr8(worldplayer::kStepStarted, 0);
    wf::setState(w, kCcStep);
    return true;
}

void ccStep(WorldImpl& w) {
    wf::stepAndScroll(w, kCcSteerMotion, kCcSteerSpeed, kCcSteerLimit);
    ccWritePosition(w);
    if (wf::atProbePoint(w)) {
        wf::setState(w, kCcFlying);
        w.wr8(w.objectField(kAge), 0);
    }
}

void ccDescending(WorldImpl& w) {
    if (wf::age(w) == kCcDescentLowerAt) w.wr8(w.objectField(kSpriteAttr), kCcLandedAttr);
    if (wf::age(w) < w.rd8(w.objectField(kCcDuration))) {
        wf::move(w);
        worldscript::runAnimationScript(w);
        return;
    }
    ccClearFlags(w, kCarrierAboard);
    wf::setState(w, kCcStart);
    wf::setAnimation(w, kCcStandAnimation);
    ccClearVelocitiesAndAge(w);
    worldscript::runAnimationScript(w);
}

void ccSetEntry(WorldImpl& w, uint32_t column, uint32_t row, uint32_t facing) {
    w.wr8(worldstart::kEntryColumn, column & 0xFF);
    w.wr8(worldstart::kEntryRow, row & 0xFF);
    w.wr8(worldstart::kEntryFacing, facing);
}

// The departure's destination: three are rewritten to where the party
// really arrives; any other map is entered at the carrier's tile.
void ccMapDestination(WorldImpl& w, uint32_t d) {
    if (d == kCcDestFixedEntry) {
        ccSetEntry(w, kCcEntryColumn, kCcEntryRow, kCcFacingDown);
        w.wr8(kDepartureClear, 0);
    } else if (d == kCcDestSplit) {
        const bool flying = ccCanFly(w);
        w.wr16(kDestination, flying ? kCcDestSplitFlying : kCcDestSplitGrounded);
        ccSetEntry(w, kCcEntryColumn, flying ? kCcSplitFlyingRow : kCcEntryRow, kCcFacingDown);
        w.wr8(kDepartureClear, 0);
    } else if (d == kCcDestRedirect && !ccCanFly(w)) {
        w.wr16(kDestination, kCcDestRedirected);
        ccSetEntry(w, kCcRedirectColumn, kCcRedirectRow, kCcFacingDown);
        w.wr8(kDepartureClear, 0);
        w.wr8(kDepartureFlags, w.rd8(kDepartureFlags) | kCcDepartureFlag);
    } else {
        ccSetEntry(w, w.rd16(w.objectField(kPosX)) / kCcTilePixels, w.rd16(w.objectField(kPosY)) / kCcTilePixels,
                   w.rd8(w.objectField(kFacing)));
    }
}

void ccSelecting(WorldImpl& w) {
    const uint32_t d = w.rd16(kDestination);
    if (d == 0) {
        ccHold(w);
        worldscript::runAnimationScript(w);
        return;
    }
    if ((d & kDestinationCancelled) != 0) {
        ccClearFlags(w, kCarrierDeparting);
        if (ccCanFly(w)) wf::setState(w, kCcFlying);
        else ccGround(w, kCcCancelled);
        ccWritePosition(w);
        worldscript::runAnimationScript(w);
        return;
    }
    wf::setState(w, kCcScripted);
    ccSetScript(w, kDepartureScript);
    ccMapDestination(w, d);
    ccHold(w);
    worldscript::runAnimationScript(w);
}

void ccScripted(WorldImpl& w) {
    worldscript::runObjectScript(w);
    if (!w.carry()) {
        ccHold(w);
        return;
    }
    ccClearFlags(w, kCarrierDeparting);
    if (ccCanFly(w)) {
        wf::setState(w, kCcFlying);
        wf::probeHere(w);
    } else {
        ccGround(w, kCcStart);
    }
    worldscript::runAnimationScript(w);
    ccHold(w);
}

}  // namespace

namespace worldcarrier {

void carrierControl(WorldImpl& w) {
    switch (w.rd8(w.objectField(kState)) & kCcStateMask) {
    case kCcStart: ccStart(w); break;
    case kCcLanded:
        if (ccLanded(w) && ccClimbing(w) && ccFlying(w)) ccStep(w);
        break;
    case kCcClimbing:
        if (ccClimbing(w) && ccFlying(w)) ccStep(w);
        break;
    case kCcFlying:
        if (ccFlying(w)) ccStep(w);
        break;
    case kCcStep: ccStep(w); break;
    case kCcDescending: ccDescending(w); break;
    case kCcSelecting: ccSelecting(w); break;
    case kCcScripted: ccScripted(w); break;
    case kCcCancelled:
        if ((w.rd8(worldparty::kRidingByte) & kCcRidingMask) == kCcLeaving) wf::setState(w, kCcStart);
        worldscript::runAnimationScript(w);
        break;
    default: break;
    }
    // The carrier's object never ends.
    w.setCarry(false);
}

bool landingAreaBlocked(WorldImpl& w) {
    const uint32_t world = (w.rd16(worldimage::kMapNumber) - kCcFirstWorldMap) & 0xFFFF;
    bool inside = false;
    if (world < 8 && kCcNoLanding[world].present) {
        const CcRectangle& r = kCcNoLanding[world];
        inside = wf::tileInRectangle(w, w.rd16(w.objectField(kPosX)), w.rd16(w.objectField(kPosY)), r.rowFirst,
                                     r.rowEnd, r.columnFirst, r.columnEnd);
    } else {
        w.wr8(worldimage::kScratch0, (w.rd16(w.objectField(kPosX)) / kCcTilePixels) & 0xFF);
        w.wr8(worldimage::kScratch1, (w.rd16(w.objectField(kPosY)) / kCcTilePixels) & 0xFF);
    }
    w.setCarry(inside);
    return inside;
}

}  // namespace worldcarrier
