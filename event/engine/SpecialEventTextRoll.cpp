// The endings' text roll: a text read a line at a time into the line
// buffer, each line handed to the next of the roll's 32 lines while the
// roll rises.
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventTextRoll.h"

using namespace specialevent;

namespace {

// textScrollMode: 0 while the text runs; from 1 on the text has ended and
// mode - 1 blank lines have followed it.
constexpr int kRollReading = 0;
constexpr int kRollEnded = 1;
// Blank lines after the text: half the roll, one screen of lines, so the
// last lines rise into view and no earlier line comes round again.
constexpr int kRollBlankLinesAfterEnd = kRollLines / 2;
// Bytes one line may scan before it is closed: a text without its line
// ends still gives a line per read.
constexpr int kRollMaxLineScan = 256;

void nextRollRow(SpecialEventImpl& e) {
    const uint32_t row = e.rd16(kRollRowWord);
    e.wr16(kRollRowWord, ((row + kRollRowStep) & kRollRowMask) + kRollRowBase);
}

void blankRollLine(SpecialEventImpl& e) {
    for (int i = 0; i < kRollLineBytes; ++i) e.wr8(kRollLineBuffer + static_cast<uint32_t>(i), kRollBlankTile);
}

// Reads the next line of the text into the buffer; true when the text's end
// mark closed it.
bool readRollLine(SpecialEventImpl& e) {
    blankRollLine(e);
    const uint32_t bank = SpecialEventImpl::bankBase(0);
    uint32_t at = e.rd16(kRollTextPointer);
    int column = 0;
    bool ended = false;
    for (int n = 0; n < kRollMaxLineScan; ++n) {
        const int c = static_cast<int>(e.rd8(bank + at));
        at = (at + 1) & 0xFFFF;
        if (c == kRollLineEnd) break;
        if (c == kRollTextEnd) {
            ended = true;
            break;
        }
        if (c == kRollSkippedByte) continue;
        // Characters past the 32 a line holds are dropped.
        if (column >= kRollLineBytes) continue;
        const uint32_t tile = c == kRollSpace ? kRollBlankTile : static_cast<uint32_t>(c - kRollTileBias) & 0xFF;
        e.wr8(kRollLineBuffer + static_cast<uint32_t>(column++), tile);
    }
    e.wr16(kRollTextPointer, at);
    nextRollRow(e);
    return ended;
}

}  // namespace

void SpecialEventImpl::startTextRoll() {
    constexpr uint32_t kRollLineEffects = 0x6FB3;
    constexpr uint32_t kRollFirstText = 0x90CE;
    // Layers 1 and 2 and the sprites on the main screen, nothing on the sub screen.
    constexpr uint32_t kRollScreens = 0x0013;
    setupLineEffects(kRollLineEffects);
    wr8(kLineEffectCopy, 1);
    wr16(kRollTextPointer, kRollFirstText);
    wr16(kRollRowWord, kRollFirstRow);
    const struct {
        uint32_t at;
        uint32_t value;
    } mirrors[] = {{kBg2ScrollX, 0}, {kBg12Tiles, 70}, {kBg34Tiles, 0}, {kBg1Tilemap, 68}, {kBg2Tilemap, 72},
                   {kBg3Tilemap, 96}, {kBgMode, 4}, {kColourMathLayers, 130}};
    for (const auto& m : mirrors) wr8(m.at, m.value);
    wr16(kMainScreen, kRollScreens);
    wr16(kWindowMain, 0);
    layerOffsets[0][1] = 0;
    endingState().requestFlags[2] = 1;
    frameRoutineResult = kRoutineRemove;
}

// One call a frame. The calls go in pairs (textScrollPhase): the first of a
// pair raises the roll's scroll by one point, the second rests. A line is
// read when the scroll stands on a multiple of the line pitch (12 points,
// the spacing of the endings' roll labels), before it moves on: on the first
// call, then each time the roll has risen one whole line. Only a read moves
// the row word on, one line at a time; the scroll never does, as the line
// routine (0x9E8C) hands the buffer to the row the word names every frame
// and a row word that moved with the scroll would put one line into two
// rows. So every line is whole in the buffer before its row is asked for,
// goes to the line below the one before it, and is written while that line
// of the roll is off the screen.
// At the text's end mark the roll keeps rising: blank lines follow for one
// screen, so the last lines rise into view; then the line routine and this
// routine leave their lists and the roll stands still.
void SpecialEventImpl::textRollStep() {
    const bool moves = textScrollPhase == 0;
    textScrollPhase ^= 1;
    if (!moves) return;
    const uint32_t scroll = rd16(kRollScrollWord);
    if (scroll % kRollLinePitch == 0) {
        if (textScrollMode == kRollReading) {
            if (readRollLine(*this)) textScrollMode = kRollEnded;
        } else if (textScrollMode - kRollEnded < kRollBlankLinesAfterEnd) {
            blankRollLine(*this);
            nextRollRow(*this);
            ++textScrollMode;
        } else {
            wordSlot() = kRollLineRoutine;
            removeFromWordList2();
            objectRoutineResult = kRoutineRemove;
            return;
        }
    }
    wr16(kRollScrollWord, (scroll + 1) & 0xFFFF);
}
