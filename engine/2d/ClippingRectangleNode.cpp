/*
 * Wraps the normal node visit in a scissor push and pop. The region stays in node space and is
 * converted at each clipped visit, so the clip follows the node when it moves or scales.
 */
#include "engine/2d/ClippingRectangleNode.h"

#include <cassert>
#include <new>

#include "engine/renderer/Renderer.h"

namespace cocos2d {

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    auto* node = new (std::nothrow) ClippingRectangleNode();
    if (node != nullptr && node->init()) {
        node->_region = clippingRegion;
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// Starts with clipping on and an empty region, so a region must be set before children can show.
ClippingRectangleNode* ClippingRectangleNode::create() { return create(Rect::ZERO); }

void ClippingRectangleNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!_visible) return;
    if (!_enabled) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // A scissor box is axis-aligned, so a rotated region could not be represented by it.
    const AffineTransform world = parentTransform * getNodeToParentAffineTransform();
#if defined(MERIDIAN_DEBUG)
    assert(world.b == 0.0f && world.c == 0.0f && "clipping nodes are never rotated");
#endif
    renderer->pushScissor(world.applyToRect(_region));
    Node::visit(renderer, parentTransform);
    // Balances the push; without it, nodes drawn later would be clipped as well.
    renderer->popScissor();
}

}  // namespace cocos2d
