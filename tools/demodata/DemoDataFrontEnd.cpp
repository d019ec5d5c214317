#include <vector>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

struct FrontEndPicture {
    const char* path;
    int width;
    int height;
};
constexpr FrontEndPicture kFrontEndPictures[] = {
    {"tvlogo.png", 256, 128},
    {"Extension/battle_mode.png", 512, 384},
};

// The window picture: at (0, 0) a 48 x 48 frame, an 8-texel light border
// around a clear middle; from x 112 a band of blue fading downwards.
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
                p[0] = 40;
                p[1] = static_cast<uint8_t>(60 + y / 4);
                p[2] = static_cast<uint8_t>(120 + y);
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
          {52, "Time stops while you choose.\\Take your time.", true},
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
          {193, "Time stops while you choose.", false},
          {198, "Smoothed pictures and effects.", false},
          {199, "The pictures as they first were.", false},
          {215, "OK", true}}},
    };
    return kFiles;
}

}  // namespace

bool writeFrontEndDemoData(const fs::path& root, std::string* error) {
    int seed = 40;
    for (const FrontEndPicture& picture : kFrontEndPictures) {
        if (!writeDemoBytes(root / picture.path, placeholderPng(picture.width, picture.height, ++seed), error))
            return false;
    }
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
