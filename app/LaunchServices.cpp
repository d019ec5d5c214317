/*
 * Forwards each launch step to the engine, the store platform, the sound engine or the global game
 * state, and keeps no state of its own. Because the steps are virtual, the headless run replaces
 * only the window and the desktop size and inherits the rest.
 */
#include "app/LaunchServices.h"

#include "app/StartupInit.h"
#include "core/files/FileAccess.h"
#include "core/state/GameWork.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/platform/MessageBox.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "shell/SceneFlow.h"
#include "sound/engine/Audio.h"
#include "sound/game/SoundController.h"

namespace {
constexpr const char* kWindowTitle = "Vardel Quillon";
constexpr const char* kMainLoopCallbackName = "AppDelegate::mainLoopCallback";
}  // namespace

cocos2d::Size LaunchServices::desktopSize() { return platform::input::desktopSize(); }

// The size is passed on with its sign; the headless replacement drops the sign and uses 1136 x 640
// when a side is zero.
cocos2d::GLView* LaunchServices::createWindow(const cocos2d::Size& encodedSize) {
    return cocos2d::GLViewImpl::createWithRect(kWindowTitle, cocos2d::Rect(0, 0, encodedSize.width, encodedSize.height),
                                               1.0f, false);
}

void LaunchServices::registerMainLoopCallback() {
    if (cocos2d::Application* app = cocos2d::Application::getInstance()) {
        app->addMainLoopCallback(kMainLoopCallbackName, [] { platform::store::runCallbacks(); });
    }
}

bool LaunchServices::initStore() { return platform::store::init(); }

bool LaunchServices::initController() {
    auto* controller = platform::store::instance().find<platform::store::ControllerInterface>();
    // A store without the controller interface counts as a failed init, which ends the launch.
    return controller != nullptr && controller->init();
}

void LaunchServices::showMessageBox(const char* text, const char* title) { cocos2d::MessageBox(text, title); }

// The leading :: selects the global function; without it the method would call itself endlessly.
std::string LaunchServices::startupInit() { return ::startupInit(); }

void LaunchServices::advanceSceneFlow(int result) { SceneFlow::advance(result); }

int LaunchServices::languageIndex() { return ::languageIndex; }

bool LaunchServices::soundEngineReady() { return ::soundEngineReady; }

void LaunchServices::suspendSound() { TAVO::Sd::Audio::Suspend(); }

void LaunchServices::resumeSound() { TAVO::Sd::Audio::Resume(); }

void LaunchServices::shutdownSound() {
    if (gameWork != nullptr) gameWork->soundController.shutdown();
}

LaunchServices& LaunchServices::real() {
    // Built on the first call and kept until the process exits, so references to it stay valid.
    static LaunchServices services;
    return services;
}
