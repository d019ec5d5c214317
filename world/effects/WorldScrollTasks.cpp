// The scroll and pan behaviours of the world's scripted scenes: they move
// the far layer's scroll position (drifts, pans) or wave it line by line,
// and ask for the weather layers every step. Each keeps its object.
#include "core/map/Work26000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldMath.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"

namespace {

using namespace worldobj;
using namespace worldimage;

using namespace worldscrolltasksplaces;  // the places of this file, in core/map/
constexpr uint32_t kScScrollLockBit = 0x10;  // in the carrier flags 0x2E294
constexpr uint32_t kScCounter = kTileAttr;   // u16 step counter of the drifts
// The drifts move x every 4th step and y every 8th.
constexpr uint32_t kScDriftXPeriodMask = 0x03;
constexpr uint32_t kScDriftYPeriodMask = 0x07;
// The bounded drift keeps the scanline word inside one 128-wide window.
constexpr uint32_t kScDriftWindowLow = 0x8925;
constexpr uint32_t kScDriftWindowHigh = 0x89A5;
constexpr uint32_t kScDriftWindowSpan = 128;
// Pan velocities (16.16: fraction, whole part).
constexpr uint32_t kScSlowPanXFraction = 0x8931;
constexpr uint32_t kScSlowPanX = 0xFFFC;
constexpr uint32_t kScSlowPanY = 2;
constexpr uint32_t kScFastPanXFraction = 0xADF4;
constexpr uint32_t kScFastPanX = 0xFFEE;
constexpr uint32_t kScFastPanY = 0xFFF6;
// Line scroll: the indirect table header, its line-data pointers and the
// 112 pairs of words it points at.
constexpr uint32_t kScLineCountByte = 240;  // repeat mode for 112 lines
constexpr uint32_t kScLineDataA = 0x6B56;
constexpr uint32_t kScLineDataB = 0x6C36;
constexpr uint32_t kScLinePairCount = 112;
constexpr uint32_t kScPhaseStep = 4;
// Scanline channel 1's registers (console register - 0x2000).
constexpr uint32_t kScChannel1Mode = 0x2310;
constexpr uint32_t kScChannel1Target = 0x2311;
constexpr uint32_t kScChannel1Address = 0x2312;
constexpr uint32_t kScChannel1Bank = 0x2314;
constexpr uint32_t kScChannel1IndirectBank = 0x2317;
constexpr uint32_t kScIndirectMode = 0x42;
constexpr uint32_t kScFarLayerScrollRegister = 0x11;
constexpr uint32_t kScScanlineChannel1 = 0x02;
constexpr uint32_t kScDisplayOffBit = 0x80;

bool locked(const WorldImpl& w) { return (w.rd8(kCarrierFlags) & kScScrollLockBit) != 0; }

void addAccumulators(WorldImpl& w) {
    w.wr16(kScFarScrollX, (w.rd16(kScFarScrollX) + w.rd16(kScAccumulatorX)) & 0xFFFF);
    w.wr16(kScFarScrollY, (w.rd16(kScFarScrollY) + w.rd16(kScAccumulatorY)) & 0xFFFF);
}

void clearAccumulators(WorldImpl& w) {
    w.wr16(kScAccumulatorX, 0);
    w.wr16(kScAccumulatorY, 0);
}

uint32_t countStep(WorldImpl& w) {
    const uint32_t at = fieldAddress(w.currentObject(), kScCounter);
    const uint32_t counter = (w.rd16(at) + 1) & 0xFFFF;
    w.wr16(at, counter);
    return counter;
}

void pan(WorldImpl& w, uint32_t xFraction, uint32_t xWhole, uint32_t yWhole) {
    const uint32_t x = w.currentObject();
    if (w.rd8(fieldAddress(x, kState)) == 0) {
        w.wr8(fieldAddress(x, kState), 1);
        w.wr16(fieldAddress(x, kVelXFraction), xFraction);
        w.wr16(fieldAddress(x, kVelX), xWhole);
        w.wr16(fieldAddress(x, kVelYFraction), 0);
        w.wr16(fieldAddress(x, kVelY), yWhole);
    }
    w.wr16(fieldAddress(x, kPosX), w.rd16(kScFarScrollX));
    w.wr16(fieldAddress(x, kPosY), w.rd16(kScFarScrollY));
    worldmove::moveObject(w, 0, 1, 3);
    w.wr16(kScFarScrollX, w.rd16(fieldAddress(x, kPosX)));
    w.wr16(kScFarScrollY, w.rd16(fieldAddress(x, kPosY)));
    addAccumulators(w);
    clearAccumulators(w);
}

}  // namespace

void worldfx::driftTask(WorldImpl& w) {
    w.weatherVisible = 1;
    if (!locked(w)) {
        const uint32_t counter = countStep(w);
        if ((counter & kScDriftXPeriodMask) == 0) w.wr16(kScFarScrollX, (w.rd16(kScFarScrollX) - 1) & 0xFFFF);
        if ((counter & kScDriftYPeriodMask) == 0) w.wr16(kScFarScrollY, (w.rd16(kScFarScrollY) + 1) & 0xFFFF);
        addAccumulators(w);
        clearAccumulators(w);
    }
    w.setCarry(false);
}

void worldfx::boundedDriftTask(WorldImpl& w) {
    w.weatherVisible = 1;
    if (!locked(w)) {
        if ((countStep(w) & kScDriftXPeriodMask) == 0) {
            w.wr16(kScFarScrollX, (w.rd16(kScFarScrollX) - 1) & 0xFFFF);
            w.wr16(kScFarScrollY, (w.rd16(kScFarScrollY) + 1) & 0xFFFF);
        }
        addAccumulators(w);
        // The y accumulator's low byte, doubled, with the bit shifted out
        // as the carry, moves the scanline word.
        const uint32_t doubled = w.rd8(kScAccumulatorY) << 1;
        w.wr8(kScAccumulatorY, doubled & 0xFF);
        uint32_t word = (w.rd16(kScanlineWord) + w.rd16(kScAccumulatorY) + (doubled >> 8)) & 0xFFFF;
        if (word < kScDriftWindowLow) word += kScDriftWindowSpan;
        else if (word >= kScDriftWindowHigh) word -= kScDriftWindowSpan;
        w.wr16(kScanlineWord, word);
        clearAccumulators(w);
    }
    w.setCarry(false);
}

void worldfx::cameraPanSlowTask(WorldImpl& w) {
    w.weatherVisible = 1;
    if (!locked(w)) pan(w, kScSlowPanXFraction, kScSlowPanX, kScSlowPanY);
    w.setCarry(false);
}

void worldfx::cameraPanFastTask(WorldImpl& w) {
    w.weatherVisible = 1;
    if (!locked(w)) pan(w, kScFastPanXFraction, kScFastPanX, kScFastPanY);
    w.setCarry(false);
}

void worldfx::lineScrollTask(WorldImpl& w) {
    w.weatherVisible = 1;
    w.setCarry(false);
    if (w.rd8(kBrightnessShadowA) & kScDisplayOffBit) {
        w.wr8(kHdmaShadow, w.rd8(kHdmaShadow) & ~kScScanlineChannel1);
        return;
    }
    // Locked, the line scroll only asks for the redraw, like the others:
    // the channel, the tables and the phase all stay as they are.
    if (locked(w)) return;
    const uint32_t x = w.currentObject();
    if (w.rd8(fieldAddress(x, kState)) == 0) {
        w.wr8(fieldAddress(x, kState), 1);
        w.wr16(fieldAddress(x, kScCounter), 0);
    }
    w.wr8(kScLineTableHeader, kScLineCountByte);
    w.wr8(kScLineTableSecondCount, kScLineCountByte);
    w.wr8(kScLineTableEnd, static_cast<uint32_t>(w.directPage()) & 0xFF);
    w.wr16(kScLinePointerA, kScLineDataA);
    w.wr16(kScLinePointerB, kScLineDataB);
    w.wr8(kScChannel1Mode, kScIndirectMode);
    w.wr8(kScChannel1Target, kScFarLayerScrollRegister);
    w.wr16(kScChannel1Address, kScLineTableHeader & 0xFFFF);
    w.wr8(kScChannel1Bank, static_cast<uint32_t>(Asm::bankOf(static_cast<int32_t>(kScLineTableHeader))));
    w.wr8(kScChannel1IndirectBank, 0);
    w.wr8(kHdmaShadow, w.rd8(kHdmaShadow) | kScScanlineChannel1);
    const uint32_t scrollX = w.rd16(kScFarScrollX);
    uint32_t phase = w.rd16(fieldAddress(x, kScCounter));
    w.wr16(fieldAddress(x, kScCounter), (phase + kScPhaseStep) & 0xFFFF);
    for (uint32_t i = 0; i < kScLinePairCount; ++i, ++phase) {
        const int sine = w.gameWork != nullptr ? worldmath::sin1024Of(w.gameWork->commonData.sinTable, static_cast<int>(phase)) : 0;
        w.wr16(kScLinePairs + 4 * i, scrollX);
        w.wr16(kScLinePairs + 4 * i + 2, (scrollX + static_cast<uint32_t>(sine)) & 0xFFFF);
    }
}
