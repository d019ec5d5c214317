// The shop (scene 24), pushed by the field with the shop number: buy the
// shop's goods, sell from the inventory, change equipment, leave. This class
// is the standard host, showing one page at a time; ShopSteamScene is the
// classic host. Every page result is handled 1/120 s after it was reported,
// so no page is removed inside its own input handling, and a page that
// cannot be built leaves the host on the page before it.
#pragma once

#include <functional>

#include "engine/2d/Layer.h"
#include "menu/shop/ShopTradingRules.h"

namespace cocos2d {
class Label;
class Scene;
}  // namespace cocos2d

namespace nsMenu {
class MenuNodeBase;
}

namespace nsShop {
class CharaStatusManager;
class ChooseActionNode;
class ChooseCountNode;
class ChooseItemNode;
class InfoNode;
}  // namespace nsShop

class ShopScene : public cocos2d::Layer {
public:
    // The standard or the classic shop by the interface setting; null when
    // its layer cannot be built.
    static cocos2d::Scene* createScene(int shopNumber);
    static ShopScene* create(int shopNumber);

    explicit ShopScene(int shopNumber);
    bool init() override;

    // Results of the pages, after the relay.
    virtual void onActionChosen(int choice);
    virtual void onItemChosen(int result);
    virtual void onCountChosen(int result);
    virtual void onEquipClosed(int result);

    // Standard: the action page with its cursor on the action of type (1
    // buy, 2 sell, 4 equipment).
    void openActionPage(int type);
    // Builds the list and a new item page on it; true when the list holds
    // an entry.
    virtual bool openItemPage(bool sellList);
    void openCountPage(bool sellList, int page, int index, nsShop::InfoNode* info, int maximum);
    virtual void openEquipPage();
    virtual void createLayout();

    // The trades on lists[page][index]: the gold, the inventory, the gold
    // label and the floating count label.
    void buyShopEntry(int page, int index, int count);
    void sellShopEntry(int page, int index, int count);
    void showCountChangeLabel(bool sale, int count, cocos2d::Node* parent);

    // Runs handler after the relay delay on this layer.
    void relay(const std::function<void()>& handler);
    // The entry, or null outside the lists.
    nsShop::ShopEntry* entryAt(int page, int index);

    bool classic = false;
    int shopNumber = 0;
    bool sellList = false;
    nsShop::ShopPageLists lists;
    nsShop::CharaStatusManager* statusStrip = nullptr;
    cocos2d::Node* fitLayer = nullptr;
    cocos2d::Node* content = nullptr;
    cocos2d::Node* topNode = nullptr;
    cocos2d::Label* goldLabel = nullptr;
    nsShop::ChooseActionNode* actionPage = nullptr;
    nsShop::ChooseItemNode* itemPage = nullptr;
    nsShop::ChooseCountNode* countPage = nullptr;
    nsMenu::MenuNodeBase* equipPage = nullptr;

protected:
    virtual void registerFrames();
    // The item page's decide: the count page, or the refusal sound.
    void chooseCount();
    // The count page's confirm or back; true when it was handled.
    void finishCount(int result);
    void createFitLayout();
    void addGoldWindow(const char* frame, const cocos2d::Size& size, const cocos2d::Vec2& at, float captionX,
                       float unitX);
    void refreshGold();
    // The item page in a new object, its relay set; null when it cannot be
    // built.
    nsShop::ChooseItemNode* makeItemPage(bool sellList, const std::function<void(int)>& relayResult);
    void removeNode(cocos2d::Node*& node);
};
