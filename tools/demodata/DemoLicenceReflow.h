// The licence texts' paragraphs joined into lines of their own, so that the
// licence view wraps each paragraph once at its own width instead of
// wrapping again every line the file broke at some 72 to 80 columns (which
// leaves a word or two alone on a line of the view).
//
// A line is joined to the one before it (the break made one space, the
// line's indentation dropped) when both run on the same paragraph of text.
// Lines that stand as they are, never joined to another:
// - blank lines and lines without a letter or digit (" ." of the Debian
//   copyright format, rules of dashes, form feeds);
// - lines that line words up in columns (four spaces or more between two
//   words: justified text puts up to three);
// - in a Debian machine-readable copyright file (first line "Format:"),
//   every field line and the continuation lines of every field but those
//   holding running text: License's text under its first line (the
//   licence's name, which stands), and Comment's and Disclaimer's, whose
//   text begins on the field line.
// Lines that begin a line of their own, which the paragraph's later lines
// may join:
// - a field line such as "Copyright:" or "Date:";
// - a bullet ("-", "*", "+", "o", "•") or a quote (">");
// - a numbered or lettered item ("1.", "a)", "(iii)") after a line that
//   ends a sentence or a clause (".", ":", ";", "!", "?"): after a line
//   going on mid-sentence it is part of that sentence;
// - any line after a line that ends with ":";
// - a line beginning with a capital after a line shorter than
//   kLicenceShortLineColumns (a name, an address, a heading).
// The indentation keeps a paragraph's lines together: its second line may
// sit up to kLicenceFirstIndentColumns left or right of its first (a
// first-line indent, a hanging one), or anywhere right of an item or a
// field line; later lines sit where the second does. A line further right
// than that begins an indented block, whose lines stand as they are until
// a line comes back to the paragraph's indentation or left of it (which
// begins a new line).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A line this many columns long (indentation counted) or longer may have
// been broken where the text ran out of room; a shorter one before a line
// beginning with a capital was ended on purpose.
inline constexpr size_t kLicenceShortLineColumns = 45;
// Columns a paragraph's second line may stand left or right of its first.
inline constexpr size_t kLicenceFirstIndentColumns = 4;

// text with its paragraphs joined as above. Line ends stay "\n" (a "\r"
// before one goes with the break when lines are joined); a text without
// line breaks comes back as it is.
std::string reflowLicenceText(std::string_view text);
