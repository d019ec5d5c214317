#pragma once

// Front of the renderer: keeps the stack of begun render targets and the
// scissor stack, and hands every call to the back end in program order.

#include <memory>
#include <vector>

#include "engine/renderer/RenderBackend.h"

namespace cocos2d {

class Renderer {
public:
    Renderer();
    ~Renderer();

    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* getBackend() const { return _backend.get(); }

    // Frame target: design viewport in pixels and projection over the design size.
    void setFrameTarget(const RenderTarget& frame) { _frame = frame; }
    const RenderTarget& getFrameTarget() const { return _frame; }
    const RenderTarget& currentTarget() const { return _targets.empty() ? _frame : _targets.back(); }
    bool isDrawingIntoTarget() const { return !_targets.empty(); }
    size_t targetDepth() const { return _targets.size(); }

    void beginFrame(const Color4F& clearColor);
    void endFrame();
    void pushTarget(const RenderTarget& target);
    // Ends the innermost target; false (and nothing done) when it is not target.
    bool popTarget(const RenderTexture* target);
    void clear(const Color4F& color);
    void draw(const DrawCommand& command);
    // Clips to rect (points of the current target), intersected with the
    // enclosing clip.
    void pushScissor(const Rect& rectInPoints);
    void popScissor();
    void textureChanging(Texture2D* texture);

private:
    Rect toPixels(const RenderTarget& target, const Rect& points) const;
    void applyScissor();

    std::unique_ptr<RenderBackend> _backend;
    RenderTarget _frame;
    std::vector<RenderTarget> _targets;
    struct Clip {
        size_t depth;  // target depth the clip belongs to
        Rect pixels;
    };
    std::vector<Clip> _clips;
};

}  // namespace cocos2d
