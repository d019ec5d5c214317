// Replacing and erasing every occurrence of a tag in a text, in one pass
// over it, and the bound on what an expansion of a message's tags may
// build: a damaged message file whose names hold their own tags would
// otherwise multiply the text with each tag replaced after them.
#pragma once

#include <cstddef>
#include <string>

// The longest text an expansion of a message's tags builds; no message of
// the game comes near it. A longer one is cut here.
inline constexpr size_t kMessageTextLimit = 64 * 1024;

// Replaces every occurrence of pattern; the search goes on behind each
// inserted replacement, so a replacement holding the pattern is not replaced
// again. An empty pattern changes nothing.
void replaceAll(std::string& text, const std::string& pattern, const std::string& replacement);

// Erases occurrences one after another, each search starting where the last
// occurrence was erased. An empty pattern changes nothing.
void eraseAll(std::string& text, const std::string& pattern);

// replaceAll, but the text never grows past limit bytes: the replacing stops
// there and the text is cut at the limit (cutTextAt). A text already longer
// is cut too. False when the text was cut.
bool replaceAllWithin(std::string& text, const std::string& pattern, const std::string& replacement, size_t limit);

// Cuts text to at most limit bytes, never inside a UTF-8 character: the cut
// moves back to the start of a character it would split. False when the
// text was cut, true when it already fitted.
bool cutTextAt(std::string& text, size_t limit);
