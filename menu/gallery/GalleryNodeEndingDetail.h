// The gallery's page of one ending (galleryEndingIndex): its picture, a
// heading, its description and two choices: replay (reports 3) and back
// (reports 4, as does cancel). A tap on the choice without the focus only
// moves the focus.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace nsMenu {
class CustomButton;
class StatusBar;
}  // namespace nsMenu

class GalleryNodeEndingDetail : public nsMenu::MenuNodeBase {
public:
    static constexpr int kReplayResult = 3;
    static constexpr int kBackResult = 4;
    static constexpr int kChoiceCount = 2;

    // selection is kept and not used: the page shows galleryEndingIndex.
    static GalleryNodeEndingDetail* create(int selection);
    using nsMenu::MenuNodeBase::init;
    bool init(int selection);

    void onEnter() override;
    void onExit() override;

    void buildPage();
    // The manager's events; public so that tests can drive the page.
    void onInput(nsMenu::nsInput::EventType type, int id);
    // The focused choice, or -1 before the page is built.
    int getFocusedItem() const;

    int selection = 0;
    nsMenu::StatusBar* statusBar = nullptr;
    std::array<nsMenu::CustomButton*, kChoiceCount> choiceButtons{};
    nsMenu::nsInput::Manager* manager = nullptr;

private:
    void buildPicture();
    void buildText();
    void buildButtons();
};

// The lines of an ending description: a backslash ends a line; a backslash
// at the very end adds no empty line, two in a row give an empty one.
std::vector<std::string> splitEndingDescription(const std::string& text);
