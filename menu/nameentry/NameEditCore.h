// The editing rules of the name field, kept apart from the field's nodes: how
// a change of the hidden text field is merged into the name at the cursor,
// and what Enter, Left and Right do. Positions count UTF-16 units.
#pragma once

#include <functional>
#include <string>

namespace nsNameEntry {

// Tells whether a text is exempt from the five-unit limit (a default name).
using NameExemption = std::function<bool(const std::string&)>;

struct NameEditChange {
    std::string text;
    int cursor = 0;
};

// Merges the hidden field's string into text with the cursor at cursor. The
// field holds the last applied text plus what was typed at its end, or less
// than that after a backspace:
// - longer than text: the units added at the field's end are inserted at the
//   cursor, which moves past them;
// - not longer, cursor above 0: the character before the cursor is removed
//   (both units of a surrogate pair, so that no half pair is left);
// - not longer, cursor at 0: text stays.
// A result longer than five units is cut to five (the cursor limited to the
// result) unless exempt says it is a default name. A field string that does
// not fit this picture (the insertion would split a pair) is taken as typed,
// cut the same way, with the cursor at its end.
NameEditChange applyFieldChange(const std::string& text, int cursor, const std::string& field,
                                const NameExemption& exempt);

// Key states read once a frame (down or up).
struct NameEditKeys {
    bool enter = false;
    bool left = false;
    bool right = false;
};

// The field's editing state between frames.
struct NameEditState {
    std::string text;
    int cursor = 0;
    bool enterHeld = false;
    bool leftHeld = false;
    bool rightHeld = false;
};

struct NameEditStep {
    bool close = false;        // editing ends (nothing else happened)
    bool applied = false;      // text changed: the field, label and hidden field take it
    bool cursorMoved = false;  // the cursor's place must be measured again
};

// One frame of editing with the hidden field holding field:
// 1. Enter down marks it held. On the first frame it is up again, editing
//    closes when the field holds nothing unapplied; otherwise the release
//    only applies the pending change below.
// 2. While Enter is held nothing is applied; otherwise a field that differs
//    from the text is merged (applyFieldChange).
// 3. Left and Right act on release: one character back or on, within the
//    text (a surrogate pair is stepped over whole).
NameEditStep stepNameEdit(NameEditState& state, const std::string& field, const NameEditKeys& keys,
                          const NameExemption& exempt);

}  // namespace nsNameEntry
