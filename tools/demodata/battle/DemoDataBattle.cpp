// The battle interface: the list frames' picture in every language folder.
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoInterfacePictures.h"

namespace fs = std::filesystem;

namespace {

// Texels the battle interface frames are cut from: up to the half frame's
// bottom edge at y 322, 136 wide; a window where the wide list frame
// (0, 156, 136 x 68) and the half frame (0, 272, 92 x 50) are cut.
constexpr int kBattleInterfaceWidth = 136;
constexpr int kBattleInterfaceHeight = 322;
constexpr DemoBox kBattleDemoFrames[] = {{0, 156, 136, 68}, {0, 272, 92, 50}};

std::vector<uint8_t> battleInterfacePng() {
    DemoCanvas c(kBattleInterfaceWidth, kBattleInterfaceHeight);
    for (const DemoBox& f : kBattleDemoFrames) drawDemoWindow(c, f.x, f.y, f.w, f.h);
    return c.png();
}

}  // namespace

bool writeBattleDemoData(const fs::path& root, std::string* error) {
    // One picture for every language, encoded once.
    const std::vector<uint8_t> picture = battleInterfacePng();
    return forEachDemoLanguage(root, [error, &picture](const fs::path& localize, int) {
        return writeDemoBytes(localize / "png/battle_interface.png", picture, error);
    });
}
