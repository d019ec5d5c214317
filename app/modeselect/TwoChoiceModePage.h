// The one-question pages of a new game with the standard interface: a title
// plate and two large buttons, each with a title and a description. A choice
// reports 0 to the scene flow and only then stores the option, so the next
// page is built before the value changes; cancel and the return button
// report -1.
#pragma once

#include <array>
#include <vector>

#include "engine/2d/Layer.h"
#include "ui/menu/InputManager.h"

namespace nsMenu {
class CustomButton;
}

class TwoChoiceModePage : public cocos2d::Layer {
public:
    // A message text by slot and line (MsgData::getText).
    struct TextRef {
        int slot;
        int line;
    };
    struct Texts {
        TextRef title;
        std::array<TextRef, 2> choiceTitles;
        std::array<TextRef, 2> descriptions;
    };

    void onMenuEvent(nsMenu::nsInput::EventType type, int value);

    nsMenu::nsInput::Manager* getManager() const { return manager_; }
    const std::vector<nsMenu::CustomButton*>& getButtons() const { return buttons_; }
    cocos2d::Node* getReturnButton() const { return returnButton_; }

protected:
    // The common page frame with the return button, then the two choices.
    bool initPage(const Texts& texts);
    void buildChoices(cocos2d::Node* content, const Texts& texts);
    // Stores the option for choice 0 or 1.
    virtual void storeChoice(int choice) = 0;

private:
    nsMenu::nsInput::Manager* manager_ = nullptr;
    std::vector<nsMenu::CustomButton*> buttons_;
    cocos2d::Node* returnButton_ = nullptr;
};
