// The scrolling list of the battle's tech and item commands: two columns of
// rows in a scroll view, three rows shown, a focus graph for pad and keys,
// its own input manager, the cursor row highlighted and kept in view, touch
// drags followed. It reports to its owner, the battle menu, through one
// callback; the subclass supplies the entries, the selectable test, the row
// texts and the page rule. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/base/Types.h"
#include "engine/ui/ScrollView.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/StateMachine.h"

class BattleMenu;
namespace cocos2d {
class Sprite;
}
namespace nsMenu {
class CustomButton;
}

namespace nsBattleListMenu {

enum class EventType : int {
    decide = 0,       // index of the chosen entry
    cancel = 1,       // index of the focused entry; -1 for the return button
    cursorMoved = 2,  // index of the entry that now has the cursor
};

// Row backgrounds: without and with the cursor.
extern const cocos2d::Color4B listRowColor;
extern const cocos2d::Color4B listCursorRowColor;

class BattleListMenuBase : public cocos2d::Layer {
public:
    using Callback = std::function<void(EventType, int)>;

    // Child tags inside a row.
    static constexpr int kRowButtonTag = 1000;
    static constexpr int kRowBackgroundTag = 1001;
    // Geometry in list-node points.
    static constexpr float kRowHeight = 36.0f;
    static constexpr float kColumnWidth = 235.0f;
    static constexpr float kCellWidth = 236.0f;
    static constexpr float kViewWidth = 470.0f;
    static constexpr int kShownRows = 3;
    static constexpr float kViewTop = -212.0f;
    static constexpr float kScrollBarWidth = 10.0f;
    // The content area the list node stands in: 480 points wide, its top at 320.
    static constexpr float kAreaHalfWidth = 240.0f;
    static constexpr float kAreaTop = 320.0f;
    // Builds and the scroll into view run this long after they are asked.
    static constexpr float kNextFrame = 0.008333334f;

    bool init() override;

    // Rows, focus graph and input manager for the subclass's entries.
    void buildList(int cursor);
    // One focusable state per non-null button k under id k; up/down by two,
    // left from odd ids, right from even ids that have a right neighbour;
    // nothing wraps and no transition leads to its own state.
    static void buildFocusGraph(nsStateMachine::StateContainer& states, const std::vector<nsMenu::CustomButton*>& buttons);
    void onInputEvent(nsMenu::nsInput::EventType type, int value);
    void onScrollEvent(cocos2d::Ref* sender, cocos2d::ui::ScrollView::EventType type);
    void scrollToRow(int index);
    // The return button's report: cancel with -1 at once, without a sound.
    void reportReturn() { report(EventType::cancel, -1); }
    // The row button of scroll-view child index, or null.
    nsMenu::CustomButton* rowButton(int index) const;

    virtual void setButtonsEnabled(bool enabled);
    virtual int itemCount() const = 0;
    virtual bool isSelectable(int index) const;
    virtual void moveCursor(int index);
    virtual void changePage(int keyEvent);
    virtual void close();

    cocos2d::Node* listNode = nullptr;
    BattleMenu* ownerMenu = nullptr;
    cocos2d::ui::ScrollView* scrollView = nullptr;
    nsMenu::nsInput::Manager* inputManager = nullptr;
    Callback eventCallback;
    uint8_t openFlag = 0;
    int cursor = -1;

protected:
    void report(EventType type, int value);
    nsMenu::CustomButton* createRow();
    // Queues fn on this layer after kNextFrame.
    void runLater(const std::function<void()>& fn);
    // The cursor and refusal sounds of the lists.
    static void playCursorSound();
    static void playRefusalSound();
};

// A sprite of the named frame; null when the frame is not registered.
cocos2d::Sprite* createFrameSprite(const std::string& name);
// A button of the named frames anchored at its top-left corner (no pressed
// look for an empty pressed name; an empty sprite for a missing frame).
nsMenu::CustomButton* createFrameButton(const std::string& normalName, const std::string& pressedName);
// The return button of both lists, added to the list node: reports cancel
// with -1 and carries the cancel key's glyph.
nsMenu::CustomButton* createListReturnButton(BattleListMenuBase* list);

}  // namespace nsBattleListMenu
