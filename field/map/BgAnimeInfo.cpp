// The background-animation list "bganimeinfo_%d.dat": per entry its window in
// the tile graphics, frame rates and frame source offsets.
#include "field/map/FieldMapFiles.h"
#include "field/map/MapFileReader.h"
#include "field/render/FieldMap.h"

namespace {

constexpr int kBgAnimeTimerRates = 4;     // rates kept per timer (frames 0-3)
constexpr int kBgAnimeMaxFrames = 8;      // frames an entry can name
constexpr float kBgAnimeTicksPerSecond = 60.0f;
constexpr float kBgAnimeRateUnit = 512.0f;  // a rate byte counts 1/512 frame per tick

}  // namespace

void loadBgAnimeInfo(int id, std::vector<BgAnimeEntry>& entries, FieldMap& map) {
    MapFileReader file(mapFilePath("Game/field/BGAnime/bganimeinfo_%d.dat", id));
    const uint32_t count = file.u8();
    if (count == 0) return;
    entries.resize(count);
    map.bgAnimeTimers.resize(count);
    for (uint32_t e = 0; e < count; ++e) {
        // An entry names 1 to 8 frames; a 0 reads as one frame of offset 0
        // and more than 8 are cut to 8 so the rates stay inside the entry.
        uint32_t frames = file.u8();
        const uint32_t fileFrames = frames;
        if (frames == 0) frames = 1;
        if (frames > kBgAnimeMaxFrames) frames = kBgAnimeMaxFrames;
        BgAnimeEntry& entry = entries[e];
        entry.windowAddress = static_cast<int>(file.u16());
        uint8_t rates[kBgAnimeMaxFrames] = {};
        for (uint32_t f = 0; f < fileFrames; ++f) {
            const uint32_t rate = file.u8();
            if (f < frames) rates[f] = static_cast<uint8_t>(rate);
        }
        BgAnimeTimer& timer = map.bgAnimeTimers[e];
        for (int k = 0; k < kBgAnimeTimerRates; ++k) {
            timer.rate[k] = static_cast<float>(rates[static_cast<uint32_t>(k) % frames]) * kBgAnimeTicksPerSecond /
                            kBgAnimeRateUnit;
        }
        entry.frameSources.assign(frames, 0);
        for (uint32_t f = 0; f < fileFrames; ++f) {
            const uint32_t offset = file.u16();
            if (f < frames) entry.frameSources[f] = static_cast<int>(offset);
        }
    }
}
