// The shop's list page: a buy or a sell list built by the host. For the
// focused entry it fills the info node and the description and has the
// party strip preview the item. Standard form: four pages (items, weapons,
// helmets, armour) under the shop's category icons, names only, L and R
// change the page. Classic form: one list with icon, name and price in the
// host's list window, L and R jump nine rows.
#pragma once

#include <cstdint>

#include "menu/shop/ShopTradingRules.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d {
class Label;
class Sprite;
}  // namespace cocos2d

namespace nsMenu {
class MenuListView;
class ShopIconPager;
class StatusBar;
}  // namespace nsMenu

namespace nsShop {

class CharaStatusManager;
class InfoNode;

// The page's results: decide on lists[page][selected], or back.
enum ShopItemResult : int { kShopItemDecide = 0, kShopItemBack = 1 };

class ChooseItemNode : public nsMenu::MenuNodeBase {
public:
    // Rows an L or R moves in the classic list.
    static constexpr int kClassicJumpRows = 9;

    ChooseItemNode(ShopPageLists* lists, bool sell);
    ~ChooseItemNode() override;

    // parent: the host's content node, which receives the info node. False
    // only when the page's node cannot be made.
    bool setup(cocos2d::Node* parent, CharaStatusManager* statusStrip, bool classic);

    void setInputLocked(bool flag);
    void selectEntry(int index);
    void resetInfo();
    // After the host erased the entry at selected: the list is built again
    // with the rows where they were; an emptied page reports back.
    void rebuildAfterRemoval();
    // Classic: the finger follows the list's focus (hidden with no list).
    void placeFinger(cocos2d::Sprite* finger);

    int getPage() const { return page; }
    int getSelected() const { return selected; }
    InfoNode* getInfo() const { return info; }
    // The number of entries on page p (0 outside 0-3).
    int entryCount(int p) const;

    // Page changes of the standard pager; returns the new page's node.
    cocos2d::Node* onPageChanged(int newPage);
    void onStandardListInput(nsMenu::nsInput::EventType type, int id);
    void onClassicListInput(nsMenu::nsInput::EventType type, int id);
    void onEmptyPageInput(nsMenu::nsInput::EventType type, int id);

    ShopPageLists* lists = nullptr;
    bool sell = false;
    bool classic = false;
    bool locked = false;
    int page = 0;
    int selected = -1;
    CharaStatusManager* statusStrip = nullptr;
    nsMenu::StatusBar* statusBar = nullptr;
    InfoNode* info = nullptr;
    nsMenu::ShopIconPager* pager = nullptr;
    cocos2d::Node* pageHolder = nullptr;
    nsMenu::MenuListView* listView = nullptr;
    cocos2d::Label* descriptionLabel = nullptr;

private:
    void createPager();
    cocos2d::Node* buildPageView(int p);
    void buildStandardList(cocos2d::Node* node, int p);
    void buildClassicList(cocos2d::Node* node, int p);
    void buildEmptyPage(cocos2d::Node* node);
    void showDescription(int32_t itemId);
    void passToPager(nsMenu::nsInput::EventType type, int id);
    void focusRow(int row);
    void report(int result);
    const ShopEntry* entryAt(int index) const;
};

}  // namespace nsShop
