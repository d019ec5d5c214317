#pragma once

// A widget that holds other nodes: an optional solid background drawn under
// every child (premultiplied "over", like a colour layer) and optional
// clipping of the children to the content rectangle. Anchor (0, 0); touch
// disabled by default.

#include "engine/ui/Widget.h"

namespace cocos2d {

class LayerColor;

namespace ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color) { _backGroundColor = color; }
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(GLubyte opacity) { _backGroundOpacity = opacity; }
    GLubyte getBackGroundColorOpacity() const { return _backGroundOpacity; }

    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    using Node::visit;

protected:
    Layout();
    ~Layout() override;

    // Adds child right before the child at index (same z) so that the
    // children stay in the given order.
    void insertChildBefore(Node* child, Node* before);

    bool _clippingEnabled = false;

private:
    friend class ListView;
    void drawBackground(Renderer* renderer, const AffineTransform& transform);

    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backGroundColor = Color3B::WHITE;
    GLubyte _backGroundOpacity = 255;
    LayerColor* _background = nullptr;  // drawn, never a child
};

}  // namespace ui
}  // namespace cocos2d
