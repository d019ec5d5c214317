// What the window itself is given, read from its own framebuffer rather than
// from the picture the GL back end keeps of the frame (which utils::readFrame
// reads while it holds the frame): the back buffer as a frame leaves it, read
// before it is swapped in. (Mesa's software driver under Xvfb gives nothing
// back from the front buffer.)
#pragma once

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace enginetest {

struct WindowPixels {
    std::vector<unsigned char> rgba;  // rows top to bottom; empty when it could not be read
    int width = 0;
    int height = 0;
};

// The window's back buffer, width x height pixels. The framebuffer bindings
// and read buffer are put back as they were, so the back end's idea of what
// is bound stays true.
inline WindowPixels readWindowBackBuffer(int width, int height) {
    using BindFramebuffer = void (*)(GLenum, GLuint);
    auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    WindowPixels window;
    if (bind == nullptr || width <= 0 || height <= 0) return window;
    GLint readBinding = 0;
    GLint drawBinding = 0;
    GLint packAlignment = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    bind(GL_READ_FRAMEBUFFER, 0);
    GLint readBuffer = GL_BACK;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    window.width = width;
    window.height = height;
    window.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, window.rgba.data());
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    bind(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
    bind(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawBinding));
    // GL rows run bottom to top.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* upper = window.rgba.data() + row * static_cast<size_t>(y);
        std::swap_ranges(upper, upper + row, window.rgba.data() + row * static_cast<size_t>(height - 1 - y));
    }
    return window;
}

}  // namespace enginetest
