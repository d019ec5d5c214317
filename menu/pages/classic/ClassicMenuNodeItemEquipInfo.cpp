// The classic item page's equipment information window: who can equip the
// item, its power and its detail lines, over the other grid column.
#include <string>
#include <vector>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/Node.h"
#include "engine/ui/ScrollView.h"
#include "menu/pages/EquipRules.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/pages/classic/ClassicMenuNodeItem.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/UiText.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;
using nsInput::EventType;

// Menu sound kinds of the window: closed by decide, closed by cancel.
constexpr int kClsEquipDecideSound = 1;
constexpr int kClsEquipCancelSound = 2;

// The window stands over the column the picked cell is not in.
constexpr float kClsEquipRightColumnX = 240.0f;
// The width and height here also size the centre and bottom bars in openEquipInfo, so a change
// resizes the whole frame.
const Rect kClsEquipTop(0, -92, 240, 36);
constexpr float kClsEquipCenterScale = 53.0f / 42.0f;
const Vec2 kClsEquipCenter(0, 4);
const Vec2 kClsEquipBottom(0, -214);
// "Can equip" caption, then one name per character who can, 16 apart.
constexpr int kClsEquipWhoLine = 79;
const Vec2 kClsEquipWhoCaption(60, -119);
constexpr float kClsEquipNameX = 94.0f;
constexpr float kClsEquipNameTop = -130.0f;
constexpr float kClsEquipNamePitch = 16.0f;
constexpr int kClsEquipCharacters = 7;
// Character c is tested with 0x80 >> c, so 0 uses 0x80, 1 uses 0x40 and 6 uses 0x02; with seven
// characters bit 0x01 is never read.
constexpr int32_t kClsEquipFirstCharacterBit = 0x80;
// Power caption (attack for weapons, defence for helmets and armour), value.
constexpr int kClsEquipAttackLine = 49;
constexpr int kClsEquipDefenceLine = 50;
constexpr int kClsEquipWeapons = 1;
constexpr int kClsEquipLastWithPower = 3;
const Vec2 kClsEquipPowerCaption(60, -258);
const Vec2 kClsEquipPowerValue(152, -258);
// Detail lines ("item_sub" after its first comma), 16 apart.
const Vec2 kClsEquipSubText(60, -274);
constexpr float kClsEquipSubPitch = 16.0f;

// Cuts at the first comma alone, so "a,b,c" gives "b,c"; a text without a comma comes back whole,
// and one whose first comma is its last letter gives an empty string.
std::string clsEquipDetailText(int line) {
    const std::string text = getItemSubText(line);
    const size_t comma = text.find(',');
    return comma == std::string::npos ? text : text.substr(comma + 1);
}

}  // namespace

// Does nothing while a window is open or for a row outside the list, so a repeated call cannot
// stack a second window or manager.
void ClassicMenuNodeItem::openEquipInfo(int row) {
    if (equipInfo != nullptr || row < 0 || row >= static_cast<int>(list.size())) return;
    CommonData& common = gameWork->commonData;
    const ItemSlot& entry = list[static_cast<size_t>(row)];
    equipInfo = cocos2d::Node::create();
    // Row 4 is even and opens the window at x 240; row 5 is odd and opens it at 0.
    equipInfo->setPosition(Vec2((row & 1) == 0 ? kClsEquipRightColumnX : 0.0f, 0.0f));
    content->addChild(equipInfo);
    if (cocos2d::Layer* top =
            addFrameBar(equipInfo, "menu/softkeywindowTop", kClsEquipTop, kWindowBarCapTexels, kWindowBarCapTexels)) {
        // Centre and bottom are children of the top bar, so their positions are offsets from it
        // and they move with it.
        const Rect centre(kClsEquipCenter.x, kClsEquipCenter.y, kClsEquipTop.size.width, kClsEquipTop.size.height);
        if (cocos2d::Layer* bar =
                addFrameBar(top, "menu/softkeywindowCenter", centre, kWindowBarCapTexels, kWindowBarCapTexels)) {
            bar->setScaleY(kClsEquipCenterScale);
        }
        addFrameBar(top, "menu/softkeywindowBottom",
                    Rect(kClsEquipBottom.x, kClsEquipBottom.y, kClsEquipTop.size.width, kClsEquipTop.size.height),
                    kWindowBarCapTexels, kWindowBarCapTexels);
    }
    addPageText(equipInfo, kClsEquipWhoCaption, menuLine(kClsEquipWhoLine), Vec2(0, 0.5f));
    const int32_t joined = common.names.characterMask();
    float y = kClsEquipNameTop;
    for (int c = 0; c < kClsEquipCharacters; ++c) {
        // A skipped character leaves y alone, so the names close up: if 0 and 3 can equip the
        // item, they stand at -130 and -146.
        if ((joined & (kClsEquipFirstCharacterBit >> c)) == 0 || !common.canEquip(c, entry.id)) continue;
        addPageText(equipInfo, Vec2(kClsEquipNameX, y), common.getName(c), Vec2(0, 1));
        y -= kClsEquipNamePitch;
    }
    // Category 1 shows attack, 2 and 3 show defence; outside 1 to 3 neither caption nor number is
    // drawn.
    if (category >= kClsEquipWeapons && category <= kClsEquipLastWithPower) {
        const int caption = category == kClsEquipWeapons ? kClsEquipAttackLine : kClsEquipDefenceLine;
        addPageText(equipInfo, kClsEquipPowerCaption, menuLine(caption), Vec2(0, 1));
        addPageText(equipInfo, kClsEquipPowerValue, std::to_string(nsEquip::equipPower(common, entry.id)), Vec2(1, 1));
    }
    const std::vector<std::string> lines = splitAtBackslash(clsEquipDetailText(itemTextLine(entry.id)));
    for (size_t j = 0; j < lines.size(); ++j) {
        addIconTextLine(equipInfo, kClsEquipSubText - Vec2(0, kClsEquipSubPitch * static_cast<float>(j)), lines[j]);
    }
    if (statusBar != nullptr) statusBar->setMessage(getItemMes2Text(itemTextLine(entry.id)), false);

    // Decide and cancel both close the window and differ in sound alone; other events do nothing
    // here.
    pushPlainManager(*this, equipInfo, [this](EventType type, int) {
        if (type != EventType::Decide && type != EventType::Cancel) return;
        playMenuSound(type == EventType::Decide ? kClsEquipDecideSound : kClsEquipCancelSound);
        closeEquipInfo();
    });
    if (scrollView != nullptr) scrollView->setTouchEnabled(false);
}

// Undoes openEquipInfo: the manager pushed there is popped before the window's node goes. The
// guard keeps a second call from popping a manager that belongs to something else.
void ClassicMenuNodeItem::closeEquipInfo() {
    if (equipInfo == nullptr) return;
    getManagerStack().pop();
    equipInfo->removeFromParent();
    // openEquipInfo tests this pointer, so without the reset no further window would open.
    equipInfo = nullptr;
    cancelPick();
    if (scrollView != nullptr) scrollView->setTouchEnabled(true);
    // The window put its own message in the status bar, so the flag is cleared before the current
    // row's description is asked for again.
    descriptionShown = false;
    showDescription(currentRow);
}

}  // namespace nsMenu
