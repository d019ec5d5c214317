/*
 * Carries out the engine's life-cycle calls on the director and on the services object. Launch
 * depends on its order: the view must exist before the design resolution is applied, and the game
 * data and scene table must be ready before the scene flow first advances. Going to the background
 * and returning are a pair that stops and restarts animation and sound. The game state is the
 * global gameWork, which shutdownGame deletes.
 */
#include "app/AppDelegate.h"

#include <string>

#include "app/GameScenes.h"
#include "app/LaunchServices.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "platform/store/Store.h"
#include "shell/DesignResolution.h"
#include "shell/ScreenSettings.h"
#include "ui/input/VirtualController.h"

namespace {

constexpr float kAnimationInterval = 0.016666668f;
constexpr float kContentScale = 2.0f;

}  // namespace

// Only a reference is kept, so an object passed in must outlive this one.
AppDelegate::AppDelegate(LaunchServices* services)
    : services_(services != nullptr ? *services : LaunchServices::real()) {}

AppDelegate::~AppDelegate() { shutdownGame(); }

void AppDelegate::initGLContextAttrs() { cocos2d::GLView::setGLContextAttrs(cocos2d::GLContextAttrs{8, 8, 8, 8, 24, 8}); }

bool AppDelegate::applicationDidFinishLaunching() {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    // Read before the window step can fill in missing keys.
    const int mode = getScreenMode();
    const int index = getResolutionIndex();
    LaunchWindow launch{mode, index, getWindowSizeForMode(mode, index)};

    if (director->getOpenGLView() == nullptr) {
        // With a view already set, this is skipped and the stored mode and index reach
        // applyDesignResolution as read above.
        launch = prepareLaunchWindow(mode, index, services_.desktopSize());
        cocos2d::GLView* view = services_.createWindow(launch.size);
        if (view == nullptr) {
            services_.showMessageBox("The game window could not be opened (no display or no OpenGL).", "Error");
            return false;
        }
        services_.registerMainLoopCallback();
        director->setOpenGLView(view);
    }

    director->setProjection(cocos2d::Director::Projection::_2D);
    director->setDepthTest(false);
    director->setAnimationInterval(kAnimationInterval);
    director->setClearColor(cocos2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f));

    applyDesignResolution(director->getOpenGLView(), launch);

    services_.initStore();
    if (!services_.initController()) {
        services_.showMessageBox("SteamController()->Init failed", "Error");
        return false;
    }
    director->setContentScaleFactor(kContentScale);
    const std::string unusable = services_.startupInit();
    if (!unusable.empty()) {
        services_.showMessageBox(unusable.c_str(), "Error");
        return false;
    }
    registerGameScenes();
    // Must follow startupInit, which sets the language index. Index 0 (japanese) reports 1 to the
    // scene flow; english, index 1, reports 0.
    services_.advanceSceneFlow(services_.languageIndex() == 0 ? 1 : 0);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    cocos2d::Director::getInstance()->stopAnimation();
    if (services_.soundEngineReady()) services_.suspendSound();
}

void AppDelegate::applicationWillEnterForeground() {
    cocos2d::Director::getInstance()->startAnimation();
    if (services_.soundEngineReady()) services_.resumeSound();
    // Time spent in the background is not play time.
    if (gameWork != nullptr) gameWork->commonData.playTimeFraction = 0.0f;
    // No button held when the window lost focus stays down.
    currentVirtualController().reset();
}

void AppDelegate::applicationWillTerminate() {
    // Without a game-work object there is no sound controller to shut down, and the view is not
    // ended either.
    if (gameWork == nullptr) return;
    services_.shutdownSound();
    if (cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView()) view->end();
}

void shutdownGame() {
    platform::store::shutdown();
    if (gameWork != nullptr) {
        delete gameWork;
        // Cleared so that the second call, from the destructor after programEntry's own, skips the
        // delete.
        gameWork = nullptr;
    }
}
