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
// characters that change a line's layout without being drawn (the bidi
// marks, embeddings and overrides U+061C, U+200E-U+200F, U+202A-U+202E,
// the zero-width U+200B-U+200D, the line and paragraph separators
// U+2028-U+2029), each byte of the characters a terminal draws as nothing
// (the soft hyphen U+00AD, the Mongolian vowel separator U+180E, the word
// joiner, the invisible operators, the bidi isolates and the format
// controls U+2060-U+206F, the zero-width no-break space U+FEFF, the
// interlinear annotation marks U+FFF9-U+FFFB, the tags U+E0000-U+E007F),
// and each byte >= 0x80 that is not part of a valid UTF-8 sequence. Other
// valid UTF-8 text is kept as it is.
// A newline that ends the text is left out (the sink ends the line); any
// other is escaped. At most maxBytes bytes are written: a text that needs
// more ends before the first escape or character that would not fit whole.
std::string escapeLogText(std::string_view text, size_t maxBytes = std::string::npos);

}  // namespace cocos2d
