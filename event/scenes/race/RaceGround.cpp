/*
 * Keeps the ground picture in memory together with a texture of it, and renews both by line.
 * refresh compares each line with what was last drawn there, samples the stale ones and sends them
 * to the texture in runs; draw then shows the part from the horizon down. draw shows nothing until
 * refresh has got one whole picture uploaded, because uploadWhole_ stays set until then.
 */
#include "event/scenes/race/RaceGround.h"

#include <algorithm>

#include "engine/2d/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "event/scenes/EventDrawing.h"
#include "event/scenes/EventHeld.h"

namespace {

constexpr size_t kRgLineBytes = static_cast<size_t>(RaceGround::kWidth) * eventdraw::kRgbBytes;
// The picture holds two pixels a point: its points are half its pixels.
constexpr float kRgPointsPerPixel = 0.5f;

bool sameRegisters(const RaceGround::LineRegisters& a, const RaceGround::LineRegisters& b) {
    return a.u == b.u && a.v == b.v && a.du == b.du && a.dv == b.dv;
}

}  // namespace

RaceGround::~RaceGround() {
    eventdraw::releaseHeld(texture_);
    eventdraw::releaseHeld(sprite_);
}

void RaceGround::reset() {
    // Zeroed pixels agree with a default DrawnLine, whose sampled = false stands for black, so
    // lines above the horizon need no fill afterwards.
    pixels_.assign(kRgLineBytes * kLines, 0);
    drawn_.assign(kLines, DrawnLine{});
    uploadWhole_ = true;
}

bool RaceGround::refresh(const RaceCourse& course, int horizon, const LineRegisters* lines) {
    if (pixels_.size() != kRgLineBytes * kLines || drawn_.size() != static_cast<size_t>(kLines)) reset();
    const bool inPlace = !uploadWhole_ && texture_ != nullptr;
    bool uploaded = true;
    int runStart = -1;  // first line of the run of changed lines being gathered
    for (int y = 0; y <= kLines; ++y) {
        const bool changed = y < kLines && redrawLine(course, horizon, lines, y);
        if (changed && runStart < 0) runStart = y;
        if (changed || runStart < 0) continue;
        if (inPlace) {
            uploaded = texture_->updateRegion(pixels_.data() + static_cast<size_t>(runStart) * kRgLineBytes, 0, runStart,
                                              kWidth, y - runStart) &&
                       uploaded;
        }
        runStart = -1;
    }
    if (inPlace && uploaded) return true;
    // Also reached when a run failed to upload. drawn_ already marks those lines as current, so
    // only a whole upload brings the texture level again.
    uploadWhole_ = eventdraw::uploadPixels(texture_, pixels_.data(), kWidth, kLines, eventdraw::kRgbBytes) == nullptr;
    return !uploadWhole_;
}

bool RaceGround::redrawLine(const RaceCourse& course, int horizon, const LineRegisters* lines, int y) {
    DrawnLine& line = drawn_[static_cast<size_t>(y)];
    uint8_t* out = pixels_.data() + static_cast<size_t>(y) * kRgLineBytes;
    if (y < horizon) {
        if (!line.sampled) return false;
        std::fill_n(out, kRgLineBytes, uint8_t{0});
        line.sampled = false;
        return true;
    }
    const LineRegisters& r = lines[y];
    if (line.sampled && line.course == course.generation() && sameRegisters(line.registers, r)) return false;
    course.sampleLine(r.u, r.v, r.du, r.dv, kWidth, out);
    line = DrawnLine{r, course.generation(), true};
    return true;
}

void RaceGround::draw(int horizon) {
    if (texture_ == nullptr || uploadWhole_ || horizon >= kLines) return;
    // Halved into points: horizon 58 gives top 29 and height 67.
    const float top = static_cast<float>(std::max(horizon, 0) / 2);
    const cocos2d::Rect shown(0.0f, top, static_cast<float>(kWidth) * kRgPointsPerPixel,
                              static_cast<float>((kLines - std::max(horizon, 0)) / 2));
    if (sprite_ == nullptr) {
        sprite_ = cocos2d::Sprite::createWithTexture(texture_, shown);
        if (sprite_ == nullptr) return;
        sprite_->retain();
        sprite_->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        sprite_->setScale(eventdraw::kBufferScale);
        sprite_->setPosition(0.0f, 0.0f);
    }
    sprite_->setTextureRect(shown);
    sprite_->visit();
}
