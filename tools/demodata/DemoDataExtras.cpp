#include <cstdint>
#include <string>
#include <vector>

#include "app/intro/LicenseScene.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoInterfacePictures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCloudSaveLines = 22;

// The manual's texts by line: captions beside the glyphs, the separator
// after a glyph (line 14) and the joiners between two glyphs (15, 16).
constexpr const char* kManualTexts[] = {
    "Controller", "Keyboard", "Decide", "Cancel", "Open the menu", "Dash", "Turn the page",
    "(in lists)", "Skip a scene", "Up", "Left", "Right", "Down", "Mouse", ":", "/", "+",
    "Keyboard keys", "Pause",
};
// Lines of "msg/menu.txt" the manual shows as they are: its button and title.
constexpr int kManualButtonLine = 213;
constexpr int kManualTitleLine = 214;

std::string manualText() {
    std::string text;
    for (const char* line : kManualTexts) text += std::string(line) + "\n";
    return text;
}

// A licence page long enough to scroll.
std::string licenseText(int n) {
    std::string text = "Demo licence " + std::to_string(n + 1) + "\n\n";
    for (int line = 1; line <= 40; ++line) {
        text += "Line " + std::to_string(line) + " of the demo licence text of page " + std::to_string(n + 1) + ".\n";
    }
    return text;
}

// The gallery's banner across the top of the screen: a dark band edged in
// gold with a plate in the middle, where the page's title is written, and a
// lamp at each end of the plate.
constexpr int kBannerWidth = 960;
constexpr int kBannerHeight = 68;
constexpr int kBannerPlateWidth = 440;
constexpr DemoColour kBannerTop{26, 34, 72, 255};
constexpr DemoColour kBannerBottom{12, 16, 40, 255};
constexpr DemoColour kBannerGold{214, 176, 86, 255};
constexpr DemoColour kBannerPlateTop{60, 78, 140, 255};
constexpr DemoColour kBannerPlateBottom{34, 44, 96, 255};

std::vector<uint8_t> galleryBannerPng() {
    DemoCanvas c(kBannerWidth, kBannerHeight);
    c.shade(0, 0, kBannerWidth, kBannerHeight, kBannerTop, kBannerBottom);
    c.fill(0, 3, kBannerWidth, 2, kBannerGold);
    c.fill(0, kBannerHeight - 5, kBannerWidth, 2, kBannerGold);
    const int plateX = (kBannerWidth - kBannerPlateWidth) / 2;
    c.panel(plateX, 9, kBannerPlateWidth, kBannerHeight - 18, kBannerPlateTop, kBannerPlateBottom, kBannerGold, 10);
    for (const int x : {plateX - 24, plateX + kBannerPlateWidth + 24}) {
        c.disc(x, kBannerHeight / 2, 10, kBannerGold);
        c.disc(x, kBannerHeight / 2, 6, {255, 236, 160, 255});
    }
    return c.png();
}

// "Demo <name> line n" for lines 0 to count - 1.
std::string numberedLines(const std::string& name, int count) {
    std::string text;
    for (int line = 0; line < count; ++line) {
        text += "Demo " + name + " line " + std::to_string(line) + "\n";
    }
    return text;
}

}  // namespace

bool writeExtrasDemoData(const fs::path& root, std::string* error) {
    for (int n = 0; n < LicenseScene::kPageCount; ++n) {
        if (!writeDemoText(root / licenseFileName(n), licenseText(n), error)) return false;
    }
    // The manual's glyph sheet (always in the Japanese folder), the cloud
    // column frame's picture (one window where the screen cuts it) and the
    // gallery banner.
    if (!writeDemoBytes(root / "Localize/ja/png/opemanual.png", buttonGlyphSheetPng(), error)) return false;
    if (!writeDemoBytes(root / "Extension/battle_interface.png", windowSheetPng(136, 224, 0, 156, 136, 68), error)) {
        return false;
    }
    if (!writeDemoBytes(root / "Extension/gallery_banner.png", galleryBannerPng(), error)) return false;

    // Every line the cloud-save screen and the manual show.
    return forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        const fs::path msg = localize / "msg";
        return writeDemoText(msg / "cloud_save.txt", numberedLines("cloud_save", kCloudSaveLines), error) &&
               writeDemoText(msg / "opemanual.txt", manualText(), error) &&
               setDemoMessageLines(msg / "menu.txt",
                                   {{kManualButtonLine, "Continue"}, {kManualTitleLine, "Controls"}}, error);
    });
}
