// The five pages of the opening credits: line counts, page tops, line
// sizes and texts.
#pragma once

namespace openingcredits {

constexpr int kPages = 5;
constexpr int kMaxLines = 8;

// Lines per page.
extern const int kLineCounts[kPages];
// Top of each page in console pixels.
extern const int kPageTops[kPages];
// Per page and line: 1 a large line, 0 a small one.
extern const int kLargeLine[kPages][kMaxLines];
// Per page and line: the text (up to 19 characters).
extern const char* const kLineTexts[kPages][kMaxLines];

}  // namespace openingcredits
