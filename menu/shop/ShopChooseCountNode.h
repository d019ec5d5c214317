// How many pieces of the chosen entry to buy or sell: always between 1 and
// the maximum the host gives. Standard form: tens and ones digit wheels with
// arrows and a confirm button, the total in the info node's price row.
// Classic form: a one-line window with left and right arrows, the count and
// the total; Decide confirms as soon as it is pressed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d {
class Label;
class Sprite;
}  // namespace cocos2d

namespace nsMenu {
class CustomButton;
class StatusBar;
}  // namespace nsMenu

namespace nsShop {

class InfoNode;

// The page's results.
enum ShopCountResult : int { kShopCountConfirm = 0, kShopCountBack = 1 };

class ChooseCountNode : public nsMenu::MenuNodeBase {
public:
    // Standard focus ids: the two digit frames, four arrows, confirm.
    enum StdButton : int { kOnesFrame = 0, kTensFrame, kOnesUp, kOnesDown, kTensUp, kTensDown, kConfirm, kStdButtons };
    // Classic: the left and right arrows.
    enum ClassicButton : int { kLeftArrow = 0, kRightArrow, kClassicButtons };

    bool setup(bool sell, int32_t itemId, int32_t price, int32_t maximum, InfoNode* info, bool classic);

    // count + step kept within 1..maximum; false when the count stays.
    bool changeCount(int step, int focusedColumn);
    void setInputLocked(bool flag);
    // Classic: confirms when Decide went down this frame.
    void pollConfirm();
    int getCount() const { return count; }

    void onInput(nsMenu::nsInput::EventType type, int id);
    void onClassicInput(nsMenu::nsInput::EventType type, int id);
    void refreshArrows(int focusedColumn);
    void refreshDigitFrames(int focusedColumn);

    bool sell = false;
    bool classic = false;
    int32_t itemId = 0;
    int32_t price = 0;
    int32_t maximum = 1;
    int count = 0;
    InfoNode* info = nullptr;
    nsMenu::StatusBar* statusBar = nullptr;
    std::vector<nsMenu::CustomButton*> buttons;
    std::array<cocos2d::Sprite*, 2> digits{};  // ones, tens
    cocos2d::Label* countLabel = nullptr;
    cocos2d::Label* totalLabel = nullptr;
    nsMenu::nsInput::Manager* manager = nullptr;

private:
    void buildStandardLayout();
    void buildClassicLayout();
    void pushManager(std::unique_ptr<nsStateMachine::StateContainer> states, bool standard);
    void report(int result);
};

}  // namespace nsShop
