// The rules of the name entry's soft keyboard, apart from its nodes: where
// the keys sit, how the pad moves the key cursor, what the page keys select
// and how key texts are added to and taken from the name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace nsNameEntry {

// Column 10 holds the special keys: the page keys in rows 0-2, backspace in
// row 6 and the end key in row 7.
inline constexpr int kSpecialKeyColumn = 10;
inline constexpr int kPageKeyRows = 3;
inline constexpr int kBackspaceRow = 6;
inline constexpr int kEndKeyRow = 7;

// Where the key of column and row sits, relative to the top-left corner of
// the 480 x 320 area: columns in two blocks of five, 16 points apart.
cocos2d::Vec2 softKeyPosition(int column, int row);

// Moves the key cursor: one step per repeated direction within the grid
// (Left, Right, Up, Down in that order, each tested against the column or
// row of that moment), then a wrap to the other side for a direction newly
// pressed at the edge where the frame began. True when column or row changed.
bool moveSoftKeyCursor(int& column, int& row, uint32_t repeated, uint32_t pressed);

// The page a page key selects: its row for the languages with kana pages
// (Japanese, both Chinese and Korean), the Latin page for every other.
int softKeyPageFor(int language, int pageKeyRow);
// The page the keyboard opens on: hiragana in Japanese, else Latin.
int firstSoftKeyPage(int language);

struct SoftKeyAppend {
    std::optional<std::string> text;  // the name to apply, when the key is taken
    int count = 0;                    // the units counted after the key
};
// Adds keyText to field when field is UTF-8 with fewer than five units and
// the key has a text; the count is then the units of the new name.
// Otherwise nothing is applied and the count is the field's own (0 for text
// that is not UTF-8).
SoftKeyAppend appendSoftKeyText(const std::string& field, const std::string& keyText);

// field without its last character (one UTF-16 unit, or both units of a
// surrogate pair), when it has one and is UTF-8.
std::optional<std::string> eraseLastSoftKeyUnit(const std::string& field);

// The key event (5 A, 6 B, 9 Y, 10 X) of the first face button whose
// assignment holds the cancel bit; 6 when none does.
int softKeyCancelEvent(const int32_t padAssignments[4]);

}  // namespace nsNameEntry
