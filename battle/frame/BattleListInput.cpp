// The tech and item lists of the command window: Decide and Cancel in both
// looks, and in the classic look the cursor moves over three rows of two
// entries, the page jumps of the tech list and the item list's pages.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleAreaTargets.h"
#include "battle/frame/BattleCommandInput.h"
#include "battle/frame/BattleListInput.h"
#include "battle/menu/BattleTechListPage.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace listinput {

constexpr int32_t kEmpty = 0xFF;
constexpr int32_t kBit7 = 0x80;
constexpr int32_t kWindowClosed = 255;
constexpr int kEntries = BattleWorkRecord::kTechListEntries;
constexpr int kShown = 6;            // three rows of two
// Two entries to a row makes bit 0 of an entry number its column. The masks with ~1 and the ORs
// with 1 below rely on this and on top rows being even, so they would have to change along with
// this value.
constexpr int kRowEntries = 2;
constexpr int kPageRows = 6;         // an item page: three rows of two
constexpr int kPages = 3;
constexpr int kTargetKindWord = 1;   // tech record and item entry
constexpr int kTechFlagsWord = 2;    // bit 7: cannot be used now
constexpr int kItemIdWord = 0;
constexpr int kItemFlagsWord = 2;
constexpr int kItemCountWord = 3;
constexpr int kItemWords = 5;

using bunitnum::isMember;

// The stored total is held to the list's size, so a move bounded by this count stays inside the
// member's part of the list.
int techCount(const BattleWorkRecord& w, int m) { return std::clamp(w.commandTotal[m], 0, kEntries); }

}  // namespace listinput

namespace listinput {

// An entry number outside the list counts as not selectable, so callers can probe a neighbour
// without checking the range first.
bool techSelectable(const SceneBattle& b, int entry) {
    return entry >= 0 && entry < listinput::kEntries && b.rd8(cmdimage::kSelectableTechs + static_cast<uint32_t>(entry)) != 0;
}

// Entries of all members lie in one array, kEntries per member, and 0xFF in the second word marks
// an empty one. Numbers outside the list count as empty, the opposite answer to techSelectable but
// with the same effect of refusing the entry.
bool techEntryEmpty(const BattleWorkRecord& w, int m, int entry) {
    return entry < 0 || entry >= listinput::kEntries || w.pairs[m * listinput::kEntries + entry][1] == listinput::kEmpty;
}

// The menu writes the cursors on touch: they are brought back inside the
// window and the list before the logic reads them.
void clampTechCursor(BattleWorkRecord& w, int m) {
    w.techCursor[m] = std::clamp(w.techCursor[m], 0, listinput::kShown - 1);
    // Clearing bit 0 keeps the top row on a left entry: 5 becomes 4. The two clamps are separate,
    // so top row plus cursor can still point past the end of the list, and later reads need their
    // own range check.
    w.techTopRow[m] = std::clamp(w.techTopRow[m], 0, listinput::kEntries - listinput::kRowEntries) & ~1;
}

void clampItemCursor(BattleWorkRecord& w) {
    w.itemCursor = std::clamp(w.itemCursor, 0, listinput::kShown - 1);
    w.itemTopRow = std::clamp(w.itemTopRow, 0, BattleData::kItemListEntries - listinput::kRowEntries) & ~1;
}

}  // namespace listinput

// Handles one press per call, in a fixed priority: Decide, Cancel, the four directions, then L and
// R. The sound is requested before the action is tried, so a refused choice or a move at the
// list's edge requests it too. actingMember must be a valid member index, because it is used as a
// subscript unchecked.
void bframe::techListInput(SceneBattle& b) {
    const int m = b.work->actingMember;
    listinput::clampTechCursor(*b.work, m);
    const uint32_t buttons = b.rd8(battleimage::kButtons);
    const uint32_t directions = b.rd8(battleimage::kDirections);
    if ((buttons & battleimage::kButtonDecide) != 0) {
        bframe::playCursorSound(b);
        bframe::confirmTech(b);
        return;
    }
    if ((buttons & battleimage::kButtonCancel) != 0) {
        bframe::playCursorSound(b);
        bframe::closeTechWindow(b);
        return;
    }
    // The standard look moves the tech cursor by touch.
    if (b.gameWork->optionData.classicUi == 0) return;
    if ((directions & battleimage::kDirectionUp) != 0) {
        bframe::playCursorSound(b);
        bframe::techCursorUp(b);
    } else if ((directions & battleimage::kDirectionDown) != 0) {
        bframe::playCursorSound(b);
        bframe::techCursorDown(b);
    } else if ((directions & battleimage::kDirectionLeft) != 0) {
        bframe::playCursorSound(b);
        b.work->techCursor[m] &= ~1;
    } else if ((directions & battleimage::kDirectionRight) != 0) {
        bframe::playCursorSound(b);
        bframe::techCursorRight(b);
    } else if ((buttons & battleimage::kButtonL) != 0) {
        bframe::playCursorSound(b);
        bframe::techPagePrevious(b);
    } else if ((buttons & battleimage::kButtonR) != 0) {
        bframe::playCursorSound(b);
        bframe::techPageNext(b);
    }
}

// Nothing happens until techUsabilityReady is set, or while bit 7 marks the highlighted tech as
// unusable. The target kind is stored before computeTargets runs, and noTarget is read only after
// it. With no target the list stays in control; otherwise raising targetSelecting starts the
// target choice.
void bframe::confirmTech(SceneBattle& b) {
    if (b.work->techUsabilityReady == 0 || (b.work->highlightedTech[listinput::kTechFlagsWord] & listinput::kBit7) != 0) return;
    b.work->targetKind = b.work->highlightedTech[listinput::kTargetKindWord];
    bframe::computeTargets(b);
    if ((b.work->noTarget & listinput::kBit7) != 0) {
        b.work->targetCursor = 0;
        return;
    }
    b.work->targetCursorSerial += 1;
    b.work->targetSelecting += 1;
}

void bframe::closeTechWindow(SceneBattle& b) {
    const int m = b.work->actingMember;
    b.work->commandWindowMode = 0;
    bframe::closeHelpLine(b);
    b.work->shownReadyPosition = listinput::kWindowClosed;
    // The cursor and top row go back to the remembered pair, so moves that were not stored there
    // are dropped. Both must be restored together, since the selected entry is their sum.
    b.work->techCursor[m] = b.work->techCursorMemory[m];
    b.work->techTopRow[m] = b.work->techTopRowMemory[m];
    b.wr8(battleimage::kLastMessageId, listinput::kEmpty);
}

// Searches upward in the same column for a selectable entry and changes the cursor only once one
// is found, so a failed search leaves it in place.
void bframe::techCursorUp(SceneBattle& b) {
    const int m = b.work->actingMember;
    const int e = b.work->techTopRow[m] + b.work->techCursor[m];
    int rows = 0;
    int entry = e;
    for (;;) {
        entry -= listinput::kRowEntries;
        ++rows;
        if (entry < 0) {
            // Off the top: only the right entry of the first row moves, to
            // its left neighbour.
            if (rows == 1 && e == 1 && listinput::techSelectable(b, 0)) b.work->techCursor[m] -= 1;
            return;
        }
        if (listinput::techSelectable(b, entry)) break;
    }
    b.work->techCursor[m] -= listinput::kRowEntries * rows;
    // The cursor may now be above the window, so the window scrolls up until it fits. From top row
    // 4 and cursor 1 with entry 3 unselectable, two rows give cursor -3; two scrolls end at top
    // row 0 and cursor 1, which is entry 1.
    while (b.work->techCursor[m] < 0) {
        b.work->techTopRow[m] -= listinput::kRowEntries;
        b.work->techCursor[m] += listinput::kRowEntries;
    }
}

void bframe::techCursorDown(SceneBattle& b) {
    const int m = b.work->actingMember;
    const int count = listinput::techCount(*b.work, m);
    // Each pass moves at least one entry on, so the list's length bounds it.
    for (int pass = 0; pass < listinput::kEntries; ++pass) {
        // The entry is worked out anew on each pass, because the previous pass may have moved onto
        // an unselectable entry and the search goes on from there.
        const int e = b.work->techTopRow[m] + b.work->techCursor[m];
        int step = 0;
        if (e + 2 < count) {
            step = 2;
        } else if (e + 1 < count) {
            // With nothing directly below, the move goes to the last entry instead. With 5
            // entries, entry 3 steps to 4, the left one of the next row.
            step = 1;
        } else {
            return;
        }
        // A target that is flagged selectable but empty shortens the step, from two to one and
        // then to none, which ends the move.
        if (listinput::techSelectable(b, e + step) && listinput::techEntryEmpty(*b.work, m, e + step)) {
            while (step > 0 && listinput::techEntryEmpty(*b.work, m, e + step)) --step;
            if (step == 0) return;
        }
        b.work->techCursor[m] += step;
        // A step is at most 2 and the cursor at most 5 beforehand, so scrolling by one row is
        // enough to bring it back into the window.
        if (b.work->techCursor[m] >= listinput::kShown) {
            b.work->techTopRow[m] += listinput::kRowEntries;
            b.work->techCursor[m] -= listinput::kRowEntries;
        }
        if (listinput::techSelectable(b, e + step)) return;
    }
}

void bframe::techCursorRight(SceneBattle& b) {
    const int m = b.work->actingMember;
    const int right = (b.work->techTopRow[m] + b.work->techCursor[m]) | 1;
    if (right < listinput::techCount(*b.work, m) && listinput::techSelectable(b, right)) b.work->techCursor[m] |= 1;
}

void bframe::techPagePrevious(SceneBattle& b) { bframe::stepTechPage(b, -1); }

void bframe::techPageNext(SceneBattle& b) { bframe::stepTechPage(b, 1); }

// Finds the page holding the cursor from the section sizes, then walks in the given direction,
// with wraparound, to the next page that has entries. If no other page has any, the cursor stays.
void bframe::stepTechPage(SceneBattle& b, int direction) {
    const int m = b.work->actingMember;
    const int e = b.work->techTopRow[m] + b.work->techCursor[m];
    int page = 0;
    int total = 0;
    for (int p = 0; p < listinput::kPages; ++p) {
        total += b.work->commandSections[m][p];
        // The first running total above the entry gives its page. With sections of 3, 2 and 1,
        // entry 3 is not below 3 but is below 5, so it is on page 1.
        if (total > e) {
            page = p;
            break;
        }
    }
    int next = page;
    for (int i = 0; i < listinput::kPages; ++i) {
        // Adding kPages keeps the remainder from going negative: from page 0 backwards, (0 - 1 +
        // 3) % 3 is 2.
        next = (next + direction + listinput::kPages) % listinput::kPages;
        if (next == page) return;
        if (b.work->commandSections[m][next] != 0) break;
    }
    selectTechListPage(*b.work, b.gameWork->optionData, next);
}

// Places the cursor on the first entry of a page, whose number is the sum of the sections before
// it. An invalid member or page, or an empty page, leaves the position unchanged.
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
    // The limit is the highest top row that still fills the window's three rows. For 9 or 10
    // entries it is 4, for 7 or 8 it is 2, and for short lists 0.
    int limit = listinput::techCount(work, m) - 5;
    limit = limit < 0 ? 0 : limit & ~1;
    if (work.techTopRow[m] > limit) {
        // What the top row loses the cursor gains, so the same entry stays selected. Entry 9 of 10
        // at top row 8 and cursor 1 becomes top row 4 and cursor 5. The cursor must be changed
        // first, as it uses the old top row.
        work.techCursor[m] += work.techTopRow[m] - limit;
        work.techTopRow[m] = limit;
    }
}

void bframe::itemListInput(SceneBattle& b) {
    listinput::clampItemCursor(*b.work);
    const uint32_t buttons = b.rd8(battleimage::kButtons);
    const uint32_t directions = b.rd8(battleimage::kDirections);
    const int g = b.work->itemTopRow + b.work->itemCursor;
    const int count = std::clamp(b.work->battleItemCount, 0, BattleData::kItemListEntries);
    if ((buttons & battleimage::kButtonDecide) != 0) {
        bframe::playCursorSound(b);
        // The clamped top row and cursor can still add up to a number past the list, so this check
        // must come before the entry is read.
        if (g >= BattleData::kItemListEntries) return;
        const int32_t* entry = b.gameWork->battleData.itemList[g];
        if ((entry[listinput::kItemFlagsWord] & listinput::kBit7) != 0 || entry[listinput::kItemCountWord] == 0) return;
        b.work->chosenItem = entry[listinput::kItemIdWord];
        b.work->targetKind = entry[listinput::kTargetKindWord];
        // The slot is kept as a word offset into the item list, not as an entry number: entry 7
        // gives 35.
        b.work->chosenItemSlot = g * listinput::kItemWords;
        bframe::computeTargets(b);
        if ((b.work->noTarget & listinput::kBit7) != 0) {
            b.work->targetCursor = 0;
            return;
        }
        b.work->targetCursorSerial += 1;
        b.work->targetSelecting += 1;
        return;
    }
    if ((buttons & battleimage::kButtonCancel) != 0) {
        bframe::playCursorSound(b);
        b.work->commandWindowMode = 0;
        bframe::closeHelpLine(b);
        b.work->shownReadyPosition = listinput::kWindowClosed;
        b.work->shownItemTopRow = listinput::kWindowClosed;
        b.wr8(battleimage::kLastMessageId, listinput::kEmpty);
        return;
    }
    bool applied = false;
    if (b.gameWork->optionData.classicUi != 0) {
        applied = true;
        if ((directions & battleimage::kDirectionUp) != 0) {
            bframe::playCursorSound(b);
            // The cursor moves within the window first, and the list scrolls only when it is
            // already on the first row. At the very top, the right entry moves to the left one.
            if (b.work->itemCursor >= listinput::kRowEntries) {
                b.work->itemCursor -= listinput::kRowEntries;
            } else if (b.work->itemTopRow >= listinput::kRowEntries) {
                b.work->itemTopRow -= listinput::kRowEntries;
            } else if (b.work->itemCursor == 1) {
                b.work->itemCursor = 0;
            }
        } else if ((directions & battleimage::kDirectionDown) != 0) {
            bframe::playCursorSound(b);
            // Unlike the tech list, the step looks only at the item count, so unusable items can
            // be reached; Decide refuses them.
            const int step = g + 2 < count ? 2 : (g + 1 < count ? 1 : 0);
            b.work->itemCursor += step;
            if (b.work->itemCursor >= listinput::kShown) {
                b.work->itemTopRow += listinput::kRowEntries;
                b.work->itemCursor -= listinput::kRowEntries;
            }
        } else if ((directions & battleimage::kDirectionLeft) != 0) {
            bframe::playCursorSound(b);
            b.work->itemCursor &= ~1;
        } else if ((directions & battleimage::kDirectionRight) != 0) {
            bframe::playCursorSound(b);
            if ((g | 1) < count) b.work->itemCursor |= 1;
        } else if ((buttons & (battleimage::kButtonL | battleimage::kButtonR)) != 0) {
            bframe::playCursorSound(b);
            if ((buttons & battleimage::kButtonL) != 0) {
                b.work->itemTopRow = std::max(b.work->itemTopRow - listinput::kPageRows, 0);
            } else {
                // The count is rounded up to whole rows before a page is taken off. With 9 items
                // the last top row is 4, so R from 0 stops at 4 rather than 6. With 3 items this
                // is -2, which the outer max turns into 0.
                const int last = 2 * ((count + 1) / 2) - listinput::kPageRows;
                b.work->itemTopRow = std::max(std::min(b.work->itemTopRow + listinput::kPageRows, last), 0);
            }
            b.work->itemCursor = 0;
            b.work->shownItemCursor = b.work->shownItemTopRow = listinput::kWindowClosed;
        } else {
            applied = false;
        }
    }
    // A pending itemListSerial is taken up only in a call where no move or page key was handled.
    // In the classic look a held direction therefore delays it, while in the standard look applied
    // stays false. Decide and Cancel return before reaching this point.
    if (!applied && b.work->itemListSerial != 0) {
        b.work->shownItemCursor = b.work->shownItemTopRow = listinput::kWindowClosed;
        b.work->itemListSerial = 0;
    }
}
