#pragma once

// Sprites for drawing at once. Code that makes a sprite, visits it into the
// target being filled and drops it, every frame, takes it from a pool
// instead, and the same sprites serve the frames after: a steady frame makes
// no sprite. take() hands out a sprite in the state a new sprite of that
// texture and rectangle has; once the director has begun a new frame the
// pool hands out its first sprite again. A sprite that somebody else still
// holds (added to a tree, retained, running an action) is left to them and
// a new one takes its place.

#include <cstddef>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {

class Sprite;
class Texture2D;

class SpritePool {
public:
    SpritePool() = default;
    ~SpritePool();
    SpritePool(const SpritePool&) = delete;
    SpritePool& operator=(const SpritePool&) = delete;

    // As Sprite::createWithTexture(texture, rect); untextured when the
    // texture is null (as Sprite::create() with that rectangle). Null only
    // when a sprite cannot be made.
    Sprite* take(Texture2D* texture, const Rect& rect);
    // The whole texture, as Sprite::createWithTexture(texture).
    Sprite* take(Texture2D* texture);
    // Makes sprites until the pool holds `count`, so that a frame that takes
    // that many (a new pose, a bigger effect) makes none while it runs.
    void reserve(size_t count);

private:
    std::vector<Sprite*> _sprites;  // retained
    size_t _next = 0;
    unsigned int _frame = 0;
};

}  // namespace cocos2d
