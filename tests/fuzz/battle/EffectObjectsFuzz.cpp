// The battle's effect objects on any bytes: the eight palette bitmaps of the
// effect sprite and two effect sheets come from the input
// (tests/support/FuzzFileSet.h) after one byte that picks a sprite palette
// slot. The battle screen loads the bitmaps, each sheet in turn and a
// missing one, and puts the effect's colours into a slot and back. Every
// part of a sheet it keeps lies inside the sheet's bytes, the palette
// bitmaps are the ones found, and objects past the effect slots have no
// sprite.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/screen/BattleScreen.h"
#include "battle/screen/EffectObj.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "tests/support/FuzzFileSet.h"

namespace {

std::vector<std::string> effectFiles() {
    std::vector<std::string> names;
    for (int i = 0; i < EffectObj::kPaletteBitmaps; ++i) names.push_back("Game/battle/oef/ObjEffect_" + std::to_string(i) + ".bmp");
    names.push_back("Game/battle/oef/ObjEffect_000.cel");
    names.push_back("Game/battle/oef/ObjEffect_001.cel");
    return names;
}

const std::vector<std::string> kFiles = effectFiles();
constexpr int kMissingSheet = 2;

void checkSheet(const CelData& sheet) {
    if (sheet.cellOffsets.size() != static_cast<size_t>(sheet.cellCount < 0 ? 0 : sheet.cellCount)) std::abort();
    for (int cel = 0; cel < sheet.cellCount; ++cel) {
        for (int i = 0; i < sheet.partCount(cel); ++i) {
            CelPart part;
            if (!sheet.part(cel, i, false, part)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("effectobjects-fuzz");
    static MemoryImage* image = createMemoryImage();
    static const std::unique_ptr<GameWork> work = std::make_unique<GameWork>();
    static const bool engineReady = (cocos2d::Director::destroyInstance(), true);
    (void)engineReady;
    if (size == 0) return 0;
    const auto files = fuzzfiles::decode(data + 1, size - 1, kFiles.size());
    folder.write(kFiles, files);
    GameWork* const saved = gameWork;
    gameWork = work.get();
    {
        BattleScreen screen(image, work.get());
        EffectObj& effect = screen.effectObj;
        if (effect.paletteBitmaps.size() > static_cast<size_t>(EffectObj::kPaletteBitmaps)) std::abort();
        if (effect.hasPaletteBitmaps != !effect.paletteBitmaps.empty()) std::abort();
        for (int n : {0, 1, kMissingSheet}) {
            screen.loadObjectEffect(n);
            checkSheet(effect.sheet);
            if (n == kMissingSheet && effect.sheet.cellCount != 0) std::abort();
        }
        const int slot = data[0] % 24 - 4;  // sprite palette slots and a few that are none
        effect.applyPaletteToSlot(slot);
        effect.setPaletteFromSlot(slot);
        effect.refreshPaletteTexture();
        for (int n = -1; n <= BattleScreen::kObjects; ++n) {
            Character* sprite = screen.objectCharacter(n);
            if ((n < 0 || n >= BattleScreen::kObjects) && sprite != nullptr) std::abort();
        }
    }
    gameWork = saved;
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
