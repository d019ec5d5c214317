#pragma once

// The user uniform values of one program object: floats and extra textures
// by name. Textures are retained; sampler units 1, 2, ... are given in order
// of first use. Draws capture a copy of the values when they are visited.

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace cocos2d {

class GLProgram;
class Texture2D;

class GLProgramState : public Ref {
public:
    struct Uniform {
        std::string name;
        bool isTexture = false;
        float value = 0.0f;
        Texture2D* texture = nullptr;
        int unit = 0;
    };

    // The state already tied to that program object, or a new one.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    ~GLProgramState() override;

    void setUniformFloat(const std::string& name, float value);
    void setUniformTexture(const std::string& name, Texture2D* texture);
    GLProgram* getGLProgram() const { return _program; }
    const std::vector<Uniform>& getUniforms() const { return _uniforms; }
    // Bumped whenever a value changes.
    unsigned int getVersion() const { return _version; }

    GLProgramState() = default;

private:
    Uniform* find(const std::string& name);
    bool accept(const std::string& name);

    GLProgram* _program = nullptr;
    std::vector<Uniform> _uniforms;
    std::vector<std::string> _warned;
    int _nextUnit = 1;
    unsigned int _version = 0;
};

}  // namespace cocos2d
