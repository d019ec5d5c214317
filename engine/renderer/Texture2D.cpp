/*
 * Turns raw data, decoded images or empty render targets into back-end textures and keeps their
 * size, format and filtering. The init methods check their input, set the scale and content size,
 * then go through upload, which records the format and hands the pixels to the renderer's back
 * end. Before pixels or parameters change, the renderer is told through textureChanging, so draws
 * still pending are dealt with while the old state holds. Each upload or region update also raises
 * the generation.
 */
#include "engine/renderer/Texture2D.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"

namespace cocos2d {

namespace {
// Starts at 1, so the serial 0 of an empty TextureStamp matches no texture until the counter
// wraps.
unsigned int gNextSerial = 1;

RenderBackend* backend() { return Director::getInstance()->getRenderer()->getBackend(); }
}  // namespace

Texture2D::Texture2D() : _serial(gNextSerial++) {}

// With no Director left there is no renderer to tell and no back end to ask, so the handles are
// simply dropped. Otherwise the back end is called only if it stored a name, a framebuffer or a
// slot (0 or more) here.
Texture2D::~Texture2D() {
    Director* director = Director::getInstanceIfExists();
    if (director == nullptr) return;
    // Pending draws that sample it go first, whatever the back end.
    director->getRenderer()->textureChanging(this);
    if (_name != 0 || _framebuffer != 0 || _backendSlot >= 0) {
        director->getRenderer()->getBackend()->releaseTexture(this);
    }
}

// Gives 0 for AUTO and NONE, which initWithData and updateRegion take as a format they cannot
// handle.
int Texture2D::bytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888: return 4;
        case PixelFormat::RGB888: return 3;
        case PixelFormat::RGB565:
        case PixelFormat::AI88:
        case PixelFormat::RGBA4444:
        case PixelFormat::RGB5A1: return 2;
        case PixelFormat::A8:
        case PixelFormat::I8: return 1;
        default: return 0;
    }
}

// textureChanging has to come first: after it, the fields describe the new picture and no longer
// the one pending draws were made with. The fields must be set before uploadTexture, which gets
// only the texture and the data pointer. A null data pointer is how initAsRenderTarget asks for a
// texture without a picture.
bool Texture2D::upload(const void* data, PixelFormat format, int w, int h, bool premultiplied) {
    Director::getInstance()->getRenderer()->textureChanging(this);
    // Swapping with an empty vector frees the memory too, which clear() would not promise.
    std::vector<unsigned char>().swap(_keptPixels);  // replaced by the new data
    _format = format;
    _pixelsWide = w;
    _pixelsHigh = h;
    _premultiplied = premultiplied;
    ++_generation;
    return backend()->uploadTexture(this, data);
}

bool Texture2D::initWithData(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                             const Size& contentSizeInPixels) {
    const int bpp = bytesPerPixel(format);
    if (bpp == 0 || pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > kMaxSide || pixelsHigh > kMaxSide) {
        std::fprintf(stderr, "Texture2D: unsupported format or size %d x %d\n", pixelsWide, pixelsHigh);
        return false;
    }
    // Rows are taken as tightly packed: 3 x 2 RGB888 needs 3 * 2 * 3 = 18 bytes. Longer data is
    // accepted and the rest ignored in this check.
    const ssize_t needed = static_cast<ssize_t>(pixelsWide) * pixelsHigh * bpp;
    if (data == nullptr || dataLen < needed) {
        std::fprintf(stderr, "Texture2D: %zd bytes of data for %d x %d (%zd needed)\n", dataLen, pixelsWide,
                     pixelsHigh, needed);
        return false;
    }
    _scale = Director::getInstance()->getContentScaleFactor();
    _contentSizeInPixels = contentSizeInPixels;
    _renderTarget = false;
    return upload(data, format, pixelsWide, pixelsHigh, false);
}

bool Texture2D::initWithImage(Image* image) {
    if (image == nullptr || image->getData() == nullptr) return false;
    const int w = image->getWidth();
    const int h = image->getHeight();
    _scale = Director::getInstance()->getContentScaleFactor();
    _contentSizeInPixels = Size(static_cast<float>(w), static_cast<float>(h));
    _renderTarget = false;
    // RGB888 has no alpha to multiply by, so the image's bytes go up as they are.
    if (image->getRenderFormat() == PixelFormat::RGB888) {
        return upload(image->getData(), PixelFormat::RGB888, w, h, false);
    }
    // RGBA: premultiplied while uploading.
    const unsigned char* src = image->getData();
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = src[i + 3];
        // Adding 127 rounds to the nearest value: colour 3 at alpha 128 gives (384 + 127) / 255 =
        // 2, where plain division would give 1. Alpha 255 leaves a colour unchanged and alpha 0
        // makes it 0.
        pixels[i] = static_cast<unsigned char>((src[i] * a + 127) / 255);
        pixels[i + 1] = static_cast<unsigned char>((src[i + 1] * a + 127) / 255);
        pixels[i + 2] = static_cast<unsigned char>((src[i + 2] * a + 127) / 255);
        pixels[i + 3] = static_cast<unsigned char>(a);
    }
    // The pixels live only until this function returns, so the back end has to read them during
    // the call.
    return upload(pixels.data(), PixelFormat::RGBA8888, w, h, true);
}

bool Texture2D::initAsRenderTarget(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > kMaxSide || pixelsHigh > kMaxSide) return false;
    _scale = Director::getInstance()->getContentScaleFactor();
    _contentSizeInPixels = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    _renderTarget = true;
    return upload(nullptr, PixelFormat::RGBA8888, pixelsWide, pixelsHigh, true);
}

bool Texture2D::updateRegion(const void* data, int x, int y, int w, int h) {
    const int bpp = bytesPerPixel(_format);
    // The bounds are compared by subtraction so that a huge x or y cannot overflow: in a texture
    // 64 wide, a region 16 wide may start at x = 48 at most.
    if (data == nullptr || _renderTarget || bpp == 0 || w <= 0 || h <= 0 || x < 0 || y < 0 || x > _pixelsWide - w ||
        y > _pixelsHigh - h) {
        return false;
    }
    Director::getInstance()->getRenderer()->textureChanging(this);
    ++_generation;
    if (!hasKeptPixels()) return backend()->uploadTextureRegion(this, data, x, y, w, h);
    // No back-end copy to patch (its context ended): patch what the next one is made from.
    const auto* rows = static_cast<const unsigned char*>(data);
    const size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(bpp);
    for (int r = 0; r < h; ++r) {
        // Byte offset of the region's row r in the kept picture: with a width of 64, 4 bytes per
        // pixel and a region at (10, 5), row 0 starts at (5 * 64 + 10) * 4 = 1320.
        const size_t at = (static_cast<size_t>(y + r) * static_cast<size_t>(_pixelsWide) + static_cast<size_t>(x)) *
                          static_cast<size_t>(bpp);
        std::copy_n(rows + static_cast<size_t>(r) * rowBytes, rowBytes, _keptPixels.begin() + static_cast<long>(at));
    }
    return true;
}

// Pixels to points, by the scale read when the texture was initialised: 100 pixels at scale 2 are
// 50 points.
Size Texture2D::getContentSize() const { return _contentSizeInPixels / _scale; }

void Texture2D::setAliasTexParameters() {
    // Works on a copy so that the wrap modes stay and setTexParameters can still see whether
    // anything changed.
    TexParams p = _params;
    p.minFilter = p.magFilter = GL_NEAREST;
    setTexParameters(p);
}

void Texture2D::setAntiAliasTexParameters() {
    TexParams p = _params;
    p.minFilter = p.magFilter = GL_LINEAR;
    setTexParameters(p);
}

void Texture2D::setTexParameters(const TexParams& params) {
    if (params == _params) return;
    // Pending draws keep the parameters they were made with.
    if (Director* director = Director::getInstanceIfExists()) director->getRenderer()->textureChanging(this);
    _params = params;
}

// Made on first use and kept in the static pointer; nothing here releases it. The scale is fixed
// at 1, so its content size is 2 x 2 points whatever the Director's scale factor.
Texture2D* Texture2D::getWhiteTexture() {
    static Texture2D* white = nullptr;
    if (white == nullptr) {
        const unsigned char pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                          255, 255, 255, 255, 255, 255, 255, 255};
        white = new Texture2D();
        white->_scale = 1.0f;
        white->_contentSizeInPixels = Size(2, 2);
        white->upload(pixels, PixelFormat::RGBA8888, 2, 2, true);
    }
    return white;
}

}  // namespace cocos2d
