#include "engine/2d/SharpScaledNode.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/SharpScaleProgram.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {

// Points of picture beyond each side of the part the target shows, so that
// the window pixels at the target's edges blend with the picture's own
// texels and not with its clamped edge.
constexpr float kMarginPoints = 1.0f;
// Below one window pixel a texel the sharp filter has nothing to keep.
constexpr float kLeastPixelsPerTexel = 1.0f;
constexpr float kFullOpacity = 255.0f;

}  // namespace

SharpScaledNode* SharpScaledNode::create() {
    auto* node = new (std::nothrow) SharpScaledNode();
    if (node != nullptr && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SharpScaledNode::init() {
    if (!Node::init()) return false;
    _state = makeSharpScaleProgramState();
    return true;
}

SharpScaledNode::~SharpScaledNode() {
    CC_SAFE_RELEASE(_picture);
    CC_SAFE_RELEASE(_state);
}

bool SharpScaledNode::placePicture(Renderer* renderer, const AffineTransform& transform, Rect& covered,
                                   Vec2& pixelsPerTexel) const {
    if (_state == nullptr || transform.b != 0.0f || transform.c != 0.0f || transform.a <= 0.0f ||
        transform.d <= 0.0f) {
        return false;
    }
    Rect shown;
    Vec2 pixelsPerPoint;
    if (!renderer->getShownPoints(shown, pixelsPerPoint)) return false;
    Rect clip;
    if (renderer->getClipRect(clip)) {
        const float x0 = std::max(shown.getMinX(), clip.getMinX());
        const float y0 = std::max(shown.getMinY(), clip.getMinY());
        const float x1 = std::min(shown.getMaxX(), clip.getMaxX());
        const float y1 = std::min(shown.getMaxY(), clip.getMaxY());
        if (x1 <= x0 || y1 <= y0) return false;
        shown = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    const float scale = Director::getInstance()->getContentScaleFactor();
    if (!(scale > 0.0f)) return false;
    pixelsPerTexel = Vec2(pixelsPerPoint.x * transform.a / scale, pixelsPerPoint.y * transform.d / scale);
    if (pixelsPerTexel.x < kLeastPixelsPerTexel || pixelsPerTexel.y < kLeastPixelsPerTexel) return false;
    const Rect reach = transform.inverse().applyToRect(shown);
    // Whole points from the one at or left of the reach's edge; the size
    // depends on the reach's size alone (a whole point for where its edge
    // falls within one), so that a node moving by parts of a point keeps
    // one picture.
    const float x0 = std::floor(reach.getMinX()) - kMarginPoints;
    const float y0 = std::floor(reach.getMinY()) - kMarginPoints;
    const float w = std::ceil(reach.size.width) + 1.0f + 2.0f * kMarginPoints;
    const float h = std::ceil(reach.size.height) + 1.0f + 2.0f * kMarginPoints;
    const float limit = static_cast<float>(Texture2D::kMaxSide) / scale;
    if (!(w <= limit && h <= limit)) return false;
    covered = Rect(x0, y0, w, h);
    return true;
}

bool SharpScaledNode::holdPicture(int w, int h) {
    if (_picture != nullptr) {
        const Size held = _picture->getSprite()->getContentSize();
        if (held.width >= static_cast<float>(w) && held.height >= static_cast<float>(h)) return true;
        w = std::max(w, static_cast<int>(held.width));
        h = std::max(h, static_cast<int>(held.height));
    }
    RenderTexture* picture = RenderTexture::create(w, h);
    if (picture == nullptr || picture->getSprite() == nullptr) return false;
    safeAssign(_picture, picture);
    return true;
}

void SharpScaledNode::drawPicture(Renderer* renderer, const AffineTransform& transform, const Rect& covered,
                                  const Vec2& pixelsPerTexel) {
    Texture2D* texture = _picture->getSprite()->getTexture();
    const Size held = _picture->getSprite()->getContentSize();
    // Unchanged values leave the state as it is.
    setSharpScale(_state, texture, pixelsPerTexel.x, pixelsPerTexel.y);
    // The picture's texture is stored bottom-up: row 0 is its bottom.
    const float u1 = covered.size.width / held.width;
    const float v1 = covered.size.height / held.height;
    const float x0 = covered.getMinX(), y0 = covered.getMinY();
    const float x1 = covered.getMaxX(), y1 = covered.getMaxY();
    const Vec2 corners[4] = {transform.applyX(x0, y0), transform.applyX(x1, y0), transform.applyX(x0, y1),
                             transform.applyX(x1, y1)};
    const float us[4] = {0.0f, u1, 0.0f, u1};
    const float vs[4] = {0.0f, 0.0f, v1, v1};
    // The picture's colours are premultiplied: the node's colour and
    // opacity scale them alike.
    const float opacity = static_cast<float>(_displayedOpacity) / kFullOpacity;
    const Color4B colour(static_cast<GLubyte>(_displayedColor.r * opacity),
                         static_cast<GLubyte>(_displayedColor.g * opacity),
                         static_cast<GLubyte>(_displayedColor.b * opacity), _displayedOpacity);
    setQuad(_quad, corners, us, vs, colour);
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quads;
    command.vertices = _quad;
    command.vertexCount = 4;
    command.texture = texture;
    command.blend = BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    command.programState = _state;
    command.sourceRect = Rect(0.0f, 0.0f, covered.size.width, covered.size.height);
    command.flippedY = true;
    renderer->draw(command);
}

void SharpScaledNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!_visible) return;
    const AffineTransform transform = parentTransform.isIdentity()
                                          ? getNodeToParentAffineTransform()
                                          : parentTransform * getNodeToParentAffineTransform();
    Rect covered;
    Vec2 pixelsPerTexel;
    _shownLast = placePicture(renderer, transform, covered, pixelsPerTexel) &&
                 holdPicture(static_cast<int>(covered.size.width), static_cast<int>(covered.size.height));
    if (!_shownLast) {
        Node::visit(renderer, parentTransform);
        return;
    }
    retain();
    // The children draw in the picture's points: the covered part's corner
    // at the picture's origin.
    AffineTransform intoPicture;
    intoPicture.tx = -covered.getMinX();
    intoPicture.ty = -covered.getMinY();
    _picture->beginWithClear(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    drawSubtree(renderer, intoPicture);
    _picture->end();
    drawPicture(renderer, transform, covered, pixelsPerTexel);
    release();
}

}  // namespace cocos2d
