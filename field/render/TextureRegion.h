#pragma once
// Drawing one rectangle of a texture into the render target that is begun.

namespace cocos2d {
class Texture2D;
}

// A sprite of the texture rectangle (sourceX, sourceY, width, height), in
// the texture's points, anchored at its bottom-left corner at (x, y) and
// drawn at once; nothing for a null texture.
void drawTextureRegion(cocos2d::Texture2D* texture, float x, float y, float sourceX, float sourceY, float width,
                       float height);
