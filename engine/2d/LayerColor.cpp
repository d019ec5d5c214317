/*
 * Draws a rectangle as one four-vertex quad over the white texture, with colour coming from the
 * virtual vertexColor(). LayerColor gives the corners one shared colour, while LayerGradient
 * overrides vertexColor() to split them into top and bottom. Colours are multiplied by opacity at
 * draw time, so changes to tint or fade show at the next draw.
 */
#include "engine/2d/LayerColor.h"

#include <new>

#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

LayerColor* LayerColor::create() {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer != nullptr && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer != nullptr && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Fully transparent black, so a layer made without a colour is invisible until colour and opacity
// are set.
bool LayerColor::init() {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would come back to LayerColor::init() and
    // recurse.
    if (!Layer::init()) return false;
    _realColor = Color3B(color.r, color.g, color.b);
    _realOpacity = color.a;
    // The real values were written directly, so the displayed ones are recomputed here as if under
    // a white, opaque parent.
    updateDisplayedColor(Color3B::WHITE);
    updateDisplayedOpacity(255);
    // Must follow Layer::init(), which sets the size to that of the window.
    setContentSize(Size(width, height));
    return true;
}

// Premultiplies to suit the GL_ONE source factor. Red 200 at opacity 128 becomes 100, with alpha
// left at 128.
Color4B LayerColor::vertexColor(int) const {
    const float o = _displayedOpacity / 255.0f;
    return Color4B(static_cast<GLubyte>(_displayedColor.r * o), static_cast<GLubyte>(_displayedColor.g * o),
                   static_cast<GLubyte>(_displayedColor.b * o), _displayedOpacity);
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& t) {
    const float w = _contentSize.width;
    const float h = _contentSize.height;
    // Corner order has to match vertexColor(): bit 0 of the index means right, bit 1 means top.
    const Vec2 corners[4] = {t.applyX(0, 0), t.applyX(w, 0), t.applyX(0, h), t.applyX(w, h)};
    for (int i = 0; i < 4; ++i) {
        _quad[i].x = corners[i].x;
        _quad[i].y = corners[i].y;
        _quad[i].color = vertexColor(i);
        _quad[i].u = (i & 1) ? 1.0f : 0.0f;
        // The v coordinate runs downwards, so the top corners get 0 and the bottom ones 1.
        _quad[i].v = (i & 2) ? 0.0f : 1.0f;
    }
    DrawCommand cmd;
    cmd.vertices = _quad;
    cmd.vertexCount = 4;
    cmd.texture = Texture2D::getWhiteTexture();
    cmd.blend = _blend;
    cmd.sourceRect = Rect(0, 0, w, h);
    renderer->draw(cmd);
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    auto* layer = new (std::nothrow) LayerGradient();
    if (layer != nullptr && layer->initWithColor(start, end)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    _start = start;
    _end = end;
    const Size win = Director::getInstance()->getWinSize();
    // The base colour is opaque white so that it leaves the gradient unchanged; setting the
    // layer's colour or opacity later tints or fades both ends.
    return LayerColor::initWithColor(Color4B(255, 255, 255, 255), win.width, win.height);
}

// Combines the end's own alpha with the layer's opacity, then premultiplies. Red 200 with alpha
// 128 on an untinted, opaque layer gives red 100 and alpha 128. The blend between top and bottom
// comes from interpolation across the quad.
Color4B LayerGradient::vertexColor(int i) const {
    const Color4B& c = (i >= 2) ? _start : _end;  // top vertices take the start colour
    const float a = (c.a / 255.0f) * (_displayedOpacity / 255.0f);
    const float r = c.r * (_displayedColor.r / 255.0f);
    const float g = c.g * (_displayedColor.g / 255.0f);
    const float b = c.b * (_displayedColor.b / 255.0f);
    // Alpha is rounded, so float error cannot drop it by one; the colour channels are truncated.
    return Color4B(static_cast<GLubyte>(r * a), static_cast<GLubyte>(g * a), static_cast<GLubyte>(b * a),
                   static_cast<GLubyte>(a * 255.0f + 0.5f));
}

}  // namespace cocos2d
