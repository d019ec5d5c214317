#include "engine/renderer/SharpScaleProgram.h"

#include "engine/renderer/DefaultVertexShader.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {

// The uniforms: the texture's size in texels and the window pixels a texel
// spans (names short enough to be held without an allocation).
constexpr const char* kTexelsWide = "u_texelsW";
constexpr const char* kTexelsHigh = "u_texelsH";
constexpr const char* kPixelsPerTexelX = "u_scaleX";
constexpr const char* kPixelsPerTexelY = "u_scaleY";

// texel: where the pixel's centre falls, in texels. A pixel reaches
// 0.5 / scale texels either side of its centre: while the centre lies
// more than that inside its texel (|offset| <= inner) the texel's centre
// is sampled; past it, the place sampled moves from the texel's centre to
// the next one's as the pixel's edge crosses into that texel, so that the
// linear filter weighs each by the part of the pixel it covers.
constexpr const char* kFragmentSource =
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform float u_texelsW;\n"
    "uniform float u_texelsH;\n"
    "uniform float u_scaleX;\n"
    "uniform float u_scaleY;\n"
    "void main() {\n"
    "    vec2 size = vec2(u_texelsW, u_texelsH);\n"
    "    vec2 scale = max(vec2(u_scaleX, u_scaleY), vec2(1.0));\n"
    "    vec2 texel = v_texCoord * size;\n"
    "    vec2 offset = fract(texel) - 0.5;\n"
    "    vec2 inner = 0.5 - 0.5 / scale;\n"
    "    vec2 place = (offset - clamp(offset, -inner, inner)) * scale + 0.5;\n"
    "    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, (floor(texel) + place) / size);\n"
    "}\n";

}  // namespace

GLProgramState* makeSharpScaleProgramState() {
    GLProgram* program = GLProgram::createWithByteArrays(kDefaultVertexShader, kFragmentSource);
    if (program == nullptr) return nullptr;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(program);
    if (state == nullptr) return nullptr;
    // It reads a texel and its neighbour across the edge a pixel straddles:
    // no further than the linear filter does.
    state->setSamplesNearMapping(true);
    state->retain();
    return state;
}

void setSharpScale(GLProgramState* state, const Texture2D* texture, float pixelsPerTexelX, float pixelsPerTexelY) {
    if (state == nullptr || texture == nullptr) return;
    state->setUniformFloat(kTexelsWide, static_cast<float>(texture->getPixelsWide()));
    state->setUniformFloat(kTexelsHigh, static_cast<float>(texture->getPixelsHigh()));
    state->setUniformFloat(kPixelsPerTexelX, pixelsPerTexelX);
    state->setUniformFloat(kPixelsPerTexelY, pixelsPerTexelY);
}

}  // namespace cocos2d
