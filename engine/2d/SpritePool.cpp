#include "engine/2d/SpritePool.h"

#include <string>

#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {

// The pool's own retain is the only one: nobody else holds the sprite.
constexpr unsigned int kPoolOnlyReference = 1;
// A sprite reserved in this frame also holds the reference its making left
// for the frame's end to release.
constexpr unsigned int kPoolAndPendingReferences = 2;
constexpr GLubyte kOpaque = 255;

// A sprite in no tree back to the state Sprite::createWithTexture(texture,
// rect) gives a new one: order, name, placement, colour, opacity, flips and
// program; initWithTexture then sets the anchor, texture, blend and size.
void renew(Sprite* sprite, Texture2D* texture, const Rect& rect) {
    sprite->setLocalZOrder(0);
    sprite->setTag(Node::INVALID_TAG);
    if (!sprite->getName().empty()) sprite->setName(std::string());
    sprite->setPosition(Vec2());
    sprite->setScale(1.0f);
    sprite->setRotation(0.0f);
    sprite->setVisible(true);
    sprite->setIgnoreAnchorPointForPosition(false);
    sprite->setCascadeColorEnabled(false);
    sprite->setCascadeOpacityEnabled(false);
    sprite->setColor(Color3B::WHITE);
    sprite->setOpacity(kOpaque);
    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    sprite->setGLProgramState(nullptr);
    sprite->initWithTexture(texture, rect, false);
}

// Nobody but the pool holds the sprite, not counting a release still
// pending from its making (a sprite reserved earlier in this frame).
bool onlyThePoolHolds(const Sprite* sprite) {
    if (sprite->getParent() != nullptr) return false;
    const unsigned int references = sprite->getReferenceCount();
    return references == kPoolOnlyReference ||
           (references == kPoolAndPendingReferences && AutoreleasePool::getInstance()->contains(sprite));
}

}  // namespace

SpritePool::~SpritePool() {
    for (Sprite* sprite : _sprites) sprite->release();
}

void SpritePool::reserve(size_t count) {
    if (_sprites.size() >= count) return;
    _sprites.reserve(count);
    while (_sprites.size() < count) {
        Sprite* sprite = Sprite::create();
        if (sprite == nullptr) return;
        sprite->retain();
        _sprites.push_back(sprite);
    }
}

Sprite* SpritePool::take(Texture2D* texture) {
    const Size size = texture != nullptr ? texture->getContentSize() : Size();
    return take(texture, Rect(0, 0, size.width, size.height));
}

Sprite* SpritePool::take(Texture2D* texture, const Rect& rect) {
    const unsigned int frame = Director::getInstance()->getTotalFrames();
    if (frame != _frame) {
        _frame = frame;
        _next = 0;
    }
    if (_next < _sprites.size()) {
        Sprite*& sprite = _sprites[_next];
        if (onlyThePoolHolds(sprite)) {
            ++_next;
            renew(sprite, texture, rect);
            return sprite;
        }
        // Still held elsewhere: theirs now.
        sprite->release();
        sprite = Sprite::createWithTexture(texture, rect);
        if (sprite == nullptr) {
            _sprites.erase(_sprites.begin() + static_cast<std::ptrdiff_t>(_next));
            return nullptr;
        }
        sprite->retain();
        ++_next;
        return sprite;
    }
    Sprite* sprite = Sprite::createWithTexture(texture, rect);
    if (sprite == nullptr) return nullptr;
    sprite->retain();
    _sprites.push_back(sprite);
    _next = _sprites.size();
    return sprite;
}

}  // namespace cocos2d
