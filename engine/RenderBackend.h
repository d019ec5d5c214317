#pragma once

// The two halves of drawing: the recording back end (headless, for tests)
// and the GL back end. Calls arrive in program order; a back end may batch as
// long as the result equals immediate execution.

#include "engine/RenderTypes.h"

namespace cocos2d {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Step 4: bind the frame, set its viewport, clear it.
    virtual void beginFrame(const RenderTarget& frame, const Color4F& clearColor) = 0;
    // Step 9: finish the frame (swap buffers).
    virtual void endFrame() = 0;
    virtual void beginTarget(const RenderTarget& target) = 0;
    // ended is finished; drawing returns to restored.
    virtual void endTarget(const RenderTarget& ended, const RenderTarget& restored) = 0;
    virtual void clear(const RenderTarget& current, const Color4F& color) = 0;
    virtual void draw(const RenderTarget& current, const DrawCommand& command) = 0;
    // Scissor in target pixels; enabled false switches it off.
    virtual void setScissor(const RenderTarget& current, bool enabled, const Rect& pixels) = 0;
    // Called before a texture's data is replaced or the texture is destroyed.
    virtual void textureChanging(Texture2D*) {}
};

}  // namespace cocos2d
