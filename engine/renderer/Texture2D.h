#pragma once

// A texture: pixel data uploaded to the back end, its size in pixels and in
// points, filtering and wrap, and whether its colours are premultiplied.
// Textures from data are uploaded as given (never premultiplied); RGBA images
// are premultiplied while uploading. Row 0 of data and images is the top row;
// render-target textures are stored bottom-up.

#include <sys/types.h>

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/renderer/PixelBox.h"

namespace cocos2d {

class Image;

class Texture2D : public Ref {
public:
    enum class PixelFormat { AUTO, RGBA8888, RGB888, RGB565, A8, I8, AI88, RGBA4444, RGB5A1, NONE };
    // The widest and highest texture made, in pixels.
    static constexpr int kMaxSide = 8192;

    struct TexParams {
        GLuint minFilter = GL_LINEAR;
        GLuint magFilter = GL_LINEAR;
        GLuint wrapS = GL_CLAMP_TO_EDGE;
        GLuint wrapT = GL_CLAMP_TO_EDGE;

        bool operator==(const TexParams&) const = default;
    };

    Texture2D();
    ~Texture2D() override;

    bool initWithData(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSizeInPixels);
    bool initWithImage(Image* image);
    // A cleared (0,0,0,0) premultiplied RGBA texture that render targets draw into.
    bool initAsRenderTarget(int pixelsWide, int pixelsHigh);
    // Replaces the w x h texels at (x, y) (row 0 on top, as initWithData takes
    // them) with data, w texels a row in the texture's own format; the rest
    // keeps its picture. False, with nothing changed, for a render target, a
    // texture without data, or a rectangle that leaves the texture.
    bool updateRegion(const void* data, int x, int y, int w, int h);

    Size getContentSize() const;
    const Size& getContentSizeInPixels() const { return _contentSizeInPixels; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    PixelFormat getPixelFormat() const { return _format; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    bool isRenderTarget() const { return _renderTarget; }

    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return _params; }

    // Identity for draw records (never reused within a process).
    unsigned int getSerial() const { return _serial; }
    // Back-end handles (the GL back end stores its texture and framebuffer here).
    GLuint getName() const { return _name; }
    void setBackendNames(GLuint texture, GLuint framebuffer) {
        _name = texture;
        _framebuffer = framebuffer;
    }
    GLuint getFramebuffer() const { return _framebuffer; }
    // Pixels read back when the GL context holding the texture ended (rows as
    // the back end stores them), so that the next context re-creates it with
    // the same picture. Empty when nothing is kept; a new upload drops them.
    void keepPixels(std::vector<unsigned char> pixels) { _keptPixels.swap(pixels); }
    bool hasKeptPixels() const { return !_keptPixels.empty(); }
    std::vector<unsigned char> takeKeptPixels() {
        std::vector<unsigned char> pixels;
        pixels.swap(_keptPixels);
        return pixels;
    }
    // The pixels of a render target that may not be transparent black: what
    // was drawn since it was last cleared to it. Kept by the back end that
    // draws; every pixel until a back end says otherwise.
    const PixelBox& getDrawnPixels() const { return _drawnPixels; }
    void setDrawnPixels(const PixelBox& box) { _drawnPixels = box; }
    // Bumped on every upload so back ends can tell data changes apart; a
    // back end bumps it too when it changes a render target's pixels.
    unsigned int getGeneration() const { return _generation; }
    void markRepainted() { ++_generation; }
    // The back end's own index for what it keeps about the texture; -1: none.
    int getBackendSlot() const { return _backendSlot; }
    void setBackendSlot(int slot) { _backendSlot = slot; }

    static int bytesPerPixel(PixelFormat format);
    // The built-in 2 x 2 white premultiplied texture of untextured drawing.
    static Texture2D* getWhiteTexture();

private:
    bool upload(const void* data, PixelFormat format, int w, int h, bool premultiplied);

    PixelFormat _format = PixelFormat::NONE;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _contentSizeInPixels;
    float _scale = 1.0f;  // content scale at creation
    bool _premultiplied = false;
    bool _renderTarget = false;
    TexParams _params;
    unsigned int _serial;
    unsigned int _generation = 0;
    int _backendSlot = -1;
    GLuint _name = 0;
    GLuint _framebuffer = 0;
    std::vector<unsigned char> _keptPixels;
    PixelBox _drawnPixels{0, 0, kMaxSide, kMaxSide};
};

}  // namespace cocos2d
