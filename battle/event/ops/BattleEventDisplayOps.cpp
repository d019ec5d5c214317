// The battle event's display ops: the window reset, the level nibble of the
// display shadow, the layer shadows, the window edge words, the fixed
// colour intensity and the effect colours. Each is entered with the PC on
// its first operand byte and leaves it on its last.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventBytes.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/BattleEventStart.h"
#include "battle/event/layers/BattleScanlineOps.h"
#include "battle/event/ops/BattleDisplayOpAddresses.h"
#include "battle/event/ops/BattleEventDisplayOps.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"

namespace bdisplayops {

// Op 0x88: the reset kind picks the mask layer to clear and the windows to
// reset; only four layers exist, so larger kinds wrap onto them.
constexpr uint32_t kResetKindMask = 0x7F;
constexpr uint32_t kMaskLayerMask = 3;
enum ResetKind { kBothWindowsOff = 0, kWindow1Off = 1, kWindow2Off = 2, kWindow1Full = 3 };
// Events whose mask is drawn again once after the reset.
constexpr int kMaskRedrawEvents[] = {0x25, 0x2E};

// Op 0x90: a step of the level nibble; bit 7 steps down.
constexpr uint32_t kStepDown = 0x80;
constexpr uint32_t kLevelMax = 15;

// Op 0x93: maps whose sub-screen layers are limited by the layer mask; on
// map 422 event 0x40 asking for no layers keeps the shadows as they are.
constexpr int kMaskedLayerMaps[] = {422, 219, 397};
constexpr int kKeepLayersEvent = 0x40;

// Ops 0x94 and 0x98: the window edge bits of the operand.
constexpr uint32_t kEmptyWindowBit = 0x08;
constexpr uint32_t kWindow2OffBit = 0x80;  // window 2 off, window 1 full width
constexpr uint32_t kEmptyWindow1Bits = 0x30;
constexpr uint32_t kWindowLogicBits = 0x3F;

// Op 0x9C: the fixed colour byte holds the intensity in bits 0-4 and the
// colour channels in bits 5-7.
constexpr uint32_t kIntensityMask = 0x1F;
constexpr uint32_t kChannelBits = 0xE0;
constexpr uint32_t kIntensityMax = 0x1F;

// Op 0xB9: in the battle's first event the special colour stops with
// entry 0x2F.
constexpr int kSpecialColourEvent = 0;
constexpr uint32_t kSpecialColourEntry = 0x2F;

using bevbytes::eventIdByte;

}  // namespace bdisplayops

void bevent::eventOpResetWindows(SceneBattle& b, int) {
    using namespace bdisplayops;
    const uint32_t k = (static_cast<uint32_t>(bevent::eventOperand(b, 0)) & kResetKindMask) & kMaskLayerMask;
    b.screen.maskClearLayers[k] = 1;
    for (int w = 0; w < BattleScreen::kWindows; ++w) {
        b.screen.heldTriangleEnabled[w] = 0;
        b.screen.heldShapeEnabled[w] = 0;
        b.screen.heldQuadEnabled[w] = 0;
    }
    switch (k) {
        case kBothWindowsOff: bevent::fillWindowsOff(b); break;
        case kWindow1Off: bevent::fillWindow1Off(b); break;
        case kWindow2Off: bevent::fillWindow2Off(b); break;
        default: bevent::fillWindow1Full(b); break;
    }
    const int e = eventIdByte(b);
    for (int redraw : kMaskRedrawEvents) {
        if (e == redraw) b.screen.maskClearRequest = 1;
    }
}

void bevent::eventOpStepShadowLevel(SceneBattle& sb, int) {
    using namespace bdisplayops;
    const uint32_t b = static_cast<uint32_t>(bevent::eventOperand(sb, 0));
    const int lo = static_cast<int>(b & 0x0F);
    int h = static_cast<int>(sb.rd8(dispimage::kLevelShadow) >> 4);
    if ((b & kStepDown) != 0) {
        h -= lo;
        if (h < 0) h = 0;
    } else {
        h += lo;
        if (h > static_cast<int>(kLevelMax)) h = static_cast<int>(kLevelMax);
    }
    sb.wr8(dispimage::kLevelShadow, (static_cast<uint32_t>(h) << 4) | (b >> 4));
}

void bevent::eventOpSetLayerShadows(SceneBattle& sb, int) {
    using namespace bdisplayops;
    uint32_t a = static_cast<uint32_t>(bevent::eventOperand(sb, 0));
    const uint32_t b = static_cast<uint32_t>(bevent::eventOperand(sb, 1));
    const uint32_t c = static_cast<uint32_t>(bevent::eventOperand(sb, 2));
    const uint32_t layers = sb.rd8(evimage::kLayerMask);
    const int map = sb.play != nullptr ? sb.play->mapId : -1;
    for (int masked : kMaskedLayerMaps) {
        if (map != masked) continue;
        if (eventIdByte(sb) == kKeepLayersEvent && a == 0) {
            bevent::setEventPc(sb, bevent::eventPc(sb) + 2);
            return;
        }
        a &= layers;
    }
    sb.wr8(evimage::kSubLayers, a);
    sb.wr8(evimage::kColourMathControl, b);
    sb.wr8(evimage::kColourMathLayers, c & layers);
    bevent::setEventPc(sb, bevent::eventPc(sb) + 2);
}

void bevent::eventOpSetWindowEdges(SceneBattle& sb, int) {
    using namespace bdisplayops;
    const uint32_t b = static_cast<uint32_t>(bevent::eventOperand(sb, 0));
    const uint32_t w = (b & kEmptyWindowBit) != 0 ? dispimage::kEdgesEmpty : dispimage::kEdgesFullWidth;
    sb.wr16(dispimage::kWindow1Edges, w);
    sb.wr16(dispimage::kWindow2Edges, w);
    sb.wr8(evimage::kWindowSetting1, b);
}

void bevent::eventOpSetWindowEdgesFirst(SceneBattle& sb, int) {
    using namespace bdisplayops;
    const uint32_t b = static_cast<uint32_t>(bevent::eventOperand(sb, 0));
    if ((b & kWindow2OffBit) != 0) {
        sb.wr16(dispimage::kWindow2Edges, dispimage::kEdgesOff);
        sb.wr16(dispimage::kWindow1Edges, dispimage::kEdgesFullWidth);
    } else {
        const bool empty = (b & kEmptyWindow1Bits) == kEmptyWindow1Bits;
        sb.wr16(dispimage::kWindow1Edges, empty ? dispimage::kEdgesEmpty : dispimage::kEdgesFullWidth);
    }
    sb.wr8(evimage::kWindowLogic, b & kWindowLogicBits);
}

void bevent::eventOpStepFixedColour(SceneBattle& sb, int) {
    using namespace bdisplayops;
    const uint32_t b = static_cast<uint32_t>(bevent::eventOperand(sb, 0));
    const uint32_t d = static_cast<uint32_t>(bevent::eventOperand(sb, 1));
    bevent::setEventPc(sb, bevent::eventPc(sb) + 1);
    if (d == 0) {
        sb.wr8(battleimage::kColourByte, b);
        return;
    }
    const uint32_t old = sb.rd8(battleimage::kColourByte);
    uint32_t i = ((old & kIntensityMask) + d) & 0xFF;
    if ((i & kChannelBits) != 0) i = d >= kStepDown ? 0 : kIntensityMax;
    sb.wr8(battleimage::kColourByte, (old & kChannelBits) | i);
}

void bevent::eventOpSetEffectColours(SceneBattle& b, int) {
    using namespace bdisplayops;
    const uint32_t e = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    b.wr8(evimage::kEffectColourEntries, e);
    b.wr8(evimage::kEffectColourEntries + 1, e);
    if (eventIdByte(b) == kSpecialColourEvent && e == kSpecialColourEntry) b.gameWork->battleData.specialColourFlag = 0;
    bevent::applyEffectColors(b);
}
