// The Enter key of the name entry: a keyboard player ends the name with
// Enter and goes on with it as with the decide key. Enter acts when it is
// released, as in the name field: a press that ends editing moves the focus
// to the confirm button, so the next Enter asks for confirmation; while the
// screen or the confirmation dialog takes input, Enter decides on its focus.
// A tap shorter than a frame reads down for one poll and acts on the next.
#include "menu/nameentry/NameEdit.h"
#include "menu/nameentry/NameInputScene.h"

void NameInputScene::pollEnterKey() {
    const bool down = enterKey.read();
    if (down) {
        if (!enterHeld) enterEndsEditing = nameEdit != nullptr && nameEdit->isEditing();
        enterHeld = true;
        return;
    }
    if (!enterHeld) return;
    enterHeld = false;
    if (enterEndsEditing) {
        // The name field closes on this release, before or after this poll
        // (or keeps editing to apply a pending change, and closes on the
        // next release).
        if (nameEdit != nullptr && nameEdit->isEditing()) focusConfirmAfterEditing = true;
        else if (manager != nullptr) manager->setFocus(kFocusConfirm);
        return;
    }
    if (confirmManager != nullptr) {
        if (!confirmManager->paused) onConfirmEvent(nsMenu::nsInput::EventType::Decide, confirmManager->getFocus());
        return;
    }
    if (manager != nullptr && !manager->paused && !keyboardOpen) {
        onMenuEvent(nsMenu::nsInput::EventType::Decide, manager->getFocus());
    }
}
