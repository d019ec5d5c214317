/*
 * Lets the player change each party member's equipment while comparing status values. init gathers
 * the members and builds the first one's view; the pager asks buildMemberPage for the others.
 * Deciding on a slot collects candidates and opens a list, whose focused row is previewed in the
 * comparison labels, and a second decide commits the item and rereads the slot. The view and the
 * list each push an input manager on a shared stack, the list's above the slots', so they must be
 * popped in reverse order. focusedSlot survives both the list and a member change.
 */
#include "menu/MenuSoundKinds.h"
#include "menu/pages/standard/MenuNodeEquip.h"

#include <memory>
#include <new>
#include <string>

#include "core/state/CharaData.h"
#include "core/state/CommonData.h"
#include "core/state/EquippedItem.h"
#include "core/files/FileAccess.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Create.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/label/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/pages/EquipStatusHeader.h"
#include "menu/pages/ItemPageKit.h"
#include "ui/widgets/party/CharaIconPager.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/menu/FocusLink.h"
#include "ui/widgets/ItemIcon.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/party/ParameterLabel.h"
#include "ui/widgets/party/PartyQueries.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;


constexpr int kEquipPageTitleLine = 32;
constexpr int kEquipPagePagerZ = 99;
constexpr float kEquipPageFontSize = 12.0f;
// Seconds the page ignores input after a member change.
constexpr float kEquipPageChangeLock = 0.375f;
// The pause before the candidate list closes after a change.
constexpr float kEquipPageCloseDelay = 1.0f / 120.0f;

constexpr int kEquipWeaponScreenSlot = 0;
constexpr int kEquipAccessoryScreenSlot = 3;
// Power icons of the detail rows: attack for the weapon, defence otherwise.
constexpr int kEquipAttackIcon = 19;
constexpr int kEquipDefenceIcon = 20;

const Vec2 kEquipFace(12, -44);
const Vec2 kEquipAttrIcon(68, -44);
// Attribute flags and the icon of each; any other value shows icon 0. The
// other languages' icons follow the Japanese ones.
constexpr int32_t kEquipAttrFlags[3] = {0x80, 0x40, 0x20};
// Paired by index with the flags above: 0x80 gives icon 3, 0x40 icon 2 and 0x20 icon 1.
constexpr int kEquipAttrIcons[3] = {3, 2, 1};
constexpr int kEquipAttrOtherCut = 4;

// Slot buttons: 155 x 36 bars, 42 apart from (148, -96).
constexpr float kEquipSlotX = 148.0f;
constexpr float kEquipSlotTop = -96.0f;
// Bar height 36 plus a gap of 6. The detail rows use the same pitch, so slot 3 is at -222 and its
// detail at -236.
constexpr float kEquipSlotPitch = 42.0f;
const Size kEquipSlotSize(155, 36);
constexpr float kEquipSlotBarCap = 18.0f;  // texels
constexpr float kEquipSlotIconX = 8.0f;
constexpr float kEquipSlotNameX = 28.0f;
constexpr float kEquipSlotTextDrop = 10.0f;
// Detail rows beside the slots.
constexpr float kEquipDetailX = 310.0f;
constexpr float kEquipDetailTop = -110.0f;
const Vec2 kEquipDetailPower(34, 4);
const Vec2 kEquipDetailSubText(40, 4);

// The candidate list: 36-point rows 6 apart.
constexpr int kEquipListSpacer = 6;
// The height holds four rows: 4 * 36 + 3 * 6 = 162. The area covers the detail rows' place, which
// is why those are hidden while the list is open.
const Rect kEquipListArea(304, -96, 155, 162);
const Rect kEquipListScrollBar(462, -96, 10, 161);
constexpr float kEquipListNameX = 10.0f;
constexpr float kEquipListCountX = 144.0f;

// The comparison labels: position, cap (0 none), the record's status value
// shown now (-1: max HP) and the status block value after the change.
struct EquipParameterSpec {
    float x, y;
    int cap;
    int statusNow;
    int blockAfter;
};
// Not an index into the status values, so currentValue has to test for it before indexing.
constexpr int kEquipMaxHp = -1;
// The order fixes which label shows what, as labels are matched to these rows by index. The two
// value columns number the same quantity differently: the block starts with max HP, so each
// blockAfter is statusNow + 1, for example 4 and 5, or -1 and 0.
constexpr EquipParameterSpec kEquipParameters[MenuNodeEquip::kParameterCount] = {
    {132, -106, 99, 0, 1}, {132, -127, 99, 4, 5}, {132, -148, 16, 2, 3}, {132, -169, 99, 3, 4},
    {132, -190, 99, 5, 6}, {132, -211, 99, 1, 2}, {132, -232, 99, 6, 7}, {236, -44, 0, kEquipMaxHp, 0},
    {236, -60, 0, 7, 8},   {332, -60, 0, 8, 9},
};

const cocos2d::Color3B kEquipWhite(255, 255, 255);
const cocos2d::Color3B kEquipGrey(128, 128, 128);

CommonData& equipCommon() { return gameWork->commonData; }

// Reads the value with the present equipment. c must be a valid character id, since it indexes the
// records unchecked; refreshParameters tests it first.
int currentValue(int c, const EquipParameterSpec& spec) {
    CharaData& chara = equipCommon().characters[c];
    return spec.statusNow == kEquipMaxHp ? chara.maxHp() : chara.status()[spec.statusNow];
}

}  // namespace


// Gives -1 when memberIndex points at no member, as in an empty party. Callers test for a negative
// id before using it to index character data.
int MenuNodeEquip::character() const {
    return memberIndex >= 0 && memberIndex < static_cast<int>(members.size()) ? members[static_cast<size_t>(memberIndex)]
                                                                              : -1;
}

bool MenuNodeEquip::init() {
    // The base class has to be set up first, because everything below is added to content.
    if (!MenuNodeBase::init() || gameWork == nullptr) return false;
    members.clear();
    // One index runs over the active members and then the reserves: with three active and two in
    // reserve, i goes from 0 to 4.
    const int count = getActivePartyCount() + getReservePartyCount();
    for (int i = 0; i < count; ++i) members.push_back(getPartyMemberAt(i));
    // Without the character icons the page shows the first member alone.
    auto* iconPager = new (std::nothrow) CharaIconPager();
    if (iconPager != nullptr) {
        // The pager gets a pointer to this page's vector and not a copy, so members must stay in
        // place as long as the pager is in use.
        iconPager->characterIds = &members;
        if (iconPager->init(content)) {
            // Only a pager that initialised goes to the autorelease pool, and addChild then keeps
            // it alive. One that failed has no other holder and is deleted directly.
            iconPager->autorelease();
            // Called with an index into members, not a character id.
            iconPager->pageFactory = [this](int i) { return buildMemberPage(i); };
            content->addChild(iconPager, kEquipPagePagerZ);
            pager = iconPager;
        } else {
            delete iconPager;
        }
    }
    statusBar = StatusBar::create(
        menuLine(kEquipPageTitleLine), false, [this](cocos2d::Node*) { onReturnButton(); },
        [this](cocos2d::Node*) {
            playMenuSound(kMenuCursorSound);
            // This callback reports 1, while cancel and the return button report 0, so the
            // receiver can tell the two ways out apart.
            report(1);
        },
        false);
    if (statusBar != nullptr) content->addChild(statusBar);
    memberIndex = 0;
    memberView = cocos2d::Node::create();
    // character() depends on memberIndex, which is why that is set to 0 just above. In an empty
    // party it gives -1 and a view with nothing but a cancel handler is built.
    if (character() >= 0) {
        buildMemberView(memberView, character());
    } else {
        addEmptyPartyInput(memberView);
    }
    if (pager != nullptr) {
        pager->addChild(memberView);
        // The first view is registered as the current page by hand, since it was not made through
        // pageFactory.
        pager->currentPage = memberView;
    } else {
        content->addChild(memberView);
    }
    showSlotHelp(kEquipWeaponScreenSlot);
    return true;
}

void MenuNodeEquip::addEmptyPartyInput(cocos2d::Node* node) {
    // With nobody in the party there are no slots; cancel still leaves.
    pushPlainManager(*this, node, [this](EventType type, int) {
        if (type != EventType::Cancel) return;
        playMenuSound(kMenuCursorSound);
        report(0);
    });
}

// Without a callback the result is dropped.
void MenuNodeEquip::report(int result) {
    if (resultCallback) resultCallback(result);
}

void MenuNodeEquip::passToPager(EventType type, int id) {
    if (pager != nullptr) pager->onKey(type, id);
}

// The order matters: the ids must be loaded before the details and the slot menu that show them. c
// must be a valid id and equal to character(), because the parameter labels ask character()
// themselves. The call ends with a slot manager pushed on the stack, so each view needs one
// matching pop.
void MenuNodeEquip::buildMemberView(cocos2d::Node* node, int c) {
    loadEquippedIds(c);
    addEquipStatusLabels(node, c);
    createParameterLabels(node);
    if (cocos2d::Sprite* face = cocos2d::Sprite::createWithSpriteFrameName(faceFrameNames[c])) {
        face->setAnchorPoint(Vec2(0, 1));
        face->setPosition(kEquipFace);
        node->addChild(face);
    }
    const int32_t flags = equipCommon().characters[c].attributeFlags();
    if (flags != 0) {
        int attr = 0;
        for (int k = 0; k < 3; ++k) {
            // The whole value is compared, not single bits, so a combination such as 0xC0 matches
            // none and keeps icon 0.
            if (flags == kEquipAttrFlags[k]) attr = kEquipAttrIcons[k];
        }
        // Shifts to the second set of icons: flag 0x80 gives icon 3 in language 0 and icon 7 in
        // the others.
        if (languageIndex != 0) attr += kEquipAttrOtherCut;
        if (cocos2d::Sprite* icon = cocos2d::Sprite::createWithSpriteFrameName("menu/AttrIcon" + std::to_string(attr))) {
            icon->setAnchorPoint(Vec2(0, 1));
            icon->setPosition(kEquipAttrIcon);
            node->addChild(icon);
        }
    }
    // A common parent for the detail rows lets setSlotsActive hide them with one call.
    detailContainer = cocos2d::Node::create();
    node->addChild(detailContainer);
    for (int s = 0; s < nsEquip::kScreenSlots; ++s) {
        slots[s].detail = cocos2d::Node::create();
        detailContainer->addChild(slots[s].detail);
        buildSlotDetail(s);
    }
    createSlotMenu(node, c);
}

void MenuNodeEquip::loadEquippedIds(int c) {
    for (int s = 0; s < nsEquip::kScreenSlots; ++s) {
        slots[s].itemId = getEquippedItemId(c, nsEquip::itemKindOfScreenSlot(s));
        // The old label and detail belong to the previous member's view. They are cleared here so
        // that nothing writes to them before the new ones exist.
        slots[s].nameLabel = nullptr;
        slots[s].detail = nullptr;
    }
}

void MenuNodeEquip::createParameterLabels(cocos2d::Node* node) {
    parameterLabels.clear();
    for (const EquipParameterSpec& spec : kEquipParameters) {
        ParameterLabel* label = ParameterLabel::create(spec.cap);
        // A label that fails leaves the vector shorter than the table. refreshParameters compares
        // the sizes and then does nothing, because index i would no longer fit row i.
        if (label == nullptr) continue;
        label->setPosition(Vec2(spec.x, spec.y));
        node->addChild(label);
        parameterLabels.push_back(label);
    }
    refreshParameters();
}

// Sets reference and compared value to the same number, so the labels show no difference until
// showCandidate previews an item.
void MenuNodeEquip::refreshParameters() {
    const int c = character();
    if (c < 0 || parameterLabels.size() != static_cast<size_t>(kParameterCount)) return;
    for (int i = 0; i < kParameterCount; ++i) {
        const int value = currentValue(c, kEquipParameters[i]);
        parameterLabels[static_cast<size_t>(i)]->setReference(value);
        parameterLabels[static_cast<size_t>(i)]->setCompared(value, false);
    }
}

// Serves both the first build and the refresh after a change, so it empties the row before filling
// it.
void MenuNodeEquip::buildSlotDetail(int slot) {
    cocos2d::Node* node = slots[slot].detail;
    if (node == nullptr) return;
    node->removeAllChildren();
    node->setPosition(Vec2(kEquipDetailX, kEquipDetailTop - kEquipSlotPitch * static_cast<float>(slot)));
    const int32_t id = slots[slot].itemId;
    // The accessory row has no power, just its text. In the other rows a negative power hides icon
    // and number, while 0 is still shown.
    if (slot != kEquipAccessoryScreenSlot) {
        const int32_t power = nsEquip::equipPower(equipCommon(), id);
        if (power >= 0) {
            addItemIcon(node, Vec2(0, 0), slot == kEquipWeaponScreenSlot ? kEquipAttackIcon : kEquipDefenceIcon);
            if (cocos2d::Label* value =
                    createShadowLabel(kEquipDetailPower, std::to_string(power), Vec2(1, 1), kEquipPageFontSize)) {
                node->addChild(value);
            }
        }
    }
    addItemSubText(node, kEquipDetailSubText, nsEquip::slotTextLine(slot, id));
}

// Builds one button per slot and the manager that moves between them. The slot ids must be loaded
// already, since the names are made from them.
void MenuNodeEquip::createSlotMenu(cocos2d::Node* node, int c) {
    slotButtons.clear();
    cocos2d::SpriteFrame* barFrame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("menu/Win1");
    for (int s = 0; s < nsEquip::kScreenSlots; ++s) {
        cocos2d::Node* holder = cocos2d::Node::create();
        holder->setPosition(Vec2(kEquipSlotX, kEquipSlotTop - kEquipSlotPitch * static_cast<float>(s)));
        node->addChild(holder);
        cocos2d::Node* bar =
            createTiledBarFromFrame(Rect(0, 0, kEquipSlotSize.width, kEquipSlotSize.height), barFrame, kEquipSlotBarCap,
                                    kEquipSlotBarCap);
        // Without the bar graphic a plain layout of the same size stands in, so the slot can still
        // be selected.
        if (bar == nullptr) {
            bar = cocos2d::ui::Layout::create();
            bar->setContentSize(kEquipSlotSize);
        } else {
            bar->setPosition(Vec2(0, kEquipSlotSize.height));
        }
        CustomButton* button = createWindowButton(bar);
        if (button == nullptr) {
            // A null entry keeps the vector index equal to the slot number, which setSlotsActive
            // relies on.
            slotButtons.push_back(nullptr);
            continue;
        }
        button->setContentSize(kEquipSlotSize);
        const float textY = kEquipSlotSize.height - kEquipSlotTextDrop;
        addItemIcon(button, Vec2(kEquipSlotIconX, textY), nsEquip::slotIcon(s, c));
        slots[s].nameLabel = createShadowLabel(Vec2(kEquipSlotNameX, textY), itemNameOf(slots[s].itemId), Vec2(0, 1),
                                               kEquipPageFontSize);
        if (slots[s].nameLabel != nullptr) button->addChild(slots[s].nameLabel);
        // setSlotsActive colours only the button itself. Cascading hands that colour down to the
        // icon and the name, so this has to run after they were added.
        forEachNodeRecursive(button, [](cocos2d::Node* n) { n->setCascadeColorEnabled(true); });
        holder->addChild(button);
        slotButtons.push_back(button);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkVerticalFocusStates(*states, slotButtons, 0, false);
    nsInput::Manager* manager = nsInput::Manager::create();
    manager->alwaysShowFocus = true;
    manager->setStates(std::move(states));
    // focusedSlot is kept over a member change, so the next member opens on the same slot.
    manager->setFocus(focusedSlot);
    manager->setCallback([this](EventType type, int id) { onSlotInput(type, id); });
    // Puts this manager on top of the stack. buildMemberPage pops it before the next member's view
    // pushes its own.
    getManagerStack().push(manager);
    node->addChild(manager);
}

void MenuNodeEquip::onSlotInput(EventType type, int id) {
    switch (type) {
    case EventType::Decide: {
        nsInput::Manager* manager = getManagerStack().top();
        // The id is compared with the manager's focus to tell a decide on the focused slot, which
        // opens the list, from one on another slot, which only selects it.
        onSlotDecided(id, manager != nullptr && id != manager->getFocus());
        break;
    }
    case EventType::FocusMoved:
        playMenuSound(kMenuCursorSound);
        focusedSlot = id;
        showSlotHelp(id);
        break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        report(0);
        break;
    default: break;
    }
    // The pager sees the slot events as well, including those handled above.
    passToPager(type, id);
}

// With other set, the slot just becomes the selected one and its help appears. Otherwise the
// candidates are collected and the list opens, unless there are none, which gives the refusal
// sound and changes nothing on screen.
void MenuNodeEquip::onSlotDecided(int slot, bool other) {
    if (slot < 0 || slot >= nsEquip::kScreenSlots) return;
    if (other) {
        playMenuSound(kMenuCursorSound);
        focusedSlot = slot;
        showSlotHelp(slot);
        return;
    }
    candidates = nsEquip::makeEquipCandidates(equipCommon(), character(), slot);
    if (candidates.empty()) {
        playMenuSound(kMenuRefuseSound);
        return;
    }
    playMenuSound(kMenuCursorSound);
    openCandidateList(slot);
    // Previews the first row at once, so the labels do not wait for the focus to move.
    showCandidate(0);
}

void MenuNodeEquip::openCandidateList(int slot) {
    // Must be set before the slots are dimmed, because setSlotsActive leaves the focused slot
    // white.
    focusedSlot = slot;
    setSlotsActive(false);
    MenuListView* view = MenuListView::create();
    if (view == nullptr) return;
    view->separatorHeight = kEquipListSpacer;
    view->onFocusChanged = [this](int row) {
        playMenuSound(kMenuCursorSound);
        showCandidate(row);
    };
    // The list gets one row per candidate, so a row number is also an index into candidates. The
    // vector must not change while the list is open.
    view->initList(static_cast<int>(candidates.size()), kEquipListArea, nullptr);
    view->addScrollBar(kEquipListScrollBar);
    for (int i = 0; i < view->itemCount; ++i) {
        CustomButton* button = view->getButton(i);
        if (button == nullptr) continue;
        const ItemSlot& entry = candidates[static_cast<size_t>(i)];
        const float middle = button->getContentSize().height / 2;
        if (cocos2d::Label* name = createShadowLabel(Vec2(kEquipListNameX, middle), itemNameOf(entry.id),
                                                     Vec2(0, 0.5f), kEquipPageFontSize)) {
            button->addChild(name);
        }
        if (cocos2d::Label* count = createShadowLabel(Vec2(kEquipListCountX, middle), std::to_string(entry.count),
                                                      Vec2(1, 0.5f), kEquipPageFontSize)) {
            button->addChild(count);
        }
    }
    (memberView != nullptr ? memberView : content)->addChild(view);
    candidateList = view;
    // From here the list's manager is on top of the slots' manager, until closeCandidateList pops
    // it.
    getManagerStack().push(view->manager);
    view->manager->setCallback([this](EventType type, int id) { onCandidateInput(type, id); });
}

// A decide on the focused row commits the item, and one on another row only moves the focus and
// the preview there. Touching a row twice therefore equips it.
void MenuNodeEquip::onCandidateInput(EventType type, int id) {
    MenuListView* view = candidateList;
    if (view == nullptr) return;
    const bool onFocused = id == view->manager->getFocus();
    if (type == EventType::Decide && onFocused) {
        if (id < 0 || id >= static_cast<int>(candidates.size())) return;
        // The piece taken off must find room in the inventory first.
        if (!nsEquip::commitEquip(equipCommon(), character(), focusedSlot, candidates[static_cast<size_t>(id)].id)) {
            // When the change is refused, the list stays open with its preview, so another item
            // can be tried.
            playMenuSound(kMenuRefuseSound);
            return;
        }
        playMenuSound(kMenuCursorSound);
        refreshSlot(focusedSlot);
        // The list stays on screen until the delay has run out. Deactivating it stops a second
        // decide in that time from committing again.
        view->manager->deactivate();
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kEquipPageCloseDelay),
                                            cocos2d::CallFunc::create([this]() { closeCandidateList(true); }), nullptr));
        return;
    }
    switch (type) {
    case EventType::Decide:
        playMenuSound(kMenuCursorSound);
        showCandidate(id);
        // This branch moves the focus itself, so the preview is called directly above and not
        // through onFocusChanged.
        view->manager->setFocus(id);
        view->scrollToItem(id);
        break;
    case EventType::FocusMoved:
        // Sound and preview follow only when scrollToItem returns true.
        if (view->scrollToItem(id) && view->onFocusChanged) view->onFocusChanged(id);
        break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        closeCandidateList(true);
        // The list is gone by now, so the event is not passed on to the pager.
        return;
    default: break;
    }
    passToPager(type, id);
}

// Shows what the values would be with this candidate, without equipping it. Only the compared side
// of the labels changes; the reference stays, so closeCandidateList can undo the preview.
void MenuNodeEquip::showCandidate(int row) {
    const int c = character();
    if (c < 0 || row < 0 || row >= static_cast<int>(candidates.size())) return;
    const int32_t id = candidates[static_cast<size_t>(row)].id;
    StatusBlock block;
    equipCommon().calcEquipStatus(c, id, block, false);
    for (size_t i = 0; i < parameterLabels.size(); ++i) {
        // The table turns a label index into a block index: label 0 takes block value 1, and label
        // 7, max HP, takes block value 0.
        parameterLabels[i]->setCompared(block.v[kEquipParameters[i].blockAfter], false);
    }
    if (statusBar != nullptr) statusBar->setMessage(getItemMesText(itemTextLine(id)), false);
}

// Can be called with no list open, as buildMemberPage may do; the labels and slots are then simply
// put back to their normal state. restoreHelp is false there because the help is about to change
// to another member's.
void MenuNodeEquip::closeCandidateList(bool restoreHelp) {
    if (candidateList != nullptr) {
        // The pop belongs inside this test: with no list open the top of the stack is the slots'
        // manager, which must stay.
        getManagerStack().pop();
        candidateList->removeFromParent();
        candidateList = nullptr;
    }
    // Going back to the reference ends the preview. After a committed change refreshSlot has
    // already raised or lowered the reference, so the new values remain.
    for (ParameterLabel* label : parameterLabels) label->setCompared(label->getReference(), false);
    setSlotsActive(true);
    if (restoreHelp) showSlotHelp(focusedSlot);
}

// While the list is open the slots are grey apart from the focused one, whose finger alone is
// dimmed. The detail rows vanish because the list takes their place.
void MenuNodeEquip::setSlotsActive(bool active) {
    for (int s = 0; s < static_cast<int>(slotButtons.size()); ++s) {
        CustomButton* button = slotButtons[static_cast<size_t>(s)];
        if (button == nullptr) continue;
        button->setColor(active || s == focusedSlot ? kEquipWhite : kEquipGrey);
        if (s == focusedSlot && button->focusHighlight != nullptr) {
            button->focusHighlight->setColor(active ? kEquipWhite : kEquipGrey);
        }
    }
    if (detailContainer != nullptr) detailContainer->setVisible(active);
}

void MenuNodeEquip::showSlotHelp(int slot) {
    if (statusBar == nullptr || slot < 0 || slot >= nsEquip::kScreenSlots) return;
    statusBar->setMessage(getItemMes2Text(nsEquip::slotTextLine(slot, slots[slot].itemId)), false);
}

// Reads the slot back from the character record after a change, then redraws name, power and
// parameters. It has to run before the list closes, as closing copies the references it sets here.
void MenuNodeEquip::refreshSlot(int slot) {
    const int c = character();
    if (c < 0) return;
    slots[slot].itemId = getEquippedItemId(c, nsEquip::itemKindOfScreenSlot(slot));
    if (slots[slot].nameLabel != nullptr) slots[slot].nameLabel->setString(itemNameOf(slots[slot].itemId));
    buildSlotDetail(slot);
    refreshParameters();
}

// Builds the view for member i and returns it to the pager without adding it to the scene. The old
// member's input is taken down first.
cocos2d::Node* MenuNodeEquip::buildMemberPage(int i) {
    playMenuSound(kMenuCursorSound);
    closeCandidateList(false);
    // After the list, if any, was closed, the old slot manager is on top and is removed here.
    // Popping before closing would take the list's manager instead and mix up the stack.
    getManagerStack().pop();
    // Must change before the view is built, since character() reads it.
    memberIndex = i;
    memberView = cocos2d::Node::create();
    if (character() >= 0) buildMemberView(memberView, character());
    showSlotHelp(focusedSlot);
    // Blocks input for 0.375 seconds, so keys pressed during the change do not act on the new
    // page.
    lockInput(statusBar, kEquipPageChangeLock);
    return memberView;
}

// Goes back one step at a time: an open list is closed first, and only without one does the page
// report that it is done.
void MenuNodeEquip::onReturnButton() {
    playMenuSound(kMenuCursorSound);
    if (candidateList != nullptr) {
        closeCandidateList(true);
    } else {
        report(0);
    }
}

}  // namespace nsMenu
