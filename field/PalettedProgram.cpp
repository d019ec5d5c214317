/*
 * Builds a new GL program from the palette shader pair on each call and wraps it in a retained
 * state; cocos2d caches states by program, so callers do not share one.
 */
#include "field/PalettedProgram.h"

#include "engine/GLProgram.h"
#include "engine/GLProgramState.h"

namespace {

constexpr const char* kPaletteVertexShader = "Shaders/example_Simple.vsh";
constexpr const char* kPaletteFragmentShader = "Shaders/ShaderDrawPalettedTexture.fsh";

}  // namespace

cocos2d::GLProgramState* makePalettedProgramState() {
    cocos2d::GLProgram* program = cocos2d::GLProgram::createWithFilenames(kPaletteVertexShader, kPaletteFragmentShader);
    if (program == nullptr) return nullptr;
    cocos2d::GLProgramState* state = cocos2d::GLProgramState::getOrCreateWithGLProgram(program);
    if (state != nullptr) state->retain();
    return state;
}
