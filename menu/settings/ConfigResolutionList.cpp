// The resolution list window of the title's display settings: every window
// size in the sorted order with the current one focused; in borderless mode
// the sizes larger than the desktop are grey and refused.
#include <algorithm>
#include "menu/MenuSoundKinds.h"
#include <cstdio>
#include <memory>

#include "core/state/GameWork.h"
#include "core/MsgData.h"
#include "engine/label/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/settings/ConfigOptionLists.h"
#include "menu/settings/ConfigResolutionRules.h"
#include "menu/settings/ConfigWidgets.h"
#include "menu/MenuMessageSlots.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/menu/ScrollBar.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/input/VirtualController.h"

namespace nsMenu {

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;

const ThreePieceWindow kResListWindow{"menu/softkeywindow", cocos2d::Rect(40, -36, 400, 36), 36, 36, 24, 1.76f, -298};
constexpr int kResListWindowZ = 1;
constexpr int kResListViewZ = 2;
const Vec2 kResListTitlePosition(170, -15);
constexpr int kResListTitleLine = 189;  // menu file
const Vec2 kResListViewTopLeft(5, -27);
constexpr float kResListViewWidth = 380.0f;
constexpr float kResListFittedWidth = 390.0f;  // no scroll bar beside rows that fit
// Room for 13 whole rows of 20 (260); a fourteenth makes 280 and the list scrolls.
constexpr float kResListViewHeight = 271.0f;
constexpr float kResListRowHeight = 20.0f;
const Vec2 kResListCaptionPosition(190, 10);
const Vec2 kResListFingerPosition(10, 10);
const cocos2d::Rect kResListSeparator(5, 2, 370, 4);
constexpr float kResListScrollBarGap = 5.0f;
constexpr float kResListScrollBarWidth = 10.0f;
constexpr float kResListFontSize = 12.0f;

// Finds a row of the display page, or null when the page or row does not exist; a negative row
// turns into a huge size_t and is caught by the same test. The pointer reaches into pages and is
// valid only as long as that list is not rebuilt.
ConfigOptionEntry* resListEntry(std::vector<std::vector<ConfigOptionEntry>>& pages, int row) {
    if (pages.empty() || static_cast<size_t>(row) >= pages[0].size()) return nullptr;
    return &pages[0][static_cast<size_t>(row)];
}

// Switches the finger of one row by hand. Null is accepted because resolutionRows keeps an empty
// place for a button that could not be created.
void resListShowFinger(CustomButton* row, bool shown) {
    if (row == nullptr) return;
    row->focused = shown;
    row->updateVisual();
}

}  // namespace

// Opens the window over the display page: one button per size, a focus state per button, and an
// input manager on top of the manager stack. The row index serves as button index, focus id and
// the value later given to the setter, so these have to stay in step.
void MenuNodeConfigSteam::openResolutionList() {
    ConfigOptionEntry* modeEntry = resListEntry(pages, kTitleScreenModeRow);
    ConfigOptionEntry* sizeEntry = resListEntry(pages, kTitleResolutionRow);
    // With a row missing or the window already open nothing is built, and the page behind gets its
    // input back so that it does not stay paused.
    if (modeEntry == nullptr || sizeEntry == nullptr || resolutionWindow != nullptr) {
        if (!pageManagers.empty()) pageManagers.front()->paused = false;
        return;
    }
    cocos2d::Node* window = addThreePieceWindow(content, kResListWindow);
    if (window == nullptr) return;
    window->setLocalZOrder(kResListWindowZ);
    // Marks the window as open, which the check above uses to refuse a second one.
    resolutionWindow = window;
    addConfigLabel(window, kResListTitlePosition,
                   msgData != nullptr ? msgData->getLine(kMenuMessages, kResListTitleLine) : std::string(), Vec2(0, 0.5f),
                   kResListFontSize);
    registerMenuSpriteFrames();

    resolutionListView = cocos2d::ui::ScrollView::create();
    // The first caption is "not set" and gets no row, hence one less; max covers an entry without
    // captions.
    const int count = std::max(0, static_cast<int>(sizeEntry->values.size()) - 1);
    float width = kResListViewWidth;
    float innerHeight = kResListRowHeight * static_cast<float>(count);
    bool scrollable = true;
    // Rows that fit get a container stretched to the view's height, because they are placed
    // downwards from innerHeight: 3 rows in a container of 60 would sit at the bottom of the view.
    if (kResListViewHeight > innerHeight) {
        width = kResListFittedWidth;
        innerHeight = kResListViewHeight;
        scrollable = false;
    }
    if (resolutionListView != nullptr) {
        resolutionListView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
        resolutionListView->setAnchorPoint(Vec2(0, 1));
        resolutionListView->setPosition(kResListViewTopLeft);
        resolutionListView->setScrollBarEnabled(scrollable);
        resolutionListView->setContentSize(Size(width, kResListViewHeight));
        resolutionListView->setInnerContainerSize(Size(width, innerHeight));
        window->addChild(resolutionListView, kResListViewZ);
    }

    const bool borderless = modeEntry->getValue && modeEntry->getValue() == kScreenBorderless;
    // The same sorted order as the captions were built in, so sorted[i] belongs to row i.
    const std::vector<ResolutionEntry> sorted = getSortedResolutionList();
    const std::vector<ResolutionEntry> fitting = sortResolutionList(getFittingResolutionList());
    resolutionRows.clear();
    for (int i = 0; i < count; ++i) {
        CustomButton* row = createConfigTransparentButton(Size(kResListViewWidth, kResListRowHeight));
        // Stored even when null, so that later rows keep their index.
        resolutionRows.push_back(row);
        if (row == nullptr) continue;
        row->setAnchorPoint(Vec2(0.5f, 1));
        // Gives the row's top edge. In a container of 280, row 0 hangs from 280 and row 13 from
        // 20, ending at the bottom edge 0.
        row->setPosition(Vec2(width / 2, innerHeight - kResListRowHeight * static_cast<float>(i)));
        cocos2d::Label* caption = addConfigLabel(row, kResListCaptionPosition, sizeEntry->values[static_cast<size_t>(i) + 1],
                                                 Vec2(0.5f, 0.5f), kResListFontSize);
        // A row beyond the sorted list gets the id -1, which guards the access if that list is
        // shorter than the captions.
        const int id = static_cast<size_t>(i) < sorted.size() ? sorted[static_cast<size_t>(i)].id : -1;
        // The same rule that onResolutionListInput applies on decide. Change both together, or
        // grey rows and refused rows no longer agree.
        if (caption != nullptr && borderless && !resolutionAllowed(id, borderless, atOpen.resolution[kScreenBorderless], fitting)) {
            caption->setColor(cocos2d::Color3B(cocos2d::Color4B::GRAY));
        }
        if (cocos2d::Sprite* fingerSprite = cocos2d::Sprite::createWithSpriteFrameName("menu/finger")) {
            fingerSprite->setAnchorPoint(Vec2(0, 0.5f));
            fingerSprite->setPosition(kResListFingerPosition);
            // As the focus highlight the finger follows the button's focused flag, which
            // resListShowFinger sets.
            row->setFocusHighlight(fingerSprite);
        }
        if (cocos2d::ui::Scale9Sprite* line = createSeparator(kResListSeparator)) row->addChild(line);
        if (resolutionListView != nullptr) resolutionListView->addChild(row);
    }

    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkVerticalFocusStates(*states, resolutionRows, 0, false);
    resolutionManager = nsInput::Manager::create();
    if (resolutionManager == nullptr) return;
    resolutionManager->setStates(std::move(states));
    const int current = sizeEntry->getValue ? sizeEntry->getValue() : 0;
    resolutionManager->setFocus(current);
    // A value outside the rows shows no finger, and the range check protects the vector access.
    if (current >= 0 && current < count) resListShowFinger(resolutionRows[static_cast<size_t>(current)], true);
    resolutionManager->setCallback([this](EventType type, int id) { onResolutionListInput(type, id); });
    // Matched by the pop when a size is accepted; the two must stay paired for the page's manager
    // to come back to the top.
    getManagerStack().push(resolutionManager);
    window->addChild(resolutionManager);

    if (!scrollable || resolutionListView == nullptr) return;
    // The first scroll comes before the scroll callback is attached below, so it does not reach
    // onResolutionListScrolled.
    if (current >= 0 && current < count && resolutionRows[static_cast<size_t>(current)] != nullptr) {
        scrollIntoView(resolutionListView, resolutionRows[static_cast<size_t>(current)], 0);
        resolutionManager->setFocus(current);
    }
    // Attached only to a list that scrolls. Its callback reports container moves, which lets the
    // focus follow a scroll made without the pad.
    attachScrollBar(resolutionListView, window, Vec2(width + kResListScrollBarGap, kResListViewTopLeft.y),
                    Size(kResListScrollBarWidth, kResListViewHeight),
                    [this](cocos2d::Ref*, cocos2d::ui::ScrollView::EventType type) {
                        if (type == cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED) onResolutionListScrolled();
                    });
}

// Handles the window's events by row index. Decide works in two stages: on a row without the focus
// it just moves the focus, on the focused row it checks the size and takes it.
void MenuNodeConfigSteam::onResolutionListInput(EventType type, int id) {
    // The manager pointer is cleared as soon as a size is taken, so an event arriving later ends
    // here.
    if (resolutionManager == nullptr) return;
    const int count = static_cast<int>(resolutionRows.size());
    const bool validRow = id >= 0 && id < count;
    switch (type) {
        case EventType::FocusMoved:
            playMenuSound(kMenuCursorSound);
            // Bringing the row into view moves the container, and onResolutionListScrolled may
            // then choose another row; setting the focus again afterwards makes id hold.
            if (validRow && resolutionListView != nullptr && resolutionRows[static_cast<size_t>(id)] != nullptr) {
                scrollIntoView(resolutionListView, resolutionRows[static_cast<size_t>(id)], 0);
                resolutionManager->setFocus(id);
            }
            break;
        case EventType::Decide: {
            if (id != resolutionManager->getFocus()) {
                // A touch on another row only moves the focus there.
                playMenuSound(kMenuCursorSound);
                const int old = resolutionManager->getFocus();
                // Both fingers are switched here, the old one first. With focus 2 and a touch on
                // row 5, row 2 loses its finger, row 5 gains it, and a second touch on row 5 takes
                // the size.
                if (old >= 0 && old < count) resListShowFinger(resolutionRows[static_cast<size_t>(old)], false);
                resolutionManager->setFocus(id);
                if (validRow) resListShowFinger(resolutionRows[static_cast<size_t>(id)], true);
                break;
            }
            if (validRow) {
                ConfigOptionEntry* modeEntry = resListEntry(pages, kTitleScreenModeRow);
                ConfigOptionEntry* sizeEntry = resListEntry(pages, kTitleResolutionRow);
                // The lists are fetched again instead of kept from opening, so the check goes by
                // what they hold at this moment.
                const std::vector<ResolutionEntry> sorted = getSortedResolutionList();
                const std::vector<ResolutionEntry> fitting = sortResolutionList(getFittingResolutionList());
                const bool borderless = modeEntry != nullptr && modeEntry->getValue && modeEntry->getValue() == kScreenBorderless;
                const int resolutionId = static_cast<size_t>(id) < sorted.size() ? sorted[static_cast<size_t>(id)].id : -1;
                // A refused size leaves the window open with its focus unchanged; the break skips
                // the closing steps and the cursor sound.
                if (!resolutionAllowed(resolutionId, borderless, atOpen.resolution[kScreenBorderless], fitting)) {
                    playMenuSound(kMenuRefuseSound);
                    break;
                }
                getManagerStack().pop();
                // Cleared before the steps below, so that scroll or input events they cause return
                // at once.
                resolutionManager = nullptr;
                if (!pageManagers.empty()) pageManagers.front()->paused = false;
                if (gameWork != nullptr) {
                    const int saved = gameWork->commonData.configData.save();
                    // A failed write is logged and does not stop the choice.
                    if (saved != 0) std::fprintf(stderr, "settings: the settings file was not written (result %d)\n", saved);
                }
                if (sizeEntry != nullptr && sizeEntry->setValue) sizeEntry->setValue(id);
                showCategory(0);
                // The resolution row's focus id is ten times its row number, here 1 * 10 = 10. It
                // is set before moveFinger, so that the finger is placed with the new focus
                // already stored.
                lastPageFocus = kTitleResolutionRow * 10;
                moveFinger();
                if (resolutionWindow != nullptr) resolutionWindow->removeFromParent();
                // The view and the rows were children of the removed window, so the pointers to
                // them are dropped with it. A null resolutionWindow also allows the list to be
                // opened again.
                resolutionWindow = nullptr;
                resolutionListView = nullptr;
                resolutionRows.clear();
            }
            playMenuSound(kMenuCursorSound);
            break;
        }
        case EventType::Cancel:
            playMenuSound(kMenuCursorSound);
            break;
        case EventType::OtherKey: break;
    }
}

// Moves the focus along when the list is scrolled by other means than the pad. It does nothing
// during pad navigation, where the focus leads and the list follows.
void MenuNodeConfigSteam::onResolutionListScrolled() {
    if (resolutionManager == nullptr || resolutionListView == nullptr || padNavigationActive != 0) return;
    const int focus = resolutionManager->getFocus();
    const int count = static_cast<int>(resolutionRows.size());
    if (focus < 0 || focus >= count) return;
    // The vertical result of computeScrollIntoView for row n, handed to followScrolledFocus to
    // judge the rows by. A place without a button reports 0.
    auto offsetOf = [this](int n) {
        CustomButton* row = resolutionRows[static_cast<size_t>(n)];
        return row != nullptr ? computeScrollIntoView(resolutionListView, row, 0).y : 0.0f;
    };
    // The result is used as an index below, so it has to be a row from 0 to count - 1; the same
    // row as before means there is nothing to redraw and no sound.
    const int reached = followScrolledFocus(focus, count, offsetOf);
    if (reached == focus) return;
    playMenuSound(kMenuCursorSound);
    resListShowFinger(resolutionRows[static_cast<size_t>(focus)], false);
    resolutionManager->setFocus(reached);
    resListShowFinger(resolutionRows[static_cast<size_t>(reached)], true);
}

}  // namespace nsMenu
