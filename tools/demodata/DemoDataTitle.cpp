#include <cmath>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

constexpr double kTitlePi = 3.14159265358979323846;

// The pendulum clock hanging from above the screen: rod, face and hands.
// The title hangs the picture by its top middle 240 pixels (120 of its art
// units, two pixels each) above the top of the band it lays the title out
// in, so that only its rows from 240 down show, and the game's name begins
// at row 374 (67 art units below the band's top). The face lies between
// the two, whole and clear of the name, at every window shape.
constexpr int kClockWidth = 128;
constexpr int kClockHeight = 364;   // the face and a margin below it
constexpr int kClockCentreX = kClockWidth / 2;
constexpr int kClockCentreY = 307;   // rows 257-357: the face
constexpr int kClockRadius = 50;
constexpr int kClockRimWidth = 6;
constexpr int kClockRodHalfWidth = 4;
constexpr int kClockHourDotRadius = 39;  // from the centre to the hour dots
constexpr int kClockHourDotSize = 3;
constexpr int kClockPivotRadius = 4;
constexpr DemoColour kClockRod{200, 170, 90, 255};
constexpr DemoColour kClockFace{40, 40, 70, 255};
constexpr DemoColour kClockRim{220, 190, 110, 255};
constexpr DemoColour kClockHourDots{240, 230, 200, 255};
constexpr DemoColour kClockHands{60, 40, 40, 255};
// The hands at ten to two: their tips from the centre, and their widths.
constexpr int kClockHourTip[2] = {-20, -17};
constexpr int kClockMinuteTip[2] = {22, -28};
constexpr int kClockHourHandWidth = 4;
constexpr int kClockMinuteHandWidth = 3;

DemoCanvas clockPicture() {
    DemoCanvas c(kClockWidth, kClockHeight);
    c.fill(kClockCentreX - kClockRodHalfWidth, 0, 2 * kClockRodHalfWidth, kClockCentreY - kClockRadius + kClockRimWidth,
           kClockRod);
    c.disc(kClockCentreX, kClockCentreY, kClockRadius, kClockFace);
    c.disc(kClockCentreX, kClockCentreY, kClockRadius, kClockRadius - kClockRimWidth, kClockRim.r, kClockRim.g,
           kClockRim.b);
    for (int k = 0; k < 12; ++k) {
        const double a = k * kTitlePi / 6.0;
        c.disc(kClockCentreX + static_cast<int>(kClockHourDotRadius * std::sin(a)),
               kClockCentreY - static_cast<int>(kClockHourDotRadius * std::cos(a)), kClockHourDotSize, kClockHourDots);
    }
    c.line(kClockCentreX, kClockCentreY, kClockCentreX + kClockHourTip[0], kClockCentreY + kClockHourTip[1],
           kClockHourHandWidth, kClockHands);
    c.line(kClockCentreX, kClockCentreY, kClockCentreX + kClockMinuteTip[0], kClockCentreY + kClockMinuteTip[1],
           kClockMinuteHandWidth, kClockHands);
    c.disc(kClockCentreX, kClockCentreY, kClockPivotRadius, kClockHands);
    return c;
}

// The logo sheet, in pixels at twice the points where the title cuts its
// pieces: the big first piece is a lantern on a hook (it swings in on its
// arc), the five small pieces are the five lamps of the ford (they slide in
// side by side), the strip band is the game's name, MERIDIAN (it waves in),
// and the two last pieces are the lantern's halo (it lies over the lantern's
// foot) and a spark after the name.
constexpr DemoColour kLogoIron{70, 62, 80, 255};
constexpr DemoColour kLogoBrass{214, 170, 80, 255};
constexpr DemoColour kLogoFlame{255, 236, 150, 255};
constexpr DemoColour kLogoGlow{250, 180, 70, 255};
constexpr DemoColour kLogoName{250, 226, 140, 255};
constexpr DemoColour kLogoNameShade{120, 70, 30, 255};

void drawLantern(DemoCanvas& c, int cx, int top, int height) {
    c.line(cx, top, cx, top + height / 5, 4, kLogoIron);  // the hook's chain
    const int bodyTop = top + height / 5;
    const int bodyHeight = height / 2;
    c.fill(cx - height / 6, bodyTop, height / 3, 8, kLogoBrass);  // the cap
    c.fill(cx - height / 8, bodyTop + 8, height / 4, bodyHeight, kLogoIron);
    c.fill(cx - height / 8 + 5, bodyTop + 13, height / 4 - 10, bodyHeight - 10, kLogoGlow);
    c.disc(cx, bodyTop + 8 + bodyHeight / 2, height / 14, kLogoFlame);
    c.fill(cx - height / 6, bodyTop + 8 + bodyHeight, height / 3, 8, kLogoBrass);  // the base
}

DemoCanvas logoPicture() {
    DemoCanvas c(416, 240);
    drawLantern(c, 54, 0, 176);
    const int lamps[5][2] = {{112, 36}, {150, 34}, {186, 44}, {232, 38}, {270, 44}};
    for (const auto& l : lamps) {
        const int cx = l[0] + l[1] / 2;
        c.disc(cx, 14, 11, kLogoGlow);
        c.disc(cx, 14, 6, kLogoFlame);
        c.fill(cx - 2, 26, 4, 18, kLogoIron);
    }
    c.centredText(3, 183, 416, 60, "MERIDIAN", 7, kLogoNameShade);
    c.centredText(0, 180, 416, 60, "MERIDIAN", 7, kLogoName);
    c.disc(148, 90, 34, 30, kLogoGlow.r, kLogoGlow.g, kLogoGlow.b);
    c.disc(329, 11, 8, kLogoGlow);
    c.disc(329, 11, 4, kLogoFlame);
    return c;
}

// A colourful swirl source for the warp: bands and rings.
DemoCanvas warpPicture() {
    DemoCanvas c(256, 224);
    for (int y = 0; y < 224; ++y) {
        for (int x = 0; x < 256; ++x) {
            const int ring = static_cast<int>(std::hypot(x - 128, y - 112)) / 12;
            c.put(x, y, static_cast<uint8_t>(ring % 2 == 0 ? 255 : 90), static_cast<uint8_t>((x * 3) & 0xFF),
                  static_cast<uint8_t>((y * 5) & 0xFF));
        }
    }
    return c;
}

// The dial: a ring with seven marks.
DemoCanvas dialPicture() {
    DemoCanvas c(160, 176);
    c.disc(80, 88, 70, 60, 210, 210, 230);
    for (int k = 0; k < 7; ++k) {
        const double a = (k - 1) * -36.0 * kTitlePi / 180.0;
        c.disc(80 + static_cast<int>(65 * std::sin(a)), 88 - static_cast<int>(65 * std::cos(a)), 5, 0, 250, 200, 80);
    }
    return c;
}

// Half a circle of sine magnitudes, 0-255.
std::vector<uint8_t> titleSineTable() {
    std::vector<uint8_t> table(512);
    for (int k = 0; k < 512; ++k) table[k] = static_cast<uint8_t>(std::lround(255.0 * std::sin(k * kTitlePi / 512.0)));
    return table;
}

// Message lines the title menu and the era select read, by slot.
struct DemoLine {
    int slot;
    int line;
    const char* text;
};
const DemoLine kLines[] = {
    {65, 0, "0,New Game"},
    {65, 1, "1,Load Game"},
    {65, 2, "2,New Game+"},
    {65, 3, "3,Continue"},
    {65, 4, "4,Demo data made by this program\\Press a button to choose"},
    {65, 6, "6,Gallery"},
    {65, 17, "17,Yes"},
    {65, 18, "18,No"},
    {65, 58, "58,Press any button"},
    // The keyboard player's wordings of the start line and the footer.
    {65, 200, "200,Press any key"},
    {65, 202, "202,Demo data made by this program\\Press a key to choose"},
    {35, 36, "36,Settings"},
    {58, 4, "Quit"},
    {58, 5, "Quit the demo?"},
    {35, 161, "Year 6000"},
    {35, 162, "Year 5000"},
    {35, 163, "Year 4000"},
    {35, 164, "Year 3000"},
    {35, 165, "Year 1000"},
    {35, 166, "Year 2000"},
    {35, 167, "Sixth Era"},
    {35, 168, "Fifth Era"},
    {35, 169, "Fourth Era"},
    {35, 170, "Third Era"},
    {35, 171, "Second Era"},
    {35, 172, "First Era"},
    {35, 173, "Endless Era"},
};

}  // namespace

bool writeTitleDemoData(const fs::path& root, std::string* error) {
    const std::pair<const char*, DemoCanvas> pictures[] = {
        {"titleclock.png", clockPicture()},
        {"titlelogo.png", logoPicture()},
        {"Game/common/bg_warp_00.png", warpPicture()},
        {"Game/common/obj_warp_00.png", dialPicture()},
    };
    for (const auto& [path, canvas] : pictures) {
        if (!writeDemoBytes(root / path, canvas.png(), error)) return false;
    }
    if (!writeDemoBytes(root / "Game/common/sinTable.dat", titleSineTable(), error)) return false;

    return forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        for (int slot : {35, 58, 65}) {
            std::vector<std::pair<size_t, std::string>> lines;
            for (const DemoLine& entry : kLines) {
                if (entry.slot == slot) lines.emplace_back(static_cast<size_t>(entry.line), entry.text);
            }
            if (!setDemoMessageLines(localize / MsgData::fileNameOfSlot(slot), lines, error)) return false;
        }
        return true;
    });
}
