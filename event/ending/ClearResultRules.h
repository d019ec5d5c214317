// The clear-result save's rules apart from its dialogs: the texts it shows,
// the clear item of ending 13, the game made into the clear result for the
// save screen, and the clear result written straight into a slot.
#pragma once

#include <functional>
#include <string>

class CommonData;
struct SaveData;

namespace clearresult {

constexpr int kClearItem = 96;       // the item ending 13 gives
constexpr int kItemSearchSlots = 111; // the first slots of the inventory where it is looked for
constexpr int kPlayerSlots = 20;     // slots 0-19; 20 is the autosave slot

// The ending number the screen shows: bits 0-5 of the ending word, 1 for 0.
int endingNumber(int endingWord);
// True when the clear result goes straight into `slot` (0-19, compared
// unsigned so that negative values count as above).
bool writesStraightIntoSlot(int slot);
// True when ending 13 was reached and the clear item is neither in the
// inventory nor character 0's weapon.
bool needsItemNotice(const CommonData& common, int ending);
// "%s%02d %s\%s %d %s": the result text from its parts.
std::string resultText(const std::string& head, int ending, const std::string& title, const std::string& countHead,
                       int clears, const std::string& countTail);

// The running game becomes the clear result before the save screen saves
// it: a new game and world, the clear count kept, play variable 507 = 0x45,
// map 0, the clear item for ending 13 and the cleared flag.
void prepareClearData(CommonData& common, int clearCount, int ending);

// Writes the clear result into the saved game of slot `slot` (0 when it lies
// outside 0-19): the flag record, play variable 507 and the clear counts;
// the clear item for ending 13. The running game's save count is raised
// only when the write succeeded. False when the slot cannot be read or
// written.
// The slot files it goes through (the save files by default; a test puts
// an in-memory store here): 0 loaded / written.
struct SlotStore {
    std::function<int(int, SaveData&)> load;
    std::function<int(int, const SaveData&)> write;
};
SlotStore saveFileStore();
bool writeClearToSlot(CommonData& common, int slot, int ending, const SlotStore& store = saveFileStore());

}  // namespace clearresult
