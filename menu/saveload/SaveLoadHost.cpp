/*
 * Sets up a layer around the one page its derived class makes, and passes that page's results on
 * together with the scene type.
 */
#include "menu/saveload/SaveLoadHost.h"

#include "engine/2d/Sprite.h"
#include "menu/saveload/SaveLoadPage.h"
#include "menu/saveload/SaveLoadSceneRules.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/widgets/MenuSpriteFrames.h"

bool SaveLoadHost::init(int type) {
    if (!cocos2d::Layer::init()) return false;
    sceneType = type;
    registerMenuSpriteFrames();
    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    nsMenu::SaveLoadPage* built = newPage();
    if (built == nullptr) return false;
    if (!built->init(nsMenu::pageModeOfSceneType(type), false)) {
        // Not yet autoreleased nor anyone's child, the page has no other owner here and is deleted
        // by hand.
        delete built;
        return false;
    }
    built->autorelease();
    page = built;
    page->resultCallback = [this](int result) { onPageResult(result); };
    addChild(page);
    return true;
}

void SaveLoadHost::onPageResult(int result) { nsMenu::handleSaveLoadPageResult(this, sceneType, result); }
