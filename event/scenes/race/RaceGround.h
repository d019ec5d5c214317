// The race's ground: a 512 x 192 picture sampled line by line from the
// course with the line registers, kept from frame to frame. A line is
// sampled and uploaded again only when its registers or the course changed
// since it was drawn, or when it crossed the horizon; a frame uploads only
// the runs of lines that changed, not the whole picture.
#pragma once

#include <cstdint>
#include <vector>

#include "event/scenes/race/RaceCourse.h"

namespace cocos2d {
class Sprite;
class Texture2D;
}  // namespace cocos2d

class RaceGround {
public:
    static constexpr int kWidth = 512;
    static constexpr int kLines = 192;  // lines shown and uploaded

    // Line y's registers: the start and the steps in 1/256 pixel.
    struct LineRegisters {
        int32_t u = 0;
        int32_t v = 0;
        int32_t du = 0;
        int32_t dv = 0;
    };

    RaceGround() = default;
    ~RaceGround();
    RaceGround(const RaceGround&) = delete;
    RaceGround& operator=(const RaceGround&) = delete;

    // Forgets what was drawn: the next refresh samples and uploads it all.
    void reset();
    // Brings the picture up to date: lines above `horizon` black, the others
    // sampled from `lines` (kLines of them). False when it cannot be uploaded.
    bool refresh(const RaceCourse& course, int horizon, const LineRegisters* lines);
    // The picture from the horizon down, at twice its size with its bottom
    // edge at y = 0, into the target being filled.
    void draw(int horizon);

    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    struct DrawnLine {
        LineRegisters registers;
        unsigned int course = 0;  // the course's generation it was sampled from
        bool sampled = false;     // false: black (above the horizon)
    };

    // Line y again when it is out of date; true when it changed.
    bool redrawLine(const RaceCourse& course, int horizon, const LineRegisters* lines, int y);

    std::vector<uint8_t> pixels_;
    std::vector<DrawnLine> drawn_;
    bool uploadWhole_ = true;
    cocos2d::Texture2D* texture_ = nullptr;  // owned
    cocos2d::Sprite* sprite_ = nullptr;      // retained
};
