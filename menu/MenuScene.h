// The in-game menu (scene 23) in the standard interface, and the factory of
// the scene, which picks the classic host when the classic interface is on.
#pragma once

#include "menu/MenuHost.h"

namespace cocos2d {
class Scene;
}

class MenuScene : public MenuHost {
public:
    // A new scene holding MenuSteamScene when the options' classicUi is not
    // 0, else MenuScene; null when the host cannot be built.
    static cocos2d::Scene* createScene();
    static MenuScene* create();

protected:
    nsMenu::MenuNodeBase* createTopPage(int cursor) override;
    nsMenu::MenuNodeBase* createCommandPage(int command) override;
};
