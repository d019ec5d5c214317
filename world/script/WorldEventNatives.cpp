// Native routines the world event script calls by console address (table
// B): small helpers on the current object (facing animation, random
// placement and velocity, the view test) and the scanline effects set up as
// line tables (circle windows, the double line scroll).
#include <cstring>

#include "core/map/Work20000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/effects/WorldWindowAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/script/WorldEventNatives.h"
#include "world/script/WorldScriptRun.h"

namespace {

using namespace worldobj;
using namespace worldimage;
using namespace worldwindow;

// Standing animations by facing (up, down, left, right), on the carrier
// (carrier flag 0x20) and on foot.
constexpr uint32_t kEnCarrierFacingBit = 0x20;
constexpr int kEnFacingOnCarrier[4] = {28, 27, 29, 30};
constexpr int kEnFacingOnFoot[4] = {47, 46, 48, 49};
constexpr uint32_t kEnFacingMask = 0x03;
// shiftObjectX carries an object 512 pixels on in its direction of travel.
constexpr uint32_t kEnShiftPixels = 512;

using namespace worldeventnativesplaces;  // the places of this file, in core/map/

// The random placements start from the camera cell, in 8-pixel units.
constexpr uint32_t kEnCellPixels = 8;
// Placement A: a random column 64..191 pixels into the view, one row of
// 32 cells below the camera cell, 32 pixels up.
constexpr uint32_t kEnColumnMask = 0x7F;
constexpr uint32_t kEnPlaceAOffsetX = 64;
constexpr uint32_t kEnPlaceRowCells = 32;
constexpr uint32_t kEnPlaceRowLift = 32;
// Placement B, C and D: fixed origins of the random spread.
constexpr uint32_t kEnPlaceBX = 376;
constexpr uint32_t kEnPlaceCX = 544;
constexpr uint32_t kEnPlaceCY = 56;
constexpr uint32_t kEnPlaceDX = 224;
constexpr uint32_t kEnPlaceDLift = 72;
// randomNudgeX scales a random byte by 48/256 (rounded) through the
// console's multiplier.
constexpr uint32_t kEnMulFactorA = 0x2202;
constexpr uint32_t kEnMulFactorB = 0x2203;
constexpr uint32_t kEnMulProduct = 0x2216;
constexpr uint32_t kEnNudgeScale = 48;
constexpr uint32_t kEnRoundBit = 0x80;
// 16 random velocities of 8 bytes (x fraction, x, y fraction, y).
constexpr uint32_t kEnVelocityTable = 0x4F640;
constexpr uint32_t kEnVelocityEntryMask = 0x0F;
constexpr uint32_t kEnVelocityEntryBytes = 8;
// Downward acceleration: one eighth of a pixel per step per step.
constexpr uint32_t kEnFallAcceleration = 0x2000;
// The view test: a 16-pixel margin, a view 416 x 240 pixels with the
// margins, and the world's 1536 x 1024 pixels; an object just left of the
// view (1472..1535 after the wrap) also counts.
constexpr uint32_t kEnViewMargin = 16;
constexpr uint32_t kEnViewWidth = 416;
constexpr uint32_t kEnViewHeight = 240;
constexpr uint32_t kEnWorldWidth = 1536;
constexpr uint32_t kEnWorldHeight = 1024;
constexpr uint32_t kEnWrapBits = 0x500;
constexpr uint32_t kEnWrapLeftEdge = 1471;
constexpr uint32_t kEnSignBit = 0x8000;
// Record bytes the window routines use: the double-buffer counter and the
// radius.
constexpr uint32_t kEnBufferCounter = kMemberIndex;
constexpr uint32_t kEnRadius = kTileAttr;
// Double line scroll: 224 line words of the first layer copied from bank
// 3, the second layer's held at the camera x.
constexpr uint32_t kEnLineScrollSource = 0x38000;
constexpr uint32_t kEnLineScrollBytes = 0x1C0;
constexpr uint32_t kEnLineScrollStep = 64;
constexpr uint32_t kEnLineScrollEnd = 0x6D16;

void enSetChannel(WorldImpl& w, uint32_t channel, uint32_t mode, uint32_t target, uint32_t header) {
    w.wr8(channel + worldwindow::kChannelMode, mode);
    w.wr8(channel + worldwindow::kChannelTarget, target);
    w.wr16(channel + kChannelAddress, header);
    w.wr8(channel + kChannelBank, worldwindow::kTableBank);
    w.wr8(channel + worldwindow::kChannelIndirectBank, worldwindow::kTableBank);
}

void enWindow1Header(WorldImpl& w) {
    w.wr8(kWorkMemory + kHeader1 + worldwindow::kHeaderFirstCount, kRepeatCount);
    w.wr8(kWorkMemory + kHeader1 + worldwindow::kHeaderSecondCount, kRepeatCount);
    w.wr8(kWorkMemory + kHeader1 + worldwindow::kHeaderEnd, static_cast<uint32_t>(w.directPage()) & 0xFF);
}

// Centre (the object's position, low bytes) and radius of the circle.
void enCircleFromObject(WorldImpl& w) {
    w.wr16(kCircleX, w.rd16(w.objectField(kPosX)) & 0xFF);
    w.wr16(kCircleY, w.rd16(w.objectField(kPosY)) & 0xFF);
    w.wr16(kCircleRadius, w.rd8(w.objectField(kEnRadius)));
    w.wr8(kCircleBank, worldwindow::kTableBank);
}

void enShapeFromCircle(WorldImpl& w) {
    w.overlay.shapeX = static_cast<int32_t>(w.rd16(kCircleX));
    w.overlay.shapeY = static_cast<int32_t>(w.rd16(kCircleY));
    w.overlay.shapeSize = static_cast<int32_t>(w.rd16(kCircleRadius));
}

}  // namespace

void worldnative::setFacingAnimation(WorldImpl& w) {
    const uint32_t facing = w.rd8(w.objectField(kFacing)) & kEnFacingMask;
    const bool onCarrier = (w.rd8(kCarrierFlags) & kEnCarrierFacingBit) != 0;
    const int animation = onCarrier ? kEnFacingOnCarrier[facing] : kEnFacingOnFoot[facing];
    if (w.gameWork != nullptr) w.gameWork->commonData.lastFacingAnimation = animation;
    w.lengthReg() = animation;
    worldscript::startObjectAnimation(w);
}

void worldnative::shiftObjectX(WorldImpl& w) {
    const bool leftward = (w.rd16(w.objectField(kVelX)) & kEnSignBit) != 0;
    const uint32_t x = w.rd16(w.objectField(kPosX));
    w.wr16(w.objectField(kPosX), (leftward ? x - kEnShiftPixels : x + kEnShiftPixels) & 0xFFFF);
    worldmove::wrapObjectPosition(w);
}

void worldnative::placeObjectRandomA(WorldImpl& w) {
    const uint32_t r = static_cast<uint32_t>(w.randomByte());
    w.argA() = static_cast<int32_t>(r);
    w.wr16(kPointX, r & kEnColumnMask);
    w.wr16(w.objectField(kPosX), (kEnCellPixels * w.rd16(kEnCameraCellX) + (r & kEnColumnMask) + kEnPlaceAOffsetX) & 0xFFFF);
    w.wr16(w.objectField(kPosY), (kEnCellPixels * (w.rd16(kEnCameraCellY) + kEnPlaceRowCells) - kEnPlaceRowLift) & 0xFFFF);
}

void worldnative::placeObjectRandomB(WorldImpl& w) {
    const uint32_t r = static_cast<uint32_t>(w.randomByte());
    w.argA() = static_cast<int32_t>(r);
    w.wr16(kPointX, r);
    w.wr16(w.objectField(kPosX), kEnPlaceBX + r);
    w.wr16(w.objectField(kPosY), (kEnCellPixels * (w.rd16(kEnCameraCellY) + kEnPlaceRowCells) - kEnPlaceRowLift) & 0xFFFF);
}

void worldnative::placeObjectRandomC(WorldImpl& w) {
    w.wr16(w.objectField(kPosX), static_cast<uint32_t>(w.randomByte()) + kEnPlaceCX);
    w.wr16(w.objectField(kPosY), static_cast<uint32_t>(w.randomByte()) + kEnPlaceCY);
}

void worldnative::placeObjectRandomD(WorldImpl& w) {
    w.wr16(w.objectField(kPosX), static_cast<uint32_t>(w.randomByte()) + kEnPlaceDX);
    w.wr16(w.objectField(kPosY), (static_cast<uint32_t>(w.randomByte()) - kEnPlaceDLift) & 0xFFFF);
}

void worldnative::randomNudgeX(WorldImpl& w) {
    const uint32_t r = static_cast<uint32_t>(w.randomByte());
    w.wr8(kEnMulFactorA, r);
    w.wr8(kEnMulFactorB, kEnNudgeScale);
    const uint32_t product = r * kEnNudgeScale;
    w.wr16(kEnMulProduct, product);
    const uint32_t nudge = (product >> 8) + ((product & kEnRoundBit) != 0 ? 1 : 0);
    w.wr16(w.objectField(kPosX), (w.rd16(w.objectField(kPosX)) + nudge) & 0xFFFF);
}

void worldnative::randomObjectVelocity(WorldImpl& w) {
    const uint32_t r = static_cast<uint32_t>(w.randomByte());
    w.argA() = static_cast<int32_t>(r);
    const uint32_t entry = kEnVelocityTable + kEnVelocityEntryBytes * (r & kEnVelocityEntryMask);
    w.wr16(w.objectField(kVelXFraction), w.rd16(entry));
    w.wr16(w.objectField(kVelX), w.rd16(entry + 2));
    w.wr16(w.objectField(kVelYFraction), w.rd16(entry + 4));
    w.wr16(w.objectField(kVelY), w.rd16(entry + 6));
}

void worldnative::accelerateObjectDown(WorldImpl& w) {
    worldnative::add32(w, w.objectField(kVelYFraction), w.objectField(kVelY), kEnFallAcceleration, 0);
}

void worldnative::testObjectInView(WorldImpl& w) {
    uint32_t dx = (w.rd16(w.objectField(kPosX)) - w.rd16(kLayer2ScrollX) + kEnViewMargin) & 0xFFFF;
    if (dx & kEnSignBit) dx = (dx + kEnWorldWidth) & 0xFFFF;
    uint32_t dy = (w.rd16(w.objectField(kPosY)) - w.rd16(kLayer2ScrollY) + kEnViewMargin) & 0xFFFF;
    if (dy & kEnSignBit) dy = (dy + kEnWorldHeight) & 0xFFFF;
    w.wr16(kPointX, dx);
    w.wr16(kPointY, dy);
    const bool columnIn = dx < kEnViewWidth || ((dx & kEnWrapBits) != 0 && dx > kEnWrapLeftEdge);
    w.wr8(kScratch0, columnIn && dy < kEnViewHeight ? 1 : 0);
}

void worldnative::startCircleWindow(WorldImpl& w) {
    enWindow1Header(w);
    enSetChannel(w, kChannel1, kModeIndirectPair, kTargetWindow1, kHeader1);
    w.wr8(kHdmaShadow, w.rd8(kHdmaShadow) | kEnableChannel1);
    w.wr8(w.objectField(kEnBufferCounter), 0);
    worldnative::stepCircleWindow(w);
}

void worldnative::stepCircleWindow(WorldImpl& w) {
    const uint32_t k = w.rd8(w.objectField(kEnBufferCounter));
    const bool odd = (k & 1) != 0;
    const uint32_t first = odd ? kTable1Odd : kTable1Even;
    w.wr16(kPending1A, first);
    w.wr16(kCircleTable, first);
    w.wr16(kPending1B, odd ? kTable1OddLow : kTable1EvenLow);
    w.wr8(w.objectField(kEnBufferCounter), (k + 1) & 0xFF);
    enCircleFromObject(w);
    w.lengthReg() = w.directPage();
    worldfx::buildCircleWindowTable(w);
    enShapeFromCircle(w);
}

void worldnative::stepMirroredWindow(WorldImpl& w) {
    const uint32_t k = (w.rd8(w.objectField(kEnBufferCounter)) + 1) & 0xFF;
    w.wr8(w.objectField(kEnBufferCounter), k);
    const uint32_t table = (k & 1) != 0 ? kTable2Odd : kTable2Even;
    w.wr16(kCircleTable, table);
    enCircleFromObject(w);
    w.lengthReg() = 1;
    worldfx::buildCircleWindowTable(w);
    enShapeFromCircle(w);
    w.wr16(kPending2A, table);
    w.wr16(kPending2B, table + kHalfTableBytes);
}

void worldnative::startDoubleLineScroll(WorldImpl& w) {
    enWindow1Header(w);
    enSetChannel(w, kChannel1, kModeIndirectRepeat, kTargetLayer1ScrollX, kHeader1);
    enSetChannel(w, kChannel2, kModeIndirectRepeat, kTargetLayer2ScrollX, kHeader1);
    w.wr8(kHdmaShadow, w.rd8(kHdmaShadow) | kEnableLineScroll);
    for (uint32_t i = 0; i < kEnLineScrollBytes; ++i) w.wr8(kEnLineScrollFirst + i, w.rd8(kEnLineScrollSource + i));
    const uint32_t cameraX = w.rd16(kLayer1ScrollX);
    for (uint32_t i = 0; i < kEnLineScrollBytes; i += 2) w.wr16(kEnLineScrollSecond + i, cameraX);
}

void worldnative::advanceLineScroll(WorldImpl& w) {
    for (uint32_t word : {kPending1A, kPending1B}) {
        uint32_t value = (w.rd16(word) + kEnLineScrollStep) & 0xFFFF;
        if (value >= kEnLineScrollEnd) value = kTable1Even;
        w.wr16(word, value);
    }
    const uint32_t from = kEnLineScrollFirst + (w.rd16(kPending1A) - kTable1Even);
    for (int line = 0; line < kScreenLines; ++line) {
        const int32_t value = static_cast<int32_t>(w.rd16(from + 2 * static_cast<uint32_t>(line)));
        std::memcpy(w.scanlineBuffer + sizeof(int32_t) * static_cast<size_t>(line), &value, sizeof value);
    }
    w.hdmaOn = 1;
}
