// The two routine lists of the engine frame and the ids they hold: the
// frame routines run from the live list, the object routines from the
// snapshot taken before the run. A routine may ask to be replaced by the id
// in the word slot (result 1) or removed (result 2).
#include <utility>

#include "core/PalAnima.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/engine/SpecialEventRaceRoutines.h"
#include "event/engine/SpecialEventWhirlpoolRoutines.h"
#include "sound/game/SoundPort.h"
#include "world/WorldImageAddresses.h"
#include "world/effects/WorldPerspectiveAddresses.h"

using namespace specialevent;

namespace {

// Palette colours 177-179 cycle every eighth frame (frame routine 0x783B).
constexpr int kCycleFirstColour = 177;
constexpr uint32_t kCycleFrameMask = 7;
constexpr int kOutputBank = 2;

// Frame routines that only write the video port's mirrors and remove
// themselves.
using worldview::kVideoAddress;
using worldview::kVideoIncrement;

// Frame routine 0x998A puts the text cursor at this pixel column and row.
constexpr uint32_t kStartCursorColumn = 0x003C;
constexpr uint32_t kStartCursorRow = 0x0090;

// Frame routine 0x8B95 clears the sprites' high table.
constexpr uint32_t kSpriteHighTableBytes = 32;

// Bytes the text-line routine (0x9E8C) copies.
using namespace specialeventroutinelistsplaces;  // the places of this file, in core/map/
constexpr uint32_t kLayerScrollMirror = kBg2ScrollY;  // the layers' scroll mirrors, two bytes apart

// The sprite table's count and high-table words, their frame start and
// the star field's start.
constexpr uint32_t kStarSpriteStart = 0x0100;
constexpr uint32_t kStarHighTableStart = 0xE910;

// Event routine numbers by routine id.
struct RoutineNumber {
    int id;
    int number;
};
// These ids are looked up before the race's ids and the switch in frameRoutine, so an entry here
// hides a case with the same id.
constexpr RoutineNumber kFrameEventRoutines[] = {
    {0x666D, 59}, {0x7988, 13}, {0x79C5, 5},  {0x7EE8, 4},  {0x8154, 1},  {0x81DA, 2},
    {0x87E0, 32}, {0x8950, 30}, {0x8AE2, 27}, {0x9DA9, 28}, {0x9DBB, 25},
};
constexpr RoutineNumber kObjectEventRoutines[] = {
    {0x56EB, 47}, {0x6365, 52}, {0x656D, 51}, {0x693F, 61}, {0x69B3, 60}, {0x69E1, 62}, {0x6A04, 63},
    {0x6A27, 64}, {0x7B82, 22}, {0x7EA2, 17}, {0x7EC5, 7},  {0x7F0D, 8},  {0x7F54, 14}, {0x7F5B, 15},
    {0x8009, 16}, {0x8181, 19}, {0x8195, 18}, {0x8261, 9},  {0x82EB, 20}, {0x87E0, 32}, {0x88AB, 36},
    {0x9051, 35}, {0x98BA, 31}, {0x9827, 42}, {0x983C, 43}, {0x9BE8, 23},
};

// The first match wins, and -1 stands for an id that is not in the table. The callers test for
// number >= 0, so a table entry must not hold a negative number.
template <size_t N>
int routineNumber(const RoutineNumber (&table)[N], int id) {
    for (const RoutineNumber& r : table) {
        if (r.id == id) return r.number;
    }
    return -1;
}

}  // namespace

// The list is read slot by slot while it runs: an id that a routine writes into a later slot runs
// in this same pass, while one written into an earlier slot waits for the next pass.
void SpecialEventImpl::runFrameRoutines() {
    for (uint32_t i = 0; i < static_cast<uint32_t>(kFrameRoutineSlots); ++i) {
        const uint32_t entry = kFrameRoutineList + 2 * i;
        const uint32_t id = rd16(entry);
        if (id == 0) continue;
        // Bank and direct page are set again for each routine because the one before may have
        // changed them. Unlike runObjectRoutines, this loop does not put the old values back
        // afterwards.
        db = kListBank;
        directPage() = 0;
        frameRoutine(static_cast<int>(id));
        // The new id is the low 16 bits of the word slot. It takes effect on the next pass, since
        // this slot has already had its turn.
        if (frameRoutineResult == kRoutineReplace) wr16(entry, static_cast<uint32_t>(wordSlot()) & 0xFFFF);
        if (frameRoutineResult == kRoutineRemove) wr16(entry, 0);
        // Going back to keep stops one routine's request from being applied to the next slot.
        frameRoutineResult = kRoutineKeep;
    }
}

// Ids come from the snapshot but results go to the same slot of the live list. A routine added
// during the pass therefore waits for a later snapshot, and one taken out of the live list during
// the pass still has its turn if the snapshot holds it.
void SpecialEventImpl::runObjectRoutines() {
    for (uint32_t i = 0; i < static_cast<uint32_t>(kObjectRoutineSlots); ++i) {
        const uint32_t id = rd16(kObjectListSnapshot + 2 * i);
        if (id == 0) continue;
        // The caller's direct page and bank are kept around the call, because a routine may move
        // them: 0x3749 and 0x3754 point the direct page at an object and leave it there.
        const int32_t savedD = directPage();
        const uint8_t savedBank = db;
        directPage() = 0;
        db = kListBank;
        // The routine finds the byte offset of its slot in x, two bytes per slot: slot 3 gives 6.
        x = static_cast<int32_t>(2 * i);
        objectRoutine(static_cast<int>(id));
        directPage() = savedD;
        db = savedBank;
        const uint32_t entry = kObjectRoutineList + 2 * i;
        if (objectRoutineResult == kRoutineReplace) wr16(entry, static_cast<uint32_t>(wordSlot()) & 0xFFFF);
        if (objectRoutineResult == kRoutineRemove) wr16(entry, 0);
        objectRoutineResult = kRoutineKeep;
    }
}

// An id is looked for in the number table, then among the race's routines, then in the switch; the
// first that knows it ends the search. Results are left in frameRoutineResult for runFrameRoutines
// to apply.
void SpecialEventImpl::frameRoutine(int id) {
    const int number = routineNumber(kFrameEventRoutines, id);
    if (number >= 0) {
        eventRoutine(number, 0);
        return;
    }
    // The race's and the whirlpool's routines.
    if (raceFrameRoutine(*this, id)) return;
    switch (id) {
    case 0x37FA:
        if (gameWork != nullptr) updatePalAnima(gameWork->commonData);
        break;
    case 0x380B:
        scrollSetup();
        wr16(kSpriteCountWord, 0);
        wr16(kHighTableWord, kHighTableStart);
        break;
    case 0x3843: clearSpriteTable(); break;
    case 0x8CE6: startTextRoll(); break;
    case 0x8DD4: startGlobeScreen(); break;
    case 0x9010: setHorizonLines(); break;
    case 0x9A83: balloonMatrixWords(); break;
    case 0x9D4C: cameraWords(); break;
    case 0x5654: copyMatrixRegisters(); break;
    case 0x783B:
        // The frame counter has its low three bits clear at 0, 8, 16 and so on; on other frames
        // the colours stay as they are.
        if ((rd16(kFrameCounterWord) & kCycleFrameMask) == 0 && gameWork != nullptr) {
            cocos2d::Color4B* bank = gameWork->commonData.paletteBanks[kOutputBank];
            // Two swaps turn the three colours round by one place: A B C becomes B A C, then B C
            // A. The order matters, as swapping the second pair first would turn them the other
            // way.
            std::swap(bank[kCycleFirstColour], bank[kCycleFirstColour + 1]);
            std::swap(bank[kCycleFirstColour + 1], bank[kCycleFirstColour + 2]);
        }
        break;
    case 0x8B95: image->fill(worldimage::kSpriteHighTable, 0, kSpriteHighTableBytes); break;
    case 0x8E18: layerOffsets[1][1] = static_cast<int>(rd16(kViewYWord)); break;
    case 0x9C72: frameRoutineResult = kRoutineRemove; break;
    case 0x9E8C:
        endingState().requestFlags[3] = 1;
        // The mask keeps the mirror address within eight two-byte places whatever the index is; an
        // index of -1 lands on place 7. The layer offset below has its own, tighter check and is
        // written for indexes 0 to 2 alone.
        wr8(kLayerScrollMirror + 2u * static_cast<uint32_t>(scrollLayerIndex & 7), rd8(kTextLineScroll));
        if (scrollLayerIndex >= 0 && scrollLayerIndex < 3) {
            layerOffsets[1][1 + scrollLayerIndex] = static_cast<int>(rd8(kTextLineOffset));
        }
        break;
    case 0x9EBB:
    case 0x9EC9:
    case 0x9ED7:
        // The three ids differ only in the address word they write. Removal after the one write
        // frees the slot.
        wr16(kVideoAddress, id == 0x9EBB ? 0x5000 : id == 0x9EC9 ? 0x4C00 : 0x0000);
        frameRoutineResult = kRoutineRemove;
        break;
    case 0x9F03:
        wr8(kVideoIncrement, 0x80);
        wr16(kVideoAddress, 0x20A0);
        frameRoutineResult = kRoutineRemove;
        break;
    default:  // 0x77CC and the ids no routine answers do nothing
        break;
    }
}

// Works like frameRoutine, with the whirlpool's ids asked after the race's. Routines report
// through objectRoutineResult, which runObjectRoutines applies to the live list and then resets.
void SpecialEventImpl::objectRoutine(int id) {
    const int number = routineNumber(kObjectEventRoutines, id);
    if (number >= 0) {
        eventRoutine(number, 0);
        return;
    }
    // The race's and the whirlpool's routines.
    if (raceObjectRoutine(*this, id) || uzuObjectRoutine(*this, id)) return;
    switch (id) {
    case 0x347A: fadeStep(+1); break;
    case 0x3495: fadeStep(-1); break;
    // Sends its sound command once, then hands its slot to 0x34C2, so the fade begins on the next
    // pass and the command is not repeated.
    case 0x34AB:
        writeSoundPort(0x81, 0x40, 0, 0);
        sendSoundPortCommand();
        wordSlot() = 0x34C2;
        objectRoutineResult = kRoutineReplace;
        break;
    case 0x34C2:
    case 0x34E3:
        fadeStep(-1);
        // fadeStep signals its end by asking for removal, so the result doubles as the test for a
        // finished fade. Both ids then add one to the done byte, but 0x34C2 alone sends a further
        // sound command.
        if (objectRoutineResult == kRoutineRemove) {
            if (id == 0x34C2) {
                writeSoundPort(0xF0, 0, 0, 0);
                sendSoundPortCommand();
            }
            wr8(kDoneWord, rd8(kDoneWord) + 1);
        }
        break;
    case 0x3749:
    case 0x3754:
        // The direct page picks which of the two objects runCommandList works on;
        // runObjectRoutines restores it after the call.
        directPage() = static_cast<int32_t>(id == 0x3749 ? kFirstListObject : kSecondListObject);
        db = kListBank;
        runCommandList();
        break;
    case 0x37D4: {
        const int request = static_cast<int>(rd8(kScatterRequest));
        // Acts on a change of the request byte, not on its level, so a request left standing does
        // not restart the scatter. To start the same one twice, the byte must be seen with another
        // value in between.
        if (request != lastScatterRequest) {
            lastScatterRequest = request;
            if (request == 1) startLineScatter(2, 1);
            if (request == 2) startLineScatter(1, 2);
        }
        break;
    }
    case 0x37FA:
        if (gameWork != nullptr) updatePalAnima(gameWork->commonData);
        break;
    case 0x4283: {
        const uint32_t left = (rd16(kCountdownWord) - 1) & 0xFFFF;
        wr16(kCountdownWord, left);
        // Only the low byte is tested, so a long count signals more than once: from 0x0101 the
        // first run leaves 0x0100 and adds one to the done word, and 256 runs later it does so
        // again at 0.
        if ((left & 0xFF) == 0) wr16(kDoneWord, (rd16(kDoneWord) + 1) & 0xFFFF);
        break;
    }
    case 0x6385: {
        const uint32_t left = (rd16(kCountdownWord) - 1) & 0xFFFF;
        wr16(kCountdownWord, left);
        // Here the whole word must reach 0, and the done byte is set to 1 rather than counted up.
        // A countdown that starts at 0 wraps to 0xFFFF first.
        if (left == 0) wr8(kDoneWord, 1);
        break;
    }
    case 0x56A9: spinAndRoutine45(); break;
    case 0x579B: starFieldStep(); break;
    case 0x5855: orbitPoint(); break;
    case 0x55F9: wr16(kSpinWord, (rd16(kSpinWord) + 2) & 0xFFFF); break;
    case 0x63C9:
        // periodMask sets the pace: 0 lets routine 57 run on every pass, 7 on frames whose counter
        // is a multiple of eight.
        if ((rd16(kFrameCounterWord) & static_cast<uint32_t>(periodMask)) == 0 &&
            eventType < kTimeMachineEndingType) {  // the endings from the first machine on skip it
            eventRoutine(57, 0);
        }
        break;
    case 0x7123: {
        // The phase moves on once per reload count and wraps from 7 to 0: a reload of 4 gives one
        // move in four runs. A timer found at 0 wraps to 255 and counts down from there.
        const uint32_t timer = (rd8(kCycleTimer) - 1) & 0xFF;
        wr8(kCycleTimer, timer);
        if (timer == 0) {
            wr8(kCycleTimer, rd8(kCycleReload));
            wr8(kCyclePhase, (rd8(kCyclePhase) + 1) & 7);
        }
        break;
    }
    case 0x644F: textWriter(); break;
    case 0x990D: globeWaveWords(); break;
    case 0x992C:
        spriteHighBits();
        // starFieldStep takes the sprite count word as its first star offset, so this keeps the
        // stars out of the table's first 0x100 bytes. At four bytes a star, a count of 0x0080 is
        // raised to 0x0100 and the stars start at number 64; a count of 0x0140 stays.
        if ((rd16(kSpriteCountWord) >> 8) < 1) {
            wr16(kSpriteCountWord, kStarSpriteStart);
            wr16(kHighTableWord, kStarHighTableStart);
        }
        // Recorded before starFieldStep runs, so it holds the same offset that the star loop
        // starts from.
        endingState().spriteScanStart = static_cast<int>(rd16(kSpriteCountWord));
        starFieldStep();
        break;
    case 0x9945: globeTiltWords(); break;
    case 0x999C: rollMarker(); break;
    case 0x9A4D: perspectiveStep(); break;
    case 0x9ADF: shadeStep(); break;
    case 0x9B89: effectTimers(); break;
    case 0x9CD5:
        // The same as 0x9CD8 with the view angle turned back by one first; 0 wraps to 0xFFFF.
        wr16(kViewAngleWord, (rd16(kViewAngleWord) - 1) & 0xFFFF);
        paletteWave();
        break;
    case 0x9CD8: paletteWave(); break;
    case 0x9E0B: textRollStep(); break;
    case 0x998A:
        wr16(kCursorColumnWord, kStartCursorColumn);
        wr16(kCursorRowWord, kStartCursorRow);
        break;
    default:  // the ids no routine answers do nothing
        break;
    }
}

// Brightness moves by delta once the timer runs out, so with a step byte of 3 it changes on every
// third call. The calls between return early and leave the result at keep.
void SpecialEventImpl::fadeStep(int delta) {
    const uint32_t timer = (rd8(kFadeTimerByte) - 1) & 0xFF;
    wr8(kFadeTimerByte, timer);
    if (timer != 0) return;
    wr8(kFadeTimerByte, rd8(kFadeStepByte));
    const int brightness = (static_cast<int>(rd8(kBrightnessByte)) + delta) & 0xFF;
    wr8(kBrightnessByte, static_cast<uint32_t>(brightness));
    // A fade up ends at full brightness or above, a fade down at exactly 0. The slot is not
    // cleared here; asking for removal makes the runner do it, and lets 0x34C2 and 0x34E3 see the
    // end.
    const bool done = delta > 0 ? brightness >= kBrightnessFull : brightness == 0;
    if (done) objectRoutineResult = kRoutineRemove;
}

// Two bytes per slot. The snapshot is left alone, so routines already in it still get their turn
// in a pass under way.
void SpecialEventImpl::clearObjectList() { image->fill(kObjectRoutineList, 0, 2 * kObjectRoutineSlots); }
