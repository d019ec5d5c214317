#pragma once

#include "engine/2d/Node.h"

namespace cocos2d {

// Draws its children only inside a rectangle of its own space (a scissor box
// of the world-space bounds, intersected with an enclosing clip). Never rotated.
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create(const Rect& clippingRegion);
    static ClippingRectangleNode* create();

    void setClippingRegion(const Rect& region) { _region = region; }
    const Rect& getClippingRegion() const { return _region; }
    void setClippingEnabled(bool enabled) { _enabled = enabled; }
    bool isClippingEnabled() const { return _enabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    using Node::visit;

protected:
    ClippingRectangleNode() = default;

private:
    Rect _region;
    bool _enabled = true;
};

}  // namespace cocos2d
