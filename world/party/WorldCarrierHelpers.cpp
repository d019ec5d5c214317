// The parked carrier and the landing watch, and the helpers the party and
// carrier behaviours share: the proximity tests against the parked carrier
// and the second object, the landing-spot test, the carrier's music and the
// tile probe under an object's feet.
#include <cstdint>

#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldPartyAddresses.h"

namespace {

// Carrier flag bits.
constexpr uint32_t kChBoardable = 0x80;
constexpr uint32_t kChScriptedLanding = 0x08;
constexpr uint32_t kChSuspended = 0x10;      // a destination selection or departure runs
constexpr uint32_t kChCanFly = 0x20;
// Riding state 2: the party rides the carrier (low 7 bits of the byte).
constexpr uint32_t kChRidingMask = 0x7F;
constexpr uint32_t kChRidingCarrier = 2;
// Probe flag bit that keeps the place label.
constexpr uint32_t kChKeepLabel = 0x02;
// Place number the label shows over the scripted landing point.
constexpr uint32_t kChLandingPlace = 76;
// The second object can be reached on this map only.
constexpr uint32_t kChSecondObjectMap = 499;
constexpr uint32_t kChMapMask = 0x3FF;
// Parked carrier: drawn 24 pixels below its position (airborne shadow) or
// above it (standing), with its own animation and priority.
constexpr uint32_t kChParkedDrawn = 1;
constexpr uint32_t kChAirborneAttr = 0xB0;
constexpr uint32_t kChLandedAttr = 0xA0;
constexpr int32_t kChAirborneAnimation = 0x1F;
constexpr int32_t kChLandedAnimation = 0x4E;
constexpr uint32_t kChDrawShift = 24;
constexpr uint32_t kChSpriteWord = 0x10;
// No landing spot is looked for near the map's top or left edge.
constexpr uint32_t kChEdge = 16;
// The eight points around the carrier the landing test tries, in order.
constexpr int32_t kChLandingOffsets[8][2] = {{0, -8}, {0, 8}, {-8, 0}, {8, 0}, {-8, -8}, {-8, 8}, {8, -8}, {8, 8}};
constexpr int kChDirections = 8;
// The carrier's music: start music 0x13 at full level with the usual fade.
constexpr uint32_t kChStartMusic = 0x10;
constexpr uint32_t kChCarrierMusic = 0x13;
constexpr uint32_t kChFullLevel = 0xFF;
constexpr uint32_t kChMusicFade = 0x80;
// The world is 192 tiles wide and 128 high.
constexpr uint32_t kChLastColumn = 191;
constexpr uint32_t kChRowMask = 0x7F;
constexpr uint32_t kChFeetLeft = 0x2E;
constexpr uint32_t kChFeetRight = 0x2F;

void chSetPointer(WorldImpl& w, uint32_t cell, uint32_t bank, uint32_t offset) {
    w.wr16(cell, offset);
    w.wr8(cell + 2, bank);
}

void chSetPointB(WorldImpl& w, uint32_t xCell, uint32_t yCell) {
    w.wr16(worldimage::kTargetPointX, w.rd16(xCell));
    w.wr16(worldimage::kTargetPointY, w.rd16(yCell));
}

}  // namespace

bool WorldImpl::boxTest() {
    overlapX();
    if (carry()) overlapY();
    return carry();
}

void WorldImpl::parkedCarrierTask() {
    using namespace worldparty;
    using namespace worldobj;
    const uint32_t stateAt = objectField(kState);
    if (rd8(stateAt) == 0) {
        if ((rd16(worldimage::kMapNumber) & kChMapMask) != rd16(kCarrierMap)) {
            setCarry(true);
            return;
        }
        wr8(stateAt, kChParkedDrawn);
        wr8(objectField(kSpriteAttr), kChAirborneAttr);
        wr16(objectField(kChSpriteWord), 0);
    } else if (rd8(stateAt) != kChParkedDrawn) {
        setCarry(false);
        return;
    }
    const bool airborne = (rd8(kCarrierStatus) & kChCanFly) != 0 && rd8(kCarrierAirborne) != 0;
    wr8(objectField(kSpriteAttr), airborne ? kChAirborneAttr : kChLandedAttr);
    lengthReg() = airborne ? kChAirborneAnimation : kChLandedAnimation;
    startObjectAnimation();
    const uint32_t y = rd16(kCarrierPosY);
    wr16(objectField(kPosX), rd16(kCarrierPosX));
    wr16(objectField(kPosY), (airborne ? y + kChDrawShift : y - kChDrawShift) & 0xFFFF);
    runAnimationScript();
    setCarry(false);
}

void WorldImpl::carrierLandingTask() {
    using namespace worldparty;
    bool hit = false;
    const bool riding = (rd8(kRidingByte) & kChRidingMask) == kChRidingCarrier;
    if (riding && (rd8(kCarrierStatus) & kChSuspended) == 0) {
        wr16(worldimage::kPointX, rd16(kCarrierPosX));
        wr16(worldimage::kPointY, rd16(kCarrierPosY));
        chSetPointer(*this, worldimage::kLayoutPointer, kExtentBank, kNearCarrierExtents);
        chSetPointB(*this, kLandingX, kLandingY);
        chSetPointer(*this, worldimage::kAttributePointer, kExtentBank, kLandingExtents);
        hit = boxTest();
        for (int d = 0; !hit && d < kChDirections; ++d) {
            testLandingSpot(d);
            hit = carry();
        }
    }
    if (hit) {
        wr8(kCarrierStatus, rd8(kCarrierStatus) | kChScriptedLanding);
        wr16(kPlaceNumber, kChLandingPlace);
        wr8(kProbeFlags, rd8(kProbeFlags) | kChKeepLabel);
    } else {
        wr16(kPlaceNumber, 0);
        wr8(kCarrierStatus, rd8(kCarrierStatus) & ~kChScriptedLanding);
        wr8(kProbeFlags, rd8(kProbeFlags) & ~kChKeepLabel);
    }
    setCarry(false);
}

void WorldImpl::testLandingSpot(int direction) {
    using namespace worldparty;
    const uint32_t x = rd16(kCarrierPosX);
    const uint32_t y = rd16(kCarrierPosY);
    if (x < kChEdge || y < kChEdge || direction < 0 || direction >= kChDirections) {
        setCarry(false);
        return;
    }
    wr16(worldimage::kPointX, (x + static_cast<uint32_t>(kChLandingOffsets[direction][0])) & 0xFFFF);
    wr16(worldimage::kPointY, (y + static_cast<uint32_t>(kChLandingOffsets[direction][1])) & 0xFFFF);
    chSetPointB(*this, kLandingX, kLandingY);
    chSetPointer(*this, worldimage::kAttributePointer, kExtentBank, kLandingExtents);
    boxTest();
}

void WorldImpl::testNearParkedCarrier() {
    using namespace worldparty;
    if ((rd8(kCarrierStatus) & kChBoardable) == 0 || rd16(worldimage::kMapNumber) != rd16(kCarrierMap)) {
        setCarry(false);
        return;
    }
    chSetPointB(*this, kCarrierPosX, kCarrierPosY);
    chSetPointer(*this, worldimage::kAttributePointer, kExtentBank, kNearCarrierExtents);
    boxTest();
}

void WorldImpl::testNearSecondObject() {
    using namespace worldparty;
    if ((rd8(kSecondStatus) & kChBoardable) == 0 || rd16(worldimage::kMapNumber) != kChSecondObjectMap) {
        setCarry(false);
        return;
    }
    chSetPointB(*this, kSecondX, kSecondY);
    chSetPointer(*this, worldimage::kAttributePointer, kExtentBank, kNearSecondExtents);
    boxTest();
}

void WorldImpl::playCarrierMusic() {
    using namespace worldparty;
    using namespace worldstart;
    wr8(kPendingSound, kChStartMusic);
    wr8(kPendingSound + 1, kChCarrierMusic);
    wr8(kPendingSound + 2, kChFullLevel);
    wr8(kPendingSound + 3, kChMusicFade);
    wr8(kPendingThreshold, 0);
    flushPendingSound();
    if (!carry()) wr8(kWorldMusic, kChCarrierMusic);
}

void WorldImpl::probeFeetTiles() {
    using namespace worldparty;
    chSetPointer(*this, worldimage::kLayoutPointer, worldimage::kTileDataBank, worldimage::kTileLayoutAddress);
    chSetPointer(*this, worldimage::kAttributePointer, worldimage::kTileDataBank, worldimage::kTileAttributeAddress);
    const uint32_t column = rd16(worldimage::kPointX);
    const uint32_t previous = (column - 1) & 0xFFFF;
    const uint32_t left = (previous & 0x8000) != 0 ? kChLastColumn : previous;
    const uint32_t row = (rd16(worldimage::kPointY) + 1) & kChRowMask;
    wr16(worldimage::kPointY, row);
    wr8(worldimage::kScratch0, left);
    wr8(worldimage::kScratch1, row);
    tileAttributeLookup();
    wr8(objectField(kChFeetLeft), static_cast<uint32_t>(argA()));
    wr8(worldimage::kScratch0, column);
    wr8(worldimage::kScratch1, row);
    tileAttributeLookup();
    wr8(objectField(kChFeetRight), static_cast<uint32_t>(argA()));
}
