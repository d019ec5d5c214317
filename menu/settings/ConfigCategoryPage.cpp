// The page of one category of the classic settings screen: its rows built
// from the category's entries, and the page's input once it is entered.
#include <memory>

#include "core/MsgData.h"
#include "engine/label/Label.h"
#include "menu/MenuMessageSlots.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "menu/settings/ConfigDisplayRows.h"
#include "menu/settings/ConfigFocusGraph.h"
#include "menu/settings/ConfigMessageSlots.h"
#include "menu/settings/ConfigOptionLists.h"
#include "menu/settings/ConfigWidgets.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "ui/menu/FocusableState.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace nsMenu {

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;
using nsInput::KeyEvent;

// Page focus ids: 10 x row + widget (a stepper's left arrow 0, right 1).
constexpr int kClsPageIdsPerRow = 10;
constexpr int kClsPageZ = 20;
// Row windows 320 wide at x 160, from y -30; a row with values takes 54
// points, an action row 34.
constexpr float kClsRowWindowX = 160.0f;
constexpr float kClsRowFirstY = -30.0f;
constexpr float kClsValueRowStep = 54.0f;
constexpr float kClsActionRowStep = 34.0f;
const Size kClsRowWindowSize(320, 36);
constexpr float kClsRowCentreY = -28.0f;
constexpr float kClsRowCentreScaleY = 0.32f;
constexpr float kClsRowBottomY = -21.0f;
constexpr float kClsRowWindowCapTexels = 36.0f;
constexpr float kClsLabelY = -12.0f;
constexpr float kClsValueY = -38.0f;
constexpr float kClsArrowX[2] = {100.0f, 240.0f};
const Size kClsRowTouchSize(360, 24);
const Size kClsBackButtonSize(120, 220);
const Vec2 kClsBackButtonPosition(0, -30);
constexpr float kClsFontSize = 12.0f;
// The help blocks under the graphics and the controls rows.
constexpr int kClsGraphicsCategory = 2;
constexpr int kClsGraphicsHelpLine = 7;    // resolution file
constexpr int kClsControlsHelpLine = 206;  // menu file
const Vec2 kClsGraphicsHelpTop(320, -220);
const Vec2 kClsControlsHelpTop(240, -280);
constexpr float kClsHelpLineStep = 18.0f;
constexpr float kClsHelpFontSize = 11.0f;
constexpr int kClsPageSoundKind = 0;

// Lays the text out downwards from top, one label per backslash part, each centred on top.x: three
// parts from y -220 stand at -220, -238 and -256.
void clsAddHelpBlock(cocos2d::Node* node, const Vec2& top, const std::string& text) {
    float y = top.y;
    for (const std::string& line : splitAtBackslash(text)) {
        addConfigLabel(node, Vec2(top.x, y), line, Vec2(0.5f, 1), kClsHelpFontSize);
        y -= kClsHelpLineStep;
    }
}

// An index outside the list, such as -1 or any index of an entry without values, gives an empty
// caption instead of reading past the vector.
std::string clsValueCaption(const ConfigOptionEntry& entry, int index) {
    return index >= 0 && static_cast<size_t>(index) < entry.values.size() ? entry.values[static_cast<size_t>(index)]
                                                                           : std::string();
}

// Hides and disables the arrow that would step past an end of the list: with three values, index 0
// leaves only the right arrow, index 1 both and index 2 only the left. Null arrows are skipped,
// which lets the resolution row pass through without any.
void clsShowArrows(const std::array<CustomButton*, 2>& arrows, const ConfigOptionEntry& entry, int v) {
    const bool shown[2] = {v > 0, v < static_cast<int>(entry.values.size()) - 1};
    for (size_t a = 0; a < 2; ++a) {
        if (arrows[a] == nullptr) continue;
        arrows[a]->setEnabled(shown[a]);
        arrows[a]->setVisible(shown[a]);
    }
}

}  // namespace

// Rebuilds the page of category n from nothing. categoryListActive has to be right before the
// call: when it is true the page is only a preview with a paused manager and no back button, when
// false the page takes the input itself.
void MenuNodeConfigSteam::showCategory(int n) {
    shownCategory = n;
    if (categoryPageNode != nullptr) categoryPageNode->removeFromParent();
    categoryPageNode = nullptr;
    // The managers, labels and buttons remembered here are children of the node just removed, so
    // each pointer to them is dropped before anything new is built.
    pageManagers.clear();
    shown = ShownPage();
    licenceView = nullptr;
    licenceScrollBar = nullptr;
    licenceTitle = nullptr;
    licenceArrows = {};
    // An unknown or empty category leaves the page blank, with the old one already gone.
    if (root == nullptr || n < 0 || static_cast<size_t>(n) >= pages.size() || pages[static_cast<size_t>(n)].empty()) {
        return;
    }
    // From the title the last category but one is the licence, so with five categories it is
    // number 3. It needs a non-empty entry in pages to get past the check above, though its rows
    // are not used.
    if (fromTitle == 1 && n == static_cast<int>(categories.size()) - 2) {
        showLicence(licenceIndex);
        return;
    }
    categoryPageNode = cocos2d::Node::create();
    if (categoryPageNode == nullptr) return;
    root->addChild(categoryPageNode, kClsPageZ);
    lastPageFocus = 0;

    // This is a copy, so taking the resolution row off below leaves pages whole, and the row is
    // back when a later build wants it. The pop relies on that row being the last of the display
    // page.
    shown.rows = pages[static_cast<size_t>(n)];
    const bool displayPage = fromTitle == 1 && n == 0;
    if (displayPage && !showsResolutionRow(getScreenMode())) shown.rows.pop_back();
    const int rowCount = static_cast<int>(shown.rows.size());

    std::vector<std::pair<int, CustomButton*>> widgets;
    std::vector<int> stayOnDecide;
    float y = kClsRowFirstY;
    for (int k = 0; k < rowCount; ++k) {
        const ConfigOptionEntry& entry = shown.rows[static_cast<size_t>(k)];
        cocos2d::Node* window = addThreePieceWindow(
            categoryPageNode, {"menu/Win4", cocos2d::Rect(kClsRowWindowX, y, kClsRowWindowSize.width, kClsRowWindowSize.height),
                               kClsRowWindowCapTexels, kClsRowWindowCapTexels, kClsRowCentreY, kClsRowCentreScaleY,
                               kClsRowBottomY});
        if (window == nullptr) continue;
        addConfigLabel(window, Vec2(kClsRowWindowSize.width / 2, kClsLabelY), entry.label, Vec2(0.5f, 0.5f), kClsFontSize);
        const int v = entry.getValue ? entry.getValue() : 0;
        const int id = kClsPageIdsPerRow * k;
        // An action row has a single button over the row under id 10 x k, and takes the smaller
        // step down.
        if (entry.values.empty()) {
            if (CustomButton* button = createConfigTransparentButton(kClsRowTouchSize)) {
                window->addChild(button);
                widgets.emplace_back(id, button);
            }
            y -= kClsActionRowStep;
            continue;
        }
        // The resolution row's value is one less than the index of its text: -1 shows the first
        // text and 2 shows the fourth.
        const bool resolutionRow = displayPage && k == kTitleResolutionRow;
        const std::string caption = clsValueCaption(entry, resolutionRow ? v + 1 : v);
        shown.valueLabels.push_back(
            addConfigLabel(window, Vec2(kClsRowWindowSize.width / 2, kClsValueY), caption, Vec2(0.5f, 0.5f), kClsFontSize));
        std::array<CustomButton*, 2> arrows{};
        // The resolution is picked from a list, so its row gets one wide button in place of
        // arrows. Its pair of null arrows is still stored, which keeps the arrows in step with the
        // value labels.
        if (resolutionRow) {
            if (CustomButton* button = createConfigTransparentButton(kClsRowTouchSize)) {
                window->addChild(button);
                widgets.emplace_back(id, button);
            }
        } else {
            for (size_t a = 0; a < 2; ++a) {
                arrows[a] = createConfigArrowButton(a == 1);
                if (arrows[a] == nullptr) continue;
                arrows[a]->setPosition(Vec2(kClsArrowX[a], kClsValueY));
                window->addChild(arrows[a]);
                // Both arrows share the row's ten ids: in row 2 the left one is 20 and the right
                // one 21.
                widgets.emplace_back(id + static_cast<int>(a), arrows[a]);
                stayOnDecide.push_back(id + static_cast<int>(a));
            }
            clsShowArrows(arrows, entry, v);
        }
        shown.arrows.push_back(arrows);
        y -= kClsValueRowStep;
    }
    // The back button takes the id of the row after the last, 30 on a page of three rows, which is
    // how onPageInput recognises it. It exists only while the page has the input.
    const int backId = kClsPageIdsPerRow * rowCount;
    if (!categoryListActive) {
        shown.backButton = createConfigTransparentButton(kClsBackButtonSize);
        if (shown.backButton != nullptr) {
            shown.backButton->setPosition(kClsBackButtonPosition);
            categoryPageNode->addChild(shown.backButton);
            widgets.emplace_back(backId, shown.backButton);
            stayOnDecide.push_back(backId);
        }
    }

    auto states = std::make_unique<nsStateMachine::StateContainer>();
    for (auto [id, button] : widgets) (*states)[id] = std::make_unique<FocusableState>(button);
    // Dividing by 10 gives both arrows of a row the same r, so Up and Down move by whole rows and
    // arrive at widget 0 of the row they reach.
    for (auto& [id, state] : *states) {
        const int r = id / kClsPageIdsPerRow;
        if (r < rowCount) {
            // Down from the last row leads to the back button, and has no transition when that
            // button was not made.
            if (r + 1 < rowCount || shown.backButton != nullptr) {
                state->addTransition(std::make_unique<nsStateMachine::Trans>(nsInput::keyOf(KeyEvent::Down),
                                                                             kClsPageIdsPerRow * (r + 1)));
            }
        } else {
            // Only the back button's id lies past the rows, so only its state is marked.
            state->skip = true;
        }
        if (r > 0) {
            state->addTransition(
                std::make_unique<nsStateMachine::Trans>(nsInput::keyOf(KeyEvent::Up), kClsPageIdsPerRow * (r - 1)));
        }
    }
    // Decide on an arrow or the back button stays where it is: those are
    // worked by touch (and the arrows with Left and Right).
    for (int id : stayOnDecide) {
        if (auto it = states->find(id); it != states->end()) {
            it->second->addTransition(std::make_unique<nsStateMachine::Trans>(nsInput::keyOf(KeyEvent::Decide), id));
        }
    }
    nsInput::Manager* manager = nsInput::Manager::create();
    if (manager != nullptr) {
        manager->setStates(std::move(states));
        manager->setFocus(0);
        manager->setCallback([this](EventType type, int id) { onPageInput(type, id); });
        categoryPageNode->addChild(manager);
        manager->paused = true;
        pageManagers.push_back(manager);
        // A preview keeps its manager paused while the category list has the input; only an
        // entered page starts with it running.
        if (!categoryListActive) manager->paused = false;
    }

    const bool controls = n == controlsCategory;
    // The graphics help belongs to the in-game screen alone, where category 2 is the graphics
    // page. The controls help below appears in both screens.
    if (fromTitle == 0 && n == kClsGraphicsCategory && msgData != nullptr) {
        clsAddHelpBlock(categoryPageNode, kClsGraphicsHelpTop, msgData->getLine(kResolutionMessages, kClsGraphicsHelpLine));
    }
    if (controls && msgData != nullptr) {
        clsAddHelpBlock(categoryPageNode, kClsControlsHelpTop, msgData->getLine(kMenuMessages, kClsControlsHelpLine));
    }
}

// Clearing the pointer makes a second call harmless, which matters because leaving the page and a
// change of screen mode both come through here.
void MenuNodeConfigSteam::removeBackButton() {
    if (shown.backButton != nullptr) shown.backButton->removeFromParent();
    shown.backButton = nullptr;
}

// Hands the input back to the category list after the back button was chosen. It runs one frame
// later, when the page's manager is already paused.
void MenuNodeConfigSteam::returnToList() {
    if (categoryManager != nullptr) categoryManager->paused = false;
    categoryListActive = true;
    moveFinger();
    updateHelpText();
}

// Handles the input of an entered page. Decide acts on the widget with the given id, FocusMoved
// records where the focus is, Left and Right step the value of the recorded row, and Cancel
// returns to the list.
void MenuNodeConfigSteam::onPageInput(EventType type, int id) {
    // While the list has the input the page is only a preview, so a late event from its manager
    // must not change a setting.
    if (categoryListActive) return;
    nsInput::Manager* manager = pageManagers.empty() ? nullptr : pageManagers.front();
    const int rowCount = static_cast<int>(shown.rows.size());
    const int r = id / kClsPageIdsPerRow;
    const bool displayPage = fromTitle == 1 && shownCategory == 0;
    switch (type) {
        case EventType::Decide: {
            playMenuSound(kClsPageSoundKind);
            lastPageFocus = id;
            if (r == rowCount) {
                if (manager != nullptr) manager->paused = true;
                removeBackButton();
                runNextFrame(this, [this]() { returnToList(); });
                break;
            }
            // The back button has been dealt with above, so this keeps any other id outside the
            // rows from indexing them.
            if (r < 0 || r > rowCount) break;
            const ConfigOptionEntry& entry = shown.rows[static_cast<size_t>(r)];
            // The controls windows open only if the list's own focus is on that category too, not
            // merely because its page is shown.
            const bool controls =
                categoryManager != nullptr && shownCategory == controlsCategory && categoryManager->getFocus() == controlsCategory;
            if (entry.values.empty()) {
                if (!controls) break;
                // The two rows stand in different places in the two screens: 0 and 1 from the
                // title, the classic row constants in the game.
                const int padRow = fromTitle == 1 ? 0 : kClassicPadRow;
                const int keyRow = fromTitle == 1 ? 1 : kClassicKeyboardRow;
                if (r != padRow && r != keyRow) break;
                // Checked before the pause below: with no window to open, a paused manager would
                // leave the page without input.
                if (!openControlsWindow) break;
                if (manager != nullptr) manager->paused = true;
                const int window = r == padRow ? 0 : 1;
                runNextFrame(this, [this, window]() { openControlsWindow(this, window); });
            } else if (displayPage && r == kTitleResolutionRow) {
                if (manager != nullptr) manager->paused = true;
                runNextFrame(this, [this]() { openResolutionList(); });
            } else {
                // Widget 0 is the left arrow and steps down, widget 1 the right one and steps up:
                // id 20 lowers row 2, id 21 raises it.
                stepValue(static_cast<size_t>(r), id % kClsPageIdsPerRow == 0 ? -1 : 1);
            }
            break;
        }
        case EventType::FocusMoved:
            playMenuSound(kClsPageSoundKind);
            lastPageFocus = id;
            break;
        case EventType::Cancel:
            playMenuSound(kClsPageSoundKind);
            if (categoryManager != nullptr) categoryManager->paused = false;
            // Set before the common tail of this function, so that the finger and the help text
            // are refreshed with the list active again. Unlike the back button, Cancel hands over
            // at once instead of a frame later.
            categoryListActive = true;
            removeBackButton();
            break;
        case EventType::OtherKey: {
            // For this event id is a key code and not a focus id, so the row comes from the last
            // recorded focus: 21 means row 2.
            const int row = lastPageFocus / kClsPageIdsPerRow;
            const bool step = id == static_cast<int>(KeyEvent::Left) || id == static_cast<int>(KeyEvent::Right);
            // The upper bound also drops the back button, whose row number equals rowCount.
            if (!step || row < 0 || row >= rowCount) break;
            if (shown.rows[static_cast<size_t>(row)].values.empty()) break;
            // The resolution is changed through its list, so Left and Right do nothing on its row.
            if (displayPage && row == kTitleResolutionRow) break;
            playMenuSound(kClsPageSoundKind);
            stepValue(static_cast<size_t>(row), id == static_cast<int>(KeyEvent::Left) ? -1 : 1);
            break;
        }
    }
    moveFinger();
    updateHelpText();
}

// Steps one row's value, then refreshes its caption and arrows from what the getter reports, not
// from the requested step. On the title's screen it also notices when the step has changed the
// screen mode.
void MenuNodeConfigSteam::stepValue(size_t row, int delta) {
    if (row >= shown.rows.size()) return;
    // The first row of the title's first page holds the screen mode. Its value is compared before
    // and after the step, so a change is found whichever row was stepped.
    const bool watchMode = fromTitle == 1 && !pages.empty() && !pages[0].empty() && pages[0][0].getValue;
    const int modeBefore = watchMode ? pages[0][0].getValue() : 0;
    ConfigOptionEntry& entry = shown.rows[row];
    stepEntryValue(entry, delta);
    const int v = entry.getValue ? entry.getValue() : 0;
    if (row < shown.valueLabels.size() && shown.valueLabels[row] != nullptr) {
        shown.valueLabels[row]->setString(clsValueCaption(entry, v));
    }
    if (row < shown.arrows.size()) clsShowArrows(shown.arrows[row], entry, v);
    // The order matters: without watchMode, pages[0][0] or its getter may not exist, and the first
    // test keeps it from being read.
    if (!watchMode || pages[0][0].getValue() == modeBefore) return;
    // The screen mode changed: the mode left gets its size at entry back,
    // and the page is built again for the new mode.
    removeBackButton();
    restoreResolutionOfModeLeft(modeBefore, atOpen);
    // The step can come from the callback of the page's own manager, and showCategory removes that
    // manager with its page, so the rebuild waits until the callback has returned.
    runNextFrame(this, [this]() {
        // Cleared before showCategory, which reads it to decide on the back button and a running
        // manager; otherwise the player would be put back on a mere preview. The new page starts
        // with its focus on the first row.
        categoryListActive = false;
        if (categoryManager != nullptr) categoryManager->paused = true;
        showCategory(0);
        moveFinger();
        updateHelpText();
    });
}

}  // namespace nsMenu
