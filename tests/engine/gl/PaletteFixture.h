#pragma once

// A paletted draw for GL tests: a program that picks each texel's colour
// from a small palette texture, and that palette's colours.

#include <vector>

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "tests/engine/gl/GLFixture.h"

namespace enginetest {

// A program that draws each texel in the colour a palette (a 16 x 1 texture
// in the uniform u_palette) holds at the texel's red value: red 16 * i
// picks colour i.
inline cocos2d::GLProgramState* palettedState() {
    const char* vsh =
        "attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;\n"
        "varying vec2 v_texCoord;\n"
        "void main() { gl_Position = CC_PMatrix * a_position; v_texCoord = a_texCoord; }\n";
    const char* fsh =
        "varying vec2 v_texCoord; uniform sampler2D u_palette;\n"
        "void main() { float i = texture2D(CC_Texture0, v_texCoord).r * 255.0 / 16.0;\n"
        "  gl_FragColor = texture2D(u_palette, vec2((floor(i + 0.5) + 0.5) / 16.0, 0.5)); }\n";
    cocos2d::GLProgram* program = cocos2d::GLProgram::createWithByteArrays(vsh, fsh);
    return program != nullptr ? cocos2d::GLProgramState::getOrCreateWithGLProgram(program) : nullptr;
}

// A 16-colour palette texture: colour 1 transparent, colour 2 as given.
inline void fillPalette(cocos2d::Texture2D* palette, Rgba second) {
    std::vector<unsigned char> colours(16 * 4, 0);
    colours[2 * 4 + 0] = static_cast<unsigned char>(second.r);
    colours[2 * 4 + 1] = static_cast<unsigned char>(second.g);
    colours[2 * 4 + 2] = static_cast<unsigned char>(second.b);
    colours[2 * 4 + 3] = static_cast<unsigned char>(second.a);
    palette->initWithData(colours.data(), static_cast<ssize_t>(colours.size()),
                          cocos2d::Texture2D::PixelFormat::RGBA8888, 16, 1, cocos2d::Size(16, 1));
    palette->setAliasTexParameters();
}

}  // namespace enginetest
