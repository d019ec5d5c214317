/*
 * Sets up a texture that can be drawn into and redirects drawing there between begin() and end().
 * Creation allocates the texture and a sprite that shows it. begin() takes references on node and
 * texture, then pushes the target that makeTarget() describes onto the renderer's stack; end()
 * pops it and hands the references back. The node is itself drawn through the sprite.
 */
#include "engine/2d/RenderTexture.h"

#include <cstdio>
#include <new>

#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"

namespace cocos2d {

RenderTexture* RenderTexture::create(int width, int height) {
    return create(width, height, Texture2D::PixelFormat::RGBA8888);
}

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format) {
    auto* rt = new (std::nothrow) RenderTexture();
    if (rt != nullptr && rt->initWithWidthAndHeight(width, height, format)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat) {
    if (!Node::init() || width <= 0 || height <= 0) return false;
    const float scale = Director::getInstance()->getContentScaleFactor();
    auto* texture = new (std::nothrow) Texture2D();
    if (texture == nullptr) return false;
    // The fraction is cut off: 101 points at content scale 1.5 give 151 pixels, not 151.5.
    if (!texture->initAsRenderTarget(static_cast<int>(width * scale), static_cast<int>(height * scale))) {
        texture->release();
        return false;
    }
    // Takes over the reference from new. From here on a failure needs no release, since create()
    // deletes the object and the destructor lets go of the texture.
    _texture = texture;
    _width = width;
    _height = height;
    Sprite* sprite = Sprite::createWithTexture(_texture);
    if (sprite == nullptr) return false;
    sprite->setFlippedY(true);
    setSprite(sprite);
    return true;
}

RenderTexture::~RenderTexture() {
    // begin() holds a reference until end() gives it back, so arriving here while begun points to
    // an unbalanced release or a lacking end().
    if (_begun) std::fprintf(stderr, "RenderTexture: destroyed while begun\n");
    CC_SAFE_RELEASE(_sprite);
    CC_SAFE_RELEASE(_texture);
}

void RenderTexture::setSprite(Sprite* sprite) { safeAssign(_sprite, sprite); }

int RenderTexture::getTargetId() const { return _texture != nullptr ? static_cast<int>(_texture->getSerial()) : 0; }

// Only stores the values; makeTarget() reads them at the next begin(), and they stay in force for
// later ones.
void RenderTexture::setVirtualViewport(const Vec2& beginPoint, const Rect& fullRect, const Rect& fullViewport) {
    _virtualViewport = true;
    _beginPoint = beginPoint;
    _fullRect = fullRect;
    _fullViewport = fullViewport;
}

// Needs a texture, which begin() checks before calling.
RenderTarget RenderTexture::makeTarget() const {
    RenderTarget target;
    target.renderTexture = const_cast<RenderTexture*>(this);
    target.texture = _texture;
    target.id = getTargetId();
    target.pixelsWide = _texture->getPixelsWide();
    target.pixelsHigh = _texture->getPixelsHigh();
    if (_virtualViewport) {
        // With fullRect at (0, 0) sized 480 x 320 and beginPoint (100, 50), the projection spans
        // 100 to 580 and 50 to 370, so point (100, 50) falls on the viewport's lower left corner.
        const float left = _fullRect.getMinX() + _beginPoint.x;
        const float bottom = _fullRect.getMinY() + _beginPoint.y;
        target.projection =
            Mat4::orthographic(left, left + _fullRect.size.width, bottom, bottom + _fullRect.size.height);
        target.viewport = _fullViewport;
    } else {
        // The projection is in points and the viewport in pixels, which is how content scale
        // enters: 100 points across 200 pixels at scale 2.
        target.projection = Mat4::orthographic(0.0f, static_cast<float>(_width), 0.0f, static_cast<float>(_height));
        target.viewport = Rect(0, 0, static_cast<float>(target.pixelsWide), static_cast<float>(target.pixelsHigh));
    }
    return target;
}

void RenderTexture::begin() {
    if (_texture == nullptr) return;
    // Pending draws keep the target alive until they have executed.
    retain();
    _texture->retain();
    Director::getInstance()->getRenderer()->pushTarget(makeTarget());
    _begun = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    Director::getInstance()->getRenderer()->clear(Color4F(r, g, b, a));
}

void RenderTexture::end() {
    if (!_begun) return;
    if (Director::getInstance()->getRenderer()->popTarget(this)) {
        // After two begin() calls in a row, the first end() finds this target still on top and
        // _begun stays true, so the second end() gets past the check above. The depth is tested
        // first because the stack may now be empty.
        _begun = Director::getInstance()->getRenderer()->targetDepth() > 0 &&
                 Director::getInstance()->getRenderer()->currentTarget().renderTexture == this;
        // Autorelease and not release: queued draws may still refer to the node and its texture
        // when end() returns.
        _texture->autorelease();
        autorelease();
    }
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::draw(Renderer* renderer, const AffineTransform& transform) {
    // The sprite is a field and not a child, so the child traversal does not reach it and it is
    // visited here.
    if (_sprite != nullptr) _sprite->visit(renderer, transform);
}

}  // namespace cocos2d
