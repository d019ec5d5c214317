/*
 * Shows one party member's techs at a time, split over tabbed pages, with the focused tech's
 * description in the status bar and its partners' faces at the left. Building a member's page
 * fills pageLists, then makes the tabs, then the list, and a row's id is its index in
 * currentList(). Each list pushes its input manager on the shared stack, so changing page or
 * member must pop that manager before the next list is built. Input on the list either acts on a
 * row, changes the page one frame later, or goes on to the pager that switches members.
 */
#include "menu/pages/standard/MenuNodeTech.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/ClippingRectangleNode.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuSoundKinds.h"
#include "menu/pages/ItemPageKit.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaIconPager.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsMenu {

namespace {

using cocos2d::Color3B;
using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;
using nsInput::KeyEvent;

constexpr int kTechPageTitleLine = 34;
// "menu" line shown before the points a next-to-learn tech still needs.
constexpr int kTechPageNextLine = 88;

// The lines lie 84 apart, the same step as the faces, so they fall between the cells whose tops
// are at -59, -143 and -227.
const Rect kTechPageSeparators[2] = {Rect(20, -112, 124, 3), Rect(20, -196, 124, 3)};
// The faces column: the member, then the partners of the focused tech.
constexpr float kTechFaceX = 26.0f;
constexpr float kTechFaceTop = -59.0f;
constexpr float kTechFaceStep = 84.0f;
constexpr int kTechFacesShown = 3;
// The member pages are clipped to this area and slide by its width + 16.
const Rect kTechPageClip(156, -279, 321, 279);
constexpr float kTechPageSlide = 337.0f;
constexpr int kTechPagePagerZ = 99;
// Tabs: the first non-empty page's at x 170, each next one 98 further.
constexpr float kTechTabFirstX = 170.0f;
constexpr float kTechTabStep = 98.0f;
constexpr float kTechTabTop = -44.0f;
// Tab size when the window picture is missing; otherwise a tab takes the size of its picture.
const Size kTechTabFallback(90, 34);
const Rect kTechListArea(176, -92, 278, 186);
// Same top and height as the list area, 8 to the right of its edge at 176 + 278 = 454.
const Rect kTechListScrollBar(462, -92, 10, 186);
constexpr float kTechNameX = 12.0f;
constexpr float kTechNextLabelX = 130.0f;
constexpr float kTechNextValueX = 266.0f;
// Participant j of n: icon centred at 278 - 40 n + 4 + 40 j, its MP cost
// right-aligned 26 further.
constexpr float kTechIconsRight = 278.0f;
constexpr float kTechIconStep = 40.0f;
constexpr float kTechIconInset = 4.0f;
constexpr float kTechMpOffset = 26.0f;
constexpr float kTechFontSize = 12.0f;
// Seconds the page ignores input after a member change.
constexpr float kTechMemberChangeLock = 0.375f;

const Color3B kTechWhite(255, 255, 255);
const Color3B kTechGrey(128, 128, 128);
const Color3B kTechUsable(255, 255, 0);
const Color3B kTechNextColour(160, 160, 160);
// An MP cost its participant cannot pay.
const Color3B kTechShortOfMp(255, 50, 30);

// Dereferences gameWork without a check; init refuses to build the page when it is null.
CommonData& techCommon() { return gameWork->commonData; }

// A character without a record counts as having 0 MP, so a cost above 0 is then drawn as one that
// cannot be paid.
int32_t mpOfCharacter(int c) {
    CharaData* chara = charaRecordOf(c);
    return chara != nullptr ? chara->mp() : 0;
}

// Counts the used slots wherever they stand. fillTechRow then reads slots 0 to n - 1, so the
// participants must be packed at the front of ids, with kNone only after them.
int participantCount(const TechListEntry& e) {
    return static_cast<int>(std::count_if(std::begin(e.ids), std::end(e.ids),
                                          [](uint8_t p) { return p != TechListEntry::kNone; }));
}

// Returns the label, already added to the parent, or null when none could be made, so a caller
// that tags it must check first.
cocos2d::Label* addRowLabel(cocos2d::Node* parent, const Vec2& at, const std::string& text, const Vec2& anchor,
                            const Color3B& colour) {
    cocos2d::Label* label = createShadowLabel(at, text, anchor, kTechFontSize);
    if (label == nullptr) return nullptr;
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

}  // namespace

// currentMember indexes members, it is not a character id. The range check gives -1 for an empty
// party.
int MenuNodeTech::character() const {
    return currentMember >= 0 && currentMember < static_cast<int>(members.size())
               ? members[static_cast<size_t>(currentMember)]
               : -1;
}

// Fails without the base page or the game state. The status bar and faces node are made before the
// first member page, because building a list at once writes the first row's text and faces into
// them.
bool MenuNodeTech::init() {
    if (!MenuNodeBase::init() || gameWork == nullptr) return false;
    members.clear();
    const int count = getReservePartyCount() + getActivePartyCount();
    // Party order matters: usableLook takes indices below the active count as active members, so
    // they have to come before the reserve.
    for (int i = 0; i < count; ++i) members.push_back(getPartyMemberAt(i));
    // Has to precede buildMemberPage, which builds its page lists from the same CommonData.
    techCommon().refreshTechList();
    for (const Rect& area : kTechPageSeparators) {
        if (cocos2d::Node* line = createSeparator(area)) content->addChild(line);
    }
    facesNode = cocos2d::Node::create();
    content->addChild(facesNode);

    cocos2d::Node* holder = cocos2d::ClippingRectangleNode::create(kTechPageClip);
    content->addChild(holder);
    // Without the character icons the page shows the first member alone.
    auto* iconPager = new (std::nothrow) CharaIconPager();
    if (iconPager != nullptr) {
        // The pager keeps a pointer to this page's own vector, set before its init runs, so
        // members must stay in place while the pager exists.
        iconPager->characterIds = &members;
        if (iconPager->init(content)) {
            // Only an initialised pager is handed to autorelease; content then keeps it alive. One
            // that fails is deleted directly and the pager member stays null, which the later code
            // checks for.
            iconPager->autorelease();
            iconPager->pageHost = holder;
            iconPager->pageWidth = kTechPageSlide;
            iconPager->pageFactory = [this](int i) { return onMemberChanged(i); };
            content->addChild(iconPager, kTechPagePagerZ);
            pager = iconPager;
        } else {
            delete iconPager;
        }
    }
    statusBar = StatusBar::create(
        menuLine(kTechPageTitleLine), false,
        [this](cocos2d::Node*) {
            playMenuSound(kMenuCursorSound);
            // The return button steps back one level: it closes an open target window first and
            // leaves the page only on the next press.
            if (isTargetWindowOpen()) {
                closeTargetWindow();
            } else {
                report(0);
            }
        },
        [this](cocos2d::Node*) {
            playMenuSound(kMenuCursorSound);
            report(1);
        },
        false);
    if (statusBar != nullptr) content->addChild(statusBar);

    currentMember = 0;
    // The first page is built directly and not through onMemberChanged, which pops a list's
    // manager from the stack; no list has pushed one yet.
    cocos2d::Node* page = buildMemberPage(0);
    holder->addChild(page);
    // The pager did not make this page through pageFactory, so it has to be told which node is
    // showing.
    if (pager != nullptr) pager->currentPage = page;
    return true;
}

// Passes 0 when the page is left by cancel or return and 1 for the status bar's second button.
// Without a callback nothing happens.
void MenuNodeTech::report(int result) {
    if (resultCallback) resultCallback(result);
}

// Does nothing when the pager could not be made, which leaves the page on its first member.
void MenuNodeTech::passToPager(EventType type, int id) {
    if (pager != nullptr) pager->onKey(type, id);
}

// Callers set currentMember to the same index first, because the rows and faces ask character()
// and not this parameter. An index outside members gives empty lists, and the page is still built,
// without tabs or rows.
cocos2d::Node* MenuNodeTech::buildMemberPage(int index) {
    const int c = index >= 0 && index < static_cast<int>(members.size()) ? members[static_cast<size_t>(index)] : -1;
    if (c >= 0) {
        nsTech::buildPageLists(techCommon(), c, isPartyReserveUnlocked(), pageLists);
    } else {
        for (auto& list : pageLists) list.clear();
    }
    cocos2d::Node* node = cocos2d::Node::create();
    buildPageTabs(node);
    // Must be reset before buildTechList, which reads currentList(). A new member starts on page 0
    // even when that page is empty and has no tab.
    currentPage = 0;
    refreshPageTabs(0);
    buildTechList(node);
    return node;
}

// pageTabs keeps one slot per page, null where the page is empty, so an index is always a page
// number. With pages 0 and 2 filled, their tabs stand at x 170 and 268 and slot 1 stays null.
void MenuNodeTech::buildPageTabs(cocos2d::Node* node) {
    pageTabs.assign(nsTech::kTechPages, nullptr);
    float x = kTechTabFirstX;
    for (int p = 0; p < nsTech::kTechPages; ++p) {
        if (pageLists[static_cast<size_t>(p)].empty()) continue;
        const std::string number = std::to_string(p + 1);
        // Makes one face of a tab: the window picture, or a plain layout in its place, with the
        // number picture centred on it if that exists.
        auto framed = [&](const std::string& inner, bool grey) -> cocos2d::Node* {
            cocos2d::Node* window = cocos2d::Sprite::createWithSpriteFrameName("menu/GWin3");
            if (window == nullptr) {
                window = cocos2d::ui::Layout::create();
                window->setContentSize(kTechTabFallback);
            }
            if (cocos2d::Sprite* label = cocos2d::Sprite::createWithSpriteFrameName(inner)) {
                const Size size = window->getContentSize();
                label->setPosition(Vec2(size.width / 2, size.height / 2));
                if (grey) label->setColor(kTechGrey);
                window->addChild(label);
            }
            if (grey) window->setColor(kTechGrey);
            return window;
        };
        // The grey face is the normal one and the full-colour face the disabled one, because
        // refreshPageTabs disables the tab of the page being shown. Disabled therefore means
        // selected here.
        cocos2d::Node* normal = framed("menu/WazaNinzuuUnselected" + number, true);
        normal->setAnchorPoint(Vec2(0, 0));
        const Size size = normal->getContentSize();
        auto* pressed = cocos2d::ui::Layout::create();
        pressed->setContentSize(size);
        pressed->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
        pressed->setBackGroundColor(Color3B(pressedHighlightColor.r, pressedHighlightColor.g, pressedHighlightColor.b));
        pressed->setBackGroundColorOpacity(pressedHighlightColor.a);
        cocos2d::Node* disabled = framed("menu/WazaNinzuu" + number, false);
        disabled->setAnchorPoint(Vec2(0, 0));
        CustomButton* tab = CustomButton::create(normal, pressed, disabled);
        if (tab == nullptr) continue;
        // Anchored by its top left corner, so the holder's position is the top left of the tab.
        tab->setAnchorPoint(Vec2(0, 1));
        if (cocos2d::ui::Scale9Sprite* cursor = createFocusCursor(Size(size.width - 1, size.height - 1))) {
            cursor->setAnchorPoint(Vec2(0, 0));
            cursor->setPosition(Vec2(0, 1));
            tab->setFocusHighlight(cursor);
        }
        cocos2d::Node* holder = cocos2d::Node::create();
        holder->setPosition(Vec2(x, kTechTabTop));
        holder->addChild(tab);
        node->addChild(holder);
        pageTabs[static_cast<size_t>(p)] = tab;
        // Reached only for a tab that was made, so skipped pages leave no gap in the row.
        x += kTechTabStep;
    }
}

// Disabling the shown page's tab gives it the selected look; the other tabs are enabled again.
// Empty pages have no tab and are passed over.
void MenuNodeTech::refreshPageTabs(int page) {
    for (int p = 0; p < static_cast<int>(pageTabs.size()); ++p) {
        if (pageTabs[static_cast<size_t>(p)] != nullptr) pageTabs[static_cast<size_t>(p)]->setEnabled(p != page);
    }
}

// Decides the colour only: the tech has to work outside battle by its flag and the member has to
// be active. MP is not looked at here; mpColour shows a shortage and canUseRow decides about the
// use.
bool MenuNodeTech::usableLook(const TechListEntry& e) const {
    return nsTech::hasFieldFlag(techCommon(), e.tech) && currentMember < getActivePartyCount();
}

// g is a slot of the entry. A shortage wins over the usable colour: a cost of 8 with 5 MP left is
// drawn in the short colour, while exactly 8 MP is enough.
Color3B MenuNodeTech::mpColour(const TechListEntry& e, int g, bool usable) const {
    if (mpOfCharacter(e.ids[g]) < e.mp[g]) return kTechShortOfMp;
    return usable ? kTechUsable : kTechWhite;
}

// Every row gets the tech's name; after it comes either the points still needed, for a tech to be
// learned next, or an icon and MP cost per participant.
void MenuNodeTech::fillTechRow(CustomButton* button, const TechListEntry& e, bool usable) {
    const float middle = button->getContentSize().height / 2;
    const Color3B nameColour = e.kind == TechListEntry::kNextToLearn ? kTechNextColour : usable ? kTechUsable : kTechWhite;
    if (cocos2d::Label* name = addRowLabel(button, Vec2(kTechNameX, middle), getTechText(e.tech), Vec2(0, 0.5f),
                                           nameColour)) {
        name->setTag(kRowNameTag);
    }
    if (e.kind == TechListEntry::kNextToLearn) {
        addRowLabel(button, Vec2(kTechNextLabelX, middle), expandSpaceTags(menuLine(kTechPageNextLine)),
                    Vec2(0, 0.5f), kTechNextColour);
        // The points belong to the member whose page this is; a missing record shows 0.
        CharaData* chara = charaRecordOf(character());
        addRowLabel(button, Vec2(kTechNextValueX, middle), std::to_string(chara != nullptr ? chara->pointsToNext() : 0),
                    Vec2(1, 0.5f), kTechNextColour);
        // Such a row gets no MP labels, so refreshMpColours finds no tag on it and skips it.
        return;
    }
    const int n = participantCount(e);
    for (int j = 0; j < n; ++j) {
        // With two participants the icons are centred at 278 - 80 + 4 = 202 and at 242, and their
        // costs end at 228 and 268. The last icon keeps its place whatever n is, and further ones
        // extend to the left.
        const float x = kTechIconsRight - kTechIconStep * static_cast<float>(n) + kTechIconInset + kTechIconStep * static_cast<float>(j);
        if (cocos2d::Sprite* icon = cocos2d::Sprite::createWithSpriteFrameName("menu/chricon" + std::to_string(e.ids[j]))) {
            icon->setPosition(Vec2(x, middle));
            button->addChild(icon);
        }
        if (cocos2d::Label* mp = addRowLabel(button, Vec2(x + kTechMpOffset, middle), std::to_string(e.mp[j]),
                                             Vec2(1, 0.5f), mpColour(e, j, usable))) {
            // Tagged by character and not by slot, so a member's label can be found in any row. An
            // id fits in a byte, so these tags stay below kRowNameTag.
            mp->setTag(kMpTagBase + e.ids[j]);
        }
    }
}

// Leaves techList unchanged and pushes nothing when the view cannot be made. Otherwise it becomes
// the current list, its manager goes on top of the stack, and the node owns the view.
void MenuNodeTech::buildTechList(cocos2d::Node* node) {
    const std::vector<TechListEntry>& list = currentList();
    MenuListView* view = MenuListView::create();
    if (view == nullptr) return;
    view->onFocusChanged = [this](int row) { onRowFocused(row); };
    // The row count fixes the ids 0 to size - 1; linkTabStates then joins the tabs to these rows'
    // focus states.
    view->initList(static_cast<int>(list.size()), kTechListArea,
                   [this](nsStateMachine::StateContainer& states) { linkTabStates(states); });
    view->addScrollBar(kTechListScrollBar);
    for (int r = 0; r < view->itemCount; ++r) {
        if (CustomButton* button = view->getButton(r)) {
            const TechListEntry& e = list[static_cast<size_t>(r)];
            fillTechRow(button, e, usableLook(e));
        }
    }
    node->addChild(view);
    techList = view;
    // Pairs with the pop in changePage or onMemberChanged; a missed pop would leave the manager of
    // a removed list on the stack.
    getManagerStack().push(view->manager);
    view->manager->setCallback([this](EventType type, int id) { onListInput(type, id); });
    // Fills in the description and faces for row 0 without waiting for a focus change. For an
    // empty page it clears what the previous page left there.
    showRowInfo(0);
}

// Adds the tabs to the list's focus graph: Left and Right run between tabs, Down leads from a tab
// to row 0, and Up leads from row 0 back to the tabs.
void MenuNodeTech::linkTabStates(nsStateMachine::StateContainer& states) {
    linkFocusStates(states, pageTabs, kFirstTabId, KeyEvent::Left, KeyEvent::Right, true);
    for (int p = 0; p < nsTech::kTechPages; ++p) {
        // Pages without a state for their tab are skipped.
        auto it = states.find(kFirstTabId + p);
        if (it == states.end()) continue;
        it->second->focusable = false;
        it->second->addTransition(std::make_unique<nsStateMachine::Trans>(nsInput::keyOf(KeyEvent::Down), 0));
    }
    auto row0 = states.find(0);
    if (row0 == states.end()) {
        // An empty page still takes cancel (and L, R) on a bare state.
        nsStateMachine::makeState(states[0]);
        return;
    }
    // The target is given as a function because it depends on currentPage: on page 1 it yields
    // 10001 + 1 = 10002.
    row0->second->addTransition(std::make_unique<nsStateMachine::TransBranch>(
        nsInput::keyOf(KeyEvent::Up), [this]() { return kFirstTabId + currentPage; }));
}

// A row outside the list, such as row 0 of an empty page, clears both the message and the faces.
void MenuNodeTech::showRowInfo(int row) {
    const std::vector<TechListEntry>& list = currentList();
    const bool inside = row >= 0 && row < static_cast<int>(list.size());
    if (statusBar != nullptr) {
        if (inside) {
            statusBar->setMessage(techCommon().getTecMesText(list[static_cast<size_t>(row)].tech), false);
        } else {
            statusBar->setMessage("", false);
        }
    }
    showTechMembers(row);
}

// Rebuilds the column from nothing, the page's member first and the partners in slot order after
// it. For member 3 and ids 5, 3, 7 the faces are 3, 5, 7, since the member is not repeated.
void MenuNodeTech::showTechMembers(int row) {
    if (facesNode == nullptr) return;
    facesNode->removeAllChildren();
    const std::vector<TechListEntry>& list = currentList();
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    const TechListEntry& e = list[static_cast<size_t>(row)];
    std::vector<int> faces = {character()};
    for (uint8_t p : e.ids) {
        // Stops at the first free slot, which again relies on the ids being packed at the front.
        if (p == TechListEntry::kNone) break;
        if (p != character()) faces.push_back(p);
    }
    // A member who is not among the ids would come on top of the partners, so the count is capped
    // at what the column holds.
    for (int k = 0; k < std::min(static_cast<int>(faces.size()), kTechFacesShown); ++k) {
        if (cocos2d::Layer* cell = createSubCharaCell(faces[static_cast<size_t>(k)], true)) {
            cell->setPosition(Vec2(kTechFaceX, kTechFaceTop - kTechFaceStep * static_cast<float>(k)));
            facesNode->addChild(cell);
        }
    }
}

// An open target window belongs to the row it was opened for, so moving the focus closes it. Tab
// ids lie far above the row ids and have no tech to describe.
void MenuNodeTech::onRowFocused(int id) {
    playMenuSound(kMenuCursorSound);
    if (isTargetWindowOpen()) closeTargetWindow();
    if (id < kFirstTabId) showRowInfo(id);
}

// Checks the range before indexing, then leaves the decision to the tech rules, which get both the
// member's index and the character id.
bool MenuNodeTech::canUseRow(int row) const {
    const std::vector<TechListEntry>& list = currentList();
    if (row < 0 || row >= static_cast<int>(list.size())) return false;
    return nsTech::canUseTech(techCommon(), list[static_cast<size_t>(row)], currentMember, getActivePartyCount(),
                              character());
}

// Breaking out of the switch passes the event on to the pager, while returning keeps it here.
// Cancel and page changes return, so the pager does not see them.
void MenuNodeTech::onListInput(EventType type, int id) {
    const int rows = static_cast<int>(currentList().size());
    switch (type) {
    case EventType::Decide: {
        // Remembered before closing, because closing clears the state that the row branches below
        // still need.
        const bool wasOpen = isTargetWindowOpen();
        if (wasOpen) closeTargetWindow();
        const int focus = techList != nullptr ? techList->manager->getFocus() : id;
        if (id >= kFirstTabId) {
            playMenuSound(kMenuCursorSound);
            const int page = id - kFirstTabId;
            // Changing the page removes the list whose manager is delivering this event, so the
            // change waits for the next frame.
            runNextFrame(this, [this, page]() { changePage(page); });
            return;
        }
        // Deciding on the focused row while its window was open only closes the window; the tech
        // is not opened again.
        if (id == focus && wasOpen) {
            playMenuSound(kMenuCursorSound);
        } else if (id == focus) {
            if (id >= rows) break;  // the bare state of an empty page
            if (canUseRow(id)) {
                playMenuSound(kMenuCursorSound);
                // Set before the window opens, because openTargetWindow and the dimming of the
                // list both read it.
                targetRow = id;
                openTargetWindow();
            } else {
                playMenuSound(kMenuRefuseSound);
            }
        } else if (techList != nullptr && id < rows) {
            playMenuSound(kMenuCursorSound);
            showRowInfo(id);
            // Deciding on an unfocused row only moves the focus there and scrolls to it; a second
            // decide is needed to use the tech.
            techList->manager->setFocus(id);
            techList->scrollToItem(id);
        }
        break;
    }
    case EventType::FocusMoved:
        if (id >= kFirstTabId) {
            playMenuSound(kMenuCursorSound);
        } else if (techList != nullptr && techList->scrollToItem(id)) {
            onRowFocused(id);
        }
        break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        report(0);
        return;
    case EventType::OtherKey: {
        const int focus = techList != nullptr ? techList->manager->getFocus() : 0;
        // Only Left or Right pressed alone steps the page.
        const uint32_t pressed = currentVirtualController().getPressed();
        // Compares the whole pressed mask, so Left together with any other button gives 0 and does
        // not step.
        const int d = pressed == PadButton::kLeft ? -1 : pressed == PadButton::kRight ? 1 : 0;
        // On a tab, Left and Right already move the focus between tabs, so the page is not stepped
        // as well.
        if (focus >= kFirstTabId || d == 0) break;
        int k = currentPage;
        for (int step = 0; step < nsTech::kTechPages; ++step) {
            // Adding kTechPages keeps the value from going negative. With three pages, Left on
            // page 0 gives (0 - 1 + 3) % 3 = 2, and if page 2 has no tab the next step tries 1.
            // After a full round k is back at currentPage and nothing changes.
            k = (k + d + nsTech::kTechPages) % nsTech::kTechPages;
            if (pageTabs[static_cast<size_t>(k)] != nullptr) break;
        }
        if (k != currentPage && pageTabs[static_cast<size_t>(k)] != nullptr) {
            playMenuSound(kMenuCursorSound);
            // The old list lives until the next frame, so its manager is marked paused for that
            // time.
            if (techList != nullptr) techList->manager->paused = true;
            runNextFrame(this, [this, k]() { changePage(k); });
            return;
        }
        break;
    }
    }
    passToPager(type, id);
}

// Replaces only the list; the tabs and their node stay. The list's own manager must be on top of
// the stack, so a target window has to be closed before this runs.
void MenuNodeTech::changePage(int page) {
    if (techList == nullptr) return;
    // Set before the new list is built, since currentList() selects its entries by it.
    currentPage = page;
    refreshPageTabs(page);
    getManagerStack().pop();
    // Read before the list is detached, because afterwards it has no parent and may no longer
    // exist.
    cocos2d::Node* parent = techList->getParent();
    techList->removeFromParent();
    techList = nullptr;
    if (parent != nullptr) buildTechList(parent);
}

// Returns the new page unattached; placing it is left to the pager. The order matters: the target
// window pops its own manager and restores the old list while pageLists still hold the old member,
// and the pop below then takes the old list's manager.
cocos2d::Node* MenuNodeTech::onMemberChanged(int index) {
    playMenuSound(kMenuCursorSound);
    closeTargetWindow();
    if (techList != nullptr && techList->listView != nullptr) {
        // The old page is not removed here, so its list is stopped from scrolling and taking
        // touches while it is still there.
        techList->listView->setInertiaScrollEnabled(false);
        techList->listView->setEnabled(false);
    }
    getManagerStack().pop();
    // Set before the build, because the new rows and faces read character() and the active check
    // from it.
    currentMember = index;
    cocos2d::Node* page = buildMemberPage(index);
    lockInput(statusBar, kTechMemberChangeLock);
    return page;
}

}  // namespace nsMenu
