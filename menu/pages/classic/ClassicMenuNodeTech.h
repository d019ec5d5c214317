// The classic tech page: a member column on the left, three page tabs and
// 56 fixed tech rows on the right, a description window with element icons
// at the bottom. The focus moves through three stages (member column, tech
// list, target window), each with its own input manager; Y closes the whole
// menu from any of them.
#pragma once

#include <vector>

#include "core/state/TechListEntry.h"
#include "menu/pages/TechRules.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d {
class Label;
namespace ui {
class ScrollView;
}
}  // namespace cocos2d

namespace nsMenu {

class CharaAnime;
class CustomButton;

class ClassicMenuNodeTech : public MenuNodeBase {
public:
    static constexpr int kTechRowCount = 56;
    // Tags of a row's name and MP labels.
    static constexpr int kRowNameTag = 3000;
    static constexpr int kRowMpTag = 3001;

    ClassicMenuNodeTech() = default;
    static ClassicMenuNodeTech* create();
    bool init() override;

    void onMemberInput(nsInput::EventType type, int id);
    void onListInput(nsInput::EventType type, int id);
    void onTargetInput(nsInput::EventType type, int id);
    // Key 9 (Y) reports 1 always; left/right and L/R turn the page when act
    // is set.
    void onPageKey(int key, bool act);
    void onTabClicked(int page);
    void selectRow(int row);
    // Drag follow: when a touch drag takes the focused member or row out of
    // view, the focus walks one row at a time back into it.
    void onMemberScrolled(int event);
    void onListScrolled(int event);
    bool openTargetWindow(int row);
    void closeTargetWindow();
    void useTech(int target);

    int character() const;
    const std::vector<TechListEntry>& currentList() const { return pageLists[static_cast<size_t>(currentPage)]; }

    std::vector<int> members;
    std::vector<CustomButton*> memberRows;
    cocos2d::ui::ScrollView* memberView = nullptr;
    int currentMember = 0;
    nsInput::Manager* memberInput = nullptr;
    cocos2d::Node* memberDetails = nullptr;
    std::vector<CustomButton*> pageTabs;
    int currentPage = 0;
    int currentRow = 0;
    cocos2d::ui::ScrollView* listView = nullptr;
    nsInput::Manager* listInput = nullptr;
    std::vector<CustomButton*> techRows;
    nsTech::PageLists pageLists;
    cocos2d::Label* descriptionLabel = nullptr;
    cocos2d::Label* partsLabel = nullptr;
    cocos2d::Node* partsPanel = nullptr;
    CharaAnime* casterAnime = nullptr;
    cocos2d::Node* targetWindow = nullptr;
    cocos2d::Node* targetStatus = nullptr;
    nsInput::Manager* targetInput = nullptr;

private:
    void report(int result);
    void buildDescriptionWindow();
    void buildMemberColumn();
    void buildTabs();
    void buildTechListWindow();
    void refreshMemberDetails();
    void refreshTabs();
    void refreshTabHighlights();
    void refreshTechRows();
    void fillTechRow(CustomButton* row, const TechListEntry& e, bool active);
    void switchMember(int index);
    void scrollMemberIntoView(int index);
    // The vertical offset that brings member row index into view, with its
    // margins (6 points inside the view but at the first and last rows).
    float memberRowOffset(int index, float& top, float& bottom) const;
    void openMemberInput();
    void closeMemberInput();
    void openListInput();
    void closeListInput();
    void showRowInfo(bool rowSelected);
    void showPartsPanel();
    void refreshTargetStatus();
    nsInput::Manager* newStageManager(const std::vector<CustomButton*>& buttons, int focus,
                                      const nsInput::Manager::Callback& callback);
};

}  // namespace nsMenu
