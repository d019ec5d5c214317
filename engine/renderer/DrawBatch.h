#pragma once

// The draws waiting to go to the back end as one: consecutive draws with the
// same texture, blend and program state are joined into one triangle list
// (quads become two triangles each). The renderer hands the batch over when
// the next draw differs, before any other call, and at the end of the frame,
// so the picture equals drawing each command at once.

#include <vector>

#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

// Appends the command's whole quads (two triangles each) or triangles to out
// as a triangle list.
void appendAsTriangles(std::vector<RenderVertex>& out, const DrawCommand& command);

class DrawBatch {
public:
    DrawBatch();

    bool empty() const { return _vertices.empty(); }
    // True when the command can join the pending draws.
    bool accepts(const DrawCommand& command) const;
    // Starts a new batch with the command's state when empty; appends its
    // whole quads or triangles.
    void add(const DrawCommand& command);
    // The pending draws as one triangle-list command.
    DrawCommand command() const;
    bool usesProgramState(const GLProgramState* state) const { return !empty() && _programState == state; }
    void clear() { _vertices.clear(); }

private:
    static Texture2D* key(Texture2D* texture);

    std::vector<RenderVertex> _vertices;
    Texture2D* _texture = nullptr;
    BlendFunc _blend;
    GLProgramState* _programState = nullptr;
};

}  // namespace cocos2d
