#pragma once

// An off-screen target of w x h points (2w x 2h pixels at content scale 2),
// cleared to (0,0,0,0) at creation. begin()/end() redirect drawing into it and
// nest in stack order; contents are kept between begins. Its texture is stored
// bottom-up; its own sprite is flipped so that the node shows it upright.

#include "engine/2d/Node.h"
#include "engine/renderer/RenderTypes.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

class Sprite;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    static RenderTexture* create(int width, int height, Texture2D::PixelFormat format);
    bool initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // beginWithClear + end.
    void clear(float r, float g, float b, float a);
    // While begun, fullRect (points) maps onto fullViewport (pixels), shifted
    // so that beginPoint lands on the target's bottom-left texel.
    void setVirtualViewport(const Vec2& beginPoint, const Rect& fullRect, const Rect& fullViewport);

    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);
    bool isBegun() const { return _begun; }
    // Identity of the target in draw records.
    int getTargetId() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    RenderTarget makeTarget() const;

    Texture2D* _texture = nullptr;
    Sprite* _sprite = nullptr;
    int _width = 0;
    int _height = 0;
    bool _begun = false;
    bool _virtualViewport = false;
    Vec2 _beginPoint;
    Rect _fullRect;
    Rect _fullViewport;
};

}  // namespace cocos2d
