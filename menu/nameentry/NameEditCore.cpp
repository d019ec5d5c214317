/*
 * Once a frame, stepNameEdit takes the hidden field's string and the key states and updates the
 * caller's NameEditState. A differing string goes through applyFieldChange, which compares only
 * lengths in UTF-16 units, edits the text at the cursor and passes the result to the five-unit
 * limit. After a step with applied set, the hidden field must be given the new text, because the
 * next call takes a remaining difference for another edit.
 */
#include "menu/nameentry/NameEditCore.h"

#include <algorithm>

#include "core/Utf16Text.h"
#include "engine/base/StringUtils.h"
#include "menu/nameentry/NameEntryRules.h"

namespace nsNameEntry {

namespace {

bool nameCoreIsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool nameCoreIsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Units of the character that ends at position at (1, or 2 for a pair).
int nameCoreUnitsBefore(const std::u16string& units, int at) {
    // The test for at >= 2 comes first and keeps at - 2 in range. With one plain letter and one
    // pair, at 3 gives 2 and at 1 gives 1.
    if (at >= 2 && nameCoreIsLowSurrogate(units[at - 1]) && nameCoreIsHighSurrogate(units[at - 2])) return 2;
    return at > 0 ? 1 : 0;
}

// Units of the character that starts at position at.
int nameCoreUnitsAfter(const std::u16string& units, int at) {
    const int size = static_cast<int>(units.size());
    if (at + 1 < size && nameCoreIsHighSurrogate(units[at]) && nameCoreIsLowSurrogate(units[at + 1])) return 2;
    return at < size ? 1 : 0;
}

// The five-unit limit, unless exempt.
NameEditChange nameCoreLimitUnits(NameEditChange change, const NameExemption& exempt) {
    // The exemption is asked about the whole text before any cut, so a longer default name
    // survives; an empty function exempts nothing.
    if (exempt && exempt(change.text)) return change;
    if (static_cast<int>(utf16Length(change.text)) <= kMaxNameUnits) return change;
    change.text = utf16Substr(change.text, 0, kMaxNameUnits);
    // Typing one unit at the end of five gives cursor 6, which comes back to 5 here.
    change.cursor = std::min(change.cursor, static_cast<int>(utf16Length(change.text)));
    return change;
}

}  // namespace

NameEditChange applyFieldChange(const std::string& text, int cursor, const std::string& field,
                                const NameExemption& exempt) {
    std::u16string oldUnits;
    std::u16string fieldUnits;
    cocos2d::StringUtils::UTF8ToUTF16(text, oldUnits);
    // A string that cannot be converted changes nothing: text and cursor go back as they came.
    if (!cocos2d::StringUtils::UTF8ToUTF16(field, fieldUnits)) return {text, cursor};
    const int oldLength = static_cast<int>(oldUnits.size());
    const int newLength = static_cast<int>(fieldUnits.size());
    const int c = std::clamp(cursor, 0, oldLength);
    std::u16string result = oldUnits;
    int newCursor = c;
    if (newLength > oldLength) {
        const int added = newLength - oldLength;
        // With "ABCD", cursor 2 and field "ABCDX", added is 1, the tail is "X", and the result is
        // "ABXCD" with the cursor at 3.
        result = oldUnits.substr(0, c) + fieldUnits.substr(newLength - added) + oldUnits.substr(c);
        newCursor = c + added;
    } else if (c > 0) {
        // One character goes however much shorter the field is: "ABCD" with cursor 2 and field
        // "ABC" becomes "ACD" with cursor 1.
        const int removed = nameCoreUnitsBefore(oldUnits, c);
        result = oldUnits.substr(0, c - removed) + oldUnits.substr(c);
        newCursor = c - removed;
    }
    NameEditChange change;
    if (!cocos2d::StringUtils::UTF16ToUTF8(result, change.text)) {
        change.text = field;
        newCursor = newLength;
    }
    change.cursor = newCursor;
    return nameCoreLimitUnits(std::move(change), exempt);
}

NameEditStep stepNameEdit(NameEditState& state, const std::string& field, const NameEditKeys& keys,
                          const NameExemption& exempt) {
    NameEditStep step;
    if (keys.enter) {
        state.enterHeld = true;
    } else if (state.enterHeld) {
        state.enterHeld = false;
        if (field == state.text) {
            step.close = true;
            return step;
        }
    }
    if (!state.enterHeld && field != state.text) {
        NameEditChange change = applyFieldChange(state.text, state.cursor, field, exempt);
        state.text = std::move(change.text);
        state.cursor = change.cursor;
        step.applied = true;
        step.cursorMoved = true;
    }
    std::u16string units;
    cocos2d::StringUtils::UTF8ToUTF16(state.text, units);
    const int length = static_cast<int>(units.size());
    // The clamp follows the merge and precedes the arrows, whose helpers index units at the
    // cursor.
    state.cursor = std::clamp(state.cursor, 0, length);
    if (keys.left) {
        state.leftHeld = true;
    } else if (state.leftHeld) {
        state.leftHeld = false;
        state.cursor -= nameCoreUnitsBefore(units, state.cursor);
        step.cursorMoved = true;
    }
    if (keys.right) {
        state.rightHeld = true;
    } else if (state.rightHeld) {
        state.rightHeld = false;
        state.cursor += nameCoreUnitsAfter(units, state.cursor);
        step.cursorMoved = true;
    }
    return step;
}

}  // namespace nsNameEntry
