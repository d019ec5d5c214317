// Parses random background layout files and draws every layer of each, as
// a plain effect and under the two events with built-in frames: no record
// may be read outside the layout and every offset must lie in the file's
// record area or past its end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/screen/BattleBackground.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace {

constexpr int kEvents[] = {5, 0, 2};

cocos2d::Texture2D* fuzzTexture() {
    static cocos2d::Texture2D* texture = [] {
        std::vector<unsigned char> px(128 * 32 * 4, 0);
        auto* t = new cocos2d::Texture2D();
        t->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, 128, 32,
                        cocos2d::Size(128.0f, 32.0f));
        return t;
    }();
    return texture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static BattleBackground* bg = new BattleBackground();
    bg->parseLayout(data, size);
    if (bg->layerOffsets.size() != static_cast<size_t>(bg->layerCount)) __builtin_trap();
    if (bg->cellColumns < 1 || bg->cellColumns > 16 || bg->cellRows < 1 || bg->cellRows > 16) __builtin_trap();
    bg->currentTexture = fuzzTexture();
    cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(64, 64);
    target->begin();
    for (int event : kEvents) {
        bg->battleEventId = event;
        for (int layer = 0; layer < bg->layerCount && layer < 32; ++layer) {
            bg->currentLayer = layer;
            bg->drawLayer(256);
        }
    }
    target->end();
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
    recorder->clearRecords();
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
