/*
 * Draws the pictures of the ending scenes on a 256 by 192 point area: whole pictures, glows, shade
 * lines, animation records, globes and a backdrop seen through a four-cornered window. The drawing
 * functions borrow sprites, render targets and shape nodes from a DrawKit, which keeps its targets
 * and shapes and hands them out again from the first in each new frame. Effects that need several
 * passes are first drawn into a borrowed target and then shown from it. Textures are loaded and
 * held apart from the drawing, and most functions simply draw nothing when a texture or a borrowed
 * object is missing.
 */
#include "event/scenes/EndingDraw.h"

#include <cmath>
#include <string>

#include "core/files/TextureLoader.h"
#include "core/state/GameWork.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/LogOnce.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "event/scenes/EventHeld.h"

namespace ending {

namespace {

constexpr float kEdTargetWidth = 256.0f;
constexpr float kEdTargetHeight = 192.0f;
constexpr int kEdTargetLines = 192;
constexpr int kEdShadeSteps = 16;
constexpr int kEdOpaque = 255;
// The perspective globe: each line is the left half of a row, widened by
// half a point per line downwards until it reaches the right edge.
constexpr float kEdWidenBase = 512.0f;
constexpr float kEdWidenHalfRow = 128.0f;
// Pixel buffers hold two pixels per point.
constexpr float kEdBufferScale = 2.0f;

// Adds the picture to what is already there, weighted by one minus its alpha.
const cocos2d::BlendFunc kEdGlowBlend{GL_ONE_MINUS_SRC_ALPHA, GL_ONE};
// Adds no colour of its own and multiplies what is there by the drawn alpha, so everything under
// alpha 0 is erased.
const cocos2d::BlendFunc kEdKeepInside{GL_ZERO, GL_SRC_ALPHA};

// A null blend leaves the sprite with the blend function that DrawKit::target restored.
void drawTargetCentred(cocos2d::RenderTexture* target, int opacity, const cocos2d::BlendFunc* blend) {
    cocos2d::Sprite* s = target->getSprite();
    if (s == nullptr) return;
    s->setPosition(kEdTargetWidth / 2.0f, kEdTargetHeight / 2.0f);
    s->setOpacity(static_cast<GLubyte>(opacity & 0xFF));
    if (blend != nullptr) s->setBlendFunc(*blend);
    s->visit();
}

}  // namespace

// Each target and shape was retained once when it was made, and this gives those references back.
DrawKit::~DrawKit() {
    for (KeptTarget& kept : targets_) kept.target->release();
    for (cocos2d::DrawNode* node : shapes_) node->release();
    eventdraw::releaseHeld(pixelTexture);
}

// Starts handing out from the first object again, but only when the director's frame number has
// changed. Within one frame every request gets a different object, because cocos2d-x queues its
// draw commands and runs them later; reusing an object earlier would alter a drawing still
// waiting.
void DrawKit::startFrame() {
    const unsigned int frame = cocos2d::Director::getInstance()->getTotalFrames();
    if (frame == frame_) return;
    frame_ = frame;
    nextTarget_ = 0;
    nextShapes_ = 0;
}

cocos2d::RenderTexture* DrawKit::target() {
    startFrame();
    if (nextTarget_ == targets_.size()) {
        cocos2d::RenderTexture* made =
            cocos2d::RenderTexture::create(static_cast<int>(kEdTargetWidth), static_cast<int>(kEdTargetHeight));
        if (made == nullptr || made->getSprite() == nullptr) return nullptr;
        // create returns an autoreleased object, so without this reference it would be gone by the
        // next frame.
        made->retain();
        targets_.push_back({made, made->getSprite()->getBlendFunc()});
    }
    const KeptTarget& kept = targets_[nextTarget_++];
    cocos2d::Sprite* s = kept.target->getSprite();
    // An earlier user may have changed the blend function or opacity, as drawPolygonWindow and
    // drawTargetCentred do, so both go back to their first values.
    s->setBlendFunc(kept.blend);
    s->setOpacity(kEdOpaque);
    return kept.target;
}

cocos2d::DrawNode* DrawKit::shapes() {
    startFrame();
    if (nextShapes_ == shapes_.size()) {
        cocos2d::DrawNode* made = cocos2d::DrawNode::create();
        if (made == nullptr) return nullptr;
        made->retain();
        shapes_.push_back(made);
    }
    cocos2d::DrawNode* node = shapes_[nextShapes_++];
    node->clear();
    return node;
}

// The old texture is let go before the new one loads, so a missing picture leaves held null and
// not the previous picture.
void replaceTexture(cocos2d::Texture2D*& held, const std::string& path, bool linearRepeat) {
    eventdraw::releaseHeld(held);
    held = loadTexture(path);
    if (held == nullptr) {
        cocos2d::logOnce("ending: picture " + path + " not found; it is not drawn");
        return;
    }
    held->retain();
    if (linearRepeat) held->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
}

// The pixel copy can fail on its own: the texture is then held while rgba stays empty and both
// sizes stay 0. A caller that reads pixels has to check the sizes and not just the texture.
void replaceTextureAndImage(cocos2d::Texture2D*& held, std::vector<uint8_t>& rgba, int& width, int& height,
                            const std::string& path) {
    eventdraw::releaseHeld(held);
    rgba.clear();
    width = height = 0;
    cocos2d::Image image;
    held = loadTextureWithImage(path, image);
    if (held == nullptr) {
        cocos2d::logOnce("ending: picture " + path + " not found; the globe is not drawn");
        return;
    }
    held->retain();
    const unsigned char* data = image.getData();
    const size_t pixels = static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight());
    const size_t stride = image.hasAlpha() ? 4 : 3;
    // The copy below reads stride bytes for every pixel, so shorter data is refused here.
    if (data == nullptr || static_cast<size_t>(image.getDataLen()) < pixels * stride) return;
    rgba.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        rgba[4 * i] = data[stride * i];
        rgba[4 * i + 1] = data[stride * i + 1];
        rgba[4 * i + 2] = data[stride * i + 2];
        // Three-byte pixels get full alpha, so rgba has four bytes per pixel whichever form the
        // image had.
        rgba[4 * i + 3] = stride == 4 ? data[stride * i + 3] : 255;
    }
    width = image.getWidth();
    height = image.getHeight();
}

// The anchor is the top left corner and y counts upwards, so y is the height of the picture's top
// edge.
void drawPictureAt(DrawKit& kit, cocos2d::Texture2D* t, float x, float y, int opacity) {
    if (t == nullptr) return;
    cocos2d::Sprite* s = kit.sprites.take(t);
    if (s == nullptr) return;
    s->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    s->setPosition(x, y);
    s->setOpacity(static_cast<GLubyte>(opacity & 0xFF));
    s->visit();
}

void drawPictureRectAt(DrawKit& kit, cocos2d::Texture2D* t, float x, float y, const cocos2d::Rect& rect) {
    if (t == nullptr) return;
    cocos2d::Sprite* s = kit.sprites.take(t, rect);
    if (s == nullptr) return;
    s->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    s->setPosition(x, y);
    s->visit();
}

void drawGlow(DrawKit& kit, cocos2d::Texture2D* t, int opacity) {
    if (t == nullptr) return;
    // The piece is 256 points square and stands on the bottom edge, so its upper 64 points lie
    // above the 192-point area.
    cocos2d::Sprite* s = kit.sprites.take(t, cocos2d::Rect(0, 0, kEdTargetWidth, kEdTargetWidth));
    if (s == nullptr) return;
    s->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
    s->setPosition(0.0f, 0.0f);
    s->setOpacity(static_cast<GLubyte>(opacity & 0xFF));
    s->setBlendFunc(kEdGlowBlend);
    s->visit();
}

void drawShadeLines(DrawKit& kit, const int* shade, int lines, float width) {
    cocos2d::DrawNode* node = kit.shapes();
    if (node == nullptr) return;
    for (int i = 0; i < lines; ++i) {
        if (shade[i] <= 0) continue;
        // The shade is cut to a whole 255th before it becomes a fraction: a shade of 8 gives 8 *
        // 255 / 16 = 127, about 0.498, and 16 gives full black.
        const float alpha = static_cast<float>((shade[i] * kEdOpaque) / kEdShadeSteps) / kEdOpaque;
        const float top = kEdTargetHeight - static_cast<float>(i);
        node->drawSolidRect(cocos2d::Vec2(0.0f, top - 1.0f), cocos2d::Vec2(width, top),
                            cocos2d::Color4F(0.0f, 0.0f, 0.0f, alpha));
    }
    node->visit();
}

void drawRecords(std::vector<CelAnimationState>& records, int opacity) {
    for (CelAnimationState& r : records) drawCelAnimationStep(r, opacity);
}

// The records are drawn opaque into a target and the opacity is applied once to the result. Fading
// each record by itself would let overlapping ones show through each other.
void drawRecordsLayer(DrawKit& kit, CelAnimationState* first, size_t count, int opacity, bool glow) {
    cocos2d::RenderTexture* target = kit.target();
    if (target == nullptr) return;
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < count; ++i) drawCelAnimationStep(first[i], kEdOpaque);
    target->end();
    drawTargetCentred(target, opacity, glow ? &cocos2d::BlendFunc::ADDITIVE : nullptr);
}

void drawPixelBuffer(DrawKit& kit, const std::vector<uint8_t>& rgba, int rows) {
    constexpr int kBufferWidth = 256;
    const int shown = rows < kEdTargetLines ? rows : kEdTargetLines;
    // The upload takes 256 * shown * 4 bytes, 196,608 for 192 rows, so a smaller buffer draws
    // nothing.
    if (shown <= 0 || rgba.size() < static_cast<size_t>(kBufferWidth) * static_cast<size_t>(shown) * 4) return;
    if (kit.pixelTexture == nullptr) kit.pixelTexture = new cocos2d::Texture2D();
    // The kit has a single pixel texture that each call fills again, so pixels from an earlier
    // call are not kept.
    cocos2d::Texture2D* texture = kit.pixelTexture;
    if (!texture->initWithData(rgba.data(), static_cast<ssize_t>(kBufferWidth) * shown * 4,
                               cocos2d::Texture2D::PixelFormat::RGBA8888, kBufferWidth, shown,
                               cocos2d::Size(static_cast<float>(kBufferWidth), static_cast<float>(shown)))) {
        eventdraw::releaseHeld(kit.pixelTexture);
        return;
    }
    cocos2d::Sprite* s = kit.sprites.take(texture);
    if (s == nullptr) return;
    s->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    s->setPosition(0.0f, kEdTargetHeight);
    s->setScale(kEdBufferScale);
    s->visit();
}

void drawWidenedGlobe(DrawKit& kit, cocos2d::Texture2D* globe, float anchorX, float anchorY, float rotation, float x,
                      float y) {
    if (globe == nullptr) return;
    cocos2d::RenderTexture* target = kit.target();
    cocos2d::Sprite* g = kit.sprites.take(globe);
    if (target == nullptr || g == nullptr) return;
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    g->setAnchorPoint(cocos2d::Vec2(anchorX, anchorY));
    g->setRotation(rotation);
    g->setPosition(x, y);
    g->visit();
    target->end();
    cocos2d::Texture2D* copied = target->getSprite() != nullptr ? target->getSprite()->getTexture() : nullptr;
    if (copied == nullptr) return;
    for (int n = 0; n < kEdTargetLines; ++n) {
        // A render target's texture is stored bottom row first, so screen line n comes from row
        // 191 - n, and the piece is flipped to match.
        cocos2d::Sprite* line = kit.sprites.take(
            copied, cocos2d::Rect(0.0f, static_cast<float>(kEdTargetLines - 1 - n), kEdWidenHalfRow, 1.0f));
        if (line == nullptr) continue;
        line->setFlippedY(true);
        line->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        const float widened = kEdWidenBase + static_cast<float>(n);
        line->setPosition(kEdTargetWidth - std::trunc(widened / 2.0f), kEdTargetHeight - static_cast<float>(n));
        line->setScaleX(widened / kEdTargetWidth);
        line->visit();
    }
}

// The mask and the picture need separate targets, since the mask's texture is drawn while the
// picture is being filled. Only the polygon's alpha counts; its colour never reaches the screen.
void drawPolygonWindow(DrawKit& kit, cocos2d::Texture2D* backdrop, const int (&polygon)[4][2], int backdropX,
                       int backdropY) {
    cocos2d::RenderTexture* mask = kit.target();
    cocos2d::RenderTexture* picture = kit.target();
    cocos2d::DrawNode* shape = kit.shapes();
    if (mask == nullptr || picture == nullptr || shape == nullptr) return;
    cocos2d::Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        points[i] =
            cocos2d::Vec2(static_cast<float>(polygon[i][0]), kEdTargetHeight - static_cast<float>(polygon[i][1]));
    }
    shape->drawSolidPoly(points, 4, cocos2d::Color4F(1.0f, 1.0f, 0.0f, 1.0f));
    mask->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    shape->visit();
    mask->end();

    constexpr int kBackdropHeight = 256;
    // The backdrop wraps every 256 lines. For backdropY = 300 r is 44: the picture's top goes 44
    // points down, and its last 44 rows, from row 212, fill the gap above.
    const int r = backdropY % kBackdropHeight;
    picture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    drawPictureAt(kit, backdrop, static_cast<float>(backdropX), kEdTargetHeight - static_cast<float>(r));
    if (r > 0) {
        drawPictureRectAt(kit, backdrop, static_cast<float>(backdropX), kEdTargetHeight,
                          cocos2d::Rect(0.0f, static_cast<float>(kBackdropHeight - r), kEdTargetWidth,
                                        static_cast<float>(r)));
    }
    // Has to come after both backdrop pieces and before end, because it erases whatever the target
    // holds outside the polygon at that moment.
    if (cocos2d::Sprite* m = mask->getSprite()) {
        m->setPosition(kEdTargetWidth / 2.0f, kEdTargetHeight / 2.0f);
        m->setBlendFunc(kEdKeepInside);
        m->visit();
    }
    picture->end();
    drawTargetCentred(picture, kEdOpaque, nullptr);
}

void drawGlobeSprite(DrawKit& kit, cocos2d::Texture2D* globe, float anchorX, float anchorY, float rotation, float scale,
                     float x, float y) {
    // A scale or anchor that came out infinite or not a number draws nothing, instead of passing
    // into the sprite's transform.
    if (globe == nullptr || !std::isfinite(scale) || !std::isfinite(anchorX) || !std::isfinite(anchorY)) return;
    cocos2d::Sprite* s = kit.sprites.take(globe);
    if (s == nullptr) return;
    s->setAnchorPoint(cocos2d::Vec2(anchorX, anchorY));
    s->setRotation(rotation);
    s->setScale(scale);
    s->setPosition(x, y);
    s->visit();
}

// Gives the low byte of the channel's p7, from 0 to 255. Without game work, or for a channel
// outside 0 to 15, the level is 0.
int channelLevel(int channel) {
    if (gameWork == nullptr || channel < 0 || channel >= 16) return 0;
    return gameWork->commonData.palAnimaChannels[channel].p7 & 0xFF;
}

}  // namespace ending
