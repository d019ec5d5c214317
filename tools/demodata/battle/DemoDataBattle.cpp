// The battle interface: the list frames' picture in every language folder.
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

// Texels the battle interface frames are cut from: up to the half frame's
// bottom edge at y 322, 136 wide.
constexpr int kBattleInterfaceWidth = 136;
constexpr int kBattleInterfaceHeight = 322;
constexpr int kBattleInterfaceSeed = 44;

}  // namespace

bool writeBattleDemoData(const fs::path& root, std::string* error) {
    return forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        return writeDemoBytes(localize / "png/battle_interface.png",
                              placeholderPng(kBattleInterfaceWidth, kBattleInterfaceHeight, kBattleInterfaceSeed), error);
    });
}
