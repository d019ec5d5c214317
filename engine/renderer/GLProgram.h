#pragma once

// A shader program made from two source files found through the search paths.
// The engine prepends its preamble (version, precision macros, built-in
// uniforms CC_PMatrix, CC_MVMatrix, CC_MVPMatrix, CC_Texture0) and binds the
// attributes a_position (0), a_color (1), a_texCoord (2). Every create makes
// a new program object.

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace cocos2d {

class GLProgram : public Ref {
public:
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";

    // Null (and a log line with the reason) when a file is missing or the
    // program does not compile or link. A missing file is logged the first
    // time it is asked for only.
    static GLProgram* createWithFilenames(const std::string& vShaderFile, const std::string& fShaderFile);
    static GLProgram* createWithByteArrays(const char* vShaderSource, const char* fShaderSource);
    bool initWithByteArrays(const char* vShaderSource, const char* fShaderSource);
    ~GLProgram() override;

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }
    unsigned int getSerial() const { return _serial; }
    // Back-end program name (GL), 0 headless.
    GLuint getProgram() const { return _program; }
    void setProgram(GLuint program) { _program = program; }
    // Whether the linked program has this uniform (headless: always true).
    bool hasUniform(const std::string& name) const;

    GLProgram();

private:
    std::string _vertexSource;
    std::string _fragmentSource;
    unsigned int _serial;
    GLuint _program = 0;
};

}  // namespace cocos2d
