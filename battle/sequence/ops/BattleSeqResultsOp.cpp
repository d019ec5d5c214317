// Ops 0x50-0x55: the results of an action shown over the units it
// affected, as popups of the battle menu, in three phases: prepare, put
// the popups up, then hold until the per-frame update has bounced them
// for their time. The op never lets its slot go on in the same frame.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/flow/effects/BattleEffectSupport.h"
#include "battle/menu/BattleMenu.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "battle/sequence/ops/BattleSeqResultsOp.h"
#include "core/map/Work20000.h"
#include "core/map/Work27000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "engine/base/Types.h"

namespace bresultsop {

constexpr int32_t kIdle = 0;
constexpr int32_t kPrepared = 1;
constexpr int32_t kPopupsUp = 2;
constexpr int kRowMask = 7;  // the op byte's low bits name the row, 0-5
// Prepare: the party pose tables and the bytes after them are cleared, and
// the two image byte sets are put in place.
constexpr uint32_t kPoseTableBytes = 176;
constexpr uint8_t kPoseTableFill = 0xF0;
constexpr uint32_t kPoseTableTailBytes = 11;
// Result kinds: 0 nothing, 1 and 2 a green number, 3 a white number, 5 the
// fixed text, any other a white number. 2 and the others past 3 also
// raise the unit's popup flag (the bounce takes the other table).
constexpr int32_t kNothing = 0;
constexpr int32_t kGreen = 1;
constexpr int32_t kGreenFlagged = 2;
constexpr int32_t kWhite = 3;
constexpr int32_t kText = 5;
const cocos2d::Color3B kGreenColour(0, 230, 0);
constexpr int kPopupAbove = 16;  // the popup starts 16 pixels above the unit

// Kind and value of unit u in result row r. The result area holds four
// rows; rows 4 and 5 have nothing to show.
int32_t resultKind(const BattleState& s, int row, int u) {
    if (row >= beffect::kResultEntries) return kNothing;
    return s.at(BattleState::kResultRecords + row * beffect::kResultEntryInts + u * beffect::kResultInts + beffect::kResultKindInt) & 0xFFFF;
}

int32_t resultValue(const BattleState& s, int row, int u) {
    return s.at(BattleState::kResultRecords + row * beffect::kResultEntryInts + u * beffect::kResultInts + beffect::kResultValueInt);
}

}  // namespace bresultsop

void bseq::seqOpShowResults(SceneBattle& b, int op) {
    using namespace bresultsop;
    BattleWork& w = *b.work;
    switch (w.resultsShowing) {
    case kIdle:
        w.resultsShowing = kPrepared;
        b.image->fill(kPoseTables, kPoseTableFill, kPoseTableBytes);
        b.image->fill(kPoseTableTail, 0, kPoseTableTailBytes);
        for (int32_t& gate : w.sequenceGates) gate = 0;
        for (uint32_t k = 0; k < static_cast<uint32_t>(BattleWork::kResultsImageBytes); ++k) {
            b.wr8(kImageBytesA + k, static_cast<uint32_t>(w.resultsImageBytesA[k]) & 0xFF);
            b.wr8(kImageBytesB + k, static_cast<uint32_t>(w.resultsImageBytesB[k]) & 0xFF);
        }
        return;
    case kPrepared:
        w.resultsShowing = kPopupsUp;
        w.resultsStep = 0;
        w.resultsRow = op & kRowMask;
        for (int u = 0; u < SceneBattle::kUnits; ++u) bseq::showResultPopup(b, w.resultsRow, u);
        w.popupActive = 1;
        return;
    default:
        if (w.popupActive != 0) return;
        w.resultsShowing = kIdle;
        if (b.menu != nullptr) {
            for (uint8_t& visible : b.menu->popupVisible) visible = 0;
        }
        bseq::advanceSequencePc(b, 1);
        return;
    }
}

// The popup of unit u for result row `row`, when the row has a kind for it.
void bseq::showResultPopup(SceneBattle& b, int row, int u) {
    using namespace bresultsop;
    const int32_t kind = resultKind(*b.state, row, u);
    if (kind == kNothing) return;
    int x = bseq::unitScreenX(b, u);
    int y = bseq::unitScreenY(b, u);
    if (b.work->unitTargetOffsetsOn[u] != 0) {
        x += b.work->unitTargetOffsetX[u];
        y += b.work->unitTargetOffsetY[u];
    }
    const int slot = u + BattleMenu::kPopupSlotBase;
    if (b.menu != nullptr) b.menu->popupVisible[u] = 1;
    if (kind == kText) {
        if (b.menu != nullptr) b.menu->setPopupText(slot);
    } else {
        const bool green = kind == kGreen || kind == kGreenFlagged;
        if (kind != kGreen && kind != kWhite) b.work->unitPopupFlag[u] = 1;
        if (b.menu != nullptr) b.menu->setPopupNumber(slot, resultValue(*b.state, row, u), green ? kGreenColour : cocos2d::Color3B::WHITE);
    }
    if (b.menu != nullptr) {
        b.menu->popupPositions[u].x = x;
        b.menu->popupPositions[u].y = y - kPopupAbove;
    }
    b.work->unitPopupShown[u] = 1;
}
