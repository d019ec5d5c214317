/*
 * Switches the front members' status rows between HP and MP and a single stat that the given item
 * raises. The item's kind, 0 for anything but a capsule, picks entries from parallel tables of
 * captions, status indices and caps. A call can be repeated whenever the item changes, because an
 * existing capsule node is found by name, emptied and filled again.
 */
#include "menu/pages/CapsulePreview.h"

#include <string>

#include "core/state/CharaData.h"
#include "core/state/CommonData.h"
#include "engine/2d/Node.h"
#include "engine/label/Label.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/pages/ItemUseRules.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsItemUse {

namespace {

constexpr int kCapsuleKinds = 3;
// Per capsule kind 1-3: the stat's name ("menu" line), the status block
// value it raises and the cap at which "★★" stands for the number.
constexpr int kCapsuleNameLine[kCapsuleKinds] = {51, 54, 53};
constexpr int kCapsuleStatusValue[kCapsuleKinds] = {1, 4, 3};
constexpr int32_t kCapsuleCap[kCapsuleKinds] = {99, 99, 16};
constexpr const char* kCapsuleStars = "\u2605\u2605";
constexpr float kCapsuleFontSize = 12.0f;

struct CapsuleLayout {
    cocos2d::Vec2 name, nameAnchor, separator, value;
};
// Positions in the row node: the classic target window, the standard column.
const CapsuleLayout kCapsuleClassic{{67, -49}, {0, 1}, {107, -49}, {137, -49}};
// With anchor (1, 1) the name ends at x 85, where the separator starts, so longer names grow to
// the left; the classic name starts at 67 and grows to the right.
const CapsuleLayout kCapsuleStandard{{85, -57}, {1, 1}, {85, -57}, {137, -57}};

void setShown(cocos2d::Node* row, const char* name, bool shown) {
    if (cocos2d::Node* child = row->getChildByName(name)) child->setVisible(shown);
}

void addCapsuleText(cocos2d::Node* capsule, const cocos2d::Vec2& at, const std::string& text, const cocos2d::Vec2& anchor) {
    if (cocos2d::Label* label = createShadowLabel(at, text, anchor, kCapsuleFontSize)) capsule->addChild(label);
}

}  // namespace

void showCapsulePreview(cocos2d::Node* rows, CommonData& common, int32_t id, bool classic) {
    if (rows == nullptr) return;
    const int kind = capsuleKindOf(common, id);
    const CapsuleLayout& layout = classic ? kCapsuleClassic : kCapsuleStandard;
    const int members = getActivePartyCount();
    auto& children = rows->getChildren();
    for (int i = 0; i < members && i < static_cast<int>(children.size()); ++i) {
        cocos2d::Node* row = children.at(i);
        setShown(row, "hp", kind == 0);
        setShown(row, "mp", kind == 0);
        cocos2d::Node* capsule = row->getChildByName("capsule");
        // The node is created on the first capsule item; a row that has none needs no work for
        // other items.
        if (capsule == nullptr && kind != 0) {
            capsule = cocos2d::Node::create();
            capsule->setName("capsule");
            row->addChild(capsule);
        }
        if (capsule == nullptr) continue;
        capsule->setVisible(kind != 0);
        if (kind == 0) continue;
        // Without this the labels of the previous call would stay under the new ones.
        capsule->removeAllChildren();
        const int c = getActiveMemberAt(i);
        // Such a row keeps an empty capsule node, with HP and MP already hidden.
        if (c < 0 || c >= CommonData::kCharacters) continue;
        StatusBlock block;
        common.calcEquipStatus(c, common.characters[c].weapon(), block, true);
        const int32_t value = block.v[kCapsuleStatusValue[kind - 1]];
        const int32_t cap = kCapsuleCap[kind - 1];
        addCapsuleText(capsule, layout.name, nsMenu::menuLine(kCapsuleNameLine[kind - 1]), layout.nameAnchor);
        addCapsuleText(capsule, layout.separator, nsMenu::captionSeparator(), cocos2d::Vec2(0, 1));
        // For kind 3, whose cap is 16, a value of 15 is written as a number and 16 or more as
        // stars.
        addCapsuleText(capsule, layout.value, value < cap ? std::to_string(value) : std::string(kCapsuleStars),
                       cocos2d::Vec2(1, 1));
    }
}

}  // namespace nsItemUse
