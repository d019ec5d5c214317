#pragma once

// The OpenGL 2.1 back end (SDL2 context, Mesa in CI). Each batch the
// renderer hands over is one GL draw, unless it cannot change a pixel.
// Render targets remember the box drawn since their last clear to
// transparent black (DrawnRegion.h): clears touch only that box, and a
// target drawn with the built-in program and a blend that keeps the
// destination under transparent black is drawn only where it holds that box.
// The frame keeps such a box too; a draw over pixels still transparent black
// whose blend writes the source as it is there goes unblended, and a draw of
// transparent black that cannot change a pixel is skipped. Textures and
// render-target framebuffers of destroyed objects are pooled by pixel size
// and reused.
//
// Draws and clears are held back as sessions (TargetSession.h): a target
// cleared whole records what is drawn into it until its pixels are needed
// (a draw samples it, it is read back, its texture changes, or the frame
// ends); then only what differs from the session its pixels already show is
// painted, clipped to the pixels the differing operations touch, and
// nothing when the session is the same. A draw that differs only in the
// colours its program looks up in a texture of its own (a palette) touches
// only the texels its program state names. The frame is recorded likewise:
// a frame the same as the one last shown is not drawn at all (endFrame()
// returns false and the window keeps showing it); one that changed is
// painted into a picture of the window's size kept between frames, clipped
// to the change while the picture holds the frame shown, whole otherwise,
// and copied to the window (at its end, when it was painted before it: read
// half drawn, or a texture or program state it uses about to change). Every
// frame goes that one way, so that a frame's edges fall on the same pixels
// however much of it was painted; the colours of a filtered draw clipped
// and unclipped may round a few 255ths apart (up to 4/255 on Mesa's
// software rasteriser), which no one can see.
// A target cleared whole to transparent black and shown in the frame as one
// plain scaled quad over the frame's black clear only passes through: its
// draws go into the frame in its stead, drawn with the frame's own, and
// the target is painted only if its pixels are needed later. Layers at rest
// are drawn from what was drawn before: when the frame's first operations
// have stayed the same for three frames and fill more than the window twice
// over, their pixels are kept as a picture of their own, and the frames
// after start from a copy of it (where they change) and draw only the
// operations that follow; when one of its operations changes, the picture
// is painted again where they changed, or dropped if that is most of the
// window. Outside a frame a target's session ends with the target. Draws
// into a target not cleared whole since its pixels were last needed go to
// GL at once.
//
// A back end belongs to the GL context that was current when it was made and
// must be destroyed while that context is still current. On destruction every
// texture still holding its names keeps a copy of its pixels and loses the
// names, and every shader program loses its name, so no name outlives its
// context; the next GL back end re-creates such a texture from the copy the
// first time it is drawn or bound, and rebuilds such a program from its
// sources the first time it is drawn with or asked about.

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/renderer/PixelBox.h"
#include "engine/renderer/RenderBackend.h"
#include "engine/renderer/TargetSession.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

class Image;

class GLBackend : public RenderBackend, private RepaintLog {
public:
    // Unused GL names kept per pixel size (and format); more are deleted.
    static constexpr size_t kPoolLimit = 16;

    GLBackend();
    ~GLBackend() override;

    void beginFrame(const RenderTarget& frame, const Color4F& clearColor) override;
    bool endFrame() override;
    void frameLost() override;
    void beginTarget(const RenderTarget& target) override;
    void endTarget(const RenderTarget& ended, const RenderTarget& restored) override;
    void clear(const RenderTarget& current, const Color4F& color) override;
    void draw(const RenderTarget& current, const DrawCommand& command) override;
    void setScissor(const RenderTarget& current, bool enabled, const Rect& pixels) override;
    void textureChanging(Texture2D* texture) override;
    void programStateChanging(const GLProgramState* state) override;
    bool uploadTexture(Texture2D* texture, const void* data) override;
    bool uploadTextureRegion(Texture2D* texture, const void* data, int x, int y, int w, int h) override;
    void releaseTexture(Texture2D* texture) override;
    bool compileProgram(GLProgram* program) override;
    void releaseProgram(GLProgram* program) override;
    bool programHasUniform(const GLProgram* program, const std::string& name) override;

    // Identity of this back end (never reused within a process).
    unsigned int getSerial() const { return _serial; }
    // True when the texture holds names of this back end, re-creating them
    // from the pixels kept when an earlier context ended if needed.
    bool prepareTexture(Texture2D* texture);
    // Reads the current target or the frame back (rows top to bottom, RGBA),
    // every held-back draw painted first: into `into` when given (reusing
    // its memory), else into a new autoreleased picture; null on failure.
    Image* readPixels(GLuint framebuffer, int width, int height, Image* into = nullptr);
    int getDrawCallCount() const { return _drawCalls; }
    void resetDrawCallCount() { _drawCalls = 0; }

private:
    struct ProgramInfo {
        GLuint program = 0;
        GLint pMatrix = -1, mvMatrix = -1, mvpMatrix = -1, texture0 = -1;
        std::unordered_map<std::string, GLint> uniforms;
    };

    bool ensureDefaultProgram();
    // The program as built in this back end, building it from its sources the
    // first time; null when it does not build (it is tried once).
    const ProgramInfo* programInfo(GLProgram* program);
    GLuint buildProgram(const std::string& vs, const std::string& fs, std::string* log);
    void fillProgramInfo(ProgramInfo& info);
    // The GL name the draw samples (the white texture for none); 0 when the
    // texture has nothing to sample.
    GLuint drawTextureName(Texture2D* texture);
    // The program the draw uses, its uniforms set.
    const ProgramInfo* useProgram(GLProgramState* state);
    void bindTarget(const RenderTarget& target);

    // Held-back drawing (GLRetainedDrawing.cpp).
    struct Retained {
        Texture2D* texture = nullptr;
        TargetSession shown;    // the session the target's pixels show, when showsShown
        TargetSession pending;  // recorded while recording
        bool showsShown = false;
        bool recording = false;
        // Its recording was put into the frame in its stead: it is painted
        // only when its pixels are needed, not at the frame's end.
        bool passedThrough = false;
        // The last repaint: from generation repaintedFrom to the next, within repaintBox.
        unsigned int repaintedFrom = 0;
        PixelBox repaintBox;
        bool repaintKnown = false;
    };
    bool changedWithin(const TextureStamp& from, const TextureStamp& to, PixelBox* box) const override;
    // The target's sessions (made when create is true; null otherwise).
    Retained* retainedFor(Texture2D* texture, bool create);
    void dropRetained(Texture2D* texture);
    // The target's pixels are needed: its recorded session is painted.
    void resolveTarget(Texture2D* texture);
    // Every recorded session painted (but, when keepPassedThrough, those put
    // into the frame in their stead).
    void resolveAllTargets(bool keepPassedThrough = false);
    // True when the frame's draw of a render target takes the target's
    // recorded draws instead (GLPassThrough.cpp).
    bool passThrough(const RenderTarget& frame, const DrawCommand& batch);
    // The frame's pixels are needed before it ends: what it recorded is
    // painted whole into the picture, and the rest of the frame goes there
    // at once; the frame's end shows the picture.
    void resolveFrameEarly();
    // Sessions that sample the texture are painted before it changes.
    void resolveSamplersOf(const Texture2D* texture);
    // A target's pixels are about to change outside a session.
    void paintingDirectly(Texture2D* target);
    // Runs the session's operations from the first-th; within, when given,
    // clips them to it.
    void runSession(const TargetSession& session, size_t first, const PixelBox* within, size_t end = SIZE_MAX);
    void runClear(const SessionOp& op, const PixelBox* within);
    void runDraw(const SessionOp& op, const RenderVertex* vertices, const PixelBox* within);
    // A picture of the window's size kept between frames: its texture and
    // framebuffer (none when GL could not make them).
    struct KeptPicture {
        GLuint texture = 0;
        GLuint framebuffer = 0;
        int w = 0;
        int h = 0;
    };
    // Binds the framebuffer the frame goes to (0: the window) and clears
    // it, or, from rest, copies the resting layers' picture into it (within,
    // when given).
    void startFramePixels(const SessionOp& frameClear, const PixelBox* within, GLuint framebuffer, bool fromRest);
    // Paints the recorded frame, whose first head operations are those of
    // the frame shown, into the picture (where it changed, or whole) and
    // shows it; whole to the window only when no picture could be made.
    void paintFrame(const PixelBox& changed, const PixelBox& whole, size_t head);
    // The operations the frame starts from (1: its clear alone; more: the
    // resting layers' picture), that picture made when the layers came to rest.
    size_t restingLayers(size_t head, const PixelBox& whole);
    // The resting layers' picture painted again where the frame's first
    // operations, as many as it holds, differ from the frame shown's; false
    // when they cannot be compared so or differ in most of the window.
    bool repaintRest(const PixelBox& whole);
    bool restWorthKeeping(size_t ops, const PixelBox& whole) const;
    // The picture made at the size (true when it held that size already).
    bool ensurePicture(KeptPicture& picture, int w, int h);
    static void dropPicture(KeptPicture& picture);
    void ensureFramePicture(int w, int h);
    void presentFramePicture();
    void bindForOp(const RenderTarget& target);
    void applyOpScissor(const SessionOp& op, const PixelBox* within);
    // The pixels of the batch's own render-target texture it can change the
    // destination through (null: every pixel it covers).
    bool limitedBySampledTarget(const RenderTarget& current, const DrawCommand& batch, const RenderVertex* vertices,
                                int count, PixelBox* limit) const;
    // The box drawn since the target (or the frame) was last cleared to
    // transparent black, and its growth by a draw.
    PixelBox drawnPixels(const RenderTarget& target) const;
    void addDrawnPixels(const RenderTarget& target, const PixelBox& touched);
    void applyScissorBox(const PixelBox& box);
    void restoreScissor();
    GLuint takePooledTexture(int w, int h, Texture2D::PixelFormat format);
    void keepLiveTexturePixels();

    Mat4 _projection;

    ProgramInfo _default;
    std::unordered_map<const GLProgram*, ProgramInfo> _programs;  // program 0: did not build here
    GLuint _whiteTexture = 0;

    std::map<std::tuple<int, int, int>, std::vector<GLuint>> _texturePool;
    std::unordered_map<GLuint, std::tuple<int, int, int>> _storage;  // size and format of each name
    std::map<std::pair<int, int>, std::vector<std::pair<GLuint, GLuint>>> _targetPool;
    std::unordered_set<Texture2D*> _named;  // live textures holding names of this back end
    GLuint _currentFramebuffer = 0;
    // The bound framebuffer holds the frame upside down, so many rows high
    // (0: upright). The kept pictures do: Mesa's software driver keeps the
    // window the other way up from framebuffers, so that a picture kept
    // upright is copied to it pixel by pixel through a draw (1.5 ms a frame
    // at 800 x 600) while one kept upside down is copied row by row (0.05 ms).
    int _flipRows = 0;
    RenderTarget _bound;  // the target GL draws into, while _boundValid
    bool _boundValid = false;
    bool _scissorOn = false;  // the scissor of the operation being run
    PixelBox _scissorBox;
    bool _callerScissorOn = false;  // the caller's scissor, as operations are recorded
    PixelBox _callerScissor;

    std::vector<std::unique_ptr<Retained>> _retained;  // by the texture's back-end slot
    std::vector<int> _freeSlots;
    TargetSession _frameShown;    // the frame the window shows, when _frameShowsShown
    TargetSession _framePending;  // the frame being recorded, while _frameRecording
    TargetSession _direct;        // one operation run at once
    KeptPicture _framePicture;  // the frame, painted where it changed and copied to the window
    bool _pictureValid = false;   // the picture holds the frame last shown
    // Where the frame being painted goes (0: the window); still the picture
    // at the frame's end when the frame was painted before it.
    GLuint _frameFramebuffer = 0;
    KeptPicture _restPicture;  // the frame's resting layers
    size_t _restOps = 0;       // the operations of the frame shown it holds (0: none)
    PixelBox _restDrawn;       // its pixels drawn since its clear to transparent black
    size_t _lastHead = 0;      // operations the frame shown began with as the one before
    bool _windowLost = false;  // the window needs the frame again
    bool _frameShowsShown = false;
    bool _frameRecording = false;
    bool _inFrame = false;
    // Pixels that may hold anything: the frame before its first clear and
    // once it is shown.
    static constexpr PixelBox kUnknownPixels{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    PixelBox _frameDrawn = kUnknownPixels;  // the frame's pixels drawn since its last clear to transparent black
    int _drawCalls = 0;
    const unsigned int _serial;
};

}  // namespace cocos2d
