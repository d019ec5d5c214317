// The per-frame object update: the battle's small clocks, the escape hold
// and the input tick, everything that moves by itself while a sequence runs
// (motions, walk steps, anchors, afterimages, the result pop-ups), the
// monsters' slide-in and formation, and the y-sorted draw list.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleFrameRoutine.h"
#include "battle/frame/BattleMotionAddresses.h"
#include "battle/frame/BattleObjectMotion.h"
#include "battle/frame/BattleObjectUpdate.h"
#include "battle/frame/BattleObjectUpdateAddresses.h"
#include "battle/frame/BattlePalettePulse.h"
#include "battle/menu/BattleMenu.h"
#include "battle/screen/BattleObjectList.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace {

namespace ou = objupdate;
namespace bi = battleimage;

// Advances the battle's moving objects by one frame: ownUpdateObjects ticks the byte counters and
// palette effects, then updateEscape runs the movers in a fixed order. They share the image bytes
// behind rd8 and wr8 and the fields of work. Motions, walk steps and the slide-in write unit
// screen positions; anchors, afterimages and the formation read them, and the draw list sorts by
// the resulting Y. Moving a step therefore changes which positions the later ones see. The blink,
// afterimage and slide countdowns drop before they are tested, so a stored 1 fires in this frame
// and a stored 0 wraps to 255.
constexpr uint32_t kUpdBlinkFrames = 12;       // the blink phase flips every 12 frames
constexpr uint32_t kUpdCycleFrames = 62;       // the 62-frame cycle counter's length
constexpr uint32_t kUpdInputTickMask = 3;      // every fourth frame raises an input tick
constexpr uint32_t kUpdEscapeAfterFrames = 120;  // held this long, escape counts
constexpr int32_t kUpdStartFlagNoEscape = 0x80;  // battle start flag: the fight cannot be escaped
constexpr uint32_t kUpdEscapeTextState = 0x20;   // help line state while it shows the escape text
constexpr uint32_t kUpdCannotEscapeText = 0x2E;  // help line text id of the cannot-escape text
constexpr uint32_t kUpdNoHelpText = 0xFF;
constexpr int kUpdCannotEscapeMessage = 46;      // battle message shown when escape is refused
constexpr int kUpdCannotEscapeKind = 6;          // its text kind
constexpr int kUpdUnits = BattleWorkRecord::kUnits;
constexpr int kUpdMonsters = BattleWorkRecord::kLateSlots;
constexpr int kUpdFirstMonsterUnit = 3;
constexpr int kUpdPairedUnit = 9, kUpdPairLeader = 3;
constexpr uint32_t kUpdWalkFrames = 8;          // frames of one walk step
constexpr uint32_t kUpdWalkOver = 0x80;         // the step timer's bit 7: no step running
constexpr uint32_t kUpdAnchorFree = 0x80;       // late-object anchor: follows nothing
constexpr uint32_t kUpdAnchorToLate = 0x40;     // late-object anchor: follows another late object
constexpr uint32_t kUpdAnchorLateMask = 7;
constexpr int kUpdAfterimageEntries = 4;
constexpr uint32_t kUpdAfterimageEntryStride = 22;  // history entry k of unit u at + 22k + u
constexpr uint32_t kUpdAfterimageYOffset = 11;
constexpr uint32_t kUpdPopupTableEnd = 0x80;    // end marker of the pop-up bounce tables
constexpr uint32_t kUpdSlideEndAmplitude = 8;   // a slide-in ends when its amplitude reaches 8
constexpr uint32_t kUpdQuarterTurn = 64;
constexpr uint32_t kUpdMainEntry = 0x40;        // draw id flag of a unit's y-sorted entry
constexpr uint32_t kUpdUnitIdBase = 12;         // draw id = 12 + unit
constexpr uint32_t kUpdHeadKey = 0xFE;          // sort key of a unit drawn at the head of the list
constexpr uint32_t kUpdListEnd = 0xFF;
constexpr uint32_t kUpdSecondEntryDrawn = 1;

// Walk table of variants 3 and 4: per frame of the step, the diagonal's
// long and short component magnitudes (the signs depend on the direction).
constexpr int8_t kUpdWalkLongUp[kUpdWalkFrames] = {-4, -3, -2, -3, -2, -1, -1, 0};
// Summed over the eight frames, the up table moves -16 pixels and this one +15. Left and right
// walks use the same two tables for their long component.
constexpr int8_t kUpdWalkLongDown[kUpdWalkFrames] = {3, 3, 2, 3, 2, 1, 1, 0};
// The side component starts slowly and speeds up while the long one slows down, which bends the
// path into a curve. The sums are -15 here and +16 in the next table.
constexpr int8_t kUpdWalkSideLeft[kUpdWalkFrames] = {0, -1, -1, -2, -3, -2, -3, -3};
constexpr int8_t kUpdWalkSideRight[kUpdWalkFrames] = {0, 1, 1, 2, 3, 2, 3, 4};
constexpr int kUpdWalkDirections = 4, kUpdWalkVariants = 5;
constexpr int kUpdStraightStep = 2;  // pixels a frame of variants 0-2

// Signed pixels for one frame. stepGridWalk adds them to byte positions and masks the sum.
struct WalkDelta {
    int dx, dy;
};

// The walk table: direction 0 up, 1 down, 2 left, 3 right; variants 0-4; step 0-7.
WalkDelta walkDelta(int direction, int variant, int step) {
    constexpr int kUpdUp = 0, kUpdDown = 1, kUpdLeft = 2;
    const bool vertical = direction == kUpdUp || direction == kUpdDown;
    // Up and left are the negative directions on the screen, so both take -2 and the other two +2.
    const int along = (direction == kUpdUp || direction == kUpdLeft) ? -kUpdStraightStep : kUpdStraightStep;
    if (variant <= 2) {
        // Variant 0 goes straight, 1 drifts to the negative side and 2 to the positive side.
        // Direction up with variant 1 gives dx -2, dy -2 on each frame.
        const int side = variant == 0 ? 0 : (variant == 1 ? -kUpdStraightStep : kUpdStraightStep);
        return vertical ? WalkDelta{side, along} : WalkDelta{along, side};
    }
    // Variant 3 takes the negative side and 4 the positive one, as 1 and 2 do. For a left or right
    // walk the side component is vertical, so the "left" table then moves the unit up.
    const int8_t* sideTable = variant == 3 ? kUpdWalkSideLeft : kUpdWalkSideRight;
    if (vertical) {
        const int8_t* longTable = direction == kUpdUp ? kUpdWalkLongUp : kUpdWalkLongDown;
        return {sideTable[step], longTable[step]};
    }
    const int8_t* longTable = direction == kUpdLeft ? kUpdWalkLongUp : kUpdWalkLongDown;
    return {longTable[step], sideTable[step]};
}

// Tests the low byte alone, as the console does with a byte flag: 0x100 counts as zero here.
bool lowByte(int32_t v) { return (v & 0xFF) != 0; }

}  // namespace

void SceneBattle::ownUpdateObjects() {
    uint32_t blink = (rd8(ou::kBlinkCountdown) - 1) & 0xFF;
    if (blink == 0) {
        blink = kUpdBlinkFrames;
        work->blinkPhase ^= 1;
    }
    wr8(ou::kBlinkCountdown, blink);
    // Copied anew on each frame while the flag is set, so a change to unit 3's sprite attribute
    // reaches unit 9 by the next update.
    if (rd8(ou::kPairingFlag) != 0) wr8(ou::kSpriteAttribute + kUpdPairedUnit, rd8(ou::kSpriteAttribute + kUpdPairLeader));
    bframe::pulsePartyColours(*this);
    // The counter runs 0 to 61: a stored 61 becomes 62 and is written back as 0.
    const uint32_t cycle = rd8(ou::kCycle62) + 1;
    wr8(ou::kCycle62, cycle >= kUpdCycleFrames ? 0 : cycle);
    // The frame counter is 32 bits wide, kept as two words with the low one first. Joining them
    // before adding carries 0xFFFF over into the high word.
    const uint32_t frames = (rd16(ou::kFrameCounter) | rd16(ou::kFrameCounter + 2) << 16) + 1;
    wr16(ou::kFrameCounter, frames & 0xFFFF);
    wr16(ou::kFrameCounter + 2, frames >> 16);
    bframe::rotateSpritePalettes(*this);
    bframe::updateEscape(*this);
}

// Runs the frame's steps in dependency order: movers first, then the steps that copy positions,
// then the draw list. The current-unit byte is saved on entry and put back at the end, so the
// caller finds its own value whatever the steps do with it.
void bframe::updateEscape(SceneBattle& b) {
    const uint32_t savedUnit = b.rd8(ou::kCurrentUnit);
    bframe::updateEscapeHold(b);
    const uint32_t tick = (b.rd8(ou::kInputTickCounter) + 1) & 0xFF;
    b.wr8(ou::kInputTickCounter, tick);
    // A tick is raised when the counter's low two bits are 0, so at 4, 8, 12 and so on. The byte
    // wraps from 255 to 0 without disturbing the rhythm, since 256 is a multiple of 4. Ticks add
    // up until something else takes them.
    if ((tick & kUpdInputTickMask) == 0) b.work->inputTickPending += 1;
    if (lowByte(b.work->sequenceRunning)) {
        bframe::runUnitMotions(b);
        bframe::runLateObjectMotions(b);
    } else if (!lowByte(b.work->sequenceStartCount)) {
        // The slide-in runs only while no sequence is running and the start count's low byte is 0,
        // so it does not compete with the motions for the same screen positions.
        bframe::slideMonstersIn(b);
    }
    // The flag is read again instead of being remembered, so if it changes during the motions,
    // that already counts in this frame.
    if (lowByte(b.work->sequenceRunning)) {
        bframe::stepGridWalk(b);
        bframe::anchorLateObjects(b);
        bframe::recordAfterimages(b);
        bframe::bouncePopups(b);
    }
    // Comes after the movers, so the formation has the last word on the monsters' positions, and
    // before the draw list, so the sort sees the result. Afterimages were recorded earlier and
    // hold the positions from before this step.
    if (b.rd8(ou::kFormationOn) != 0) bframe::followFormation(b);
    if (b.work->keepObjects == 0) {
        // A hold of 2 drops to 1 only in a frame that also rebuilds the draw list during a
        // sequence. While keepObjects is set, the hold and both lists stay as they are.
        if (lowByte(b.work->sequenceRunning) && b.work->animationHold == 2) b.work->animationHold = 1;
        bframe::buildDrawList(b);
        bscreen::fillObjectList(b);
    }
    b.wr8(ou::kFrameScratch, 0);
    b.wr8(ou::kCurrentUnit, savedUnit);
}

// Counts the frames for which escape is held and either raises escapeCounter or shows the refusal
// text once per hold. A missing menu counts as not requested.
void bframe::updateEscapeHold(SceneBattle& b) {
    const bool requested = b.menu != nullptr && b.menu->isEscapeRequested();
    const uint32_t helpState = b.rd8(ou::kHelpLineState);
    const uint32_t helpText = b.rd8(ou::kHelpLineTextId);
    if (!requested) {
        // The text goes away one frame after release. In the first frame without a request
        // escapeTextShown is still 1 and is only reset below; in the next it is 0, and if the text
        // is still up the message flags are cleared.
        if (b.work->escapeTextShown == 0 && helpState == kUpdEscapeTextState && helpText == kUpdCannotEscapeText) {
            bframe::clearMessageFlags(b);
        }
        b.work->escapeTextShown = 0;
        b.wr16(ou::kEscapeHold, 0);
        return;
    }
    const uint32_t held = (b.rd16(ou::kEscapeHold) + 1) & 0xFFFF;
    b.wr16(ou::kEscapeHold, held);
    const bool escapable = (b.gameWork->commonData.battleStartFlags & kUpdStartFlagNoEscape) == 0;
    if (escapable) {
        // The hold counts from 1, so the 120th frame in a row is the first to raise escapeCounter.
        // It then rises on each further held frame, and a release resets the hold but not this
        // counter.
        if (held >= kUpdEscapeAfterFrames) b.work->escapeCounter += 1;
        return;
    }
    if (b.work->escapeTextShown != 0) return;
    // Set before the help line is checked, so a hold that finds the line busy does not try again;
    // the player has to release first.
    b.work->escapeTextShown = 1;
    // The help line may be taken over when it is in the escape text's state or when its message
    // word is 0.
    const auto helpFree = [&] { return b.rd8(ou::kHelpLineState) == kUpdEscapeTextState || b.rd16(ou::kHelpMessageWord) == 0; };
    const auto showing = [&](uint32_t text) {
        const uint32_t state = b.rd8(ou::kHelpLineState);
        return state != 0 && b.rd8(ou::kHelpLineTextId) == text && (text != kUpdCannotEscapeText || state == kUpdEscapeTextState);
    };
    // Marking the line as having no text matters for the next test. With state 1, text id 0x2E and
    // message word 0, the refusal text does not count as showing because the state is not 0x20;
    // the id becomes 0xFF here, so textUp is false and the message is shown.
    if (helpFree() && !showing(kUpdNoHelpText) && !showing(kUpdCannotEscapeText)) b.wr8(ou::kHelpLineTextId, kUpdNoHelpText);
    const bool textUp = b.rd8(ou::kHelpLineState) != 0 && b.rd8(ou::kHelpLineTextId) == kUpdCannotEscapeText;
    if (helpFree() && !textUp) {
        if (b.menu != nullptr) b.menu->showMessage(kUpdCannotEscapeKind, kUpdCannotEscapeMessage);
        b.wr8(ou::kHelpLineTextId, kUpdCannotEscapeText);
        b.wr8(ou::kHelpLineRow, 0);
        b.wr8(ou::kMessageFlag, 0);
        b.wr8(ou::kHelpLineState, kUpdEscapeTextState);
        b.wr8(ou::kHelpLineColumn, 0);
    }
}

// Moves each walking unit by one frame of its step. The timer counts down from 7, and bit 7 marks
// the step as over; the walking flag itself is left alone.
void bframe::stepGridWalk(SceneBattle& b) {
    for (int u = 0; u < kUpdUnits; ++u) {
        const uint32_t t = static_cast<uint32_t>(b.work->walkStepTimer[u]) & 0xFF;
        if (!lowByte(b.work->walking[u]) || (t & kUpdWalkOver) != 0) continue;
        // Turns the falling timer into a rising table index: timer 7 is step 0 and timer 0 is step
        // 7.
        const int step = static_cast<int>(kUpdWalkFrames - 1 - t);
        const int code = b.work->walkStepCode[u];
        // The code holds the direction from bit 3 up and the variant in its low three bits. Code
        // 12 is direction 1 and variant 4: down, curving to the right. Low bits of 5 to 7 wrap to
        // variants 0 to 2.
        const int direction = (code >> 3) % kUpdWalkDirections;
        const int variant = (code & 7) % kUpdWalkVariants;
        const WalkDelta d = walkDelta(direction, variant, step);
        // A negative delta becomes a large unsigned number, and the mask brings the sum back to a
        // byte: X 1 with delta -2 gives 255.
        b.wr8(bi::kUnitScreenX + static_cast<uint32_t>(u), (b.rd8(bi::kUnitScreenX + static_cast<uint32_t>(u)) + static_cast<uint32_t>(d.dx)) & 0xFF);
        b.wr8(bi::kUnitScreenY + static_cast<uint32_t>(u), (b.rd8(bi::kUnitScreenY + static_cast<uint32_t>(u)) + static_cast<uint32_t>(d.dy)) & 0xFF);
        // After step 7 the timer goes from 0 to 0xFF, which sets bit 7 and stops the unit from the
        // next frame on.
        b.work->walkStepTimer[u] = static_cast<int32_t>((t - 1) & 0xFF);
    }
}

// Copies a position to each anchored late object. Slots run from high to low, so one that follows
// a higher slot gets the position already updated in this pass, while one that follows a lower
// slot gets it before that slot's own anchor is applied.
void bframe::anchorLateObjects(SceneBattle& b) {
    for (int s = kUpdMonsters - 1; s >= 0; --s) {
        const uint32_t a = b.rd8(ou::kLateAnchor + static_cast<uint32_t>(s));
        if ((a & kUpdAnchorFree) != 0) continue;
        if ((a & kUpdAnchorToLate) != 0) {
            const uint32_t other = a & kUpdAnchorLateMask;
            b.work->lateObjectX[s] = b.work->lateObjectX[other];
            b.work->lateObjectY[s] = b.work->lateObjectY[other];
        } else if (static_cast<int>(a) < kUpdUnits) {
            b.work->lateObjectX[s] = static_cast<int32_t>(b.rd8(bi::kUnitScreenX + a));
            b.work->lateObjectY[s] = static_cast<int32_t>(b.rd8(bi::kUnitScreenY + a));
        }
    }
}

// Keeps the last four recorded positions of each unit with an afterimage mode, entry 0 being the
// newest. Units with mode 0 keep both their history and their countdown unchanged.
void bframe::recordAfterimages(SceneBattle& b) {
    for (int u = kUpdUnits - 1; u >= 0; --u) {
        if (b.work->afterimageMode[u] == 0) continue;
        const uint32_t uu = static_cast<uint32_t>(u);
        const uint32_t countdown = (b.rd8(ou::kAfterimageRecordCountdown + uu) - 1) & 0xFF;
        b.wr8(ou::kAfterimageRecordCountdown + uu, countdown);
        if (countdown != 0) continue;
        b.wr8(ou::kAfterimageRecordCountdown + uu, b.rd8(ou::kAfterimageRecordPeriod + uu));
        // Works from the oldest entry down, so each is copied before it is overwritten; the other
        // way round would spread entry 0 over them all.
        for (uint32_t k = kUpdAfterimageEntries - 1; k > 0; --k) {
            for (uint32_t half : {uint32_t{0}, kUpdAfterimageYOffset}) {
                // An entry holds 11 X bytes and then 11 Y bytes, one per unit. The Y of unit 2 in
                // entry 1 is at 22 + 11 + 2 = 35, in both the low and the high table.
                const uint32_t to = k * kUpdAfterimageEntryStride + half + uu;
                const uint32_t from = (k - 1) * kUpdAfterimageEntryStride + half + uu;
                b.wr8(ou::kAfterimageLow + to, b.rd8(ou::kAfterimageLow + from));
                b.wr8(ou::kAfterimageHigh + to, b.rd8(ou::kAfterimageHigh + from));
            }
        }
        // The offset is a signed byte, and the sum is kept as a word split over two tables, so
        // positions left of the screen survive: X 2 with offset -5 gives -3, stored as low 0xFD
        // and high 0xFF.
        const uint32_t x = b.rd8(bi::kUnitScreenX + uu) + static_cast<uint32_t>(static_cast<int8_t>(b.rd8(bi::kUnitOffsetX + uu)));
        const uint32_t y = b.rd8(bi::kUnitScreenY + uu) + static_cast<uint32_t>(static_cast<int8_t>(b.rd8(bi::kUnitOffsetY + uu)));
        b.wr8(ou::kAfterimageLow + uu, x & 0xFF);
        b.wr8(ou::kAfterimageHigh + uu, (x >> 8) & 0xFF);
        b.wr8(ou::kAfterimageLow + kUpdAfterimageYOffset + uu, y & 0xFF);
        b.wr8(ou::kAfterimageHigh + kUpdAfterimageYOffset + uu, (y >> 8) & 0xFF);
    }
}

// Moves the result pop-ups by one table entry per frame, with resultsStep as the shared index for
// all units. At the end only popupActive is cleared; the index stays where it stopped.
void bframe::bouncePopups(SceneBattle& b) {
    if (b.work->popupActive == 0) return;
    const auto& hp = b.effectTables.damageDisplayHp;
    const auto& mp = b.effectTables.damageDisplayMp;
    const auto i = static_cast<size_t>(b.work->resultsStep);
    // The console tests the end marker in the HP table only; a table that
    // ends before its marker ends the bounce as well.
    if (b.work->resultsStep < 0 || i >= hp.size() || i >= mp.size() || hp[i] == kUpdPopupTableEnd) {
        b.work->popupActive = 0;
        return;
    }
    if (b.menu != nullptr) {
        for (int u = 0; u < kUpdUnits; ++u) {
            // Entries are signed steps added to the current Y, not absolute heights, so a skipped
            // or repeated entry would shift the rest of the bounce.
            const uint8_t step = b.work->unitPopupFlag[u] != 0 ? mp[i] : hp[i];
            b.menu->popupPositions[u].y += static_cast<int8_t>(step);
        }
    }
    // The step advances without a menu too, so the bounce ends after the same number of frames.
    b.work->resultsStep += 1;
}

// Brings each sliding monster towards its base position by changing the amplitude. This method
// leaves the angle alone, so the path is a straight line. Between two countdown ends the monster
// stands still.
void bframe::slideMonstersIn(SceneBattle& b) {
    for (int i = kUpdMonsters - 1; i >= 0; --i) {
        if (!lowByte(b.work->monsterSlideActive[i])) continue;
        const uint32_t m = static_cast<uint32_t>(i);
        const uint32_t countdown = (b.rd8(ou::kSlideCountdown + m) - 1) & 0xFF;
        b.wr8(ou::kSlideCountdown + m, countdown);
        if (countdown != 0) continue;
        b.wr8(ou::kSlideCountdown + m, b.rd8(ou::kSlidePeriod + m));
        // The step is added as a byte, so 0xF8 works as -8: from 40 the amplitude goes 32, 24, 16,
        // 8.
        const uint32_t amplitude = (b.rd8(ou::kSlideAmplitude + m) + b.rd8(ou::kSlideAmplitudeStep + m)) & 0xFF;
        b.wr8(ou::kSlideAmplitude + m, amplitude);
        // The test is for equality, so start and step have to land exactly on 8. The stored
        // amplitude is then cleared, but the local 8 is still used below, and the monster comes to
        // rest at that small distance from its base.
        if (amplitude == kUpdSlideEndAmplitude) {
            b.work->monsterSlideActive[i] = 0;
            b.wr8(ou::kSlideAmplitude + m, 0);
        }
        // sineTimesAmplitude takes its amplitude from this byte, so it has to be written before
        // the two calls.
        b.wr8(motionimage::kAmplitude, amplitude);
        const uint32_t a = b.rd8(ou::kSlideAngle + m);
        const uint32_t unit = kUpdFirstMonsterUnit + m;
        b.wr8(bi::kUnitScreenY + unit, b.rd8(ou::kSlideBaseY + m) + static_cast<uint32_t>(bframe::sineTimesAmplitude(b, static_cast<int>(a))));
        b.wr8(bi::kUnitScreenX + unit,
            b.rd8(ou::kSlideBaseX + m) + static_cast<uint32_t>(bframe::sineTimesAmplitude(b, static_cast<int>(a + kUpdQuarterTurn))));
    }
}

// Places each present monster at the leader's position plus its own offset.
void bframe::followFormation(SceneBattle& b) {
    const uint32_t leader = kUpdFirstMonsterUnit + (b.rd8(ou::kFormationLeader) & (kUpdMonsters - 1));
    // Read once before the loop, so writing the leader's own position does not shift the monsters
    // handled after it. The leader gets its offset added as well; unless that is 0, it moves again
    // on each frame.
    const uint32_t lx = b.rd8(bi::kUnitScreenX + leader), ly = b.rd8(bi::kUnitScreenY + leader);
    for (int i = kUpdMonsters - 1; i >= 0; --i) {
        const uint32_t unit = kUpdFirstMonsterUnit + static_cast<uint32_t>(i);
        if (b.work->unitPresent[unit] == 0) continue;
        b.wr8(bi::kUnitScreenX + unit, lx + b.rd8(ou::kFormationOffsetX + static_cast<uint32_t>(i)));
        b.wr8(bi::kUnitScreenY + unit, ly + b.rd8(ou::kFormationOffsetY + static_cast<uint32_t>(i)));
    }
}

// Writes two parallel lists, sort keys and draw ids, with one entry per present unit and a second
// one for units whose sequence flag is set. Unit 0 at Y 80 and unit 1 at Y 120 with the flag give
// the ids 0x0D, 0x4D, 0x4C and then the end marker.
int bframe::buildDrawList(SceneBattle& b) {
    uint32_t n = 0;
    for (uint32_t u = 0; u < kUpdUnits; ++u) {
        if (b.work->unitPresent[u] == 0) continue;
        b.wr8(ou::kDrawKeys + n, b.rd8(bi::kUnitScreenY + u));
        b.wr8(ou::kDrawIds + n, (kUpdUnitIdBase + u) | kUpdMainEntry);
        ++n;
        const uint32_t flag = static_cast<uint32_t>(b.work->unitSequenceFlag[u]) & 0xFF;
        // The byte ends up as 0 or 1, whatever the flag's value was. An absent unit is skipped
        // earlier, so its byte keeps the old value.
        b.wr8(ou::kSecondEntry + u, flag);
        if (flag != 0) {
            b.wr8(ou::kSecondEntry + u, kUpdSecondEntryDrawn);
            // Key 0xFE puts the second entry ahead of units with a smaller Y. Its id lacks the
            // 0x40 flag, which tells it from the unit's main entry.
            b.wr8(ou::kDrawKeys + n, kUpdHeadKey);
            b.wr8(ou::kDrawIds + n, kUpdUnitIdBase + u);
            ++n;
        }
    }
    // Largest key first; equal keys change places each time they are compared.
    // With no entry there is nothing to sort: the list is only its end marker.
    for (uint32_t i = 0; n > 1 && i + 1 < n; ++i) {
        for (uint32_t j = i; j + 1 < n; ++j) {
            // Equal keys fall through to the exchange, and this decides the order of units on the
            // same line: three units 0, 1, 2 with one Y come out as 2, 1, 0. A >= here would keep
            // them as 0, 1, 2.
            if (b.rd8(ou::kDrawKeys + i) > b.rd8(ou::kDrawKeys + j + 1)) continue;
            // Keys and ids change places together, or an id would end up with another unit's key.
            for (uint32_t list : {ou::kDrawKeys, ou::kDrawIds}) {
                const uint32_t t = b.rd8(list + i);
                b.wr8(list + i, b.rd8(list + j + 1));
                b.wr8(list + j + 1, t);
            }
        }
    }
    // Only the id list gets an end marker; the key list has to be read with the returned count.
    b.wr8(ou::kDrawIds + n, kUpdListEnd);
    return static_cast<int>(n);
}
