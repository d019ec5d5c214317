/*
 * Turns a texture, or none, into one quad per draw. The factories run an init method through
 * make(), and those end in initWithTexture() with a rectangle, which sets texture, blend and size.
 * draw() then derives texture coordinates from the rectangle, corners from the content size and
 * vertex colour from the displayed colour and opacity, and submits them as one command.
 */
#include "engine/2d/Sprite.h"

#include <cstdio>
#include <new>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/LogOnce.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

// Shared by the factories: init receives the new sprite and returns whether it succeeded. A failed
// sprite is deleted and null returned; a good one is autoreleased, so a caller that keeps it must
// retain it or add it to a parent.
template <class F>
Sprite* Sprite::make(F init) {
    Sprite* s = new (std::nothrow) Sprite();
    if (s != nullptr && init(s)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite::Sprite() { _anchorPoint = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    CC_SAFE_RELEASE(_texture);
    CC_SAFE_RELEASE(_programState);
}

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([texture](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // Capturing rect by reference is enough because make() calls the lambda before it returns.
    return make([texture, &rect, rotated](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        std::fprintf(stderr, "Sprite: no sprite frame\n");
        return nullptr;
    }
    return make([frame](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        logOnce("Sprite: sprite frame \"" + name + "\" not found");
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithTexture(Texture2D* texture) {
    // Without a texture the rectangle is zero, so the sprite draws nothing until it is given a
    // size.
    if (texture == nullptr) return init();
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool /*rotated*/) {
    if (!Node::init()) return false;
    // Repeats the constructor's value because SpritePool runs this method again on used sprites,
    // whose anchor may have been changed.
    _anchorPoint = Vec2(0.5f, 0.5f);
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return false;
    return initWithTexture(frame->getTexture(), frame->getRect(), false);
}

void Sprite::setTexture(Texture2D* texture) {
    safeAssign(_texture, texture);
    // Blend pair and opacity flag must agree. Premultiplied texels already carry their alpha, so
    // the vertex colour has to be scaled by opacity too; with straight alpha the blend does that
    // scaling. No texture counts as premultiplied.
    const bool premultiplied = texture == nullptr || texture->hasPremultipliedAlpha();
    _blend = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    _opacityModifyRGB = premultiplied;
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    // setTexture() resets the blend pair and opacity flag, so it is skipped for frames of the same
    // texture; an animation within one sheet thus keeps a custom blend.
    if (frame->getTexture() != _texture) setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& name) {
    // An unknown name yields null, which the overload above ignores: the sprite keeps its current
    // picture.
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (_texture == nullptr) return nullptr;
    // The sprite stores no frame, only texture and rectangle, so the result is not the object once
    // passed to setSpriteFrame().
    return SpriteFrame::createWithTexture(_texture, _rect);
}

void Sprite::setGLProgramState(GLProgramState* state) { safeAssign(_programState, state); }

void Sprite::draw(Renderer* renderer, const AffineTransform& t) {
    const float w = _contentSize.width;
    const float h = _contentSize.height;
    if (w == 0.0f && h == 0.0f) return;
    Texture2D* texture = _texture != nullptr ? _texture : Texture2D::getWhiteTexture();

    // Texture coordinates: row 0 of the texture is at v = 0 (the top of the
    // rectangle for textures from data, the bottom of a render target's picture).
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    // An untextured sprite skips this and spreads the whole white texture over the quad, whatever
    // its rectangle.
    if (_texture != nullptr) {
        const float sx = static_cast<float>(texture->getPixelsWide());
        const float sy = static_cast<float>(texture->getPixelsHigh());
        const Size points = texture->getContentSize();
        // kx and ky are pixels per point; the division below is by the stored width, which may
        // exceed the content's. For 100 points shown by 200 pixels in a texture 256 wide, x from
        // 10 to 60 becomes 20/256 to 120/256. An empty texture falls back to 1 to avoid dividing
        // by zero.
        const float kx = points.width > 0.0f ? texture->getContentSizeInPixels().width / points.width : 1.0f;
        const float ky = points.height > 0.0f ? texture->getContentSizeInPixels().height / points.height : 1.0f;
        u0 = _rect.getMinX() * kx / sx;
        u1 = _rect.getMaxX() * kx / sx;
        v0 = _rect.getMinY() * ky / sy;
        v1 = _rect.getMaxY() * ky / sy;
    }
    // Flipping swaps coordinates only; the corners stay put, so position and size do not change.
    if (_flippedX) std::swap(u0, u1);
    if (_flippedY) std::swap(v0, v1);

    const float o = _displayedOpacity / 255.0f;
    Color4B c(_displayedColor, _displayedOpacity);
    // A red of 200 at opacity 128 becomes 100 after truncation, while alpha stays 128.
    if (_opacityModifyRGB) {
        c.r = static_cast<GLubyte>(_displayedColor.r * o);
        c.g = static_cast<GLubyte>(_displayedColor.g * o);
        c.b = static_cast<GLubyte>(_displayedColor.b * o);
    }
    // Corners, us and vs share one order: lower left, lower right, upper left, upper right.
    // Changing one means changing all three.
    const Vec2 corners[4] = {t.applyX(0, 0), t.applyX(w, 0), t.applyX(0, h), t.applyX(w, h)};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v1, v1, v0, v0};  // bottom vertices take the rectangle's lower edge
    setQuad(_quad, corners, us, vs, c);
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quads;
    // Points at the member array, which outlives this call as a local would not; the next draw()
    // overwrites it.
    cmd.vertices = _quad;
    cmd.vertexCount = 4;
    cmd.texture = texture;
    cmd.blend = _blend;
    cmd.programState = _programState;
    cmd.sourceRect = _rect;
    cmd.flippedX = _flippedX;
    cmd.flippedY = _flippedY;
    renderer->draw(cmd);
}

}  // namespace cocos2d
