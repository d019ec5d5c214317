// The equipment page of the classic interface: every party member's status
// frame in one scrolling list; a decide opens the equipment editor over the
// page, sliding in from the member's row. The menu and the classic shop both
// open it.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d {
class Sprite;
}

namespace nsMenu {

class CharaEquipManager;
class MenuListView;
class StatusBar;

class ClassicMenuNodeEquip : public MenuNodeBase {
public:
    // Each member row is this large.
    static constexpr float kRowWidth = 480.0f;
    static constexpr float kRowHeight = 84.0f;

    ClassicMenuNodeEquip() = default;
    static ClassicMenuNodeEquip* create();
    bool init() override;
    void update(float dt) override;

    void onMemberListInput(nsInput::EventType type, int id);
    void updateMemberCursor();
    void openEditor();
    void slideEditorIn();
    void onEditorResult(int result);

    bool busy = false;
    std::vector<int> members;
    MenuListView* list = nullptr;
    cocos2d::Sprite* upArrow = nullptr;
    cocos2d::Sprite* downArrow = nullptr;
    int currentRow = 0;
    cocos2d::Sprite* finger = nullptr;
    StatusBar* statusBar = nullptr;
    CharaEquipManager* editor = nullptr;

private:
    void report(int result);
    cocos2d::Sprite* addScrollHint(const cocos2d::Vec2& position, float rotation);
    // Row r's height on screen in list view terms: its y in the list less
    // the view's depth, plus lift, cut to whole points, and the inner
    // container's offset.
    float rowPlace(int r, float lift) const;
    void renewFrame(int r);
    void setRowVisible(int r, bool visible);
    void focusRow(int r);
};

}  // namespace nsMenu
