/*
 * Keeps one set of uniform values per program object, shared by whoever asks for that program's
 * state. A setter runs in a fixed order: drop a value that is already set, refuse a new name the
 * program lacks, let the renderer deal with pending draws, then store and bump the version. The
 * state retains its program and textures, while the lookup map holds only a plain pointer to the
 * state.
 */
#include "engine/renderer/GLProgramState.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/base/Director.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {
// Program object -> its state (not retained: the state removes itself).
std::unordered_map<const GLProgram*, GLProgramState*>& statesByProgram() {
    static std::unordered_map<const GLProgram*, GLProgramState*> map;
    return map;
}

// Pending draws with the state keep the values they were made with.
void stateChanging(const GLProgramState* state) {
    if (Director* director = Director::getInstanceIfExists()) director->getRenderer()->programStateChanging(state);
}
}  // namespace

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    if (program == nullptr) return nullptr;
    auto& map = statesByProgram();
    auto it = map.find(program);
    if (it != map.end()) return it->second;
    auto* state = new GLProgramState();
    safeAssign(state->_program, program);
    map[program] = state;
    // The map takes no reference, so a caller that keeps the state must retain it.
    state->autorelease();
    return state;
}

GLProgramState::~GLProgramState() {
    // Comes first, while the textures and the program are still held for draws that use them.
    stateChanging(this);
    for (Uniform& u : _uniforms) CC_SAFE_RELEASE(u.texture);
    auto& map = statesByProgram();
    auto it = map.find(_program);
    if (it != map.end() && it->second == this) map.erase(it);
    CC_SAFE_RELEASE(_program);
}

GLProgramState::Uniform* GLProgramState::find(const std::string& name) {
    for (Uniform& u : _uniforms) {
        if (u.name == name) return &u;
    }
    return nullptr;
}

bool GLProgramState::accept(const std::string& name) {
    // Asked only for names not stored yet; without a program every name passes.
    if (_program == nullptr || _program->hasUniform(name)) return true;
    if (std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
        _warned.push_back(name);
        std::fprintf(stderr, "GLProgramState: the program has no uniform \"%s\"; ignored\n", name.c_str());
    }
    return false;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    Uniform* u = find(name);
    if (u != nullptr && u->value == value) return;
    if (u == nullptr && !accept(name)) return;
    // Must precede the write, or draws recorded earlier would be painted with the new value.
    stateChanging(this);
    if (u == nullptr) {
        _uniforms.push_back(Uniform{name, false, value, nullptr, 0});
    } else {
        u->value = value;
    }
    ++_version;
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    Uniform* u = find(name);
    if (u != nullptr && u->texture == texture) return;
    if (u == nullptr && !accept(name)) return;
    stateChanging(this);
    if (u == nullptr) {
        // The unit stays with the name: the first texture name gets 1, the second 2, and replacing
        // a texture keeps its number.
        _uniforms.push_back(Uniform{name, true, 0.0f, nullptr, _nextUnit++});
        u = &_uniforms.back();
    }
    safeAssign(u->texture, texture);
    ++_version;
}

}  // namespace cocos2d
