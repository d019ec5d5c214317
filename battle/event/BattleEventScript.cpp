// The battle event-script interpreter: two byte-code channels started from
// the event's script numbers, each stepping once every few frames until a
// frame byte, a wait byte or the end byte; the end of the event when both
// have stopped.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/ops/BattleEventOpTable.h"
#include "battle/event/windows/BattleEventWindowLines.h"
#include "core/map/Work23000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"

namespace bevscript {

constexpr int kEndByte = 0xFF;
constexpr int kWaitByte = 0x7F;
constexpr int kFirstOpByte = 0x80;
constexpr int kOpIndexMask = 0x7F;
constexpr int kFrameMask = 0x7F;
constexpr int kFrameWordShift = 9;     // frame word = frame << 9
constexpr int kDelayMask = 0x0F;       // header byte: the channel's frame delay
constexpr uint32_t kScriptNumberMask = 0x7FFF;
constexpr int kEffectModeStepped = 0x01;  // BattleScreen::backgroundLayerFlags: an event channel is active
constexpr uint8_t kMainLayersFlashOff = 0xFB;  // clears bit 2 of the main-screen layers
// A well-formed step ends on a frame byte, a wait byte or the end byte
// after at most a loop of 256 passes over a short body; a step that runs
// this many bytes is looping for ever (a jump to itself, a counter wait
// without a frame byte) and its channel is stopped.
constexpr int kStepByteLimit = 16384;

}  // namespace bevscript

uint32_t bevent::eventPc(const SceneBattle& b) { return b.rd16(evimage::kWorkPc); }

void bevent::setEventPc(SceneBattle& b, uint32_t pc) { b.wr16(evimage::kWorkPc, pc & 0xFFFF); }

uint32_t bevent::eventChannelBase(const SceneBattle& b) { return evimage::kChannels + b.rd16(evimage::kWorkChannel); }

int bevent::eventOperand(const SceneBattle& b, int offset) {
    const uint64_t address = static_cast<uint64_t>(Asm::bankBase(b.rd8(evimage::kWorkBank))) +
                             ((bevent::eventPc(b) + static_cast<uint32_t>(offset)) & 0xFFFF);
    // A bank byte an op overwrote may point past the image: the script
    // reads as ended there.
    if (!MemoryImage::contains(address)) return bevscript::kEndByte;
    return static_cast<int>(b.rd8(static_cast<uint32_t>(address)));
}

void bevent::startEventScripts(SceneBattle& b) {
    b.image->fill(evimage::kChannels, 0, evimage::kChannelBytes);
    for (int k = 0; k < evimage::kChannelCount; ++k) {
        const uint32_t script = b.rd8(evimage::kChannelScripts + static_cast<uint32_t>(k));
        if (script != 0xFF) bevent::startEventChannel(b, static_cast<int>(script), k);
    }
}

void bevent::startEventChannel(SceneBattle& b, int script, int channel) {
    using namespace bevscript;
    const uint64_t entry = evimage::kScriptStartTable + 2 * static_cast<uint64_t>(static_cast<uint32_t>(script) & kScriptNumberMask);
    if (!MemoryImage::contains(entry, 2)) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "battle event: script %d has no start entry in the image; channel %d stays idle", script, channel));
        return;
    }
    const uint32_t address = b.rd16(static_cast<uint32_t>(entry));
    const uint32_t ch = evimage::kChannels + evimage::kChannelStride * static_cast<uint32_t>(channel);
    b.wr8(ch + evimage::kChBank, evimage::kScriptBank);
    b.wr8(ch + evimage::kChDelay, b.rd8(Asm::bankBase(evimage::kScriptBank) + address) & kDelayMask);
    b.wr8(ch + evimage::kChCountdown, b.rd8(ch + evimage::kChCountdown) + 1);
    b.wr16(ch + evimage::kChPc, address + 1);
    b.wr8(ch + evimage::kChActive, b.rd8(ch + evimage::kChActive) + 1);
    b.wr16(evimage::kScratchWord, address);
    b.wr8(evimage::kScratchWord + 2, evimage::kScriptBank);
}

void SceneBattle::ownRunEventScripts() {
    using namespace bevscript;
    if (rd8(battleimage::kEventFinished) == 0 && rd8(battleimage::kEventBusyCount) != 0) {
        const int id = static_cast<int>(rd16(battleimage::kBattleEventId));
        wr8(battleimage::kBackgroundLineMode, evimage::isOrdinaryEvent(id) ? 1 : 0);
        int ended = 0;
        for (int k = 0; k < evimage::kChannelCount; ++k) {
            const uint32_t x = evimage::kChannelStride * static_cast<uint32_t>(k);
            const uint32_t ch = evimage::kChannels + x;
            if (rd8(ch + evimage::kChActive) == 0) {
                ++ended;
                continue;
            }
            const uint32_t countdown = (rd8(ch + evimage::kChCountdown) - 1) & 0xFF;
            wr8(ch + evimage::kChCountdown, countdown);
            if (countdown != 0) {
                screen.backgroundLayerFlags |= kEffectModeStepped;
            } else {
                wr8(ch + evimage::kChCountdown, rd8(ch + evimage::kChDelay));
                bevent::stepEventChannel(*this, static_cast<int>(x));
            }
        }
        if (ended == evimage::kChannelCount) {
            wr8(battleimage::kEventBusyCount, 0);
            wr8(battleimage::kEventFinished, rd8(battleimage::kEventFinished) + 1);
            if (events.eventFlashPending != 0) {
                events.eventFlashPending = 0;
                events.flashLevel = 0;
                wr8(evimage::kMainLayers, rd8(evimage::kMainLayers) & kMainLayersFlashOff);
            }
            return;
        }
    }
    if (rd8(battleimage::kEventBusyCount) != 0) bevent::buildWindowLines(*this);
}

void bevent::stepEventChannel(SceneBattle& sb, int channelOffset) {
    using namespace bevscript;
    uint32_t x = static_cast<uint32_t>(channelOffset) & 0xFFFF;
    uint32_t ch = evimage::kChannels + x;
    sb.wr16(evimage::kWorkPc, sb.rd16(ch + evimage::kChPc));
    sb.wr8(evimage::kWorkBank, sb.rd8(ch + evimage::kChBank));
    sb.wr16(evimage::kWorkChannel, x);
    for (int executed = 0;; ++executed) {
        if (executed >= kStepByteLimit) {
            cocos2d::logOnce(cocos2d::StringUtils::format(
                "battle event: channel at offset %u ran %d bytes without a frame byte (pc %04X); stopped",
                static_cast<unsigned>(x), executed, static_cast<unsigned>(bevent::eventPc(sb))));
            sb.wr8(ch + evimage::kChActive, 0);
            return;
        }
        const int b = bevent::eventOperand(sb, 0);
        if (b == kEndByte) {
            sb.wr8(ch + evimage::kChActive, 0);
            return;
        }
        if (b >= kFirstOpByte) {
            sb.wr16(evimage::kWorkChannel, x);
            bevent::setEventPc(sb, bevent::eventPc(sb) + 1);
            // 0xFA-0xFE take no operand: like an op without operands they
            // step back, so the script goes on at the next byte.
            if ((b & kOpIndexMask) < kEventOpCount) {
                bevent::dispatchEventOp(sb, b & kOpIndexMask);
            } else {
                bevent::setEventPc(sb, bevent::eventPc(sb) - 1);
            }
            x = sb.rd16(evimage::kWorkChannel);
            ch = evimage::kChannels + x;
            bevent::setEventPc(sb, bevent::eventPc(sb) + 1);
            continue;
        }
        if (b == kWaitByte) {
            sb.wr16(ch + evimage::kChPc, bevent::eventPc(sb) + 1);
            sb.screen.backgroundLayerFlags |= kEffectModeStepped;
            return;
        }
        const uint32_t frame = (sb.rd8(ch + evimage::kChFrameBase) + static_cast<uint32_t>(b)) & kFrameMask;
        sb.wr16(evimage::kFrameWord, frame << kFrameWordShift);
        sb.wr16(ch + evimage::kChPc, bevent::eventPc(sb) + 1);
        sb.wr8(evimage::kFrameRequests, sb.rd8(evimage::kFrameRequests) + 1);
        sb.screen.backgroundLayerFlags |= kEffectModeStepped;
        return;
    }
}
