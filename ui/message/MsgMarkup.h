// Message markup: fetching a requested text, resolving its placeholders and
// turning its layout tags into per-line flags and timed pauses for the
// message window. Pure functions over explicit sources, so any caller (and
// test) can hand in its own names, memory and settings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Utf16Text.h"  // utf16Length and utf16Prefix, used with the markup

class MemoryImage;
class MsgData;
struct NameData;

// Per-line flags of a prepared message.
enum MsgLineFlag : int {
    kMsgLineCentre = 1,     // centre the page this line begins
    kMsgLineAutoPage = 2,   // turn the page by itself after this line
    kMsgLineAutoEnd = 4,    // close the window after this line
    kMsgLinePageWait = 8,   // wait for the player after this line
    kMsgLineChoice = 0x10,  // the line is a choice
};

// A timed pause: seconds count down while the reveal stands at position
// (UTF-16 units shown).
struct MsgWait {
    float seconds = 0.0f;
    unsigned position = 0;
};

constexpr int kMsgWaitsPerLine = 5;

// Where the placeholders take their values from; a null source leaves its
// tags to resolve as empty or zero (names) or untouched (party slots).
struct MsgMarkupSources {
    const NameData* names = nullptr;
    const int32_t* partyOrder = nullptr;      // at least three slots; bit 0x80 marks an empty one
    const MemoryImage* image = nullptr;       // the "<NUMBER>" values
    const int32_t* padAssignments = nullptr;  // four face-button assignments (A, B, Y, X)
    std::string* itemName = nullptr;          // the item tag's text; may be rewritten
    // Set while the player plays with the keys: the name of the key bound to
    // a button word bit's function, which the button tags then show in
    // brackets ("[X]"); a tag whose key has no name keeps the pad's text.
    std::function<std::string(uint32_t)> keyName;
};

// A message split into lines, with one flag set and five waits per line.
struct MsgLines {
    std::vector<std::string> lines;
    std::vector<int> flags;
    std::vector<std::vector<MsgWait>> waits;
};

// The text a request names: source 0 picks one of five fixed start and
// system lines, source 27 the line of textKind (kind 34 line 199 reads line
// 255); anything else, or a missing store, gives "".
std::string requestedMessageText(const MsgData* store, int source, int line, int textKind);

// The index (0 A, 1 B, 2 Y, 3 X) of the first face-button assignment equal to
// mask; 0 (button A) when none matches or there are no assignments, so that
// four-entry tables indexed by it are always read in range.
int faceButtonIndex(const int32_t* padAssignments, uint32_t mask);
// "[A]", "[B]", "[Y]" or "[X]" for faceButtonIndex.
std::string faceButtonText(const int32_t* padAssignments, uint32_t mask);

// Erases from the start of text through the end of the first occurrence of
// marker; leaves text alone when marker does not occur.
void eraseThrough(std::string& text, const std::string& marker);

// Resolves names, party names, numbers, the item name, button tags, removed
// tags and space tags, in that order.
std::string expandMessagePlaceholders(std::string text, const MsgMarkupSources& sources);

// Splits at backslashes like a stream reader (an empty text gives no lines, a
// final backslash no empty last line) and turns the layout tags of each line
// into its flags and waits.
MsgLines splitMessageLines(const std::string& text);

