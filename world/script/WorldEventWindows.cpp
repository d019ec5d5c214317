// Native routines of the event script's long call (table C) that set up
// screen windows and publish state for the overlays: the window channels,
// the growing circles, the spots and bars, and the map palette restore.
#include <algorithm>

#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/effects/WorldWindowAddresses.h"
#include "world/objects/WorldObject.h"

namespace {

using namespace worldobj;
using namespace worldimage;
using namespace worldwindow;

// The map palette the restore writes, and how many bytes it holds.
constexpr uint32_t kEwMapPalette = 0x18C00;
constexpr size_t kEwMapPaletteBytes = 512;
// The overlay shape kind of a flat ellipse window.
constexpr uint8_t kEwShapeEllipse = 2;
// Bar modes: 1 shows the bar for one frame, 2 for two.
constexpr int32_t kEwBarOneFrame = 1;
constexpr int32_t kEwBarTwoFrames = 2;
// Bars of objects below the screen's last line are not drawn.
constexpr int32_t kEwLastScreenLine = 224;
// barAnimation 2: a bar two pixels wide lasts a frame; bar 0 shows on the
// first overlay layer when the object stands at x 40 or 80.
constexpr uint8_t kEwBarAnimationCloud = 2;
constexpr int32_t kEwThinBar = 2;
constexpr uint32_t kEwLayerSwitchX1 = 40;
constexpr uint32_t kEwLayerSwitchX2 = 80;
// Play variable whose bit 3 puts window 2's circle on the shape rather
// than the cut-out (the word at PlayData +2008).
constexpr int kEwWindowVariable = 502;
constexpr int32_t kEwWindowShapeBit = 0x08;
// Record words of the window routines.
constexpr uint32_t kEwSpotWidth = kTileAttr;   // u16 half width of the spot
constexpr uint32_t kEwSpotLength = kMemberIndex;  // u16 bar length; the circle's buffer counter
// The scatter window draws a two-pixel circle.
constexpr uint32_t kEwScatterRadius = 2;

void ewChannel(WorldImpl& w, uint32_t channel, uint32_t mode, uint32_t target, uint32_t header) {
    w.wr8(kWorkMemory + header + worldwindow::kHeaderFirstCount, kRepeatCount);
    w.wr8(kWorkMemory + header + worldwindow::kHeaderSecondCount, kRepeatCount);
    w.wr8(kWorkMemory + header + worldwindow::kHeaderEnd, 0);
    w.wr8(channel + worldwindow::kChannelMode, mode);
    w.wr8(channel + worldwindow::kChannelTarget, target);
    w.wr16(channel + kChannelAddress, header);
    w.wr8(channel + kChannelBank, worldwindow::kTableBank);
    w.wr8(channel + worldwindow::kChannelIndirectBank, worldwindow::kTableBank);
}

// Advances the record's buffer counter and picks the pair of its parity.
bool ewNextBufferIsOdd(WorldImpl& w) {
    const uint32_t counter = (w.rd16(w.objectField(kEwSpotLength)) + 1) & 0xFFFF;
    w.wr16(w.objectField(kEwSpotLength), counter);
    return (counter & 1) != 0;
}

}  // namespace

void WorldImpl::publishSpot() {
    WorldOverlayState::Bar& bar = overlay.bars[overlay.barIndex & 1];
    int32_t width = 2 * static_cast<int32_t>(rd16(objectField(kEwSpotWidth)));
    if (width == 0) {
        bar.mode = kEwBarTwoFrames;
        width = 1;
    }
    const uint32_t x = rd16(objectField(kPosX));
    const uint32_t y = rd16(objectField(kPosY));
    bar.x = signed16(x);
    bar.y = signed16(y);
    bar.width = y > static_cast<uint32_t>(kEwLastScreenLine) ? 0 : width;
    bar.length = static_cast<int32_t>(rd16(objectField(kEwSpotLength)));
    if (overlay.barAnimation == kEwBarAnimationCloud) {
        bar.mode = bar.width == kEwThinBar ? kEwBarOneFrame : 0;
        if ((overlay.barIndex & 1) == 0) overlay.shapeLayerA = (x == kEwLayerSwitchX1 || x == kEwLayerSwitchX2) ? 1 : 0;
    }
}

void WorldImpl::restoreMapPalette() {
    // Only the bytes the alternative colour file supplied (a world without
    // it keeps its palette): never read past the kept list.
    const size_t count = std::min(altPaletteBytes.size(), kEwMapPaletteBytes);
    for (size_t i = 0; i < count; ++i) wr8(kEwMapPalette + static_cast<uint32_t>(i), altPaletteBytes[i]);
}

void WorldImpl::startScatterWindow() {
    ewChannel(*this, kChannel2, kModeIndirectOne, kTargetWindow2Right, kHeader2);
    wr8(kHdmaShadow, rd8(kHdmaShadow) | kEnableChannel2);
    const uint32_t type = rd8(objectField(kTileAttr));
    wr8(kCircleX, type);
    wr8(kCircleXHigh, 0);
    wr16(kCircleY, rd16(objectField(kMemberIndex)));
    wr8(kCircleRadius, kEwScatterRadius);
    worldfx::setLineWipe(*this, static_cast<int>(type), static_cast<int>(rd8(kCircleX)));
}

void WorldImpl::startWindow1() {
    ewChannel(*this, kChannel1, kModeIndirectPair, kTargetWindow1, kHeader1);
    wr8(kHdmaShadow, rd8(kHdmaShadow) | kEnableChannel1);
    overlay.shapeKind = kEwShapeEllipse;
    overlay.shapeOn = 1;
}

void WorldImpl::startWindow2() {
    ewChannel(*this, kChannel2, kModeIndirectPair, kTargetWindow2, kHeader2);
    wr8(kHdmaShadow, rd8(kHdmaShadow) | kEnableChannel2);
    overlay.shapeKind = kEwShapeEllipse;
    overlay.shapeOn = 1;
}

void WorldImpl::growCircleWindow1() {
    const bool odd = ewNextBufferIsOdd(*this);
    const uint32_t first = odd ? kTable1Odd : kTable1Even;
    wr16(kPending1A, first);
    wr16(kCircleTable, first);
    wr16(kPending1B, odd ? kTable1OddLow : kTable1EvenLow);
    worldfx::buildCircleWindow(*this);
    if (overlay.shapeKind == kEwShapeEllipse) {
        overlay.shapeX = static_cast<int32_t>(rd16(kCircleX));
        overlay.shapeY = static_cast<int32_t>(rd16(kCircleY));
        overlay.shapeSize = static_cast<int32_t>(rd16(kCircleRadius) / 2);
    }
}

void WorldImpl::growCircleWindow2() {
    const bool odd = ewNextBufferIsOdd(*this);
    const uint32_t first = odd ? kTable2Odd : kTable2Even;
    wr16(kPending2A, first);
    wr16(kCircleTable, first);
    wr16(kPending2B, odd ? kTable2OddLow : kTable2EvenLow);
    const bool onShape =
        gameWork != nullptr && (gameWork->playData.vars[kEwWindowVariable] & kEwWindowShapeBit) != 0;
    worldfx::buildCircleWindow(*this);
    const int32_t x = static_cast<int32_t>(rd16(kCircleX));
    const int32_t y = static_cast<int32_t>(rd16(kCircleY));
    const int32_t size = static_cast<int32_t>(rd16(kCircleRadius) / 2);
    if (onShape) {
        overlay.shapeX = x;
        overlay.shapeY = y;
        overlay.shapeSize = size;
    } else {
        overlay.cutOutX = x;
        overlay.cutOutY = y;
        overlay.cutOutSize = size;
        overlay.cutOutOn = 1;
    }
}
