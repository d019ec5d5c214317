// The classic shop: the action page stays for the whole visit with the list
// window beside it, and the host moves one finger cursor over the action
// rows, the list rows and, while a count is asked, hides it.
#pragma once

#include "menu/shop/ShopScene.h"

namespace cocos2d {
class Sprite;
}

class ShopSteamScene : public ShopScene {
public:
    static ShopSteamScene* create(int shopNumber);

    explicit ShopSteamScene(int shopNumber);
    bool init() override;
    void update(float dt) override;

    void onActionChosen(int choice) override;
    void onItemChosen(int result) override;
    void onCountChosen(int result) override;
    void onEquipClosed(int result) override;
    bool openItemPage(bool sellList) override;
    void openEquipPage() override;
    void createLayout() override;
    // The action page, the buy list as a locked preview and the finger.
    void openClassicActionPage();

    cocos2d::Sprite* finger = nullptr;
    bool itemPageActive = false;
    bool countPageOpen = false;
    bool equipPageOpen = false;

protected:
    void registerFrames() override;
};
