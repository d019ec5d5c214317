/*
 * Builds the party-order scene for either interface and runs it around a single page. createScene
 * picks the class; init then registers the sprite frames, adds the background and builds the page
 * through virtual hooks, so the classic subclass changes frames and page but keeps the flow. The
 * page's result comes back through a delayed action and ends the scene. The constructor and
 * destructor hold the party-order flag in the common data for the scene's lifetime.
 */
#include "menu/FormationScene.h"

#include <new>

#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "menu/FormationSteamScene.h"
#include "menu/MenuHost.h"
#include "menu/pages/standard/MenuNodeFormation.h"
#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/widgets/MenuSpriteFrames.h"

namespace {

// The page leaves (0) or closes the menu (1): either way the scene ends.
constexpr int kFormationLeft = 0;
constexpr int kFormationClosed = 1;

// The scene's existence unlocks the reserve.
void setPartyOrderSceneOpen(uint16_t open) {
    if (gameWork != nullptr) gameWork->commonData.partyOrderSceneOpen = open;
}

}  // namespace

cocos2d::Scene* FormationScene::createScene() {
    // Without a game record there is no option to read, so the classic interface is the default.
    const bool classic = gameWork == nullptr || gameWork->optionData.classicUi != 0;
    cocos2d::Layer* layer = classic ? static_cast<cocos2d::Layer*>(FormationSteamScene::create()) : create();
    return sceneWithLayer(layer);
}

FormationScene* FormationScene::create() { return cocos2d::createWithInit<FormationScene>(); }

FormationScene::FormationScene() { setPartyOrderSceneOpen(1); }

FormationScene::~FormationScene() { setPartyOrderSceneOpen(0); }

void FormationScene::registerFrames() { registerMenuSpriteFrames(); }

nsMenu::MenuNodeFormation* FormationScene::createPage() { return new (std::nothrow) nsMenu::MenuNodeFormation(); }

bool FormationScene::init() {
    if (!cocos2d::Layer::init()) return false;
    registerFrames();
    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    page = createPage();
    if (page == nullptr) return false;
    if (!page->setup(false)) {
        // The page is not in the autorelease pool yet, so a failed setup has to delete it here.
        delete page;
        page = nullptr;
        return false;
    }
    page->autorelease();
    // The scene runs the delayed action, so the page has returned from its own input handling
    // before the scene is popped.
    page->resultCallback = [this](int result) {
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(MenuHost::kRelayDelay),
                                            cocos2d::CallFunc::create([this, result]() { onPageResult(result); }),
                                            nullptr));
    };
    addChild(page);
    return true;
}

void FormationScene::onPageResult(int result) {
    if (result == kFormationLeft || result == kFormationClosed) SceneFlow::advance(-1);
}
