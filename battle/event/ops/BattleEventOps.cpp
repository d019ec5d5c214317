// The battle event-script ops whose effect is a single store: the channel's
// delay, the return of the one-level call, the window settings and display
// shadows, the queued sound, the counters and the request bytes. Each is
// entered with the PC on its first operand byte and leaves it on its last.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/BattleEventStart.h"
#include "battle/event/ops/BattleEventFlowOps.h"
#include "battle/event/ops/BattleEventOps.h"
#include "core/map/Work23000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"

namespace bevops {

// The dispatcher passes the table index, so adding this back gives the op byte that storeTarget
// switches on: index 0x15 becomes 0x95.
constexpr int kOpBase = 0x80;         // handlers get the op byte & 0x7F
constexpr uint8_t kObjectsLayer = 0x10;  // main-screen layers: the objects always show
constexpr uint16_t kSoundCentre = 0x0080;
constexpr uint32_t kAlignedUnitY = 111;  // op 0xC8: the line the layer is aligned to unit 3 at

// Where each window setting and masked shadow op stores its operand.
uint32_t storeTarget(int op) {
    // Both handlers that store through here share this switch. Any op byte without a case lands on
    // kSubWindowLayers, so a new op given to either handler needs its own case.
    switch (op) {
        case 0x95: return evimage::kWindowSetting2;
        case 0x96: return evimage::kColourWindow;
        case 0x99: return evimage::kWindowSetting5;
        case 0x9E: return evimage::kSubLayers;
        case 0x9F: return evimage::kMainWindowLayers;
        default: return evimage::kSubWindowLayers;  // 0xA0
    }
}

}  // namespace bevops

// With a single operand the PC already stands on the op's last byte, so this op and the other
// plain one-operand stores leave it alone.
void bevent::eventOpSetDelay(SceneBattle& b, int) {
    const uint32_t ch = bevent::eventChannelBase(b);
    const uint32_t d = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    b.wr8(ch + evimage::kChDelay, d);
    // The running countdown gets the new value too, so no remainder of the previous delay is left
    // in it.
    b.wr8(ch + evimage::kChCountdown, d);
}

void bevent::eventOpEffectMode(SceneBattle& b, int) { b.wr8(evimage::kEventEffectMode, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }

// The saved word becomes the PC unchanged, without the step back that eventOpJump makes.
void bevent::eventOpReturn(SceneBattle& b, int) { bevent::setEventPc(b, b.rd16(bevent::eventChannelBase(b) + evimage::kChReturnAddress)); }

void bevent::eventOpWindowSetting(SceneBattle& b, int op) {
    b.wr8(bevops::storeTarget(op + bevops::kOpBase), static_cast<uint32_t>(bevent::eventOperand(b, 0)));
}

void bevent::eventOpColourMathControl(SceneBattle& b, int) { b.wr8(evimage::kColourMathControl, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }

void bevent::eventOpColourMathLayers(SceneBattle& b, int) {
    // The mask is applied when the op runs: a later eventOpLayerMask does not alter the byte
    // already stored.
    b.wr8(evimage::kColourMathLayers, static_cast<uint32_t>(bevent::eventOperand(b, 0)) & b.rd8(evimage::kLayerMask));
}

void bevent::eventOpMainLayers(SceneBattle& b, int) {
    // The objects bit is set before masking, so a layer mask without 0x10 still drops it: operand
    // 0x01 under mask 0x0F gives 0x11 & 0x0F = 0x01.
    b.wr8(evimage::kMainLayers, (static_cast<uint32_t>(bevent::eventOperand(b, 0)) | bevops::kObjectsLayer) & b.rd8(evimage::kLayerMask));
}

void bevent::eventOpMaskedShadow(SceneBattle& b, int op) {
    b.wr8(bevops::storeTarget(op + bevops::kOpBase), static_cast<uint32_t>(bevent::eventOperand(b, 0)) & b.rd8(evimage::kLayerMask));
}

void bevent::eventOpDisplayShadow(SceneBattle& b, int) { b.wr8(evimage::kDisplayShadow, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }

void bevent::eventOpEventPage(SceneBattle& b, int) { b.wr8(evimage::kEventPage, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }

// Only the low byte is written here, while eventOpAlignLayerToUnit overwrites the same place as a
// whole word.
void bevent::eventOpParameter(SceneBattle& b, int) { b.wr8(evimage::kWorkParam, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }

void bevent::eventOpCountWord(SceneBattle& b, int) {
    b.wr16(evimage::kEventCountWord, b.rd16(evimage::kEventCountWord) + 1);
    // This op has no operands, so its last byte is the op byte itself, one before the PC it was
    // entered with.
    bevent::setEventPc(b, bevent::eventPc(b) - 1);
}

void bevent::eventOpAlignLayerToUnit(SceneBattle& b, int) {
    b.wr16(evimage::kWorkParam, (bevops::kAlignedUnitY - b.rd8(evimage::kUnit3ScreenY)) & 0xFF);
    bevent::addLayerScrollY(b);
}

void bevent::eventOpJump(SceneBattle& b, int) {
    // The target is stored low byte first: operands 0x34 0x12 give 0x1234. The PC is set one short
    // of it, at 0x1233, to match the position other ops leave it in.
    const uint32_t target = static_cast<uint32_t>(bevent::eventOperand(b, 0) | (bevent::eventOperand(b, 1) << 8));
    bevent::setEventPc(b, target - 1);
}

void bevent::eventOpSequenceColours(SceneBattle& b, int) {
    const uint32_t entry = b.rd8(evimage::kSequenceEffectColour);
    // Both entries take the same colour, and both must be written before the colours are applied.
    b.wr8(evimage::kEffectColourEntries, entry);
    b.wr8(evimage::kEffectColourEntries + 1, entry);
    bevent::applyEffectColors(b);
}

void bevent::eventOpQueueSound(SceneBattle& b, int) {
    // There is one slot for the id and one for the parameter, so a second sound op replaces what
    // an earlier one left there, while the request count still goes up.
    b.wr8(battleimage::kQueuedSoundId, static_cast<uint32_t>(bevent::eventOperand(b, 0)));
    b.wr16(battleimage::kQueuedSoundParam, bevops::kSoundCentre);
    b.wr8(battleimage::kQueuedSound, b.rd8(battleimage::kQueuedSound) + 1);
}

void bevent::eventOpQueueSoundAtPoint(SceneBattle& b, int) {
    b.wr8(battleimage::kQueuedSoundId, static_cast<uint32_t>(bevent::eventOperand(b, 0)));
    // This is the first byte of tracked point 0, its x, widened to a word. It takes the place of
    // the fixed 0x80 used for a centred sound.
    b.wr16(battleimage::kQueuedSoundParam, b.rd8(evimage::kTrackedPoints));
    b.wr8(battleimage::kQueuedSound, b.rd8(battleimage::kQueuedSound) + 1);
}

void bevent::eventOpKeepObjects(SceneBattle& b, int) { b.wr8(battleimage::kKeepObjectsRequest, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }

void bevent::eventOpKeepSprites(SceneBattle& b, int) { b.wr8(battleimage::kKeepSprites, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }

void bevent::eventOpKeepSpriteLimit(SceneBattle& b, int) { b.wr8(battleimage::kKeepSpriteLimit, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }

void bevent::eventOpCountUpCounter(SceneBattle& b, int) {
    // The operand is the index of the byte counter to raise, not an amount to add.
    const uint32_t counter = evimage::kEventCounters + static_cast<uint32_t>(bevent::eventOperand(b, 0));
    b.wr8(counter, b.rd8(counter) + 1);
}

void bevent::eventOpSuspendPalAnima(SceneBattle& b, int) { b.wr8(battleimage::kPalAnimaSuspend, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }

void bevent::eventOpAddAccumulator(SceneBattle& b, int) {
    // The sum is kept as one byte, so a large operand counts down: 5 + 0xFF = 0x104 is stored as
    // 4.
    b.wr8(evimage::kEventAccumulator, b.rd8(evimage::kEventAccumulator) + static_cast<uint32_t>(bevent::eventOperand(b, 0)));
}

// Neither operand is read; the PC just moves from the first to the second.
void bevent::eventOpSkipTwo(SceneBattle& b, int) { bevent::setEventPc(b, bevent::eventPc(b) + 1); }

void bevent::eventOpLevelFromCounter(SceneBattle& b, int) {
    // Only the low byte of the word that eventOpCountWord raises is used, so the level starts over
    // every 256 counts: 0x0105 gives level 5.
    b.wr8(evimage::kEventLevels + static_cast<uint32_t>(bevent::eventOperand(b, 0)), b.rd16(evimage::kEventCountWord) & 0xFF);
}

void bevent::eventOpLassRequest(SceneBattle& b, int) {
    // The pending byte is raised rather than set, but the mode keeps only the latest operand.
    b.wr8(battleimage::kLassPending, b.rd8(battleimage::kLassPending) + 1);
    b.wr8(battleimage::kLassMode, static_cast<uint32_t>(bevent::eventOperand(b, 0)));
}

// Changes no shadow by itself; the main-layer, colour-math-layer and masked shadow ops that run
// afterwards pick it up.
void bevent::eventOpLayerMask(SceneBattle& b, int) { b.wr8(evimage::kLayerMask, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }

void bevent::eventOpForcedLevel(SceneBattle& b, int) { b.wr8(battleimage::kLevelForced, static_cast<uint32_t>(bevent::eventOperand(b, 0))); }
