// The body of the emulated per-frame interrupt: brightness, screen effects,
// the colour levels that follow the first monster's hit points, sprite
// hiding, objects, the event scripts, palette animation and its suspension,
// and last the player's input. Also the battle message post.
#include <cstdint>

#include "battle/BattleEffectTables.h"
#include "battle/BattleImageAddresses.h"
#include "battle/BattleTableAccess.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleFrameRoutine.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/Bgr555.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/SharedStateData.h"

namespace bframe {

// Carries out one frame of battle upkeep in a fixed order: event frame and command cycle, layers,
// colour levels, sprites and objects, scripts, palette animation, then input. frameRoutine drives
// the other steps, which pass state through bytes of the battle image and through the
// palette-animation channels. stepColorLevels fades a set of colours toward the level chosen from
// hit points and hands it to writeCycledRow for the palette banks. postMessage and
// clearMessageFlags are separate from that sequence and share the message lock and marker.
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
// Each component has five bits, so two values differ by at most 31 and 32 single steps reach any
// target.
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
    // The component is compared in place, without shifting. As it stops on the target it cannot
    // carry into its neighbour: green 0x0040 toward 0x0060 becomes 0x0060 and then stays.
    if ((current & mask) < (target & mask)) return current + step;
    if ((current & mask) > (target & mask)) return current - step;
    return current;
}

}  // namespace bframe

// The order matters: hiding comes before the object update, the scripts before the suspension
// check, and the palette tick before the cycle position that depends on it.
void bframe::frameRoutine(SceneBattle& b) {
    // While this count is not zero, both the event frame and the command cycle wait; the rest of
    // the routine still runs.
    if (b.rd8(battleimage::kFramesForUpload) != 0) {
        b.wr8(battleimage::kFrameClearedFlag, 0);
    } else {
        if (b.rd8(battleimage::kFrameAnimationMode) == 0) b.applyEventFrame();
        b.wr8(battleimage::kFrameClearedFlag, 0);
        bframe::stepCommandCycle(b);
    }
    b.stepFrameAnimation();
    b.stepFrameAnimation();
    b.wr8(battleimage::kDisplayControl, b.rd8(battleimage::kBrightness));
    b.updateLayerScroll();
    b.updateLayerShake();
    if ((b.shared->mapDisplayFlags & bframe::kMapDisplaySecondHalf) != 0) {
        b.updateLineWaveTable();
        // The mask sets the pace: 3 lets the colours step on every fourth frame, 0 on every frame.
        if ((b.rd16(battleimage::kFrameCount) & 0xFF & b.rd8(battleimage::kColourLevelMask)) == 0) bframe::stepColorLevels(b);
    }
    // Has to precede updateObjects, or sprites placed by that call would be moved off screen
    // again.
    if (b.rd8(battleimage::kKeepSprites) == 0 && (b.work->keepObjects & 0xFF) == 0) bframe::hideSprites(b);
    b.updateObjects();
    if (b.rd8(battleimage::kKeepSpriteLimit) == 0 && (b.work->sequenceRunning & 0xFF) != 0 && (b.work->keepObjects & 0xFF) == 0) {
        b.wr8(battleimage::kSpriteLimit, bframe::kSpriteLimitDuringSequence);
    }
    b.runEventScripts();
    // Taken over after the scripts have run, so the two tests above see the previous frame's value
    // and a new request takes effect on the next frame.
    b.work->keepObjects = static_cast<int32_t>(b.rd8(battleimage::kKeepObjectsRequest));
    bframe::clampPalAnimaChannels(b);
    // Checked on every frame, but both calls keep a suspended flag and act only when the state
    // changes.
    if (b.rd8(battleimage::kPalAnimaSuspend) != 0) {
        bframe::suspendPalAnima(b);
    } else {
        bframe::resumePalAnima(b);
    }
    b.tickPalAnima();
    // The colour cycle moves in step with channel 0, backwards: 13 down to 0, then 13 again.
    if (b.gameWork->commonData.palAnimaChannels[0].tick == 0) {
        const int position = static_cast<int>(b.rd8(battleimage::kCyclePosition)) - 1;
        b.wr8(battleimage::kCyclePosition, static_cast<uint32_t>(position < 0 ? bframe::kCyclePositions - 1 : position));
    }
    b.readInput();
}

// The cycle counts 0 to 3, and only while command input is active and no sequence is running.
void bframe::stepCommandCycle(SceneBattle& b) {
    if ((b.work->sequenceRunning & 0xFF) == 0 && b.rd8(battleimage::kCommandInputActive) != 0) {
        const uint32_t next = b.rd8(battleimage::kCommandCycle) + 1;
        b.wr8(battleimage::kCommandCycle, next >= bframe::kCommandCycleLength ? 0 : next);
    }
    // Only a hold of exactly 1 is released here; other values are left alone.
    if ((b.work->animationHold & 0xFF) == 1) b.work->animationHold = 0;
}

void bframe::hideSprites(SceneBattle& b) {
    for (int s = bframe::kFirstHiddenSprite; s < bframe::kSprites; ++s) {
        // The y byte is the second of four, so sprite 4 is hidden through byte 17 of the table.
        b.wr8(battleimage::kSpriteTable + static_cast<uint32_t>(s * bframe::kSpriteBytes + bframe::kSpriteYByte), bframe::kOffScreenY);
    }
    b.image->fill(battleimage::kSpriteSizeTable, bframe::kSmallSprites, battleimage::kSpriteSizeBytes);
}

// Shortens the battle's channels so that they stop below the top colour of the event range.
// Nothing is changed unless the low byte lies in 1 to 127.
void bframe::clampPalAnimaChannels(SceneBattle& sb) {
    const uint32_t range = sb.rd8(battleimage::kEventRangeLow);
    if (range < bframe::kEventRangeTopFirst || range > bframe::kEventRangeTopLast) return;
    const uint32_t top = sb.rd8(battleimage::kEventRangeTop);
    for (int c = bframe::kBattleChannelFirst; c < bframe::kBattleChannelEnd; ++c) {
        PalAnimaChannel& channel = sb.gameWork->commonData.palAnimaChannels[c];
        if (channel.type == 0 || channel.firstColour >= bframe::kChannelLimitColour) continue;
        // The console subtracts in 16 bits and compares unsigned: a first
        // colour above the top never shortens the channel.
        const uint32_t b = (top - static_cast<uint32_t>(channel.firstColour)) & 0xFFFF;
        // With top 100, a channel from colour 90 with count 16 is cut to 10. One from colour 110
        // gives 65526 and keeps its count.
        if (b < (static_cast<uint32_t>(channel.count) & 0xFFFF)) channel.count = static_cast<int32_t>(b);
    }
}

// Keeps only the low byte of each type, which is the part resumePalAnima puts back.
void bframe::savePalAnimaTypes(SceneBattle& b) {
    for (int c = 0; c < bframe::kFieldChannels; ++c) {
        b.wr8(battleimage::kSavedPalAnimaTypes + static_cast<uint32_t>(c), static_cast<uint32_t>(bframe::typeByte(b.gameWork->commonData.palAnimaChannels[c])));
    }
}

void bframe::suspendPalAnima(SceneBattle& b) {
    // A second pass would save the types already set to 0 over the real ones, and resuming could
    // not restore them.
    if (b.rd8(battleimage::kPalAnimaSuspended) != 0) return;
    b.wr8(battleimage::kPalAnimaSuspended, 1);
    bframe::savePalAnimaTypes(b);
    for (int c = 0; c < bframe::kFieldChannels; ++c) {
        PalAnimaChannel& channel = b.gameWork->commonData.palAnimaChannels[c];
        const int t = bframe::typeByte(channel);
        // Stops types 0x80 to 0xFF and 0x10 to 0x1F; a type such as 0x20 keeps running through the
        // suspension.
        if ((t & bframe::kSuspendedType) != 0 || (t >> 4) == bframe::kSuspendedKind) channel.type = 0;
    }
}

// Restores all eight low bytes, including channels that were never stopped, so a low byte changed
// during the suspension is replaced by the saved one.
void bframe::resumePalAnima(SceneBattle& b) {
    if (b.rd8(battleimage::kPalAnimaSuspended) == 0) return;
    b.wr8(battleimage::kPalAnimaSuspended, 0);
    for (int c = 0; c < bframe::kFieldChannels; ++c) {
        PalAnimaChannel& channel = b.gameWork->commonData.palAnimaChannels[c];
        channel.type = (channel.type & ~0xFF) | static_cast<int32_t>(b.rd8(battleimage::kSavedPalAnimaTypes + static_cast<uint32_t>(c)));
    }
}

namespace {

// Colour i of a colour level's set: the level's offset word in the battle
// image points into the colour-level table; offsets past it read 0.
uint32_t levelColour(const SceneBattle& b, int level, int i) {
    // The offset table holds one word per level, and the colours start two bytes into a set:
    // offset 32 puts colour 3 at 40.
    const uint32_t offset = b.rd16(battleimage::kLevelSetOffsets + static_cast<uint32_t>(2 * level));
    return tableWord(b.effectTables.lassScreenColours, static_cast<int64_t>(offset) + 2 + 2 * i);
}

}  // namespace

// Works in two phases. With no transition running it picks a level, loads the starting colours and
// returns; later calls move the colours one step each until the step count runs out.
void bframe::stepColorLevels(SceneBattle& b) {
    const PalAnimaChannel* channels = b.gameWork->commonData.palAnimaChannels;
    if (b.rd8(battleimage::kEventBusyCount) != 0) return;
    int battleTypes = 0;
    for (int c = bframe::kBattleChannelFirst; c < bframe::kBattleChannelEnd; ++c) battleTypes |= bframe::typeByte(channels[c]);
    // Any type set on the battle's own channels holds the levels still, even in the middle of a
    // transition.
    if (battleTypes != 0) return;
    if (b.rd8(battleimage::kLevelTransition) == 0) {
        const uint32_t maxHp = b.work->unitByte(bframe::kFirstMonsterUnit, bframe::kUnitMaxHpLow);
        const uint32_t hp = b.work->unitByte(bframe::kFirstMonsterUnit, bframe::kUnitHpLow);
        const uint32_t eighth = maxHp >> bframe::kLevelEighthShift;
        uint32_t threshold = eighth;
        int level = bframe::kLowestLevel;
        // Counts how many eighths of the maximum the hit points reach: maximum 80 and 35 points
        // pass 10, 20 and 30, giving level 4. A maximum below 8 makes the eighth 0, and the level
        // limit then ends the loop at 8.
        while (hp >= threshold && level != bframe::kHighestLevel) {
            threshold = (threshold + eighth) & 0xFFFF;
            ++level;
        }
        const uint32_t forced = b.rd8(battleimage::kLevelForced);
        // The low seven bits replace the computed level: 0x83 forces level 3.
        if ((forced & bframe::kLevelForcedBit) != 0) level = static_cast<int>(forced & 0x7F);
        b.wr8(battleimage::kLevelTarget, static_cast<uint32_t>(level));
        const int current = static_cast<int>(b.rd8(battleimage::kLevelCurrent));
        if (level == current) return;
        b.wr8(battleimage::kLevelTransition, b.rd8(battleimage::kLevelTransition) + 1);
        b.wr8(battleimage::kLevelStepsLeft, bframe::kTransitionSteps);
        if ((forced & bframe::kLevelForcedBit) != 0) {
            b.wr8(battleimage::kLevelCurrent, static_cast<uint32_t>(level));
        } else {
            // Without forcing, the level moves by one per transition: from 5 toward 2 it goes to 4
            // first, and the rest follows in later transitions. A forced level is taken in one go.
            const int neighbour = level >= current ? current + 1 : current - 1;
            b.wr8(battleimage::kLevelCurrent, static_cast<uint32_t>(neighbour));
            b.wr8(battleimage::kLevelTarget, static_cast<uint32_t>(neighbour));
        }
        for (int i = 0; i < bframe::kLevelColours; ++i) {
            // Loads the set of the level being left, read before kLevelCurrent was overwritten, so
            // the fade starts from the old colours.
            b.wr16(battleimage::kLevelColours + static_cast<uint32_t>(2 * i), levelColour(b, current, i));
        }
        return;
    }
    const int target = static_cast<int>(b.rd8(battleimage::kLevelTarget));
    for (int i = 0; i < bframe::kLevelColours; ++i) {
        const uint32_t place = battleimage::kLevelColours + static_cast<uint32_t>(2 * i);
        const uint32_t goal = levelColour(b, target, i);
        uint32_t colour = b.rd16(place);
        colour = bframe::stepComponent(colour, goal, bframe::kRed, bframe::kRedStep);
        colour = bframe::stepComponent(colour, goal, bframe::kGreen, bframe::kGreenStep);
        colour = bframe::stepComponent(colour, goal, bframe::kBlue, bframe::kBlueStep);
        b.wr16(place, colour & 0xFFFF);
    }
    const uint32_t left = (b.rd8(battleimage::kLevelStepsLeft) - 1) & 0xFF;
    b.wr8(battleimage::kLevelStepsLeft, left);
    // Ending the transition lets the next call compare the hit points with the level again.
    if (left == 0) b.wr8(battleimage::kLevelTransition, 0);
    for (int i = 0; i < bframe::kLevelColours; ++i) {
        // The second copy lets a rotated row read on past colour 13 without wrapping, so it is
        // renewed before the rows are written.
        b.wr16(battleimage::kLevelColoursCopy + static_cast<uint32_t>(2 * i), b.rd16(battleimage::kLevelColours + static_cast<uint32_t>(2 * i)));
    }
    const uint32_t position = b.rd8(battleimage::kCyclePosition);
    const bool forward = b.rd8(battleimage::kCycleForward) != 0;
    for (int row = 0; row < bframe::kCycleRows; ++row) {
        // Each row has 14 offsets, one for each cycle position: row 2 at position 5 reads entry
        // 33.
        const int v = static_cast<int>(b.rd8(battleimage::kCycleOffsets + static_cast<uint32_t>(bframe::kLevelColours * row) + position));
        // Backwards, an offset of 3 becomes 11. An offset of 0 becomes 14, the start of the second
        // copy, which shows the same colours.
        bframe::writeCycledRow(b, row, forward ? v : bframe::kLevelColours - v);
    }
}

void bframe::writeCycledRow(SceneBattle& sb, int row, int rotation) {
    CommonData& common = sb.gameWork->commonData;
    const int paletteRow = sb.gameWork->battleData.paletteRowMap[bframe::kCycleRowMapFirst + row];
    for (int k = 0; k < bframe::kLevelColours; ++k) {
        // Words of the doubled set; a rotation from data past it reads 0.
        const int word = rotation + k;
        const uint32_t colour =
            word >= 0 && word < 2 * bframe::kLevelColours ? sb.rd16(battleimage::kLevelColours + static_cast<uint32_t>(2 * word)) : 0;
        // Fills columns 1 to 14 of the row and leaves 0 and 15 alone: palette row 2 covers indices
        // 33 to 46.
        const int index = bframe::kRowColours * paletteRow + 1 + k;
        if (index < 0 || index >= CommonData::kPaletteColors) continue;
        int r = 0, g = 0, b = 0;
        bgr555ToRgb(static_cast<uint16_t>(colour), r, g, b);
        const cocos2d::Color4B rgba(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
        // Every bank receives the colour, so the row looks the same whichever bank is in use.
        for (auto& bank : common.paletteBanks) bank[index] = rgba;
    }
}

// Leaves the last message id in place; with the marker at 0 that id can still be posted again.
void bframe::clearMessageFlags(SceneBattle& b) {
    if (b.rd16(battleimage::kMessageLock) != 0) return;
    b.wr8(battleimage::kMessageMarker, 0);
    b.wr8(battleimage::kMessageTimerRunning, 0);
}

// Passes a message to the menu unless the lock, a repeat or a standing escape message stops it,
// then sets the marker and timer bytes.
void bframe::postMessage(SceneBattle& b, int kind, int id) {
    id &= 0xFF;
    const uint32_t marker = b.rd8(battleimage::kMessageMarker);
    const int last = static_cast<int>(b.rd8(battleimage::kLastMessageId));
    // The lock stops new messages except while the escape marker is up.
    if (marker != bframe::kMarkerEscape && b.rd16(battleimage::kMessageLock) != 0) return;
    if (marker != 0 && id == last) return;
    // Once the escape message is showing, nothing replaces it until its marker is cleared.
    if (marker == bframe::kMarkerEscape && last == bframe::kEscapeMessage) return;
    // Stored before the test below, so posting 0xFF forgets the last id but leaves the shown
    // message and its marker untouched.
    b.wr8(battleimage::kLastMessageId, static_cast<uint32_t>(id));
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
        // Id 5 becomes text 264, while the repeat test goes on using the unshifted id stored
        // above.
        textId = id + bframe::kShiftedTextBase;
    }
    // The value the number tag shows is the text id itself.
    if (b.menu != nullptr) b.menu->showMessage(kind, textId);
    // These bytes are written even without a menu, so the message state advances the same way.
    b.wr8(battleimage::kMessageTimerRunning, 0);
    b.wr8(battleimage::kMessageByte, 0);
    b.wr8(battleimage::kMessageMarker, newMarker);
    b.wr8(battleimage::kMessageTimerRequest, timerRequest);
}
