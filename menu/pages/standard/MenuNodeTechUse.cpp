// The tech page's target window and the use of a healing tech on the party.
#include <memory>
#include <vector>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/label/Label.h"
#include "menu/MenuSoundKinds.h"
#include "menu/pages/standard/MenuNodeTech.h"
#include "platform/Crt.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelButtons.h"
#include "ui/widgets/party/CharaStatusPanelDeltas.h"
#include "ui/widgets/party/PartyQueries.h"
#include "ui/widgets/party/StatusTargetButtons.h"

namespace nsMenu {

namespace {

using nsInput::EventType;

// Within content the target window stays below the pager, which sits at 99. The two values after
// it order the window's own children, with the buttons above the status column.
constexpr int kTechTargetWindowZ = 75;
constexpr int kTechTargetStatusZ = 76;
constexpr int kTechTargetButtonZ = 77;
// Whole-party techs: a target type of 1.
constexpr uint8_t kTechTargetsParty = 1;
// Only HP changes show as rising numbers.
constexpr int kTechDeltaHp = 0x01;
// The menu sound kind of the heal chime.
constexpr int kTechHealSound = 6;

const cocos2d::Color3B kTechUseWhite(255, 255, 255);
const cocos2d::Color3B kTechUseGrey(128, 128, 128);

}  // namespace

// Greys the rows other than targetRow and the focus cursor on targetRow, or turns them white
// again. White leaves a picture's own colours unchanged. targetRow must be the same for both
// calls, or a different cursor would be restored.
void MenuNodeTech::dimListForTarget(bool dim) {
    if (techList == nullptr) return;
    for (int r = 0; r < techList->itemCount; ++r) {
        CustomButton* button = techList->getButton(r);
        if (button == nullptr) continue;
        if (button->normalNode != nullptr) {
            // A node's colour reaches its children only with cascading on, so it is switched on
            // throughout the row's normal face first.
            forEachNodeRecursive(button->normalNode, [](cocos2d::Node* n) { n->setCascadeColorEnabled(true); });
            button->normalNode->setColor(dim && r != targetRow ? kTechUseGrey : kTechUseWhite);
        }
        if (r == targetRow && button->focusHighlight != nullptr) {
            button->focusHighlight->setColor(dim ? kTechUseGrey : kTechUseWhite);
        }
    }
}

// Needs targetRow set to a row of the current page and does nothing otherwise. The window goes
// above the list and its manager on top of the stack, so the list below keeps its state until the
// window closes.
void MenuNodeTech::openTargetWindow() {
    const std::vector<TechListEntry>& list = currentList();
    if (targetRow < 0 || targetRow >= static_cast<int>(list.size())) return;
    dimListForTarget(true);
    targetWindow = cocos2d::Node::create();
    content->addChild(targetWindow, kTechTargetWindowZ);
    targetStatus = createPartyStatusColumn();
    if (targetStatus != nullptr) targetWindow->addChild(targetStatus, kTechTargetStatusZ);
    const int n = getActivePartyCount();
    // Tells the button builder whether the tech is aimed at the whole party or at one of its n
    // active members.
    const bool wholeParty = list[static_cast<size_t>(targetRow)].targetType == kTechTargetsParty;
    nsInput::Manager* manager = addStatusTargetButtons(targetWindow, wholeParty, n, kTechTargetButtonZ,
                                                       [this](EventType type, int id) { onTargetInput(type, id); });
    if (manager == nullptr) return;
    getManagerStack().push(manager);
    targetWindow->addChild(manager);
}

// Does nothing when no window is open, so onMemberChanged can call it without checking.
void MenuNodeTech::closeTargetWindow() {
    if (targetWindow == nullptr) return;
    // The manager is a child of the window, so it leaves the stack before the window is removed.
    getManagerStack().pop();
    targetWindow->removeFromParent();
    targetWindow = nullptr;
    // The status column was a child of the window and went with it; a kept pointer would dangle.
    targetStatus = nullptr;
    dimListForTarget(false);
}

// While the window is open its manager is the top of the stack, so the focus is read from there.
// Deciding on a target without focus only makes a sound; deciding on the focused one uses the
// tech.
void MenuNodeTech::onTargetInput(EventType type, int id) {
    nsInput::Manager* manager = getManagerStack().top();
    switch (type) {
    case EventType::Decide:
        if (manager != nullptr && id == manager->getFocus()) {
            useTech(id);
        } else {
            playMenuSound(kMenuCursorSound);
        }
        break;
    case EventType::FocusMoved: playMenuSound(kMenuCursorSound); break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        closeTargetWindow();
        break;
    default: break;
    }
}

// The window stays open after a use, so the tech can be used again at once. A refused use changes
// nothing on the page and only plays the refusal sound.
void MenuNodeTech::useTech(int target) {
    const std::vector<TechListEntry>& list = currentList();
    if (targetRow < 0 || targetRow >= static_cast<int>(list.size())) return;
    const TechListEntry e = list[static_cast<size_t>(targetRow)];
    // The random number is drawn here and handed over as an argument.
    const nsTech::TechUseResult result =
        nsTech::useFieldTech(gameWork->commonData, e, currentMember, character(), target, platform::crt::rand());
    if (result.outcome != nsTech::TechUseOutcome::kUsed) {
        playMenuSound(kMenuRefuseSound);
        return;
    }
    drawParameterDeltasAt3(kTechDeltaHp, result.amounts, content);
    // The column is made anew from the party's present state instead of being updated in place.
    // The old one has to go first, or both would be drawn on top of each other.
    if (targetStatus != nullptr) targetStatus->removeFromParent();
    targetStatus = createPartyStatusColumn();
    if (targetStatus != nullptr && targetWindow != nullptr) targetWindow->addChild(targetStatus, kTechTargetStatusZ);
    // The faces are rebuilt for the same reason, and then the MP colours, since the same member
    // may no longer be able to pay for other techs in the list.
    showTechMembers(targetRow);
    refreshMpColours();
    playMenuSound(kTechHealSound);
}

// Recolours the current member's cost in each row and leaves the numbers as they are. The label is
// found by tag, 1004 for character 4; rows without one, such as a tech still to be learned, are
// skipped.
void MenuNodeTech::refreshMpColours() {
    if (techList == nullptr) return;
    const int c = character();
    const std::vector<TechListEntry>& list = currentList();
    for (int r = 0; r < techList->itemCount && r < static_cast<int>(list.size()); ++r) {
        CustomButton* button = techList->getButton(r);
        auto* label = button != nullptr ? dynamic_cast<cocos2d::Label*>(button->getChildByTag(kMpTagBase + c)) : nullptr;
        if (label == nullptr) continue;
        const TechListEntry& e = list[static_cast<size_t>(r)];
        for (int g = 0; g < 3; ++g) {
            // Costs are stored by slot, so the member's slot has to be found before its cost can
            // be compared.
            if (e.ids[g] == c) label->setColor(mpColour(e, g, usableLook(e)));
        }
    }
}

}  // namespace nsMenu
