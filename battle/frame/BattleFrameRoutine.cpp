// The body of the emulated per-frame interrupt: brightness, screen effects,
// the colour levels that follow the first monster's hit points, sprite
// hiding, objects, the event scripts, palette animation and its suspension,
// and last the player's input. Also the battle message post.
#include <cstdint>

#include "battle/BattleEffectTables.h"
#include "battle/BattleImageAddresses.h"
#include "battle/BattleTableAccess.h"
#include "battle/SceneBattle.h"
#include "battle/menu/BattleMenu.h"
#include "core/runtime/Bgr555.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/SharedStateData.h"

namespace bframe {

constexpr int32_t kMapDisplaySecondHalf = 0x01;  // SharedStateData::mapDisplayFlags: line wave and colour levels
constexpr int kCommandCycleLength = 4;
constexpr uint8_t kSpriteLimitDuringSequence = 64;
constexpr int kCyclePositions = 14;     // colour-cycle positions 0-13
constexpr int kFirstHiddenSprite = 4;   // sprites 0-3 stay
constexpr int kSprites = 128;
constexpr int kSpriteBytes = 4;
constexpr int kSpriteYByte = 1;
constexpr uint8_t kOffScreenY = 0xF0;
constexpr uint8_t kSmallSprites = 0xAA;  // size table byte: four small sprites
constexpr int kBattleChannelFirst = 8;   // palette-animation channels the battle loads
constexpr int kBattleChannelEnd = 12;
constexpr int kFieldChannels = 8;        // the field's channels 0-7, suspended during events
constexpr int kChannelLimitColour = 256;
constexpr uint8_t kEventRangeTopFirst = 1;
constexpr uint8_t kEventRangeTopLast = 127;
constexpr uint8_t kSuspendedType = 0x80;
constexpr int kSuspendedKind = 1;
// Colour levels.
constexpr int kLevelColours = 14;
constexpr int kFirstMonsterUnit = 3;
constexpr int kUnitHpLow = 3;      // unit byte: low byte of the hit points
constexpr int kUnitMaxHpLow = 5;   // unit byte: low byte of the maximum
constexpr int kLevelEighthShift = 3;
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 8;
constexpr uint8_t kLevelForcedBit = 0x80;
constexpr uint8_t kTransitionSteps = 32;
constexpr int kCycleRows = 3;
constexpr int kCycleRowMapFirst = 5;  // paletteRowMap entries 5-7 receive the cycled colours
constexpr int kRowColours = 16;
constexpr uint32_t kRed = 0x001F, kGreen = 0x03E0, kBlue = 0x7C00;
constexpr uint32_t kRedStep = 0x0001, kGreenStep = 0x0020, kBlueStep = 0x0400;
// Messages.
constexpr uint8_t kMarkerMessage = 0x10;
constexpr uint8_t kMarkerEscape = 0x20;
constexpr int kNoMessage = 0xFF;
constexpr int kEscapeMessage = 46;
constexpr int kKindEscape = 6;
constexpr int kKindNoTimer = 8;
constexpr int kKindShifted = 10;
constexpr int kShiftedTextBase = 259;  // kind 10's text ids follow the others

// Channel c's type as the console's byte.
int typeByte(const PalAnimaChannel& c) { return c.type & 0xFF; }

// Moves one colour component of `current` one step toward `target`.
uint32_t stepComponent(uint32_t current, uint32_t target, uint32_t mask, uint32_t step) {
    if ((current & mask) < (target & mask)) return current + step;
    if ((current & mask) > (target & mask)) return current - step;
    return current;
}

}  // namespace bframe

void SceneBattle::frameRoutine() {
    if (rd8(battleimage::kSkipEventFrame) != 0) {
        wr8(battleimage::kFrameClearedFlag, 0);
    } else {
        if (rd8(battleimage::kFrameAnimationMode) == 0) applyEventFrame();
        wr8(battleimage::kFrameClearedFlag, 0);
        stepCommandCycle();
    }
    stepFrameAnimation();
    stepFrameAnimation();
    wr8(battleimage::kDisplayControl, rd8(battleimage::kBrightness));
    updateLayerScroll();
    updateLayerShake();
    if ((shared->mapDisplayFlags & bframe::kMapDisplaySecondHalf) != 0) {
        updateLineWaveTable();
        if ((rd16(battleimage::kFrameCount) & 0xFF & rd8(battleimage::kColourLevelMask)) == 0) stepColorLevels();
    }
    if (rd8(battleimage::kKeepSprites) == 0 && (work->keepObjects & 0xFF) == 0) hideSprites();
    updateObjects();
    if (rd8(battleimage::kKeepSpriteLimit) == 0 && (work->sequenceRunning & 0xFF) != 0 && (work->keepObjects & 0xFF) == 0) {
        wr8(battleimage::kSpriteLimit, bframe::kSpriteLimitDuringSequence);
    }
    runEventScripts();
    work->keepObjects = static_cast<int32_t>(rd8(battleimage::kKeepObjectsRequest));
    clampPalAnimaChannels();
    if (rd8(battleimage::kPalAnimaSuspend) != 0) {
        suspendPalAnima();
    } else {
        resumePalAnima();
    }
    tickPalAnima();
    if (gameWork->commonData.palAnimaChannels[0].tick == 0) {
        const int position = static_cast<int>(rd8(battleimage::kCyclePosition)) - 1;
        wr8(battleimage::kCyclePosition, static_cast<uint32_t>(position < 0 ? bframe::kCyclePositions - 1 : position));
    }
    readInput();
}

void SceneBattle::stepCommandCycle() {
    if ((work->sequenceRunning & 0xFF) == 0 && rd8(battleimage::kCommandInputActive) != 0) {
        const uint32_t next = rd8(battleimage::kCommandCycle) + 1;
        wr8(battleimage::kCommandCycle, next >= bframe::kCommandCycleLength ? 0 : next);
    }
    if ((work->animationHold & 0xFF) == 1) work->animationHold = 0;
}

void SceneBattle::hideSprites() {
    for (int s = bframe::kFirstHiddenSprite; s < bframe::kSprites; ++s) {
        wr8(battleimage::kSpriteTable + static_cast<uint32_t>(s * bframe::kSpriteBytes + bframe::kSpriteYByte), bframe::kOffScreenY);
    }
    image->fill(battleimage::kSpriteSizeTable, bframe::kSmallSprites, battleimage::kSpriteSizeBytes);
}

void SceneBattle::clampPalAnimaChannels() {
    const uint32_t range = rd8(battleimage::kEventRangeLow);
    if (range < bframe::kEventRangeTopFirst || range > bframe::kEventRangeTopLast) return;
    const uint32_t top = rd8(battleimage::kEventRangeTop);
    for (int c = bframe::kBattleChannelFirst; c < bframe::kBattleChannelEnd; ++c) {
        PalAnimaChannel& channel = gameWork->commonData.palAnimaChannels[c];
        if (channel.type == 0 || channel.firstColour >= bframe::kChannelLimitColour) continue;
        // The console subtracts in 16 bits and compares unsigned: a first
        // colour above the top never shortens the channel.
        const uint32_t b = (top - static_cast<uint32_t>(channel.firstColour)) & 0xFFFF;
        if (b < (static_cast<uint32_t>(channel.count) & 0xFFFF)) channel.count = static_cast<int32_t>(b);
    }
}

void SceneBattle::savePalAnimaTypes() {
    for (int c = 0; c < bframe::kFieldChannels; ++c) {
        wr8(battleimage::kSavedPalAnimaTypes + static_cast<uint32_t>(c), static_cast<uint32_t>(bframe::typeByte(gameWork->commonData.palAnimaChannels[c])));
    }
}

void SceneBattle::suspendPalAnima() {
    if (rd8(battleimage::kPalAnimaSuspended) != 0) return;
    wr8(battleimage::kPalAnimaSuspended, 1);
    savePalAnimaTypes();
    for (int c = 0; c < bframe::kFieldChannels; ++c) {
        PalAnimaChannel& channel = gameWork->commonData.palAnimaChannels[c];
        const int t = bframe::typeByte(channel);
        if ((t & bframe::kSuspendedType) != 0 || (t >> 4) == bframe::kSuspendedKind) channel.type = 0;
    }
}

void SceneBattle::resumePalAnima() {
    if (rd8(battleimage::kPalAnimaSuspended) == 0) return;
    wr8(battleimage::kPalAnimaSuspended, 0);
    for (int c = 0; c < bframe::kFieldChannels; ++c) {
        PalAnimaChannel& channel = gameWork->commonData.palAnimaChannels[c];
        channel.type = (channel.type & ~0xFF) | static_cast<int32_t>(rd8(battleimage::kSavedPalAnimaTypes + static_cast<uint32_t>(c)));
    }
}

namespace {

// Colour i of a colour level's set: the level's offset word in the battle
// image points into the colour-level table; offsets past it read 0.
uint32_t levelColour(const SceneBattle& b, int level, int i) {
    const uint32_t offset = b.rd16(battleimage::kLevelSetOffsets + static_cast<uint32_t>(2 * level));
    return tableWord(b.effectTables.lassScreenColours, static_cast<int64_t>(offset) + 2 + 2 * i);
}

}  // namespace

void SceneBattle::stepColorLevels() {
    const PalAnimaChannel* channels = gameWork->commonData.palAnimaChannels;
    if (rd8(battleimage::kEventBusyCount) != 0) return;
    int battleTypes = 0;
    for (int c = bframe::kBattleChannelFirst; c < bframe::kBattleChannelEnd; ++c) battleTypes |= bframe::typeByte(channels[c]);
    if (battleTypes != 0) return;
    if (rd8(battleimage::kLevelTransition) == 0) {
        const uint32_t maxHp = work->unitByte(bframe::kFirstMonsterUnit, bframe::kUnitMaxHpLow);
        const uint32_t hp = work->unitByte(bframe::kFirstMonsterUnit, bframe::kUnitHpLow);
        const uint32_t eighth = maxHp >> bframe::kLevelEighthShift;
        uint32_t threshold = eighth;
        int level = bframe::kLowestLevel;
        while (hp >= threshold && level != bframe::kHighestLevel) {
            threshold = (threshold + eighth) & 0xFFFF;
            ++level;
        }
        const uint32_t forced = rd8(battleimage::kLevelForced);
        if ((forced & bframe::kLevelForcedBit) != 0) level = static_cast<int>(forced & 0x7F);
        wr8(battleimage::kLevelTarget, static_cast<uint32_t>(level));
        const int current = static_cast<int>(rd8(battleimage::kLevelCurrent));
        if (level == current) return;
        wr8(battleimage::kLevelTransition, rd8(battleimage::kLevelTransition) + 1);
        wr8(battleimage::kLevelStepsLeft, bframe::kTransitionSteps);
        if ((forced & bframe::kLevelForcedBit) != 0) {
            wr8(battleimage::kLevelCurrent, static_cast<uint32_t>(level));
        } else {
            const int neighbour = level >= current ? current + 1 : current - 1;
            wr8(battleimage::kLevelCurrent, static_cast<uint32_t>(neighbour));
            wr8(battleimage::kLevelTarget, static_cast<uint32_t>(neighbour));
        }
        for (int i = 0; i < bframe::kLevelColours; ++i) {
            wr16(battleimage::kLevelColours + static_cast<uint32_t>(2 * i), levelColour(*this, current, i));
        }
        return;
    }
    const int target = static_cast<int>(rd8(battleimage::kLevelTarget));
    for (int i = 0; i < bframe::kLevelColours; ++i) {
        const uint32_t place = battleimage::kLevelColours + static_cast<uint32_t>(2 * i);
        const uint32_t goal = levelColour(*this, target, i);
        uint32_t colour = rd16(place);
        colour = bframe::stepComponent(colour, goal, bframe::kRed, bframe::kRedStep);
        colour = bframe::stepComponent(colour, goal, bframe::kGreen, bframe::kGreenStep);
        colour = bframe::stepComponent(colour, goal, bframe::kBlue, bframe::kBlueStep);
        wr16(place, colour & 0xFFFF);
    }
    const uint32_t left = (rd8(battleimage::kLevelStepsLeft) - 1) & 0xFF;
    wr8(battleimage::kLevelStepsLeft, left);
    if (left == 0) wr8(battleimage::kLevelTransition, 0);
    for (int i = 0; i < bframe::kLevelColours; ++i) {
        wr16(battleimage::kLevelColoursCopy + static_cast<uint32_t>(2 * i), rd16(battleimage::kLevelColours + static_cast<uint32_t>(2 * i)));
    }
    const uint32_t position = rd8(battleimage::kCyclePosition);
    const bool forward = rd8(battleimage::kCycleForward) != 0;
    for (int row = 0; row < bframe::kCycleRows; ++row) {
        const int v = static_cast<int>(rd8(battleimage::kCycleOffsets + static_cast<uint32_t>(bframe::kLevelColours * row) + position));
        writeCycledRow(row, forward ? v : bframe::kLevelColours - v);
    }
}

void SceneBattle::writeCycledRow(int row, int rotation) {
    CommonData& common = gameWork->commonData;
    const int paletteRow = gameWork->battleData.paletteRowMap[bframe::kCycleRowMapFirst + row];
    for (int k = 0; k < bframe::kLevelColours; ++k) {
        // Words of the doubled set; a rotation from data past it reads 0.
        const int word = rotation + k;
        const uint32_t colour =
            word >= 0 && word < 2 * bframe::kLevelColours ? rd16(battleimage::kLevelColours + static_cast<uint32_t>(2 * word)) : 0;
        const int index = bframe::kRowColours * paletteRow + 1 + k;
        if (index < 0 || index >= CommonData::kPaletteColors) continue;
        int r = 0, g = 0, b = 0;
        bgr555ToRgb(static_cast<uint16_t>(colour), r, g, b);
        const cocos2d::Color4B rgba(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
        for (auto& bank : common.paletteBanks) bank[index] = rgba;
    }
}

void SceneBattle::clearMessageFlags() {
    if (rd16(battleimage::kMessageLock) != 0) return;
    wr8(battleimage::kMessageMarker, 0);
    wr8(battleimage::kMessageTimerRunning, 0);
}

void SceneBattle::postMessage(int kind, int id) {
    id &= 0xFF;
    const uint32_t marker = rd8(battleimage::kMessageMarker);
    const int last = static_cast<int>(rd8(battleimage::kLastMessageId));
    if (marker != bframe::kMarkerEscape && rd16(battleimage::kMessageLock) != 0) return;
    if (marker != 0 && id == last) return;
    if (marker == bframe::kMarkerEscape && last == bframe::kEscapeMessage) return;
    wr8(battleimage::kLastMessageId, static_cast<uint32_t>(id));
    if (id == bframe::kNoMessage) return;
    uint8_t newMarker = bframe::kMarkerMessage;
    uint8_t timerRequest = 1;
    int textId = id;
    if (kind == bframe::kKindEscape && id == bframe::kEscapeMessage) {
        newMarker = bframe::kMarkerEscape;
        timerRequest = 0;
    } else if (kind == bframe::kKindNoTimer) {
        timerRequest = 0;
    } else if (kind == bframe::kKindShifted) {
        timerRequest = 0;
        textId = id + bframe::kShiftedTextBase;
    }
    // The value the number tag shows is the text id itself.
    if (menu != nullptr) menu->showMessage(kind, textId);
    wr8(battleimage::kMessageTimerRunning, 0);
    wr8(battleimage::kMessageByte, 0);
    wr8(battleimage::kMessageMarker, newMarker);
    wr8(battleimage::kMessageTimerRequest, timerRequest);
}
