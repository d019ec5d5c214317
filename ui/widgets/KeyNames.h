// The names under which the screens show keys: the lines of
// "keyboard.txt", picked per virtual-key code.
#pragma once

#include <string>
#include <vector>

namespace nsMenu {

// The file of key names, read by its bare name.
inline constexpr const char* kKeyNamesFile = "keyboard.txt";

// Splits the text at line feeds; a carriage return ending a line is dropped,
// an empty line stays an empty name, a last line without a line feed counts
// and the empty piece after a final line feed does not.
std::vector<std::string> splitKeyNameLines(const std::string& text);

// The line of "keyboard.txt" naming the key, or -1 for a code the file does
// not name (the backslash keys and every unnamed code).
int keyNameLine(int code);

// What the window shows for the code: its line (empty when the list is too
// short), a single backslash for the two backslash keys, else empty.
std::string keyNameFor(int code, const std::vector<std::string>& names);

// "keyboard.txt" read whole (archive first, then disk) and split; an empty
// list when the file is found nowhere.
std::vector<std::string> loadKeyNames();

}  // namespace nsMenu
