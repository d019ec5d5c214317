/*
 * Shows a character as up to two child sprites, the still icon_ and the animated animSprite_, of
 * which a party widget shows one at a time. play and playGallery check their ranges, end the
 * running animation, build the list of cel names and pass it to startAnimation, whose result
 * decides what is visible. startAnimation stores the retained animation_ and animate_, and
 * stopAnimation or the destructor releases them, so stopAnimation has to come before each new
 * start. The scale is remembered in scale_ and applied to whichever sprites exist.
 */
#include "ui/widgets/party/CharaAnime.h"

#include <cstdio>
#include <iterator>
#include <new>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/transforms/Animate.h"
#include "engine/actions/transforms/Animation.h"
#include "engine/renderer/Texture2D.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelParts.h"

namespace nsMenu {

namespace {

using nsStatusPanel::findFrame;

// Seconds per cel: a sequence of four cels takes 1.2 s a round.
constexpr float kCelDelay = 0.3f;
constexpr int kPartyCharas = 7;
constexpr int kPartyRows = 3;
constexpr int kStillPicture = kPartyRows;  // play(3) shows the picture
constexpr int kGalleryCharas = 12;
constexpr int kGalleryRows = 2;

// The gallery characters whose sequences are fixed lists of cels.
constexpr int kGalleryCat = 8;
constexpr int kGalleryGord = 10;

// Row 2, cel 0 gives "_2_0"; 32 bytes hold two ints of any value with their underscores.
std::string celSuffix(int row, int cel) {
    char text[32];
    std::snprintf(text, sizeof text, "_%d_%d", row, cel);
    return text;
}

// The cel suffixes of gallery sequence n of character chara.
std::vector<std::string> gallerySuffixes(int chara, int n) {
    if (chara == kGalleryCat) {
        if (n == 0) return {"_0_0"};
        // This sequence takes a cel from each of two rows, so it can't be built from a row number
        // and a count as below.
        return {"_0_1", "_1_1"};
    }
    if (chara == kGalleryGord) {
        // Cel 0 returns between the other two, so three pictures make a four-step round.
        if (n == 0) return {"_0_0", "_0_1", "_0_0", "_0_2"};
        return {"_1_0", "_1_1", "_1_0", "_1_2"};
    }
    std::vector<std::string> suffixes;
    // Indexes the table unchecked; playGallery has already limited chara and n.
    for (int i = 0; i < galleryCharaFrameCounts[chara][n]; ++i) suffixes.push_back(celSuffix(n, i));
    return suffixes;
}

}  // namespace

CharaAnime::CharaAnime(int chara) : chara_(chara) {}

// Only the two retained objects are released here; the sprites are children and go with the node.
CharaAnime::~CharaAnime() {
    CC_SAFE_RELEASE(animation_);
    CC_SAFE_RELEASE(animate_);
}

CharaAnime* CharaAnime::create(int chara) { return make(chara, false); }

CharaAnime* CharaAnime::createGallery(int chara) { return make(chara, true); }

CharaAnime* CharaAnime::make(int chara, bool gallery) {
    auto* widget = new (std::nothrow) CharaAnime(chara);
    if (widget == nullptr) return nullptr;
    // A gallery widget runs only the node's own initialisation.
    const bool ready = gallery ? widget->cocos2d::Node::init() : widget->init();
    // Deleted directly, because the widget has not been handed to the autorelease pool yet.
    if (!ready) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool CharaAnime::init() {
    if (!cocos2d::Node::init()) return false;
    // A negative number still gives a valid, empty node.
    if (chara_ < 0) return true;
    // Character 7 has a name in the table but no picture; beyond it there is
    // no name: both leave the widget without a still picture.
    if (chara_ < static_cast<int>(std::size(subCharaFrameNames))) {
        cocos2d::SpriteFrame* frame = findFrame(subCharaFrameNames[chara_]);
        icon_ = frame != nullptr ? cocos2d::Sprite::createWithSpriteFrame(frame) : nullptr;
        if (icon_ != nullptr) {
            // Nearest-neighbour filtering keeps the pixels sharp when scaled. It is set on the
            // texture, so everything else drawn from that texture gets it too.
            if (icon_->getTexture() != nullptr) icon_->getTexture()->setAliasTexParameters();
            icon_->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
            icon_->setPosition(cocos2d::Vec2::ZERO);
            addChild(icon_);
        }
    }
    play(kStillPicture);
    return true;
}

void CharaAnime::stopAnimation() {
    if (animation_ == nullptr && animate_ == nullptr) return;
    // This ends every action on the animated sprite, including any started from outside through
    // getAnimSprite.
    if (animSprite_ != nullptr) animSprite_->stopAllActions();
    CC_SAFE_RELEASE_NULL(animation_);
    CC_SAFE_RELEASE_NULL(animate_);
}

bool CharaAnime::startAnimation(const std::vector<std::string>& frameNames) {
    cocos2d::Animation* animation = cocos2d::Animation::create();
    if (animation == nullptr) return false;
    for (const std::string& name : frameNames) {
        cocos2d::SpriteFrame* frame = findFrame(name);
        // A missing cel shortens the round instead of leaving a gap: three names with one missing
        // loop in 0.6 s.
        if (frame == nullptr) continue;
        // Made once, from the first cel found, and reused by later sequences; applyScale gives it
        // the scale set before it existed.
        if (animSprite_ == nullptr) {
            animSprite_ = cocos2d::Sprite::createWithSpriteFrame(frame);
            if (animSprite_ == nullptr) return false;
            if (animSprite_->getTexture() != nullptr) animSprite_->getTexture()->setAliasTexParameters();
            animSprite_->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
            applyScale();
            addChild(animSprite_);
        }
        animation->addSpriteFrame(frame);
    }
    if (animation->getFrames().empty()) return false;
    animation->setDelayPerUnit(kCelDelay);
    // The animation itself plays once; the RepeatForever around it does the looping.
    animation->setLoops(1);
    animation->setRestoreOriginalFrame(true);
    cocos2d::Animate* animate = cocos2d::Animate::create(animation);
    cocos2d::RepeatForever* repeat = animate != nullptr ? cocos2d::RepeatForever::create(animate) : nullptr;
    if (repeat == nullptr) return false;
    animSprite_->runAction(repeat);
    // Both objects are autoreleased, so these references keep the two members valid until
    // stopAnimation. The members must be null here, or the earlier references would be lost.
    animation->retain();
    repeat->retain();
    animation_ = animation;
    animate_ = repeat;
    return true;
}

void CharaAnime::play(int n) {
    if (n < 0 || n > kStillPicture) return;
    const bool still = n == kStillPicture;
    // Rows 0 to 2 index charaAnimeFrameCounts and need a character from 0 to 6; the still picture
    // reads no table and is open to any character.
    if (!still && (chara_ < 0 || chara_ >= kPartyCharas)) return;
    stopAnimation();
    bool animating = false;
    if (!still) {
        std::vector<std::string> names;
        for (int i = 0; i < charaAnimeFrameCounts[chara_][n]; ++i) {
            // Character 2, row 1, cel 0 gives "charaAnimeFrame/charaFrame_2_1_0".
            names.push_back("charaAnimeFrame/charaFrame_" + std::to_string(chara_) + celSuffix(n, i));
        }
        animating = startAnimation(names);
    }
    // Without any cel of the row the still picture stays.
    if (icon_ != nullptr) icon_->setVisible(!animating);
    if (animSprite_ != nullptr) animSprite_->setVisible(animating);
}

void CharaAnime::playGallery(int n) {
    if (n < 0 || n >= kGalleryRows || chara_ < 0 || chara_ >= kGalleryCharas) return;
    stopAnimation();
    std::vector<std::string> names;
    for (const std::string& suffix : gallerySuffixes(chara_, n)) {
        // Character 8 in sequence 1 gives "gallery/charaFrame_8_0_1" and
        // "gallery/charaFrame_8_1_1".
        names.push_back("gallery/charaFrame_" + std::to_string(chara_) + suffix);
    }
    const bool animating = startAnimation(names);
    // Without any cel the sprite is hidden, so the last sequence's frame does not linger.
    if (animSprite_ != nullptr) animSprite_->setVisible(animating);
}

void CharaAnime::setCharaScale(float s) {
    scale_ = s;
    applyScale();
}

void CharaAnime::applyScale() {
    if (icon_ != nullptr) icon_->setScale(scale_);
    if (animSprite_ != nullptr) {
        // The cels are drawn at twice the picture's scale and sink as they grow: scale 1 gives y 6
        // at 2x, scale 2 gives y 2 at 4x.
        animSprite_->setPosition(cocos2d::Vec2(0.0f, 10.0f - 4.0f * scale_));
        animSprite_->setScale(2.0f * scale_);
    }
}

}  // namespace nsMenu
