// A field figure of the demo data: a character file ("Game/chara/.../cNNN":
// cel sheet, PNG page, 4-bit palette bitmap and the short parameters file)
// written from a small description, the figure's size, its sixteen colours
// and a drawing of one pose. Every figure walks in twelve cels, three steps
// (standing, left foot, right foot) for each facing (up, down, left,
// right); cel 3 f + s is facing f at step s, its origin at the bottom
// centre, cut into 16 x 16 parts in the console chip layout.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace demofield {

constexpr int kFigureFacings = 4;  // up, down, left, right
constexpr int kFigureSteps = 3;    // standing, left foot, right foot
constexpr int kFigureUp = 0;
constexpr int kFigureDown = 1;
constexpr int kFigureLeft = 2;
constexpr int kFigureRight = 3;

// The walkers (Pell, Dov and the people of DemoPeople.h) stand this many
// pixels tall, their boots on their feet. A leader's talk reaches
// what is less than 28 pixels ahead of its feet: a leader who walks up to
// someone, or to the foot of a chest, and stops as soon as its head meets
// it, or a few pixels short of it, is in reach.
constexpr int kWalkerHeight = 24;

// One pose as palette indexes (0 clear), rows top to bottom.
struct FigurePose {
    int width;
    int height;
    std::vector<uint8_t> pixels;

    FigurePose(int w, int h);
    // Pixels outside the pose are left alone; at() reads them as clear.
    void put(int x, int y, uint8_t colour);
    uint8_t at(int x, int y) const;
    void fill(int left, int top, int w, int h, uint8_t colour);
    // Every clear pixel beside a drawn one takes `colour`.
    void outline(uint8_t colour);
};

struct DemoFieldFigure {
    int number = 0;   // the character file: "c" and three digits
    int width = 16;   // console pixels, a multiple of 16
    int height = 32;  // console pixels, a multiple of 16
    // The figure's kind, its row of the animation tables (DemoFigureKinds.h).
    uint8_t kind = 0;
    // 0xRRGGBB per palette index; index 0 is clear.
    std::array<uint32_t, 16> palette{};
    // Draws the pose of `facing` at `step` on a clear pose of the figure's size.
    std::function<void(FigurePose& pose, int facing, int step)> draw;
};

// Writes the figure's four files under root. False, with error set, when a
// file cannot be written or the size is not whole parts of one page.
bool writeDemoFieldFigure(const std::filesystem::path& root, const DemoFieldFigure& figure, std::string* error);

// A 4-bit BMP of an index picture (rows top first), the palette's sixteen
// colours in its colour table; stored rows padded to 4 bytes.
std::vector<uint8_t> demoIndexBitmap(int width, int height, const std::vector<uint8_t>& pixels,
                                     const std::array<uint32_t, 16>& palette);
// An RGBA PNG of an index picture, each pixel `scale` texels wide; index 0
// stays transparent.
std::vector<uint8_t> demoIndexPng(int width, int height, const std::vector<uint8_t>& pixels,
                                  const std::array<uint32_t, 16>& palette, int scale);

}  // namespace demofield
