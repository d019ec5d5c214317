// The item page's information window of a piece of equipment: name and
// count, how many members wear it, its power and detail lines, and who can
// equip it.
#include <memory>
#include <string>
#include <vector>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/pages/EquipRules.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/pages/standard/MenuNodeItem.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;
using nsInput::EventType;

// Menu sound kinds of the window: closed by decide, closed by cancel.
constexpr int kEquipInfoDecideSound = 1;
constexpr int kEquipInfoCancelSound = 2;

// Same x and width as the list area, and the name and count keep the offsets 8 and 264 of a list
// row.
const Rect kEquipInfoBar(176, -52, 278, 36);
// The bar's end pieces, in texels of its picture.
constexpr float kEquipInfoBarCap = 18.0f;
// Relative to the bar: -18 is half its height of 36, which centres the text vertically.
const Vec2 kEquipInfoBarName(8, -18);
const Vec2 kEquipInfoBarCount(264, -18);
const Rect kEquipInfoSeparators[2] = {Rect(172, -142, 290, 3), Rect(172, -180, 290, 3)};
// "Equipped" caption and number, "held" caption and number.
constexpr int kEquipInfoEquippedLine = 78;
const Vec2 kEquipInfoEquippedCaption(180, -162);
const Vec2 kEquipInfoEquippedCount(288, -162);
constexpr int kEquipInfoHeldLine = 71;
const Vec2 kEquipInfoHeldCaption(319, -162);
const Vec2 kEquipInfoHeldCount(430, -162);
// Power caption (attack for weapons, defence otherwise) and value.
constexpr int kEquipInfoAttackLine = 49;
constexpr int kEquipInfoDefenceLine = 50;
const Vec2 kEquipInfoPowerCaption(180, -110);
const Vec2 kEquipInfoPowerValue(288, -110);
const Vec2 kEquipInfoSubText(319, -110);
// "Can equip" caption, then a picture per character who can, 32 apart;
// those wearing it get the "E" mark.
constexpr int kEquipInfoWhoLine = 79;
const Vec2 kEquipInfoWhoCaption(180, -199);
// Place of character 0's picture. The mark sits 12 further left and 2 higher, so it overlaps the
// picture's top left corner.
constexpr float kEquipInfoIconX = 214.0f;
constexpr float kEquipInfoIconY = -210.0f;
constexpr float kEquipInfoMarkX = 202.0f;
constexpr float kEquipInfoMarkY = -208.0f;
constexpr float kEquipInfoIconPitch = 32.0f;
constexpr int kEquipInfoWornLine = 122;
const cocos2d::Color3B kEquipInfoWornColour(0, 255, 89);
// Categories 1-3 (weapons, helmets, armour) have a power.
constexpr int kEquipInfoWeapons = 1;
constexpr int kEquipInfoLastWithPower = 3;
constexpr int kEquipInfoCharacters = 7;
constexpr float kEquipInfoFontSize = 12.0f;
// Bit of character 0 in the character mask; the following characters take the next lower bits,
// down to 0x02 for character 6.
constexpr int32_t kEquipInfoFirstCharacterBit = 0x80;

void addInfoText(cocos2d::Node* node, const Vec2& at, const std::string& text, const Vec2& anchor) {
    addPageText(node, at, text, anchor);
}

}  // namespace

// Builds the window afresh from the row's entry, so its numbers are those at the time of opening.
// The row is remembered in equipInfoRow for closeEquipInfo.
void MenuNodeItem::openEquipInfo(cocos2d::Node* parent, int row) {
    if (parent == nullptr || row < 0 || row >= static_cast<int>(list.size())) return;
    CommonData& common = gameWork->commonData;
    const ItemSlot& entry = list[static_cast<size_t>(row)];
    equipInfoRow = row;
    // List and tabs are only hidden, not removed, so focus and scroll position are still there
    // when the window closes.
    if (listView != nullptr) listView->setVisible(false);
    if (tabNode != nullptr) tabNode->setVisible(false);
    equipInfo = cocos2d::Node::create();
    parent->addChild(equipInfo);

    const Vec2 middleLeft(0, 0.5f);
    const Vec2 middleRight(1, 0.5f);
    if (cocos2d::Layer* bar = addFrameBar(equipInfo, "menu/Win1", kEquipInfoBar, kEquipInfoBarCap, kEquipInfoBarCap)) {
        addInfoText(bar, kEquipInfoBarName, itemNameOf(entry.id), middleLeft);
        addInfoText(bar, kEquipInfoBarCount, std::to_string(entry.count), middleRight);
    }
    for (const Rect& area : kEquipInfoSeparators) {
        if (auto* line = createSeparator(area)) equipInfo->addChild(line);
    }
    // Filled by countMembersEquipping along with the number it returns, and read below by
    // character number to place the marks.
    std::vector<int> worn;
    addInfoText(equipInfo, kEquipInfoEquippedCaption, menuLine(kEquipInfoEquippedLine), middleLeft);
    addInfoText(equipInfo, kEquipInfoEquippedCount, std::to_string(countMembersEquipping(entry.id, &worn)), middleRight);
    addInfoText(equipInfo, kEquipInfoHeldCaption, menuLine(kEquipInfoHeldLine), middleLeft);
    addInfoText(equipInfo, kEquipInfoHeldCount, std::to_string(entry.count), middleRight);
    // Category 1 shows the attack caption, 2 and 3 the defence caption; from category 4 up the
    // power lines are left out.
    if (category >= kEquipInfoWeapons && category <= kEquipInfoLastWithPower) {
        const int caption = category == kEquipInfoWeapons ? kEquipInfoAttackLine : kEquipInfoDefenceLine;
        addInfoText(equipInfo, kEquipInfoPowerCaption, menuLine(caption), Vec2(0, 1));
        addInfoText(equipInfo, kEquipInfoPowerValue, std::to_string(nsEquip::equipPower(common, entry.id)), Vec2(1, 1));
    }
    addItemSubText(equipInfo, kEquipInfoSubText, itemTextLine(entry.id));
    addInfoText(equipInfo, kEquipInfoWhoCaption, menuLine(kEquipInfoWhoLine), middleLeft);
    const int32_t joined = common.names.characterMask();
    for (int c = 0; c < kEquipInfoCharacters; ++c) {
        // A character must both be in the mask and be able to equip the piece. For c = 2 the bit
        // tested is 0x80 >> 2 = 0x20.
        if ((joined & (kEquipInfoFirstCharacterBit >> c)) == 0 || !common.canEquip(c, entry.id)) continue;
        // The place depends on the character number and not on how many were drawn, so each
        // character has a fixed spot and one who is skipped leaves a gap. Character 3 gets 96,
        // which puts the picture at 310 and the mark at 298.
        const float dx = kEquipInfoIconPitch * static_cast<float>(c);
        if (cocos2d::Sprite* icon = cocos2d::Sprite::createWithSpriteFrameName("menu/chricon" + std::to_string(c))) {
            icon->setAnchorPoint(Vec2(0, 1));
            icon->setPosition(Vec2(kEquipInfoIconX + dx, kEquipInfoIconY));
            equipInfo->addChild(icon);
        }
        // worn may hold fewer entries than there are characters; those beyond its end count as not
        // wearing the piece.
        if (static_cast<size_t>(c) < worn.size() && worn[static_cast<size_t>(c)] != 0) {
            if (cocos2d::Label* mark = createShadowLabel(Vec2(kEquipInfoMarkX + dx, kEquipInfoMarkY),
                                                         menuLine(kEquipInfoWornLine), Vec2(0, 1), kEquipInfoFontSize)) {
                mark->setColor(kEquipInfoWornColour);
                equipInfo->addChild(mark);
            }
        }
    }
    // Takes the text from a different table than the list does; closeEquipInfo puts the list's
    // description back.
    if (statusBar != nullptr) statusBar->setMessage(getItemMes2Text(itemTextLine(entry.id)), false);

    // Pushed last, over the list's manager, which stays on the stack underneath and is on top
    // again once the window closes.
    pushPlainManager(*this, equipInfo, [this](EventType type, int id) { onEquipInfoInput(type, id); });
}

// Decide and cancel both close the window and differ only in the sound. The event then goes on to
// the pager in either case, as do events that close nothing, so the category can be changed from
// within the window.
void MenuNodeItem::onEquipInfoInput(EventType type, int id) {
    if (type == EventType::Decide || type == EventType::Cancel) {
        playMenuSound(type == EventType::Decide ? kEquipInfoDecideSound : kEquipInfoCancelSound);
        closeEquipInfo();
    }
    passToPager(type, id);
}

// Does nothing without a window, so onCategoryChanged can call it unasked; without that check the
// pop would take the manager of the page beneath.
void MenuNodeItem::closeEquipInfo() {
    if (equipInfo == nullptr) return;
    getManagerStack().pop();
    equipInfo->removeFromParent();
    equipInfo = nullptr;
    if (listView != nullptr) listView->setVisible(true);
    if (tabNode != nullptr) tabNode->setVisible(true);
    // The item's normal description replaces the window's text. During a category change this
    // still reads the old list, and onCategoryChanged writes the new description afterwards.
    showDescription(equipInfoRow);
}

}  // namespace nsMenu
