// Native routines of the event script's long call (table C) that set up
// screen windows and publish state for the overlays: the window channels,
// the growing circles, the spots and bars, and the map palette restore.
#include <algorithm>

#include "core/map/Work18000.h"
#include "core/map/Work20000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/effects/WorldWindowAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/script/WorldEventNatives.h"

namespace {

using namespace worldobj;
using namespace worldimage;
using namespace worldwindow;

using namespace worldeventwindowsplaces;  // the places of this file, in core/map/

// How many bytes of the map palette the restore writes.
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

void worldnative::publishSpot(WorldImpl& w) {
    WorldOverlayState::Bar& bar = w.overlay.bars[w.overlay.barIndex & 1];
    int32_t width = 2 * static_cast<int32_t>(w.rd16(w.objectField(kEwSpotWidth)));
    if (width == 0) {
        bar.mode = kEwBarTwoFrames;
        width = 1;
    }
    const uint32_t x = w.rd16(w.objectField(kPosX));
    const uint32_t y = w.rd16(w.objectField(kPosY));
    bar.x = signed16(x);
    bar.y = signed16(y);
    bar.width = y > static_cast<uint32_t>(kEwLastScreenLine) ? 0 : width;
    bar.length = static_cast<int32_t>(w.rd16(w.objectField(kEwSpotLength)));
    if (w.overlay.barAnimation == kEwBarAnimationCloud) {
        bar.mode = bar.width == kEwThinBar ? kEwBarOneFrame : 0;
        if ((w.overlay.barIndex & 1) == 0) w.overlay.shapeLayerA = (x == kEwLayerSwitchX1 || x == kEwLayerSwitchX2) ? 1 : 0;
    }
}

void worldnative::restoreMapPalette(WorldImpl& w) {
    // Only the bytes the alternative colour file supplied (a world without
    // it keeps its palette): never read past the kept list.
    const size_t count = std::min(w.altPaletteBytes.size(), kEwMapPaletteBytes);
    for (size_t i = 0; i < count; ++i) w.wr8(kEwMapPalette + static_cast<uint32_t>(i), w.altPaletteBytes[i]);
}

void worldnative::startScatterWindow(WorldImpl& w) {
    ewChannel(w, kChannel2, kModeIndirectOne, kTargetWindow2Right, kHeader2);
    w.wr8(kHdmaShadow, w.rd8(kHdmaShadow) | kEnableChannel2);
    const uint32_t type = w.rd8(w.objectField(kTileAttr));
    w.wr8(kCircleX, type);
    w.wr8(kCircleXHigh, 0);
    w.wr16(kCircleY, w.rd16(w.objectField(kMemberIndex)));
    w.wr8(kCircleRadius, kEwScatterRadius);
    worldfx::setLineWipe(w, static_cast<int>(type), static_cast<int>(w.rd8(kCircleX)));
}

void worldnative::startWindow1(WorldImpl& w) {
    ewChannel(w, kChannel1, kModeIndirectPair, kTargetWindow1, kHeader1);
    w.wr8(kHdmaShadow, w.rd8(kHdmaShadow) | kEnableChannel1);
    w.overlay.shapeKind = kEwShapeEllipse;
    w.overlay.shapeOn = 1;
}

void worldnative::startWindow2(WorldImpl& w) {
    ewChannel(w, kChannel2, kModeIndirectPair, kTargetWindow2, kHeader2);
    w.wr8(kHdmaShadow, w.rd8(kHdmaShadow) | kEnableChannel2);
    w.overlay.shapeKind = kEwShapeEllipse;
    w.overlay.shapeOn = 1;
}

void worldnative::growCircleWindow1(WorldImpl& w) {
    const bool odd = ewNextBufferIsOdd(w);
    const uint32_t first = odd ? kTable1Odd : kTable1Even;
    w.wr16(kPending1A, first);
    w.wr16(kCircleTable, first);
    w.wr16(kPending1B, odd ? kTable1OddLow : kTable1EvenLow);
    worldfx::buildCircleWindow(w);
    if (w.overlay.shapeKind == kEwShapeEllipse) {
        w.overlay.shapeX = static_cast<int32_t>(w.rd16(kCircleX));
        w.overlay.shapeY = static_cast<int32_t>(w.rd16(kCircleY));
        w.overlay.shapeSize = static_cast<int32_t>(w.rd16(kCircleRadius) / 2);
    }
}

void worldnative::growCircleWindow2(WorldImpl& w) {
    const bool odd = ewNextBufferIsOdd(w);
    const uint32_t first = odd ? kTable2Odd : kTable2Even;
    w.wr16(kPending2A, first);
    w.wr16(kCircleTable, first);
    w.wr16(kPending2B, odd ? kTable2OddLow : kTable2EvenLow);
    const bool onShape =
        w.gameWork != nullptr && (w.gameWork->playData.vars[kEwWindowVariable] & kEwWindowShapeBit) != 0;
    worldfx::buildCircleWindow(w);
    const int32_t x = static_cast<int32_t>(w.rd16(kCircleX));
    const int32_t y = static_cast<int32_t>(w.rd16(kCircleY));
    const int32_t size = static_cast<int32_t>(w.rd16(kCircleRadius) / 2);
    if (onShape) {
        w.overlay.shapeX = x;
        w.overlay.shapeY = y;
        w.overlay.shapeSize = size;
    } else {
        w.overlay.cutOutX = x;
        w.overlay.cutOutY = y;
        w.overlay.cutOutSize = size;
        w.overlay.cutOutOn = 1;
    }
}
