// The classic tech page's participants panel, target window and the use of
// a healing tech on the party.
#include <memory>
#include <vector>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/label/Label.h"
#include "menu/MenuSoundKinds.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/pages/classic/ClassicMenuNodeTech.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "platform/Crt.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaAnime.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelButtons.h"
#include "ui/widgets/party/CharaStatusPanelDeltas.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;
using nsInput::EventType;

// Spans x 0 to 240, while the target window below has the same shape from x 240 on, so the two
// stand side by side. The last three numbers place the centre piece, stretch it vertically and
// place the bottom piece.
const ThreePieceWindow kClsTechUsePanelWindow{"menu/softkeywindow", Rect(0, -34, 240, 36),
                                              kWindowBarCapTexels, kWindowBarCapTexels, -6, 1.4523809f, -246};
const ThreePieceWindow kClsTechUseTargetWindow{"menu/softkeywindow", Rect(240, -34, 240, 36),
                                               kWindowBarCapTexels, kWindowBarCapTexels, -6, 1.4523809f, -246};
// Shared by the participant rows, the target status rows and the target portraits: row 2 stands at
// -168. The delta rows 35, 119 and 203 are spaced by the same 84, so they have to change together
// with this pitch.
constexpr float kClsTechUsePanelPitch = 84.0f;
constexpr float kClsTechUseAnimeScale = 1.5f;
const Vec2 kClsTechUseAnimeAt(36, -41);
// The participant's cost line: caption, separator, value.
constexpr int kClsTechUseCostLine = 87;
const Vec2 kClsTechUseCostCaptionAt(67, -65);
const Vec2 kClsTechUseCostSeparatorAt(140, -65);
const Vec2 kClsTechUseCostValueAt(162, -65);
// A next tech: the points still to earn.
constexpr int kClsTechUseNextLine = 88;
// These two positions get no row offset, unlike the cost line, because only the first
// participant's row shows them.
const Vec2 kClsTechUseNextCaptionAt(36, -100);
const Vec2 kClsTechUseNextValueAt(180, -100);
const cocos2d::Color3B kClsTechUsePanelGray(166, 166, 166);
// The target window's portraits and status rows.
constexpr float kClsTechUseTargetPortraitTop = -14.0f;
constexpr float kClsTechUseTargetPortraitX = 36.0f;
constexpr float kClsTechUsePortraitScale = 1.5f;
const Vec2 kClsTechUseTargetLevelAt(100, 8);
const Vec2 kClsTechUseTargetValueAt(0, 8);
// Rising numbers over the target rows.
const std::vector<int> kClsTechUseDeltaRows = {35, 119, 203};
constexpr int kClsTechUseDeltaZ = 1;
constexpr int kClsTechUseDeltaHp = 0x01;
// An entry with this target type gets one finger button for the whole party instead of one per
// member.
constexpr uint8_t kClsTechUseTargetsParty = 1;
constexpr int kClsTechUseHealSound = 6;
// The caster shows its casting animation, then stands again.
constexpr int kClsTechUseCastAnimation = 0;
constexpr int kClsTechUseStandAnimation = 3;
constexpr float kClsTechUseCastSeconds = 0.9f;

// Returns the label so that the caller can colour it, or null when none could be made. The parent
// holds the label from here on.
cocos2d::Label* panelText(cocos2d::Node* parent, const Vec2& at, const std::string& text, const Vec2& anchor) {
    cocos2d::Label* label = createShadowLabel(at, text, anchor, 12.0f);
    if (label != nullptr) parent->addChild(label);
    return label;
}

}  // namespace

// Rebuilds the panel from the entry at currentRow. useTech calls it again after a use, which also
// replaces casterAnime, so no caller may keep the old animation pointer across this call.
void ClassicMenuNodeTech::showPartsPanel() {
    if (partsPanel != nullptr) partsPanel->removeFromParent();
    partsPanel = nullptr;
    // The animation is a child of the panel just removed. Clearing it before the range check means
    // an empty list leaves neither a panel nor a dangling pointer.
    casterAnime = nullptr;
    const std::vector<TechListEntry>& list = currentList();
    if (currentRow < 0 || currentRow >= static_cast<int>(list.size())) return;
    const TechListEntry& e = list[static_cast<size_t>(currentRow)];
    partsPanel = addThreePieceWindow(content, kClsTechUsePanelWindow);
    // Participant ids are packed from the front and the first kNone ends the walk: an entry with
    // two ids gives rows at y 0 and -84.
    for (int i = 0; i < 3 && e.ids[i] != TechListEntry::kNone; ++i) {
        const float y = -kClsTechUsePanelPitch * static_cast<float>(i);
        cocos2d::Node* row = createCharaStatusDetail(i, e.ids[i], false);
        if (row != nullptr) {
            row->setPosition(Vec2(0, y));
            partsPanel->addChild(row);
        }
        if (CharaAnime* anime = CharaAnime::create(e.ids[i])) {
            anime->setScale(kClsTechUseAnimeScale);
            anime->setPosition(kClsTechUseAnimeAt + Vec2(0, y));
            partsPanel->addChild(anime);
            // The first participant is the one whose animation useTech plays.
            if (i == 0) casterAnime = anime;
        }
        panelText(partsPanel, kClsTechUseCostCaptionAt + Vec2(0, y), menuLine(kClsTechUseCostLine), Vec2(0, 1));
        panelText(partsPanel, kClsTechUseCostSeparatorAt + Vec2(0, y), captionSeparator(), Vec2(0, 1));
        panelText(partsPanel, kClsTechUseCostValueAt + Vec2(0, y), std::to_string(e.mp[i]), Vec2(1, 1));
        // A tech still to be learned shows one participant and the points left to earn, or 0 when
        // there is no character record. The break at the end of this branch keeps the loop from
        // reaching a second row.
        if (e.kind == TechListEntry::kNextToLearn) {
            CharaData* chara = charaRecordOf(e.ids[i]);
            if (auto* caption = panelText(partsPanel, kClsTechUseNextCaptionAt, expandSpaceTags(menuLine(kClsTechUseNextLine)),
                                          Vec2(0, 0.5f))) {
                caption->setColor(kClsTechUsePanelGray);
            }
            if (auto* value = panelText(partsPanel, kClsTechUseNextValueAt,
                                        std::to_string(chara != nullptr ? chara->pointsToNext() : 0), Vec2(1, 0.5f))) {
                value->setColor(kClsTechUsePanelGray);
            }
            break;
        }
    }
}

// Returns true only when the window is up and targetInput exists. A row outside the list fails
// silently, while a tech that cannot be used now also plays the refusal sound.
bool ClassicMenuNodeTech::openTargetWindow(int row) {
    const std::vector<TechListEntry>& list = currentList();
    if (currentPage < 0 || currentPage >= nsTech::kTechPages || row < 0 || row >= static_cast<int>(list.size())) {
        return false;
    }
    const TechListEntry& e = list[static_cast<size_t>(row)];
    if (!nsTech::canUseTech(gameWork->commonData, e, currentMember, getActivePartyCount(), character())) {
        playMenuSound(kMenuRefuseSound);
        return false;
    }
    playMenuSound(kMenuCursorSound);
    if (targetWindow != nullptr) targetWindow->removeFromParent();
    targetWindow = addThreePieceWindow(content, kClsTechUseTargetWindow);
    // The status rows get a node of their own so that refreshTargetStatus can clear and redraw
    // them without touching the portraits, the finger buttons or the input manager.
    targetStatus = cocos2d::Node::create();
    targetWindow->addChild(targetStatus);
    refreshTargetStatus();
    const int n = getActivePartyCount();
    for (int i = 0; i < n; ++i) {
        const int c = getActiveMemberAt(i);
        // An id outside 0 to 7 has no portrait. The position is computed from i, so skipping one
        // leaves its row empty and the following portraits stay beside their own status rows.
        if (c < 0 || c >= 8) continue;
        if (cocos2d::Sprite* portrait = cocos2d::Sprite::createWithSpriteFrameName(subCharaFrameNames[c])) {
            portrait->setAnchorPoint(Vec2(0.5f, 1));
            portrait->setPosition(Vec2(kClsTechUseTargetPortraitX, kClsTechUseTargetPortraitTop - kClsTechUsePanelPitch * static_cast<float>(i)));
            portrait->setContentSize(portrait->getContentSize() * kClsTechUsePortraitScale);
            targetWindow->addChild(portrait);
        }
    }
    std::vector<CustomButton*> buttons;
    // With three members a party tech gets a single button spanning three rows, and any other
    // target type gets three separate buttons.
    if (e.targetType == kClsTechUseTargetsParty) {
        buttons.push_back(createWideRowsFingerButton(n));
    } else {
        for (int i = 0; i < n; ++i) buttons.push_back(createRowFingerButton(i, 0, 0, 0));
    }
    // A button that could not be made is skipped here but stays in the vector as null, so the
    // positions of the others still match their rows.
    for (CustomButton* button : buttons) {
        if (button != nullptr) targetWindow->addChild(button);
    }
    targetInput = newStageManager(buttons, 0, [this](EventType type, int id) { onTargetInput(type, id); });
    // As a child of the window the manager leaves the scene together with it, which is why
    // closeTargetWindow removes only the window.
    targetWindow->addChild(targetInput);
    return true;
}

// Draws the rows anew from the current party, once when the window opens and again after a tech
// was used, so the healed values appear. Without an open window it does nothing.
void ClassicMenuNodeTech::refreshTargetStatus() {
    if (targetStatus == nullptr) return;
    targetStatus->removeAllChildren();
    const int n = getActivePartyCount();
    for (int i = 0; i < n; ++i) {
        cocos2d::Node* row = createCharaStatusDetail(i, getActiveMemberAt(i), true);
        if (row == nullptr) continue;
        row->setPosition(Vec2(0, -kClsTechUsePanelPitch * static_cast<float>(i)));
        // The level and value nodes are found by name and moved to this window's layout. A row
        // lacking one of them keeps the rest.
        if (cocos2d::Node* lv = row->getChildByName("lv")) lv->setPosition(kClsTechUseTargetLevelAt);
        for (const char* name : {"hp", "mp"}) {
            if (cocos2d::Node* value = row->getChildByName(name)) value->setPosition(kClsTechUseTargetValueAt);
        }
        targetStatus->addChild(row);
    }
}

// targetStatus and targetInput live inside the window, so all three pointers are dropped together.
// Calling it with no window open is harmless.
void ClassicMenuNodeTech::closeTargetWindow() {
    if (targetWindow != nullptr) targetWindow->removeFromParent();
    targetWindow = nullptr;
    targetStatus = nullptr;
    targetInput = nullptr;
}

void ClassicMenuNodeTech::onTargetInput(EventType type, int id) {
    switch (type) {
    case EventType::Decide: {
        // The tech is used only when the decided row already has the focus. A decide on another
        // row just gives the cursor sound, so a first touch on a member does not spend the tech.
        if (targetInput != nullptr && id == targetInput->getFocus()) {
            useTech(id);
        } else {
            playMenuSound(kMenuCursorSound);
        }
        break;
    }
    case EventType::FocusMoved: playMenuSound(kMenuCursorSound); break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        openListInput();
        closeTargetWindow();
        // The delayed callback in useTech tests this pointer, so clearing it turns a callback
        // still waiting into a no-op.
        casterAnime = nullptr;
        break;
    // Passing false means left, right and L/R do not turn the page while a target is being chosen;
    // Y still closes the menu.
    case EventType::OtherKey: onPageKey(id, false); break;
    }
}

// Applies the tech through useFieldTech and then redraws what it may have changed. The window
// stays open afterwards, so the same tech can be used again straight away.
void ClassicMenuNodeTech::useTech(int target) {
    const std::vector<TechListEntry>& list = currentList();
    if (currentRow < 0 || currentRow >= static_cast<int>(list.size())) return;
    const TechListEntry e = list[static_cast<size_t>(currentRow)];
    // The random number is drawn here and handed in, so the rule function receives its roll as an
    // argument.
    const nsTech::TechUseResult result =
        nsTech::useFieldTech(gameWork->commonData, e, currentMember, character(), target, platform::crt::rand());
    // Any outcome but kUsed ends here, before a redraw or an animation, and leaves the window open
    // for another choice.
    if (result.outcome != nsTech::TechUseOutcome::kUsed) {
        playMenuSound(kMenuRefuseSound);
        return;
    }
    // The rising numbers hang on targetWindow and not on targetStatus, so the refreshTargetStatus
    // call below does not wipe them. Their z of 1 puts them above the status rows.
    drawParameterDeltas(kClsTechUseDeltaHp, result.amounts, targetWindow, kClsTechUseDeltaZ, kClsTechUseDeltaRows);
    refreshMemberDetails();
    // Has to run before the animation starts: it creates a new casterAnime, and a cast started on
    // the old one would vanish with the old panel.
    showPartsPanel();
    refreshTargetStatus();
    if (casterAnime != nullptr) {
        casterAnime->play(kClsTechUseCastAnimation);
        // The action runs on the page and the callback reads the member instead of a captured
        // pointer. If the panel is rebuilt within the 0.9 seconds, the callback reaches the
        // current animation and not a removed one.
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kClsTechUseCastSeconds),
                                            cocos2d::CallFunc::create([this]() {
                                                if (casterAnime != nullptr) casterAnime->play(kClsTechUseStandAnimation);
                                            }),
                                            nullptr));
    }
    playMenuSound(kClsTechUseHealSound);
}

}  // namespace nsMenu
