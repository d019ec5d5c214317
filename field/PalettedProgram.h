#pragma once
// The paletted drawing program: the red channel of an index texture looks up
// a 16 x 1 or 256 x 1 palette (uniforms "offset" and "u_texture1"). Every
// user gets a program state of its own: programs are never shared between
// users because each keeps its own palette texture and offset.

namespace cocos2d {
class GLProgramState;
}

// Builds a fresh program state from the two shader files; the caller owns
// one retain. Null when the shaders cannot be read or compiled.
cocos2d::GLProgramState* makePalettedProgramState();
