/*
 * Creates, places and releases the sprites that title stages hold by a reference of their own,
 * apart from the one the scene takes.
 */
#include "app/title/TitlePieces.h"

#include "app/title/TitleCurves.h"
#include "app/title/TitleScene.h"
#include "engine/2d/Sprite.h"

cocos2d::Sprite* retainTitlePiece(cocos2d::Texture2D* texture, const cocos2d::Rect* rect) {
    cocos2d::Sprite* sprite = nullptr;
    if (texture != nullptr) {
        sprite = rect != nullptr ? cocos2d::Sprite::createWithTexture(texture, *rect)
                                 : cocos2d::Sprite::createWithTexture(texture);
    }
    // Also covers a texture from which no sprite could be made; null is left only if this fails
    // too, hence the null checks below.
    if (sprite == nullptr) sprite = cocos2d::Sprite::create();
    if (sprite != nullptr) sprite->retain();
    return sprite;
}

void releaseTitlePiece(cocos2d::Sprite* sprite) {
    if (sprite != nullptr) sprite->release();
}

void placeTitleLogoPiece(TitleScene* scene, cocos2d::Sprite* sprite, int z) {
    if (sprite == nullptr) return;
    sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    sprite->setScale(kTitleArtScale);
    scene->addChild(sprite, z);
}
