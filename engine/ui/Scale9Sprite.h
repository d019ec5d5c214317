#pragma once

// A nine-slice picture: a texture rectangle cut by cap insets into corners
// that keep their size, edges that stretch along one axis and a centre that
// stretches along both. Cap insets are points relative to the rectangle,
// measured from its top-left: left = x, top = y, centre = w x h, right =
// width - x - w, bottom = height - y - h. When the content is smaller than
// the two caps of an axis, those caps shrink in proportion.

#include <string>

#include "engine/2d/Node.h"
#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

class Sprite;
class SpriteFrame;
class Texture2D;

namespace ui {

class Scale9Sprite : public Node {
public:
    // An empty nine-slice; init(sprite, rect, rotated, capInsets) fills it.
    static Scale9Sprite* create();
    // Null (with a log line) when the frame is not in the sprite-frame cache.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    bool init() override;
    // rect: points of the sprite's texture. rotated rectangles are not used.
    bool init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    Texture2D* getTexture() const { return _texture; }
    const Rect& getTextureRect() const { return _rect; }
    const Size& getOriginalSize() const { return _rect.size; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Scale9Sprite();
    ~Scale9Sprite() override;

private:
    bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);

    Texture2D* _texture = nullptr;  // retained; null: nothing to draw
    Rect _rect;                     // points of the texture
    Rect _capInsets;
    BlendFunc _blend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    bool _opacityModifyRGB = true;
    RenderVertex _quads[36];
};

}  // namespace ui
}  // namespace cocos2d
