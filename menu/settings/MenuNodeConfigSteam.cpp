/*
 * Builds the settings screen as a category list at the left with the rows of the shown category
 * beside it, for the title menu or for a running game. init fills the categories and their option
 * rows, then builds the window, the focus manager and the finger. Input on the list goes through
 * decideCategoryInput, which returns a decision that onCategoryInput carries out. The flag
 * categoryListActive tells moveFinger and updateHelpText whether the list or the rows hold the
 * focus, so it has to be set before they run. Dialogs open one frame after the input, with the
 * list paused until they are answered.
 */
#include "menu/settings/MenuNodeConfigSteam.h"

#include <memory>

#include "core/state/GameWork.h"
#include "core/MsgData.h"
#include "engine/2d/Sprite.h"
#include "menu/settings/ConfigCategoryInput.h"
#include "menu/settings/ConfigDialogs.h"
#include "menu/settings/keys/ConfigControlsWindows.h"
#include "menu/settings/ConfigWindowHost.h"
#include "menu/settings/ConfigMessageSlots.h"
#include "menu/settings/ConfigOptionLists.h"
#include "menu/settings/ConfigReset.h"
#include "menu/settings/ConfigWidgets.h"
#include "menu/MenuMessageSlots.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "shell/MessageBox.h"
#include "ui/widgets/CustomButton.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/input/PlatformInputPorts.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/input/VirtualController.h"

namespace nsMenu {

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;

// The category window: 160 wide from (0, -30) of the root, its entries
// 18 apart; in game the quit entry stands below it in a window of its own,
// a bar at (0, -190) in the window's coordinates, like the entries.
const ThreePieceWindow kClsCfgCategoryWindow{"menu/softkeywindow", cocos2d::Rect(0, -30, 160, 36), 36, 36, -4, 1.02f,
                                             -176};
const cocos2d::Rect kClsCfgSeparatorBar(0, -190, 160, 36);
constexpr float kClsCfgEntryX = 16.0f;
constexpr float kClsCfgEntryTop = -4.0f;
constexpr float kClsCfgEntryPitch = 18.0f;
constexpr float kClsCfgInGameQuitEntryY = -196.0f;
const Size kClsCfgEntrySize(140, 20);
constexpr float kClsCfgEntryCaptionX = 10.0f;
constexpr float kClsCfgFontSize = 12.0f;
constexpr int kClsCfgFingerZ = 100;
// The finger is one sprite shared by both columns: moveFinger puts it at x 16 for the list and at
// x 200 for the option rows.
constexpr float kClsCfgListFingerX = 16.0f;
constexpr float kClsCfgRowFingerX = 200.0f;
// Message lines: the screen title, the reset and quit questions and the
// restart notice.
constexpr int kClsCfgTitleLine = 36;
// A line number means something only together with its slot: 36 and 212 are read from
// kMenuMessages, 5 and 1 from kResolutionMessages.
constexpr int kClsCfgResetQuestionLine = 212;
constexpr int kClsCfgQuitQuestionLine = 5;  // resolution file
constexpr int kClsCfgRestartLine = 1;       // resolution file
constexpr int kClsCfgSoundKind = 0;

// Gives an empty text while no message data is loaded, so the status bar and the dialogs can still
// be built.
std::string clsCfgLine(int slot, int line) { return msgData != nullptr ? msgData->getLine(slot, line) : std::string(); }

}  // namespace

// fromTitle is 1 for the title menu and 0 in game; both values are tested explicitly further down.
// The keyboard port, the targets and the controls window opener are plain members that start with
// the platform's and game's own.
MenuNodeConfigSteam::MenuNodeConfigSteam(int fromTitle)
    : fromTitle(fromTitle),
      keyboard(&platformKeyboardPort()),
      targets(gameConfigTargets()),
      openControlsWindow(openClassicControlsWindow) {}

MenuNodeConfigSteam::~MenuNodeConfigSteam() = default;

bool MenuNodeConfigSteam::init() {
    // The sprite frames have to be registered before anything looks them up by name, as the finger
    // does with "menu/finger".
    registerMenuSpriteFrames();
    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    // The capture state is cleared before scheduleUpdate, so the first poll in update starts with
    // no pad or key capture running.
    capture.padCaptureActive = false;
    capture.keyCaptureActive = false;
    capture.capturedKey = -1;
    if (!MenuNodeBase::init()) return false;
    buildCategories();
    scheduleUpdate();
    return true;
}

void MenuNodeConfigSteam::update(float) {
    // Stands in for the pad assignments while there is no gameWork, so the poll gets a full-length
    // array in either case.
    static const int32_t kNoAssignments[kConfigPadAssignmentCount] = {};
    const int32_t* assignments = gameWork != nullptr ? gameWork->commonData.configData.padAssignments : kNoAssignments;
    // The focus passed on is that of the topmost manager, which need not be the category list's;
    // with an empty stack it is kNoFocus.
    nsInput::Manager* top = getManagerStack().top();
    capture.pollFrom(*keyboard, true, currentVirtualController().getReleased(), assignments,
                     top != nullptr ? top->getFocus() : nsInput::kNoFocus);
}

void MenuNodeConfigSteam::finishKeyCapture() { finishConfigKeyCapture(*this, capture); }

void MenuNodeConfigSteam::buildCategories() {
    ClassicConfigList list;
    if (fromTitle == 1) {
        registerWindowFrameSprites();
        list = buildClassicTitleConfigList(msgData);
    } else {
        list = buildClassicInGameConfigList(msgData, targets);
    }
    pages = std::move(list.pages);
    categories = std::move(list.categories);
    controlsCategory = list.controlsCategory;
    // Reads the current settings into the rows, which has to come after the pages were moved into
    // the member and before the first category is drawn.
    reloadOptionValues(pages);
    // Keeps the display settings as they were on opening; leaving the title settings compares
    // against this copy to decide whether the restart notice is needed.
    if (fromTitle == 1) atOpen = readDisplaySettingsAtOpen();
    buildCategoryList();
}

void MenuNodeConfigSteam::buildCategoryList() {
    root = cocos2d::Node::create();
    // Without a root there is no category manager either, which is why the input, finger and help
    // methods test it for null.
    if (root == nullptr) return;
    content->addChild(root);
    statusBar = StatusBar::create(clsCfgLine(kMenuMessages, kClsCfgTitleLine), false, nullptr, nullptr, true);
    if (statusBar != nullptr) content->addChild(statusBar);

    cocos2d::Node* window = addThreePieceWindow(root, kClsCfgCategoryWindow);
    const int n = static_cast<int>(categories.size());
    if (fromTitle == 0) {
        addFrameBar(window, "menu/Win2", kClsCfgSeparatorBar, kWindowBarCapTexels, kWindowBarCapTexels);
    }
    std::vector<CustomButton*> buttons;
    for (int i = 0; i < n; ++i) {
        CustomButton* button = createConfigTransparentButton(kClsCfgEntrySize);
        // A null button is stored too, so that a position in buttons stays equal to the index of
        // its category.
        buttons.push_back(button);
        if (button == nullptr || window == nullptr) continue;
        // Entries go down by 18 from -4, so entry 3 stands at -58. In game the last but one gets
        // an extra gap of 18 and the last a fixed -196 on the lower bar; with seven entries, entry
        // 5 is at -4 - 90 - 18 = -112. From the title the last entry gets the extra gap.
        float y = kClsCfgEntryTop - kClsCfgEntryPitch * static_cast<float>(i);
        if (fromTitle == 0 && i == n - 2) y -= kClsCfgEntryPitch;
        if (fromTitle == 0 && i == n - 1) y = kClsCfgInGameQuitEntryY;
        if (fromTitle == 1 && i == n - 1) y -= kClsCfgEntryPitch;
        button->setPosition(Vec2(kClsCfgEntryX, y));
        addConfigLabel(button, Vec2(kClsCfgEntryCaptionX, kClsCfgEntrySize.height / 2),
                       categories[static_cast<size_t>(i)].title, Vec2(0, 0.5f), kClsCfgFontSize);
        window->addChild(button);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkVerticalFocusStates(*states, buttons, 0, false);
    categoryManager = nsInput::Manager::create();
    if (categoryManager != nullptr) {
        categoryManager->setStates(std::move(states));
        categoryManager->setFocus(0);
        categoryManager->setCallback([this](EventType type, int id) { onCategoryInput(type, id); });
        root->addChild(categoryManager);
    }
    categoryListActive = true;
    finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger");
    // The high z order keeps the finger drawn above the window, which is added to the same root at
    // the default order.
    if (finger != nullptr) root->addChild(finger, kClsCfgFingerZ);
    moveFinger();
    showCategory(0);
    updateHelpText();
}

// Packs the list's state for decideCategoryInput and applies the answer in a fixed order: sound,
// focus, action, then finger and help line. The focus moves first because the last two read it
// back from the manager.
void MenuNodeConfigSteam::onCategoryInput(EventType type, int id) {
    if (categoryManager == nullptr) return;
    CategoryListState list;
    list.count = static_cast<int>(categories.size());
    list.fromTitle = fromTitle == 1;
    list.listActive = categoryListActive;
    list.focus = categoryManager->getFocus();
    // The comparison runs only for Cancel from the title, the one case in which atOpen has been
    // filled in.
    const bool changed = list.fromTitle && type == EventType::Cancel && displaySettingsChanged(atOpen);
    const CategoryDecision d = decideCategoryInput(list, type, id, changed);
    if (d.playSound) playMenuSound(kClsCfgSoundKind);
    if (d.moveFocus) categoryManager->setFocus(d.entry);
    if (d.resetLicenceScroll) licenceScrollY = 1;
    switch (d.action) {
        case CategoryAction::None: break;
        case CategoryAction::ShowCategory: showCategory(d.entry); break;
        case CategoryAction::EnterCategory:
            // From here the finger and the help line follow the rows instead of the list, whose
            // manager stays paused meanwhile.
            categoryListActive = false;
            categoryManager->paused = true;
            showCategory(d.entry);
            break;
        case CategoryAction::OpenResetDialog:
            // The pause takes effect at once while the dialog is built on the next frame, so the
            // list does not take another input in between. openResetDialog lifts it again.
            categoryManager->paused = true;
            runNextFrame(this, [this]() { openResetDialog(); });
            break;
        case CategoryAction::OpenQuitDialog:
            categoryManager->paused = true;
            runNextFrame(this, [this]() { openQuitDialog(); });
            break;
        case CategoryAction::LeaveTitleSettings:
            categoryManager->paused = true;
            runNextFrame(this, [this]() { leaveTitleSettings(); });
            break;
        case CategoryAction::RestartNotice:
            categoryManager->deactivate();
            showRestartNotice(this, content, clsCfgLine(kResolutionMessages, kClsCfgRestartLine));
            break;
        case CategoryAction::ReportLeave: report(0); break;
    }
    if (d.refreshFingerAndHelp) {
        moveFinger();
        updateHelpText();
    }
}

// Reports result 0 when the display settings are as they were on opening; otherwise it shuts the
// list down and shows the restart notice instead of reporting.
void MenuNodeConfigSteam::leaveTitleSettings() {
    if (!displaySettingsChanged(atOpen)) {
        report(0);
        return;
    }
    if (categoryManager != nullptr) categoryManager->deactivate();
    showRestartNotice(this, content, clsCfgLine(kResolutionMessages, kClsCfgRestartLine));
}

void MenuNodeConfigSteam::moveFinger() {
    if (finger == nullptr || categoryManager == nullptr) return;
    if (categoryListActive) {
        CategoryListState list;
        list.count = static_cast<int>(categories.size());
        list.fromTitle = fromTitle == 1;
        list.focus = categoryManager->getFocus();
        finger->setPosition(Vec2(kClsCfgListFingerX, categoryFingerY(list)));
        return;
    }
    float y = 0;
    // When rowFingerY finds no position for the focus, the finger stays where it was.
    if (rowFingerY(shown.rows, lastPageFocus, y)) finger->setPosition(Vec2(kClsCfgRowFingerX, y));
}

void MenuNodeConfigSteam::updateHelpText() {
    if (statusBar == nullptr || categoryManager == nullptr) return;
    std::string text;
    if (categoryListActive) {
        const int focus = categoryManager->getFocus();
        if (focus >= 0 && static_cast<size_t>(focus) < categories.size()) {
            text = categories[static_cast<size_t>(focus)].description;
        }
    } else {
        // A page focus id holds the row in its tens, so id 23 belongs to row 2.
        const int row = lastPageFocus / 10;
        // The sign is tested on the id and not on the row, because integer division turns -1 / 10
        // into 0 and would pick the first row.
        if (lastPageFocus >= 0 && static_cast<size_t>(row) < shown.rows.size()) {
            const ConfigOptionEntry& entry = shown.rows[static_cast<size_t>(row)];
            // A single description serves all values of the row; otherwise there is one per value,
            // so value 2 shows the third. A row without a getter counts as value 0, and a value
            // outside the list leaves the help line empty.
            if (entry.descriptions.size() == 1) {
                text = entry.descriptions[0];
            } else {
                const int v = entry.getValue ? entry.getValue() : 0;
                if (v >= 0 && static_cast<size_t>(v) < entry.descriptions.size()) {
                    text = entry.descriptions[static_cast<size_t>(v)];
                }
            }
        }
    }
    statusBar->setMessage(text, false);
}

// The order matters: the targets are reset, the rows read them again, and the shown category is
// then rebuilt from the new values.
void MenuNodeConfigSteam::resetToDefaults() {
    resetConfigToDefaults(targets);
    reloadOptionValues(pages);
    showCategory(shownCategory);
}

void MenuNodeConfigSteam::openResetDialog() {
    ConfigDialog d = createConfigYesNoDialog(clsCfgLine(kMenuMessages, kClsCfgResetQuestionLine), false, [this](bool yes) {
        if (yes) resetToDefaults();
        if (dialog != nullptr) dialog->removeFromParent();
        dialog = nullptr;
        if (categoryManager != nullptr) categoryManager->paused = false;
        moveFinger();
        updateHelpText();
    });
    // The caller has already paused the list, so a dialog that could not be created must release
    // it here, or the list would stay dead.
    if (d.node == nullptr) {
        if (categoryManager != nullptr) categoryManager->paused = false;
        return;
    }
    dialog = d.node;
    addChild(dialog, kConfigDialogZ);
}

void MenuNodeConfigSteam::openQuitDialog() {
    ConfigDialog d = createConfigYesNoDialog(clsCfgLine(kResolutionMessages, kClsCfgQuitQuestionLine), false,
                                             [this](bool yes) {
                                                 if (yes) {
                                                     // A yes ends the program and leaves the dialog up
                                                     // and the list paused; a no removes the dialog and
                                                     // gives the list its input back.
                                                     endProgram();
                                                     return;
                                                 }
                                                 if (dialog != nullptr) dialog->removeFromParent();
                                                 dialog = nullptr;
                                                 if (categoryManager != nullptr) categoryManager->paused = false;
                                             });
    if (d.node == nullptr) {
        if (categoryManager != nullptr) categoryManager->paused = false;
        return;
    }
    dialog = d.node;
    addChild(dialog, kConfigDialogZ);
}

// Does nothing when no result callback is set.
void MenuNodeConfigSteam::report(int result) {
    if (resultCallback) resultCallback(result);
}

}  // namespace nsMenu
