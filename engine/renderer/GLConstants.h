#pragma once

// The GL enumerations that game code passes to the engine (blend pairs,
// filters, wraps), with GL's values, so that code compiles without GL headers.

// The same typedefs as GL's own headers (identical redeclarations are allowed).
typedef unsigned int GLenum;
typedef unsigned int GLuint;
typedef int GLint;
typedef int GLsizei;
typedef float GLfloat;
typedef unsigned char GLubyte;
typedef unsigned char GLboolean;

namespace cocos2d {

using ::GLenum;
using ::GLint;
using ::GLuint;

}  // namespace cocos2d

#ifndef GL_ZERO
#define GL_ZERO 0
#define GL_ONE 1
#define GL_SRC_COLOR 0x0300
#define GL_ONE_MINUS_SRC_COLOR 0x0301
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#define GL_DST_ALPHA 0x0304
#define GL_ONE_MINUS_DST_ALPHA 0x0305
#define GL_DST_COLOR 0x0306
#define GL_ONE_MINUS_DST_COLOR 0x0307
#endif
#ifndef GL_NEAREST
#define GL_NEAREST 0x2600
#define GL_LINEAR 0x2601
#endif
#ifndef GL_REPEAT
#define GL_REPEAT 0x2901
#endif
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
