/*
 * Runs the gallery as a loop: a page is built together with its banner text and music, it hands a
 * choice to resultCallback, and shortly afterwards handleResult looks the choice up in the
 * transition table and builds the next page or reports to the scene flow. currentPage and
 * currentMusic carry over from page to page, so the music is touched only when two pages differ in
 * it. A hold on the player's records begins in watchEndingAgain and can outlast onExit; onEnter
 * and the destructor end it.
 */
#include "app/extras/GalleryScene.h"

#include <string>

#include "app/FrontEndSound.h"
#include "app/extras/GalleryEndingVisit.h"
#include "app/extras/GalleryResultTable.h"
#include "core/MsgData.h"
#include "core/runtime/MemoryImage.h"
#include "core/save/PlayerRecords.h"
#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "menu/gallery/GalleryNodeEndingDetail.h"
#include "menu/gallery/GalleryNodeEndingTop.h"
#include "menu/gallery/GalleryNodeIllustTop.h"
#include "menu/gallery/GalleryNodeMovieTop.h"
#include "menu/gallery/GalleryNodeSoundTop.h"
#include "menu/gallery/GalleryNodeTop.h"
#include "shell/GalleryPageParts.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"

namespace {

constexpr int kGalleryStartTextSlot = 65;   // "msg/start.txt"
constexpr int kExtraTextSlot = 26;   // "msg/extra.txt"
// Half a frame at 60 frames per second, enough to move the handling of a result out of the
// callback that reports it.
constexpr float kResultDelay = 1.0f / 120.0f;
constexpr float kBannerWidth = 480.0f;
constexpr float kBannerTop = 320.0f;
constexpr float kBannerFontSize = 12.0f;

// Gives an empty string while msgData is null, so a page can still be shown, with a blank banner.
std::string msgText(int slot, int line) { return msgData != nullptr ? msgData->getText(slot, line) : std::string(); }

// Banner text and music of a page kind (music -1: none).
struct PageLook {
    std::string banner;
    int music;
};

PageLook lookOf(int kind) {
    switch (kind) {
    case kGalleryTop: return {msgText(kGalleryStartTextSlot, 6), GalleryScene::kGalleryMusic};
    case kGalleryMovieTop: return {msgText(kExtraTextSlot, 67), GalleryScene::kGalleryMusic};
    case kGallerySoundTop: return {msgText(kExtraTextSlot, 68), -1};
    case kGalleryEndingTop: return {msgText(kExtraTextSlot, 15), GalleryScene::kEndingMusic};
    // The title follows galleryEndingIndex, not the page's argument, so the index must name the
    // right ending by the time createPage asks for the look.
    case kGalleryEndingDetail: return {getEndingTitle(galleryEndingIndex), GalleryScene::kEndingMusic};
    case kGalleryIllustTop: return {msgText(kExtraTextSlot, 69), GalleryScene::kGalleryMusic};
    default: return {std::string(), -1};
    }
}

// Null means either a kind without a page or a create that failed; createPage tells the two apart
// by the range of kind.
nsMenu::MenuNodeBase* makePage(int kind, int argument) {
    switch (kind) {
    case kGalleryTop: return GalleryNodeTop::create(argument);
    case kGalleryMovieTop: return GalleryNodeMovieTop::create(argument);
    case kGallerySoundTop: return GalleryNodeSoundTop::create();
    case kGalleryEndingTop: return GalleryNodeEndingTop::create(argument);
    case kGalleryEndingDetail: return GalleryNodeEndingDetail::create(argument);
    case kGalleryIllustTop: return GalleryNodeIllustTop::create(argument);
    default: return nullptr;
    }
}

}  // namespace

GalleryScene* GalleryScene::create() {
    return cocos2d::createWithInit<GalleryScene>();
}

GalleryScene::~GalleryScene() { releaseGameWorkRecords(); }

bool GalleryScene::init() {
    if (!cocos2d::Layer::init()) return false;
    // Order matters from here: the banner looks its picture up by frame name, so registration
    // comes first, and showPage writes into bannerLabel, so the banner comes before the first
    // page.
    registerMenuSpriteFrames();
    registerGallerySpriteFrames();
    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    if (cocos2d::Sprite* banner = createBanner()) addChild(banner);
    // The category page's music is the music the layer starts with, so
    // nothing is sent here; onEnter starts it.
    showPage(kGalleryTop, 0);
    return true;
}

void GalleryScene::onEnter() {
    // Back from an ending watched again: the player's game and records.
    releaseGameWorkRecords();
    if (SoundPort* port = soundPort()) port->soundPortState.galleryActive = 1;
    cocos2d::Layer::onEnter();
    purgeSoundFiles();
    // Played directly because switchMusic would see no change in currentMusic and do nothing. On
    // the sound page currentMusic is -1 and the gallery stays silent.
    if (currentMusic >= 0) playPortMusicDirect(currentMusic);
}

void GalleryScene::onExit() {
    // The hold on the records is left alone here, since leaving for a replayed ending also passes
    // through onExit.
    if (SoundPort* port = soundPort()) port->soundPortState.galleryActive = 0;
    cocos2d::Layer::onExit();
}

cocos2d::Sprite* GalleryScene::createBanner() {
    cocos2d::Sprite* banner = cocos2d::Sprite::createWithSpriteFrameName("gallery/gallery_banner");
    // An empty sprite still gives the title label a parent, so titles show without the picture.
    if (banner == nullptr) banner = cocos2d::Sprite::create();
    if (banner == nullptr) return nullptr;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    banner->setAnchorPoint(cocos2d::Vec2(0, 1));
    // Centres a strip of kBannerWidth: with 568 visible units its left edge lies (568 - 480) / 2 =
    // 44 from the visible origin. The anchor is the top left corner, so kBannerTop is the upper
    // edge.
    banner->setPosition(director->getVisibleOrigin() + cocos2d::Vec2((visible.width - kBannerWidth) * 0.5f, kBannerTop));
    const cocos2d::Size size = banner->getContentSize();
    bannerLabel = createShadowLabel(cocos2d::Vec2(size.width * 0.5f, size.height * 0.5f), std::string(),
                                    cocos2d::Vec2(0.5f, 0.5f), kBannerFontSize);
    if (bannerLabel != nullptr) banner->addChild(bannerLabel);
    return banner;
}

nsMenu::MenuNodeBase* GalleryScene::createPage(int kind, int argument) {
    nsMenu::MenuNodeBase* page = makePage(kind, argument);
    // A kind outside the table has no page, an empty banner and no music; a
    // page that cannot be built leaves the gallery as it is.
    if (page == nullptr && kind >= kGalleryTop && kind <= kGalleryIllustTop) return nullptr;
    if (page != nullptr) {
        // handleResult may remove this very page through setPage, so it must not run while the
        // page is still inside its callback. The action runs on the gallery and so survives the
        // page's removal. kind is captured so that the result is read as one from the page that
        // sent it.
        page->resultCallback = [this, kind](int result) {
            runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kResultDelay),
                                                cocos2d::CallFunc::create([this, kind, result] {
                                                    handleResult(kind, result);
                                                }),
                                                nullptr));
        };
    }
    const PageLook look = lookOf(kind);
    if (bannerLabel != nullptr) bannerLabel->setString(look.banner);
    switchMusic(look.music);
    return page;
}

void GalleryScene::setPage(cocos2d::Node* page) {
    // currentPage does not keep the page alive: removal from the parent can free it, so the
    // pointer is cleared at once. A null page then leaves the gallery with none.
    if (currentPage != nullptr) {
        currentPage->removeFromParent();
        currentPage = nullptr;
    }
    if (page == nullptr) return;
    addChild(page);
    currentPage = page;
}

void GalleryScene::switchMusic(int music) {
    // Keeps one tune running across pages that share it: from the category page to the movie list
    // 62 meets 62 and nothing restarts, while the ending list changes 62 to 59.
    if (music == currentMusic) return;
    stopMusicNow();
    if (music >= 0) playPortMusicDirect(music);
    currentMusic = music;
}

void GalleryScene::showPage(int kind, int argument) {
    nsMenu::MenuNodeBase* page = createPage(kind, argument);
    // The old page and currentKind stay when no page came back, though for a kind out of range
    // createPage has already emptied the banner and stopped the music.
    if (page == nullptr) return;
    setPage(page);
    currentKind = kind;
}

void GalleryScene::handleResult(int kind, int result) {
    const GalleryAction action = galleryResultAction(kind, result, galleryEndingIndex);
    switch (action.type) {
    case GalleryAction::ShowPage:
        showPage(action.kind, action.argument);
        break;
    case GalleryAction::Advance:
        SceneFlow::advance(action.sceneResult);
        break;
    case GalleryAction::EndingVisit:
        watchEndingAgain(action.sceneResult);
        break;
    case GalleryAction::None:
        break;
    }
}

void GalleryScene::watchEndingAgain(int sceneResult) {
    if (gameWork == nullptr) return;
    CommonData& common = gameWork->commonData;
    // The hold comes first because the preparation is handed the same CommonData.
    holdPlayerRecords(common);
    if (prepareGalleryEndingVisit(common, memoryImage, galleryEndingIndex)) SceneFlow::advance(sceneResult);
    // Still being in the gallery means no replay took over, so the hold ends here; otherwise it
    // must last while the ending plays.
    if (currentSceneId == kSceneGallery) releasePlayerRecords(&common);
}
