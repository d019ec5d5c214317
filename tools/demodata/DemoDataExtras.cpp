#include <cstdint>
#include <string>
#include <vector>

#include "app/intro/LicenseScene.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoInterfacePictures.h"
#include "tools/demodata/DemoLicencePages.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCloudSaveLines = 22;

// The licence texts are read from the installed system.
constexpr const char* kSystemRoot = "/";
// The title's settings and the licence scene read the same pages.
static_assert(LicenseScene::kPageCount == nsMenu::MenuNodeConfigSteam::kLicenceCount);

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
    // The licence texts of the program's parts, as this system's packages
    // install them.
    if (!writeDemoLicencePages(root, kSystemRoot, demoLicenceSources(), LicenseScene::kPageCount, error)) return false;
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
