/*
 * Builds the nodes of the classic battle menu and runs its step for each frame. buildNodes puts
 * the party's labels, the message label, the canvas that redraw paints into and the pause overlay
 * on the layer. update reads the buttons that flip the panel's side and fast mode, then takes the
 * window mode from the battle work record and brings the numbers and the message up to date. Fast
 * mode is held twice: the menu's own byte ends with the battle, while the one in BattleData lasts,
 * so a change must reach both.
 */
#include "battle/menu/ClassicBattleMenu.h"

#include "battle/menu/BattlePanelRules.h"
#include "core/state/GameWork.h"
#include "shell/DesignResolution.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "sound/game/SoundPort.h"
#include "ui/widgets/BattleInterfaceFrames.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/UiText.h"
#include "ui/input/VirtualController.h"

namespace {

constexpr float kClassicMessageFontSize = 12.0f;
constexpr float kClassicLabelSize = 12.0f;
constexpr int kClassicMessageZ = 1;
constexpr int kClassicPauseZ = 2;
constexpr float kClassicMessageX = 48.0f;
constexpr float kClassicMessageY = 16.0f;
constexpr int kClassicCanvasWidth = 824;
constexpr int kClassicCanvasHeight = 360;
constexpr float kClassicCanvasX = 412.0f;
constexpr float kClassicCanvasY = 180.0f;
constexpr int32_t kClassicSpecialFight = 0x20;  // battle start flag: the panel's buttons are ignored
constexpr int32_t kClassicCharacterMask = 0x7F;  // party order entry: the character id

}  // namespace

void ClassicBattleMenu::init(Character* battleCharacter, cocos2d::Layer* layer) {
    BattleMenu::init(battleCharacter, layer);
    // Fast mode carries from the last battle through the byte.
    fastMode = gameWork != nullptr && gameWork->battleData.fastMode != 0 ? 1 : 0;
    escapeRequested = 0;
}

void ClassicBattleMenu::buildNodes(cocos2d::Layer* layer) {
    layer_ = layer;
    registerBattleInterfaceFrames();
    if (cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("battle/FrameWide")) {
        // The texture is taken and retained once; the null test keeps a second call from adding
        // another reference.
        if (interfaceTexture == nullptr && frame->getTexture() != nullptr) {
            interfaceTexture = frame->getTexture();
            interfaceTexture->retain();
        }
    }
    if (cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("menu/BtnL") == nullptr) registerMenuSpriteFrames();
    for (int i = 0; i < kMembers; ++i) {
        std::string name;
        // The id is only the low seven bits of the entry: 0x83 gives character 3.
        if (gameWork != nullptr) name = gameWork->commonData.getName(gameWork->playData.partyOrder[i] & kClassicCharacterMask);
        // The loop runs over the addresses of the three label members, so one body can create and
        // store each. Only the name has its text now; the HP and MP labels start empty.
        for (cocos2d::Label** slot : {&nameLabels[i], &hpLabels[i], &mpLabels[i]}) {
            cocos2d::Label* label = createLabel(slot == &nameLabels[i] ? name : std::string(), kClassicLabelSize);
            label->setAnchorPoint(cocos2d::Vec2(1.0f, 1.0f));
            label->setPosition(0.0f, 0.0f);
            if (slot != &nameLabels[i]) prepareLabelFor(label, battlepanel::kValueTextSample);
            layer->addChild(label, kClassicMessageZ);
            *slot = label;
        }
    }
    messageLabel = createLabel("", kClassicMessageFontSize);
    messageLabel->setAnchorPoint(cocos2d::Vec2(0.0f, 0.5f));
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    messageLabel->setPosition(contentOffsetX + kClassicMessageX,
                              director->getVisibleSize().height + director->getVisibleOrigin().y - kClassicMessageY);
    messageLabel->setVisible(false);
    layer->addChild(messageLabel, kClassicMessageZ);
    // The canvas is placed by its centre, and 412 by 180 is half its size, so its lower left
    // corner falls on the layer's origin. It is added at z 0 and so lies under the labels at 1 and
    // the overlay at 2.
    panelCanvas = cocos2d::RenderTexture::create(kClassicCanvasWidth, kClassicCanvasHeight);
    if (panelCanvas != nullptr) {
        panelCanvas->setPosition(kClassicCanvasX, kClassicCanvasY);
        layer->addChild(panelCanvas);
    }
    pauseOverlay = cocos2d::Sprite::create();
    pauseOverlay->setVisible(false);
    layer->addChild(pauseOverlay, kClassicPauseZ);
}

void ClassicBattleMenu::onBattleEnd() {
    battleOver = 1;
    fastMode = 0;  // BattleData's byte keeps its value for the next battle
}

void ClassicBattleMenu::update(const cocos2d::Vec2*, float) {
    if (!logicParked() || gameWork == nullptr) return;
    // A special fight or a pause blocks only the buttons; the refresh steps after this block still
    // run.
    if ((gameWork->commonData.battleStartFlags & kClassicSpecialFight) == 0 && !pausedShown) {
        const uint32_t pressed = currentVirtualController().getPressed();
        if ((pressed & PadButton::kX) != 0) {
            playPortSoundEffect(0, 0, 0);
            panelOnRight = panelOnRight == 0 ? 1 : 0;
        }
        if ((pressed & PadButton::kY) != 0) {
            playPortSoundEffect(0, 0, 0);
            fastMode = fastMode == 0 ? 1 : 0;
            // Written back at once, as init of the next battle reads this byte.
            gameWork->battleData.fastMode = fastMode;
        }
    }
    followWindowMode(gameWork->battleData.work.commandWindowMode);
    refreshStatusNumbers();
    applyPendingMessage();
}

void ClassicBattleMenu::pollEscapeInput() { escapeRequested = static_cast<uint8_t>(polledEscapeRequest(escapeRequested)); }
