#pragma once

// The draws and clears made into one target (a render texture or the frame)
// since it was last cleared whole, kept as data: the GL back end holds them
// back until their pixels are needed and compares them with the session the
// target's pixels already show. The same session again needs no pixel work;
// a session that differs in a run of its operations only needs the pixels
// those operations (old and new) can touch painted again.

#include <cstdint>
#include <vector>

#include "engine/renderer/PixelBox.h"
#include "engine/renderer/RenderTypes.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

class GLProgramState;

// The content a draw samples from a texture: which texture, and which of
// its uploads or paintings (serials are never reused, so a texture made at
// the address of a destroyed one never matches it).
struct TextureStamp {
    const Texture2D* texture = nullptr;
    unsigned int serial = 0;
    unsigned int generation = 0;

    bool operator==(const TextureStamp&) const = default;
    static TextureStamp of(const Texture2D* texture);
};

struct SessionOp {
    enum class Kind : uint8_t {
        Clear,  // every pixel within the scissor (or all) to color
        Draw,   // a triangle list
    };
    Kind kind = Kind::Draw;
    // The target as it was begun: texture, size, viewport and projection.
    RenderTarget target;
    bool scissorOn = false;
    PixelBox scissor;
    // The pixels it can change: its box within the scissor and the target.
    PixelBox touched;
    Color4F color;  // Clear
    // Draw: vertices [firstVertex, firstVertex + vertexCount) of the
    // session's store, and samplers [firstSampler, firstSampler +
    // samplerCount) of its sampler list (a program state's textures).
    int firstVertex = 0;
    int vertexCount = 0;
    int firstSampler = 0;
    int samplerCount = 0;
    TextureStamp texture;  // null texture: untextured
    Texture2D::TexParams params;
    BlendFunc blend;
    GLProgramState* programState = nullptr;
    unsigned int programVersion = 0;
};

// What a back end knows of render targets' repaints, so that a draw that
// samples a repainted target counts as changed only where it shows the
// repainted pixels.
class RepaintLog {
public:
    virtual ~RepaintLog() = default;
    // True, with box set (texture pixels), when the texture's pixels as of
    // stamp to differ from those as of stamp from only within box.
    virtual bool changedWithin(const TextureStamp& from, const TextureStamp& to, PixelBox* box) const = 0;
};

class TargetSession {
public:
    TargetSession();

    bool empty() const { return _ops.empty(); }
    void clear();
    // The session starts with a clear of every pixel: what it shows then
    // does not depend on what the target held before it.
    bool startsWhole() const;

    void addClear(const RenderTarget& target, bool scissorOn, const PixelBox& scissor, const Color4F& color);
    // A batch as a triangle list (its quads made triangles).
    void addDraw(const RenderTarget& target, bool scissorOn, const PixelBox& scissor, const DrawCommand& batch);

    const std::vector<SessionOp>& ops() const { return _ops; }
    const RenderVertex* vertices(const SessionOp& op) const { return _vertices.data() + op.firstVertex; }

    // True when both hold the same operations on the same contents.
    bool sameAs(const TargetSession& other) const;
    // How many operations both begin with alike.
    size_t commonHead(const TargetSession& other) const;
    // The pixels where painting this session can end different from
    // painting shown: everything the operations between their common first
    // and last runs can touch, in either, but an operation the same in both
    // at the same place (it paints what lies under it the same way); an
    // operation that differs only in the contents of the texture it draws
    // counts only where it can show texels that changed: with a log, the
    // repaint of a target it samples; by its program state's word, a
    // uniform texture it looks colours up in.
    PixelBox changedFrom(const TargetSession& shown, const RepaintLog* log = nullptr) const;
    // The same over the first count operations of both alone; false when
    // either has fewer.
    bool changedBefore(const TargetSession& shown, size_t count, const RepaintLog* log, PixelBox* changed) const;

    // True when a draw samples the texture (as its own or a program's).
    bool samples(const Texture2D* texture) const;
    bool uses(const GLProgramState* state) const;

private:
    // What two operations may differ in and still be taken for the same one
    // drawn over other contents.
    enum class Contents : uint8_t {
        Same,      // nothing
        Texture,   // the contents (generation) of the texture drawn
        Samplers,  // the contents of the program's uniform textures
    };
    bool sameOp(size_t mine, const TargetSession& other, size_t theirs, Contents loose = Contents::Same) const;
    // The drawn texture's texels whose look can differ because the op's
    // uniform textures changed from theirs (as the program state's owner
    // tells); false when it cannot tell.
    bool samplerChangedTexels(const SessionOp& a, const TargetSession& other, const SessionOp& b,
                              PixelBox* texels) const;
    // The pixels where the operations can paint differently.
    PixelBox changedPair(size_t mine, const TargetSession& other, size_t theirs, const RepaintLog* log) const;

    std::vector<SessionOp> _ops;
    std::vector<RenderVertex> _vertices;
    std::vector<TextureStamp> _samplers;
};

}  // namespace cocos2d
