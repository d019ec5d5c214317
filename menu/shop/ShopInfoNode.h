// The shop's information rows for the focused entry: price, owned count,
// how many members wear it, and its attack or defence. The standard form
// lies over the price frame with the gold unit; the classic form lies in the
// info window and puts the owned row above the equipped row.
#pragma once

#include <array>
#include <string>

#include "engine/2d/Node.h"

namespace cocos2d {
class Label;
}

namespace nsShop {

// setStatCaption types.
enum ShopStatCaption : int { kShopNoStat = 0, kShopAttackStat = 1, kShopDefenceStat = 2 };

class InfoNode : public cocos2d::Node {
public:
    static constexpr int kRows = 4;
    static constexpr int kPriceRow = 0;
    static constexpr int kStatRow = 3;

    static InfoNode* create(bool classic);
    virtual bool initWithVariant(bool classic);

    void setPriceValue(int value);
    void setStatValue(int value);
    void setEquippedCount(int count);
    void setEquippedText(const std::string& text);
    void setOwnedCount(int count);
    // kShopNoStat empties row 3's caption and value.
    void setStatCaption(int type);
    // The equipped row (caption and value).
    void setRowVisible(bool flag);
    // The price row (hidden by the classic item page).
    void setPriceRowVisible(bool flag);

    int equippedRow() const { return classic ? 2 : 1; }
    int ownedRow() const { return classic ? 1 : 2; }
    // Where the floating count label of a trade sits, in the host's content
    // coordinates: just right of the owned value.
    cocos2d::Vec2 countLabelBase() const;

    bool classic = false;
    std::array<cocos2d::Label*, kRows> captions{};
    std::array<cocos2d::Label*, kRows> values{};
    cocos2d::Label* unitLabel = nullptr;

private:
    void setValue(int row, const std::string& text);
};

}  // namespace nsShop
