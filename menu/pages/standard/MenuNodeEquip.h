// The standard equipment page: one party member at a time (chosen with the
// character icons, L and R), the member's status header, the four equipment
// slots with their details and, for the focused slot, the list of inventory
// items the member may put there, with every affected value compared live.
#pragma once

#include <cstdint>
#include <vector>

#include "core/state/ItemSlot.h"
#include "menu/pages/EquipRules.h"
#include "ui/menu/InputManager.h"
#include "engine/base/Create.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d {
class Label;
}

namespace nsMenu {

class CharaIconPager;
class CustomButton;
class MenuListView;
class ParameterLabel;
class StatusBar;

class MenuNodeEquip : public MenuNodeBase {
public:
    struct EquipSlotView {
        int32_t itemId = 0;
        cocos2d::Label* nameLabel = nullptr;
        cocos2d::Node* detail = nullptr;
    };
    static constexpr int kParameterCount = 10;

    CREATE_FUNC(MenuNodeEquip)
    bool init() override;

    // The pager's page builder: member i's view.
    cocos2d::Node* buildMemberPage(int i);
    void onSlotInput(nsInput::EventType type, int id);
    void onSlotDecided(int slot, bool other);
    void onCandidateInput(nsInput::EventType type, int id);
    void showCandidate(int row);
    void closeCandidateList(bool restoreHelp);
    void onReturnButton();
    // The character shown.
    int character() const;

    std::vector<int> members;
    CharaIconPager* pager = nullptr;
    StatusBar* statusBar = nullptr;
    int memberIndex = 0;
    cocos2d::Node* memberView = nullptr;
    cocos2d::Node* detailContainer = nullptr;
    EquipSlotView slots[nsEquip::kScreenSlots];
    std::vector<ParameterLabel*> parameterLabels;
    int focusedSlot = 0;
    std::vector<CustomButton*> slotButtons;
    std::vector<ItemSlot> candidates;
    MenuListView* candidateList = nullptr;

protected:
    MenuNodeEquip() = default;

private:
    void report(int result);
    void addEmptyPartyInput(cocos2d::Node* node);
    void buildMemberView(cocos2d::Node* node, int c);
    void loadEquippedIds(int c);
    void createParameterLabels(cocos2d::Node* node);
    void refreshParameters();
    void buildSlotDetail(int slot);
    void createSlotMenu(cocos2d::Node* node, int c);
    void openCandidateList(int slot);
    void setSlotsActive(bool active);
    void showSlotHelp(int slot);
    void refreshSlot(int slot);
    void passToPager(nsInput::EventType type, int id);
};

}  // namespace nsMenu
