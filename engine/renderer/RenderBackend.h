#pragma once

// The two halves of drawing: the recording back end (headless, for tests)
// and the GL back end. Calls arrive in program order. Every draw a caller
// makes is shown by queued() as it is made; the renderer joins consecutive
// draws of one state and hands each batch to draw() before any other call.

#include <string>

#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

class GLProgram;
class GLProgramState;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Step 4: bind the frame, set its viewport, clear it.
    virtual void beginFrame(const RenderTarget& frame, const Color4F& clearColor) = 0;
    // Step 9: finish the frame. False when it shows nothing new: the window
    // keeps what it shows and its buffers are not swapped.
    virtual bool endFrame() = 0;
    // What the window shows was lost (exposed, resized): the next frame is
    // drawn whole.
    virtual void frameLost() {}
    virtual void beginTarget(const RenderTarget& target) = 0;
    // ended is finished; drawing returns to restored.
    virtual void endTarget(const RenderTarget& ended, const RenderTarget& restored) = 0;
    virtual void clear(const RenderTarget& current, const Color4F& color) = 0;
    // One caller's draw as it is made (its vertices live only for the call).
    virtual void queued(const RenderTarget& /*current*/, const DrawCommand& /*command*/) {}
    // One batch: one draw on the GPU.
    virtual void draw(const RenderTarget& current, const DrawCommand& batch) = 0;
    // Scissor in target pixels; enabled false switches it off.
    virtual void setScissor(const RenderTarget& current, bool enabled, const Rect& pixels) = 0;
    // Called before a texture's data or parameters change or the texture is
    // destroyed.
    virtual void textureChanging(Texture2D*) {}
    // Called before a program state's values change or it is destroyed.
    virtual void programStateChanging(const GLProgramState*) {}
    // Uploads the texture's pixels (format and size are set on it; data null:
    // a cleared render-target texture). False when the upload fails.
    virtual bool uploadTexture(Texture2D*, const void* /*data*/) { return true; }
    // Replaces the w x h texels at (x, y) of an uploaded texture (rows of w
    // texels, row 0 on top); the caller has checked the rectangle.
    virtual bool uploadTextureRegion(Texture2D*, const void* /*data*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/) {
        return true;
    }
    // The texture is being destroyed: its back-end names may be reused.
    virtual void releaseTexture(Texture2D*) {}
    // Compiles and links a program from its sources; false (with a log line)
    // when it fails. Headless: always true.
    virtual bool compileProgram(GLProgram*) { return true; }
    virtual void releaseProgram(GLProgram*) {}
    virtual bool programHasUniform(const GLProgram*, const std::string&) { return true; }
};

}  // namespace cocos2d
