// The battle event-script ops whose effect is a single store: the channel's
// delay, the return of the one-level call, the window settings and display
// shadows, the queued sound, the counters and the request bytes. Each is
// entered with the PC on its first operand byte and leaves it on its last.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"

namespace bevops {

constexpr int kOpBase = 0x80;         // handlers get the op byte & 0x7F
constexpr uint8_t kObjectsLayer = 0x10;  // main-screen layers: the objects always show
constexpr uint16_t kSoundCentre = 0x0080;
constexpr uint32_t kAlignedUnitY = 111;  // op 0xC8: the line the layer is aligned to unit 3 at

// Where each window setting and masked shadow op stores its operand.
uint32_t storeTarget(int op) {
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

// Writes the running countdown as well as the delay, so the new value replaces a count already in
// progress.
void SceneBattle::eventOpSetDelay(int) {
    const uint32_t ch = eventChannelBase();
    const uint32_t d = static_cast<uint32_t>(eventOperand(0));
    wr8(ch + evimage::kChDelay, d);
    wr8(ch + evimage::kChCountdown, d);
}

void SceneBattle::eventOpEffectMode(int) { wr8(evimage::kEventEffectMode, static_cast<uint32_t>(eventOperand(0))); }

// eventOpCall saved the address of its own last operand byte, so the PC lands where a finished op
// leaves it and the script goes on behind the call. A channel has one return slot, so a nested
// call overwrites the outer return address.
void SceneBattle::eventOpReturn(int) { setEventPc(rd16(eventChannelBase() + evimage::kChReturnAddress)); }

void SceneBattle::eventOpWindowSetting(int op) {
    wr8(bevops::storeTarget(op + bevops::kOpBase), static_cast<uint32_t>(eventOperand(0)));
}

void SceneBattle::eventOpColourMathControl(int) { wr8(evimage::kColourMathControl, static_cast<uint32_t>(eventOperand(0))); }

// The mask is applied when the value is stored, so a later eventOpLayerMask doesn't alter it. With
// mask 0x1E, operand 0x11 is stored as 0x10, the value applyEventColorMath treats specially.
void SceneBattle::eventOpColourMathLayers(int) {
    wr8(evimage::kColourMathLayers, static_cast<uint32_t>(eventOperand(0)) & rd8(evimage::kLayerMask));
}

void SceneBattle::eventOpMainLayers(int) {
    // The objects bit is added before masking, so a layer mask without bit 4 still removes it.
    // Operand 0x03 with mask 0x1F stores 0x13.
    wr8(evimage::kMainLayers, (static_cast<uint32_t>(eventOperand(0)) | bevops::kObjectsLayer) & rd8(evimage::kLayerMask));
}

void SceneBattle::eventOpMaskedShadow(int op) {
    wr8(bevops::storeTarget(op + bevops::kOpBase), static_cast<uint32_t>(eventOperand(0)) & rd8(evimage::kLayerMask));
}

void SceneBattle::eventOpDisplayShadow(int) { wr8(evimage::kDisplayShadow, static_cast<uint32_t>(eventOperand(0))); }

void SceneBattle::eventOpEventPage(int) { wr8(evimage::kEventPage, static_cast<uint32_t>(eventOperand(0))); }

// Replaces only the low byte. addLayerScrollY and subtractLayerScrollY read the whole word, so the
// high byte of an earlier store still counts there.
void SceneBattle::eventOpParameter(int) { wr8(evimage::kWorkParam, static_cast<uint32_t>(eventOperand(0))); }

void SceneBattle::eventOpCountWord(int) {
    wr16(evimage::kEventCountWord, rd16(evimage::kEventCountWord) + 1);
    // The op has no operands, so the PC already stands on the next op and has to step back to the
    // op's own byte.
    setEventPc(eventPc() - 1);
}

void SceneBattle::eventOpAlignLayerToUnit(int) {
    wr16(evimage::kWorkParam, (bevops::kAlignedUnitY - rd8(evimage::kUnit3ScreenY)) & 0xFF);
    addLayerScrollY();
}

void SceneBattle::eventOpJump(int) {
    const uint32_t target = static_cast<uint32_t>(eventOperand(0) | (eventOperand(1) << 8));
    // One short of the target, because the interpreter moves on from the byte an op ends on.
    // Operands 0x34, 0x12 leave the PC at 0x1233, and the next byte read is at 0x1234.
    setEventPc(target - 1);
}

// Both colour entries take the same sequence value, and are stored before applyEffectColors runs.
// The operand byte is not used.
void SceneBattle::eventOpSequenceColours(int) {
    const uint32_t entry = rd8(evimage::kSequenceEffectColour);
    wr8(evimage::kEffectColourEntries, entry);
    wr8(evimage::kEffectColourEntries + 1, entry);
    applyEffectColors();
}

// There is one id and one parameter, so a second sound queued before the first is taken replaces
// it, though the count still rises.
void SceneBattle::eventOpQueueSound(int) {
    wr8(battleimage::kQueuedSoundId, static_cast<uint32_t>(eventOperand(0)));
    wr16(battleimage::kQueuedSoundParam, bevops::kSoundCentre);
    wr8(battleimage::kQueuedSound, rd8(battleimage::kQueuedSound) + 1);
}

void SceneBattle::eventOpQueueSoundAtPoint(int) {
    wr8(battleimage::kQueuedSoundId, static_cast<uint32_t>(eventOperand(0)));
    // The first byte of the first tracked point, its x, takes the place of the fixed centre 0x80.
    wr16(battleimage::kQueuedSoundParam, rd8(evimage::kTrackedPoints));
    wr8(battleimage::kQueuedSound, rd8(battleimage::kQueuedSound) + 1);
}

void SceneBattle::eventOpKeepObjects(int) { wr8(battleimage::kKeepObjectsRequest, static_cast<uint32_t>(eventOperand(0))); }

void SceneBattle::eventOpKeepSprites(int) { wr8(battleimage::kKeepSprites, static_cast<uint32_t>(eventOperand(0))); }

void SceneBattle::eventOpKeepSpriteLimit(int) { wr8(battleimage::kKeepSpriteLimit, static_cast<uint32_t>(eventOperand(0))); }

// Raises a counter that eventOpWaitCounter tests for nonzero. It is a single byte, so the 256th
// count brings it back to 0 and a wait on it holds again.
void SceneBattle::eventOpCountUpCounter(int) {
    const uint32_t counter = evimage::kEventCounters + static_cast<uint32_t>(eventOperand(0));
    wr8(counter, rd8(counter) + 1);
}

void SceneBattle::eventOpSuspendPalAnima(int) { wr8(battleimage::kPalAnimaSuspend, static_cast<uint32_t>(eventOperand(0))); }

void SceneBattle::eventOpAddAccumulator(int) {
    wr8(evimage::kEventAccumulator, rd8(evimage::kEventAccumulator) + static_cast<uint32_t>(eventOperand(0)));
}

// Both operand bytes are passed over unread. The PC only moves from the first to the last.
void SceneBattle::eventOpSkipTwo(int) { setEventPc(eventPc() + 1); }

void SceneBattle::eventOpLevelFromCounter(int) {
    // Only the low byte of the word that eventOpCountWord raises is kept, so the level starts over
    // every 256 counts.
    wr8(evimage::kEventLevels + static_cast<uint32_t>(eventOperand(0)), rd16(evimage::kEventCountWord) & 0xFF);
}

void SceneBattle::eventOpLassRequest(int) {
    wr8(battleimage::kLassPending, rd8(battleimage::kLassPending) + 1);
    wr8(battleimage::kLassMode, static_cast<uint32_t>(eventOperand(0)));
}

// The mask affects later stores and the colour-math step that reads it. Shadows already written
// keep their bits until they are written again.
void SceneBattle::eventOpLayerMask(int) { wr8(evimage::kLayerMask, static_cast<uint32_t>(eventOperand(0))); }

void SceneBattle::eventOpForcedLevel(int) { wr8(battleimage::kLevelForced, static_cast<uint32_t>(eventOperand(0))); }
