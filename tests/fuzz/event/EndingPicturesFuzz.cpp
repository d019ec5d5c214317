// The ending's pictures on any bytes: the globes, the glow, the backdrops
// and the cloud picture of "Game/special/ending/" come from the input
// (tests/support/FuzzFileSet.h) after 16 bytes that aim the globe sampler
// and place the pictures. Each is loaded as the ending loads it, the globes
// also decoded for the sampler, and drawn with the ending's drawing steps
// into a screen target on a headless engine; the perspective globe is
// sampled line by line. A globe that loads holds all its pixels at the
// texture's size, the sampler fills every line it is asked for, and no
// step reads outside a picture.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/ViewAngle.h"
#include "event/scenes/EndingAddresses.h"
#include "event/scenes/EndingDraw.h"
#include "event/scenes/EndingShared.h"
#include "event/scenes/EventHeld.h"
#include "tests/fuzz/event/EventFuzzFiles.h"
#include "tests/fuzz/event/HeadlessEventEngine.h"
#include "tests/support/FuzzFileSet.h"

namespace {

namespace ei = endingimage;

const std::vector<std::string> kEndingFiles = eventfuzz::endingPictureFiles();
constexpr size_t kAimBytes = 16;
constexpr int kScreenWidth = 256;
constexpr int kScreenHeight = 192;
constexpr int kSampledWidth = 256;  // the sampler's line width in pixels

int32_t word(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

int16_t half(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

// The pictures one input loads, released when it is done.
struct Pictures {
    cocos2d::Texture2D* globe = nullptr;
    cocos2d::Texture2D* glow = nullptr;
    cocos2d::Texture2D* backdrop = nullptr;
    cocos2d::Texture2D* cloud = nullptr;
    std::vector<uint8_t> globeRgba;
    int globeWidth = 0;
    int globeHeight = 0;

    ~Pictures() {
        for (cocos2d::Texture2D** held : {&globe, &glow, &backdrop, &cloud}) eventdraw::releaseHeld(*held);
    }
};

// A globe loaded for the sampler holds all its pixels at the texture's
// size, or nothing at all.
void checkGlobe(const Pictures& p) {
    if (p.globe == nullptr) {
        if (!p.globeRgba.empty() || p.globeWidth != 0 || p.globeHeight != 0) std::abort();
        return;
    }
    if (p.globeRgba.empty()) return;
    if (p.globeWidth != p.globe->getPixelsWide() || p.globeHeight != p.globe->getPixelsHigh()) std::abort();
    if (p.globeRgba.size() != static_cast<size_t>(p.globeWidth) * static_cast<size_t>(p.globeHeight) * 4) std::abort();
}

// The perspective globe: the per-line parameters from the aim bytes, the
// picture sampled along them and drawn as the machine endings draw it.
void samplePerspectiveGlobe(ending::DrawKit& kit, const Pictures& p, const uint8_t* aim) {
    static auto* event = new SpecialEventImpl();
    for (int j = 0; j < SpecialEventImpl::kScreenLines; ++j) {
        // Starts wrap as the engine's 32-bit words do.
        event->lineScroll.start[j][0] =
            static_cast<int32_t>(static_cast<uint32_t>(word(aim)) + static_cast<uint32_t>(j * half(aim + 8)));
        event->lineScroll.start[j][1] =
            static_cast<int32_t>(static_cast<uint32_t>(word(aim + 4)) + static_cast<uint32_t>(j * half(aim + 10)));
        event->lineScroll.ab[j][0] = half(aim + 12);
        event->lineScroll.cd[j][0] = half(aim + 14);
    }
    const int lines = aim[1];
    const bool halve = (aim[2] & 1) != 0;
    const bool wrap = (aim[2] & 2) != 0;
    std::vector<uint8_t> sampled;
    ending::sampleGlobe(*event, p.globeRgba.empty() ? nullptr : p.globeRgba.data(), p.globeWidth, p.globeHeight, lines,
                        halve, wrap, sampled);
    const int rows = lines < SpecialEventImpl::kScreenLines ? lines : SpecialEventImpl::kScreenLines;
    if (sampled.size() != static_cast<size_t>(kSampledWidth) * static_cast<size_t>(rows) * 4) std::abort();
    ending::drawPixelBuffer(kit, sampled, rows);
}

// Every picture through the drawing steps that draw it in the endings.
void drawPictures(ending::DrawKit& kit, const Pictures& p, const uint8_t* aim) {
    const float angle = specialevent::viewAngleDegrees(static_cast<uint16_t>(half(aim)));
    const float x = static_cast<float>(static_cast<int8_t>(aim[3]));
    const float y = static_cast<float>(static_cast<int8_t>(aim[5]));
    if (p.globe != nullptr) {
        const float w = p.globe->getContentSize().width;
        const float h = p.globe->getContentSize().height;
        ending::drawWidenedGlobe(kit, p.globe, x / w, 1.0f - y / h, angle, 200.0f - x, -y - 8.0f);
        // A zoom of 0 would give an unbounded scale: the endings skip it.
        const int zoom = aim[6];
        if (zoom != 0) {
            ending::drawGlobeSprite(kit, p.globe, x / w, 1.0f - y / h, angle, 256.0f / static_cast<float>(zoom), x, y);
        }
        ending::drawPictureAt(kit, p.globe, x, y);
    }
    ending::drawGlow(kit, p.glow, aim[7]);
    const int polygon[4][2] = {{aim[8], aim[9]}, {aim[10], aim[11]}, {aim[12], aim[13]}, {aim[14], aim[15]}};
    ending::drawPolygonWindow(kit, p.backdrop, polygon, static_cast<int8_t>(aim[4]), static_cast<int8_t>(aim[5]));
    ending::drawPictureAt(kit, p.backdrop, x, y, aim[7]);
    ending::drawPictureRectAt(kit, p.backdrop, 0.0f, y, cocos2d::Rect(x, 0.0f, static_cast<float>(aim[9]), 32.0f));
    ending::drawPictureAt(kit, p.cloud, x, y);
    ending::drawPictureRectAt(kit, p.cloud, 0.0f, y, cocos2d::Rect(x, 0.0f, static_cast<float>(aim[11]), 48.0f));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("endingpictures-fuzz");
    static cocos2d::RenderTexture* screen = [] {
        cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(kScreenWidth, kScreenHeight);
        if (target == nullptr) std::abort();
        target->retain();
        return target;
    }();
    if (size < kAimBytes) return 0;
    const uint8_t* aim = data;
    folder.write(kEndingFiles, fuzzfiles::decode(data + kAimBytes, size - kAimBytes, kEndingFiles.size()));
    {
        ending::DrawKit kit;
        Pictures p;
        screen->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
        // The globes in the order the endings swap them in, each decoded
        // for the sampler (the first two) or loaded as a texture alone.
        for (const char* globe : {ei::kGlobeFirst, ei::kGlobeSecond}) {
            ending::replaceTextureAndImage(p.globe, p.globeRgba, p.globeWidth, p.globeHeight, globe);
            checkGlobe(p);
            samplePerspectiveGlobe(kit, p, aim);
        }
        ending::replaceTexture(p.glow, ei::kGlowPicture, true);
        ending::replaceTexture(p.cloud, ei::kCloudPicture);
        for (const char* backdrop : {ei::kBackdropFirst, ei::kBackdropLate}) {
            ending::replaceTexture(p.backdrop, backdrop);
            drawPictures(kit, p, aim);
        }
        for (const char* globe : {ei::kGlobeMoon, ei::kGlobeEarth}) {
            ending::replaceTexture(p.globe, globe);
            drawPictures(kit, p, aim);
        }
        screen->end();
    }
    eventfuzz::dropInputDrawing();
    return 0;
}
