#pragma once

// The user uniform values of one program object: floats and extra textures
// by name. Textures are retained; sampler units 1, 2, ... are given in order
// of first use. Draws capture a copy of the values when they are visited.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/renderer/PixelBox.h"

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

    // For a program that looks the colours of the texture it draws up in a
    // uniform texture (a palette): the texels of the drawn texture whose
    // colour can differ between two contents (generations) of that uniform
    // texture. True, with texels set (in the drawn texture's pixels), when
    // its owner knows them; a draw whose uniform texture changed without
    // such an answer counts as changed everywhere it reaches.
    using ChangedTexels = std::function<bool(const Texture2D* drawn, const Texture2D* uniform,
                                             unsigned int fromGeneration, unsigned int toGeneration, PixelBox* texels)>;
    void setChangedTexels(ChangedTexels changed) { _changedTexels = std::move(changed); }
    bool changedTexels(const Texture2D* drawn, const Texture2D* uniform, unsigned int fromGeneration,
                       unsigned int toGeneration, PixelBox* texels) const {
        return _changedTexels && _changedTexels(drawn, uniform, fromGeneration, toGeneration, texels);
    }

    // For a program that reads the texture it draws no further from where
    // the vertices map each pixel than a linear filter does (a sharpened
    // magnification, say): a repaint of that texture then counts as changed
    // only where the pixels can show repainted texels, as for a plain draw.
    // False (the default): the program may read it anywhere.
    void setSamplesNearMapping(bool near) { _samplesNearMapping = near; }
    bool samplesNearMapping() const { return _samplesNearMapping; }

    GLProgramState() = default;

private:
    Uniform* find(const std::string& name);
    bool accept(const std::string& name);

    GLProgram* _program = nullptr;
    std::vector<Uniform> _uniforms;
    std::vector<std::string> _warned;
    int _nextUnit = 1;
    unsigned int _version = 0;
    ChangedTexels _changedTexels;
    bool _samplesNearMapping = false;
};

}  // namespace cocos2d
