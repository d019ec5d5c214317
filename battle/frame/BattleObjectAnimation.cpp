// The late objects' animations: the per-frame stepper and the animation
// index a sequence builds from its animation data when it starts. Frame
// records are four bytes in the battle data at image 0x40000: cel (32 or
// more: the last record), signed x and y offsets, duration with a flag bit.
#include <cstdint>
#include <string>

#include "battle/SceneBattle.h"
#include "battle/frame/BattleObjectAnimation.h"
#include "core/state/BattleWork.h"
#include "engine/base/LogOnce.h"

namespace {

// Made at start: every action of a turn parses the index again.
const std::string kAnimNoSeparatorLine =
    "battle: sequence animation data has no 16th separator within 64 KiB; the index keeps what it found";

constexpr uint32_t kAnimData = 0x40000;        // the sequence's animation records
constexpr uint32_t kAnimRecordBytes = 4;
constexpr uint32_t kAnimLastRecord = 32;       // cel byte 32 or more ends an animation
constexpr uint32_t kAnimCelBits = 0x1F;
constexpr uint32_t kAnimDurationBits = 0x7F;
constexpr uint32_t kAnimFlagBit = 0x80;        // duration byte: the frame's flag
constexpr int32_t kAnimCelFlag = 0x20;         // objCel: the frame's flag
constexpr int32_t kAnimCelStopped = 0x80;      // objCel: the animation has stopped
constexpr int32_t kAnimLoop = 2;
constexpr uint32_t kAnimBeforeFirst = 255;     // frame index before the first step
constexpr uint32_t kAnimClassBits = 0xE0;
constexpr uint32_t kAnimFrame = 0x00, kAnimEmptyEntry = 0x20, kAnimClosingA = 0x40, kAnimClosingB = 0x60;
constexpr uint32_t kAnimScanLimit = 0x10000;   // a scan reads at most 64 KiB of records
constexpr uint32_t kAnimOffsetMask = 0xFFFF;

}  // namespace

void SceneBattle::ownParseAnimationIndex() {
    uint32_t x = static_cast<uint32_t>(work->animOffset) & kAnimOffsetMask;
    int k = 0;
    int32_t count = 0;
    work->animEntryOffset[0] = static_cast<int32_t>(x);
    // The data has no end mark of its own: a scan that never meets the
    // sixteenth separator stops after 64 KiB.
    for (uint32_t scanned = 0; scanned < kAnimScanLimit; scanned += kAnimRecordBytes) {
        const uint32_t cls = rd8(kAnimData + x) & kAnimClassBits;
        if (cls == kAnimFrame) {
            x = (x + kAnimRecordBytes) & kAnimOffsetMask;
            ++count;
            continue;
        }
        if (cls == kAnimClosingA || cls == kAnimClosingB) {
            x = (x + kAnimRecordBytes) & kAnimOffsetMask;
            work->animEntryLength[k] = count + 1;
            count = 0;
            continue;
        }
        if (cls == kAnimEmptyEntry) work->animEntryLength[k] = 0;
        x = (x + kAnimRecordBytes) & kAnimOffsetMask;
        if (++k == BattleWorkRecord::kAnimEntries) return;
        work->animEntryOffset[k] = static_cast<int32_t>(x);
        // The record after a separator is a frame, whatever it holds.
        x = (x + kAnimRecordBytes) & kAnimOffsetMask;
        count = 1;
    }
    cocos2d::logOnce(kAnimNoSeparatorLine);
}

void bframe::stepObjectAnimations(SceneBattle& b) {
    for (int i = 0; i < BattleWorkRecord::kLateSlots; ++i) {
        if (b.work->objAnimMode[i] != 0 && b.work->objAnimDelay[i] != 0) b.work->objAnimDelay[i] -= 1;
    }
    for (int i = 0; i < BattleWorkRecord::kLateSlots; ++i) {
        if (b.work->objAnimMode[i] != 0 && b.work->objAnimDelay[i] == 0) bframe::stepObjectAnimation(b, i);
    }
}

void bframe::stepObjectAnimation(SceneBattle& b, int i) {
    b.work->objAnimFacing[i] = b.work->lateObjectFacing[i];
    const uint32_t frame = (static_cast<uint32_t>(b.work->objAnimFrame[i]) + 1) & 0xFF;
    b.work->objAnimFrame[i] = static_cast<int32_t>(frame);
    if (frame == 0 && b.work->objAnimStill[i] != 0) b.work->objAnimMode[i] = 0;
    const uint32_t record = kAnimData + static_cast<uint32_t>(b.work->objAnimOffset[i]) + kAnimRecordBytes * frame +
                            kAnimRecordBytes * static_cast<uint32_t>(b.work->objAnimFacing[i] * b.work->objAnimLength[i]);
    const uint32_t cel = b.rd8(record);
    const uint32_t duration = b.rd8(record + 3);
    b.work->objAnimDelay[i] = static_cast<int32_t>(duration & kAnimDurationBits);
    b.work->objOffsetX[i] = static_cast<int8_t>(b.rd8(record + 1));
    b.work->objOffsetY[i] = static_cast<int8_t>(b.rd8(record + 2));
    int32_t stop = 0;
    if (cel >= kAnimLastRecord) {
        if (b.work->objAnimMode[i] == kAnimLoop) {
            b.work->objAnimFrame[i] = static_cast<int32_t>(kAnimBeforeFirst);
        } else {
            b.work->objAnimMode[i] = 0;
            stop = kAnimCelStopped;
        }
    }
    b.work->objCel[i] = static_cast<int32_t>(cel & kAnimCelBits) | stop | ((duration & kAnimFlagBit) != 0 ? kAnimCelFlag : 0);
}
