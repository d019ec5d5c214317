#pragma once

// What a draw is: vertices already transformed into the current target's
// point space, plus everything the draw needs, captured at visit time.

#include <cstdint>

#include "engine/base/Mat4.h"
#include "engine/base/Types.h"

namespace cocos2d {

class GLProgramState;
class RenderTexture;
class Texture2D;

struct RenderVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color4B color;
    float u = 0.0f;
    float v = 0.0f;
};

// A quad's four vertices (bottom-left, bottom-right, top-left, top-right),
// all of one colour.
inline void setQuad(RenderVertex (&quad)[4], const Vec2 (&corners)[4], const float (&us)[4], const float (&vs)[4],
                    const Color4B& color) {
    for (int i = 0; i < 4; ++i) {
        quad[i].x = corners[i].x;
        quad[i].y = corners[i].y;
        quad[i].color = color;
        quad[i].u = us[i];
        quad[i].v = vs[i];
    }
}

struct DrawCommand {
    enum class Kind : uint8_t {
        Quads,      // 4 vertices per quad: bottom-left, bottom-right, top-left, top-right
        Triangles,  // a triangle list (3 vertices per triangle)
    };
    Kind kind = Kind::Quads;
    const RenderVertex* vertices = nullptr;
    int vertexCount = 0;
    Texture2D* texture = nullptr;  // null: untextured (a white texture)
    BlendFunc blend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    GLProgramState* programState = nullptr;  // null: the engine's own program
    // For inspection: the source rectangle in points and the flips.
    Rect sourceRect;
    bool flippedX = false;
    bool flippedY = false;
};

// A place draws go to: the frame (id 0) or a render texture.
struct RenderTarget {
    RenderTexture* renderTexture = nullptr;
    Texture2D* texture = nullptr;  // the render texture's texture
    int id = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    Rect viewport;     // pixels
    Mat4 projection;   // target points -> clip space
};

}  // namespace cocos2d
