/*
 * Makes the lowest nodes of a menu: a background sprite centred in the visible area, and a layer
 * that lets its children use design coordinates on any window size. Both functions read the
 * Director's visible area when called, and return null if their node cannot be made.
 */
#include "ui/menu/MenuBackdrop.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"

const cocos2d::Size menuDesignSize(nsMenu::kMenuDesignWidth, nsMenu::kMenuDesignHeight);

cocos2d::Sprite* createMenuBackground() {
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName("menu/Background");
    if (sprite == nullptr) return nullptr;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    sprite->setPosition(origin + cocos2d::Vec2(visible.width / 2, visible.height / 2));
    const cocos2d::Size size = sprite->getContentSize();
    if (size.height > 0 && visible.width > 0 && visible.height > 0) {
        const bool pictureWider = size.width / size.height >= visible.width / visible.height;
        sprite->setScale(pictureWider ? size.height / visible.height : size.width / visible.width);
    }
    return sprite;
}

cocos2d::Layer* createFitLayer(const cocos2d::Size& designSize) {
    cocos2d::Layer* layer = cocos2d::Layer::create();
    if (layer == nullptr) return nullptr;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    float scale = 1.0f;
    float offset = 0.0f;
    if (designSize.width > 0 && designSize.height > 0) {
        const float designRatio = designSize.width / designSize.height;
        // A window wider than the design is fitted by height and centred: a 480 by 320 design in
        // 960 by 480 gives scale 1.5 and offset (960 - 720) / 2 = 120. A narrower one is fitted by
        // width, with the spare height left at the top. An empty design size keeps scale 1.
        if (visible.height > 0 && visible.width / visible.height >= designRatio) {
            scale = visible.height / designSize.height;
            offset = (visible.width - visible.height * designRatio) / 2;
        } else {
            scale = visible.width / designSize.width;
        }
    }
    // Scaling works about the anchor point; at the lower left corner it leaves that corner on the
    // position set below.
    layer->setAnchorPoint(cocos2d::Vec2(0, 0));
    layer->setContentSize(designSize);
    layer->setPosition(origin + cocos2d::Vec2(offset, 0));
    layer->setScale(scale);
    return layer;
}
