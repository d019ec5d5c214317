// The shop's first page: buy, sell and equipment, and leaving the shop by
// cancel (or the status bar's Return). Standard form: three window buttons
// and a status bar; classic form: three text rows over the host's action
// window, pointed at by the host's finger.
#pragma once

#include <vector>

#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d {
class Sprite;
}

namespace nsMenu {
class CustomButton;
class StatusBar;
}  // namespace nsMenu

namespace nsShop {

// The page's results.
enum ShopAction : int { kShopActionBuy = 0, kShopActionSell = 1, kShopActionEquip = 2, kShopActionLeave = 3 };

class ChooseActionNode : public nsMenu::MenuNodeBase {
public:
    // Null when the page cannot be set up.
    static ChooseActionNode* create(int initialCursor, bool classic);
    bool setup(int initialCursor, bool classic);

    // The classic form ignores all input while locked; both forms pause
    // their manager.
    void setInputLocked(bool flag);
    // Classic: shows finger and puts it on the command of cursor.
    void placeFinger(cocos2d::Sprite* finger);

    void onInput(nsMenu::nsInput::EventType type, int id);
    void onClassicInput(nsMenu::nsInput::EventType type, int id);

    bool classic = false;
    int cursor = 0;
    bool locked = false;
    std::vector<nsMenu::CustomButton*> buttons;
    nsMenu::nsInput::Manager* manager = nullptr;
    nsMenu::StatusBar* statusBar = nullptr;

private:
    void buildStandardButtons();
    void buildClassicButtons();
    void linkButtons(int initialCursor);
    void report(int result);
};

}  // namespace nsShop
