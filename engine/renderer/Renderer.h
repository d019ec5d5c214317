#pragma once

// Front of the renderer: keeps the stack of begun render targets and the
// scissor stack, and hands every call to the back end in program order.
// Draws are batched: consecutive draws of one texture, blend and program
// state reach the back end as one draw, handed over before any other call
// (a target, clear or scissor change, a texture or program state changing,
// the end of the frame), so the picture equals drawing each at once.

#include <memory>
#include <vector>

#include "engine/renderer/DrawBatch.h"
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
    // False when the frame shows nothing new (RenderBackend::endFrame).
    bool endFrame();
    // What the window shows was lost: the next frame is drawn whole.
    void frameLost() { _backend->frameLost(); }
    void pushTarget(const RenderTarget& target);
    // Ends the innermost target; false (and nothing done) when it is not target.
    bool popTarget(const RenderTexture* target);
    void clear(const Color4F& color);
    // Queues the draw: the back end sees it at once (RenderBackend::queued)
    // and draws it within its batch.
    void draw(const DrawCommand& command);
    // Hands the pending batch to the back end (before reading pixels back).
    void flush();
    // Clips to rect (points of the current target), intersected with the
    // enclosing clip.
    void pushScissor(const Rect& rectInPoints);
    void popScissor();
    // The points of the current target that the active scissor box lets
    // draws reach (its whole pixels, mapped back); false when nothing clips
    // the current target. Drawers of many quads leave out the ones wholly
    // outside it.
    bool getClipRect(Rect& points) const;
    // The points of the current target its pixels show, and how many of its
    // pixels one point spans across and up; false when its mapping of points
    // to pixels cannot be undone.
    bool getShownPoints(Rect& points, Vec2& pixelsPerPoint) const;
    // Called before a texture's data or parameters change or it is destroyed.
    void textureChanging(Texture2D* texture);
    // Called before a program state's values change or it is destroyed.
    void programStateChanging(const GLProgramState* state);

private:
    Rect toPixels(const RenderTarget& target, const Rect& points) const;
    // False when the target's mapping to pixels cannot be undone.
    static bool toPoints(const RenderTarget& target, const Rect& pixels, Rect& points);
    void applyScissor();

    std::unique_ptr<RenderBackend> _backend;
    RenderTarget _frame;
    std::vector<RenderTarget> _targets;
    struct Clip {
        size_t depth;  // target depth the clip belongs to
        Rect pixels;
        bool hasPoints;  // points below holds the box in target points
        Rect points;
    };
    std::vector<Clip> _clips;
    DrawBatch _batch;
};

}  // namespace cocos2d
