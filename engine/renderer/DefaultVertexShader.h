#pragma once

// The engine's own vertex shader: vertices already in the target's points
// (CC_PMatrix takes them to clip space), the vertex colour and texture
// coordinates handed on as they are. The built-in program uses it, and so
// may any program whose work is all in its fragment shader.

namespace cocos2d {

inline constexpr const char* kDefaultVertexShader =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = CC_PMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

}  // namespace cocos2d
