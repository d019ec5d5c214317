/*
 * Draws a texture rectangle as up to nine quads, so that its corners keep their size while the
 * edges and the centre stretch with the node. The factories that take a frame and the init
 * overload that takes a sprite end in initWithTexture, which stores texture, blend and rectangle
 * and then clamps the caps against that rectangle. draw works only from this stored state and the
 * node's content size, colour and opacity. It rebuilds the vertices on each call, so a new size or
 * inset shows at the next draw.
 */
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/LogOnce.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {
namespace ui {

namespace {
// Splits length into (start cap, middle, end cap) for the caps a and b.
void splitAxis(float length, float a, float b, float out[3]) {
    if (a + b > length) {
        // Both caps shrink by the same factor and the middle vanishes: length 30 with caps 20 and
        // 40 gives k = 0.5 and the parts 10, 0 and 20.
        const float k = (a + b) > 0.0f ? length / (a + b) : 0.0f;
        out[0] = a * k;
        out[1] = 0.0f;
        out[2] = b * k;
        return;
    }
    out[0] = a;
    out[1] = length - a - b;
    out[2] = b;
}
}  // namespace

Scale9Sprite::Scale9Sprite() { _anchorPoint = Vec2(0.5f, 0.5f); }

Scale9Sprite::~Scale9Sprite() { CC_SAFE_RELEASE(_texture); }

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new (std::nothrow) Scale9Sprite();
    if (s != nullptr && s->init()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        logOnce("Scale9Sprite: sprite frame \"" + name + "\" not found");
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

// A null frame makes initWithSpriteFrame fail; the new object, not yet autoreleased, is then
// deleted here and the caller gets null.
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new (std::nothrow) Scale9Sprite();
    if (s != nullptr && s->initWithSpriteFrame(frame, capInsets)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool /*rotated*/, const Rect& capInsets) {
    if (sprite == nullptr) return false;
    return initWithTexture(sprite->getTexture(), rect, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (frame == nullptr) return false;
    return initWithTexture(frame->getTexture(), frame->getRect(), capInsets);
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (!init()) return false;
    safeAssign(_texture, texture);
    // A null texture is accepted and counts as premultiplied; draw then uses the white texture
    // instead.
    const bool premultiplied = texture == nullptr || texture->hasPremultipliedAlpha();
    _blend = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    _opacityModifyRGB = premultiplied;
    _rect = rect;
    // Needs _rect to be set already, because the insets are clamped against its size.
    setCapInsets(capInsets);
    setContentSize(rect.size);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    // Insets reaching outside the rectangle are brought inside it.
    const float w = std::max(0.0f, _rect.size.width);
    const float h = std::max(0.0f, _rect.size.height);
    const float x = std::clamp(capInsets.origin.x, 0.0f, w);
    const float y = std::clamp(capInsets.origin.y, 0.0f, h);
    // The size is limited to what x and y leave over, so the right and bottom caps cannot go
    // negative: with a rectangle 40 wide, x = 30 and an inset width of 20 give a width of 10 and a
    // right cap of 0.
    _capInsets = Rect(x, y, std::clamp(capInsets.size.width, 0.0f, w - x), std::clamp(capInsets.size.height, 0.0f, h - y));
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& t) {
    const float cw = _contentSize.width;
    const float ch = _contentSize.height;
    if (cw <= 0.0f || ch <= 0.0f || _rect.size.width <= 0.0f || _rect.size.height <= 0.0f) return;
    Texture2D* texture = _texture != nullptr ? _texture : Texture2D::getWhiteTexture();

    // Texture columns and rows in points (rows from the top of the rectangle).
    const float left = _capInsets.origin.x;
    const float right = _rect.size.width - left - _capInsets.size.width;
    const float top = _capInsets.origin.y;
    const float bottom = _rect.size.height - top - _capInsets.size.height;
    // These cuts use the full caps even when splitAxis shrinks them on the node, so a corner is
    // then squeezed, not cropped. A rectangle from 100 to 140 with caps of 10 gives 100, 110, 130,
    // 140.
    const float texX[4] = {_rect.getMinX(), _rect.getMinX() + left, _rect.getMaxX() - right, _rect.getMaxX()};
    const float texY[4] = {_rect.getMinY(), _rect.getMinY() + top, _rect.getMaxY() - bottom, _rect.getMaxY()};

    // Node columns left to right and rows top to bottom.
    float cols[3];
    float rows[3];
    splitAxis(cw, left, right, cols);
    splitAxis(ch, top, bottom, rows);
    const float nodeX[4] = {0.0f, cols[0], cols[0] + cols[1], cw};
    // Node y grows upwards while rows count from the top, so the edges run from ch down to 0. The
    // outer edges are written directly, not summed, which keeps them free of rounding.
    const float nodeY[4] = {ch, ch - rows[0], ch - rows[0] - rows[1], 0.0f};

    float ku = 0.0f, kv = 0.0f;
    if (_texture != nullptr) {
        const Size points = texture->getContentSize();
        const float kx = points.width > 0.0f ? texture->getContentSizeInPixels().width / points.width : 1.0f;
        const float ky = points.height > 0.0f ? texture->getContentSizeInPixels().height / points.height : 1.0f;
        // Turns points into 0..1 coordinates by way of pixels: 100 points holding 200 pixels in a
        // texture 256 pixels wide give ku = 2 / 256, so point 50 lands at 100 / 256.
        ku = kx / static_cast<float>(texture->getPixelsWide());
        kv = ky / static_cast<float>(texture->getPixelsHigh());
    }
    auto u = [&](int i) { return _texture != nullptr ? texX[i] * ku : (i < 2 ? 0.0f : 1.0f); };
    auto v = [&](int i) { return _texture != nullptr ? texY[i] * kv : (i < 2 ? 0.0f : 1.0f); };

    const float o = _displayedOpacity / 255.0f;
    Color4B c(_displayedColor, _displayedOpacity);
    // Premultiplied blending expects the colour already scaled by alpha: red 200 at opacity 128
    // becomes 100.
    if (_opacityModifyRGB) {
        c.r = static_cast<GLubyte>(_displayedColor.r * o);
        c.g = static_cast<GLubyte>(_displayedColor.g * o);
        c.b = static_cast<GLubyte>(_displayedColor.b * o);
    }

    // Counts the quads really written, so skipped cells leave no holes in _quads. Nine cells of
    // four vertices fill its 36 entries exactly.
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        if (nodeY[row] - nodeY[row + 1] <= 0.0f) continue;
        for (int col = 0; col < 3; ++col) {
            if (nodeX[col + 1] - nodeX[col] <= 0.0f) continue;
            // Bottom-left, bottom-right, top-left, top-right.
            const float xs[4] = {nodeX[col], nodeX[col + 1], nodeX[col], nodeX[col + 1]};
            const float ys[4] = {nodeY[row + 1], nodeY[row + 1], nodeY[row], nodeY[row]};
            const float us[4] = {u(col), u(col + 1), u(col), u(col + 1)};
            const float vs[4] = {v(row + 1), v(row + 1), v(row), v(row)};
            for (int k = 0; k < 4; ++k) {
                RenderVertex& vertex = _quads[n * 4 + k];
                const Vec2 p = t.applyX(xs[k], ys[k]);
                vertex.x = p.x;
                vertex.y = p.y;
                vertex.color = c;
                vertex.u = us[k];
                vertex.v = vs[k];
            }
            ++n;
        }
    }
    if (n == 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quads;
    // Points into the member array, so the vertices outlive this call and stay unchanged until the
    // next draw of this node.
    cmd.vertices = _quads;
    cmd.vertexCount = n * 4;
    cmd.texture = texture;
    cmd.blend = _blend;
    cmd.sourceRect = _rect;
    renderer->draw(cmd);
}

}  // namespace ui
}  // namespace cocos2d
