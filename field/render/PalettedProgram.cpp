/*
 * Makes the shader program state and the palette texture that paletted drawing works with. The two
 * differ in ownership: the state comes back with a retain the caller must release, the texture
 * autoreleased, so a caller that keeps it must retain it.
 */
#include "field/render/PalettedProgram.h"

#include <new>

#include "engine/base/Types.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"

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

cocos2d::Texture2D* makePaletteTexture(const cocos2d::Color4B* colours, int count) {
    auto* texture = new (std::nothrow) cocos2d::Texture2D();
    if (texture == nullptr) return nullptr;
    if (!texture->initWithData(colours, static_cast<ssize_t>(count) * static_cast<ssize_t>(sizeof(cocos2d::Color4B)),
                               cocos2d::Texture2D::PixelFormat::RGBA8888, count, 1,
                               cocos2d::Size(static_cast<float>(count), 1.0f))) {
        // Not autoreleased yet, so it is deleted directly.
        delete texture;
        return nullptr;
    }
    // Linear filtering would blend neighbouring palette entries into colours that belong to
    // neither.
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}
