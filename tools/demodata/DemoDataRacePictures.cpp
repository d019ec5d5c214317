// The race's pictures in the demo data: Cinder Ford's river as the course
// the ground is sampled from (the racing water between its two banks, lanes
// of floats, ripples that show the speed), the start line's chequer, the
// three backdrop strips (sky, far hills, the far shore's trees), the two
// boats seen from behind (Pell in pale blue, the ferryman in red) and the
// display's parts and words.
#include <cmath>
#include <string>
#include <vector>

#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEventCharacter.h"
#include "tools/demodata/DemoRace.h"
#include "tools/demodata/field/DemoPeople.h"

namespace fs = std::filesystem;

namespace {

constexpr double kRpTwoPi = 6.283185307179586;

// The course: the river runs along the picture's width and wraps round; the
// racing water is the rows where the start and finish line's strip is
// painted (176 to 327), with a few rows of water beside it, so that a boat
// in the outermost lane still floats; the banks lie above and below, and
// the meadows beyond them fill the rest of the rows round the wrap.
constexpr int kRpWaterTop = 156;
constexpr int kRpWaterBottom = 348;
constexpr int kRpLaneRows[] = {214, 252, 290};  // the rows of floats between the lanes
constexpr DemoColour kRpWater{46, 104, 170, 255};
constexpr DemoColour kRpWaterLight{86, 146, 206, 255};
constexpr DemoColour kRpWaterDeep{30, 78, 140, 255};
constexpr DemoColour kRpFloatRed{220, 50, 40, 255};
constexpr DemoColour kRpFloatWhite{240, 240, 240, 255};
constexpr DemoColour kRpSand{200, 178, 120, 255};
constexpr DemoColour kRpGrass{70, 140, 66, 255};
constexpr DemoColour kRpGrassDark{52, 116, 52, 255};
constexpr DemoColour kRpReed{120, 150, 60, 255};
constexpr DemoColour kRpLampPost{90, 80, 90, 255};
constexpr DemoColour kRpLampFlame{255, 220, 120, 255};

DemoColour riverAt(int x, int y) {
    if (y >= kRpWaterTop && y < kRpWaterBottom) {
        for (int lane : kRpLaneRows) {
            if (y >= lane - 2 && y < lane + 2 && (x % 32) < 6) return (x / 32) % 2 == 0 ? kRpFloatRed : kRpFloatWhite;
        }
        // Ripples: light crests across the current, every few pixels.
        const double wave = std::sin((x + 3.0 * std::sin(y * kRpTwoPi / 23.0)) * kRpTwoPi / 12.0);
        if (wave > 0.8) return kRpWaterLight;
        if (wave < -0.85) return kRpWaterDeep;
        return kRpWater;
    }
    const int fromWater = y < kRpWaterTop ? kRpWaterTop - y : y - kRpWaterBottom + 1;
    if (fromWater <= 10) return ((x / 3 + y) % 7) == 0 ? kRpReed : kRpSand;
    // Lamp posts along the near and far bank, one every 128 pixels.
    if (fromWater > 14 && fromWater <= 22 && (x % 128) >= 60 && (x % 128) < 68) {
        return fromWater <= 16 ? kRpLampFlame : kRpLampPost;
    }
    return ((x / 8 + y / 8) & 1) != 0 ? kRpGrass : kRpGrassDark;
}

DemoCanvas coursePicture() {
    DemoCanvas c(demorace::kCourseWidth, demorace::kCourseHeight);
    for (int y = 0; y < demorace::kCourseHeight; ++y) {
        for (int x = 0; x < demorace::kCourseWidth; ++x) c.put(x, y, riverAt(x, y));
    }
    return c;
}

// The start line's 8 x 8 chequer.
DemoCanvas chequerPicture() {
    DemoCanvas c(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            c.put(x, y, ((x / 2 + y / 2) & 1) != 0 ? DemoColour{250, 250, 250, 255} : DemoColour{20, 20, 20, 255});
        }
    }
    return c;
}

// Backdrops, 256 points wide at two pixels a point: far hills (0), sky
// with clouds (1), the far shore's trees (2).
constexpr int kRpBackdropWidth = 512;
constexpr int kRpBackdropHeight = 64;
// The sky hangs from the picture's top and the hills' strip 24 lines above
// the horizon's line, which the view keys take down to line 89 at the
// farthest: the sky reaches down to the hills' top in every view, so that
// no line of the picture's dark background shows between them.
constexpr int kRpFarthestHorizonLine = 89;
constexpr int kRpHillsAboveHorizon = 24;
constexpr int kRpSkyHeight = 2 * (kRpFarthestHorizonLine - kRpHillsAboveHorizon);
constexpr DemoColour kRpSky{150, 190, 230, 255};

DemoCanvas farHills() {
    DemoCanvas c(kRpBackdropWidth, kRpBackdropHeight);
    c.fill(0, 0, kRpBackdropWidth, kRpBackdropHeight, kRpSky);
    for (int x = 0; x < kRpBackdropWidth; ++x) {
        const int top = static_cast<int>(kRpBackdropHeight / 2.0 + 12.0 * std::sin(x * kRpTwoPi / 128.0));
        c.fill(x, top, 1, kRpBackdropHeight - top, {90, 110, 150, 255});
    }
    return c;
}

// The clouds float low in the sky, clear of the display's words and
// numbers, which the race writes over the sky's top 36 lines.
constexpr int kRpCloudMiddle = 92;  // pixels from the sky's top (46 lines)
constexpr int kRpCloudRise = 6;     // the middle puff stands higher
constexpr int kRpCloudRadius = 12;
constexpr DemoColour kRpCloud{245, 245, 250, 255};

DemoCanvas skyWithClouds() {
    DemoCanvas c(kRpBackdropWidth, kRpSkyHeight);
    c.shade(0, 0, kRpBackdropWidth, kRpSkyHeight, {110, 160, 230, 255}, kRpSky, 4);
    for (int k = 0; k < 4; ++k) {
        const int cx = 60 + 128 * k;
        for (int d = -2; d <= 2; ++d) {
            c.disc(cx + 14 * d, kRpCloudMiddle - (d == 0 ? kRpCloudRise : 0), kRpCloudRadius, kRpCloud);
        }
    }
    return c;
}

DemoCanvas farShore() {
    DemoCanvas c(kRpBackdropWidth, kRpBackdropHeight);
    for (int k = 0; k < kRpBackdropWidth / 32; ++k) {
        const int cx = 16 + 32 * k;
        c.fill(cx - 2, 40, 4, 16, {90, 70, 50, 255});
        c.disc(cx, 34, 12 + (k % 3) * 2, {50, 110, 60, 255});
    }
    c.fill(0, 52, kRpBackdropWidth, 12, {60, 120, 60, 255});
    return c;
}

// The boats from behind, 32 x 24 console pixels: the hull, the rower and
// the two oars, dipped or raised by the cel so that the boat rows as it
// changes. The player's rower is Pell from behind (brown hair) in a pale
// blue coat, his hull trimmed in white: the blue boat, lighter than any of
// the river's blues so that it stands out from the water; the ferryman
// wears red in a plain brown hull. The race places a racer by its box's
// left edge, and the character's draw adds the screen's left margin (64
// console pixels) to that place, which the race's screen x already counts:
// the cels' origin lies that far right of their picture, so that a boat is
// drawn where the race puts it on the river.
constexpr int kRpBoatWidth = 32;
constexpr int kRpBoatHeight = 32;
constexpr int kRpBoatOriginX = 64;
constexpr DemoColour kRpHull{150, 100, 50, 255};
constexpr DemoColour kRpHullRim{70, 45, 25, 255};
constexpr DemoColour kRpPlayerTrim{240, 244, 250, 255};
constexpr DemoColour kRpOar{200, 170, 110, 255};
// Pell rows in his own colours (DemoPeople.h), the ferryman in the red he
// wears on the ford's bank.
constexpr DemoColour kRpPlayerCoat = demoRgb(demofield::kPellColours.tunic);
constexpr DemoColour kRpPlayerHair = demoRgb(demofield::kPellColours.hair);
constexpr DemoColour kRpPlayerSkin = demoRgb(demofield::kPellColours.skin);
constexpr DemoColour kRpRivalCoat = demoRgb(demofield::kFerrymanRed);
constexpr DemoColour kRpRivalSkin{240, 200, 160, 255};

struct RpRower {
    DemoColour coat;
    DemoColour head;  // the back of the head: hair, or bare skin
    DemoColour hands;
    DemoColour rim;   // the hull's gunwale
};
constexpr RpRower kRpPlayerRower{kRpPlayerCoat, kRpPlayerHair, kRpPlayerSkin, kRpPlayerTrim};
constexpr RpRower kRpRivalRower{kRpRivalCoat, kRpRivalSkin, kRpRivalSkin, kRpHullRim};

DemoEventCel boatCel(const RpRower& rower, int cel) {
    DemoEventCel b{DemoCanvas(kRpBoatWidth, kRpBoatHeight), kRpBoatOriginX, 0};
    DemoCanvas& c = b.picture;
    c.triangle(2, 14, 29, 14, 16, 23, kRpHull);
    c.fill(2, 13, 28, 3, rower.rim);
    c.fill(11, 6, 10, 8, rower.coat);
    c.disc(16, 4, 3, rower.head);
    const int dip = cel % 2 == 0 ? 4 : 0;
    c.line(11, 9, 1, 16 + dip, 2, kRpOar);
    c.line(20, 9, 30, 16 + dip, 2, kRpOar);
    c.fill(9, 9, 2, 2, rower.hands);
    c.fill(21, 9, 2, 2, rower.hands);
    return b;
}

std::vector<DemoEventCel> boatCels(const RpRower& rower, int count) {
    std::vector<DemoEventCel> cels;
    for (int k = 0; k < count; ++k) cels.push_back(boatCel(rower, k));
    return cels;
}

// The display's parts: markers (cel 6 the player, 7 the rival), the boost
// icon (cel 10) and the digits (cels 18 to 27); the boost frame and the
// flashing icon are cut from the page's top at (104, 0, 24, 16) and
// (80, 8, 8, 8).
constexpr int kRpPartsCels = 28;
constexpr int kRpPlayerMarkerCel = 6;
constexpr int kRpRivalMarkerCel = 7;
constexpr int kRpBoostCel = 10;
constexpr int kRpFirstDigitCel = 18;
constexpr DemoColour kRpBoost{255, 210, 60, 255};
constexpr DemoColour kRpDigit{250, 250, 250, 255};

// A course-map marker: a disc in the boat's colour inside a dark ring, so
// that it shows on the water and the banks (the classic look draws the map
// at the picture's bottom) and on the sky (the standard look's top).
constexpr int kRpMarkerRadius = 4;
constexpr DemoColour kRpMarkerRing{20, 24, 44, 255};

void drawMarker(DemoCanvas& c, DemoColour fill) {
    c.disc(kRpMarkerRadius, kRpMarkerRadius, kRpMarkerRadius, kRpMarkerRing);
    c.disc(kRpMarkerRadius, kRpMarkerRadius, kRpMarkerRadius - 1, fill);
}

std::vector<DemoEventCel> partsCels() {
    std::vector<DemoEventCel> cels;
    for (int k = 0; k < kRpPartsCels; ++k) {
        DemoEventCel cel{DemoCanvas(16, 16), 0, 0};
        if (k == kRpPlayerMarkerCel) drawMarker(cel.picture, kRpPlayerCoat);
        if (k == kRpRivalMarkerCel) drawMarker(cel.picture, kRpRivalCoat);
        if (k == kRpBoostCel) cel.picture.triangle(0, 7, 7, 7, 4, 0, kRpBoost);
        if (k >= kRpFirstDigitCel && k < kRpFirstDigitCel + 10) {
            cel.picture.text(0, 0, std::string(1, static_cast<char>('0' + k - kRpFirstDigitCel)), 1, kRpDigit);
        }
        cels.push_back(std::move(cel));
    }
    return cels;
}

DemoCanvas partsPageTop() {
    DemoCanvas top(128, 16);
    top.fill(104, 0, 24, 16, {40, 40, 60, 255});
    top.fill(105, 1, 22, 14, {200, 200, 220, 255});
    top.fill(106, 2, 20, 12, {40, 40, 60, 255});
    top.triangle(80, 15, 87, 15, 84, 8, {255, 255, 255, 255});
    return top;
}

// The display's own pictures, one a cel: the course map's two ends (cel 0
// the lamps at the finish, at its left, where the markers arrive; cel 1 the
// start post at its right, where they set out) and the units beside the
// numbers (cel 12 the metres to go, cel 13 a clock for the time in the
// lead). The map's ends stand with the markers, which the classic look
// draws at the bottom of the picture; the numbers and units stay at the top.
constexpr int kRpLabelCels = 14;
constexpr int kRpFinishCel = 0;
constexpr int kRpStartCel = 1;
constexpr int kRpMetresCel = 12;
constexpr int kRpClockCel = 13;
constexpr int kRpLamps = 5;
constexpr int kRpLampStep = 8;  // the five lamps fill the 40 pixels up to the markers' last place
constexpr DemoColour kRpLabelInk{250, 240, 200, 255};
// The start post's flag, a chequer in colours of its own (not the start
// line's on the water).
constexpr DemoColour kRpFlagDark{50, 40, 40, 255};
constexpr DemoColour kRpFlagLight{235, 235, 225, 255};

DemoCanvas finishLamps() {
    DemoCanvas c(kRpLamps * kRpLampStep, 16);
    for (int k = 0; k < kRpLamps; ++k) {
        const int x = k * kRpLampStep + 3;
        c.fill(x, 5, 2, 9, kRpLampPost);
        c.disc(x + 1, 3, 2, kRpLampFlame);
    }
    return c;
}

DemoCanvas startPost() {
    DemoCanvas c(12, 16);
    c.fill(0, 0, 2, 15, kRpLampPost);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) c.put(2 + x, y, ((x / 2 + y / 2) & 1) != 0 ? kRpFlagLight : kRpFlagDark);
    }
    return c;
}

DemoCanvas clockGlyph() {
    DemoCanvas c(8, 8);
    c.disc(3, 3, 3, kRpLabelInk);
    c.disc(3, 3, 2, {40, 60, 90, 255});
    c.line(3, 3, 3, 1, 1, kRpLabelInk);
    c.line(3, 3, 5, 3, 1, kRpLabelInk);
    return c;
}

std::vector<DemoEventCel> labelCels() {
    std::vector<DemoEventCel> cels;
    for (int k = 0; k < kRpLabelCels; ++k) {
        DemoEventCel cel{DemoCanvas(8, 8), 0, 0};
        if (k == kRpFinishCel) cel.picture = finishLamps();
        if (k == kRpStartCel) cel.picture = startPost();
        if (k == kRpMetresCel) cel.picture.text(0, 0, "M", 1, kRpLabelInk);
        if (k == kRpClockCel) cel.picture = clockGlyph();
        cels.push_back(std::move(cel));
    }
    return cels;
}

}  // namespace

namespace demorace {

bool writeRacePictures(const fs::path& root, std::string* error) {
    const fs::path race = root / "Game/special/race";
    if (!writeDemoBytes(race / "scr2.png", coursePicture().png(), error) ||
        !writeDemoBytes(race / "course.png", chequerPicture().png(), error) ||
        !writeDemoBytes(race / "race_bg0.png", farHills().png(), error) ||
        !writeDemoBytes(race / "race_bg1.png", skyWithClouds().png(), error) ||
        !writeDemoBytes(race / "race_bg2.png", farShore().png(), error)) {
        return false;
    }
    const DemoCanvas top = partsPageTop();
    // The boats are drawn scaled (nearer, larger): each cel is one part.
    if (!writeDemoEventCharacter(race / "race_p", boatCels(kRpPlayerRower, kPlayerCels), error, nullptr, kRpBoatWidth) ||
        !writeDemoEventCharacter(race / "race_e", boatCels(kRpRivalRower, kRivalCels), error, nullptr, kRpBoatWidth) ||
        !writeDemoEventCharacter(race / "race_o", partsCels(), error, &top)) {
        return false;
    }
    return writeDemoLocalizedEventCharacter(root, "race_o", labelCels(), error);
}

}  // namespace demorace
