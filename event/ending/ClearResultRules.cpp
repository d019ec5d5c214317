/*
 * Turns a finished game into a clear result by one of two routes. prepareClearData rebuilds the
 * running game so that the save screen can store it, while writeClearToSlot loads an existing
 * slot, changes selected parts and writes it back through a SlotStore. Both place the ending 13
 * item with the same slot search and mark the same play variable, though its entry differs between
 * the running game and a save. The remaining functions derive the ending number, the slot test,
 * the item notice and the result text.
 */
#include "event/ending/ClearResultRules.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"

namespace clearresult {

namespace {

constexpr int kCrEndingNumberMask = 0x3F;
constexpr int kCrSecretEnding = 13;
// The save count stops here: 98 becomes 99, and 99 stays 99.
constexpr int kCrMaxCount = 99;
constexpr int kCrClearVariable = 507;        // play variable marking a clear result
constexpr int32_t kCrClearMark = 0x45;
constexpr int kCrItemFlagWord = 43;          // commonRecord word whose bit 0 records the clear item
// Saved play variable v sits at entry (v + 512) mod 1024.
constexpr int kCrSavedClearVariable = (kCrClearVariable + 512) % 1024;

// The first of the searched slots holding `id`, or of the empty ones; null for none.
template <typename Slot>
Slot* findSlot(Slot* inventory, bool empty, int id) {
    // Slots past the first 111 are not looked at. An id match ignores the count, and a search for
    // an empty slot ignores the id.
    for (int i = 0; i < kItemSearchSlots; ++i) {
        if (empty ? inventory[i].count == 0 : inventory[i].id == id) return &inventory[i];
    }
    return nullptr;
}

}  // namespace

int endingNumber(int endingWord) {
    // 77 & 0x3F is 13, while 64 & 0x3F is 0 and so gives 1.
    const int n = endingWord & kCrEndingNumberMask;
    return n == 0 ? 1 : n;
}

// As unsigned, -1 becomes a huge value and fails the same test that rejects 20.
bool writesStraightIntoSlot(int slot) { return static_cast<unsigned>(slot) < static_cast<unsigned>(kPlayerSlots); }

bool needsItemNotice(const CommonData& common, int ending) {
    if (ending != kCrSecretEnding) return false;
    return common.getItemCount(kClearItem) == 0 &&
           const_cast<CommonData&>(common).characters[0].weapon() != kClearItem;
}

std::string resultText(const std::string& head, int ending, const std::string& title, const std::string& countHead,
                       int clears, const std::string& countTail) {
    char buffer[1024];
    // Character 92 is the backslash between title and count. Text beyond 1023 characters is cut
    // off.
    std::snprintf(buffer, sizeof(buffer), "%s%02d %s%c%s %d %s", head.c_str(), ending, title.c_str(), 92,
                  countHead.c_str(), clears, countTail.c_str());
    return buffer;
}

void prepareClearData(CommonData& common, int clearCount, int ending) {
    common.initNewGame();
    common.initNewGameWorld();
    // Set after both resets, from a value the caller read before them.
    common.names.clearCount() = clearCount;
    if (common.playData != nullptr) {
        common.playData->vars[kCrClearVariable] = kCrClearMark;
        common.playData->mapId = 0;
    }
    if (ending == kCrSecretEnding) {
        // A slot that already carries the id is reused, and the record bit is then left as it was.
        if (ItemSlot* held = findSlot(common.inventory, false, kClearItem)) {
            held->count = 1;
        } else if (ItemSlot* free = findSlot(common.inventory, true, kClearItem)) {
            free->id = kClearItem;
            free->count = 1;
            common.commonRecord[kCrItemFlagWord] |= 1;
        }
    }
    common.clearedFlagCopy = 1;
}

SlotStore saveFileStore() { return {loadSaveSlot, writeSaveSlot}; }

bool writeClearToSlot(CommonData& common, int slot, int ending, const SlotStore& store) {
    const int target = writesStraightIntoSlot(slot) ? slot : 0;
    auto saved = std::make_unique<SaveData>();
    // The slot is loaded first so that everything not changed below is written back as it was.
    if (!store.load || store.load(target, *saved) != 0) {
        std::fprintf(stderr, "clear result: save slot %d could not be read\n", target);
        return false;
    }
    // Checks the saved game's own inventory and weapon, not the running game's.
    if (ending == kCrSecretEnding && findSlot(saved->inventory, false, kClearItem) == nullptr &&
        saved->characters[0].weapon() != kClearItem) {
        if (ItemSlot* free = findSlot(saved->inventory, true, kClearItem)) {
            free->id = kClearItem;
            free->count = 1;
            common.commonRecord[kCrItemFlagWord] |= 1;
        }
    }
    // Copied after the item step, so the bit set there reaches the slot as well.
    std::copy(std::begin(common.commonRecord), std::end(common.commonRecord), std::begin(saved->commonRecord));
    // Entry (507 + 512) mod 1024 = 1019. The mark is ORed in, so bits already set stay.
    saved->vars[kCrSavedClearVariable] |= kCrClearMark;
    // The raised count is kept only once the slot holds it.
    const int32_t saveCount = std::min(common.names.clearSaveCount + 1, kCrMaxCount);
    saved->names.clearCount() = common.names.clearCount();
    saved->names.clearSaveCount = saveCount;
    if (!store.write || store.write(target, *saved) != 0) {
        std::fprintf(stderr, "clear result: save slot %d could not be written\n", target);
        return false;
    }
    common.names.clearSaveCount = saveCount;
    return true;
}

}  // namespace clearresult
