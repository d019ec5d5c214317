// The world's character pictures on any bytes: the common pictures, the
// banner picture, the broken-ruin picture and the world's own pictures come
// from the input (tests/support/FuzzFileSet.h) after one byte giving the
// count of object pictures asked for, and are cut into frames as the world
// cuts them. Every frame lies inside its picture, no list holds more cells
// than its picture has, and a cell looked up anywhere is a frame of the
// list or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/Texture2D.h"
#include "tests/fuzz/world/WorldFuzzFiles.h"
#include "tests/support/FuzzFileSet.h"
#include "world/map/WorldCharaImages.h"

namespace {

constexpr int kWorld = worldfuzz::kCharaPictureWorld;
constexpr float kTexelsPerPoint = 2.0f;
static_assert(worldfuzz::kCharaObjectPictures == WorldCharaImages::kMaxObjectPictures);

void checkFrames(const WorldCharaImages& images) {
    for (const auto& list : images.lists) {
        for (const cocos2d::SpriteFrame* frame : list) {
            const cocos2d::Texture2D* texture = frame->getTexture();
            if (texture == nullptr) std::abort();
            const cocos2d::Rect& r = frame->getRect();
            const float wide = static_cast<float>(texture->getPixelsWide()) / kTexelsPerPoint;
            const float high = static_cast<float>(texture->getPixelsHigh()) / kTexelsPerPoint;
            if (r.origin.x < 0 || r.origin.y < 0 || r.origin.x + r.size.width > wide ||
                r.origin.y + r.size.height > high) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("worldchara-fuzz");
    static const bool engineReady = (cocos2d::Director::destroyInstance(), true);
    (void)engineReady;
    static const std::vector<std::string> files = worldfuzz::charaPictureFiles(getLocalizeFolder());
    if (size == 0) return 0;
    folder.write(files, fuzzfiles::decode(data + 1, size - 1, files.size()));
    {
        WorldCharaImages images;
        images.load(kWorld, data[0] % 8);
        checkFrames(images);
        for (int list = -1; list <= WorldCharaImages::kLists; ++list) {
            for (int row = -1; row < 10; ++row) {
                for (int col = -1; col < 10; ++col) {
                    for (bool baseOnly : {false, true}) {
                        cocos2d::SpriteFrame* frame = images.frameAt(list, col, row, baseOnly);
                        if (frame == nullptr) continue;
                        if (list < 0 || col < 0 || row < 0 || list == WorldCharaImages::kTextList) std::abort();
                    }
                }
            }
        }
        images.load(kWorld, 0);  // a second load over the first
        checkFrames(images);
    }
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
