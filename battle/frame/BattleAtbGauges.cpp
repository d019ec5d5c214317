// The time gauges and the ready queue's acting member, the usability of the
// visible techs, and the help line's tech, item, name and hit-point texts.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleAtbGauges.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace atbgauge {

constexpr int kGaugeSteps = 32;        // a full gauge
constexpr int kStepsPerBlock = 8;      // the menu draws the gauge in blocks of eight steps
constexpr int kCounterScale = 256;     // the counter is scaled by this before the division
constexpr int kUnitRecordBytes = 128;
constexpr int32_t kEmpty = 0xFF;
constexpr int32_t kBit7 = 0x80;
constexpr int32_t kNotSelectableFirst = 252;  // tech list statuses 252-255 cannot be chosen
constexpr int32_t kNotSelectableLast = 255;
constexpr int32_t kPlaceMask = 0xF0;   // status bits 4-7 all set: an empty place
constexpr int kShownEntries = 6;       // three rows of two
constexpr int kTechIdWord = 0;
constexpr int kTechFlagsWord = 2;      // bit 7: cannot be used now
constexpr int kTechCostWord = 3;       // 3-5: the cost for party members 0-2
constexpr int kTechPartnersWord = 6;   // low nibble first partner, high nibble second; 0xFF none
constexpr int kNoSecondPartner = 0xF;
constexpr int kUnitMagicPoints = 7;    // unit word: magic points
// The one tech that needs its wielder's record to carry a mark.
constexpr int kMarkedTech = 116;
constexpr int kMarkedRecordWord = 45;  // CharaData word the mark is read from
constexpr int32_t kMarkValue = 66;
constexpr int32_t kNoSlot = 0xFFFF;
// Help-line message bytes.
constexpr uint8_t kMarkerMessage = 0x10;
constexpr uint8_t kMarkerEscape = 0x20;
constexpr int kEscapeText = 46;
constexpr int kTechNameKind = 8;
constexpr int kItemHelpKind = 10;
constexpr int kItemHelpTextBase = 259;   // item help texts follow the other texts of kind 10
constexpr int32_t kItemIdMask = 0xFFF;
constexpr int kHpMessageKind = 6;
constexpr int kHpMessageText = 48;
constexpr int kNameKind = 13;
constexpr int kItemFlagsWord = 2;
constexpr int kItemCountWord = 3;

using bunitnum::isMember;
using bunitnum::kUnitHp;
using bunitnum::kUnitMaxHp;

}  // namespace atbgauge

void bframe::updateAtbGauges(SceneBattle& b) {
    b.wr16(cmdimage::kActingRecordOffset, static_cast<uint32_t>((b.work->actingMember * atbgauge::kUnitRecordBytes) & 0xFFFF));
    switch (b.work->commandWindowMode) {
    case 0: bframe::refreshActingMember(b); break;
    case 1:
        bframe::markUsableTechs(b);
        bframe::updateTechHelp(b);
        break;
    case 2: bframe::updateItemHelp(b); break;
    default: break;
    }
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        if (b.work->unitPresent[m] == 0) continue;
        const int32_t max = b.work->gaugeMax[m];
        // A maximum of 0 has no defined gauge: it shows empty rather than
        // dividing by zero. A counter below 0 shows full.
        int s = atbgauge::kGaugeSteps;
        if (max != 0) {
            const int64_t scaled = static_cast<int64_t>(b.work->gaugeCounter[m]) * atbgauge::kCounterScale / max;
            s = static_cast<int>(std::clamp<int64_t>(scaled / atbgauge::kStepsPerBlock, 0, atbgauge::kGaugeSteps));
        }
        const int g = atbgauge::kGaugeSteps - s;
        b.work->gaugeEighths[m] = g / atbgauge::kStepsPerBlock;
        b.work->gaugeRemainder[m] = g - atbgauge::kStepsPerBlock * b.work->gaugeEighths[m];
    }
}

void bframe::refreshActingMember(SceneBattle& b) {
    if (b.work->commandWindowMode != 0) return;
    if (b.work->selectedReadySlot == b.work->shownReadyPosition) return;
    b.work->shownReadyPosition = b.work->selectedReadySlot;
    bframe::nextReadyUnit(b);
    b.work->commandWindowRebuilt = 1;
    b.work->itemWindowSerial += 1;
}

void bframe::nextReadyUnit(SceneBattle& b) {
    if (b.work->ableCount == 0) return;
    if (b.work->commandWindowMode != 0) return;
    b.work->otherReadyCount = b.work->ableCount - 1;
    int position = b.work->selectedReadySlot;
    // The menu may have written any value here; an empty or unknown slot
    // gives way to the first occupied one, and a queue with none (a count
    // out of step with the slots) changes nothing.
    if (!atbgauge::isMember(position) || (b.work->readySlots[position] & atbgauge::kBit7) != 0) {
        position = -1;
        for (int i = 0; i < SceneBattle::kPartySlots && position < 0; ++i) {
            if ((b.work->readySlots[i] & atbgauge::kBit7) == 0) position = i;
        }
        if (position < 0) return;
        b.work->selectedReadySlot = position;
    }
    b.work->actingMember = b.work->readySlots[position];
    b.work->commandWindowSerial += 1;
}

void bframe::markSelectableTechs(SceneBattle& b) {
    const int m = b.work->actingMember & 0xFF;
    if (!atbgauge::isMember(m)) return;
    for (int i = 0; i < BattleWorkRecord::kTechListEntries; ++i) {
        const int32_t status = b.work->pairs[m * BattleWorkRecord::kTechListEntries + i][0];
        const bool selectable = status < atbgauge::kNotSelectableFirst || status > atbgauge::kNotSelectableLast;
        b.wr8(cmdimage::kSelectableTechs + static_cast<uint32_t>(i), selectable ? 1 : 0);
    }
}

void bframe::markUsableTechs(SceneBattle& b) {
    const int m = b.work->actingMember & 0xFF;
    if (!atbgauge::isMember(m)) return;
    BattleData& data = b.gameWork->battleData;
    const int top = b.work->techTopRow[m];
    for (int e = top; e < top + atbgauge::kShownEntries; ++e) {
        if (e < 0 || e >= BattleWorkRecord::kTechListEntries) continue;
        const int32_t* pair = b.work->pairs[m * BattleWorkRecord::kTechListEntries + e];
        if ((pair[0] & atbgauge::kPlaceMask) == atbgauge::kPlaceMask) continue;
        if (pair[1] < 0 || pair[1] >= BattleData::kTechEntries) continue;
        int32_t* r = data.techEntry(m, pair[1]);
        r[atbgauge::kTechFlagsWord] |= atbgauge::kBit7;
        bool usable = true;
        for (int p = 0; p < SceneBattle::kPartySlots; ++p) {
            const int32_t cost = r[atbgauge::kTechCostWord + p];
            if ((cost & atbgauge::kBit7) == 0 && b.work->unitWord(p, atbgauge::kUnitMagicPoints) < cost) usable = false;
        }
        const int32_t partners = r[atbgauge::kTechPartnersWord];
        auto partnerAble = [&b](int slot) {
            if (!atbgauge::isMember(slot) || (b.work->readySlots[slot] & atbgauge::kBit7) != 0) return false;
            const int member = b.work->readySlots[slot] & 0xFF;
            return atbgauge::isMember(member) && b.work->techLocks[member] == 0;
        };
        if ((partners & 0xFF) != atbgauge::kEmpty) {
            if (!partnerAble(partners & 0xF)) usable = false;
            const int second = (partners >> 4) & 0xF;
            if (second != atbgauge::kNoSecondPartner && !partnerAble(second)) usable = false;
        }
        if (b.work->techLocks[m] != 0) usable = false;
        if (r[atbgauge::kTechIdWord] == atbgauge::kMarkedTech && b.work->weaponCheckPosition != atbgauge::kNoSlot) {
            const int slot = b.work->weaponCheckPosition;
            const int32_t character = atbgauge::isMember(slot) ? b.state->at(BattleState::kUnitIds + slot) : atbgauge::kNoSlot;
            if (character != atbgauge::kNoSlot) {
                const bool known = character >= 0 && character < CommonData::kCharacters;
                if (!known || b.gameWork->commonData.characters[character].v[atbgauge::kMarkedRecordWord] != atbgauge::kMarkValue) {
                    usable = false;
                }
            }
        }
        if (usable) r[atbgauge::kTechFlagsWord] &= ~atbgauge::kBit7;
    }
    b.work->techUsabilityReady = 1;
}

namespace atbgauge {

// The help line refuses a text while another message holds the window, when
// the text is already shown, and over the escape refusal.
bool helpRefused(SceneBattle& b, int id) {
    const uint32_t marker = b.rd8(battleimage::kMessageMarker);
    const int last = static_cast<int>(b.rd8(battleimage::kLastMessageId));
    if (marker != kMarkerEscape && b.rd16(battleimage::kMessageLock) != 0) return true;
    if (marker != 0 && id == last) return true;
    return marker == kMarkerEscape && last == kEscapeText;
}

// The four message bytes of a help text that stays without a timer.
void markHelpShown(SceneBattle& b) {
    b.wr8(battleimage::kMessageTimerRunning, 0);
    b.wr8(battleimage::kMessageByte, 0);
    b.wr8(battleimage::kMessageMarker, kMarkerMessage);
    b.wr8(battleimage::kMessageTimerRequest, 0);
}

void showHelp(SceneBattle& b, int kind, int line) {
    if (b.menu == nullptr) return;
    b.menu->messageNumbers[0] = 0;
    b.menu->showMessage(kind, line);
}

}  // namespace atbgauge

void bframe::updateTechHelp(SceneBattle& b) {
    const int m = b.work->actingMember & 0xFF;
    if (!atbgauge::isMember(m)) return;
    // The highlighted entry is read as the list left it; the cursor and the
    // top row stay the list's own. An entry outside the list is no tech.
    const int e = b.work->techCursor[m] + b.work->techTopRow[m];
    const bool inList = e >= 0 && e < BattleWorkRecord::kTechListEntries;
    const int32_t t = inList ? b.work->pairs[m * BattleWorkRecord::kTechListEntries + e][1] : atbgauge::kEmpty;
    if (t < 0 || t >= BattleData::kTechEntries) {
        std::fill(std::begin(b.work->highlightedTech), std::end(b.work->highlightedTech), atbgauge::kEmpty);
    } else {
        const int32_t* r = b.gameWork->battleData.techEntry(m, t);
        std::copy(r, r + BattleData::kTechEntryWords, b.work->highlightedTech);
    }
    if ((b.work->helpLineOff & atbgauge::kBit7) == 0) {
        const int h = b.work->highlightedTech[atbgauge::kTechIdWord];
        if (!atbgauge::helpRefused(b, h)) {
            b.wr8(battleimage::kLastMessageId, static_cast<uint32_t>(h) & 0xFF);
            if (h != atbgauge::kEmpty) {
                atbgauge::showHelp(b, atbgauge::kTechNameKind, h);
                atbgauge::markHelpShown(b);
            }
        }
    }
    if (b.work->techRefreshPending != 0) {
        b.work->techRefreshPending = 0;
        b.work->itemWindowSerial += 1;
    }
}

void bframe::updateItemHelp(SceneBattle& b) {
    // As with the techs: read, never written back; outside the list nothing.
    const int e = b.work->itemCursor + b.work->itemTopRow;
    if (e < 0 || e >= BattleData::kItemListEntries) return;
    const int32_t* entry = b.gameWork->battleData.itemList[e];
    if ((entry[atbgauge::kItemFlagsWord] & atbgauge::kBit7) != 0 || entry[atbgauge::kItemCountWord] == 0) {
        // The help line forgets its text.
        if (!atbgauge::helpRefused(b, atbgauge::kEmpty)) b.wr8(battleimage::kLastMessageId, atbgauge::kEmpty);
        return;
    }
    if ((b.work->helpLineOff & atbgauge::kBit7) != 0) return;
    // The last id keeps only the low byte, so an id from 256 on is posted
    // again at every tick.
    const int h = entry[0] & atbgauge::kItemIdMask;
    if (atbgauge::helpRefused(b, h)) return;
    b.wr8(battleimage::kLastMessageId, static_cast<uint32_t>(h) & 0xFF);
    if (h == atbgauge::kEmpty) return;
    atbgauge::showHelp(b, atbgauge::kItemHelpKind, h + atbgauge::kItemHelpTextBase);
    atbgauge::markHelpShown(b);
}

bool bframe::takeMessageSlot(SceneBattle& b, int id) {
    if (b.rd16(battleimage::kMessageLock) != 0) return false;
    const int last = static_cast<int>(b.rd8(battleimage::kLastMessageId));
    if (id == last) return false;
    if (b.rd8(battleimage::kMessageMarker) == atbgauge::kMarkerEscape && last == atbgauge::kEscapeText) return false;
    b.wr8(battleimage::kLastMessageId, static_cast<uint32_t>(id) & 0xFF);
    return id != atbgauge::kEmpty;
}

void bframe::postMemberHpMessage(SceneBattle& b, int id, int member) {
    if (!bframe::takeMessageSlot(b, id)) return;
    if (member < 0 || member >= SceneBattle::kUnits) return;
    if (b.menu != nullptr) {
        b.menu->setMessageName(atbgauge::kNameKind, b.state->at(BattleState::kUnitIds + member));
        // Both number fields: hit points and their maximum.
        b.menu->messageNumbers[0] = b.work->unitWord(member, atbgauge::kUnitHp);
        b.menu->messageNumbers[1] = b.work->unitWord(member, atbgauge::kUnitMaxHp);
        b.menu->showMessage(atbgauge::kHpMessageKind, atbgauge::kHpMessageText);
    }
    atbgauge::markHelpShown(b);
}

void bframe::postTextMessage(SceneBattle& b, int id, int textId) {
    if (!bframe::takeMessageSlot(b, id)) return;
    if (b.menu != nullptr) {
        b.menu->messageNumbers[0] = id;
        b.menu->showMessage(atbgauge::kNameKind, textId);
    }
    atbgauge::markHelpShown(b);
}
