#include <vector>

#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoInterfacePictures.h"

namespace fs = std::filesystem;

namespace {

// "tvlogo.png": the maker's logo shown over white, a lamp and the name on
// a deep blue plate.
constexpr int kFrontEndLogoWidth = 256;
constexpr int kFrontEndLogoHeight = 128;
constexpr DemoColour kFrontEndLampGlow{250, 190, 90, 255};
constexpr DemoColour kFrontEndLamp{255, 236, 160, 255};

std::vector<uint8_t> makerLogoPng() {
    DemoCanvas c(kFrontEndLogoWidth, kFrontEndLogoHeight);
    drawDemoWindow(c, 4, 14, 248, 100);
    c.disc(40, 56, 18, kFrontEndLampGlow);
    c.disc(40, 56, 11, kFrontEndLamp);
    c.fill(37, 74, 6, 24, kDemoInk);
    c.text(70, 44, "MERIDIAN", 3, kDemoInk);
    c.text(70, 78, "DEMO", 2, kDemoFocus);
    return c.png();
}

// "Extension/battle_mode.png": each mode page's two choice buttons (824 x
// 238 texels) are cut in a left and a right piece, and its title band (374
// x 72) in two halves that overlap by two texels. The right button piece
// reaches row 476, so the sheet is as tall as that.
constexpr int kModeSheetWidth = 512;
constexpr int kModeSheetHeight = 476;
constexpr int kModeButtonWidth = 824;
constexpr int kModeButtonHeight = 238;
constexpr int kModeButtonLeftWidth = 512;
constexpr int kModeButtonRightX = 200;  // where the right piece sits in the sheet
constexpr int kModeTitleWidth = 374;
constexpr int kModeTitleHalf = 188;
constexpr int kModeTitleHeight = 72;

std::vector<uint8_t> modeSelectPng() {
    DemoCanvas button(kModeButtonWidth, kModeButtonHeight);
    drawDemoWindow(button, 0, 0, kModeButtonWidth, kModeButtonHeight);
    DemoCanvas title(kModeTitleWidth, kModeTitleHeight);
    drawDemoFocusWindow(title, 0, 0, kModeTitleWidth, kModeTitleHeight);

    DemoCanvas c(kModeSheetWidth, kModeSheetHeight);
    c.paste(button, 0, 0, kModeButtonLeftWidth, kModeButtonHeight, 0, 0);
    c.paste(button, kModeButtonLeftWidth, 0, kModeButtonWidth - kModeButtonLeftWidth, kModeButtonHeight,
            kModeButtonRightX, kModeButtonHeight);
    c.paste(title, 0, 0, kModeTitleHalf, kModeTitleHeight, 0, kModeButtonHeight);
    c.paste(title, kModeTitleWidth - kModeTitleHalf, 0, kModeTitleHalf, kModeTitleHeight, 0,
            kModeButtonHeight + kModeTitleHeight);
    return c.png();
}

// The band's blue at its top; at its bottom it has faded into the window
// body's slate (the colour the framed windows fill their body with), so
// that a text across the two shows no seam.
constexpr uint8_t kBandTop[3] = {40, 70, 150};
constexpr uint8_t kBodySlate[3] = {57, 65, 74};

// The window picture: at (0, 0) a 48 x 48 frame, an 8-texel light border
// around a clear middle; from x 112 a band of blue fading downwards into
// the body's slate.
std::vector<uint8_t> windowPicturePng() {
    constexpr int kWidth = 144;
    constexpr int kHeight = 128;
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            if (x < 48 && y < 48) {
                const bool border = x < 8 || y < 8 || x >= 40 || y >= 40;
                if (border) {
                    p[0] = 200;
                    p[1] = 210;
                    p[2] = 230;
                    p[3] = 255;
                }
            } else if (x >= 112) {
                for (int c = 0; c < 3; ++c) {
                    p[c] = static_cast<uint8_t>(kBandTop[c] + (kBodySlate[c] - kBandTop[c]) * y / (kHeight - 1));
                }
                p[3] = 255;
            }
        }
    }
    return encodeRgbaPng(kWidth, kHeight, rgba);
}

// Message lines the front-end scenes read. A line read as a text
// (the part after the first comma) carries its number in front.
struct Line {
    int number;
    const char* text;
    bool numbered;
};
struct MessageFile {
    const char* name;
    std::vector<Line> lines;
};

const std::vector<MessageFile>& frontEndMessages() {
    static const std::vector<MessageFile> kFiles = {
        {"msg/resolution.txt",
         {{0, "Window size", false},
          {1, "The new window size is used from the next start.\\The game ends now.", false},
          {2, "Automatic", false},
          {3, "%d x %d (%d:%d)", false}}},
        {"msg/start.txt",
         {{48, "Battle mode", true},
          {49, "Active", true},
          {50, "Wait", true},
          {51, "Enemies act while you choose.\\Quick thinking wins.", true},
          {52, "Time stops while you pick\\a technique or an item.", true},
          {80, "Enhanced graphics", true},
          {81, "Original graphics", true},
          {82, "Smoothed pictures and effects.", true},
          {83, "The pictures as they first were.", true},
          {84, "Menus in the classic look.", true},
          {85, "A new menu look made for this release.", true}}},
        {"msg/system.txt", {{26, "Interface", true}, {28, "Standard", true}, {29, "Classic", true}}},
        {"msg/small.txt",
         {{5, "Active", true},
          {6, "Wait", true},
          {49, "Graphics", true},
          {50, "Original", true},
          {51, "Enhanced", true}}},
        {"msg/menu.txt",
         {{32, "Game mode", false},
          {90, "Battle mode", false},
          {192, "Enemies act while you choose.", false},
          {193, "Time stops while you pick a technique or an item.", false},
          {198, "Smoothed pictures and effects.", false},
          {199, "The pictures as they first were.", false},
          {215, "OK", true}}},
    };
    return kFiles;
}

}  // namespace

bool writeFrontEndDemoData(const fs::path& root, std::string* error) {
    if (!writeDemoBytes(root / "tvlogo.png", makerLogoPng(), error)) return false;
    if (!writeDemoBytes(root / "Extension/battle_mode.png", modeSelectPng(), error)) return false;
    if (!writeDemoBytes(root / "Game/common/window_01.png", windowPicturePng(), error)) return false;
    return forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        for (const MessageFile& file : frontEndMessages()) {
            std::vector<std::pair<size_t, std::string>> lines;
            for (const Line& line : file.lines) {
                lines.emplace_back(static_cast<size_t>(line.number),
                                   line.numbered ? std::to_string(line.number) + "," + line.text : line.text);
            }
            if (!setDemoMessageLines(localize / file.name, lines, error)) return false;
        }
        return true;
    });
}
