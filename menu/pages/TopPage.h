// What the classic and the standard top page of the in-game menu share: the
// seven command rows with their focus chain, the rules that disable rows,
// and the handling of decide, focus moves, cancel and Return. The content
// is built from the game as it is when the page enters the scene and taken
// down when it leaves.
#pragma once

#include <new>
#include <vector>

#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace nsMenu {

class CustomButton;
class StatusBar;

class TopPage : public MenuNodeBase {
public:
    void onEnter() override;
    void onExit() override;

    // The Manager's events: decide on i reports i, cancel reports 7.
    void onCommandEvent(nsInput::EventType type, int id);
    // The status bar's Return (also the menu button): reports 7.
    void onReturn();

    // The command that gets the focus when the content is built.
    int initialCursor = 0;
    // The command rows in command order, while the content exists.
    std::vector<CustomButton*> commandButtons;
    nsInput::Manager* commandManager = nullptr;
    StatusBar* statusBar = nullptr;

protected:
    // A new page of type Page (autoreleased) whose content will have the
    // focus on cursor; null when the base page cannot be built.
    template <class Page>
    static Page* createWithCursor(int cursor) {
        auto* page = new (std::nothrow) Page();
        if (page == nullptr || !page->MenuNodeBase::init()) {
            delete page;
            return nullptr;
        }
        page->initialCursor = cursor;
        page->autorelease();
        return page;
    }
    virtual void buildContent(int cursor) = 0;
    // The classic page shows a help line per command.
    virtual void onCommandFocused(int) {}
    // Links the rows (up and down, wrapping), marks disabled ones to be
    // skipped, and pushes a Manager focused on cursor; added to the content.
    void linkCommands(int cursor);
    // Reports when a result callback is set.
    void report(int result);
};

}  // namespace nsMenu
