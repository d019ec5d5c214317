// The sprites of the title's opening stages: pieces of the title pictures,
// kept (retained) by their stage for the scene's life.
#pragma once

#include "engine/base/Types.h"

namespace cocos2d {
class Sprite;
class Texture2D;
}  // namespace cocos2d

class TitleScene;

// A retained sprite of rect of texture (the whole texture when rect is
// null); an empty sprite when the picture is missing, so the stage runs
// without showing it.
cocos2d::Sprite* retainTitlePiece(cocos2d::Texture2D* texture, const cocos2d::Rect* rect);
void releaseTitlePiece(cocos2d::Sprite* sprite);
// Anchored top left, scaled to the art's scale and added to the scene at z.
void placeTitleLogoPiece(TitleScene* scene, cocos2d::Sprite* sprite, int z);
