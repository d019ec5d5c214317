// Text on its way to the terminal or a log file: file names, bank names and
// script texts come from data a damaged or hostile file can fill with any
// bytes, and a terminal acts on control bytes and escape sequences. Every
// log sink writes its lines through escapeLogText.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cocos2d {

// text as the body of one line, with every byte that is not printable text
// written as "\xHH" (two upper-case hex digits): control bytes (a tab
// kept), ESC, DEL, the C1 controls U+0080-U+009F, each byte of the
// characters a terminal draws as nothing or that change a line's layout
// without being drawn (isUnseenInLog: Unicode's Default_Ignorable_Code_Point
// set, among them the bidi marks, embeddings, overrides and isolates, the
// zero-width characters, the soft hyphen and the tags; the line and
// paragraph separators; the interlinear annotation marks; the blank
// fillers), and each byte >= 0x80 that is not part of a valid UTF-8
// sequence. Other valid UTF-8 text is kept as it is, and so is a variation
// selector right after a character it can change (a drawn character kept
// as it is, not a space nor another selector; an ideograph for
// U+E0100-U+E01EF).
// A newline that ends the text is left out (the sink ends the line); any
// other is escaped. At most maxBytes bytes are written: a text that needs
// more ends before the first escape or character that would not fit whole.
std::string escapeLogText(std::string_view text, size_t maxBytes = std::string::npos);

}  // namespace cocos2d
