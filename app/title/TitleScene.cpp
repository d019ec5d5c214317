/*
 * Runs the title as a list of stages, one of them current, and passes it each frame, touch and
 * button release. The stages advance themselves by calling switchToMode, while the scene owns what
 * they share: the two pictures, the skip flag and the record of whether the music was heard. The
 * free functions work on the game-work object instead, clearing the title's state when a scene
 * starts and preparing the game for the in-engine demo.
 */
#include "app/title/TitleScene.h"

#include <utility>

#include "app/ClockMode.h"
#include "app/title/TapToStartMode.h"
#include "app/title/TitleMenuMode.h"
#include "app/title/Title_Quillon_Mode.h"
#include "app/title/Title_V_Mode.h"
#include "app/title/Title_ardel_Mode.h"
#include "core/files/TextureLoader.h"
#include "core/files/UiTextureCache.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "field/map/FieldMapFiles.h"
#include "shell/AppEndDialog.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundPort.h"
#include "ui/input/VirtualController.h"
#include "ui/widgets/UiHelpers.h"

uint8_t nextDemoIsMovie = 0;

namespace {

constexpr int kDemoMapId = 433;
using namespace titlesceneplaces;  // the places of this file, in core/map/
constexpr size_t kDemoClearLength = 16;

bool isPortTitleMusicPlaying() { return !soundEngineReady.load() || isPortMusicPlaying(); }

// One query shared by all title scenes; it is handed out by reference so that setMusicQuery can
// replace it in place.
std::function<bool()>& titleMusicQuery() {
    static std::function<bool()> query = isPortTitleMusicPlaying;
    return query;
}

// A picture of the title, retained; null when it cannot be read.
cocos2d::Texture2D* loadTitlePicture(const char* path) {
    cocos2d::Image image;
    cocos2d::Texture2D* texture = loadTextureWithImage(path, image);
    // This reference belongs to the scene, whose destructor gives it back.
    if (texture != nullptr) texture->retain();
    return texture;
}

}  // namespace

TitleScene* TitleScene::create() { return cocos2d::createWithInit<TitleScene>(); }

TitleScene::~TitleScene() {
    // The stages go first, while the scene they point to still has its members and pictures.
    modes.clear();
    if (clockTexture != nullptr) clockTexture->release();
    if (logoTexture != nullptr) logoTexture->release();
}

bool TitleScene::init() {
    if (!cocos2d::Layer::init()) return false;
    resetTitleState();
    cocos2d::Director::getInstance()->setDisplayStats(false);
    if (gameWork != nullptr) gameWork->commonData.initNewGame();
    registerTitleFrames();

    // Loaded before the stages are built, because a stage's constructor may already cut its
    // sprites from a picture.
    clockTexture = loadTitlePicture("titleclock.png");
    logoTexture = loadTitlePicture("titlelogo.png");
    // The order must match ModeIndex, since switchToMode uses its values as positions in this
    // list.
    modes.push_back(std::make_unique<ClockMode>(this));
    modes.push_back(std::make_unique<Title_V_Mode>(this));
    modes.push_back(std::make_unique<Title_ardel_Mode>(this));
    modes.push_back(std::make_unique<Title_Quillon_Mode>(this));
    modes.push_back(std::make_unique<TapToStartMode>(this));
    modes.push_back(std::make_unique<TitleMenuMode>(this));
    skipFlag = 0;

    scheduleUpdate();
    // Enters the first stage at once, inside init, so whatever a stage reads from the scene has to
    // be set above.
    switchToMode(kClockMode);

    cocos2d::EventListenerTouchOneByOne* listener = cocos2d::EventListenerTouchOneByOne::create();
    if (listener != nullptr) {
        listener->onTouchBegan = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
            return onTouchBegan(touch, event);
        };
        listener->onTouchEnded = [this](cocos2d::Touch* touch, cocos2d::Event* event) { onTouchEnded(touch, event); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    if (AppEndDialog* dialog = AppEndDialog::create()) addChild(dialog);
    if (gameWork != nullptr) {
        gameWork->soundController.setBgmVolume(100);
        gameWork->soundController.setSeVolume(100);
    }
    return true;
}

void TitleScene::update(float dt) {
    // Latched before the stage runs, so hasTitleMusicEnded can tell music that stopped from music
    // that never began.
    if (!titleMusicHeard && isTitleMusicPlaying()) titleMusicHeard = true;
    if (current != nullptr) current->update(dt);
    // A button release counts as an ended touch but carries no touch or event, so a stage's
    // onTouchEnded must accept null for both. It goes to the stage that is current after the
    // update above, which may have switched.
    if (currentVirtualController().getReleased() != 0) {
        skipFlag = 1;
        if (current != nullptr) current->onTouchEnded(nullptr, nullptr);
    }
}

bool TitleScene::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) {
    return current != nullptr ? current->onTouchBegan(touch, event) : false;
}

void TitleScene::onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) {
    // Set before the stage is told, so its handler already sees isSkipping as true.
    skipFlag = 1;
    if (current != nullptr) current->onTouchEnded(touch, event);
}

void TitleScene::registerTitleFrames() {
    const SpriteFrameDef defs[] = {{"Cursor", getUiTexture("yazirushi"), cocos2d::Rect(110, 66, 32, 24)}};
    registerSpriteFrames(defs, 1, "title/");
}

// Calls can nest: enter may run an update that switches again, so current is set before enter and
// may be a later stage by the time this returns. An index out of range leaves the current stage
// running.
void TitleScene::switchToMode(int index) {
    if (index < 0 || index >= static_cast<int>(modes.size())) return;
    if (current != nullptr) current->leave();
    current = modes[static_cast<size_t>(index)].get();
    current->enter();
}

int TitleScene::getModeIndex() const {
    for (size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].get() == current) return static_cast<int>(i);
    }
    return -1;
}

TitleScene::Mode* TitleScene::getMode(int index) const {
    if (index < 0 || index >= static_cast<int>(modes.size())) return nullptr;
    return modes[static_cast<size_t>(index)].get();
}

bool TitleScene::isTitleMusicPlaying() { return titleMusicQuery()(); }

void TitleScene::setMusicQuery(std::function<bool()> query) {
    // An empty function is never stored, so isTitleMusicPlaying can call the query without a
    // check.
    titleMusicQuery() = query ? std::move(query) : std::function<bool()>(isPortTitleMusicPlaying);
}

void resetTitleState() {
    if (gameWork == nullptr) return;
    CommonData& common = gameWork->commonData;
    common.titleDemoByte = 0;
    common.demoActive = 0;
    common.titleDemoWords[2] = 0;
    common.titleReturnCode = common.titleWord1 = common.titleWord2 = -1;
    for (uint8_t& b : common.fieldBytes) b = 0;
    common.creditPage = 0;
    // Clears the low byte only and keeps the bits above it: 0x1234 becomes 0x1200.
    common.lastFacingAnimation &= ~0xFF;
}

bool hasTitleDemoMap() { return MapInfo::exists(kDemoMapId); }

void startTitleDemo() {
    if (gameWork != nullptr) {
        CommonData& common = gameWork->commonData;
        // Either branch leads on to the new world; the tables are loaded here only if that has not
        // happened yet.
        if (common.tablesLoaded) {
            common.initNewGame();
        } else {
            common.loadTables();
        }
        common.initNewGameWorld();
        PlayData& play = gameWork->playData;
        // Written after the new-game calls, so these values stand whatever those calls set.
        play.mapId = kDemoMapId;
        play.vars[87] = 0;
        play.vars[98] = 1;
        play.vars[493] = 0;
        play.vars[96] = 0;
        // This flag and word 2 below stay set until resetTitleState clears them when the next
        // title scene starts.
        common.demoActive = 1;
        common.titleDemoWords[0] = 0;
        common.titleDemoWords[1] = 0;
        common.titleDemoWords[2] = 1;
        play.partyOrder[0] = 0;
        play.partyOrder[1] = 4;
        play.partyOrder[2] = 2;
    }
    if (memoryImage != nullptr) memoryImage->fill(kDemoClearStart, 0, kDemoClearLength);
    SceneFlow::advance(9);
}
