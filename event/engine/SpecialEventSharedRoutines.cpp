// Routines that several special events share: the random source, the copy
// of the rotation view words into the display mirrors, the star field, and
// two angle routines. Arithmetic follows the console's carry rules.
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "platform/Crt.h"

using namespace specialevent;

namespace {

using namespace specialeventsharedroutinesplaces;  // the places of this file, in core/map/
constexpr uint32_t kVerticalCounter = 0x013D;  // mirror of the display's vertical counter

// The star field: 128 stars, four bytes apart.
constexpr uint32_t kLastStar = 0x1FC;
constexpr uint32_t kStarStride = 4;
constexpr uint32_t kDepthMask = 0x7F;
constexpr int32_t kDepthBias = 128;           // a star's divisor is its depth plus this
constexpr int32_t kScreenCentreX = 128;
constexpr int32_t kScreenCentreY = 112;
constexpr int32_t kStarTileBase = 96;          // tiles 96-111 by distance
constexpr int32_t kNearStarTile = 104;         // nearer tiles may take the lit attribute
constexpr uint8_t kLitAttribute = 50;
constexpr uint8_t kPlainAttribute = 2;
constexpr int32_t kHostScreenLimit = 512;      // host screen x above this wraps negative

// Angles of the spin and orbit routines.
constexpr int32_t kSpinStep = 0x16;
constexpr int kOrbitShift = 5;

// View words and the display mirrors they go to (the mirror keeps the high byte).
struct MatrixCopy {
    uint32_t word;
    uint32_t mirror;
};
constexpr MatrixCopy kMatrixCopies[] = {{kViewMatrixWords, kRotationMatrixMirrors},
                                        {kViewMatrixWords + 2, kRotationMatrixMirrors + 1},
                                        {kViewMatrixWords + 4, kRotationMatrixMirrors + 2},
                                        {kViewMatrixWords + 6, kRotationMatrixMirrors + 3},
                                        {kViewCentreXWord, kRotationCentreXMirror},
                                        {kViewCentreYWord, kRotationCentreYMirror},
                                        {kViewXWord, kBg1ScrollX},
                                        {kViewYWord, kBg1ScrollY}};

int32_t signedByte(uint32_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }

}  // namespace

void SpecialEventImpl::eventRandom() {
    // Stir the seed as the console did; the value itself comes from the C
    // run-time generator.
    int32_t acc = wordSlot() & 0xFFFF;
    const uint32_t carryIn = p & kCarry;
    p = static_cast<uint8_t>((p & ~kCarry) | ((acc >> 15) & 1));
    acc = ((acc << 1) | static_cast<int32_t>(carryIn)) & 0xFFFF;
    adc16(acc, static_cast<int32_t>(rd16(kSeedWord)));
    wr16(kSeedWord, static_cast<uint32_t>(acc));
    const int32_t seed = acc;
    adc16(acc, x);
    adc16(acc, static_cast<int32_t>(rd16(kFrameCounterWord)));
    sbc16(acc, static_cast<int32_t>(rd16(kVerticalCounter)));
    adc16(acc, seed);
    adc16(acc, static_cast<int32_t>(rd16(kStirWordA)));
    acc ^= static_cast<int32_t>(rd16(kStirWordB));
    adc16(acc, static_cast<int32_t>(rd16(kStirWordC)));
    wr16(kSeedWord, static_cast<uint32_t>(acc));
    wordSlot() = platform::crt::rand();
}

void SpecialEventImpl::copyMatrixRegisters() {
    // The mirror is written twice, low byte first, so it ends on the high byte.
    for (const MatrixCopy& c : kMatrixCopies) {
        const uint32_t w = rd16(c.word);
        wr8(c.mirror, w & 0xFF);
        wr8(c.mirror, w >> 8);
    }
}

void SpecialEventImpl::starFieldInit() {
    StarValueRow* starValues = hostStarValues();
    for (uint32_t i = 0; i <= kLastStar; i += kStarStride) {
        eventRandom();
        if (starValues != nullptr) starValues[1][i] = wordSlot();
        else wr8(kStarPositions + i, static_cast<uint32_t>(wordSlot()) & 0xFF);
        eventRandom();
        wr8(kStarPositions + i + 1, static_cast<uint32_t>(wordSlot()) & 0xFF);
        eventRandom();
        const int32_t depth = wordSlot() & static_cast<int32_t>(kDepthMask);
        wr8(kStarDepths + i, static_cast<uint32_t>(depth));
        if (starValues != nullptr) starValues[0][i] = depth;
        wr16(kStirWordB, i);
    }
}

void SpecialEventImpl::starFieldStep() {
    StarValueRow* starValues = hostStarValues();
    const bool host = starValues != nullptr;
    for (uint32_t i = rd16(kSpriteCountWord); i <= kLastStar; i += kStarStride) {
        const int32_t speed = signedByte(rd8(kStarSpeed));
        int32_t z = host ? (starValues[0][i] & 0xFF) : static_cast<int32_t>(rd8(kStarDepths + i));
        adc8(z, speed);
        const bool respawn = speed >= 0 ? (((z + 1) & 0xFF) & 0x80) != 0 : (z & 0x80) != 0;
        if (respawn) {
            eventRandom();
            if (host) starValues[1][i] = wordSlot();
            else wr8(kStarPositions + i, static_cast<uint32_t>(wordSlot()) & 0xFF);
            eventRandom();
            wr8(kStarPositions + i + 1, static_cast<uint32_t>(wordSlot()) & 0xFF);
        }
        const int32_t depth = z & static_cast<int32_t>(kDepthMask);
        wr8(kStarDepths + i, static_cast<uint32_t>(depth));
        if (host) starValues[0][i] = depth;
        // The divisor comes from the new depth: 128 to 255, never 0, even for
        // a star that has just come round past the far end. The sum never
        // carries, so the drift below adds no carry.
        const int32_t v = depth + kDepthBias;
        wr8(kStarDivisorByte, static_cast<uint32_t>(v));
        p = static_cast<uint8_t>(p & ~kCarry);

        // Drift.
        int32_t starX;
        if (host) {
            starX = starValues[1][i] + signedByte(rd8(kStarDriftX)) + (p & kCarry);
            starValues[1][i] = starX;
        } else {
            int32_t bx = static_cast<int32_t>(rd8(kStarPositions + i));
            adc8(bx, static_cast<int32_t>(rd8(kStarDriftX)));
            wr8(kStarPositions + i, static_cast<uint32_t>(bx));
            starX = signedByte(static_cast<uint32_t>(bx));
        }
        int32_t by = static_cast<int32_t>(rd8(kStarPositions + i + 1));
        adc8(by, static_cast<int32_t>(rd8(kStarDriftY)));
        wr8(kStarPositions + i + 1, static_cast<uint32_t>(by));
        const int32_t starY = signedByte(static_cast<uint32_t>(by));

        // Projection through the console's divider.
        auto project = [&](int32_t value) {
            const int32_t magnitude = value < 0 ? -value : value;
            wr16(kDividerDividend, static_cast<uint32_t>(magnitude * 256) & 0xFFFF);
            wr8(kDividerDivisor, static_cast<uint32_t>(v) & 0xFF);
            hardwareDivide();
            return static_cast<int32_t>(rd16(kDividerQuotient));
        };
        const int32_t qx = project(starX);
        if (host) {
            int32_t q = qx;
            if (starX < 0) q = -q;
            int32_t screenX = (q + kScreenCentreX) & 0xFFFF;
            if (screenX > kHostScreenLimit) screenX -= 0x10000;
            starValues[2][i] = screenX;
        } else {
            int32_t q = (qx & 0xFF) >> 1;
            if (starX < 0) q = -q;
            wr8(kSpriteTable + i, static_cast<uint32_t>(q + kScreenCentreX) & 0xFF);
        }
        const int32_t tile = kStarTileBase + ((v >> 4) & 0xF);
        wr8(kSpriteTable + i + 2, static_cast<uint32_t>(tile));
        int32_t qy = (project(starY) & 0xFF) >> 1;
        if (starY < 0) qy = -qy;
        wr8(kSpriteTable + i + 3, tile < kNearStarTile && starFlag != 0 ? kLitAttribute : kPlainAttribute);
        wr8(kSpriteTable + i + 1, static_cast<uint32_t>(qy + kScreenCentreY) & 0xFF);
    }
}

void SpecialEventImpl::spinAndRoutine45() {
    int32_t angle = static_cast<int32_t>(rd16(kViewAngleWord));
    adc16(angle, kSpinStep);
    wr16(kViewAngleWord, static_cast<uint32_t>(angle));
    eventRoutine(45, 0);
}

void SpecialEventImpl::orbitPoint() {
    wordSlot() = static_cast<int32_t>(rd16(kOrbitAngle));
    sine();
    wr16(kOrbitX, (static_cast<uint32_t>(wordSlot()) & 0xFFFF) >> kOrbitShift);
    int32_t angle = static_cast<int32_t>(rd16(kOrbitAngle));
    adc16(angle, kQuarterTurn);
    wordSlot() = angle;
    sine();
    wr16(kOrbitY, (static_cast<uint32_t>(wordSlot()) & 0xFFFF) >> kOrbitShift);
}
