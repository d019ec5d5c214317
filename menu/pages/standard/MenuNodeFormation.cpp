/*
 * Builds the party page, where two members trade places, and turns focus events into selections
 * and exchanges. setup prepares the combination lists, the starting cursors and two lasting nodes,
 * then buildContent fills panelNode with the members, their entries and a focus manager. Events
 * from that manager reach onManagerEvent, which moves the cursors, marks a first pick in selection
 * or calls exchange with the second. An exchange changes the shared party data and rebuilds
 * panelNode on the next frame. Active entries use their index as focus id and reserve entries add
 * kFirstReserveId, so ids, buttons and entries must stay in step.
 */
#include "menu/pages/standard/MenuNodeFormation.h"

#include <algorithm>
#include <memory>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuSoundKinds.h"
#include "menu/pages/ItemPageKit.h"
#include "sound/game/SoundPort.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelButtons.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using nsFormation::kFirstReserveId;
using nsInput::EventType;
using nsInput::KeyEvent;

constexpr int kFormationTitleLine = 37;
constexpr int kFormationHelpLine = 149;
constexpr int kFormationHeaderLine = 131;
// The first effect channel: the page silences it when it opens.
constexpr int kFormationEffectChannel = 1;
// Stands in for an empty active slot in the trio handed to the combination rules.
constexpr int kFormationEmptyMember = 128;

// Standard layout.
const Rect kFormationSeparators[] = {Rect(154, -94, 130, 3),  Rect(154, -157, 130, 3), Rect(154, -220, 130, 3),
                                     Rect(292, -108, 188, 3), Rect(292, -166, 188, 3), Rect(292, -224, 188, 3),
                                     Rect(287, -38, 3, 247)};
const Vec2 kFormationHeaderAt(302, -38);
constexpr float kFormationReserveX = 161.0f;
constexpr float kFormationReserveTop = -48.0f;
constexpr float kFormationReservePitch = 62.0f;
const Size kFormationReserveButton(131, 58);
constexpr float kFormationReserveButtonX = 154.0f;
constexpr float kFormationReserveButtonTop = -36.0f;
// The exchange marker: reserve at (154, 584 - 62 id), active at
// (0, -34 - 84 id).
constexpr float kFormationMarkerReserveBase = 584.0f;
const Size kFormationMarkerActive(149, 83);
constexpr float kFormationMarkerActiveTop = -34.0f;
constexpr float kFormationMarkerActivePitch = 84.0f;
// Combination i at (296, -58 - 58 i); member k's icon at (0, -16 k), the
// names from (24, 0), 12 apart.
const Vec2 kFormationComboAt(296, -58);
constexpr float kFormationComboPitch = 58.0f;
constexpr float kFormationIconPitch = 16.0f;
const Vec2 kFormationClassicIconAt(8, -8);
const Vec2 kFormationNamesAt(24, 0);
const Vec2 kFormationClassicNamesAt(27, -8);
constexpr float kFormationNamePitch = 12.0f;
constexpr float kFormationFontSize = 12.0f;

const cocos2d::Color3B kFormationGrey(128, 128, 128);

}  // namespace

// Stops before any node is made when the base fails or there is no gameWork, since nearly
// everything below reads its party data. The tech list is refreshed before the combination lists
// are built from the same data, and the cursors are found before buildContent, which takes
// activeCursor as its start focus.
bool MenuNodeFormation::setup(bool withClose) {
    if (!MenuNodeBase::init() || gameWork == nullptr) return false;
    CommonData& common = gameWork->commonData;
    common.refreshTechList();
    nsFormation::buildComboLists(common, isPartyReserveUnlocked(), comboLists);
    stopPortChannel(kFormationEffectChannel);
    findInitialCursors();
    panelNode = cocos2d::Node::create();
    content->addChild(panelNode);
    previewNode = cocos2d::Node::create();
    content->addChild(previewNode);
    buildContent(activeCursor);
    StatusBar::Callback onClose;
    if (withClose) {
        onClose = [this](cocos2d::Node*) {
            playMenuSound(kMenuCursorSound);
            report(1);
        };
    }
    statusBar = StatusBar::create(
        menuLine(kFormationTitleLine), false,
        [this](cocos2d::Node*) {
            playMenuSound(kMenuCursorSound);
            cancel();
        },
        onClose, isClassic());
    // The bar hangs on content rather than panelNode, so it survives the removeAllChildren that
    // starts each rebuild.
    if (statusBar != nullptr) {
        content->addChild(statusBar);
        statusBar->setMessage(menuLine(kFormationHelpLine), false);
    }
    return true;
}

// Cancelling with nothing selected sends 0 and the Close action sends 1. Without a callback the
// result is dropped.
void MenuNodeFormation::report(int result) {
    if (resultCallback) resultCallback(result);
}

// Puts each cursor on the first member that is not fixed: with active members fixed, fixed, free,
// activeCursor becomes 2. If all are fixed or the column is empty the cursor stays 0, and
// buildFocusGraph then finds a fixed entry under activeCursor and locks the page.
void MenuNodeFormation::findInitialCursors() {
    activeCursor = 0;
    reserveCursor = 0;
    const int active = getActivePartyCount();
    for (int n = 0; n < active; ++n) {
        if (!nsFormation::isFixedMember(gameWork->commonData, getActiveMemberAt(n))) {
            activeCursor = n;
            break;
        }
    }
    const int reserve = getReservePartyCount();
    for (int n = 0; n < reserve; ++n) {
        if (!nsFormation::isFixedMember(gameWork->commonData, getReserveMemberAt(n))) {
            reserveCursor = n;
            break;
        }
    }
}

void MenuNodeFormation::collectEntries() {
    activeEntries.clear();
    reserveEntries.clear();
    const CommonData& common = gameWork->commonData;
    for (int n = 0; n < getActivePartyCount(); ++n) {
        const int c = getActiveMemberAt(n);
        activeEntries.push_back({c, 1, static_cast<uint8_t>(nsFormation::isFixedMember(common, c))});
    }
    for (int n = 0; n < getReservePartyCount(); ++n) {
        const int c = getReserveMemberAt(n);
        reserveEntries.push_back({c, 0, static_cast<uint8_t>(nsFormation::isFixedMember(common, c))});
    }
}

// Removing the children also releases the old marker and manager, so both pointers are cleared
// before anything can use them. collectEntries has to run before buildFocusGraph, which makes one
// button per entry, and addMembers before it too, because the graph step greys the cells.
void MenuNodeFormation::buildContent(int cursorId) {
    panelNode->removeAllChildren();
    selection = -1;
    selectionMarker = nullptr;
    manager = nullptr;
    addHeader();
    refreshComboPreview();
    addMembers();
    cursor = cursorId;
    showCursorAnimation(cursorId);
    collectEntries();
    buildFocusGraph(cursorId);
}

void MenuNodeFormation::addHeader() {
    for (const Rect& area : kFormationSeparators) {
        if (cocos2d::Node* line = createSeparator(area)) panelNode->addChild(line);
    }
    if (cocos2d::Label* header =
            createShadowLabel(kFormationHeaderAt, menuText(kFormationHeaderLine), Vec2(0, 1), kFormationFontSize)) {
        panelNode->addChild(header);
    }
}

// Only borrows the rows: the column owns them, and the pointers last until the next rebuild clears
// panelNode. A null column leaves the list empty rather than holding rows from the previous build.
void MenuNodeFormation::takeActiveCells(cocos2d::Node* column) {
    activeCells.clear();
    if (column == nullptr) return;
    panelNode->addChild(column);
    for (cocos2d::Node* row : column->getChildren()) activeCells.push_back(row);
}

void MenuNodeFormation::addMembers() {
    takeActiveCells(createPartyStatusColumn());
    reserveCells.clear();
    if (!isPartyReserveUnlocked()) return;
    for (int n = 0; n < getReservePartyCount(); ++n) {
        cocos2d::Layer* cell = createSubCharaCell(getReserveMemberAt(n), false);
        if (cell != nullptr) {
            cell->setPosition(Vec2(kFormationReserveX, kFormationReserveTop - kFormationReservePitch * static_cast<float>(n)));
            panelNode->addChild(cell);
        }
        // A null cell is stored as well, so that reserveCells[n] still belongs to
        // reserveEntries[n] when the greying step pairs them by index.
        reserveCells.push_back(cell);
    }
}

CustomButton* MenuNodeFormation::createActiveButton(int n) { return createStatusRowButton(n); }

// The empty layout only gives the button its size; the visible panel is the cell addMembers
// placed. Tops follow the same pitch of 62 as the cells, so button 1 sits at -36 - 62 = -98.
CustomButton* MenuNodeFormation::createReserveButton(int n) {
    auto* normal = cocos2d::ui::Layout::create();
    normal->setContentSize(kFormationReserveButton);
    CustomButton* button = CustomButton::create(normal, nullptr, nullptr);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(Vec2(0, 1));
    button->setPosition(
        Vec2(kFormationReserveButtonX, kFormationReserveButtonTop - kFormationReservePitch * static_cast<float>(n)));
    if (cocos2d::ui::Scale9Sprite* highlight = createFocusCursor(kFormationReserveButton)) {
        highlight->setAnchorPoint(Vec2(0, 0));
        button->setFocusHighlight(highlight);
    }
    return button;
}

// Turns the entries into buttons, focus states and a running manager. A button that could not be
// made stays in its list as null, which keeps index n equal to entry n and is why each use tests
// for null.
void MenuNodeFormation::buildFocusGraph(int cursorId) {
    activeButtons.clear();
    reserveButtons.clear();
    for (int n = 0; n < static_cast<int>(activeEntries.size()); ++n) activeButtons.push_back(createActiveButton(n));
    for (int n = 0; n < static_cast<int>(reserveEntries.size()); ++n) reserveButtons.push_back(createReserveButton(n));
    for (CustomButton* button : activeButtons) {
        if (button != nullptr) panelNode->addChild(button);
    }
    for (CustomButton* button : reserveButtons) {
        if (button != nullptr) panelNode->addChild(button);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkFocusStates(*states, activeButtons, 0, KeyEvent::Up, KeyEvent::Down, false);
    linkFocusStates(*states, reserveButtons, kFirstReserveId, KeyEvent::Up, KeyEvent::Down, false);
    // A fixed member's state stays in the graph but is marked to be skipped, so the ids of the
    // members after it do not shift.
    auto markFixed = [&](const std::vector<Entry>& entries, const std::vector<CustomButton*>& buttons, int firstId) {
        for (size_t n = 0; n < entries.size(); ++n) {
            if (!entries[n].fixed) continue;
            auto it = states->find(firstId + static_cast<int>(n));
            if (it != states->end()) it->second->skip = true;
            if (buttons[n] != nullptr) buttons[n]->setEnabled(false);
        }
    };
    markFixed(activeEntries, activeButtons, 0);
    markFixed(reserveEntries, reserveButtons, kFirstReserveId);
    // Column moves land on the entry focused last in the other column.
    for (auto& [id, state] : *states) {
        // The target is worked out when the key is pressed, not now, because the cursors change
        // with every move. Going Right from active 1 to reserve 2 and then Left returns to active
        // 1. A column gets no branch towards an empty one, where no state would exist to land on.
        if (id < kFirstReserveId && !reserveEntries.empty()) {
            state->addTransition(std::make_unique<nsStateMachine::TransBranch>(
                nsInput::keyOf(KeyEvent::Right), [this]() { return kFirstReserveId + reserveCursor; }));
        } else if (id >= kFirstReserveId && !activeEntries.empty()) {
            state->addTransition(std::make_unique<nsStateMachine::TransBranch>(nsInput::keyOf(KeyEvent::Left),
                                                                              [this]() { return activeCursor; }));
        }
    }
    locked = activeCursor < static_cast<int>(activeEntries.size()) &&
             activeEntries[static_cast<size_t>(activeCursor)].fixed != 0;
    int start = cursorId;
    // The locked state is added after the loop above, so it receives no Left or Right branch; its
    // id is above kFirstReserveId and it would otherwise be treated as a reserve entry. It must
    // also go in before the states are moved into the manager.
    if (locked) {
        nsStateMachine::makeState((*states)[kLockedStateId]);
        start = kLockedStateId;
    }
    manager = nsInput::Manager::create();
    manager->setStates(std::move(states));
    manager->setFocus(start);
    manager->setCallback([this](EventType type, int id) { onManagerEvent(type, id); });
    // exchange pops this entry again before its rebuild pushes a new manager, which keeps the
    // stack from growing with each exchange.
    getManagerStack().push(manager);
    panelNode->addChild(manager);
    // Fixed members' cells and the rows of empty active slots show grey.
    auto grey = [](cocos2d::Node* cell) {
        if (cell == nullptr) return;
        // In cocos2d a node passes its colour to its children only when cascading is enabled on
        // it, so the flag is set through the whole cell before the tint.
        forEachNodeRecursive(cell, [](cocos2d::Node* node) { node->setCascadeColorEnabled(true); });
        cell->setColor(kFormationGrey);
    };
    // There can be more rows than members: with two active members, row 2 has no entry and is
    // greyed by the first test, which also guards the index in the second.
    for (size_t n = 0; n < activeCells.size(); ++n) {
        if (n >= activeEntries.size() || activeEntries[n].fixed) grey(activeCells[n]);
    }
    for (size_t n = 0; n < reserveCells.size() && n < reserveEntries.size(); ++n) {
        if (reserveEntries[n].fixed) grey(reserveCells[n]);
    }
}

// Remembers the focused entry per column for the Left and Right moves; id kFirstReserveId + 2 sets
// reserveCursor to 2 and leaves activeCursor alone. Decide depends on selection: -1 picks the
// entry, the same id takes the pick back, and a different id exchanges the two. On a locked page
// Decide only plays the refusal sound, while Cancel still works.
void MenuNodeFormation::onManagerEvent(EventType type, int id) {
    switch (type) {
    case EventType::FocusMoved:
        playMenuSound(kMenuCursorSound);
        if (id >= kFirstReserveId) {
            reserveCursor = id - kFirstReserveId;
        } else {
            activeCursor = id;
        }
        if (isClassic()) {
            showCursorAnimation(id);
            cursor = id;
            if (selection >= 0) refreshComboPreview();
        }
        break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        cancel();
        break;
    case EventType::Decide:
        if (locked) {
            playMenuSound(kMenuRefuseSound);
            break;
        }
        playMenuSound(kMenuCursorSound);
        if (selection < 0) {
            select(id);
        } else if (selection == id) {
            dropSelection();
            if (isClassic()) showCursorAnimation(cursor);
        } else {
            exchange(selection, id);
        }
        break;
    default: break;
    }
}

void MenuNodeFormation::dropSelection() {
    if (selectionMarker != nullptr) selectionMarker->removeFromParent();
    selectionMarker = nullptr;
    selection = -1;
}

// Works in two stages: the first call with a pick pending only drops the pick, and the page
// reports its result once nothing is selected. The status bar action and the manager's Cancel
// event share this path.
void MenuNodeFormation::cancel() {
    if (selection < 0) {
        report(0);
        return;
    }
    dropSelection();
    if (isClassic()) {
        showCursorAnimation(cursor);
        refreshComboPreview();
    }
}

cocos2d::Node* MenuNodeFormation::createMarker(int id) {
    const bool reserve = id >= kFirstReserveId;
    const Size size = reserve ? kFormationReserveButton : kFormationMarkerActive;
    cocos2d::ui::Scale9Sprite* marker = createFocusCursor(size);
    if (marker == nullptr) return nullptr;
    marker->setAnchorPoint(Vec2(0, 1));
    // The reserve branch uses the full focus id, not the index. Id 10 gives 584 - 620 = -36, the
    // top of reserve button 0, so the base lines up only while reserve ids begin at 10; change it
    // together with kFirstReserveId or the reserve pitch.
    marker->setPosition(reserve ? Vec2(kFormationReserveButtonX,
                                       kFormationMarkerReserveBase - kFormationReservePitch * static_cast<float>(id))
                                : Vec2(0, kFormationMarkerActiveTop - kFormationMarkerActivePitch * static_cast<float>(id)));
    return marker;
}

void MenuNodeFormation::select(int id) {
    selectionMarker = createMarker(id);
    if (selectionMarker != nullptr) {
        selectionMarker->setColor(kFormationGrey);
        panelNode->addChild(selectionMarker);
    }
    showSelectedAnimation(id);
    selection = id;
    if (isClassic()) cursor = id;
}

// Takes focus ids, not character numbers, and leaves the focus on b, the entry decided last.
void MenuNodeFormation::exchange(int a, int b) {
    nsFormation::swapPartyMembers(gameWork->commonData, a, b);
    dropSelection();
    if (isClassic()) showCursorAnimation(cursor);
    getManagerStack().pop();
    // This runs inside the manager's own callback, and buildContent removes that manager. The
    // rebuild therefore waits for the next frame, with the manager paused until then so that it
    // does not act on the old entries.
    if (manager != nullptr) manager->paused = true;
    runNextFrame(this, [this, b]() { buildContent(b); });
}

// Always returns three values, one per slot in party order. A slot with the empty flag gives 128;
// otherwise the low byte is the character, and the higher bits are masked off.
std::vector<int> MenuNodeFormation::activeTrio() const {
    std::vector<int> trio;
    for (int s = 0; s < 3; ++s) {
        const int32_t slot = gameWork->playData.partyOrder[s];
        trio.push_back(slot & PlayData::kEmptySlot ? kFormationEmptyMember : (slot & 0xFF));
    }
    return trio;
}

// Stacks the member icons 16 apart and lists the tech names beside them 12 apart, both downwards
// from the given corner. For the block at (296, -116), the third icon is at y -116 - 32 = -148.
// The name offset moves on even if a label could not be made, leaving a gap instead of shifting
// later names.
void MenuNodeFormation::drawCombination(cocos2d::Node* parent, const std::vector<int>& combination, const Vec2& at,
                                        bool classic) {
    const Vec2 iconAt = classic ? kFormationClassicIconAt : Vec2(0, 0);
    for (size_t k = 0; k < combination.size(); ++k) {
        if (cocos2d::Sprite* icon =
                cocos2d::Sprite::createWithSpriteFrameName("menu/chricon" + std::to_string(combination[k]))) {
            icon->setAnchorPoint(Vec2(0, 1));
            icon->setPosition(at + iconAt + Vec2(0, -kFormationIconPitch * static_cast<float>(k)));
            parent->addChild(icon);
        }
    }
    const Vec2 namesAt = at + (classic ? kFormationClassicNamesAt : kFormationNamesAt);
    float y = 0;
    for (int tech : nsFormation::techsOfCombination(comboLists, combination)) {
        if (cocos2d::Label* name =
                createShadowLabel(namesAt + Vec2(0, y), getTechText(tech), Vec2(0, 1), kFormationFontSize)) {
            parent->addChild(name);
        }
        y -= kFormationNamePitch;
    }
}

// Draws straight into panelNode without removing earlier icons, so this form relies on
// buildContent having just emptied it. The calls made on focus moves and on cancel are limited to
// the classic form; repeating them here would stack duplicates.
void MenuNodeFormation::refreshComboPreview() {
    const auto combinations = nsFormation::partyCombinations(activeTrio());
    for (size_t i = 0; i < combinations.size(); ++i) {
        drawCombination(panelNode, combinations[i],
                        kFormationComboAt + Vec2(0, -kFormationComboPitch * static_cast<float>(i)), false);
    }
}

}  // namespace nsMenu
