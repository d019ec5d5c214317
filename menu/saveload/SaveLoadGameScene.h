// The save and load scene with the standard page, and the factory of scene
// ids 12, 13 and 15, which picks the standard or the classic host.
#pragma once

#include "menu/saveload/SaveLoadHost.h"

namespace cocos2d {
class Scene;
}

class SaveLoadGameScene : public SaveLoadHost {
public:
    // A new scene holding the host the scene type calls for; null when it
    // cannot be built.
    static cocos2d::Scene* createScene(int type);
    static SaveLoadGameScene* create(int type);

protected:
    nsMenu::SaveLoadPage* newPage() override;
};
