/*
 * Fetches one line of a message file for the player's hand, falling back to the pad's line; the
 * shorter overload only supplies the current hand.
 */
#include "ui/widgets/InputWording.h"

#include "core/MsgData.h"
#include "ui/input/VirtualController.h"

std::string inputWording(const MsgData* store, int slot, int padLine, int keyboardLine, bool keyboard) {
    // Without a store the result is an empty string.
    if (store == nullptr) return {};
    if (keyboard) {
        std::string text = store->getText(slot, keyboardLine);
        if (!text.empty()) return text;
    }
    return store->getText(slot, padLine);
}

std::string inputWording(const MsgData* store, int slot, int padLine, int keyboardLine) {
    return inputWording(store, slot, padLine, keyboardLine, currentVirtualController().keyboardLastUsed());
}
