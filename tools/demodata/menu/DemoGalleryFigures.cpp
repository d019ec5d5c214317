#include "tools/demodata/menu/DemoGalleryFigures.h"

#include <algorithm>
#include <cmath>

#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoCanvasScenery.h"

namespace demogallery {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Every figure is drawn on a 48-unit square and scaled to its cel.
constexpr double kUnits = 48.0;

// The gallery characters, by the tile (or page) that shows them.
enum GalleryChara : int {
    kLampPost = 0,     // endings
    kFilmReel = 1,     // films
    kQuarterNote = 2,  // tune box
    kTwinNotes = 3,    // tune box
    kEasel = 4,        // sketches
    kFilmStrip = 5,    // films
    kPaintPalette = 6, // sketches
    kClapper = 7,      // films
    kSmallNote = 8,    // the tune box's now-playing figure
    kBell = 9,         // endings
    kMusicBox = 10,    // tune box
    kNightSky = 11,    // endings
};

constexpr DemoColour kInk = demoRgb(0x14121E);  // the outline round every figure
constexpr DemoColour kClear{0, 0, 0, 0};
constexpr DemoColour kReelRim = demoRgb(0x787D8C);
constexpr DemoColour kReelFace = demoRgb(0xAFB4C3);
constexpr DemoColour kReelHole = demoRgb(0x2D2D3C);
constexpr DemoColour kFilm = demoRgb(0x282228);
constexpr DemoColour kSprocket = demoRgb(0xC8C3B4);
constexpr DemoColour kFrameSky = demoRgb(0x6EA0DC);
constexpr DemoColour kFrameDusk = demoRgb(0xE09664);
constexpr DemoColour kFrameMeadow = demoRgb(0x649646);
constexpr DemoColour kBoard = demoRgb(0x373C4B);
constexpr DemoColour kChalk = demoRgb(0xEBEBEB);
constexpr DemoColour kWood = demoRgb(0x82552D);
constexpr DemoColour kCanvasFace = demoRgb(0xF0E8D2);
constexpr DemoColour kPaletteWood = demoRgb(0xCDA573);
constexpr DemoColour kBrushTip = demoRgb(0x3C322D);
constexpr DemoColour kGold = demoRgb(0xEBBE50);
constexpr DemoColour kLamplight = demoRgb(0xFFDC6E);
constexpr DemoColour kGlow = demoRgb(0xFABE5A);
constexpr DemoColour kFlame = demoRgb(0xFFECA0);
constexpr DemoColour kIron = demoRgb(0x787887);
constexpr DemoColour kBronze = demoRgb(0xCD963C);
constexpr DemoColour kBronzeDark = demoRgb(0x966428);
constexpr DemoColour kMoon = demoRgb(0xEBEBD7);
constexpr DemoColour kStar = demoRgb(0xE6E6FA);
// The painter's colours: the roof's red, the river's blue, the lamps'
// yellow and the meadow's green.
constexpr DemoColour kDabs[] = {demoRgb(0x964632), demoRgb(0x3C6EAA), demoRgb(0xFFDC6E), demoRgb(0x78AA50)};
constexpr int kDabCount = 4;

// One cel being drawn: its own canvas and the scale from figure units.
struct Cel {
    DemoCanvas canvas;
    double scale;

    explicit Cel(int side) : canvas(side, side), scale(side / kUnits) {}
    int at(double units) const { return static_cast<int>(std::lround(units * scale)); }
    int size(double units) const { return std::max(1, at(units)); }

    void fill(double x, double y, double w, double h, DemoColour c) { canvas.fill(at(x), at(y), size(w), size(h), c); }
    void disc(double x, double y, double r, DemoColour c) { canvas.disc(at(x), at(y), size(r), c); }
    // Clears a round hole (the canvas's discs are opaque).
    void hole(double x, double y, double r) {
        const int cx = at(x), cy = at(y), radius = size(r);
        for (int py = cy - radius; py <= cy + radius; ++py) {
            for (int px = cx - radius; px <= cx + radius; ++px) {
                if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius) canvas.put(px, py, kClear);
            }
        }
    }
    void line(double x0, double y0, double x1, double y1, double thickness, DemoColour c) {
        canvas.line(at(x0), at(y0), at(x1), at(y1), size(thickness), c);
    }
    void triangle(double ax, double ay, double bx, double by, double cx, double cy, DemoColour c) {
        canvas.triangle(at(ax), at(ay), at(bx), at(by), at(cx), at(cy), c);
    }
    // A filled four-cornered shape, corners in order round it.
    void quad(const double (&x)[4], const double (&y)[4], DemoColour c) {
        triangle(x[0], y[0], x[1], y[1], x[2], y[2], c);
        triangle(x[0], y[0], x[2], y[2], x[3], y[3], c);
    }
    // Clears every pixel outside the box (x, y, w, h).
    void clipTo(double x, double y, double w, double h) {
        const int x0 = at(x), y0 = at(y), x1 = at(x + w), y1 = at(y + h);
        for (int py = 0; py < canvas.height; ++py) {
            for (int px = 0; px < canvas.width; ++px) {
                if (px < x0 || px >= x1 || py < y0 || py >= y1) canvas.put(px, py, kClear);
            }
        }
    }
    // Rims the figure: every clear pixel beside a drawn one turns ink, so
    // the figure reads on a tile of any colour.
    void outline() {
        const DemoCanvas drawn = canvas;
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                if (drawn.at(x, y).a != 0) continue;
                const bool beside = (x > 0 && drawn.at(x - 1, y).a != 0) ||
                                    (x + 1 < canvas.width && drawn.at(x + 1, y).a != 0) ||
                                    (y > 0 && drawn.at(x, y - 1).a != 0) ||
                                    (y + 1 < canvas.height && drawn.at(x, y + 1).a != 0);
                if (beside) canvas.put(x, y, kInk);
            }
        }
    }
};

// (x, y) turned by `degrees` round (px, py).
void turn(double& x, double& y, double px, double py, double degrees) {
    const double a = degrees * kPi / 180.0;
    const double dx = x - px;
    const double dy = y - py;
    x = px + dx * std::cos(a) - dy * std::sin(a);
    y = py + dx * std::sin(a) + dy * std::cos(a);
}

// Films: a reel whose three holes turn with it.
void drawReel(Cel& cel, double degrees) {
    cel.disc(24, 24, 19, kReelRim);
    cel.disc(24, 24, 16, kReelFace);
    for (int k = 0; k < 3; ++k) {
        double x = 24, y = 14;
        turn(x, y, 24, 24, degrees + 120.0 * k);
        cel.disc(x, y, 5, kReelHole);
    }
    cel.disc(24, 24, 3, kReelHole);
}

// Films: a strip of film running down, its frames showing the landscape
// at noon and at dusk by turns, the sprocket holes along both edges.
void drawFilmStrip(Cel& cel, double shift) {
    constexpr double kLeft = 16, kWidth = 16, kPitch = 14;
    cel.fill(kLeft, 2, kWidth, 44, kFilm);
    for (int k = -1; k < 4; ++k) {
        const double y = 3 + k * kPitch + shift;
        cel.fill(kLeft + 3, y, 10, 7, k % 2 == 0 ? kFrameSky : kFrameDusk);
        cel.fill(kLeft + 3, y + 7, 10, 5, kFrameMeadow);
        cel.fill(kLeft + 9, y + 4, 2, 4, kLamplight);
        for (int hole = 0; hole < 3; ++hole) {
            cel.fill(kLeft + 0.5, y + hole * 5, 1.5, 2, kSprocket);
            cel.fill(kLeft + kWidth - 2, y + hole * 5, 1.5, 2, kSprocket);
        }
    }
    cel.clipTo(kLeft, 2, kWidth, 44);
}

// Films: a clapperboard whose striped stick stands open `open` degrees.
void drawClapper(Cel& cel, double open) {
    cel.fill(12, 22, 28, 20, kBoard);
    for (int row = 0; row < 3; ++row) cel.fill(16, 27 + row * 5, 16 - row * 4, 2, kChalk);
    constexpr int kStripes = 4;
    for (int k = 0; k < kStripes; ++k) {
        double x[4] = {12.0 + k * 7, 19.0 + k * 7, 19.0 + k * 7, 12.0 + k * 7};
        double y[4] = {14, 14, 20, 20};
        for (int i = 0; i < 4; ++i) turn(x[i], y[i], 12, 20, -open);
        cel.quad(x, y, k % 2 == 0 ? kChalk : kBoard);
    }
}

// Sketches: an easel whose picture of the landscape is filled in up to
// `stage` (0 the sky alone, 5 whole with its lamps lit).
void drawEasel(Cel& cel, int stage) {
    cel.line(24, 6, 14, 46, 3, kWood);
    cel.line(24, 6, 34, 46, 3, kWood);
    cel.line(24, 6, 24, 44, 2, kWood);
    cel.fill(10, 10, 28, 24, kCanvasFace);
    const DemoScenery noon = sceneryAtHour(0, 2);
    cel.fill(12, 12, 24, 10, noon.skyTop);
    if (stage >= 1) cel.fill(12, 19, 24, 3, noon.hills);
    if (stage >= 2) cel.fill(12, 22, 24, 10, noon.meadow);
    if (stage >= 3) cel.fill(12, 27, 24, 3, kFrameSky);
    if (stage >= 4) {
        cel.fill(14, 19, 6, 5, kCanvasFace);
        cel.triangle(13, 19, 21, 19, 17, 15, kDabs[0]);
    }
    if (stage >= 5) {
        for (int k = 0; k < 3; ++k) cel.fill(24 + k * 4, 23, 2, 2, kLamplight);
    }
    cel.fill(8, 34, 32, 2, kWood);  // the ledge the picture stands on
}

// Sketches: a painter's palette with its four colours, and the brush
// dipped into colour `dab`, lifted by `lift` units.
void drawPalette(Cel& cel, int dab, double lift) {
    cel.disc(22, 30, 12, kPaletteWood);
    cel.hole(16, 35, 2.5);  // the thumb's hole
    const double dabX[kDabCount] = {16, 23, 29, 27};
    const double dabY[kDabCount] = {25, 22, 27, 35};
    for (int k = 0; k < kDabCount; ++k) cel.disc(dabX[k], dabY[k], 2.5, kDabs[k]);
    const double tipX = dabX[dab] + 1;
    const double tipY = dabY[dab] - 2 - lift;
    cel.line(tipX + 3, tipY - 5, tipX + 9, tipY - 17, 3, kWood);
    cel.line(tipX, tipY, tipX + 3, tipY - 5, 3, kBrushTip);
    cel.disc(tipX, tipY, 2, kDabs[dab]);
}

// Tune box: a music box with its crank at one of three turns; open, a
// lamp stands in it and notes rise from it.
void drawMusicBox(Cel& cel, int crank, bool open, int rise) {
    if (open) {
        const double lidX[4] = {6, 32, 34, 8};
        const double lidY[4] = {26, 26, 12, 12};
        cel.quad(lidX, lidY, kWood);
        cel.fill(10, 15, 20, 2, kGold);
        cel.fill(18, 20, 2, 7, kIron);
        cel.disc(19, 19, 3, kLamplight);
        for (int k = 0; k < 2; ++k) {
            const double x = 24 + 6 * k;
            const double y = 10 - ((rise + 2 * k) % 3) * 3.0;
            cel.disc(x, y, 2, kLamplight);
            cel.line(x + 2, y, x + 2, y - 6, 1, kLamplight);
        }
    }
    cel.fill(4, 26, 30, 14, kWood);
    cel.fill(4, 26, 30, 2, kGold);
    cel.fill(4, 38, 30, 2, kGold);
    cel.fill(17, 31, 4, 3, kGold);
    // The crank on the box's right side: up, out and down.
    const double endX[3] = {38, 41, 38};
    const double endY[3] = {27, 33, 39};
    cel.line(34, 33, endX[crank], endY[crank], 2, kIron);
    cel.disc(endX[crank], endY[crank], 2, kGold);
}

// Tune box: a note, raised by `lift` and leaning `lean` degrees.
void drawNote(Cel& cel, double lift, double lean, DemoColour colour) {
    double stemX = 27, stemY = 12 - lift;
    turn(stemX, stemY, 22, 34 - lift, lean);
    cel.disc(22, 34 - lift, 6, colour);
    cel.disc(20, 32 - lift, 2, kFlame);  // the head's shine
    cel.line(27, 33 - lift, stemX, stemY, 2, colour);
    cel.line(stemX, stemY, stemX + 6, stemY + 6, 2, colour);
}

// Tune box: two beamed notes, each raised by its own lift.
void drawTwinNotes(Cel& cel, double leftLift, double rightLift) {
    cel.disc(14, 34 - leftLift, 5, kGlow);
    cel.disc(32, 32 - rightLift, 5, kGlow);
    cel.line(18, 33 - leftLift, 18, 12 - leftLift, 2, kGlow);
    cel.line(36, 31 - rightLift, 36, 10 - rightLift, 2, kGlow);
    cel.line(18, 12 - leftLift, 36, 10 - rightLift, 4, kGlow);
    cel.disc(12, 32 - leftLift, 2, kFlame);  // the heads' shine
    cel.disc(30, 30 - rightLift, 2, kFlame);
}

// Endings: the ford's lamp post, its flame `flame` units round; bright,
// it glows about its head.
void drawLamp(Cel& cel, double flame, bool bright) {
    if (bright) cel.disc(24, 12, 11, kGlow);
    cel.fill(22, 14, 4, 30, kIron);
    cel.fill(16, 42, 16, 4, kIron);
    cel.disc(24, 12, 6, kIron);
    cel.disc(24, 12, flame, bright ? kFlame : kLamplight);
}

// Endings: the ford's bell under its beam, swung `swing` degrees; ringing,
// a stroke on either side.
void drawBell(Cel& cel, double swing, bool ringing) {
    cel.fill(13, 6, 22, 4, kWood);
    double x[4] = {21, 27, 33, 15};
    double y[4] = {12, 12, 34, 34};
    for (int i = 0; i < 4; ++i) turn(x[i], y[i], 24, 10, swing);
    cel.quad(x, y, kBronze);
    double crownX = 24, crownY = 14;
    turn(crownX, crownY, 24, 10, swing);
    cel.disc(crownX, crownY, 3, kBronze);
    cel.line(x[3], y[3], x[2], y[2], 3, kBronzeDark);
    double clapperX = 24, clapperY = 38;
    turn(clapperX, clapperY, 24, 10, swing / 2);
    cel.disc(clapperX, clapperY, 3, kBronzeDark);
    if (ringing) {
        cel.line(9, 24, 12, 28, 2, kLamplight);
        cel.line(39, 24, 36, 28, 2, kLamplight);
    }
}

// A four-pointed star of `arm` units.
void drawStar(Cel& cel, double x, double y, double arm) {
    cel.fill(x - arm, y - 0.5, 2 * arm + 1, 1, kStar);
    cel.fill(x - 0.5, y - arm, 1, 2 * arm + 1, kStar);
}

// Endings: the crescent moon with stars above and beside it; `twinkle`
// picks the stars that shine large, and a falling star crosses when
// `falling`.
void drawNightSky(Cel& cel, int twinkle, bool falling) {
    cel.disc(28, 26, 10, kMoon);
    cel.hole(33, 22, 9);
    const double starX[] = {30, 42, 38, 24, 44};
    const double starY[] = {8, 16, 38, 42, 30};
    for (int k = 0; k < 5; ++k) drawStar(cel, starX[k], starY[k], (k + twinkle) % 2 == 0 ? 3 : 1.5);
    if (falling) {
        cel.line(30, 3, 40, 7, 1, kStar);
        drawStar(cel, 41, 7, 2);
    }
}

// The cel `index` of row `row` (0 idle, 1 focused) of gallery character
// `chara`, drawn in a square of `side` pixels.
void drawFigure(Cel& cel, int chara, int row, int index) {
    const bool active = row == 1;
    switch (chara) {
    case kLampPost: drawLamp(cel, active ? 5 + index : 3 + index, active); break;
    case kFilmReel: drawReel(cel, index * (active ? 40.0 : 20.0)); break;
    case kQuarterNote: drawNote(cel, active ? (index == 0 ? 6 : 0) : index * 2, active ? (index == 0 ? -12 : 12) : 0,
                                kLamplight);
        break;
    case kTwinNotes: drawTwinNotes(cel, active ? (index == 0 ? 6 : 0) : index, active ? (index == 0 ? 0 : 6) : index);
        break;
    case kEasel: drawEasel(cel, active ? index : 4 + index); break;  // idle: its lamps lit and out
    case kFilmStrip: drawFilmStrip(cel, index * (active ? 4.5 : 3.0)); break;
    case kPaintPalette: drawPalette(cel, active ? index % kDabCount : 2, active ? (index % 2) * 3.0 : index * 2.0);
        break;
    case kClapper: drawClapper(cel, active ? (index == 0 ? 35 : 0) : 18 + index * 4); break;
    case kSmallNote: drawNote(cel, active || index == 1 ? 5 : 0, active ? (index == 1 ? 14 : -14) : 0, kGlow); break;
    case kBell: drawBell(cel, active ? (index == 0 ? -20 : 20) : (index == 0 ? -3 : 3), active); break;
    case kMusicBox: drawMusicBox(cel, index % 3, active, index); break;
    case kNightSky: drawNightSky(cel, index, active && index == 1); break;
    default: break;
    }
}

}  // namespace

std::vector<uint8_t> figureSheetPng(int chara, int cell, int cels) {
    DemoCanvas sheet(cell * cels, cell * 2);
    for (int row = 0; row < 2; ++row) {
        for (int index = 0; index < cels; ++index) {
            Cel cel(cell);
            drawFigure(cel, chara, row, index);
            cel.outline();
            sheet.paste(cel.canvas, 0, 0, cell, cell, index * cell, row * cell);
        }
    }
    return sheet.png();
}

}  // namespace demogallery
