// The plain list that the gallery pages are built on for now: one text row
// per item under the page's content node, a focus that moves up and down
// without wrapping, and decide and cancel handed to the page. The pages
// decide what an item does; they report through the result callback.
#pragma once

#include <string>
#include <vector>

#include "ui/InputManager.h"
#include "ui/MenuNodeBase.h"

namespace cocos2d {
class Label;
}

class GalleryListPage : public nsMenu::MenuNodeBase {
public:
    using MenuNodeBase::init;
    // Builds the rows of texts with the focus on firstItem (clamped); the
    // pages' create passes their texts here.
    bool init(const std::vector<std::string>& texts, int firstItem);

    // The item under the focus, or -1 before init.
    int getFocusedItem() const;
    int getItemCount() const { return static_cast<int>(rows.size()); }

    // What decide and cancel do; public so that the host's tests can drive a
    // page without a pad.
    virtual void onDecide(int item) = 0;
    virtual void onCancel() { report(4); }

protected:
    // Calls the result callback when one is set.
    void report(int result);

private:
    void onEvent(nsMenu::nsInput::EventType type, int value);
    void showFocus(int item);

    std::vector<cocos2d::Label*> rows;
    nsMenu::nsInput::Manager* manager = nullptr;
};

// The refusal sound of the gallery pages: sound effect 1 through the menu
// sound command.
void playGalleryRefusalSound();
