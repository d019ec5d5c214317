#pragma once

#include "engine/2d/Layer.h"
#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

// A filled rectangle from (0,0) to its content size, drawn with premultiplied
// vertex colour (rgb x opacity) and premultiplied "over" blending.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LayerColor() = default;
    // Colour of vertex i (bottom-left, bottom-right, top-left, top-right).
    virtual Color4B vertexColor(int i) const;

    BlendFunc _blend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    RenderVertex _quad[4];
};

// A vertical gradient: start colour at the top edge, end colour at the bottom.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    bool initWithColor(const Color4B& start, const Color4B& end);
    void setStartColor(const Color3B& c) { _start = Color4B(c, _start.a); }
    void setEndColor(const Color3B& c) { _end = Color4B(c, _end.a); }

protected:
    LayerGradient() = default;
    Color4B vertexColor(int i) const override;

private:
    Color4B _start;
    Color4B _end;
};

}  // namespace cocos2d
