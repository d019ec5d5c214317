/*
 * Runs the standard settings screen: sheets of option rows turned by a pager, with a reset and a
 * quit button below. The pages hold the rows and their current values, while rowWidgets holds the
 * buttons of just the sheet on show, so a change of sheet rebuilds widgets, focus graph and input
 * manager together. Keys reach onInput through the sheet's manager, and row buttons and arrows
 * have click listeners. Values change through setOptionValue, which calls refreshPage to bring
 * captions, arrows and help text into step. Each dialog puts its own manager over the sheet's and
 * pops it on closing.
 */
#include "menu/settings/MenuNodeConfig.h"

#include <memory>
#include <new>

#include "core/MsgData.h"
#include "core/state/GameWork.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "menu/MenuMessageSlots.h"
#include "menu/settings/ConfigDialogs.h"
#include "menu/settings/ConfigFocusGraph.h"
#include "menu/settings/ConfigMessageSlots.h"
#include "menu/settings/ConfigOptionLists.h"
#include "menu/settings/ConfigReset.h"
#include "menu/settings/ConfigWidgets.h"
#include "menu/settings/keys/ConfigControlsWindows.h"
#include "ui/input/PlatformInputPorts.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/FocusableState.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/ConfigPager.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;
using nsInput::KeyEvent;

// Rows: 211 x 36 row buttons from (4, -66), 60 apart; value buttons beside
// them (two of 120 at x 222 and 350, or one of 189 at x 252 between arrows).
constexpr float kStdCfgRowX = 4.0f;
constexpr float kStdCfgRowTop = -66.0f;
// Row i stands at -66 - 60 * i, so row 0 is at -66 and row 2 at -186.
constexpr float kStdCfgRowPitch = 60.0f;
const Size kStdCfgRowSize(211, 36);
const Size kStdCfgValueSize(120, 36);
constexpr float kStdCfgValueX[2] = {222.0f, 350.0f};
const Size kStdCfgStepperSize(189, 36);
constexpr float kStdCfgStepperX = 252.0f;
// The stepper's arrows flank its value button, level with its middle.
constexpr float kStdCfgArrowY = -18.0f;
const Vec2 kStdCfgArrowPositions[2] = {Vec2(237, kStdCfgArrowY), Vec2(445, kStdCfgArrowY)};
constexpr float kStdCfgCaptionDrop = 12.0f;  // caption tops under the button's top
constexpr float kStdCfgRowCaptionX = 10.0f;
constexpr float kStdCfgFontSize = 12.0f;
// The reset and quit buttons under every sheet (the size of their window
// picture, this one without it), and the note under them.
const Size kStdCfgBottomButtonFallbackSize(98, 34);
const Vec2 kStdCfgResetPosition(127, -238);
const Vec2 kStdCfgQuitPosition(257, -238);
const Vec2 kStdCfgNotePosition(240, -278);
constexpr float kStdCfgNoteFontSize = 11.0f;
constexpr int kStdCfgPagerZ = 99;
const cocos2d::Color3B kStdCfgYellow(255, 255, 0);
const cocos2d::Color3B kStdCfgWhite(255, 255, 255);
// Message lines: the title, the reset caption and question, the quit help.
constexpr int kStdCfgTitleLine = 36;
constexpr int kStdCfgResetLine = 97;
constexpr int kStdCfgResetQuestionLine = 212;
constexpr int kStdCfgQuitHelpLine = 211;
constexpr int kStdCfgQuitLine = 4;           // resolution file
constexpr int kStdCfgQuitQuestionLine = 5;   // resolution file
constexpr int kStdCfgNoteLine = 6;           // resolution file
constexpr int kStdCfgSoundKind = 0;

// Gives an empty text while msgData is null, so the screen can be built without its messages.
std::string stdCfgLine(int slot, int line) { return msgData != nullptr ? msgData->getLine(slot, line) : std::string(); }

// A null colour leaves the caption's colour as it is.
void stdCfgSetCaption(CustomButton* button, const std::string& text, const cocos2d::Color3B* colour) {
    if (button == nullptr) return;
    // Finds the caption by the tag stdCfgValueButton gave it; a button without one is left alone.
    auto* label = dynamic_cast<cocos2d::Label*>(button->getChildByTag(kConfigCaptionTag));
    if (label == nullptr) return;
    label->setString(text);
    if (colour != nullptr) label->setColor(*colour);
}

CustomButton* stdCfgValueButton(cocos2d::Node* parent, const Size& size, float x, const std::string& caption) {
    CustomButton* button = createConfigWindowButton("menu/Win1", size, true);
    if (button == nullptr) return nullptr;
    button->setPosition(Vec2(x, 0));
    if (cocos2d::Label* label = addConfigLabel(button, Vec2(size.width / 2, size.height - kStdCfgCaptionDrop), caption,
                                               Vec2(0.5f, 1), kStdCfgFontSize)) {
        label->setTag(kConfigCaptionTag);
    }
    parent->addChild(button);
    return button;
}

CustomButton* stdCfgBottomButton(cocos2d::Node* parent, const Vec2& position, const std::string& caption) {
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("menu/GWin3");
    // The original size counts any transparent border trimmed off when the atlas was packed.
    const Size size = frame != nullptr ? frame->getOriginalSize() : kStdCfgBottomButtonFallbackSize;
    CustomButton* button = createConfigWindowButton("menu/GWin3", size, true);
    if (button == nullptr) return nullptr;
    button->setPosition(position);
    addConfigLabel(button, Vec2(size.width / 2, size.height / 2), caption, Vec2(0.5f, 0.5f), kStdCfgFontSize);
    parent->addChild(button);
    return button;
}

}  // namespace

// The targets are taken once, here, so gameWork has to exist before the screen is made for its
// options to be read and stored.
MenuNodeConfig::MenuNodeConfig()
    : keyboard(&platformKeyboardPort()), targets(gameConfigTargets()), openSubPage(openStandardControlsWindow) {}

MenuNodeConfig::~MenuNodeConfig() = default;

bool MenuNodeConfig::init() {
    if (!MenuNodeBase::init()) return false;
    capture.padCaptureActive = false;
    capture.keyCaptureActive = false;
    capture.capturedKey = -1;
    buildPages();
    scheduleUpdate();
    return true;
}

void MenuNodeConfig::update(float) {
    // Stands in while gameWork is null, so pollFrom still gets an array of full length.
    static const int32_t kNoAssignments[kConfigPadAssignmentCount] = {};
    const int32_t* assignments = gameWork != nullptr ? gameWork->commonData.configData.padAssignments : kNoAssignments;
    // While a window or dialog is open, the top manager is that one's, and so is the focus passed
    // on.
    nsInput::Manager* top = getManagerStack().top();
    capture.pollFrom(*keyboard, false, currentVirtualController().getReleased(), assignments,
                     top != nullptr ? top->getFocus() : nsInput::kNoFocus);
}

void MenuNodeConfig::buildPages() {
    if (statusBar != nullptr) statusBar->removeFromParent();
    statusBar = nullptr;
    content->removeAllChildren();
    resetButton = stdCfgBottomButton(content, kStdCfgResetPosition, stdCfgLine(kMenuMessages, kStdCfgResetLine));
    quitButton = stdCfgBottomButton(content, kStdCfgQuitPosition, stdCfgLine(kResolutionMessages, kStdCfgQuitLine));
    addConfigLabel(content, kStdCfgNotePosition, stdCfgLine(kResolutionMessages, kStdCfgNoteLine), Vec2(0.5f, 1),
                   kStdCfgNoteFontSize);
    pages = buildStandardConfigPages(msgData, targets);
    // Must come before showFirstPage, as the widgets built there show each row's current value.
    reloadOptionValues(pages);
    // The bar is also needed before the first sheet, whose refreshPage writes the help text into
    // it.
    statusBar = StatusBar::create(
        stdCfgLine(kMenuMessages, kStdCfgTitleLine), false,
        [this](cocos2d::Node*) {
            playMenuSound(kStdCfgSoundKind);
            // The Cancel key reports 0 as well; the bar's other button reports 1.
            report(0);
        },
        [this](cocos2d::Node*) {
            playMenuSound(kStdCfgSoundKind);
            report(1);
        },
        false);
    if (statusBar != nullptr) content->addChild(statusBar);
    showFirstPage();
}

void MenuNodeConfig::showFirstPage() {
    // Until autorelease takes it over, the pager is owned here, so one whose init fails has to be
    // deleted by hand.
    pager = new (std::nothrow) ConfigPager();
    if (pager != nullptr && !pager->init(content, static_cast<int>(pages.size()))) {
        delete pager;
        pager = nullptr;
    }
    if (pager != nullptr) {
        pager->autorelease();
        pager->pageFactory = [this](int index) { return changePage(index); };
        content->addChild(pager, kStdCfgPagerZ);
    }
    currentPage = 0;
    cocos2d::Node* node = buildPageNode(0);
    // Without a pager the first sheet goes straight into content and can still be used.
    cocos2d::Node* host = pager != nullptr ? static_cast<cocos2d::Node*>(pager) : content;
    // A sheet the pager already holds is taken out first, so that two never lie over each other.
    if (pager != nullptr && pager->currentPage != nullptr) pager->currentPage->removeFromParent();
    if (node != nullptr) host->addChild(node);
    if (pager != nullptr) pager->currentPage = node;
}

cocos2d::Node* MenuNodeConfig::changePage(int index) {
    playMenuSound(kStdCfgSoundKind);
    // The manager on top is taken to be the old sheet's, so no dialog or window may be open here.
    // It has to go before buildPageNode pushes the new one.
    if (nsInput::Manager* top = getManagerStack().top()) {
        top->setFocus(-1);
        getManagerStack().pop();
    }
    // Cleared because buildFocusGraph leaves it unset when no manager can be made; its users test
    // it for null.
    pageManager = nullptr;
    // Set before the build, since refreshPage touches the widgets only when its page is
    // currentPage.
    currentPage = wrapConfigPage(index, static_cast<int>(pages.size()));
    cocos2d::Node* node = buildPageNode(currentPage);
    lockInput(statusBar, kPageLockSeconds);
    return node;
}

cocos2d::Node* MenuNodeConfig::buildPageNode(int page) {
    cocos2d::Node* node = cocos2d::Node::create();
    if (node == nullptr) return nullptr;
    // The widgets come first because the focus graph refers to them, and the refresh last because
    // it sets their state.
    buildRowWidgets(page, node);
    buildFocusGraph(page, node);
    // Matches no row, so the refresh below writes row 0's help text even if the last sheet also
    // ended on row 0.
    describedRow = -1;
    refreshPage(page, 0);
    return node;
}

void MenuNodeConfig::buildRowWidgets(int page, cocos2d::Node* node) {
    // The old entries point at the previous sheet's widgets and must not be used for the new one.
    rowWidgets.clear();
    const auto& rows = pages[static_cast<size_t>(page)];
    for (size_t i = 0; i < rows.size(); ++i) {
        const ConfigOptionRow& row = rows[i];
        RowWidgets widgets;
        auto* rowNode = cocos2d::Node::create();
        rowNode->setContentSize(kStdCfgRowSize);
        rowNode->setPosition(Vec2(kStdCfgRowX, kStdCfgRowTop - kStdCfgRowPitch * static_cast<float>(i)));
        node->addChild(rowNode);
        // Made without a focus cursor, since a click passes the focus on to a value button.
        widgets.rowButton = createConfigWindowButton("menu/Win1", kStdCfgRowSize, false);
        if (widgets.rowButton != nullptr) {
            addConfigLabel(widgets.rowButton, Vec2(kStdCfgRowCaptionX, kStdCfgRowSize.height - kStdCfgCaptionDrop),
                           row.label, Vec2(0, 1), kStdCfgFontSize);
            rowNode->addChild(widgets.rowButton);
        }
        // A row with fewer than two values gets an empty caption instead of a read past the end.
        auto caption = [&row](size_t k) { return k < row.values.size() ? row.values[k] : std::string(); };
        if (row.kind == RowKind::Stepper) {
            widgets.values[0] = stdCfgValueButton(rowNode, kStdCfgStepperSize, kStdCfgStepperX, std::string());
            // The colour is set once here, because refreshPage passes none for a stepper's
            // caption.
            stdCfgSetCaption(widgets.values[0], std::string(), &kStdCfgYellow);
            for (int a = 0; a < 2; ++a) {
                // Both are the left arrow; the right one is turned half round
                // (not mirrored as well, which would point it left again).
                CustomButton* arrow = createConfigArrowButton(false);
                if (arrow == nullptr) continue;
                // 270 + 180 makes 450 degrees, the same as 90, which turns the up arrow to the
                // right.
                if (a == 1) arrow->setRotation(arrow->getRotation() + 180.0f);
                const Size size = arrow->getContentSize();
                arrow->setContentSize(Size(size.height, size.width));
                // The picture stays in the middle of the turned box, so that
                // the arrow turns about itself and stands where it is put.
                for (cocos2d::Node* picture : {arrow->normalNode, arrow->pressedNode}) {
                    if (picture == nullptr) continue;
                    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
                    // size is still the box before the swap: 47 by 23 has become 23 by 47, with
                    // its middle at (11.5, 23.5).
                    picture->setPosition(Vec2(size.height / 2, size.width / 2));
                }
                arrow->setPosition(kStdCfgArrowPositions[a]);
                rowNode->addChild(arrow);
                widgets.arrows[static_cast<size_t>(a)] = arrow;
            }
        } else {
            // SubPage rows come here too. Their captions stay as set now, for refreshPage rewrites
            // only those of Buttons and Stepper rows.
            for (size_t k = 0; k < 2; ++k) {
                widgets.values[k] = stdCfgValueButton(rowNode, kStdCfgValueSize, kStdCfgValueX[k], caption(k));
            }
        }
        // Added even when some of its widgets are null, so that rowWidgets[i] keeps matching
        // rows[i].
        rowWidgets.push_back(widgets);
    }
}

void MenuNodeConfig::buildFocusGraph(int page, cocos2d::Node* node) {
    auto& rows = pages[static_cast<size_t>(page)];
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    for (size_t r = 0; r < rowWidgets.size(); ++r) {
        const RowWidgets& w = rowWidgets[r];
        const int row = static_cast<int>(r);
        // The place in this array is the widget's slot in its focus id: 0 is the row button, 1 and
        // 2 are the values. A stepper has its value at 1 and its arrows at 2 and 3.
        CustomButton* widgets[4] = {w.rowButton, w.values[0], w.values[1], nullptr};
        if (rows[r].kind == RowKind::Stepper) {
            widgets[2] = w.arrows[0];
            widgets[3] = w.arrows[1];
        }
        for (int k = 0; k < kConfigWidgetsPerRow; ++k) {
            if (widgets[k] == nullptr) continue;
            auto state = std::make_unique<FocusableState>(widgets[k]);
            // Arrows take touches but not the focus; the Left and Right keys step the value in
            // onInput instead.
            if (rows[r].kind == RowKind::Stepper && k >= 2) state->focusable = false;
            (*states)[configFocusId(row, k)] = std::move(state);
        }
        for (int id : configRowEntryIds(rows, row)) {
            // An id whose widget could not be made has no state and is passed over.
            auto it = states->find(id);
            if (it == states->end()) continue;
            for (ConfigFocusKey key : {ConfigFocusKey::Up, ConfigFocusKey::Down, ConfigFocusKey::Left, ConfigFocusKey::Right}) {
                if (configFocusTarget(rows, id, key) < 0) continue;
                // The target is worked out again whenever the transition asks, so it follows the
                // rows' values at that moment, not those at build time.
                it->second->addTransition(std::make_unique<nsStateMachine::TransBranch>(
                    nsInput::keyOf(static_cast<KeyEvent>(key)),
                    [this, page, id, key]() { return configFocusTarget(pages[static_cast<size_t>(page)], id, key); }));
            }
        }
    }
    linkFocusStates(*states, {resetButton, quitButton}, kConfigResetButtonId, KeyEvent::Left, KeyEvent::Right, false);
    // linkFocusStates was given just Left and Right, so the way up to the rows is added here.
    for (int id : {kConfigResetButtonId, kConfigQuitButtonId}) {
        auto it = states->find(id);
        if (it == states->end()) continue;
        it->second->focusable = false;
        if (configFocusTarget(rows, id, ConfigFocusKey::Up) < 0) continue;
        it->second->addTransition(std::make_unique<nsStateMachine::TransBranch>(
            nsInput::keyOf(KeyEvent::Up),
            [this, page, id]() { return configFocusTarget(pages[static_cast<size_t>(page)], id, ConfigFocusKey::Up); }));
    }

    nsInput::Manager* manager = nsInput::Manager::create();
    if (manager == nullptr) return;
    // The container is given away here, so its states and transitions have to be complete by now.
    manager->setStates(std::move(states));
    manager->alwaysShowFocus = true;
    // Set before the callback is in place, so the first focus does not run onInput, which would
    // play a sound and might store a value.
    manager->setFocus(configFirstFocus(rows));
    manager->setCallback([this](EventType type, int id) { onInput(type, id); });
    getManagerStack().push(manager);
    // The sheet's node holds the manager as a child, so it leaves together with the sheet.
    node->addChild(manager);
    pageManager = manager;

    // Value buttons get no listener, as the manager's events in onInput serve them.
    for (size_t r = 0; r < rowWidgets.size(); ++r) {
        const int row = static_cast<int>(r);
        if (CustomButton* button = rowWidgets[r].rowButton) {
            button->addClickEventListener([this, row](cocos2d::Ref*) { onRowButtonClicked(row); });
        }
        if (rows[r].kind != RowKind::Stepper) continue;
        for (int a = 0; a < 2; ++a) {
            if (CustomButton* arrow = rowWidgets[r].arrows[static_cast<size_t>(a)]) {
                arrow->addClickEventListener([this, row, a](cocos2d::Ref*) { onArrowClicked(row, a); });
            }
        }
    }
}

void MenuNodeConfig::onInput(EventType type, int id) {
    auto& rows = pages[static_cast<size_t>(currentPage)];
    // An id below the bottom buttons can still lie past this sheet's last row, so the row is
    // checked before it indexes rows.
    const bool rowId = id >= 0 && id < kConfigBottomButtonIds && static_cast<size_t>(id / kConfigWidgetsPerRow) < rows.size();
    const int r = rowId ? id / kConfigWidgetsPerRow : -1;
    const int k = rowId ? id % kConfigWidgetsPerRow : -1;
    switch (type) {
        case EventType::Decide:
            if (id == kConfigResetButtonId || id == kConfigQuitButtonId) {
                playMenuSound(kStdCfgSoundKind);
                // Paused at once, so the sheet takes no more input in the frame before the dialog
                // opens.
                if (pageManager != nullptr) pageManager->paused = true;
                // Waiting a frame means the dialog's manager is not pushed while the sheet's is
                // still inside its own callback.
                runNextFrame(this, [this, id]() {
                    if (id == kConfigResetButtonId) openResetDialog();
                    else openQuitDialog();
                });
            } else if (rowId && pageManager != nullptr && id == pageManager->getFocus()) {
                // Deciding on the widget that already has the focus changes no value; it matters
                // only for a SubPage row.
                playMenuSound(kStdCfgSoundKind);
                if (rows[static_cast<size_t>(r)].kind == RowKind::SubPage && openSubPage) {
                    // The sheet stays paused under the window; resumeInput of a standard
                    // ConfigWindowHost lifts this.
                    pageManager->paused = true;
                    // The row's current value says which of its two buttons was chosen, as moving
                    // the focus onto one stores it.
                    openSubPage(this, rows[static_cast<size_t>(r)].current);
                }
            } else if (rowId) {
                playMenuSound(kStdCfgSoundKind);
                // Slot 1 is value 0 and slot 2 is value 1, hence k - 1. A stepper's slots are not
                // value indexes, so it is left out.
                if (rows[static_cast<size_t>(r)].kind != RowKind::Stepper) setOptionValue(currentPage, r, k - 1);
                // setOptionValue refreshes only when it succeeds, so this covers a row whose value
                // was not taken.
                refreshPage(currentPage, r);
            }
            break;
        case EventType::FocusMoved:
            playMenuSound(kStdCfgSoundKind);
            if (id == kConfigResetButtonId || id == kConfigQuitButtonId) {
                // A button id matches no row, so no row is drawn as focused; the quit id also
                // brings up its help text.
                refreshPage(currentPage, id);
            } else if (rowId) {
                // Moving onto a value button selects that value.
                if (rows[static_cast<size_t>(r)].kind != RowKind::Stepper) setOptionValue(currentPage, r, k - 1);
                refreshPage(currentPage, r);
            }
            break;
        case EventType::Cancel:
            playMenuSound(kStdCfgSoundKind);
            report(0);
            break;
        case EventType::OtherKey: {
            // For OtherKey the id is a key and not a widget, so the row has to come from the
            // focus.
            const int focus = pageManager != nullptr ? pageManager->getFocus() : -1;
            // A focus of -1 also divides to row 0, which is why the test below asks for focus >= 0
            // as well.
            const int row = focus / kConfigWidgetsPerRow;
            const bool step = id == static_cast<int>(KeyEvent::Left) || id == static_cast<int>(KeyEvent::Right);
            if (step && focus >= 0 && focus < kConfigBottomButtonIds && static_cast<size_t>(row) < rows.size() &&
                rows[static_cast<size_t>(row)].kind == RowKind::Stepper) {
                const int delta = id == static_cast<int>(KeyEvent::Left) ? -1 : 1;
                if (setOptionValue(currentPage, row, rows[static_cast<size_t>(row)].current + delta)) {
                    playMenuSound(kStdCfgSoundKind);
                }
            }
            break;
        }
    }
    // The pager comes last because it may turn the sheet, which replaces rowWidgets and the
    // manager used above.
    if (pager != nullptr) pager->onKey(type, id);
}

void MenuNodeConfig::onRowButtonClicked(int row) {
    playMenuSound(kStdCfgSoundKind);
    const ConfigOptionRow& r = pages[static_cast<size_t>(currentPage)][static_cast<size_t>(row)];
    if (pageManager != nullptr) {
        // A Buttons row with current 1 gets the focus on slot 2, its chosen value; other kinds get
        // slot 1.
        pageManager->setFocus(configFocusId(row, 1 + (r.kind == RowKind::Buttons ? r.current : 0)));
        pageManager->touching = false;
    }
    refreshPage(currentPage, row);
}

void MenuNodeConfig::onArrowClicked(int row, int arrow) {
    playMenuSound(kStdCfgSoundKind);
    if (pageManager != nullptr) {
        // Slot 1 is the stepper's value button; the arrows cannot hold the focus.
        pageManager->setFocus(configFocusId(row, 1));
        pageManager->touching = false;
    }
    const ConfigOptionRow& r = pages[static_cast<size_t>(currentPage)][static_cast<size_t>(row)];
    // Arrow 0 gives 2 * 0 - 1 = -1 and arrow 1 gives 2 * 1 - 1 = 1.
    setOptionValue(currentPage, row, r.current + 2 * arrow - 1);
}

// Returns true, after a refresh, only when the value was taken; a page or row out of range gives
// false.
bool MenuNodeConfig::setOptionValue(int page, int row, int index) {
    if (page < 0 || static_cast<size_t>(page) >= pages.size()) return false;
    auto& rows = pages[static_cast<size_t>(page)];
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return false;
    // The prefix is needed because this method hides the free function of the same name.
    if (!nsMenu::setOptionValue(rows[static_cast<size_t>(row)], index)) return false;
    refreshPage(page, row);
    return true;
}

void MenuNodeConfig::refreshPage(int page, int focusedRow) {
    if (page < 0 || static_cast<size_t>(page) >= pages.size()) return;
    const auto& rows = pages[static_cast<size_t>(page)];
    // Widgets exist for the sheet on show alone; for another page just the help text is handled.
    if (page == currentPage) {
        for (size_t j = 0; j < rowWidgets.size() && j < rows.size(); ++j) {
            const RowWidgets& w = rowWidgets[j];
            const ConfigOptionRow& row = rows[j];
            const bool focused = static_cast<int>(j) == focusedRow;
            if (w.rowButton != nullptr) w.rowButton->setEnabled(!focused);
            if (row.kind == RowKind::Buttons) {
                for (size_t k = 0; k < 2; ++k) {
                    const bool chosen = static_cast<int>(k) == row.current;
                    // In the focused row the chosen value is disabled and the other stays enabled,
                    // so a click there means a change.
                    if (w.values[k] != nullptr) w.values[k]->setEnabled(!(focused && chosen));
                    stdCfgSetCaption(w.values[k], k < row.values.size() ? row.values[k] : std::string(),
                                     chosen ? &kStdCfgYellow : &kStdCfgWhite);
                }
            } else if (row.kind == RowKind::Stepper) {
                if (w.values[0] != nullptr) w.values[0]->setEnabled(!focused);
                const bool inRange = row.current >= 0 && static_cast<size_t>(row.current) < row.values.size();
                stdCfgSetCaption(w.values[0], inRange ? row.values[static_cast<size_t>(row.current)] : std::string(),
                                 nullptr);
                // With 3 values, current 0 enables the right arrow, 1 both and 2 the left. The
                // cast makes the limit -1 for an empty list, where an unsigned size would wrap
                // round.
                const bool enabled[2] = {row.current > 0, row.current < static_cast<int>(row.values.size()) - 1};
                for (size_t a = 0; a < 2; ++a) {
                    if (w.arrows[a] == nullptr) continue;
                    w.arrows[a]->setEnabled(enabled[a]);
                    w.arrows[a]->setVisible(enabled[a] && focused);
                }
            }
        }
    }
    // A refresh that keeps the same focused row leaves the help text alone.
    if (focusedRow == describedRow) return;
    describedRow = focusedRow;
    // Stays empty for an id that is neither a row nor the quit button, such as the reset button or
    // -1, and so clears the old text.
    std::string text;
    if (focusedRow >= 0 && static_cast<size_t>(focusedRow) < rows.size()) {
        text = rows[static_cast<size_t>(focusedRow)].description;
    } else if (focusedRow == kConfigQuitButtonId) {
        text = stdCfgLine(kMenuMessages, kStdCfgQuitHelpLine);
    }
    if (statusBar != nullptr) statusBar->setMessage(text, false);
}

void MenuNodeConfig::resetToDefaults() {
    resetConfigToDefaults(targets);
    if (statusBar != nullptr) statusBar->refreshButtonGlyphs();
    // The reset writes to the targets, so the rows have to load their values again before they are
    // drawn.
    reloadOptionValues(pages);
    const int focus = pageManager != nullptr ? pageManager->getFocus() : -1;
    // A focus on a bottom button, or none, becomes -1, which marks no row.
    refreshPage(currentPage, focus >= 0 && focus < kConfigBottomButtonIds ? focus / kConfigWidgetsPerRow : -1);
}

void MenuNodeConfig::openResetDialog() {
    ConfigDialog d = createConfigYesNoDialog(stdCfgLine(kMenuMessages, kStdCfgResetQuestionLine), false,
                                             [this](bool yes) { closeResetDialog(yes); });
    if (d.node == nullptr) {
        // onInput paused the sheet before this call, so the pause has to be lifted when no dialog
        // appears.
        if (pageManager != nullptr) pageManager->paused = false;
        return;
    }
    dialog = d.node;
    addChild(dialog, kConfigDialogZ);
    // Goes on top of the sheet's manager; closeResetDialog pops it again.
    getManagerStack().push(d.manager);
}

void MenuNodeConfig::openQuitDialog() {
    if (statusBar != nullptr) {
        // Switched off before the dialog is made, so a failure has to switch the bar on again.
        statusBar->setButtonsEnabled(false);
        for (CustomButton* b : {statusBar->returnButton, statusBar->closeButton}) {
            if (b != nullptr) b->setEnabled(false);
        }
    }
    ConfigDialog d = createConfigYesNoDialog(stdCfgLine(kResolutionMessages, kStdCfgQuitQuestionLine), true,
                                             [this](bool yes) { closeQuitDialog(yes); });
    if (d.node == nullptr) {
        // Called here for its second half, which gives the status bar its buttons back.
        closeDialog();
        if (pageManager != nullptr) pageManager->paused = false;
        return;
    }
    dialog = d.node;
    addChild(dialog, kConfigDialogZ);
    getManagerStack().push(d.manager);
}

void MenuNodeConfig::closeResetDialog(bool yes) {
    if (yes) {
        resetToDefaults();
        // Without a manager the reset id stands in and leads to the branch that marks no row, so
        // setFocus below is reached only with a real manager.
        const int f = pageManager != nullptr ? pageManager->getFocus() : kConfigResetButtonId;
        if (f >= 0 && f < kConfigBottomButtonIds) {
            const int r = f / kConfigWidgetsPerRow;
            const auto& rows = pages[static_cast<size_t>(currentPage)];
            if (static_cast<size_t>(r) < rows.size()) {
                const ConfigOptionRow& row = rows[static_cast<size_t>(r)];
                // The focus follows the value back to its default button.
                if (row.kind == RowKind::Buttons && row.current != f % kConfigWidgetsPerRow - 1) {
                    // With the focus on slot 2 and a default of value 0, 0 differs from 2 - 1 and
                    // the focus goes to slot 1.
                    pageManager->setFocus(configFocusId(r, row.current + 1));
                }
            }
            refreshPage(currentPage, r);
        } else {
            refreshPage(currentPage, -1);
        }
    }
    // Popped first, so the dialog's manager has left the stack by the time its node is removed.
    getManagerStack().pop();
    closeDialog();
}

void MenuNodeConfig::closeQuitDialog(bool yes) {
    if (yes) {
        // Neither the dialog nor its manager is taken down on this path.
        endProgram();
        return;
    }
    getManagerStack().pop();
    closeDialog();
}

// Shared by both dialogs and leaves the manager stack to its callers. The bar's buttons are turned
// on in either case, though only the quit dialog turns them off.
void MenuNodeConfig::closeDialog() {
    if (dialog != nullptr) dialog->removeFromParent();
    dialog = nullptr;
    if (statusBar == nullptr) return;
    statusBar->setButtonsEnabled(true);
    for (CustomButton* b : {statusBar->returnButton, statusBar->closeButton}) {
        if (b != nullptr) b->setEnabled(true);
    }
}

// A result is dropped when no callback is set.
void MenuNodeConfig::report(int result) {
    if (resultCallback) resultCallback(result);
}

}  // namespace nsMenu
