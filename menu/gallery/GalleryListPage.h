// The shared page of the gallery's four lists (movies, illustrations, sound
// test, endings): a vertically scrolling list of numbered rows in a 480 x 210
// view, an arrow above and below that shows whether more rows are hidden,
// and a back tile below the list. The rows and the back tile form one
// vertical focus chain (the back tile's id is the number of rows); the
// focused row is kept in view, and a drag of the list may pull the focus
// onto a visible row. The pages say what a row shows and what choosing it
// does; they report through the result callback (4: back).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d {
class Sprite;
}

namespace nsMenu {
class CustomButton;
class StatusBar;
}  // namespace nsMenu

class GalleryListPage : public nsMenu::MenuNodeBase {
public:
    // The result of every list page's back tile and cancel.
    static constexpr int kBackResult = 4;

    // What a row shows: the text of the left box and of the title box.
    struct Row {
        std::string left;
        std::string title;
    };

    using MenuNodeBase::init;
    // The base's init; first: the page's selection (see each page).
    bool init(int first);

    // The node's own enter, then buildPage.
    void onEnter() override;
    // The node's own exit, then every child of the content node goes.
    void onExit() override;

    // The manager's events; public so that tests can drive a page.
    virtual void onInput(nsMenu::nsInput::EventType type, int id);
    // The list's scroll events: only a move of the inner container counts.
    void onListScrolled(cocos2d::Ref* sender, cocos2d::ui::ScrollView::EventType type);
    // Shows the up arrow while row 0 is not fully in view and the down
    // arrow while the last row is not.
    void updateArrows();

    // The focused entry (rows, then the back tile), or -1 before the list.
    int getFocusedItem() const;
    int getRowCount() const { return static_cast<int>(rowButtons.size()); }

    nsMenu::StatusBar* statusBar = nullptr;
    cocos2d::ui::ScrollView* listView = nullptr;
    cocos2d::Sprite* upArrow = nullptr;
    cocos2d::Sprite* downArrow = nullptr;
    nsMenu::CustomButton* backButton = nullptr;
    std::vector<nsMenu::CustomButton*> rowButtons;
    nsMenu::nsInput::Manager* manager = nullptr;
    // The row a page remembers: the movie or ending focused when built.
    int selection = 0;

protected:
    // How a page's list behaves.
    struct ListStyle {
        int helpLine = -1;                   // line of message file extra for the help
        bool tapChoosesAtOnce = false;       // a tap on an unfocused row chooses it
        bool dragMovesFocus = true;          // a drag of the list pulls the focus along
        bool managerOnStack = false;         // the list's manager goes on the page's stack
        bool scrollToInitialFocus = false;   // the initial row is scrolled into view
    };

    virtual ListStyle listStyle() const = 0;
    virtual std::vector<Row> listRows() const = 0;
    // The entry focused when the list is built.
    virtual int initialFocus() const { return 0; }
    // Decide on the focused row.
    virtual void onRowChosen(int row) = 0;
    // The help text shown when the page is built.
    virtual std::string helpText() const;

    // Status bar with the help text, back tile, list.
    virtual void buildPage();
    // The back tile (160 x 40 under the list), added to the content node.
    nsMenu::CustomButton* createBackButton();
    // The view, the rows, the arrows, the focus chain and the manager.
    void buildList();
    // Moves the focus to entry id (a tap), showing its finger at once.
    void moveFocusTo(int id);
    void report(int result);
};
