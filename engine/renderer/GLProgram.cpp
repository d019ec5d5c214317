#include "engine/renderer/GLProgram.h"

#include <new>

#include "engine/base/Director.h"
#include "engine/base/LogOnce.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"

namespace cocos2d {

namespace {
unsigned int gNextProgramSerial = 1;
}  // namespace

GLProgram::GLProgram() : _serial(gNextProgramSerial++) {}

GLProgram::~GLProgram() {
    Director* director = Director::getInstanceIfExists();
    // Also without a name: the back end may remember that it did not build here.
    if (director != nullptr) director->getRenderer()->getBackend()->releaseProgram(this);
}

GLProgram* GLProgram::createWithFilenames(const std::string& vShaderFile, const std::string& fShaderFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string vs;
    std::string fs;
    // Every user of a program builds its own (a sprite, a map layer, a
    // battle's background), so a missing file is named once per run rather
    // than once per build.
    if (files->getContents(vShaderFile, &vs) != FileUtils::Status::OK) {
        logOnce("GLProgram: cannot read shader file " + vShaderFile);
        return nullptr;
    }
    if (files->getContents(fShaderFile, &fs) != FileUtils::Status::OK) {
        logOnce("GLProgram: cannot read shader file " + fShaderFile);
        return nullptr;
    }
    return createWithByteArrays(vs.c_str(), fs.c_str());
}

GLProgram* GLProgram::createWithByteArrays(const char* vShaderSource, const char* fShaderSource) {
    auto* program = new (std::nothrow) GLProgram();
    if (program != nullptr && program->initWithByteArrays(vShaderSource, fShaderSource)) {
        program->autorelease();
        return program;
    }
    delete program;
    return nullptr;
}

bool GLProgram::initWithByteArrays(const char* vShaderSource, const char* fShaderSource) {
    if (vShaderSource == nullptr || fShaderSource == nullptr) return false;
    _vertexSource = vShaderSource;
    _fragmentSource = fShaderSource;
    return Director::getInstance()->getRenderer()->getBackend()->compileProgram(this);
}

bool GLProgram::hasUniform(const std::string& name) const {
    Director* director = Director::getInstanceIfExists();
    if (director == nullptr) return true;
    return director->getRenderer()->getBackend()->programHasUniform(this, name);
}

}  // namespace cocos2d
