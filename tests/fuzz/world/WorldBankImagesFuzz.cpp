// The world's bank images, colour files and perspective picture on any
// bytes: the five console bank files, "excol.bin", "plt18.bin", "plt1.bin"
// and "wb_mini.png" come from the input (tests/support/FuzzFileSet.h) after
// four bytes that pick the map, the story progress and the perspective and
// variant switches, and four 32-bit words that aim the sampled lines. They
// are loaded as a world start loads them, then the colours are applied and
// the picture sampled along those lines;
// nothing may be read or written outside a file, the image or the picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/renderer/Image.h"
#include "tests/fuzz/world/WorldFuzzFiles.h"
#include "tests/support/FuzzFileSet.h"
#include "world/WorldBankImages.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldOverlayMath.h"
#include "world/map/WorldGraphics.h"
#include "world/script/WorldEventNatives.h"

namespace {

const std::vector<std::string> kBankFiles = worldfuzz::bankImageFiles();
// The maps whose colour files differ: the worn-palette maps, the variant
// maps and one plain map.
constexpr int32_t kMaps[] = {496, 497, 498, 499, 500, 501, 502, 3};
using worldfuzz::kSetupBytes;
constexpr int kSampledLines = 8;
constexpr int kSampledPixels = 64;

int32_t word(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("worldbanks-fuzz");
    static MemoryImage* image = createMemoryImage();
    static const std::unique_ptr<GameWork> work = std::make_unique<GameWork>();
    if (size < kSetupBytes) return 0;
    const std::map<size_t, fuzzfiles::Bytes> files = fuzzfiles::decode(data + kSetupBytes, size - kSetupBytes,
                                                                        kBankFiles.size());
    folder.write(kBankFiles, files);
    image->clear();
    PlayData& play = work->playData;
    play.mapId = kMaps[data[0] % (sizeof kMaps / sizeof kMaps[0])];
    play.vars[0] = data[1];
    for (int v : {496, 497, 499, 500, 502}) play.vars[v] = data[2];
    play.vars[499] = data[3];

    WorldImpl world(image, work.get());
    if (!worldbanks::loadBankImages(world)) std::abort();
    // Every colour word of "excol.bin" after its two-byte header, no more.
    const auto extra = files.find(worldfuzz::kExtraColourFile);
    const size_t extraWords = extra == files.end() || extra->second.size() < 2 ? 0 : (extra->second.size() - 2) / 2;
    if (world.extraColours.size() != extraWords) std::abort();
    // The perspective view runs only with a picture that could be read.
    const bool perspectiveWanted = (play.vars[500] & 1) != 0;
    if ((world.perspectiveOn != 0) != (perspectiveWanted && world.perspectivePicture != nullptr)) std::abort();
    if (!perspectiveWanted && world.perspectivePicture != nullptr) std::abort();
    worldbanks::restoreSavedPaletteBytes(world);
    worldgfx::applyExtraPalette(world);
    worldnative::restoreMapPalette(world);

    const cocos2d::Image* picture = world.perspectivePicture;
    if (picture != nullptr) {
        const int bytesPerPixel = picture->getBitPerPixel() / 8;
        if (bytesPerPixel != 3 && bytesPerPixel != 4) std::abort();
        if (picture->getDataLen() < static_cast<ssize_t>(picture->getWidth()) * picture->getHeight() * bytesPerPixel) {
            std::abort();
        }
        std::vector<uint8_t> row(static_cast<size_t>(kSampledPixels) * 4);
        for (int line = 0; line < kSampledLines; ++line) {
            // Steps and starts in 1/256 pixel, any 32-bit values, each line
            // a little further on.
            const int32_t record[6] = {word(data + 4), 0, static_cast<int32_t>(static_cast<uint32_t>(word(data + 8)) + 4096u * line),
                                       word(data + 12), 0, static_cast<int32_t>(static_cast<uint32_t>(word(data + 16)) + 4096u * line)};
            worldoverlay::samplePerspectiveLine(record, picture->getData(), picture->getWidth(), picture->getHeight(),
                                                bytesPerPixel, row.data(), kSampledPixels);
        }
    }
    return 0;
}
