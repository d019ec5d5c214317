#pragma once

// A node whose children are drawn at their own size (a point to as many
// pixels as the content scale gives) into one picture of its own, which is
// then shown where the node lies, magnified by the node's transform with
// the sharp filter (SharpScaleProgram.h): every texel of the picture keeps
// its width on the window within one blended window pixel, wherever it
// lands and however the picture moves.
//
// For pixel art whose pictures lie one over another: drawn into the
// picture, they lie texel on texel as at their own size, and only the one
// picture meets the window's scale. Each picture magnified on its own
// instead would either widen some of its pixels by a whole window pixel
// (nearest sampling) or blend its edges with its own transparent pixels
// (linear), letting what lies under two half-covered edges show through.
//
// The picture covers the part of the target drawn into that the node
// reaches, widened to whole points, and starts each frame from the clear
// colour; it is shown with premultiplied "over" blending. It is made again
// only when the node needs a larger one (a larger window or a smaller
// scale). The children are drawn straight into the target, as a plain
// node's, where the sharp filter has nothing to keep: the node's transform
// turns or flips the picture, or shows a texel smaller than a pixel.
#include "engine/2d/Node.h"
#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

class GLProgramState;
class RenderTexture;

class SharpScaledNode : public Node {
public:
    static SharpScaledNode* create();
    bool init() override;

    // What the picture starts from each frame (transparent black at first).
    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    using Node::visit;

    // The picture the last frame was drawn into; null before the first or
    // when it was drawn straight into its target.
    RenderTexture* getPicture() const { return _shownLast ? _picture : nullptr; }

protected:
    SharpScaledNode() = default;
    ~SharpScaledNode() override;

private:
    // Where the picture goes: the node's points it covers (whole points)
    // and the window pixels a texel spans; false when the children are to
    // be drawn straight into the target.
    bool placePicture(Renderer* renderer, const AffineTransform& transform, Rect& covered,
                      Vec2& pixelsPerTexel) const;
    // A picture of at least w x h points; false when none can be made.
    bool holdPicture(int w, int h);
    void drawPicture(Renderer* renderer, const AffineTransform& transform, const Rect& covered,
                     const Vec2& pixelsPerTexel);

    RenderTexture* _picture = nullptr;  // retained
    GLProgramState* _state = nullptr;   // retained
    Color4F _clearColor = Color4F(0.0f, 0.0f, 0.0f, 0.0f);
    bool _shownLast = false;
    RenderVertex _quad[4];
};

}  // namespace cocos2d
