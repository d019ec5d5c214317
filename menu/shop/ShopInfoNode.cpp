/*
 * Builds and fills four rows of captions and right-aligned values that describe one shop entry, in
 * a standard or a classic arrangement. The variant is fixed while the node is built, and it then
 * decides both the coordinates and which of the two middle rows means equipped or owned. The
 * setters write to the labels made at that time, so a row keeps its old text until the next call
 * replaces it.
 */
#include "menu/shop/ShopInfoNode.h"

#include <new>

#include "engine/label/Label.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/shop/ShopPageKit.h"

namespace nsShop {

namespace {

using cocos2d::Vec2;

// Row placement: standard from (162, -128) 27 apart, classic from (2, -138)
// 18 apart; captions 10 right of x0, values ending at x0 + 98 (price) or
// x0 + 110.
constexpr float kShopInfoStdX = 162.0f;
constexpr float kShopInfoStdTop = -128.0f;
constexpr float kShopInfoStdPitch = 27.0f;
constexpr float kShopInfoClassicX = 2.0f;
constexpr float kShopInfoClassicTop = -138.0f;
constexpr float kShopInfoClassicPitch = 18.0f;
constexpr float kShopInfoCaptionX = 10.0f;
constexpr float kShopInfoPriceValueX = 98.0f;
constexpr float kShopInfoValueX = 110.0f;
constexpr float kShopInfoUnitX = 128.0f;
// The floating trade label: classic (122, -156), standard (300, -180).
const Vec2 kShopCountLabelClassic(122, -156);
const Vec2 kShopCountLabelStandard(300, -180);

}  // namespace

InfoNode* InfoNode::create(bool classic) {
    auto* node = new (std::nothrow) InfoNode();
    if (node == nullptr) return nullptr;
    if (!node->initWithVariant(classic)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool InfoNode::initWithVariant(bool isClassic) {
    if (!cocos2d::Node::init()) return false;
    classic = isClassic;
    const float x0 = classic ? kShopInfoClassicX : kShopInfoStdX;
    const float top = classic ? kShopInfoClassicTop : kShopInfoStdTop;
    const float pitch = classic ? kShopInfoClassicPitch : kShopInfoStdPitch;
    // The captions follow equippedRow() and ownedRow(): classic swaps rows 1 and 2, and the two
    // must change together. The -1 leaves row 3 without a caption until setStatCaption chooses
    // one.
    const int captionLines[kRows] = {kShopPriceLine, classic ? kShopOwnedLine : kShopEquippedLine,
                                     classic ? kShopEquippedLine : kShopOwnedLine, -1};
    for (int i = 0; i < kRows; ++i) {
        const float y = top - pitch * static_cast<float>(i);
        const std::string caption = captionLines[i] >= 0 ? nsMenu::menuLine(captionLines[i]) : std::string();
        captions[static_cast<size_t>(i)] = addShopLabel(this, Vec2(x0 + kShopInfoCaptionX, y), caption, Vec2(0, 1));
        // The anchor (1, 1) makes this the right edge, so longer numbers grow to the left. In the
        // standard form the price ends at 162 + 98 = 260 and the other values at 272.
        const float valueX = x0 + (i == kPriceRow ? kShopInfoPriceValueX : kShopInfoValueX);
        values[static_cast<size_t>(i)] = addShopLabel(this, Vec2(valueX, y), "", Vec2(1, 1));
    }
    if (!classic) {
        unitLabel = addShopLabel(this, Vec2(x0 + kShopInfoUnitX, kShopInfoStdTop), nsMenu::smallText(kShopGoldUnitLine),
                                 Vec2(1, 1));
    }
    return true;
}

// The row is not range checked and must lie in 0 to 3. A label that could not be made is skipped.
void InfoNode::setValue(int row, const std::string& text) {
    if (cocos2d::Label* label = values[static_cast<size_t>(row)]) label->setString(text);
}

void InfoNode::setPriceValue(int value) { setValue(kPriceRow, std::to_string(value)); }
void InfoNode::setStatValue(int value) { setValue(kStatRow, std::to_string(value)); }
void InfoNode::setEquippedCount(int count) { setValue(equippedRow(), std::to_string(count)); }
void InfoNode::setEquippedText(const std::string& text) { setValue(equippedRow(), text); }
void InfoNode::setOwnedCount(int count) { setValue(ownedRow(), std::to_string(count)); }

void InfoNode::setStatCaption(int type) {
    cocos2d::Label* caption = captions[kStatRow];
    if (caption == nullptr) return;
    switch (type) {
    case kShopAttackStat: caption->setString(nsMenu::menuLine(kShopAttackLine)); break;
    case kShopDefenceStat: caption->setString(nsMenu::menuLine(kShopDefenceLine)); break;
    // Clears the value too, or the number of the entry focused before would stay behind without a
    // caption.
    default:
        caption->setString("");
        setValue(kStatRow, "");
        break;
    }
}

// Goes through equippedRow(), so it hides row 2 in the classic form and row 1 in the standard
// form.
void InfoNode::setRowVisible(bool flag) {
    const size_t row = static_cast<size_t>(equippedRow());
    if (captions[row] != nullptr) captions[row]->setVisible(flag);
    if (values[row] != nullptr) values[row]->setVisible(flag);
}

void InfoNode::setPriceRowVisible(bool flag) {
    if (captions[kPriceRow] != nullptr) captions[kPriceRow]->setVisible(flag);
    if (values[kPriceRow] != nullptr) values[kPriceRow]->setVisible(flag);
}

// The owned value ends at x 112 on y -156 in the classic form, and at x 272 on y -182 in the
// standard form; the label points lie to the right of these.
cocos2d::Vec2 InfoNode::countLabelBase() const { return classic ? kShopCountLabelClassic : kShopCountLabelStandard; }

}  // namespace nsShop
