/*
 * Runs the classic tech page: a member column on the left, page tabs and a tech list on the right,
 * and a description window below. Choosing a member rebuilds the tech lists of the pages, and
 * choosing a page refills a fixed pool of row buttons from the current list. Input moves between a
 * member stage and a list stage, each with its own manager, and the next stage is opened before
 * the old one is closed. Touch scrolling moves the focus to a row still in view, while pad moves
 * set the focus and then scroll the view after it.
 */
#include "menu/pages/classic/ClassicMenuNodeTech.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "menu/MenuSoundKinds.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/pages/classic/AttrIconLabel.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ScrollBar.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelButtons.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsMenu {

namespace {

using cocos2d::Color3B;
using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;
using nsInput::KeyEvent;

// The soft-key windows: top bar, centre offset and stretch, bottom offset.
const ThreePieceWindow kClsTechDescriptionWindow{"menu/softkeywindow", Rect(0, -286, 480, 36),
                                                 kWindowBarCapTexels, kWindowBarCapTexels, -6, 0.3095238f, -54};
const ThreePieceWindow kClsTechMemberWindow{"menu/softkeywindow", Rect(0, -34, 240, 36),
                                            kWindowBarCapTexels, kWindowBarCapTexels, -6, 1.4523809f, -246};
const ThreePieceWindow kClsTechTabsWindow{"menu/softkeywindow", Rect(240, -34, 240, 36),
                                          kWindowBarCapTexels, kWindowBarCapTexels, -4, 0.2023810f, -36};
const ThreePieceWindow kClsTechListWindow{"menu/softkeywindow", Rect(240, -76, 240, 36),
                                          kWindowBarCapTexels, kWindowBarCapTexels, -6, 1.2023809f, -204};

const Vec2 kClsTechDescriptionAt(20, -18);
constexpr float kClsTechPartsY = -42.0f;
constexpr float kClsTechFontSize = 12.0f;
// "menu" line of the description while no tech row is selected.
constexpr int kClsTechNoRowLine = 177;

// The member column: rows of 84 points in a 240 x 240 view.
const Rect kClsTechMemberArea(0, -40, 240, 240);
constexpr float kClsTechMemberPitch = 84.0f;
constexpr float kClsTechMemberGap = 12.0f;
// Three rows make 3 * 84 - 12 = 240, the height of the view, so a smaller party still fills it;
// five members give 408 and scroll.
constexpr int kClsTechMinMemberRows = 3;
constexpr float kClsTechRowShift = 6.0f;
const Vec2 kClsTechPortraitOffset(36, -8);
constexpr float kClsTechPortraitScale = 1.5f;
const Rect kClsTechMemberBar(224, -40, 10, 240);

// Tabs at (248 + 78 p, -40), windows of 60 x 30.
constexpr float kClsTechTabX = 248.0f;
constexpr float kClsTechTabStep = 78.0f;
constexpr float kClsTechTabY = -40.0f;
const Size kClsTechTabSize(60, 30);

// The tech list: 56 rows of 18 points, at least 11 of them in the view.
const Rect kClsTechListArea(245, -82, 230, 198);
constexpr float kClsTechRowPitch = 18.0f;
// 11 * 18 = 198 is the height of the view, so a short list still starts at its top edge.
constexpr int kClsTechMinRows = 11;
const Size kClsTechRowSize(228, 18);
const Vec2 kClsTechNameAt(20, 9);
const Vec2 kClsTechMpAt(200, 9);
const Rect kClsTechListBar(466, -82, 10, 198);

const Color3B kClsTechWhite(255, 255, 255);
const Color3B kClsTechGreen(0, 255, 0);
const Color3B kClsTechGray(166, 166, 166);
const Color3B kClsTechTabGrey(128, 128, 128);

constexpr int kClsTechPages = nsTech::kTechPages;
constexpr int kClsTechYKey = static_cast<int>(KeyEvent::Y);

CommonData& clsTechCommon() { return gameWork->commonData; }

// Both faces are empty layouts, so the button itself shows nothing and serves as a touch area;
// what is seen comes from its children and focus highlight.
CustomButton* clearButton(const Size& size) {
    auto* normal = cocos2d::ui::Layout::create();
    normal->setContentSize(size);
    auto* pressed = cocos2d::ui::Layout::create();
    pressed->setContentSize(size);
    CustomButton* button = CustomButton::create(normal, pressed, nullptr);
    if (button != nullptr) button->setAnchorPoint(Vec2(0, 1));
    return button;
}

// A missing frame falls back to an empty layout of the same size, so a tab keeps its place; a
// missing inner picture leaves the window without its number.
cocos2d::Node* windowSprite(const Size& size, const std::string& inner) {
    cocos2d::Node* window = cocos2d::Sprite::createWithSpriteFrameName("menu/Win1");
    if (window == nullptr) window = cocos2d::ui::Layout::create();
    window->setContentSize(size);
    if (cocos2d::Sprite* label = cocos2d::Sprite::createWithSpriteFrameName(inner)) {
        label->setPosition(Vec2(size.width / 2, size.height / 2));
        window->addChild(label);
    }
    return window;
}

}  // namespace

ClassicMenuNodeTech* ClassicMenuNodeTech::create() { return cocos2d::createWithInit<ClassicMenuNodeTech>(); }

// Gives -1 when the index lies outside members, as with an empty party, and switchMember then
// clears the page lists.
int ClassicMenuNodeTech::character() const {
    return currentMember >= 0 && currentMember < static_cast<int>(members.size())
               ? members[static_cast<size_t>(currentMember)]
               : -1;
}

// The build order matters: opening the member input inside buildMemberColumn writes to the
// description label, and switchMember fills tabs and rows, so it comes last.
bool ClassicMenuNodeTech::init() {
    if (!MenuNodeBase::init() || gameWork == nullptr) return false;
    members.clear();
    const int count = getReservePartyCount() + getActivePartyCount();
    // Active members are expected at the front, since refreshTechRows calls a member active when
    // its index is below the active count.
    for (int i = 0; i < count; ++i) members.push_back(getPartyMemberAt(i));
    currentMember = 0;
    buildDescriptionWindow();
    buildMemberColumn();
    buildTabs();
    buildTechListWindow();
    clsTechCommon().refreshTechList();
    switchMember(0);
    return true;
}

void ClassicMenuNodeTech::report(int result) {
    if (resultCallback) resultCallback(result);
}

void ClassicMenuNodeTech::buildDescriptionWindow() {
    cocos2d::Node* window = addThreePieceWindow(content, kClsTechDescriptionWindow);
    descriptionLabel = createShadowLabel(kClsTechDescriptionAt, "", Vec2(0, 0.5f), kClsTechFontSize);
    if (descriptionLabel != nullptr) window->addChild(descriptionLabel);
    partsLabel = createShadowLabel(Vec2(kClsTechDescriptionWindow.rect.size.width / 2, kClsTechPartsY), "",
                                   Vec2(0.5f, 0.5f), kClsTechFontSize);
    if (partsLabel != nullptr) window->addChild(partsLabel);
}

void ClassicMenuNodeTech::buildMemberColumn() {
    addThreePieceWindow(content, kClsTechMemberWindow);
    memberView = cocos2d::ui::ScrollView::create();
    memberView->setAnchorPoint(Vec2(0, 1));
    memberView->setPosition(kClsTechMemberArea.origin);
    memberView->setContentSize(kClsTechMemberArea.size);
    memberView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
    const int n = static_cast<int>(members.size());
    const float height = static_cast<float>(std::max(n, kClsTechMinMemberRows)) * kClsTechMemberPitch - kClsTechMemberGap;
    memberView->setInnerContainerSize(Size(kClsTechMemberArea.size.width, height));
    content->addChild(memberView);
    memberDetails = cocos2d::Node::create();
    memberDetails->setContentSize(Size(kClsTechMemberArea.size.width, height));
    memberView->addChild(memberDetails);
    memberRows.clear();
    for (int i = 0; i < n; ++i) {
        const bool first = i == 0;
        const bool last = i == n - 1 && !first;
        CustomButton* row = first  ? createRowFingerButton(i, -6, 0, 3)
                            : last ? createRowFingerButton(i, -6, 6, -3)
                                   : createRowFingerButton(i, 0, 6, 0);
        if (row == nullptr) {
            // The empty slot keeps memberRows in step with members, so a row's index is also its
            // member's.
            memberRows.push_back(nullptr);
            continue;
        }
        // Rows after the first sit 6 points higher than the plain pitch: with a height of 240 they
        // stand at 240, 162 and 78.
        const Vec2 at(0, height - kClsTechMemberPitch * static_cast<float>(i) + (first ? 0.0f : kClsTechRowShift));
        row->setAnchorPoint(Vec2(0, 1));
        row->setPosition(at);
        memberView->addChild(row);
        memberRows.push_back(row);
        const int c = members[static_cast<size_t>(i)];
        if (c >= 0 && c < 8) {
            if (cocos2d::Sprite* portrait = cocos2d::Sprite::createWithSpriteFrameName(subCharaFrameNames[c])) {
                portrait->setAnchorPoint(Vec2(0.5f, 1));
                portrait->setPosition(at + kClsTechPortraitOffset);
                portrait->setContentSize(portrait->getContentSize() * kClsTechPortraitScale);
                memberView->addChild(portrait);
            }
        }
    }
    refreshMemberDetails();
    openMemberInput();
    auto* black = cocos2d::ui::Layout::create();
    black->setContentSize(kClsTechMemberBar.size);
    black->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
    black->setBackGroundColor(Color3B(0, 0, 0));
    black->setAnchorPoint(Vec2(0, 1));
    black->setPosition(kClsTechMemberBar.origin);
    content->addChild(black);
    attachScrollBar(memberView, content, kClsTechMemberBar.origin, kClsTechMemberBar.size,
                    [this](cocos2d::Ref*, cocos2d::ui::ScrollView::EventType event) {
                        onMemberScrolled(static_cast<int>(event));
                    });
}

// Rebuilds the status rows in their own layer, leaving buttons and portraits alone. With three
// members top is 3 * 84 - 6 = 246 and the rows land at 246, 162 and 78, level with the buttons
// from the second on.
void ClassicMenuNodeTech::refreshMemberDetails() {
    if (memberDetails == nullptr) return;
    memberDetails->removeAllChildren();
    const int n = static_cast<int>(members.size());
    const float top = static_cast<float>(std::max(n, kClsTechMinMemberRows)) * kClsTechMemberPitch - kClsTechRowShift;
    for (int i = 0; i < n; ++i) {
        if (cocos2d::Node* row = createCharaStatusDetail(i, members[static_cast<size_t>(i)], false)) {
            row->setPosition(Vec2(0, top - kClsTechMemberPitch * static_cast<float>(i)));
            memberDetails->addChild(row);
        }
    }
}

void ClassicMenuNodeTech::buildTabs() {
    addThreePieceWindow(content, kClsTechTabsWindow);
    // Sized up front so that a tab that cannot be made leaves null in its place and the other
    // indexes still match their pages.
    pageTabs.assign(kClsTechPages, nullptr);
    for (int p = 0; p < kClsTechPages; ++p) {
        const std::string number = std::to_string(p + 1);
        cocos2d::Node* normal = windowSprite(kClsTechTabSize, "menu/WazaNinzuuUnselected" + number);
        normal->setColor(kClsTechTabGrey);
        auto* pressed = cocos2d::ui::Layout::create();
        pressed->setContentSize(kClsTechTabSize);
        CustomButton* tab = CustomButton::create(normal, pressed, nullptr);
        if (tab == nullptr) continue;
        auto* highlight = cocos2d::ui::Layout::create();
        highlight->setContentSize(kClsTechTabSize);
        cocos2d::Node* lit = windowSprite(kClsTechTabSize, "menu/WazaNinzuu" + number);
        lit->setAnchorPoint(Vec2(0, 0));
        highlight->addChild(lit);
        tab->setFocusHighlight(highlight);
        tab->setAnchorPoint(Vec2(0, 1));
        tab->setPosition(Vec2(kClsTechTabX + kClsTechTabStep * static_cast<float>(p), kClsTechTabY));
        tab->addClickEventListener([this, p](cocos2d::Ref*) { onTabClicked(p); });
        content->addChild(tab);
        pageTabs[static_cast<size_t>(p)] = tab;
    }
}

void ClassicMenuNodeTech::buildTechListWindow() {
    addThreePieceWindow(content, kClsTechListWindow);
    listView = cocos2d::ui::ScrollView::create();
    listView->setAnchorPoint(Vec2(0, 1));
    listView->setPosition(kClsTechListArea.origin);
    listView->setContentSize(kClsTechListArea.size);
    listView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
    listView->setInnerContainerSize(Size(kClsTechListArea.size.width, kTechRowCount * kClsTechRowPitch));
    content->addChild(listView);
    techRows.clear();
    for (int r = 0; r < kTechRowCount; ++r) {
        CustomButton* row = clearButton(kClsTechRowSize);
        if (row == nullptr) {
            techRows.push_back(nullptr);
            continue;
        }
        // The tags are how fillTechRow finds the labels again. Names grow to the right from 20,
        // costs end at 200.
        for (const auto& [tag, at, anchor] :
             {std::tuple{kRowNameTag, kClsTechNameAt, Vec2(0, 0.5f)}, std::tuple{kRowMpTag, kClsTechMpAt, Vec2(1, 0.5f)}}) {
            if (cocos2d::Label* label = createShadowLabel(at, "", anchor, kClsTechFontSize)) {
                label->setTag(tag);
                row->addChild(label);
            }
        }
        if (cocos2d::Sprite* finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger")) {
            finger->setAnchorPoint(Vec2(0, 0));
            row->setFocusHighlight(finger);
        }
        listView->addChild(row);
        // The rows are made once and reused for each page and member; refreshTechRows gives them
        // text and place.
        techRows.push_back(row);
    }
    attachScrollBar(listView, content, kClsTechListBar.origin, kClsTechListBar.size,
                    [this](cocos2d::Ref*, cocos2d::ui::ScrollView::EventType event) {
                        onListScrolled(static_cast<int>(event));
                    });
    listView->setTouchEnabled(false);
}

// Hides the tabs of empty pages. If the page shown has just become empty, the first page takes
// over, even when that one is empty too.
void ClassicMenuNodeTech::refreshTabs() {
    for (int p = 0; p < kClsTechPages; ++p) {
        if (pageTabs[static_cast<size_t>(p)] != nullptr) {
            pageTabs[static_cast<size_t>(p)]->setVisible(!pageLists[static_cast<size_t>(p)].empty());
        }
    }
    if (pageLists[static_cast<size_t>(currentPage)].empty()) currentPage = 0;
    refreshTabHighlights();
}

// The highlight marks the current page here, not the input focus, so it is switched by hand after
// a page change.
void ClassicMenuNodeTech::refreshTabHighlights() {
    for (int p = 0; p < kClsTechPages; ++p) {
        CustomButton* tab = pageTabs[static_cast<size_t>(p)];
        if (tab != nullptr && tab->focusHighlight != nullptr) tab->focusHighlight->setVisible(p == currentPage);
    }
}

// Gray for a tech still to be learned wins over green, which needs both the field flag and an
// active member; the rest are white.
void ClassicMenuNodeTech::fillTechRow(CustomButton* row, const TechListEntry& e, bool active) {
    const int c = character();
    const bool usable = nsTech::hasFieldFlag(clsTechCommon(), e.tech) && active;
    const Color3B colour = e.kind == TechListEntry::kNextToLearn ? kClsTechGray : usable ? kClsTechGreen : kClsTechWhite;
    int32_t cost = 0;
    // The cost is the one listed beside this character: with ids 0, 2, 4 and character 2 it is
    // mp[1]. Without a match it stays 0.
    for (int g = 0; g < 3; ++g) {
        if (e.ids[g] == c) cost = e.mp[g];
    }
    if (auto* name = dynamic_cast<cocos2d::Label*>(row->getChildByTag(kRowNameTag))) {
        name->setString(getTechText(e.tech));
        name->setColor(colour);
    }
    if (auto* mp = dynamic_cast<cocos2d::Label*>(row->getChildByTag(kRowMpTag))) {
        mp->setString(std::to_string(cost));
        mp->setColor(colour);
    }
}

// Puts the current list into the row pool and starts it from the top, with row 0 focused. The
// description is not touched, so callers in the list stage follow with showRowInfo.
void ClassicMenuNodeTech::refreshTechRows() {
    const std::vector<TechListEntry>& list = currentList();
    const int m = static_cast<int>(list.size());
    const float height = static_cast<float>(std::max(m, kClsTechMinRows)) * kClsTechRowPitch;
    if (listView != nullptr) {
        listView->setInnerContainerSize(Size(kClsTechListArea.size.width, height));
        listView->jumpToTop();
    }
    currentRow = 0;
    if (listInput != nullptr) listInput->setFocus(0);
    const bool active = currentMember < getActivePartyCount();
    for (int r = 0; r < static_cast<int>(techRows.size()); ++r) {
        CustomButton* row = techRows[static_cast<size_t>(r)];
        if (row == nullptr) continue;
        if (r < m) {
            fillTechRow(row, list[static_cast<size_t>(r)], active);
        } else {
            // Spare rows are blanked and not hidden, and are still handed to the focus chain;
            // selectRow turns a focus on one of them back to the last tech.
            for (int tag : {kRowNameTag, kRowMpTag}) {
                if (auto* label = dynamic_cast<cocos2d::Label*>(row->getChildByTag(tag))) label->setString("");
            }
        }
        row->setPosition(Vec2(0, height - kClsTechRowPitch * static_cast<float>(r)));
    }
}

// refreshTabs has to run before refreshTechRows, because it can put currentPage back to 0 and so
// decide which list the rows are filled from.
void ClassicMenuNodeTech::switchMember(int index) {
    currentMember = index;
    const int c = character();
    if (c >= 0) {
        nsTech::buildPageLists(clsTechCommon(), c, isPartyReserveUnlocked(), pageLists);
    } else {
        for (auto& list : pageLists) list.clear();
    }
    refreshTabs();
    refreshTechRows();
}

// Returns the scroll needed to bring the row into view and sets the slack allowed on either side:
// 6 points, but none above the first row or below the last. The index must be inside memberRows; a
// missing row counts as in view.
float ClassicMenuNodeTech::memberRowOffset(int index, float& top, float& bottom) const {
    const int last = static_cast<int>(memberRows.size()) - 1;
    top = index == 0 ? 0.0f : kClsTechRowShift;
    bottom = index == last ? 0.0f : -kClsTechRowShift;
    CustomButton* row = memberRows[static_cast<size_t>(index)];
    return row != nullptr ? computeScrollIntoView(memberView, row, 0.0f).y : 0.0f;
}

// Moves the container just far enough: in a middle row an offset of 20 gives a move of -20 + 6 =
// -14, and -20 gives 20 - 6 = 14. Offsets within the slack leave the view still.
void ClassicMenuNodeTech::scrollMemberIntoView(int index) {
    if (memberView == nullptr || index < 0 || index >= static_cast<int>(memberRows.size())) return;
    float top = 0;
    float bottom = 0;
    const float d = memberRowOffset(index, top, bottom);
    if (d >= bottom && d <= top) return;
    cocos2d::Node* inner = memberView->getInnerContainer();
    inner->setPosition(inner->getPosition() + Vec2(0, -d + (d > 0 ? top : bottom)));
}

// Lets a touch scroll carry the selection along: from the focused row it steps down while that row
// is out above the view and up while it is out below, until it meets a row within the slack.
void ClassicMenuNodeTech::onMemberScrolled(int event) {
    if (event != static_cast<int>(cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED)) return;
    // Pad moves set the focus first and scroll after it, so the scroll they cause must not choose
    // another row.
    if (memberInput == nullptr || padNavigationActive != 0 || memberView == nullptr) return;
    const int count = static_cast<int>(memberRows.size());
    const int start = memberInput->getFocus();
    if (start < 0 || start >= count) return;
    int index = start;
    // At most one step per row, so the walk ends even if two neighbours keep sending it back and
    // forth.
    for (int steps = 0; steps < count; ++steps) {
        float top = 0;
        float bottom = 0;
        const float d = memberRowOffset(index, top, bottom);
        if (d > top && index < count - 1) {
            ++index;
        } else if (d < bottom && index > 0) {
            --index;
        } else {
            break;
        }
    }
    if (index == start) return;
    playMenuSound(kMenuCursorSound);
    memberInput->setFocus(index);
    switchMember(index);
}

// The same walk for the tech list, without slack. It counts the techs of the page, not the pool,
// so it never lands on a blank row; a page may hold no more techs than there are row buttons.
void ClassicMenuNodeTech::onListScrolled(int event) {
    if (event != static_cast<int>(cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED)) return;
    if (listInput == nullptr || padNavigationActive != 0 || listView == nullptr) return;
    const int count = static_cast<int>(currentList().size());
    const int start = listInput->getFocus();
    if (start < 0 || start >= count) return;
    int row = start;
    for (int steps = 0; steps < count; ++steps) {
        CustomButton* button = techRows[static_cast<size_t>(row)];
        const float d = button != nullptr ? computeScrollIntoView(listView, button, 0.0f).y : 0.0f;
        if (d > 0.0f && row < count - 1) {
            ++row;
        } else if (d < 0.0f && row > 0) {
            --row;
        } else {
            break;
        }
    }
    if (row != start) selectRow(row);
}

// Builds a manager that the caller has to add to content, which keeps it alive. The callback is
// set last, so giving the first focus cannot trigger it.
nsInput::Manager* ClassicMenuNodeTech::newStageManager(const std::vector<CustomButton*>& buttons, int focus,
                                                       const nsInput::Manager::Callback& callback) {
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkVerticalFocusStates(*states, buttons, 0, false);
    // Without buttons, as with an empty party, state 0 is made by hand so that the manager has a
    // state to focus.
    if (states->empty()) nsStateMachine::makeState((*states)[0]);
    nsInput::Manager* manager = nsInput::Manager::create();
    manager->alwaysShowFocus = true;
    manager->setStates(std::move(states));
    manager->setFocus(focus);
    manager->setCallback(callback);
    return manager;
}

void ClassicMenuNodeTech::openMemberInput() {
    memberInput = newStageManager(memberRows, currentMember, [this](EventType type, int id) { onMemberInput(type, id); });
    showRowInfo(false);
    content->addChild(memberInput);
    if (memberView != nullptr) memberView->setTouchEnabled(true);
    for (CustomButton* row : memberRows) {
        if (row != nullptr) row->setEnabled(true);
    }
}

// Disabling the rows stops their touches from reaching the page while the list has the input. The
// null left in memberInput matters: onPageKey and onTabClicked read it as the list stage.
void ClassicMenuNodeTech::closeMemberInput() {
    if (memberView != nullptr) memberView->setTouchEnabled(false);
    for (CustomButton* row : memberRows) {
        if (row == nullptr) continue;
        row->setHighlighted(false);
        row->setEnabled(false);
    }
    if (memberInput != nullptr) memberInput->removeFromParent();
    memberInput = nullptr;
}

void ClassicMenuNodeTech::openListInput() {
    listInput = newStageManager(techRows, currentRow, [this](EventType type, int id) { onListInput(type, id); });
    showRowInfo(true);
    content->addChild(listInput);
    if (listView != nullptr) listView->setTouchEnabled(true);
    for (CustomButton* row : techRows) {
        if (row != nullptr) row->setEnabled(true);
    }
}

void ClassicMenuNodeTech::closeListInput() {
    if (listView != nullptr) listView->setTouchEnabled(false);
    for (CustomButton* row : techRows) {
        if (row == nullptr) continue;
        row->setHighlighted(false);
        row->setEnabled(false);
    }
    if (listInput != nullptr) listInput->removeFromParent();
    listInput = nullptr;
}

void ClassicMenuNodeTech::onMemberInput(EventType type, int id) {
    switch (type) {
    case EventType::Decide:
        playMenuSound(kMenuCursorSound);
        if (id == currentMember) {
            // Closing removes the manager whose callback is running, so it comes after the list
            // stage is set up.
            openListInput();
            closeMemberInput();
        } else if (memberInput != nullptr) {
            memberInput->setFocus(id);
            switchMember(id);
        }
        break;
    case EventType::FocusMoved:
        playMenuSound(kMenuCursorSound);
        switchMember(id);
        scrollMemberIntoView(id);
        break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        report(0);
        break;
    case EventType::OtherKey: onPageKey(id, true); break;
    }
}

// The Y key is handled even when act is false; the page keys then do nothing.
void ClassicMenuNodeTech::onPageKey(int key, bool act) {
    if (key == kClsTechYKey) {
        playMenuSound(kMenuCursorSound);
        report(1);
        return;
    }
    if (!act) return;
    int d = 0;
    if (key == static_cast<int>(KeyEvent::Left) || key == static_cast<int>(KeyEvent::L)) d = -1;
    if (key == static_cast<int>(KeyEvent::Right) || key == static_cast<int>(KeyEvent::R)) d = 1;
    if (d == 0) return;
    int k = currentPage;
    // Adding kClsTechPages keeps the sum from going negative, so back from page 0 wraps to the
    // last one. Empty pages are passed over, and if the rest are empty the walk ends where it
    // began.
    for (int step = 0; step < kClsTechPages; ++step) {
        k = (k + d + kClsTechPages) % kClsTechPages;
        if (!pageLists[static_cast<size_t>(k)].empty()) break;
    }
    if (pageLists[static_cast<size_t>(k)].empty()) k = currentPage;
    if (k != currentPage) playMenuSound(kMenuCursorSound);
    currentPage = k;
    refreshTechRows();
    refreshTabHighlights();
    // The reset to row 0 leaves the old tech's description standing, so the list stage writes it
    // anew; in the member stage the general line stays.
    if (memberInput == nullptr) showRowInfo(true);
}

void ClassicMenuNodeTech::onTabClicked(int page) {
    // Tab clicks come straight from the buttons and not through the input managers, so an open
    // target window has to be checked here.
    if (targetWindow != nullptr) return;
    playMenuSound(kMenuCursorSound);
    if (page == currentPage) return;
    currentPage = page;
    refreshTechRows();
    refreshTabHighlights();
    if (memberInput == nullptr) showRowInfo(true);
}

void ClassicMenuNodeTech::onListInput(EventType type, int id) {
    switch (type) {
    case EventType::Decide:
        // A decide on another row just moves the selection. On the focused row it tries to open
        // the target window, and the list input closes when that succeeds.
        if (listInput != nullptr && id != listInput->getFocus()) {
            selectRow(id);
        } else if (openTargetWindow(id)) {
            closeListInput();
        }
        break;
    case EventType::FocusMoved:
        selectRow(id);
        if (listView != nullptr && id >= 0 && id < static_cast<int>(techRows.size()) && techRows[static_cast<size_t>(id)]) {
            scrollIntoView(listView, techRows[static_cast<size_t>(id)], 0.0f);
        }
        break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        openMemberInput();
        closeListInput();
        break;
    case EventType::OtherKey: onPageKey(id, true); break;
    }
}

// A row past the techs of the page becomes the last one: with five techs, 9 gives 4; an empty list
// gives 0. The focus is set even when the row stays the same, to bring it back from a blank row.
void ClassicMenuNodeTech::selectRow(int row) {
    playMenuSound(kMenuCursorSound);
    const int size = static_cast<int>(currentList().size());
    if (row < 0 || row >= size) row = std::max(size - 1, 0);
    if (listInput != nullptr) listInput->setFocus(row);
    if (row != currentRow) {
        currentRow = row;
        showRowInfo(true);
    }
}

// Has two outcomes: the chosen tech's text, parts and panel, or the general line with the parts
// cleared and the panel removed. An empty list takes the second way even when a row is asked for.
void ClassicMenuNodeTech::showRowInfo(bool rowSelected) {
    const std::vector<TechListEntry>& list = currentList();
    if (rowSelected && currentRow >= 0 && currentRow < static_cast<int>(list.size())) {
        const TechListEntry& e = list[static_cast<size_t>(currentRow)];
        nsItemList::setLabelTextWithAttrIcons(descriptionLabel, clsTechCommon().getTecMesText(e.tech));
        std::string parts;
        // Parts are read from the front, so a missing second one leaves the line empty; otherwise
        // it reads "A + B" or "A + B + C".
        if (e.parts[1] != TechListEntry::kNone) {
            parts = getTechText(e.parts[0]) + " + " + getTechText(e.parts[1]);
            if (e.parts[2] != TechListEntry::kNone) parts += " + " + getTechText(e.parts[2]);
        }
        if (partsLabel != nullptr) partsLabel->setString(parts);
        showPartsPanel();
        return;
    }
    nsItemList::setLabelTextWithAttrIcons(descriptionLabel, menuLine(kClsTechNoRowLine));
    if (partsLabel != nullptr) partsLabel->setString("");
    // The pointer is cleared with the removal, as the next call tests it again and would otherwise
    // remove a node already gone.
    if (partsPanel != nullptr) partsPanel->removeFromParent();
    partsPanel = nullptr;
    casterAnime = nullptr;
}

}  // namespace nsMenu
