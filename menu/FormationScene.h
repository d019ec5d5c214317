// The party-order scene (scene 25), pushed by the field: the party-order
// page alone, without the Close action. While the scene exists the reserve
// is always unlocked. Leaving the page pops the scene.
#pragma once

#include "engine/2d/Layer.h"

namespace cocos2d {
class Scene;
}

namespace nsMenu {
class MenuNodeFormation;
}

class FormationScene : public cocos2d::Layer {
public:
    // The classic or the standard scene, by the interface setting.
    static cocos2d::Scene* createScene();
    static FormationScene* create();

    FormationScene();
    ~FormationScene() override;
    bool init() override;

    // Page results 0 and 1 pop the scene, 1/120 s after they were reported.
    void onPageResult(int result);

    nsMenu::MenuNodeFormation* page = nullptr;

protected:
    virtual nsMenu::MenuNodeFormation* createPage();
    virtual void registerFrames();
};
