// Lengths and cuts of UTF-8 text counted in UTF-16 units, the unit in which
// names and revealed message text are measured. Counting goes through
// char16_t strings, never wchar_t (which is UTF-32 on this platform).
#pragma once

#include <string>
#include <utility>

// The number of UTF-16 units text takes; 0 for text that is not UTF-8.
unsigned utf16Length(const std::string& text);

// The first units UTF-16 units of text, as UTF-8 (a surrogate pair that
// would be cut is left out); "" for text that is not UTF-8.
std::string utf16Prefix(const std::string& text, unsigned units);

// The UTF-8 text of count units from unit start. When that cut does not
// convert back to UTF-8 (it splits a surrogate pair) and count is above 1,
// one unit less is tried, and so on. "" for text that is not UTF-8, for a
// start past the end, or when no cut converts.
std::string utf16Substr(const std::string& text, int start, int count);

// The prefix of n units (utf16Substr from 0) and whether it differs from the
// prefix of n - 1 units: false when unit n - 1 begins a surrogate pair (the
// cut fell back to n - 1 units) or n is 0.
std::pair<std::string, bool> utf16PrefixIsWhole(const std::string& text, int n);
