/*
 * Runs the ending's roll of pictures and text, then a closing logo, and hands the outcome to the
 * scene flow. init() registers the frames and builds the skip button before startRoll() lays out
 * the pictures and lines at once, moved by timed actions. A timer on the scene then brings
 * showEndLogo(), whose modal dialog waits for a decide. The skip button, the pad and that dialog
 * all end in finish(). rollContainer holds the roll's nodes, so code that empties it must also
 * clear skipButton.
 */
#include "event/ending/StaffRollScene.h"

#include "core/files/FileAccess.h"
#include "core/files/TextureLoader.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include <cstdio>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/FadeTo.h"
#include "engine/actions/transforms/MoveTo.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/Layout.h"
#include "event/ending/StaffRollRules.h"
#include "shell/AchievementReporter.h"
#include "shell/AppEndDialog.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/ModalDialog.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/BattleInterfaceFrames.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/InputGlyph.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace staffroll {
// Each name must match a frame made by registerEndingSpriteFrames(), which covers 023 to 031; each
// of those appears here once. showPicture() uses the position in the table as the time slot.
const char* const kPictureOrder[kPictures] = {"ending/Illust024", "ending/Illust027", "ending/Illust026",
                                              "ending/Illust029", "ending/Illust025", "ending/Illust030",
                                              "ending/Illust031", "ending/Illust023", "ending/Illust028"};
}  // namespace staffroll

using namespace staffroll;

namespace {

constexpr uint8_t kSrMusicCommand = soundcmd::kPlayMusic;
constexpr uint8_t kSrMenuSoundCommand = soundcmd::kPlayEffectChannel1;
constexpr uint8_t kSrDefaultVolume = 0x80;
constexpr uint8_t kSrMusicFade = 0xFF;
constexpr float kSrRowHeight = 14.0f;
constexpr float kSrFontSize = 12.0f;
constexpr float kSrAreaHeight = 320.0f;
constexpr float kSrPictureX = 8.0f;
constexpr float kSrPictureY = -304.0f;
constexpr float kSrLogoX = 240.0f;
constexpr int kSrEndBackdropZ = 9999;
constexpr float kSrSkipWidth = 72.0f;
constexpr float kSrSkipHeight = 34.0f;
constexpr float kSrSkipLabelInset = 4.0f;
// The skip's sign: the decide button's glyph (key event 5), a little after
// the word.
constexpr int kSrSkipKeyEvent = 5;
constexpr float kSrSkipSignGap = 4.0f;
// The same mask and word entry as in finishClear(); the two must agree on where the ending number
// is.
constexpr int kSrEndingNumberMask = 0x3F;
constexpr int kSrEndingWordEntry = 66;
constexpr int kSrFirstPicture = 23;
constexpr int kSrLastPicture = 31;

// Fills the port's command and has it processed at once. Without a port the call does nothing, so
// the scene also runs without sound.
void sendPort(uint8_t command, uint8_t p1, uint8_t p2) {
    SoundPort* port = soundPort();
    if (port == nullptr) return;
    port->soundPortCommand = {command, p1, p2, 0};
    processSoundPortCommand();
}
void playMenuSound() { sendPort(kSrMenuSoundCommand, 0, kSrDefaultVolume); }
void stopMusic() { sendPort(kSrMusicCommand, 0, kSrMusicFade); }

// Keeps an existing frame of the same name. A missing texture makes no frame, which is why the
// code that creates sprites from these names checks for null.
void addFrame(cocos2d::Texture2D* texture, const std::string& name, float height) {
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    if (texture == nullptr || cache->getSpriteFrameByName(name) != nullptr) return;
    if (cocos2d::SpriteFrame* f = cocos2d::SpriteFrame::createWithTexture(texture, cocos2d::Rect(0, 0, 256, height))) {
        cache->addSpriteFrame(f, name);
    }
}

}  // namespace

// Looks in the cache before loading, so entering the scene again does not reload images whose
// frames are still there. Picture 23 is read from "illust/023.png" and filed as
// "ending/Illust023".
void registerEndingSpriteFrames() {
    constexpr float kLogoHeight = 192.0f;
    constexpr float kPictureHeight = 191.75f;  // 383.5 pixels
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    if (cache->getSpriteFrameByName("ending/TitleLogo") == nullptr) {
        addFrame(loadTexture(getLocalizeFolder() + "png/ending_logo.png"), "ending/TitleLogo", kLogoHeight);
    }
    for (int n = kSrFirstPicture; n <= kSrLastPicture; ++n) {
        char name[32];
        std::snprintf(name, sizeof(name), "ending/Illust%03d", n);
        if (cache->getSpriteFrameByName(name) != nullptr) continue;
        char path[32];
        std::snprintf(path, sizeof(path), "illust/%03d.png", n);
        addFrame(loadTexture(path), name, kPictureHeight);
    }
}

StaffRollScene* StaffRollScene::create() { return cocos2d::createWithInit<StaffRollScene>(); }

StaffRollScene::~StaffRollScene() = default;

bool StaffRollScene::init() {
    if (!cocos2d::Layer::init()) return false;
    stopMusic();
    registerEndingSpriteFrames();
    registerMenuSpriteFrames();
    registerBattleInterfaceFrames();

    cocos2d::Layer* fit = createFitLayer(menuDesignSize);
    if (fit == nullptr) return false;
    addChild(fit);
    rollContainer = cocos2d::Node::create();
    if (rollContainer == nullptr) return false;
    // Puts the container's origin on the top edge of the fit layer, so the visible area lies at
    // negative y: a picture at -304 stands 16 points above the bottom of a 320-point area.
    rollContainer->setPosition(0.0f, fit->getContentSize().height);
    rollContainer->setContentSize(fit->getContentSize());
    fit->addChild(rollContainer);

    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    cocos2d::ui::Layout* face = createColorLayout(cocos2d::Color4B(0, 0, 0, 128));
    if (face != nullptr) face->setContentSize(cocos2d::Size(kSrSkipWidth, kSrSkipHeight));
    skipButton = nsMenu::CustomButton::create(face, nullptr, nullptr);
    if (skipButton != nullptr) {
        skipButton->addClickEventListener([this](cocos2d::Ref*) {
            playMenuSound();
            finish();
        });
        skipButton->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        const float scale = fit->getScale() != 0.0f ? fit->getScale() : 1.0f;
        const cocos2d::Vec2 at = cocos2d::Vec2(0.0f, visible.height) +
                                 (origin - rollContainer->getPosition()) / scale - fit->getPosition();
        skipButton->setPosition(at);
        rollContainer->addChild(skipButton);
        cocos2d::Label* label = createLabel(">>SKIP", kSrFontSize);
        if (label != nullptr) {
            label->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
            label->setPosition(kSrSkipLabelInset, kSrSkipHeight - kSrSkipLabelInset);
            label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
            label->setTextColor(cocos2d::Color4B(192, 192, 192, 255));
            label->setOpacity(0);
            skipButton->addChild(label);
            // The sign of the decide button that skips (the key's cap for a
            // keyboard player), after the word, fading in with it.
            if (InputGlyph* sign = InputGlyph::create(PadButton::kDecide, kSrSkipKeyEvent)) {
                const cocos2d::Size word = label->getContentSize();
                const float signWidth = sign->sign() != nullptr ? sign->sign()->getContentSize().width : 0.0f;
                sign->setPosition(word.width + kSrSkipSignGap + signWidth * 0.5f, word.height * 0.5f);
                label->addChild(sign);
            }
            // Must come after the sign is added: the walk reaches only nodes already in the tree,
            // and without cascading the sign would not follow the label's opacity.
            forEachNodeRecursive(label, [](cocos2d::Node* n) { n->setCascadeOpacityEnabled(true); });
        }
        // This flag is the one gate for both ways to skip: the button takes no click and update()
        // ignores the pad until the sequence below turns it on.
        skipButton->setTouchEnabled(false);
        // The wait, the label's fade and the button's switch made now, so
        // that the roll makes nothing while it runs.
        nsMenu::CustomButton* button = skipButton;
        cocos2d::CallFunc* enable = cocos2d::CallFunc::create([button]() { button->setTouchEnabled(true); });
        // Without a label the button carries the wait itself, so skipping still becomes possible;
        // with one, the fade's time passes before the switch.
        if (label == nullptr) {
            skipButton->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kSkipLabelDelay), enable));
        } else {
            label->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kSkipLabelDelay),
                                                       cocos2d::FadeIn::create(kSkipLabelFade), enable));
        }
    }
    if (AppEndDialog* quit = AppEndDialog::create()) addChild(quit);
    startRoll();
    scheduleUpdate();
    return true;
}

// The wait equals the time the text travels, so the logo comes as the roll ends. The timer runs on
// the scene, not the container, so emptying the container does not stop it; finish() has to.
void StaffRollScene::startRoll() {
    playPortMusicDirect(kStaffRollMusic);
    const float t = layoutRoll(rollContainer);
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(t),
                                        cocos2d::CallFunc::create([this]() { showEndLogo(rollContainer); })));
    const int ending =
        gameWork != nullptr ? gameWork->commonData.commonBlock[kSrEndingWordEntry] & kSrEndingNumberMask : 0;
    // Endings count from 1 and achievements from 0, so ending 1 unlocks achievement 0, and a
    // number of 0 unlocks none. This happens at the start, so skipping the roll does not lose it.
    if (ending != 0) unlockAchievement(ending - 1);
}

std::vector<std::string> StaffRollScene::loadStaffRoll() { return staffroll::loadStaffRoll(); }

// Returns the full roll time on every path, so the end logo keeps its moment even when there is no
// text. Pictures go in before the text, which is therefore drawn over them.
float StaffRollScene::layoutRoll(cocos2d::Node* container) {
    const std::vector<std::string> lines = loadStaffRoll();
    const float period = kRollSeconds / static_cast<float>(kPictures);
    if (container == nullptr) return kRollSeconds;
    for (int i = 0; i < kPictures; ++i) showPicture(i, container, period);
    cocos2d::Node* text = cocos2d::Node::create();
    if (text == nullptr) return kRollSeconds;
    container->addChild(text);
    for (size_t k = 0; k < lines.size(); ++k) {
        // A blank line makes no label but still uses up its index, so it leaves a gap: the line at
        // index 3 sits at -42 whatever comes before it.
        if (lines[k].empty()) continue;
        const LineStyle style = styleLine(lines[k]);
        cocos2d::Label* label = createLabel(style.text, kSrFontSize);
        if (label == nullptr) continue;
        label->setAnchorPoint(cocos2d::Vec2(style.anchorX, 1.0f));
        label->setPosition(style.x, -kSrRowHeight * static_cast<float>(k));
        label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
        label->setTextColor(cocos2d::Color4B(style.colour.r, style.colour.g, style.colour.b, 255));
        text->addChild(label);
    }
    const float visibleHeight = cocos2d::Director::getInstance()->getVisibleSize().height;
    text->setPosition(0.0f, -kSrAreaHeight);
    // The time is fixed, so a longer file scrolls faster. With 100 lines and a visible height of
    // 320 the node moves from -320 to 1400, which brings the bottom of the last row, 1400 below
    // the node's origin, to the container's top edge.
    text->runAction(cocos2d::MoveTo::create(
        kRollSeconds,
        cocos2d::Vec2(0.0f, visibleHeight - kSrAreaHeight + kSrRowHeight * static_cast<float>(lines.size()))));
    return kRollSeconds;
}

void StaffRollScene::showPicture(int index, cocos2d::Node* container, float period) {
    if (index < 0 || index >= kPictures || container == nullptr) return;
    cocos2d::Sprite* s = cocos2d::Sprite::createWithSpriteFrameName(kPictureOrder[index]);
    if (s == nullptr) return;
    s->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
    s->setPosition(kSrPictureX, kSrPictureY);
    s->setOpacity(0);
    // Made with the roll and kept out of sight until its turn (index
    // periods in): a page change makes no sprite and no action.
    s->setVisible(false);
    container->addChild(s);
    // The steps after the first wait add up to one period, so the next picture starts when this
    // one is gone: with a 10 s period, index 2 begins at 20 s and ends at 30 s. The period must be
    // at least twice kPictureFade, or the hold would be negative.
    s->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(static_cast<float>(index) * period),
                                           cocos2d::CallFunc::create([s]() { s->setVisible(true); }),
                                           cocos2d::FadeIn::create(kPictureFade),
                                           cocos2d::DelayTime::create(period - 2.0f * kPictureFade),
                                           cocos2d::FadeOut::create(kPictureFade)));
}

void StaffRollScene::update(float) {
    if (skipButton == nullptr || !skipButton->isTouchEnabled()) return;
    if ((currentVirtualController().getPressed() & PadButton::kDecide) == 0) return;
    playMenuSound();
    finish();
}

void StaffRollScene::showEndLogo(cocos2d::Node* container) {
    if (container == nullptr) return;
    // Removes the skip button along with the pictures and text, so its pointer is cleared and
    // update() stopped directly after.
    container->removeAllChildren();
    skipButton = nullptr;
    unscheduleUpdate();
    // Made before the logo: if the logo's sprite cannot be created, the early return below still
    // leaves a dialog that can end the scene.
    endBackdrop = nsMenu::createModalDialog(
        nullptr, [this](nsMenu::CustomButton*, nsMenu::nsInput::EventType type, int) { onEndLogoEvent(type); });
    if (endBackdrop != nullptr) addChild(endBackdrop, kSrEndBackdropZ);
    cocos2d::Sprite* logo = cocos2d::Sprite::createWithSpriteFrameName("ending/TitleLogo");
    if (logo == nullptr) return;
    const float visibleHeight = cocos2d::Director::getInstance()->getVisibleSize().height;
    logo->setPosition(kSrLogoX, visibleHeight * 0.5f - kSrAreaHeight);
    logo->setOpacity(0);
    container->addChild(logo);
    logo->runAction(cocos2d::FadeIn::create(kPictureFade));
}

void StaffRollScene::onEndLogoEvent(nsMenu::nsInput::EventType type) {
    if (type != nsMenu::nsInput::EventType::Decide || endBackdrop == nullptr) return;
    playMenuSound();
    // Several decides within the delay may each start a sequence; the finished flag lets one
    // through.
    endBackdrop->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kConfirmDelay),
                                                     cocos2d::CallFunc::create([this]() { finish(); })));
}

void StaffRollScene::finish() {
    if (finished) return;
    // Set before anything else, because finishClear() adds a clear each time it runs and more than
    // one input can lead here.
    finished = true;
    // Cancels the timer from startRoll(), so the end logo cannot appear after a skip.
    stopAllActions();
    unscheduleUpdate();
    skipButton = nullptr;
    if (endBackdrop != nullptr) {
        endBackdrop->removeFromParent();
        endBackdrop = nullptr;
    }
    if (rollContainer != nullptr) rollContainer->removeAllChildren();
    stopMusic();
    // Without game state nothing is counted and the flow goes on as for the clear-result save.
    int result = 1;
    if (gameWork != nullptr) result = staffroll::finishClear(gameWork->commonData, gameWork->playData);
    report(result);
}

void StaffRollScene::report(int result) { SceneFlow::advance(result); }
