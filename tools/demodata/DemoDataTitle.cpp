#include <cmath>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

constexpr double kTitlePi = 3.14159265358979323846;

// The pendulum clock hanging from above the screen: rod, bob and face.
DemoCanvas clockPicture() {
    DemoCanvas c(240, 400);
    for (int y = 0; y < 250; ++y) {
        for (int x = 116; x < 124; ++x) c.put(x, y, 200, 170, 90);
    }
    c.disc(120, 300, 90, 0, 40, 40, 70);
    c.disc(120, 300, 90, 80, 220, 190, 110);
    for (int k = 0; k < 12; ++k) {
        const double a = k * kTitlePi / 6.0;
        c.disc(120 + static_cast<int>(70 * std::sin(a)), 300 - static_cast<int>(70 * std::cos(a)), 5, 0, 240, 230, 200);
    }
    return c;
}

// The logo sheet: the first letter, five letters, the second word's strip
// band and its two extra pieces, at their places in points x 2.
DemoCanvas logoPicture() {
    DemoCanvas c(416, 240);
    c.box(0, 0, 108, 176, 60, 140, 230);
    const int letters[5][2] = {{112, 36}, {150, 34}, {186, 44}, {232, 38}, {270, 44}};
    for (const auto& l : letters) c.box(l[0], 0, l[1], 44, 60, 140, 230);
    for (int x = 0; x < 416; ++x) {
        for (int y = 180; y < 240; ++y) {
            const bool ink = ((x / 24) % 2 == 0) || y < 190 || y >= 230;
            if (ink) c.put(x, y, 230, 200, 80);
        }
    }
    c.box(112, 54, 72, 72, 230, 120, 60);
    c.box(320, 2, 18, 18, 255, 255, 255);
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
    {65, 4, "4,Demo data made by this program\\Press a key to choose"},
    {65, 6, "6,Gallery"},
    {65, 17, "17,Yes"},
    {65, 18, "18,No"},
    {65, 58, "58,Press any button"},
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
