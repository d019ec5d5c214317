#pragma once
// The paletted drawing program: the red channel of an index texture looks up
// a 16 x 1 or 256 x 1 palette (uniforms "offset" and "u_texture1"). Every
// user gets a program state of its own: programs are never shared between
// users because each keeps its own palette texture and offset.

namespace cocos2d {
class GLProgramState;
class Texture2D;
struct Color4B;
}  // namespace cocos2d

// The sampler uniform the palette texture is bound to.
constexpr const char* kPaletteSamplerUniform = "u_texture1";

// Builds a fresh program state from the two shader files; the caller owns
// one retain. Null when the shaders cannot be read or compiled.
cocos2d::GLProgramState* makePalettedProgramState();
// A count x 1 RGBA8888 palette texture of the colours with nearest
// filtering, autoreleased; null when it cannot be made.
cocos2d::Texture2D* makePaletteTexture(const cocos2d::Color4B* colours, int count);
