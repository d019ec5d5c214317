#pragma once

// A textured quad. Untextured sprites draw the built-in white texture (a
// solid rectangle with setColor). The texture rectangle is in points; the
// content size stretches the quad. Vertex colour: (r*o, g*o, b*o, o) with
// opacity-modifies-colour on, else (r, g, b, o).

#include <string>

#include "engine/2d/Node.h"
#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

class GLProgramState;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Resets the blend pair and opacity-modifies-colour to the texture's defaults.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // Points; sets the content size to the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // A frame of the current texture and rectangle.
    SpriteFrame* getSpriteFrame() const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    void setOpacityModifyRGB(bool modify) override { _opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return _programState; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Sprite();
    ~Sprite() override;
    template <class F>
    static Sprite* make(F init);

    Texture2D* _texture = nullptr;  // null: the white texture
    Rect _rect;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    bool _opacityModifyRGB = true;
    GLProgramState* _programState = nullptr;
    RenderVertex _quad[4];
};

}  // namespace cocos2d
