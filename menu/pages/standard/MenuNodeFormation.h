// The party-order page: exchange the three active members with each other
// and with the reserve (while the reserve is unlocked). Decide picks an
// entry, decide on another exchanges the two and rebuilds the page; fixed
// members cannot be focused. Beside the members the page lists the
// combination techs the active party can use. This is the standard form;
// ClassicMenuNodeFormation lays the same page out in the classic look.
#pragma once

#include <cstdint>
#include <vector>

#include "menu/pages/FormationRules.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace nsMenu {

class CustomButton;
class StatusBar;

class MenuNodeFormation : public MenuNodeBase {
public:
    // The focus state of a page whose every active member is fixed.
    static constexpr int kLockedStateId = 999;

    struct Entry {
        int character = 0;
        uint8_t active = 0;
        uint8_t fixed = 0;
    };

    MenuNodeFormation() = default;
    // Builds the page; withClose gives it the Close action (the in-game
    // menu). False when the base cannot be initialised.
    virtual bool setup(bool withClose);

    void onManagerEvent(nsInput::EventType type, int id);
    void cancel();
    void select(int id);
    void exchange(int a, int b);
    void buildContent(int cursorId);

    nsFormation::ComboLists comboLists;
    std::vector<Entry> activeEntries;
    std::vector<Entry> reserveEntries;
    int activeCursor = 0;
    int reserveCursor = 0;
    int selection = -1;
    cocos2d::Node* selectionMarker = nullptr;
    int cursor = 0;
    cocos2d::Node* panelNode = nullptr;
    cocos2d::Node* previewNode = nullptr;
    std::vector<CustomButton*> activeButtons;
    std::vector<CustomButton*> reserveButtons;
    // The members' cells (the three active rows, empty ones too, then the
    // reserve panels) as addMembers made them; fixed and empty ones go grey.
    std::vector<cocos2d::Node*> activeCells;
    std::vector<cocos2d::Node*> reserveCells;
    bool locked = false;
    nsInput::Manager* manager = nullptr;
    StatusBar* statusBar = nullptr;

protected:
    virtual bool isClassic() const { return false; }
    // The form's own pieces.
    virtual void addHeader();
    virtual void addMembers();
    virtual CustomButton* createActiveButton(int n);
    virtual CustomButton* createReserveButton(int n);
    virtual cocos2d::Node* createMarker(int id);
    virtual void refreshComboPreview();
    // Classic animations; nothing in the standard form.
    virtual void showCursorAnimation(int) {}
    virtual void showSelectedAnimation(int) {}
    // Draws combination i of trio's combinations at (x, y) into parent.
    void drawCombination(cocos2d::Node* parent, const std::vector<int>& combination, const cocos2d::Vec2& at,
                         bool classic);
    std::vector<int> activeTrio() const;
    // Keeps the rows of column (an active party column) as activeCells.
    void takeActiveCells(cocos2d::Node* column);

private:
    void report(int result);
    void findInitialCursors();
    void collectEntries();
    void buildFocusGraph(int cursorId);
    void dropSelection();
};

}  // namespace nsMenu
