// The demo data's bus graph: beside the master bus, one effect bus that
// holds a surround reverb and a granular pitch shift, for sounds and musics
// to send to. It runs after the sound group: the configuration that group
// wrote is read back and only its bus chunk is replaced.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/mixer/effects/Effect.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/SoundBankWriter.h"

namespace fs = std::filesystem;
using soundwriter::ByteVector;
using soundwriter::Chunk;

namespace {

using TAVO::Sd::Driver::Effect;

constexpr const char* kEngineConfigPath = "Sound/vona.config";
// Bus 0 is the master (no output bus); bus 1 feeds it through the reverb
// and the pitch shift at full level.
constexpr int kMasterBus = 0;
constexpr int kNoOutputBus = -1;
constexpr int kEffectBus = 1;
constexpr float kBusVolume = 1.0f;

// The configuration file: magic "scnf", chunk count at +8, then one
// 16-byte entry a chunk from +16 (its tag, its offset at +8).
constexpr size_t kConfigHeaderSize = 16;
constexpr size_t kChunkCountOffset = 8;
constexpr size_t kChunkEntrySize = 16;
constexpr size_t kChunkOffsetInEntry = 8;
constexpr size_t kTagSize = 4;

uint32_t readU32(const ByteVector& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The chunks of a configuration file, each up to the next one (or the end);
// false when the file is not one.
bool readChunks(const ByteVector& file, std::vector<Chunk>* chunks) {
    if (file.size() < kConfigHeaderSize || std::memcmp(file.data(), "scnf", kTagSize) != 0) return false;
    const size_t count = file[kChunkCountOffset];
    if (kConfigHeaderSize + kChunkEntrySize * count > file.size()) return false;
    std::vector<size_t> offsets;
    for (size_t i = 0; i < count; ++i) {
        const size_t offset = readU32(file, kConfigHeaderSize + kChunkEntrySize * i + kChunkOffsetInEntry);
        if (offset < kConfigHeaderSize + kChunkEntrySize * count || offset > file.size()) return false;
        offsets.push_back(offset);
    }
    for (size_t i = 0; i < count; ++i) {
        size_t end = file.size();
        for (size_t other : offsets) {
            if (other > offsets[i] && other < end) end = other;
        }
        const auto* entry = reinterpret_cast<const char*>(file.data() + kConfigHeaderSize + kChunkEntrySize * i);
        chunks->push_back({std::string(entry, kTagSize),
                           ByteVector(file.begin() + static_cast<std::ptrdiff_t>(offsets[i]),
                                      file.begin() + static_cast<std::ptrdiff_t>(end))});
    }
    return true;
}

ByteVector busChunk() {
    using soundwriter::BusRecordWithEffects;
    return soundwriter::TableChunk({
        BusRecordWithEffects(kMasterBus, kNoOutputBus, kBusVolume, {}, {}),
        BusRecordWithEffects(kEffectBus, kMasterBus, kBusVolume, {},
                             {Effect::kTypeSurroundReverb, Effect::kTypeGranularPitchShift}),
    });
}

}  // namespace

bool writeSoundBusDemoData(const fs::path& root, std::string* error) {
    const fs::path path = root / kEngineConfigPath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path.string();
        return false;
    }
    const ByteVector file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Chunk> chunks;
    if (!readChunks(file, &chunks)) {
        *error = "not a sound engine configuration: " + path.string();
        return false;
    }
    bool replaced = false;
    for (Chunk& chunk : chunks) {
        if (chunk.tag == "bus ") {
            chunk.bytes = busChunk();
            replaced = true;
        }
    }
    if (!replaced) chunks.push_back({"bus ", busChunk()});
    return writeDemoBytes(path, soundwriter::ConfigFileBytes(chunks), error);
}
