// The tilted, rotating view of the world: the set-up of the four per-line
// parameter channels and the per-frame update that turns the view object's
// angle, zoom, distances and tilt into the per-line rotation parameters and
// the 224 line records the screen overlays draw the tilted picture from.
#include "core/map/Work20000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "world/WorldMath.h"
#include "world/effects/WorldPerspectiveView.h"

#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldPerspectiveAddresses.h"
#include "world/effects/WorldPerspectiveState.h"

namespace {

// The view object's fields.
constexpr uint32_t kPvAngle = 0x22;      // u16, 1024 steps a turn
constexpr uint32_t kPvZoom = 0x24;       // u8
constexpr uint32_t kPvDistance1 = 0x26;  // u8 whole units
constexpr uint32_t kPvDistance2 = 0x28;  // u8 whole units
constexpr uint32_t kPvOriginX = 0x2A;    // u16
constexpr uint32_t kPvOriginY = 0x2C;    // u16
constexpr uint32_t kPvUnused = 0x2E;     // u16, cleared by the set-up
constexpr uint32_t kPvFirstDepth = 0x30; // u16, depth of the first line (+216)
constexpr uint32_t kPvTilt = 0x1A;       // u16 index into kPvTiltTable

// Start values of the view object.
constexpr uint32_t kPvStartZoom = 0x80;
constexpr uint32_t kPvStartDistance1 = 0xA0;
constexpr uint32_t kPvStartDistance2 = 0x60;
constexpr uint32_t kPvStartX = 0x40;
constexpr uint32_t kPvStartY = 0x70;
constexpr uint32_t kPvStartDepth = 0x70;

// How far the view tilts for each tilt index: the per-entry growth of the
// two distances (only the low byte is used).
constexpr uint8_t kPvTiltTable[24] = {0,   8,   17,  26,  35,  45,  54,  63,  73,  83,  93,  103,
                                      113, 124, 136, 147, 159, 172, 185, 200, 214, 230, 255, 255};
constexpr int kPvTiltCount = 24;
// Once tilted, the view never comes back to a tilt of 0.
constexpr int32_t kPvTiltedLatch = 2;
// Both distances start this many tilt steps short of their base.
constexpr uint32_t kPvTiltLead = 56;

constexpr int kPvQuarterTurn = 0x100;
constexpr uint32_t kPvCosNegative = 0x01;
constexpr uint32_t kPvSinNegative = 0x02;
// Sign bits of the centre offset's four negated scales.
constexpr uint32_t kPvSignA = 0x01;
constexpr uint32_t kPvSignB = 0x02;
constexpr uint32_t kPvSignC = 0x04;
constexpr uint32_t kPvSignD = 0x08;

// Per-line tables: 112 entries of 4 bytes (the word twice), each entry two
// screen lines; parameters A, B, C and D lie 0x620 bytes apart; two sets
// used on alternate frames.
constexpr int kPvEntries = 112;
constexpr uint32_t kPvEntryBytes = 4;
constexpr uint32_t kPvTableStride = 0x620;
constexpr uint32_t kPvSet1 = 0x7176;
constexpr uint32_t kPvSetDistance = 0x2A0;
using namespace worldperspectiveviewplaces;  // the places of this file, in core/map/
// The second half of a table starts this far in (the update), or this far
// in the set-up's first pairs.
constexpr uint32_t kPvUpdateHalf = 0xE0;
constexpr uint32_t kPvSetupHalf = 0x70;
constexpr int kPvChannels = 4;
constexpr uint32_t kPvFirstChannel = 2;
constexpr uint32_t kPvChannelMode = 0x42;  // indirect, one register written twice
constexpr uint32_t kPvFirstTarget = 0x1B;  // rotation-matrix parameter A
constexpr uint32_t kPvChannelTableStride = 13;
constexpr uint32_t kPvChannelTableBank = 2;
constexpr uint32_t kPvLineCount = 0xF0;  // repeat flag and 112 lines
constexpr uint32_t kPvChannelEnable = 0x3C;

// Screen geometry of the line records.
constexpr int32_t kPvDepthBase = 216;
constexpr int32_t kPvLeftEdge = 192;
constexpr int32_t kPvCentreToLeft = 128;
constexpr int32_t kPvCentreToTop = 224;

uint32_t pvNegate16(uint32_t v) { return (0x10000u - (v & 0xFFFF)) & 0xFFFF; }

}  // namespace

namespace worldview {

uint32_t perspectiveQuotient(uint32_t dividend, uint32_t divisor) {
    if ((divisor & 0xFF) == 0) return 0xFFFF;
    return ((dividend & 0xFFFF) / (divisor & 0xFF)) & 0xFFFF;
}

void perspectiveLineScale(WorldImpl& w) {
    const uint32_t w1 = w.rd16(kWidthCos);
    const uint32_t w2 = w.rd16(kWidthSin);
    const uint32_t d1h = w.rd16(kDistance1) >> 8;
    const uint32_t d2h = w.rd16(kDistance2) >> 8;
    w.wr16(kCosMagnitude, perspectiveQuotient(w1, d1h));
    w.wr16(kSinMagnitude, perspectiveQuotient(w2, d1h));
    w.wr16(kScaleC, pvNegate16(perspectiveQuotient(w2, d2h)));
    w.wr16(kScaleD, perspectiveQuotient(w1, d2h));
}

void startPerspectiveView(WorldImpl& w) {
    for (int ch = 0; ch < kPvChannels; ++ch) {
        const uint32_t regs = kChannelRegs + (kPvFirstChannel + static_cast<uint32_t>(ch)) * kChannelStride;
        const uint32_t table = kPvChannelTables + static_cast<uint32_t>(ch) * kPvChannelTableStride;
        const uint32_t first = kPvSet1 + static_cast<uint32_t>(ch) * kPvTableStride;
        w.wr8(regs, kPvChannelMode);
        w.wr8(regs + 1, kPvFirstTarget + static_cast<uint32_t>(ch));
        w.wr16(regs + 2, table & 0xFFFF);
        w.wr8(regs + 4, kPvChannelTableBank);
        w.wr8(regs + 7, kPvChannelTableBank);
        w.wr8(table, kPvLineCount);
        w.wr16(table + 1, first);
        w.wr8(table + 3, kPvLineCount);
        w.wr16(table + 4, first + kPvSetupHalf);
        w.wr8(table + 6, 0);
        w.wr16(kPendingTableWords + 4 * static_cast<uint32_t>(ch), first);
        w.wr16(kPendingTableWords + 4 * static_cast<uint32_t>(ch) + 2, first + kPvSetupHalf);
    }
    w.wr8(worldimage::kHdmaShadow, w.rd8(worldimage::kHdmaShadow) | kPvChannelEnable);
    w.wr16(w.objectField(kPvAngle), 0);
    w.wr16(w.objectField(kPvZoom), kPvStartZoom);
    w.wr16(w.objectField(kPvDistance1), kPvStartDistance1);
    w.wr16(w.objectField(kPvDistance2), kPvStartDistance2);
    w.wr16(w.objectField(kPvOriginX), kPvStartX);
    w.wr16(w.objectField(kPvOriginY), kPvStartY);
    w.wr16(w.objectField(kPvUnused), 0);
    w.wr16(w.objectField(kPvFirstDepth), kPvStartDepth);
    w.wr16(w.objectField(kPvTilt), 0);
    updatePerspectiveView(w);
}

void updatePerspectiveView(WorldImpl& w) {
    // 1-2. Rotation: the magnitudes of cosine and sine, their signs, and
    // both scaled by the zoom.
    int32_t c = static_cast<int32_t>(w.rd16(w.objectField(kPvAngle))) + kPvQuarterTurn;
    int32_t s = static_cast<int32_t>(w.rd16(w.objectField(kPvAngle)));
    worldmath::sin1024(w, c);
    worldmath::sin1024(w, s);
    const int32_t cs = signed16(static_cast<uint32_t>(c));
    const int32_t ss = signed16(static_cast<uint32_t>(s));
    const uint32_t absC = static_cast<uint32_t>(cs < 0 ? -cs : cs);
    const uint32_t absS = static_cast<uint32_t>(ss < 0 ? -ss : ss);
    w.wr16(kCosMagnitude, absC);
    w.wr16(kSinMagnitude, absS);
    const uint32_t quadrant = (cs < 0 ? kPvCosNegative : 0) | (ss < 0 ? kPvSinNegative : 0);
    w.wr8(kQuadrant, quadrant);
    const uint32_t zoom = w.rd8(w.objectField(kPvZoom));
    w.wr16(kWidthCos, absC * zoom);
    w.wr16(kWidthSin, absS * zoom);

    // 3. Alternate buffer sets: odd frames set 1, even frames set 2.
    const uint32_t frame = (w.rd8(kFrameCounter) + 1) & 0xFF;
    w.wr8(kFrameCounter, frame);
    const uint32_t setBase = kPvSet1 + ((frame & 1) != 0 ? 0 : kPvSetDistance);
    for (int t = 0; t < kPvChannels; ++t) {
        const uint32_t table = setBase + static_cast<uint32_t>(t) * kPvTableStride;
        w.wr16(kPendingTableWords + 4 * static_cast<uint32_t>(t), table);
        w.wr16(kPendingTableWords + 4 * static_cast<uint32_t>(t) + 2, table + kPvUpdateHalf);
    }

    // 4. Distances and tilt.
    uint32_t d1 = w.rd8(w.objectField(kPvDistance1)) << 8;
    uint32_t d2 = w.rd8(w.objectField(kPvDistance2)) << 8;
    int tiltIndex = static_cast<int>(w.rd16(w.objectField(kPvTilt)));
    if (tiltIndex >= kPvTiltCount) tiltIndex = kPvTiltCount - 1;  // past the table: the steepest tilt
    uint32_t k = kPvTiltTable[tiltIndex];
    if (k != 0) w.perspective.perspectiveTiltLatch = kPvTiltedLatch;
    if (w.perspective.perspectiveTiltLatch == kPvTiltedLatch && k == 0) k = 1;
    d1 = (d1 - k * kPvTiltLead) & 0xFFFF;
    d2 = (d2 - k * kPvTiltLead) & 0xFFFF;
    w.wr16(kTiltStep, k);

    // 5. The 112 line entries.
    w.wr8(kLineCounter, kPvEntries);
    const bool cNegative = (quadrant & kPvCosNegative) != 0;
    const bool sNegative = (quadrant & kPvSinNegative) != 0;
    for (int n = 0; n < kPvEntries; ++n) {
        w.wr16(kDistance1, d1);
        w.wr16(kDistance2, d2);
        perspectiveLineScale(w);
        uint32_t v[4] = {w.rd16(kCosMagnitude), w.rd16(kSinMagnitude), w.rd16(kScaleC), w.rd16(kScaleD)};
        if (cNegative) {
            v[0] = pvNegate16(v[0]);
            v[3] = pvNegate16(v[3]);
        }
        if (sNegative) {
            v[1] = pvNegate16(v[1]);
            v[2] = pvNegate16(v[2]);
        }
        for (int t = 0; t < kPvChannels; ++t) {
            const uint32_t at = kPvBank + setBase + static_cast<uint32_t>(t) * kPvTableStride +
                                static_cast<uint32_t>(n) * kPvEntryBytes;
            w.wr16(at, v[t]);
            w.wr16(at + 2, v[t]);
        }
        d1 = (d1 + k) & 0xFFFF;
        d2 = (d2 + k) & 0xFFFF;
    }
    w.wr8(kLineCounter, 0);

    // 6. Centre offset from the base distances (their low bytes kept).
    w.wr16(kDistance1, (w.rd8(w.objectField(kPvDistance1)) << 8) | (d1 & 0xFF));
    w.wr16(kDistance2, (w.rd8(w.objectField(kPvDistance2)) << 8) | (d2 & 0xFF));
    perspectiveLineScale(w);
    const uint32_t signs[4] = {kPvSignA, kPvSignB, kPvSignC, kPvSignD};
    const uint32_t words[4] = {kCosMagnitude, kSinMagnitude, kScaleC, kScaleD};
    uint32_t signBits = 0;
    for (int t = 0; t < 4; ++t) {
        uint32_t v = pvNegate16(w.rd16(words[t]));
        if ((v & 0x8000) != 0) {
            v = pvNegate16(v);
            signBits |= signs[t];
        }
        w.wr16(words[t], v);
    }
    w.wr16(kQuadrant, signBits);
    const uint32_t o = w.rd16(w.objectField(kPvFirstDepth)) & 0xFF;
    w.wr16(kDistance1, perspectiveCentreOffset(o, w.rd16(kSinMagnitude), (signBits & kPvSignB) != 0));
    w.wr16(kDistance2, perspectiveCentreOffset(o, w.rd16(kScaleD), (signBits & kPvSignD) != 0));

    // 7. Rotation centre and the layer-1 scroll.
    const uint32_t centreX = (w.rd16(w.objectField(kPvOriginX)) + w.rd16(kDistance1)) & 0xFFFF;
    const uint32_t centreY = (w.rd16(w.objectField(kPvOriginY)) + w.rd16(kDistance2)) & 0xFFFF;
    w.wr16(kCentreX, centreX);
    w.wr16(kCentreY, centreY);
    w.wr16(kScrollX, (centreX - kPvCentreToLeft) & 0xFFFF);
    w.wr16(kScrollY, (centreY - kPvCentreToTop) & 0xFFFF);

    // 8. Line records from the set just written.
    const int32_t c0 = static_cast<int32_t>(w.rd16(w.objectField(kPvFirstDepth))) - kPvDepthBase;
    const int32_t x0 = static_cast<int32_t>(w.rd16(w.objectField(kPvOriginX)));
    const int32_t y0 = static_cast<int32_t>(w.rd16(w.objectField(kPvOriginY)));
    for (int i = 0; i < WorldPerspectiveState::kPerspectiveLines; ++i) {
        int32_t p[4];
        for (int t = 0; t < 4; ++t) {
            const uint32_t at =
                kPvBank + setBase + static_cast<uint32_t>(t) * kPvTableStride + 2 * static_cast<uint32_t>(i);
            p[t] = signed16(w.rd16(at));
        }
        WorldPerspectiveState::PerspectiveLine& line = w.perspective.perspectiveLines[i];
        line.v[0] = p[0];
        line.v[1] = p[1];
        line.v[2] = (c0 + i) * p[1] + x0 * 256 - kPvLeftEdge * p[0];
        line.v[3] = p[2];
        line.v[4] = p[3];
        line.v[5] = (c0 + i) * p[3] + y0 * 256 - kPvLeftEdge * p[2];
    }
}

uint32_t perspectiveCentreOffset(uint32_t o, uint32_t magnitude, bool negative) {
    const uint32_t lowProduct = o * (magnitude & 0xFF);
    uint32_t offset = o * (magnitude >> 8) + (lowProduct >> 8);
    if ((lowProduct & 0xFF) >= 0x80) ++offset;
    offset &= 0xFFFF;
    return negative ? pvNegate16(offset) : offset;
}

}  // namespace worldview
