// The rules of character names at the name entry: the default names, the
// clean-up of a typed name, the five-unit limit and where a confirmed name
// and its short forms are stored.
#pragma once

#include <string>

struct NameData;

namespace nsNameEntry {

// Name slots the entry can open: 0-7, the characters' names.
inline constexpr int kNameSlots = 8;
// A stored name holds at most this many UTF-16 units, unless it is a default
// name.
inline constexpr int kMaxNameUnits = 5;

// Line slot of message file "player", taken whole; "" without a message store.
std::string getDefaultName(int slot);
// True when text equals the default name of one of slots 0-7.
bool isDefaultName(const std::string& text);

// text without line breaks (CR, LF), then without backslashes and markup
// tags (a "<" with the shortest run of characters up to the next ">"). The
// breaks go first: a tag split by a line break is still a tag.
std::string cleanNameText(const std::string& text);

// The name stored for slot when text is confirmed: cleaned; the default name
// when nothing is left; cut to five units unless it is the slot's default
// name (a cut never splits a surrogate pair). Text that is not UTF-8 cuts to
// nothing and gives the default name as well.
std::string completeName(int slot, const std::string& text);

// Stores name in slot and, for slots 0 and 1, its short form in name 8 or 9.
void storeName(NameData& names, int slot, const std::string& name);

// What opening the entry for slot does to the names: the stored name stays
// on map 241 for slot 7 and on map 292 for any other slot, otherwise it is
// reset to the default name; then the slot's bit (and 0x100 or 0x200 for
// slots 0 and 1) is set in the name-entry mask.
void resetNameForEntry(NameData& names, int slot, int mapId);

}  // namespace nsNameEntry
