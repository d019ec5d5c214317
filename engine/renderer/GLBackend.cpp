/*
 * Runs clears and draws on desktop OpenGL and owns the GL names behind programs, textures and
 * render targets. An operation goes through runClear or runDraw, which bind its target, set the
 * scissor and then issue the GL calls. Each target carries a box of the pixels drawn since its
 * last transparent clear, which lets later clears and draws touch less. The bound target, the
 * scissor and the row flip are mirrored in members, so code that changes them in GL directly must
 * update the members or reset _boundValid. Released names go to pools, and the destructor reads
 * live textures back into memory.
 */
#include "engine/renderer/GLBackend.h"

// Has to stand before the GL headers: glext.h declares functions such as glCreateShader only when
// it is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/LogOnce.h"
#include "engine/renderer/DefaultVertexShader.h"
#include "engine/renderer/DrawBatch.h"
#include "engine/renderer/DrawnRegion.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Image.h"

namespace cocos2d {

namespace {

// Put in front of both stages, with #version first as GLSL demands. The precision words of OpenGL
// ES shaders are defined away, the CC_ uniforms need no declaration in a shader's own text, and
// #line restarts the count so that the preamble does not shift the line numbers of a compile log.
constexpr const char* kPreamble =
    "#version 120\n"
    "#define lowp\n"
    "#define mediump\n"
    "#define highp\n"
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "uniform sampler2D CC_Texture0;\n"
    "#line 1\n";

constexpr const char* kDefaultFragment =
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);\n"
    "}\n";

// uploadTexture uses the result both as the internal format and as the format of the pixels handed
// in, and keepLiveTexturePixels reads back with it, so pixels return in the layout they came in.
// RGBA4444 and RGB5A1 take the default here and are told apart by glType alone.
GLenum glFormat(Texture2D::PixelFormat format) {
    switch (format) {
        case Texture2D::PixelFormat::RGB888:
        case Texture2D::PixelFormat::RGB565: return GL_RGB;
        case Texture2D::PixelFormat::A8: return GL_ALPHA;
        case Texture2D::PixelFormat::I8: return GL_LUMINANCE;
        case Texture2D::PixelFormat::AI88: return GL_LUMINANCE_ALPHA;
        default: return GL_RGBA;
    }
}

GLenum glType(Texture2D::PixelFormat format) {
    switch (format) {
        case Texture2D::PixelFormat::RGB565: return GL_UNSIGNED_SHORT_5_6_5;
        case Texture2D::PixelFormat::RGBA4444: return GL_UNSIGNED_SHORT_4_4_4_4;
        case Texture2D::PixelFormat::RGB5A1: return GL_UNSIGNED_SHORT_5_5_5_1;
        default: return GL_UNSIGNED_BYTE;
    }
}

void applyParams(const Texture2D::TexParams& p) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(p.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(p.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(p.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(p.wrapT));
}

// A texture of w x h pixels and a framebuffer drawing into it, left bound;
// false when the framebuffer is incomplete (the names are made all the same).
bool makeTargetNames(int w, int h, GLuint* tex, GLuint* fbo) {
    glGenTextures(1, tex);
    glBindTexture(GL_TEXTURE_2D, *tex);
    // Given as BGRA, the driver may store it in the order a software
    // rasteriser's fast paths read and write.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // Replaces GL's initial minifying filter, which expects mipmaps, while only level 0 is given
    // here.
    applyParams(Texture2D::TexParams{});
    glGenFramebuffers(1, fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, *tex, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

unsigned int gNextBackendSerial = 1;

// Compares exactly: a colour merely close to zero counts as drawn, which costs some work later but
// cannot leave a pixel out of the drawn box.
bool isTransparentBlack(const Color4F& c) { return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f; }

// GL keeps one error flag per kind until it is read: a call that checks
// its own result reads the flags others left first, or it would take their
// error for its own. A driver holds only a few kinds, so a few reads clear
// them all.
constexpr int kMostStaleErrors = 16;
void clearStaleErrors() {
    // The bound also ends the loop where glGetError keeps reporting an error, as it may without a
    // current context.
    for (int i = 0; i < kMostStaleErrors && glGetError() != GL_NO_ERROR; ++i) {
    }
}

PixelBox wholeTexture(const Texture2D* texture) { return {0, 0, texture->getPixelsWide(), texture->getPixelsHigh()}; }

}  // namespace

GLBackend::GLBackend() : _serial(gNextBackendSerial++) {}

GLBackend::~GLBackend() {
    // Held-back draws are painted into the targets whose pixels are kept.
    resolveAllTargets();
    for (const std::unique_ptr<Retained>& r : _retained) {
        if (r->texture != nullptr) r->texture->setBackendSlot(-1);
    }
    // Has to follow the painting of held-back draws, since it reads the pixels back and then
    // deletes the names. The pooled names below belong to no texture any more and go without being
    // read.
    keepLiveTexturePixels();
    for (auto& [key, names] : _texturePool) glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    for (auto& [key, pairs] : _targetPool) {
        for (auto& [tex, fbo] : pairs) {
            glDeleteTextures(1, &tex);
            glDeleteFramebuffers(1, &fbo);
        }
    }
    if (_whiteTexture != 0) glDeleteTextures(1, &_whiteTexture);
    dropPicture(_framePicture);
    dropPicture(_restPicture);
    if (_default.program != 0) glDeleteProgram(_default.program);
    for (auto& [program, info] : _programs) {
        // A zero name is the mark programInfo leaves for a program that did not build.
        if (info.program == 0) continue;
        glDeleteProgram(info.program);
        // The program object is the caller's; only its name of this context goes.
        const_cast<GLProgram*>(program)->setProgram(0);
    }
}

// ---------------------------------------------------------------- programs

GLuint GLBackend::buildProgram(const std::string& vs, const std::string& fs, std::string* log) {
    // Both stages are compiled even when the first fails, so the log gathers the messages of both.
    auto compile = [log](GLenum type, const std::string& body) -> GLuint {
        const std::string source = std::string(kPreamble) + body;
        GLuint shader = glCreateShader(type);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char buffer[2048] = {};
            // The size passed counts the terminator, so a message longer than 2,046 characters is
            // cut.
            glGetShaderInfoLog(shader, sizeof buffer - 1, nullptr, buffer);
            *log += buffer;
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    };
    GLuint v = compile(GL_VERTEX_SHADER, vs);
    GLuint f = compile(GL_FRAGMENT_SHADER, fs);
    if (v == 0 || f == 0) {
        if (v != 0) glDeleteShader(v);
        if (f != 0) glDeleteShader(f);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    // Attribute indices take effect at the link, so they are bound before it. 0, 1 and 2 are the
    // indices runDraw feeds with position, colour and texture coordinates for whichever program is
    // in use.
    glBindAttribLocation(program, 0, GLProgram::ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program, 1, GLProgram::ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program, 2, GLProgram::ATTRIBUTE_NAME_TEX_COORD);
    glLinkProgram(program);
    // Shaders attached to a program are only marked here; GL frees them when the program goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetProgramInfoLog(program, sizeof buffer - 1, nullptr, buffer);
        *log += buffer;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Looks the locations up once per link. A uniform the linked program does not use has location -1
// and is not among the active ones, so useProgram tests for a negative value and programHasUniform
// answers false for that name.
void GLBackend::fillProgramInfo(ProgramInfo& info) {
    info.pMatrix = glGetUniformLocation(info.program, "CC_PMatrix");
    info.mvMatrix = glGetUniformLocation(info.program, "CC_MVMatrix");
    info.mvpMatrix = glGetUniformLocation(info.program, "CC_MVPMatrix");
    info.texture0 = glGetUniformLocation(info.program, "CC_Texture0");
    GLint count = 0;
    glGetProgramiv(info.program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(info.program, static_cast<GLuint>(i), sizeof name - 1, nullptr, &size, &type, name);
        info.uniforms[name] = glGetUniformLocation(info.program, name);
    }
}

bool GLBackend::ensureDefaultProgram() {
    // The program and the white texture are made together: a nonzero program means that
    // _whiteTexture can be drawn with.
    if (_default.program != 0) return true;
    std::string log;
    _default.program = buildProgram(kDefaultVertexShader, kDefaultFragment, &log);
    if (_default.program == 0) {
        std::fprintf(stderr, "GLBackend: the built-in program failed: %s\n", log.c_str());
        return false;
    }
    fillProgramInfo(_default);
    // Sampling white multiplies the vertex colour by one, so untextured draws can run through the
    // same program as textured ones.
    const unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    applyParams(Texture2D::TexParams{});
    return true;
}

bool GLBackend::compileProgram(GLProgram* program) {
    std::string log;
    GLuint name = buildProgram(program->getVertexSource(), program->getFragmentSource(), &log);
    if (name == 0) {
        std::fprintf(stderr, "GLProgram: compile or link failed: %s\n", log.c_str());
        return false;
    }
    program->setProgram(name);
    ProgramInfo& info = _programs[program];
    // Locations hold for one link only, so nothing of an earlier build may stay in the entry.
    info = ProgramInfo{};
    info.program = name;
    fillProgramInfo(info);
    return true;
}

const GLBackend::ProgramInfo* GLBackend::programInfo(GLProgram* program) {
    auto it = _programs.find(program);
    if (it == _programs.end()) {
        // Made under an earlier back end (another context, or none).
        if (!compileProgram(program)) {
            // An empty entry remembers the failure: the next call finds it and returns null
            // without compiling or printing again, and useProgram draws with the built-in program
            // instead.
            _programs[program] = ProgramInfo{};
            return nullptr;
        }
        it = _programs.find(program);
    }
    return it->second.program != 0 ? &it->second : nullptr;
}

void GLBackend::releaseProgram(GLProgram* program) {
    // Held-back draws may use it.
    resolveAllTargets();
    resolveFrameEarly();
    auto it = _programs.find(program);
    if (it != _programs.end()) {
        // The entry of a failed build holds 0, which glDeleteProgram ignores.
        glDeleteProgram(it->second.program);
        _programs.erase(it);
    }
    program->setProgram(0);
}

bool GLBackend::programHasUniform(const GLProgram* program, const std::string& name) {
    const ProgramInfo* info = programInfo(const_cast<GLProgram*>(program));
    // False is given only for a program that linked and lacks the uniform; one that cannot be
    // built answers true for every name.
    return info == nullptr || info->uniforms.count(name) != 0;
}

// ---------------------------------------------------------------- textures

GLuint GLBackend::takePooledTexture(int w, int h, Texture2D::PixelFormat format) {
    // The key holds size and format, so a pooled name fits the request. Its old pixels are still
    // in it, and the caller has to replace them.
    auto it = _texturePool.find({w, h, static_cast<int>(format)});
    if (it != _texturePool.end() && !it->second.empty()) {
        GLuint name = it->second.back();
        it->second.pop_back();
        return name;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

bool GLBackend::uploadTexture(Texture2D* texture, const void* data) {
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    // For a render target data is ignored: the target gets names if it has none and is cleared.
    // prepareTexture relies on this and writes kept contents afterwards.
    if (texture->isRenderTarget()) {
        dropRetained(texture);  // cleared: it shows no session
        if (texture->getName() == 0) {
            auto& pool = _targetPool[{w, h}];
            GLuint tex = 0;
            GLuint fbo = 0;
            if (!pool.empty()) {
                tex = pool.back().first;
                fbo = pool.back().second;
                pool.pop_back();
            } else if (!makeTargetNames(w, h, &tex, &fbo)) {
                std::fprintf(stderr, "GLBackend: render target %d x %d is incomplete\n", w, h);
            }
            texture->setBackendNames(tex, fbo);
            // _named holds the textures whose names this back end gave. releaseTexture pools names
            // only for these, and the destructor reads back only these.
            _named.insert(texture);
        }
        // A pooled target still shows its last owner's drawing, so all of it is cleared, with the
        // scissor off because glClear obeys it. Scissor and framebuffer are then put back as they
        // were, which keeps _scissorOn and _bound true to GL's state.
        glBindFramebuffer(GL_FRAMEBUFFER, texture->getFramebuffer());
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, _currentFramebuffer);
        texture->setDrawnPixels(PixelBox{});
        return true;
    }
    const GLenum format = glFormat(texture->getPixelFormat());
    const GLenum type = glType(texture->getPixelFormat());
    GLuint name = texture->getName();
    if (name == 0) {
        name = takePooledTexture(w, h, texture->getPixelFormat());
        texture->setBackendNames(name, 0);
        _named.insert(texture);
    }
    clearStaleErrors();
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows come without padding: with GL's default alignment of 4, an RGB888 row of 3 pixels would
    // be stepped over as 12 bytes where it holds 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage of the same size and format: replace the pixels in place.
    const auto shape = std::make_tuple(w, h, static_cast<int>(texture->getPixelFormat()));
    // _storage is keyed by GL name and so outlives the texture while the name lies in the pool: a
    // new texture of the same shape that takes the name lands in the cheaper call at once.
    auto known = _storage.find(name);
    if (known != _storage.end() && known->second == shape) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, type, data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, type, data);
        _storage[name] = shape;
    }
    return glGetError() == GL_NO_ERROR;
}

bool GLBackend::uploadTextureRegion(Texture2D* texture, const void* data, int x, int y, int w, int h) {
    // Preparing first gives the region something to land on: a texture that has only kept pixels
    // is uploaded whole before its part is replaced. The box is not compared with the texture's
    // size; GL rejects one that overhangs, and that shows as false below.
    if (texture->isRenderTarget() || !prepareTexture(texture)) return false;
    clearStaleErrors();
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, glFormat(texture->getPixelFormat()), glType(texture->getPixelFormat()),
                    data);
    return glGetError() == GL_NO_ERROR;
}

void GLBackend::releaseTexture(Texture2D* texture) {
    // A session kept past its frame paints before what it samples goes.
    for (const std::unique_ptr<Retained>& r : _retained) {
        if (r->texture != nullptr && r->recording && r->passedThrough && r->pending.samples(texture)) {
            resolveTarget(r->texture);
        }
    }
    dropRetained(texture);
    if (_named.erase(texture) == 0) {
        // Not named by this back end: whatever it holds is not ours to reuse.
        texture->setBackendNames(0, 0);
        return;
    }
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    // A framebuffer marks a render target. Its texture and framebuffer are pooled as a pair
    // because the one is attached to the other, and kPoolLimit applies to each size by itself.
    if (texture->getFramebuffer() != 0) {
        auto& pool = _targetPool[{w, h}];
        if (pool.size() < kPoolLimit) {
            pool.emplace_back(texture->getName(), texture->getFramebuffer());
        } else {
            const GLuint tex = texture->getName();
            const GLuint fbo = texture->getFramebuffer();
            glDeleteTextures(1, &tex);
            glDeleteFramebuffers(1, &fbo);
        }
    } else if (texture->getName() != 0) {
        auto& pool = _texturePool[{w, h, static_cast<int>(texture->getPixelFormat())}];
        if (pool.size() < kPoolLimit) {
            pool.push_back(texture->getName());
        } else {
            const GLuint tex = texture->getName();
            glDeleteTextures(1, &tex);
            // GL may hand a deleted name out again. With the old shape still recorded,
            // uploadTexture would then replace pixels in storage that was never made. A pooled
            // name keeps its entry, as its storage lives on.
            _storage.erase(tex);
        }
    }
    texture->setBackendNames(0, 0);
}

// Sees to it that a texture has a GL name: true at once when it has one, otherwise it is rebuilt
// from the pixels an earlier back end kept. False means that there is nothing to draw from.
bool GLBackend::prepareTexture(Texture2D* texture) {
    if (texture == nullptr) return false;
    if (texture->getName() != 0) return true;
    if (!texture->hasKeptPixels()) return false;
    const std::vector<unsigned char> pixels = texture->takeKeptPixels();
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    const size_t needed = static_cast<size_t>(w) * static_cast<size_t>(h) *
                          static_cast<size_t>(Texture2D::bytesPerPixel(texture->getPixelFormat()));
    // GL takes the byte count from the size and format, not from the vector: 64 x 32 pixels of 4
    // bytes read 8,192 bytes, so a shorter vector would be read past its end.
    if (needed == 0 || pixels.size() != needed) return false;
    if (!texture->isRenderTarget()) return uploadTexture(texture, pixels.data()) && texture->getName() != 0;
    // A render target: fresh names (cleared), then its kept contents.
    const PixelBox drawn = texture->getDrawnPixels();
    uploadTexture(texture, nullptr);
    if (texture->getName() == 0) return false;
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    texture->setDrawnPixels(drawn);
    return true;
}

void GLBackend::keepLiveTexturePixels() {
    // Errors left by earlier calls would be taken for a failed read below.
    clearStaleErrors();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (Texture2D* texture : _named) {
        const int w = texture->getPixelsWide();
        const int h = texture->getPixelsHigh();
        const int bpp = Texture2D::bytesPerPixel(texture->getPixelFormat());
        GLuint tex = texture->getName();
        GLuint fbo = texture->getFramebuffer();
        std::vector<unsigned char> pixels;
        if (tex != 0 && bpp > 0) {
            glBindTexture(GL_TEXTURE_2D, tex);
            GLint storedW = 0;
            GLint storedH = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &storedW);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &storedH);
            // Read only storage of the size the texture says it has.
            if (storedW == w && storedH == h && w > 0 && h > 0) {
                // glGetTexImage is told no buffer size and writes the stored level whole; the
                // match of sizes just checked is what keeps it inside this buffer.
                pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(bpp));
                glGetTexImage(GL_TEXTURE_2D, 0, glFormat(texture->getPixelFormat()), glType(texture->getPixelFormat()),
                              pixels.data());
                // An emptied vector marks the failed read: prepareTexture will not upload it, so
                // half-read pixels are never shown.
                if (glGetError() != GL_NO_ERROR) pixels.clear();
            }
        }
        if (tex != 0) glDeleteTextures(1, &tex);
        if (fbo != 0) glDeleteFramebuffers(1, &fbo);
        // No name together with kept pixels is the state from which prepareTexture of a later back
        // end rebuilds the texture.
        texture->setBackendNames(0, 0);
        texture->keepPixels(std::move(pixels));
    }
    _named.clear();
    glBindTexture(GL_TEXTURE_2D, 0);
}

// ---------------------------------------------------------------- targets

void GLBackend::bindTarget(const RenderTarget& target) {
    // The frame: the picture it is painted into, else the window.
    GLuint fbo = target.texture == nullptr ? _frameFramebuffer : 0;
    if (target.texture != nullptr && prepareTexture(target.texture)) fbo = target.texture->getFramebuffer();
    _currentFramebuffer = fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Nonzero only while a kept picture is painted, whose rows run from the top down. It then
    // holds the picture's height, which applyScissorBox needs too; the window and render targets
    // stay upright.
    _flipRows = target.texture == nullptr && fbo != 0 ? target.pixelsHigh : 0;
    // Each edge to the nearest pixel edge: truncating the origin toward zero
    // would shift a view that overhangs the window by a fraction (a design
    // size that does not divide the window) and leave a row or column of
    // the window's edge uncovered.
    const Rect& v = target.viewport;
    const long left = std::lround(v.origin.x);
    long bottom = std::lround(v.origin.y);
    const long right = std::lround(v.origin.x + v.size.width);
    long top = std::lround(v.origin.y + v.size.height);
    _projection = target.projection;
    if (_flipRows != 0) {
        // Upside down: the view's rows counted from the top, and every
        // position's height negated.
        const long flippedBottom = _flipRows - top;
        // In a picture of 720 rows a view from 100 to 700 becomes 20 to 620. The new bottom waits
        // in its own variable because this line still needs the old one.
        top = _flipRows - bottom;
        bottom = flippedBottom;
        // The matrix is stored by columns, so elements 1, 5, 9 and 13 make up the row that yields
        // the clip-space height. Negating it also turns the winding of triangles round, which has
        // no effect because startFramePixels switches face culling off.
        for (int column = 0; column < 4; ++column) _projection.m[column * 4 + 1] = -_projection.m[column * 4 + 1];
    }
    // The size is the difference of the rounded edges, not a rounded size: an origin of 10.4 and a
    // width of 100.3 give 10 to 111, so 101 pixels. Views that share an edge therefore meet
    // without a gap.
    glViewport(static_cast<GLint>(left), static_cast<GLint>(bottom), static_cast<GLsizei>(right - left),
               static_cast<GLsizei>(top - bottom));
}

// True only when the picture already existed at this size, so that its contents can still be used.
// A picture made just now also gives false, although it can be painted into; framebuffer tells
// whether there is one.
bool GLBackend::ensurePicture(KeptPicture& picture, int w, int h) {
    if (picture.framebuffer != 0 && w == picture.w && h == picture.h) return true;
    dropPicture(picture);
    picture.w = w;
    picture.h = h;
    if (w <= 0 || h <= 0) return false;
    if (!makeTargetNames(w, h, &picture.texture, &picture.framebuffer)) {
        // Frames go without it (the window itself is drawn into, whole each
        // frame). It is tried again on each frame that changes, so the line
        // is written once a run, not once a frame.
        logOnce("GLBackend: a picture of the window's size (" + std::to_string(w) + " x " + std::to_string(h) +
                ") is incomplete; frames are drawn without it");
        dropPicture(picture);
    }
    // makeTargetNames left its own framebuffer bound. The earlier one is bound again, and the next
    // operation is made to set up its target afresh.
    glBindFramebuffer(GL_FRAMEBUFFER, _currentFramebuffer);
    _boundValid = false;
    return false;
}

void GLBackend::dropPicture(KeptPicture& picture) {
    if (picture.texture != 0) glDeleteTextures(1, &picture.texture);
    if (picture.framebuffer != 0) glDeleteFramebuffers(1, &picture.framebuffer);
    // Zero names are how the other methods see that there is no picture; the size alone does not
    // tell.
    picture.texture = 0;
    picture.framebuffer = 0;
}

void GLBackend::ensureFramePicture(int w, int h) {
    // A picture made anew shows no frame yet, so it must not be presented or read as the latest
    // one.
    if (!ensurePicture(_framePicture, w, h)) _pictureValid = false;
}

void GLBackend::presentFramePicture() {
    if (_framePicture.framebuffer == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framePicture.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is clipped by the scissor, which would leave parts of the window old. The member is
    // changed along with GL, or applyOpScissor might take the scissor for already set and skip it.
    glDisable(GL_SCISSOR_TEST);
    _scissorOn = false;
    // The picture is upside down: copied turned over, it shows upright.
    glBlitFramebuffer(0, 0, _framePicture.w, _framePicture.h, 0, _framePicture.h, _framePicture.w, 0,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds the window for reading and drawing alike, undoing the split above. The cached target
    // goes too, as the next operation may belong to a frame painted elsewhere.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _currentFramebuffer = 0;
    _flipRows = 0;
    _boundValid = false;
}

void GLBackend::startFramePixels(const SessionOp& frameClear, const PixelBox* within, GLuint framebuffer,
                                 bool fromRest) {
    const RenderTarget& frame = frameClear.target;
    const Color4F& clearColor = frameClear.color;
    ensureDefaultProgram();
    // Without a rest picture to copy from, the frame falls back to an ordinary clear.
    fromRest = fromRest && _restPicture.framebuffer != 0;
    _frameFramebuffer = framebuffer;
    _currentFramebuffer = framebuffer;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (fromRest) {
        // The resting layers as they were drawn, where the frame is painted:
        // into a picture as they lie, into the window turned over.
        const PixelBox box = within != nullptr ? *within : PixelBox{0, 0, _restPicture.w, _restPicture.h};
        const int h = _restPicture.h;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _restPicture.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glDisable(GL_SCISSOR_TEST);
        // With 720 rows and a box from 100 to 200, rows 520 to 620 of the upside-down rest picture
        // are read. Into another picture they go to 520 to 620 again; into the window they go to
        // 200 to 100, and the swapped ends turn the copy over.
        const int toY0 = framebuffer != 0 ? h - box.y1 : box.y1;
        const int toY1 = framebuffer != 0 ? h - box.y0 : box.y0;
        glBlitFramebuffer(box.x0, h - box.y1, box.x1, h - box.y0, box.x0, toY0, box.x1, toY1, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Set ahead of applyScissorBox below, which turns the box over by it.
    _flipRows = framebuffer != 0 ? frame.pixelsHigh : 0;
    glViewport(0, 0, frame.pixelsWide, frame.pixelsHigh);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    if (within != nullptr) {
        // The rest of the picture keeps what it shows; what was drawn there
        // is not known by box.
        _scissorOn = true;
        _scissorBox = *within;
        applyScissorBox(*within);
        // After a copy from the rest picture the box already holds its starting pixels, and a
        // clear would wipe them. The scissor stays on in both cases, so the frame's draws keep
        // within the box.
        if (!fromRest) glClear(GL_COLOR_BUFFER_BIT);
        _frameDrawn = kUnknownPixels;
    } else {
        glDisable(GL_SCISSOR_TEST);
        _scissorOn = false;
        if (fromRest) {
            // The pixels came from the rest picture, so the box of what was drawn there now
            // describes the frame.
            _frameDrawn = _restDrawn;
        } else {
            // The scissor had to go off first, since it limits glClear. Any clear colour but
            // transparent black counts as drawn everywhere, because the shortcuts in runDraw hold
            // over transparent black only.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            _frameDrawn =
                isTransparentBlack(clearColor) ? PixelBox{} : PixelBox{0, 0, frame.pixelsWide, frame.pixelsHigh};
        }
    }
    // Framebuffer and viewport were set by hand above, and _bound may equal this frame's target
    // while meaning another framebuffer. bindForOp does not compare _frameFramebuffer, so a change
    // of it has to be announced like this.
    _boundValid = false;
    bindForOp(frame);
}

void GLBackend::bindForOp(const RenderTarget& target) {
    // The projection is compared byte by byte: equal values stored differently, such as 0 and -0,
    // merely cost one more bind.
    if (_boundValid && _bound.id == target.id && _bound.texture == target.texture &&
        _bound.viewport == target.viewport &&
        std::memcmp(_bound.projection.m, target.projection.m, sizeof target.projection.m) == 0) {
        return;
    }
    bindTarget(target);
    _bound = target;
    _boundValid = true;
}

void GLBackend::applyOpScissor(const SessionOp& op, const PixelBox* within) {
    bool on = op.scissorOn;
    PixelBox box = op.scissor;
    if (within != nullptr) {
        // The scissor counts as on even where the two boxes do not meet: an empty box lets nothing
        // through, while a scissor that is off would let everything through.
        box = on ? box.intersection(*within) : *within;
        on = true;
    }
    if (on == _scissorOn && (!on || box == _scissorBox)) return;
    _scissorOn = on;
    _scissorBox = box;
    restoreScissor();
}

void GLBackend::runClear(const SessionOp& op, const PixelBox* within) {
    // The target is bound before the scissor is set, because binding decides _flipRows and
    // applyScissorBox turns rows over by it. runDraw keeps the same order.
    bindForOp(op.target);
    applyOpScissor(op, within);
    Texture2D* texture = op.target.texture;
    const Color4F& color = op.color;
    const bool transparent = isTransparentBlack(color);
    glClearColor(color.r, color.g, color.b, color.a);
    if (_scissorOn) {
        // A part: what was drawn elsewhere stays.
        glClear(GL_COLOR_BUFFER_BIT);
        // A transparent clear of a part does not shrink the drawn box. The box then covers more
        // than was drawn, which costs work but stays correct.
        if (!transparent) addDrawnPixels(op.target, _scissorBox);
        return;
    }
    if (texture != nullptr && transparent) {
        // Only what was drawn since the last such clear can differ from it.
        const PixelBox drawn = texture->getDrawnPixels().intersection(wholeTexture(texture));
        // In a 1024 x 1024 target where only a 100 x 50 box was drawn, this clears 5,000 pixels
        // instead of over a million. The rest is still transparent black from the clear before.
        if (!drawn.empty()) {
            applyScissorBox(drawn);
            glClear(GL_COLOR_BUFFER_BIT);
            restoreScissor();
        }
        texture->setDrawnPixels(PixelBox{});
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    if (texture != nullptr) {
        texture->setDrawnPixels(wholeTexture(texture));
    } else {
        _frameDrawn = transparent ? PixelBox{} : PixelBox{0, 0, op.target.pixelsWide, op.target.pixelsHigh};
    }
}

PixelBox GLBackend::drawnPixels(const RenderTarget& target) const {
    return target.texture != nullptr ? target.texture->getDrawnPixels() : _frameDrawn;
}

void GLBackend::addDrawnPixels(const RenderTarget& target, const PixelBox& touched) {
    // One box stands for all that was drawn and may hold untouched pixels as well. What its users
    // rely on is that no drawn pixel lies outside it.
    if (Texture2D* texture = target.texture) {
        texture->setDrawnPixels(texture->getDrawnPixels().joined(touched));
    } else {
        _frameDrawn = _frameDrawn.joined(touched);
    }
}

void GLBackend::applyScissorBox(const PixelBox& box) {
    glEnable(GL_SCISSOR_TEST);
    // glScissor counts rows from the bottom of the framebuffer: in a flipped picture of 720 rows a
    // box from 0 to 40 starts at 680, with its height unchanged.
    const int y0 = _flipRows != 0 ? _flipRows - box.y1 : box.y0;
    glScissor(box.x0, y0, box.x1 - box.x0, box.y1 - box.y0);
}

void GLBackend::restoreScissor() {
    if (_scissorOn) {
        applyScissorBox(_scissorBox);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GLBackend::setScissor(const RenderTarget&, bool enabled, const Rect& pixels) {
    // Recorded with each operation; GL's scissor follows when one runs.
    _callerScissorOn = enabled;
    if (!enabled) return;
    const int x = static_cast<int>(pixels.origin.x);
    const int y = static_cast<int>(pixels.origin.y);
    // Turns origin and size into two corners, each part truncated by itself: an origin of 10.7 and
    // a height of 20.9 give rows 10 to 30.
    _callerScissor = {x, y, x + static_cast<int>(pixels.size.width), y + static_cast<int>(pixels.size.height)};
}

// ---------------------------------------------------------------- drawing

GLuint GLBackend::drawTextureName(Texture2D* texture) {
    // Needs ensureDefaultProgram to have run, as runDraw sees to: before that _whiteTexture is 0,
    // which the caller takes for nothing to sample.
    if (texture == nullptr || texture == Texture2D::getWhiteTexture()) return _whiteTexture;
    GLuint name = texture->getName();
    if (name == 0 && prepareTexture(texture)) name = texture->getName();
    if (name == 0) {
        // Made before the window's context existed: nothing to sample.
        static bool warned = false;
        if (!warned) {
            warned = true;
            std::fprintf(stderr, "GLBackend: a texture made before the window was drawn; skipped\n");
        }
    }
    return name;
}

const GLBackend::ProgramInfo* GLBackend::useProgram(GLProgramState* state) {
    const ProgramInfo* program = &_default;
    if (state != nullptr && state->getGLProgram() != nullptr) {
        if (const ProgramInfo* info = programInfo(state->getGLProgram())) program = info;
    }
    glUseProgram(program->program);
    // _projection is the bound target's matrix with the flip already in it, so bindForOp has to
    // come first. Vertices arrive in the target's points, which is why the model-view matrix is
    // the identity and the combined one equals the projection.
    if (program->pMatrix >= 0) glUniformMatrix4fv(program->pMatrix, 1, GL_FALSE, _projection.m);
    if (program->mvMatrix >= 0) glUniformMatrix4fv(program->mvMatrix, 1, GL_FALSE, Mat4::IDENTITY.m);
    if (program->mvpMatrix >= 0) glUniformMatrix4fv(program->mvpMatrix, 1, GL_FALSE, _projection.m);
    if (program->texture0 >= 0) glUniform1i(program->texture0, 0);
    if (program == &_default) return program;
    for (const GLProgramState::Uniform& u : state->getUniforms()) {
        auto loc = program->uniforms.find(u.name);
        // The state may set a uniform that the shader does not use; it is passed over.
        if (loc == program->uniforms.end()) continue;
        if (!u.isTexture) {
            glUniform1f(loc->second, u.value);
            continue;
        }
        GLuint name = 0;
        if (u.texture != nullptr) {
            if (u.texture->getName() == 0) prepareTexture(u.texture);
            name = u.texture->getName();
        }
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
        glBindTexture(GL_TEXTURE_2D, name);
        // Filter and wrap settings belong to the texture object in GL, not to the unit, so another
        // use of the same texture may have changed them.
        if (name != 0) applyParams(u.texture->getTexParameters());
        glUniform1i(loc->second, u.unit);
    }
    // runDraw binds the draw's own texture next and expects unit 0, where CC_Texture0 samples.
    glActiveTexture(GL_TEXTURE0);
    return program;
}

bool GLBackend::limitedBySampledTarget(const RenderTarget& current, const DrawCommand& batch,
                                       const RenderVertex* vertices, int count, PixelBox* limit) const {
    const Texture2D* texture = batch.texture;
    // The built-in program multiplies the texel by the vertex colour, so a transparent black texel
    // gives transparent black, and such a blend then leaves the pixel alone. A program of the
    // caller's could turn the same texel into any colour, so its draws are not limited.
    if (texture == nullptr || !texture->isRenderTarget() || batch.programState != nullptr ||
        !blendKeepsDestinationUnderBlack(batch.blend)) {
        return false;
    }
    const Texture2D::TexParams& params = texture->getTexParameters();
    // Only clamped sampling is limited; a texture that tiles can show its drawn box many times
    // over, and such a draw runs in full.
    if (params.wrapS != GL_CLAMP_TO_EDGE || params.wrapT != GL_CLAMP_TO_EDGE) return false;
    const PixelBox drawn = texture->getDrawnPixels();
    // With every texel possibly drawn there is nothing to leave out, and the triangles need not be
    // examined.
    if (drawn.covers(wholeTexture(texture))) return false;
    *limit = samplingPixels(vertices, count, drawn, texture->getPixelsWide(), texture->getPixelsHigh(), current);
    return true;
}

void GLBackend::runDraw(const SessionOp& op, const RenderVertex* vertices, const PixelBox* within) {
    if (!ensureDefaultProgram()) return;
    const GLuint textureName = drawTextureName(const_cast<Texture2D*>(op.texture.texture));
    if (textureName == 0) return;
    const int count = op.vertexCount;
    if (count == 0) return;
    DrawCommand batch;
    batch.kind = DrawCommand::Kind::Triangles;
    batch.vertices = vertices;
    batch.vertexCount = count;
    batch.texture = const_cast<Texture2D*>(op.texture.texture);
    batch.blend = op.blend;
    batch.programState = op.programState;
    // The white texture with the built-in program passes the vertex colour on unchanged, so
    // transparent black vertices under this blend alter no pixel. The test comes before any
    // binding, which an invisible draw then saves.
    if (textureName == _whiteTexture && batch.programState == nullptr &&
        blendKeepsDestinationUnderBlack(batch.blend) && allVerticesTransparentBlack(vertices, count)) {
        return;  // an invisible colour (a fade at rest)
    }
    bindForOp(op.target);
    applyOpScissor(op, within);
    const RenderTarget& current = op.target;
    PixelBox limit;
    const bool limited = limitedBySampledTarget(current, batch, vertices, count, &limit);
    // GL has a single scissor box, and the limit will replace it during the draw. Without this
    // intersection the draw could spill outside the operation's own scissor.
    if (limited && _scissorOn) limit = limit.intersection(_scissorBox);
    if (limited && limit.empty()) return;  // it samples only transparent black
    PixelBox touched = touchedPixels(vertices, count, current);
    if (limited) {
        touched = touched.intersection(limit);
    } else if (_scissorOn) {
        touched = touched.intersection(_scissorBox);
    }
    // Over pixels that still hold the clear's transparent black the source
    // is written as it is: no need to read the destination.
    const bool overBlack = blendWritesSourceOverBlack(batch.blend) && reachesEachPixelOnce(vertices, count) &&
                           touched.intersection(drawnPixels(current)).empty();
    useProgram(batch.programState);
    glBindTexture(GL_TEXTURE_2D, textureName);
    // Taken from the operation, not from the texture as it is now. The white texture gets the
    // default settings.
    applyParams(batch.texture != nullptr ? op.params : Texture2D::TexParams{});
    // With a source factor of one over zeros, blending would yield source x 1 + 0, the source
    // itself: (0.2, 0, 0, 0.5) is stored as it is either way. A list that reached a pixel twice
    // would need its own first result there, hence the test for single coverage.
    if (overBlack) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(batch.blend.src, batch.blend.dst);
    }

    const GLsizei stride = sizeof(RenderVertex);
    // These are addresses in the program's memory, not offsets into a buffer object, and GL reads
    // them during glDrawArrays, so the vertices have to stay alive and in place until then.
    const auto* base = reinterpret_cast<const unsigned char*>(vertices);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(RenderVertex, x));
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(RenderVertex, color));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(RenderVertex, u));
    if (limited) applyScissorBox(limit);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    ++_drawCalls;
    if (limited) restoreScissor();
    // Joined only after the draw: the test for overBlack had to see what earlier draws had left,
    // not this one.
    addDrawnPixels(current, touched);
}

Image* GLBackend::readPixels(GLuint framebuffer, int width, int height, Image* into) {
    if (width <= 0 || height <= 0) return nullptr;
    // Held-back draws would otherwise be absent from the pixels read.
    resolveAllTargets();
    // The kept picture holds the latest frame, shown or not, upside down.
    bool upsideDown = false;
    if (framebuffer == 0) {
        resolveFrameEarly();
        // A request of another size reads the window itself instead, since the picture is used
        // only where its rows match the image's one to one.
        if (_pictureValid && width == _framePicture.w && height == _framePicture.h) {
            framebuffer = _framePicture.framebuffer;
            upsideDown = true;
        }
    }
    // A caller's kept picture of the same size is read into where it lies.
    Image* image = into != nullptr ? into : new Image();
    unsigned char* pixels = image->makeRawData(width, height, true);
    if (pixels == nullptr) {
        // Only an image made here is deleted; the caller's own stays the caller's.
        if (image != into) delete image;
        return nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Puts back the framebuffer that the cached target in _bound stands for.
    glBindFramebuffer(GL_FRAMEBUFFER, _currentFramebuffer);
    // GL rows run bottom to top; images run top to bottom.
    if (!upsideDown) {
        const size_t row = static_cast<size_t>(width) * 4;
        // Swaps rows from both ends inward: of 5 rows, 0 and 4 then 1 and 3 change places, and the
        // middle one stays. The kept picture skips this, as its rows already run from top to
        // bottom.
        for (int y = 0; y < height / 2; ++y) {
            unsigned char* upper = pixels + row * static_cast<size_t>(y);
            std::swap_ranges(upper, upper + row, pixels + row * static_cast<size_t>(height - 1 - y));
        }
    }
    // A new image is left to the autorelease pool, so a caller that keeps it must retain it; one
    // passed in comes back with its ownership unchanged.
    if (image != into) image->autorelease();
    return image;
}

}  // namespace cocos2d
