// The map layer's side of the world's object sprites: the character
// pictures, the 128 slots a frame's sprites take, and their drawing into the
// sprite and underlay targets.
#include "engine/RenderTexture.h"
#include "world/WorldMap.h"

void WorldMap::loadCharaImages(int world, int objectPictureCount) {
    charaImages.load(world, objectPictureCount);
    spriteSlots.init();
}

void WorldMap::releaseCharaImages() {
    spriteSlots.release();
    charaImages.release();
}

void WorldMap::beginObjectSprites() { spriteSlots.begin(); }

bool WorldMap::drawObjectSprite(const WorldSpriteDraw& draw) { return spriteSlots.draw(draw, charaImages); }

void WorldMap::showBanner(int n) { spriteSlots.banner(n, charaImages); }

void WorldMap::endObjectSprites() {
    if (cocos2d::RenderTexture* sprites = overlayTargets[1]) {
        sprites->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        spriteSlots.visitSprites();
        sprites->end();
    }
    if (cocos2d::RenderTexture* underlay = overlayTargets[0]) {
        underlay->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        spriteSlots.visitUnderlaySprites();
        underlay->end();
    }
}
