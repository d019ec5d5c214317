// The layer of a save and load scene: the menu background and one save and
// load page, whose results it hands to the scene flow.
#pragma once

#include "engine/2d/Layer.h"

namespace nsMenu {
class SaveLoadPage;
}

class SaveLoadHost : public cocos2d::Layer {
public:
    using cocos2d::Layer::init;
    // False when the page cannot be built: the scene is then not shown and
    // the scene flow stays where it was.
    bool init(int type);
    // The page's result handler (the "saveLoadEvent" event, then the report).
    void onPageResult(int result);

    int sceneType = 0;
    nsMenu::SaveLoadPage* page = nullptr;

protected:
    // A new page of the host's variant, not yet set up; null on failure.
    virtual nsMenu::SaveLoadPage* newPage() = 0;
};
