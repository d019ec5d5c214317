// Text on its way to the terminal or a log file: file names, bank names and
// script texts come from data a damaged or hostile file can fill with any
// bytes, and a terminal acts on control bytes and escape sequences. Every
// log sink writes its lines through escapeLogText.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cocos2d {

// text with every byte that is not printable text written as "\xHH" (two
// upper-case hex digits): control bytes (a tab kept, and a newline when it
// is text's last byte), ESC, DEL, the C1 controls U+0080-U+009F, and each
// byte >= 0x80 that is not part of a valid UTF-8 sequence. Valid UTF-8 text
// is kept as it is. At most maxBytes bytes are written: a text that needs
// more ends before the first escape or character that would not fit whole.
std::string escapeLogText(std::string_view text, size_t maxBytes = std::string::npos);

}  // namespace cocos2d
