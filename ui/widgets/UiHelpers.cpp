/*
 * Builds pieces that several screens share: cached sprite frames, bars tiled from a picture, a
 * swipe listener, a walk over a node tree, labels with shadow or outline, and a delayed call. The
 * functions keep no changing state of their own; what they make lives in the engine's cache or in
 * the node returned. The functions that create something return null when their main object cannot
 * be made, so callers must test the result.
 */
#include "ui/widgets/UiHelpers.h"

#include <cmath>

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/label/Label.h"
#include "ui/widgets/UiText.h"

using cocos2d::Rect;
using cocos2d::Vec2;

void registerSpriteFrames(const SpriteFrameDef* defs, size_t count, const std::string& prefix) {
    if (defs == nullptr) return;
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    // Definitions are in texels but the engine takes points: at a content scale factor of 2, a
    // width of 96 texels becomes 48 points.
    const float s = 1.0f / cocos2d::Director::getInstance()->getContentScaleFactor();
    for (size_t i = 0; i < count; ++i) {
        const SpriteFrameDef& def = defs[i];
        const std::string fullName = prefix + def.name;
        // A name already held is left alone, so calls can be repeated; a changed rectangle has no
        // effect while the old frame is cached.
        if (cache->getSpriteFrameByName(fullName) != nullptr) continue;
        if (def.texture == nullptr) continue;  // the engine keeps no frame without a texture
        const Rect points(def.rect.origin.x * s, def.rect.origin.y * s, def.rect.size.width * s,
                          def.rect.size.height * s);
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(def.texture, points);
        if (frame != nullptr) cache->addSpriteFrame(frame, fullName);
    }
}

namespace {

// One bar piece: the region of texture, anchored at its top-left corner at x.
void addBarPiece(cocos2d::Layer* layer, cocos2d::Texture2D* texture, const Rect& region, float x) {
    cocos2d::Sprite* piece = cocos2d::Sprite::createWithTexture(texture, region);
    if (piece == nullptr) return;
    piece->setAnchorPoint(Vec2(0.0f, 1.0f));
    piece->setPosition(Vec2(x, 0.0f));
    layer->addChild(piece);
}

}  // namespace

// Pieces are repeated, not stretched, and keep srcRect's height; destRect's height only sets the
// layer's content size.
cocos2d::Layer* createTiledBar(const Rect& destRect, cocos2d::Texture2D* texture, const Rect& srcRect, float leftCap,
                               float rightCap) {
    cocos2d::Layer* layer = cocos2d::Layer::create();
    if (layer == nullptr) return nullptr;
    layer->setAnchorPoint(Vec2(0.0f, 1.0f));
    layer->setContentSize(destRect.size);
    layer->setPosition(destRect.origin);

    const float srcX = srcRect.origin.x;
    const float srcY = srcRect.origin.y;
    const float height = srcRect.size.height;
    float x = 0.0f;
    // Once there is a left cap, each later piece starts one unit earlier in both the source and
    // the bar, so neighbours cover each other and leave no gap. Without a left cap it stays 0, as
    // the first piece has nothing to its left.
    float overlap = 0.0f;
    if (leftCap > 0.0f) {
        addBarPiece(layer, texture, Rect(srcX, srcY, leftCap, height), 0.0f);
        overlap = 1.0f;
        x = leftCap;
    }

    // A middle of no width, or no room for one, has no pieces.
    const float available = destRect.size.width - leftCap - rightCap;
    // Example: a source 100 wide with caps of 10 has a middle of 80. A bar 200 wide has 180 to
    // fill, which takes two full pieces and one of 20.
    const float pieceWidth = srcRect.size.width - leftCap - rightCap;
    if (pieceWidth > 0.0f && available > 0.0f) {
        int count = static_cast<int>(std::floor(available / pieceWidth));
        const float rest = available - static_cast<float>(count) * pieceWidth;
        if (rest > 0.0f) ++count;
        for (int k = 0; k < count; ++k) {
            // Only the last piece is cut, to the width left over, so the middle ends exactly where
            // the right cap begins.
            const float width = (rest > 0.0f && k == count - 1) ? rest : pieceWidth;
            addBarPiece(layer, texture, Rect(srcX + leftCap - overlap, srcY, width + overlap, height), x - overlap);
            overlap = leftCap > 0.0f ? 1.0f : 0.0f;
            x += width;
        }
    }

    // In the example above x is now 190. If the middle had no pieces, x is still the left cap's
    // width and the right cap follows directly.
    if (rightCap > 0.0f) {
        addBarPiece(layer, texture,
                    Rect(srcX + srcRect.size.width - rightCap - overlap, srcY, overlap + rightCap, height),
                    x - overlap);
    }
    return layer;
}

// The frame's rectangle is in points, so the caps must be given in points too.
cocos2d::Layer* createTiledBarFromFrame(const Rect& destRect, cocos2d::SpriteFrame* frame, float leftCap,
                                        float rightCap) {
    if (frame == nullptr) return nullptr;
    return createTiledBar(destRect, frame->getTexture(), frame->getRect(), leftCap, rightCap);
}

cocos2d::Node* createSwipeDetector(const std::function<void(float, float)>& onSwipe, float minX, float minY) {
    cocos2d::Node* node = cocos2d::Node::create();
    if (node == nullptr) return nullptr;
    node->setVisible(false);
    cocos2d::EventListenerTouchOneByOne* listener = cocos2d::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return node;
    // Touches go on to other listeners, so buttons under the swipe area keep working.
    listener->setSwallowTouches(false);
    // Only the touch with ID 0 is followed; further fingers are ignored.
    listener->onTouchBegan = [](cocos2d::Touch* touch, cocos2d::Event*) { return touch->getID() == 0; };
    // The callback and limits are captured by value, as the listener outlives this call.
    listener->onTouchEnded = [onSwipe, minX, minY](cocos2d::Touch* touch, cocos2d::Event*) {
        const Vec2 d = touch->getLocation() - touch->getStartLocation();
        // An axis counts only when its limit is above 0 and the drag reaches it.
        const float dx = (minX > 0.0f && std::fabs(d.x) >= minX) ? d.x : 0.0f;
        const float dy = (minY > 0.0f && std::fabs(d.y) >= minY) ? d.y : 0.0f;
        if (dx == 0.0f && dy == 0.0f) return;
        if (!onSwipe) return;
        // Only the axis with the longer path is reported, a tie counting as vertical: with both
        // limits at 50, a drag of (60, -20) gives onSwipe(60, 0).
        if (std::fabs(d.x) > std::fabs(d.y)) {
            onSwipe(dx, 0.0f);
        } else {
            onSwipe(0.0f, dy);
        }
    };
    // Ties the listener to the node, so the caller must add the node to the scene to receive
    // swipes.
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return node;
}

void forEachNodeRecursive(cocos2d::Node* node, const std::function<void(cocos2d::Node*)>& function) {
    if (node == nullptr || !function) return;
    // The node comes before its children, which are copied after this call, so children added to
    // it here are visited too.
    function(node);
    // A copy keeps the walk safe when the function adds or removes children.
    const cocos2d::Vector<cocos2d::Node*> children = node->getChildren();
    // The copied vector retains its nodes, so a child removed during the walk stays alive until
    // the loop ends.
    for (cocos2d::Node* child : children) forEachNodeRecursive(child, function);
}

cocos2d::Label* createShadowLabel(const Vec2& position, const std::string& text, const Vec2& anchor,
                                  float fontSize) {
    cocos2d::Label* label = createLabel(text, fontSize);
    if (label == nullptr) return nullptr;
    // With y pointing up, the negative height puts the shadow below and to the right of the text.
    label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(kLabelShadowOffset, -kLabelShadowOffset), 0);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

cocos2d::Node* createOutlinedLabel(const std::string& text, const cocos2d::Color3B& colour, const Vec2& anchor) {
    cocos2d::Node* node = cocos2d::Node::create();
    if (node == nullptr) return nullptr;
    struct Pass {
        Vec2 offset;
        bool outline;
    };
    static const Pass kPasses[] = {
        {Vec2(0.0f, 1.0f), true}, {Vec2(1.0f, 0.0f), true}, {Vec2(-1.0f, 0.0f), true},
        {Vec2(0.0f, -1.0f), true}, {Vec2(0.0f, 0.0f), false},
    };
    // The four black copies, each shifted by one point, are added first; the coloured one comes
    // last and is drawn over them.
    for (const Pass& pass : kPasses) {
        cocos2d::Label* label = createShadowLabel(pass.offset, text, anchor, 12.0f);
        if (label == nullptr) continue;
        label->setColor(pass.outline ? cocos2d::Color3B::BLACK : colour);
        node->addChild(label);
    }
    return node;
}

// The function runs from the node's action step, not inside this call, and not at all if the
// action is stopped first. The delay of 1/120 second is shorter than one frame at 60 a second.
cocos2d::Action* runNextFrame(cocos2d::Node* node, const std::function<void()>& function) {
    if (node == nullptr) return nullptr;
    return node->runAction(
        cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0f / 120.0f), cocos2d::CallFunc::create(function), nullptr));
}
