// The standard tech page: one party member at a time (switched with the
// character icons, L and R), the techs the member takes part in on three
// pages (one, two and three people), each tech's description and partners;
// an active member can use a healing tech on the party from here.
#pragma once

#include <vector>

#include "core/state/TechListEntry.h"
#include "engine/base/Create.h"
#include "menu/pages/TechRules.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace nsMenu {

class CharaIconPager;
class CustomButton;
class MenuListView;
class StatusBar;

class MenuNodeTech : public MenuNodeBase {
public:
    // Focus ids of the page tabs (10001 + page); rows are 0 up.
    static constexpr int kFirstTabId = 10001;
    // Tags of a row's name label and of the MP label of character c
    // (kMpTagBase + c) on its button.
    static constexpr int kRowNameTag = 2000;
    static constexpr int kMpTagBase = 1000;

    CREATE_FUNC(MenuNodeTech)
    bool init() override;

    // The pager's page builder: the page of member index.
    cocos2d::Node* onMemberChanged(int index);
    void onListInput(nsInput::EventType type, int id);
    void onRowFocused(int id);
    void onTargetInput(nsInput::EventType type, int id);
    void changePage(int page);
    void showRowInfo(int row);
    void openTargetWindow();
    void closeTargetWindow();
    void useTech(int target);

    // The character of the current member, or -1 without members.
    int character() const;
    // The current page's entries.
    const std::vector<TechListEntry>& currentList() const { return pageLists[static_cast<size_t>(currentPage)]; }
    bool isTargetWindowOpen() const { return targetWindow != nullptr; }

    std::vector<int> members;
    std::vector<CustomButton*> pageTabs;
    CharaIconPager* pager = nullptr;
    StatusBar* statusBar = nullptr;
    cocos2d::Node* facesNode = nullptr;
    int currentMember = 0;
    nsTech::PageLists pageLists;
    int currentPage = 0;
    MenuListView* techList = nullptr;
    cocos2d::Node* targetWindow = nullptr;
    cocos2d::Node* targetStatus = nullptr;
    int targetRow = -1;

protected:
    MenuNodeTech() = default;

private:
    void report(int result);
    cocos2d::Node* buildMemberPage(int index);
    void buildPageTabs(cocos2d::Node* node);
    void refreshPageTabs(int page);
    void buildTechList(cocos2d::Node* node);
    void linkTabStates(nsStateMachine::StateContainer& states);
    void fillTechRow(CustomButton* button, const TechListEntry& e, bool usable);
    cocos2d::Color3B mpColour(const TechListEntry& e, int g, bool usable) const;
    void showTechMembers(int row);
    bool canUseRow(int row) const;
    void dimListForTarget(bool dim);
    void refreshMpColours();
    void passToPager(nsInput::EventType type, int id);
    bool usableLook(const TechListEntry& e) const;
};

}  // namespace nsMenu
