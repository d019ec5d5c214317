// The classic item page's target window: the party's status list over the
// other grid column, and the use of an item on a member or the party.
#include <memory>
#include "menu/MenuSoundKinds.h"
#include <utility>
#include <vector>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Node.h"
#include "engine/ui/ScrollView.h"
#include "menu/pages/CapsulePreview.h"
#include "menu/pages/ItemUseResults.h"
#include "menu/pages/MenuItemUse.h"
#include "menu/pages/classic/ClassicMenuNodeItem.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaAnime.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelButtons.h"
#include "ui/widgets/party/CharaStatusPanelDeltas.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;
using nsInput::EventType;


// The window stands over the column the used cell is not in.
constexpr float kClsUseRightColumnX = 240.0f;
constexpr float kClsUseWindowY = -92.0f;
const Rect kClsUseWindowBar(0, 111, 240, 99);
// Stretches the 99-point bar to 210 points, which is three rows of 70.
constexpr float kClsUseWindowScale = 70.0f / 33.0f;
// A member's picture stands this far from its status row, enlarged.
constexpr float kClsUseRowPitch = 70.0f;
const Vec2 kClsUseCharaOffset(36, -35);
constexpr float kClsUseCharaScale = 1.5f;
// The numbers of a use: drawn above the window, one per row.
constexpr int kClsUseDeltaZ = 1;
// The middles of three 70-point rows: 35, 35 + 70 and 35 + 140. A change of kClsUseRowPitch has to
// be carried over by hand.
const std::vector<int> kClsUseDeltaRows = {35, 105, 175};

}  // namespace

void ClassicMenuNodeItem::openTargetWindow(int row) {
    if (targetWindow != nullptr || row < 0 || row >= static_cast<int>(list.size())) return;
    CommonData& common = gameWork->commonData;
    const int32_t id = list[static_cast<size_t>(row)].id;
    // Kept for onTargetInput and finishUse, which run later and need the row of the item being
    // used.
    targetRow = row;
    targetWindow = cocos2d::Node::create();
    targetWindow->setPosition(Vec2((row & 1) == 0 ? kClsUseRightColumnX : 0.0f, kClsUseWindowY));
    content->addChild(targetWindow);
    usesInProgress = 0;
    if (cocos2d::Layer* bar =
            addFrameBar(targetWindow, "menu/Win3", kClsUseWindowBar, kWindowBarCapTexels, kWindowBarCapTexels)) {
        bar->setScaleY(kClsUseWindowScale);
    }
    // The status list gets a holder of its own so that refreshAfterUse can replace it without
    // touching the buttons, pictures and manager beside it.
    targetHolder = cocos2d::Node::create();
    targetWindow->addChild(targetHolder);
    if (cocos2d::Node* statusList = createPartyStatusList()) {
        targetHolder->addChild(statusList);
        nsItemUse::showCapsulePreview(statusList, common, id, true);
    }
    const int members = nsItemUse::frontMemberCount(common);
    std::vector<CustomButton*> targets;
    // A party item gets one button spanning the members and target index 0; otherwise there is a
    // button per member and the index is the member's place in the party.
    if (nsItemUse::targetModeOf(common, id) == nsItemUse::kTargetParty) {
        targets.push_back(createWideFingerColumnButton(members));
        lastTarget = 0;
    } else {
        for (int i = 0; i < members; ++i) targets.push_back(createWideFingerButton(i));
    }
    for (CustomButton* button : targets) {
        if (button != nullptr) targetWindow->addChild(button);
    }
    for (int i = 0; i < members; ++i) {
        const int chara = common.playData != nullptr ? common.playData->partyOrder[i] : -1;
        if (CharaAnime* sprite = CharaAnime::create(chara)) {
            sprite->setScale(kClsUseCharaScale);
            sprite->setPosition(Vec2(0, -kClsUseRowPitch * static_cast<float>(i)) + kClsUseCharaOffset);
            targetWindow->addChild(sprite);
        }
    }
    // lastTarget survives from the previous opening, when there may have been more targets: a
    // remembered 2 with two targets now falls back to 0.
    if (lastTarget >= static_cast<int>(targets.size())) lastTarget = 0;
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkVerticalFocusStates(*states, targets, 0, false);
    targetManager = nsInput::Manager::create();
    if (targetManager == nullptr) return;
    targetManager->alwaysShowFocus = true;
    targetManager->setStates(std::move(states));
    targetManager->setFocus(lastTarget);
    // Set after setFocus, so the first focus cannot reach onTargetInput and play a sound.
    targetManager->setCallback([this](EventType type, int target) { onTargetInput(type, target); });
    if (scrollView != nullptr) scrollView->setTouchEnabled(false);
    targetWindow->addChild(targetManager);
    getManagerStack().push(targetManager);
}

void ClassicMenuNodeItem::closeTargetWindow() {
    if (targetWindow == nullptr) return;
    // A null manager means nothing was pushed, and a pop would then take off a manager this window
    // does not own.
    if (targetManager != nullptr) getManagerStack().pop();
    targetWindow->removeFromParent();
    targetWindow = nullptr;
    targetHolder = nullptr;
    targetManager = nullptr;
    cancelPick();
    if (scrollView != nullptr) scrollView->setTouchEnabled(true);
}

void ClassicMenuNodeItem::onTargetInput(EventType type, int id) {
    switch (type) {
    case EventType::Decide:
        // Deciding on the focused target uses the item; deciding on another one plays the cursor
        // sound and remembers it without using anything.
        if (targetManager != nullptr && id == targetManager->getFocus()) {
            ++usesInProgress;
            // finishUse may remove the window and its manager, so it waits for the next frame
            // instead of running inside the callback that ends the use.
            useItemOn(id, targetRow, [this]() { runNextFrame(this, [this]() { finishUse(); }); });
            return;
        }
        playMenuSound(kMenuCursorSound);
        lastTarget = id;
        return;
    case EventType::FocusMoved:
        playMenuSound(kMenuCursorSound);
        lastTarget = id;
        return;
    case EventType::Cancel:
        // The window has to stay while a use is being shown, since its numbers are drawn on it and
        // finishUse is still to come.
        if (usesInProgress > 0) return;
        playMenuSound(kMenuCursorSound);
        closeTargetWindow();
        return;
    default: return;
    }
}

void ClassicMenuNodeItem::useItemOn(int target, int row, const std::function<void()>& onDone) {
    nsItemUse::MenuUseOutcome outcome;
    if (!nsItemUse::useListItemFromMenu(gameWork->commonData, list, row, target, effects, onDone, outcome)) return;
    refreshAfterUse(row);
    // The numbers hang on the window rather than on targetHolder, whose children refreshAfterUse
    // throws away.
    cocos2d::Node* window = targetWindow;
    nsItemUse::showUseResults(
        this, std::move(outcome.passes), outcome.flags,
        [window](int passFlags, const std::vector<int>& amounts) {
            drawParameterDeltas(passFlags, amounts, window, kClsUseDeltaZ, kClsUseDeltaRows);
        },
        onDone);
}

void ClassicMenuNodeItem::refreshAfterUse(int row) {
    if (targetHolder != nullptr && row >= 0 && row < static_cast<int>(list.size())) {
        targetHolder->removeAllChildren();
        if (cocos2d::Node* statusList = createPartyStatusList()) {
            targetHolder->addChild(statusList);
            nsItemUse::showCapsulePreview(statusList, gameWork->commonData, list[static_cast<size_t>(row)].id, true);
        }
    }
    // The cell is redrawn while the entry still has its id; an entry used up is then blanked in
    // place, so the indexes of the others do not shift.
    updateCell(row);
    if (row >= 0 && row < static_cast<int>(list.size()) && list[static_cast<size_t>(row)].count < 1) {
        list[static_cast<size_t>(row)].id = 0;
    }
}

void ClassicMenuNodeItem::finishUse() {
    // Uses can overlap: with two running, the first end brings the count to 1 and returns, and the
    // second goes on to the check.
    if (--usesInProgress > 0) return;
    usesInProgress = 0;
    if (targetRow < 0 || targetRow >= static_cast<int>(list.size())) return;
    ItemSlot& entry = list[static_cast<size_t>(targetRow)];
    // With some of the item left the window stays open for another use.
    if (entry.count >= 1) return;
    entry.id = 0;
    showDescription(-1);
    closeTargetWindow();
}

}  // namespace nsMenu
