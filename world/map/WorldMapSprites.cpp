// The map layer's side of the world's object sprites: the character
// pictures, the 128 slots a frame's sprites take, and their drawing into the
// sprite and underlay targets by the world's overlay passes.
#include "world/map/WorldMap.h"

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

// The slots stay filled for the frame; the world's overlay passes draw
// them into the sprite and underlay targets.
void WorldMap::endObjectSprites() {}
