// The tech and item lists of the command window: Decide and Cancel in both
// looks, and in the classic look the cursor moves over three rows of two
// entries, the page jumps of the tech list and the item list's pages.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleCommandAddresses.h"
#include "battle/menu/BattleTechListPage.h"
#include "core/state/BattleData.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace listinput {

constexpr int32_t kEmpty = 0xFF;
constexpr int32_t kBit7 = 0x80;
constexpr int32_t kWindowClosed = 255;
constexpr int kEntries = BattleWorkRecord::kTechListEntries;
constexpr int kShown = 6;            // three rows of two
constexpr int kRowEntries = 2;
constexpr int kPageRows = 6;         // an item page: three rows of two
constexpr int kPages = 3;
constexpr int kTargetKindWord = 1;   // tech record and item entry
constexpr int kTechFlagsWord = 2;    // bit 7: cannot be used now
constexpr int kItemIdWord = 0;
constexpr int kItemFlagsWord = 2;
constexpr int kItemCountWord = 3;
constexpr int kItemWords = 5;

bool isMember(int m) { return m >= 0 && m < SceneBattle::kPartySlots; }

int techCount(const BattleWorkRecord& w, int m) { return std::clamp(w.commandTotal[m], 0, kEntries); }

}  // namespace listinput

namespace listinput {

bool techSelectable(const SceneBattle& b, int entry) {
    return entry >= 0 && entry < listinput::kEntries && b.rd8(cmdimage::kSelectableTechs + static_cast<uint32_t>(entry)) != 0;
}

bool techEntryEmpty(const BattleWorkRecord& w, int m, int entry) {
    return entry < 0 || entry >= listinput::kEntries || w.pairs[m * listinput::kEntries + entry][1] == listinput::kEmpty;
}

// The menu writes the cursors on touch: they are brought back inside the
// window and the list before the logic reads them.
void clampTechCursor(BattleWorkRecord& w, int m) {
    w.techCursor[m] = std::clamp(w.techCursor[m], 0, listinput::kShown - 1);
    w.techTopRow[m] = std::clamp(w.techTopRow[m], 0, listinput::kEntries - listinput::kRowEntries) & ~1;
}

void clampItemCursor(BattleWorkRecord& w) {
    w.itemCursor = std::clamp(w.itemCursor, 0, listinput::kShown - 1);
    w.itemTopRow = std::clamp(w.itemTopRow, 0, BattleData::kItemListEntries - listinput::kRowEntries) & ~1;
}

}  // namespace listinput

void SceneBattle::techListInput() {
    const int m = work->actingMember;
    listinput::clampTechCursor(*work, m);
    const uint32_t buttons = rd8(battleimage::kButtons);
    const uint32_t directions = rd8(battleimage::kDirections);
    if ((buttons & battleimage::kButtonDecide) != 0) {
        playCursorSound();
        confirmTech();
        return;
    }
    if ((buttons & battleimage::kButtonCancel) != 0) {
        playCursorSound();
        closeTechWindow();
        return;
    }
    // The standard look moves the tech cursor by touch.
    if (gameWork->optionData.classicUi == 0) return;
    if ((directions & battleimage::kDirectionUp) != 0) {
        playCursorSound();
        techCursorUp();
    } else if ((directions & battleimage::kDirectionDown) != 0) {
        playCursorSound();
        techCursorDown();
    } else if ((directions & battleimage::kDirectionLeft) != 0) {
        playCursorSound();
        work->techCursor[m] &= ~1;
    } else if ((directions & battleimage::kDirectionRight) != 0) {
        playCursorSound();
        techCursorRight();
    } else if ((buttons & battleimage::kButtonL) != 0) {
        playCursorSound();
        techPagePrevious();
    } else if ((buttons & battleimage::kButtonR) != 0) {
        playCursorSound();
        techPageNext();
    }
}

void SceneBattle::confirmTech() {
    if (work->techUsabilityReady == 0 || (work->highlightedTech[listinput::kTechFlagsWord] & listinput::kBit7) != 0) return;
    work->targetKind = work->highlightedTech[listinput::kTargetKindWord];
    computeTargets();
    if ((work->noTarget & listinput::kBit7) != 0) {
        work->targetCursor = 0;
        return;
    }
    work->targetCursorSerial += 1;
    work->targetSelecting += 1;
}

void SceneBattle::closeTechWindow() {
    const int m = work->actingMember;
    work->commandWindowMode = 0;
    closeHelpLine();
    work->shownReadyPosition = listinput::kWindowClosed;
    work->techCursor[m] = work->techCursorMemory[m];
    work->techTopRow[m] = work->techTopRowMemory[m];
    wr8(battleimage::kLastMessageId, listinput::kEmpty);
}

void SceneBattle::techCursorUp() {
    const int m = work->actingMember;
    const int e = work->techTopRow[m] + work->techCursor[m];
    int rows = 0;
    int entry = e;
    for (;;) {
        entry -= listinput::kRowEntries;
        ++rows;
        if (entry < 0) {
            // Off the top: only the right entry of the first row moves, to
            // its left neighbour.
            if (rows == 1 && e == 1 && listinput::techSelectable(*this, 0)) work->techCursor[m] -= 1;
            return;
        }
        if (listinput::techSelectable(*this, entry)) break;
    }
    work->techCursor[m] -= listinput::kRowEntries * rows;
    while (work->techCursor[m] < 0) {
        work->techTopRow[m] -= listinput::kRowEntries;
        work->techCursor[m] += listinput::kRowEntries;
    }
}

void SceneBattle::techCursorDown() {
    const int m = work->actingMember;
    const int count = listinput::techCount(*work, m);
    // Each pass moves at least one entry on, so the list's length bounds it.
    for (int pass = 0; pass < listinput::kEntries; ++pass) {
        const int e = work->techTopRow[m] + work->techCursor[m];
        int step = 0;
        if (e + 2 < count) {
            step = 2;
        } else if (e + 1 < count) {
            step = 1;
        } else {
            return;
        }
        if (listinput::techSelectable(*this, e + step) && listinput::techEntryEmpty(*work, m, e + step)) {
            while (step > 0 && listinput::techEntryEmpty(*work, m, e + step)) --step;
            if (step == 0) return;
        }
        work->techCursor[m] += step;
        if (work->techCursor[m] >= listinput::kShown) {
            work->techTopRow[m] += listinput::kRowEntries;
            work->techCursor[m] -= listinput::kRowEntries;
        }
        if (listinput::techSelectable(*this, e + step)) return;
    }
}

void SceneBattle::techCursorRight() {
    const int m = work->actingMember;
    const int right = (work->techTopRow[m] + work->techCursor[m]) | 1;
    if (right < listinput::techCount(*work, m) && listinput::techSelectable(*this, right)) work->techCursor[m] |= 1;
}

void SceneBattle::techPagePrevious() { stepTechPage(-1); }

void SceneBattle::techPageNext() { stepTechPage(1); }

void SceneBattle::stepTechPage(int direction) {
    const int m = work->actingMember;
    const int e = work->techTopRow[m] + work->techCursor[m];
    int page = 0;
    int total = 0;
    for (int p = 0; p < listinput::kPages; ++p) {
        total += work->commandSections[m][p];
        if (total > e) {
            page = p;
            break;
        }
    }
    int next = page;
    for (int i = 0; i < listinput::kPages; ++i) {
        next = (next + direction + listinput::kPages) % listinput::kPages;
        if (next == page) return;
        if (work->commandSections[m][next] != 0) break;
    }
    selectTechListPage(*work, gameWork->optionData, next);
}

void selectTechListPage(BattleWork& work, const OptionData& options, int page) {
    const int m = work.actingMember;
    if (!listinput::isMember(m) || page < 0 || page >= listinput::kPages) return;
    if (work.commandSections[m][page] <= 0) return;
    int s = 0;
    for (int p = 0; p < page; ++p) s += std::max(work.commandSections[m][p], 0);
    work.techTopRow[m] = s & ~1;
    work.techCursor[m] = s & 1;
    // The classic look shows the page's first entry on the second row.
    if (options.classicUi != 0 && work.techTopRow[m] > 0) {
        work.techTopRow[m] -= listinput::kRowEntries;
        work.techCursor[m] += listinput::kRowEntries;
    }
    int limit = listinput::techCount(work, m) - 5;
    limit = limit < 0 ? 0 : limit & ~1;
    if (work.techTopRow[m] > limit) {
        work.techCursor[m] += work.techTopRow[m] - limit;
        work.techTopRow[m] = limit;
    }
}

void SceneBattle::itemListInput() {
    listinput::clampItemCursor(*work);
    const uint32_t buttons = rd8(battleimage::kButtons);
    const uint32_t directions = rd8(battleimage::kDirections);
    const int g = work->itemTopRow + work->itemCursor;
    const int count = std::clamp(work->battleItemCount, 0, BattleData::kItemListEntries);
    if ((buttons & battleimage::kButtonDecide) != 0) {
        playCursorSound();
        if (g >= BattleData::kItemListEntries) return;
        const int32_t* entry = gameWork->battleData.itemList[g];
        if ((entry[listinput::kItemFlagsWord] & listinput::kBit7) != 0 || entry[listinput::kItemCountWord] == 0) return;
        work->chosenItem = entry[listinput::kItemIdWord];
        work->targetKind = entry[listinput::kTargetKindWord];
        work->chosenItemSlot = g * listinput::kItemWords;
        computeTargets();
        if ((work->noTarget & listinput::kBit7) != 0) {
            work->targetCursor = 0;
            return;
        }
        work->targetCursorSerial += 1;
        work->targetSelecting += 1;
        return;
    }
    if ((buttons & battleimage::kButtonCancel) != 0) {
        playCursorSound();
        work->commandWindowMode = 0;
        closeHelpLine();
        work->shownReadyPosition = listinput::kWindowClosed;
        work->shownItemTopRow = listinput::kWindowClosed;
        wr8(battleimage::kLastMessageId, listinput::kEmpty);
        return;
    }
    bool applied = false;
    if (gameWork->optionData.classicUi != 0) {
        applied = true;
        if ((directions & battleimage::kDirectionUp) != 0) {
            playCursorSound();
            if (work->itemCursor >= listinput::kRowEntries) {
                work->itemCursor -= listinput::kRowEntries;
            } else if (work->itemTopRow >= listinput::kRowEntries) {
                work->itemTopRow -= listinput::kRowEntries;
            } else if (work->itemCursor == 1) {
                work->itemCursor = 0;
            }
        } else if ((directions & battleimage::kDirectionDown) != 0) {
            playCursorSound();
            const int step = g + 2 < count ? 2 : (g + 1 < count ? 1 : 0);
            work->itemCursor += step;
            if (work->itemCursor >= listinput::kShown) {
                work->itemTopRow += listinput::kRowEntries;
                work->itemCursor -= listinput::kRowEntries;
            }
        } else if ((directions & battleimage::kDirectionLeft) != 0) {
            playCursorSound();
            work->itemCursor &= ~1;
        } else if ((directions & battleimage::kDirectionRight) != 0) {
            playCursorSound();
            if ((g | 1) < count) work->itemCursor |= 1;
        } else if ((buttons & (battleimage::kButtonL | battleimage::kButtonR)) != 0) {
            playCursorSound();
            if ((buttons & battleimage::kButtonL) != 0) {
                work->itemTopRow = std::max(work->itemTopRow - listinput::kPageRows, 0);
            } else {
                const int last = 2 * ((count + 1) / 2) - listinput::kPageRows;
                work->itemTopRow = std::max(std::min(work->itemTopRow + listinput::kPageRows, last), 0);
            }
            work->itemCursor = 0;
            work->shownItemCursor = work->shownItemTopRow = listinput::kWindowClosed;
        } else {
            applied = false;
        }
    }
    if (!applied && work->itemListSerial != 0) {
        work->shownItemCursor = work->shownItemTopRow = listinput::kWindowClosed;
        work->itemListSerial = 0;
    }
}
