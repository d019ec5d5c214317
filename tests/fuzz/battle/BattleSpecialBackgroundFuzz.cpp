// The battle's special full-screen background on any files: the colour
// file, the four tile maps and the console tile pages of every mode come
// from the input (tests/support/FuzzFileSet.h), and modes 0-6 are built in
// turn on a headless engine. A mode outside 1-5 changes nothing; after a
// build the picture is on exactly when its texture exists, and its colours
// land in the palette banks' background colours only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/screen/BattleScreen.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "tests/fuzz/battle/BattleFuzzFiles.h"
#include "tests/support/FuzzFileSet.h"

namespace {

const std::vector<std::string> kSpecialFiles = battlefuzz::specialBackgroundFiles();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("battlespecial-fuzz");
    static MemoryImage* image = createMemoryImage();
    static const std::unique_ptr<GameWork> work = std::make_unique<GameWork>();
    static BattleScreen* screen = new BattleScreen(image, work.get());
    folder.write(kSpecialFiles, fuzzfiles::decode(data, size, kSpecialFiles.size()));
    for (int mode = 0; mode <= 6; ++mode) {
        const cocos2d::Texture2D* before = screen->specialTexture;
        screen->specialRequest = mode;
        screen->buildLassScreen();
        if (screen->specialRequest != -1) std::abort();
        if ((mode < 1 || mode > 5) && screen->specialTexture != before) std::abort();  // nothing built
        if (mode >= 1 && mode <= 5 && (screen->specialActive != 0) != (screen->specialTexture != nullptr)) std::abort();
        for (const auto& bank : work->commonData.paletteBanks) {
            if (bank[0].r != 0 || bank[0].g != 0 || bank[0].b != 0) std::abort();  // colour 0 is never written
        }
    }
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
    recorder->clearRecords();
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
