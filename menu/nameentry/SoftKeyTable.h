// The key texts of the name entry's soft keyboard.
#pragma once

namespace nsNameEntry {

inline constexpr int kSoftKeyPages = 3;    // 0 Latin, 1 hiragana, 2 katakana
inline constexpr int kSoftKeyRows = 8;
inline constexpr int kSoftKeyColumns = 11;  // columns 0-9 letters, 10 the special keys

// The text of a key; "" for a key without text and outside the table.
const char* softKeyTable(int page, int row, int column);

}  // namespace nsNameEntry
