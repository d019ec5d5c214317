// The rush event's drawing: the perspective surface sampled on the CPU, the
// shade lines, the machine, the beam, the flashes and the cockpit.
#include <cmath>
#include <cstdlib>

#include "core/state/GameWork.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "event/scenes/SceneSpecialEventRushIntoColossus.h"

namespace {

// Paints one frame of the event from back to front. While a stage is running, renderSurface
// samples the surface picture line by line into an RGB buffer, which is uploaded and drawn beneath
// the shade lines; the machine, beam, cockpit and crew go on top. The line starts, steps, shade
// levels and beam spans come from updateLineTables and the positions from updateLayout, so a step
// shows correctly only after both have run. Two flash layers, fed by palette-animation channels,
// sit at different depths.
constexpr double kSampleSubPixel = 256.0;
constexpr int kFullOpacity = 255;
constexpr int kCelOpacity = 255;

// The beam: a translucent blue segment across the middle of its lines.
constexpr float kBeamLineWidth = 2.0f;
const cocos2d::Color4F kBeamColour(65.0f / 255.0f, 123.0f / 255.0f, 205.0f / 255.0f, 127.0f / 255.0f);
constexpr int32_t kBeamOffsetBias = 4;
constexpr int32_t kBeamGoneOffset = -256;
constexpr float kBeamNarrowLeft = 32.0f;
constexpr float kBeamNarrowRight = 64.0f;
constexpr float kBeamWideLeft = 128.0f;
constexpr float kBeamWideRight = 192.0f;

// The cockpit picture's three sprites: (wide x, narrow x, top line).
struct RushCockpitPlace {
    int wideX;
    int narrowX;
    int top;
};
constexpr RushCockpitPlace kCockpitPlaces[3] = {{84, 24, 192}, {-12, -72, 176}, {308, 248, 176}};

// A coordinate wrapped into a picture side of `size` texels.
int64_t wrapRushTexel(int64_t c, int64_t size) {
    // Both wrapping branches land in 0 to size - 1, so the result can index the picture directly;
    // size must be above zero because it is the divisor. With size 1024, 1030 becomes 6.
    if (c >= size) return c % size;
    if (c < 0) return size - 1 - ((-c) % size);
    return c;
}

}  // namespace

void SceneSpecialEventRushIntoColossus::renderSurface(const eventdraw::EventPicture& picture, const LineScroll& lines,
                                                      std::vector<uint8_t>& rgb) {
    const size_t bytes = static_cast<size_t>(kSurfaceWidth) * kSurfaceLines * eventdraw::kRgbBytes;
    // The buffer is refilled only when its size is wrong; old pixels need no clearing because the
    // loop below overwrites each of them.
    if (rgb.size() != bytes) rgb.assign(bytes, 0);
    // A missing picture has no size to wrap by: the surface stays black.
    if (picture.empty() || picture.bytesPerPixel != eventdraw::kRgbBytes) return;
    const int64_t w = picture.width;
    const int64_t h = picture.height;
    uint8_t* out = rgb.data();
    for (int j = 0; j < kSurfaceLines; ++j) {
        // Starts and steps count 1/256 of a texel. A start of 2560 with a step of 384 gives u = 10
        // and du = 1.5, so the pixels read texels 10, 11, 13, 14 and so on.
        double u = static_cast<double>(lines.start[j][0]) / kSampleSubPixel;
        double v = static_cast<double>(lines.start[j][1]) / kSampleSubPixel;
        const double du = static_cast<double>(lines.ab[j][0]) / kSampleSubPixel;
        const double dv = static_cast<double>(lines.cd[j][0]) / kSampleSubPixel;
        for (int i = 0; i < kSurfaceWidth; ++i) {
            const int64_t tx = wrapRushTexel(static_cast<int64_t>(u), w);
            const int64_t ty = wrapRushTexel(static_cast<int64_t>(v), h);
            const uint8_t* texel = picture.texel(static_cast<int>(tx), static_cast<int>(ty));
            out[0] = texel[0];
            out[1] = texel[1];
            out[2] = texel[2];
            out += eventdraw::kRgbBytes;
            u += du;
            v += dv;
        }
    }
}

// Finds the topmost unbroken run of lines whose span is not empty. With no such line it returns
// false, leaves first at -1 and does not touch the other outputs.
bool SceneSpecialEventRushIntoColossus::beamSegment(int& first, int& last, int& left, int& right,
                                                    float& middle) const {
    first = -1;
    for (int i = 0; i < kSurfaceLines; ++i) {
        if (beamSpans[i][1] > beamSpans[i][0]) {
            first = i;
            break;
        }
    }
    if (first < 0) return false;
    last = first;
    while (last + 1 < kSurfaceLines && beamSpans[last + 1][1] > beamSpans[last + 1][0]) ++last;
    middle = static_cast<float>(first + last + 1) / 2.0f;
    const int line = static_cast<int>(middle);
    left = beamSpans[line][0];
    right = beamSpans[line][1];
    return left < right;
}

void SceneSpecialEventRushIntoColossus::drawShadeLines() {
    const cocos2d::Color3B colour = shadeWhite ? cocos2d::Color3B(255, 255, 255) : cocos2d::Color3B(0, 0, 0);
    for (int i = 0; i < kSurfaceLines; ++i) {
        const int level = shade[i];
        if (level <= 0) continue;
        // Multiplying before dividing keeps the partial levels, which integer division would
        // otherwise turn into zero.
        const int opacity = level * kFullOpacity / kShadeMax;
        eventdraw::drawSolidRect(0.0f, eventdraw::consoleLineY(static_cast<float>(i + 1)),
                                 static_cast<float>(kSurfaceWidth), 1.0f, colour, static_cast<uint8_t>(opacity));
    }
}

void SceneSpecialEventRushIntoColossus::drawBeam() {
    int first = 0;
    int last = 0;
    int left = 0;
    int right = 0;
    float middle = 0.0f;
    if (!beamSegment(first, last, left, right, middle)) return;
    // Only the left end follows the machine's track offset from trackZoom; the right end stays
    // put. A track value of kZoomGone is a marker and not a distance, so it is replaced by a fixed
    // shift.
    const int32_t offset = beamStartOffset >= kZoomGone ? kBeamGoneOffset : beamStartOffset + kBeamOffsetBias;
    const bool wide = eventdraw::wideLayout();
    const float y = eventdraw::consoleLineY(middle);
    const float fromX = static_cast<float>(left + offset) + (wide ? kBeamWideLeft : kBeamNarrowLeft);
    const float toX = static_cast<float>(right) + (wide ? kBeamWideRight : kBeamNarrowRight);
    cocos2d::DrawNode* node = cocos2d::DrawNode::create(kBeamLineWidth);
    if (node == nullptr) return;
    // The segment is a horizontal line whose radius is half the run's height, so 40 lines give a
    // radius of 20.
    node->drawSegment(cocos2d::Vec2(fromX, y), cocos2d::Vec2(toX, y), static_cast<float>((last - first + 1) / 2),
                      kBeamColour);
    node->visit();
}

void SceneSpecialEventRushIntoColossus::drawFlash(int channel) {
    if (gameWork == nullptr) return;
    // The level that startFlash and startWhiteOut set moving is used directly as the opacity of a
    // white sheet: 0 shows nothing, 255 hides what was drawn before.
    const int level = gameWork->commonData.palAnimaChannels[channel].p7 & 0xFF;
    eventdraw::drawSolidRect(0.0f, 0.0f, static_cast<float>(kSurfaceWidth), static_cast<float>(kSurfaceLines),
                             cocos2d::Color3B(255, 255, 255), static_cast<uint8_t>(level));
}

void SceneSpecialEventRushIntoColossus::drawCockpit() {
    const bool wide = eventdraw::wideLayout();
    const int t = eventdraw::wideShift();
    for (int i = 0; i < 3; ++i) {
        cocos2d::Sprite* sprite = cockpitSprites[i];
        if (sprite == nullptr) continue;
        const int x = wide ? pictureX - t + kCockpitPlaces[i].wideX : pictureX + kCockpitPlaces[i].narrowX;
        sprite->setPosition(static_cast<float>(x), static_cast<float>(kCockpitPlaces[i].top - pictureY));
        sprite->visit();
    }
}

void SceneSpecialEventRushIntoColossus::draw(cocos2d::RenderTexture*) {
    if (stageCounter >= 1 && stageCounter <= kLastStage) {
        surfaceWrap = true;
        if (!surface.empty()) {
            renderSurface(surface, lineScroll, surfaceBuffer);
            eventdraw::uploadPixels(surfaceTexture, surfaceBuffer.data(), kSurfaceWidth, kSurfaceLines,
                                    eventdraw::kRgbBytes);
            eventdraw::drawBuffer(surfaceTexture, 0.0f, 0.0f);
        }
        drawShadeLines();
    }
    drawCelAnimationStep(zoomAnim, kCelOpacity);
    drawCelAnimationStep(directionAnim, kCelOpacity);
    if (beamDrawn != 0) drawBeam();
    // Channel 0 whitens only the surface, machine and beam, since the cockpit and crew are drawn
    // after it. Channel 1 comes after them and covers the whole picture.
    drawFlash(0);
    if (cockpitFlag != 0) drawCockpit();
    drawCelAnimationStep(cockpitAnim, kCelOpacity);
    for (int i : {0, 2, 1, 3}) drawCelAnimationStep(crew[i], kCelOpacity);
    drawFlash(1);
    applyBrightness();
}
