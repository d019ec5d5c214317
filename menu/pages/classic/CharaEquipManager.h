// The equipment editor of the classic interface: over the classic equipment
// page, the edited member's status frame, the four equipment slots, the items
// that may go into the focused slot (always shown) and the compared values.
// It slides in from the member's row and back, and asks the page for the
// next or previous member.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/ItemSlot.h"
#include "engine/base/Types.h"
#include "menu/pages/EquipRules.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d {
class Label;
class Sprite;
}  // namespace cocos2d

class CommonData;

namespace nsMenu {

class CustomButton;
class MenuListView;
class ParameterLabel;
class StatusBar;

class CharaEquipManager : public MenuNodeBase {
public:
    // Results: back to the member list, next member, previous member, the
    // slide-out has ended.
    static constexpr int kResultBack = 0;
    static constexpr int kResultNext = 2;
    static constexpr int kResultPrevious = 3;
    static constexpr int kResultSlidOut = 4;
    static constexpr int kParameterCount = 10;

    struct SlotRecord {
        int32_t itemId = 0;
        cocos2d::Label* nameLabel = nullptr;
    };

    // The editor of the member at row of the member list; null on failure.
    static CharaEquipManager* create(int row);
    bool init() override;
    void update(float dt) override;

    void slideIn(const cocos2d::Vec2& position);
    void slideOut(const cocos2d::Vec2& position);

    void onSlotListInput(nsInput::EventType type, int id);
    void onCandidateListInput(nsInput::EventType type, int id);
    // Rebuilds the right window for slot s; false (no list) without candidates.
    bool buildCandidateList(int s);
    void finishCandidateChoice();
    void refreshSlotRow(int s);
    void refreshComparison();
    void showComparison(int r);
    void showSlotSummary(int s);
    void showCandidateSummary();
    void updateFinger();
    // The edited member's character id; -1 without one.
    int character() const;

    bool busy = false;
    int row = 0;
    cocos2d::Node* framesContainer = nullptr;
    std::vector<CustomButton*> arrowButtons;
    cocos2d::Node* group = nullptr;
    StatusBar* statusBar = nullptr;
    std::vector<int> members;
    int memberCount = 0;
    int candidateSlot = 0;
    MenuListView* slotList = nullptr;
    MenuListView* candidateList = nullptr;
    std::vector<ParameterLabel*> parameterLabels;
    std::vector<ItemSlot> candidates;
    SlotRecord slots[nsEquip::kScreenSlots];
    int selectedSlot = 0;
    int focusedCandidate = 0;
    cocos2d::Sprite* finger = nullptr;
    cocos2d::Label* candidateTitle = nullptr;

protected:
    explicit CharaEquipManager(int editedRow) : row(editedRow) {}

private:
    void report(int result);
    void addDimming();
    void addStatusFrames();
    void addSlotWindow();
    void addParameterWindow();
    void addCandidateWindow();
    void createSlotList(cocos2d::Node* body);
    void addComparisonCaptions(cocos2d::Node* window);
    void createComparisonLabels(cocos2d::Node* window);
    void addArrowButtons();
    void onArrowButton(int result);
    void leaveFor(int result);
};

// The help line of item id in screen slot s: for weapons "menu" line 123,
// the power, two spaces and the item's description; for helmets and armour
// the same with line 124; for accessories the description alone.
std::string equipSummaryText(const CommonData& common, int s, int32_t id);

}  // namespace nsMenu
