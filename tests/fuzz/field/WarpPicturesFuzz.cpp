// The field warp on any pictures: the input's first bytes name the warp
// kind, how long it runs and how many logic frames a display frame holds,
// and give the console colours the warp pulses and cycles; the two warp
// pictures follow (tests/support/FuzzFileSet.h). The pictures load as the
// warp loads them, the warp routine runs frame by frame with its palette
// cycling and pulse, and the display frames at which the warp's phase
// changes are drawn into the effect target on a headless engine. A picture loads exactly when it
// decodes, with its whole palette in opaque colours; the cycling keeps
// every palette's size, the pulsed colours follow the console colours, and
// the warp ends on its kind's last frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/files/PalettedBmp.h"
#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/Bgr555.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "field/context/FieldContext.h"
#include "field/logic/FieldWarp.h"
#include "field/logic/FieldWarpTables.h"
#include "field/map/FieldMapRoutines.h"
#include "field/render/effects/FieldScreenEffects.h"
#include "tests/fuzz/EngineStartLineOnce.h"
#include "tests/support/FuzzFileSet.h"

namespace {

const std::vector<std::string> kFiles = {"Game/common/warp_bg.bmp", "Game/common/warp_obj.bmp"};
const char* const kShaderFiles[] = {"Shaders/example_Simple.vsh", "Shaders/ShaderDrawPalettedTexture.fsh"};

constexpr size_t kBackgroundColourBytes = 2 * fieldwarp::kWarpColourWeights;
constexpr size_t kObjectColourBytes = 2 * 15;
constexpr size_t kLeadBytes = 4;  // kind and frames-per-draw, frame count, restore start
constexpr size_t kHeaderBytes = kLeadBytes + kBackgroundColourBytes + kObjectColourBytes;
constexpr int kFramesPerCount = 4;  // the frame count byte counts four logic frames
constexpr int kEffectWidth = 1024;
constexpr int kEffectHeight = 256;
constexpr int kBackgroundFirst = 16;  // the first pulsed palette entry
// The last frame of each kind (kinds above 3 run as 3).
constexpr int kKindEnds[] = {767, 255, 159, 767};

uint32_t packed(const cocos2d::Color4B& c) {
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
           0xFF000000u;
}

// A picture is loaded exactly when its file decodes, with that palette.
void checkLoaded(const WarpPicture& picture, const std::map<size_t, fuzzfiles::Bytes>& files, size_t index) {
    std::vector<cocos2d::Color4B> palette;
    PalettedBmpPixels pixels;
    const auto file = files.find(index);
    const bool decodes =
        file != files.end() && decodePalettedBmp(file->second.data(), file->second.size(), palette, pixels);
    if ((picture.texture != nullptr) != decodes) std::abort();
    if (!decodes) return;
    if (picture.palette.size() != palette.size()) std::abort();
    for (size_t k = 0; k < palette.size(); ++k) {
        if (picture.palette[k] != packed(palette[k])) std::abort();
    }
}

void checkFrame(const FieldContext& c, const size_t (&sizes)[2]) {
    for (int p = 0; p < 2; ++p) {
        if (c.warpPictures[p].palette.size() != sizes[p]) std::abort();
        for (uint32_t colour : c.warpPictures[p].palette) {
            if ((colour >> 24) != 0xFF) std::abort();
        }
    }
    const std::vector<uint32_t>& background = c.warpPictures[0].palette;
    for (int k = 0; k < fieldwarp::kWarpColourWeights; ++k) {
        const size_t entry = static_cast<size_t>(kBackgroundFirst + k);
        if (entry >= background.size()) break;
        const uint16_t word = c.image->read16(fieldwarp::kWarpBackgroundColours + 2 * static_cast<uint32_t>(k));
        if (background[entry] != packed(bgr555ToColor4B(word))) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzlog::engineStartLineOnce();
    static fuzzfiles::SearchFolder folder("warppictures-fuzz");
    static const bool shaders = [] {
        // The palette shader's files, so that the pictures get their
        // palette programs (the recording back end compiles nothing).
        for (const char* name : kShaderFiles) {
            std::filesystem::create_directories((folder.path() / name).parent_path());
            std::ofstream(folder.path() / name) << "void main() {}\n";
        }
        return true;
    }();
    (void)shaders;
    static MemoryImage* const image = createMemoryImage();
    static cocos2d::RenderTexture* effect = [] {
        cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(kEffectWidth, kEffectHeight);
        if (target == nullptr) std::abort();
        target->retain();
        return target;
    }();
    if (size < kHeaderBytes) return 0;
    const std::map<size_t, fuzzfiles::Bytes> files =
        fuzzfiles::decode(data + kHeaderBytes, size - kHeaderBytes, kFiles.size());
    folder.write(kFiles, files);
    image->clear();
    image->writeBytes(fieldwarp::kWarpBackgroundColours, data + kLeadBytes, kBackgroundColourBytes);
    image->writeBytes(fieldwarp::kWarpObjectColours, data + kLeadBytes + kBackgroundColourBytes, kObjectColourBytes);

    const int kind = data[0] & 7;
    const int logicFrames = 1 + (data[0] >> 3) % 4;
    const int frames = data[1] * kFramesPerCount;
    GameWork* const saved = gameWork;
    {
        const auto work = std::make_unique<GameWork>();
        gameWork = work.get();
        FieldContext c(image, work.get());
        maproutine::loadCommonFiles(c);
        c.mode = FieldContext::kModeWarp;
        fieldwarp::setupWarp(c);
        image->write16(fieldwarp::kWarpStartIndex, static_cast<uint16_t>(data[2] | data[3] << 8));
        fieldwarp::loadWarpPictures(c);
        fieldwarp::loadWarpPictures(c);  // a second call keeps what the first loaded
        for (size_t p = 0; p < 2; ++p) checkLoaded(c.warpPictures[p], files, p);
        const size_t sizes[2] = {c.warpPictures[0].palette.size(), c.warpPictures[1].palette.size()};

        const int end = kKindEnds[kind < 3 ? kind : 3];
        int frame = 0;
        int drawnPhase = -1;
        while (frame < frames && c.mode == FieldContext::kModeWarp) {
            c.warpStepped = 0;
            for (int k = 0; k < logicFrames && frame < frames; ++k) {
                fieldwarp::runWarpRoutine(c, kind);
                ++frame;
                checkFrame(c, sizes);
                if (c.mode != FieldContext::kModeWarp) break;
                c.warpStepped = 1;
            }
            const int phase = image->read8(fieldwarp::kWarpPhase);
            if (phase != drawnPhase) {
                screeneffect::drawWarpEffect(c, effect);
                drawnPhase = phase;
            }
        }
        // The warp ends on its kind's last frame, not before.
        if ((c.mode != FieldContext::kModeWarp) != (frame >= end)) std::abort();
    }
    gameWork = saved;
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
    recorder->clearRecords();
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
