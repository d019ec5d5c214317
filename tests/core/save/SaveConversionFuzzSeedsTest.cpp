// The seed corpus of the save conversion fuzz target, built in code
// (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 the seeds are written. Sealing picks a fresh
// vector each time, so a stored seed is checked by what it holds: every
// file as built here, a sealed one opening to the body built here. File
// numbers are positions in the target's list: the settings, the 21 slots
// by slot number, the index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/save/SaveData.h"
#include "core/save/SealedData.h"
#include "core/state/ConfigData.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/SaveFileBuilder.h"

namespace conversionseeds {

using Bytes = std::vector<uint8_t>;

constexpr size_t kSettings = 0;
constexpr size_t kIndex = 22;
constexpr size_t slotFile(int slot) { return 1 + static_cast<size_t>(slot); }

// One file of a seed: its bytes, or the body it holds sealed behind the
// two version bytes it starts with (`versionBytes`, for "common.bin") or
// sealed whole (a slot file).
struct SeedFile {
    size_t name;
    Bytes bytes;
    bool sealed = false;
    Bytes versionBytes;
};

Bytes fileBytes(const SeedFile& f) {
    if (!f.sealed) return f.bytes;
    Bytes out = f.versionBytes;
    EXPECT_TRUE(sealData(f.bytes.data(), f.bytes.size(), out));
    return out;
}

// What is wrong with a stored file against its seed file; empty when it
// holds what it should.
std::string differs(const SeedFile& f, const Bytes& stored) {
    if (!f.sealed) return stored == f.bytes ? std::string() : "holds other bytes";
    const size_t head = f.versionBytes.size();
    if (stored.size() < head || !std::equal(f.versionBytes.begin(), f.versionBytes.end(), stored.begin())) {
        return "starts with another version";
    }
    Bytes body;
    if (!openSealedData(stored.data() + head, stored.size() - head, body)) return "does not open";
    return body == f.bytes ? std::string() : "opens to another body";
}

void expectSeed(const std::string& name, const std::vector<SeedFile>& files) {
    const auto dir = fuzzcorpus::corpusFolder("core", "SaveConversionFuzz");
    ASSERT_FALSE(dir.empty()) << "MERIDIAN_SOURCE_DIR is not set";
    if (fuzzcorpus::writingCorpus()) {
        std::vector<std::pair<size_t, Bytes>> encoded;
        for (const SeedFile& f : files) encoded.emplace_back(f.name, fileBytes(f));
        std::string error;
        EXPECT_TRUE(fuzzcorpus::writeCorpusFile(dir, name, fuzzfiles::encode(encoded), &error)) << error;
        return;
    }
    std::ifstream in(dir / name, std::ios::binary);
    ASSERT_TRUE(in) << "seed " << name << " is missing (MERIDIAN_WRITE_CORPUS=1 writes it)";
    const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::map<size_t, Bytes> decoded = fuzzfiles::decode(stored.data(), stored.size(), kIndex + 1);
    ASSERT_EQ(decoded.size(), files.size())
        << "seed " << name << " is out of date (MERIDIAN_WRITE_CORPUS=1 rewrites it)";
    for (const SeedFile& f : files) {
        const auto it = decoded.find(f.name);
        ASSERT_NE(it, decoded.end()) << name << ": file " << f.name << " is missing";
        EXPECT_EQ(differs(f, it->second), "") << name << ": file " << f.name;
    }
}

SeedFile as(size_t name, const Bytes& bytes) { return {name, bytes, false, {}}; }
SeedFile sealedSlot(size_t name, const Bytes& body) { return {name, body, true, {}}; }
SeedFile sealedSettings(int version, const Bytes& body) {
    return {kSettings, body, true, {static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8)}};
}

TEST(SaveConversionFuzzSeedsTest, OldAndDamagedFolders) {
    const Bytes plain = serializeSaveData(*testsupport::randomSaveData(1));
    const Bytes otherPlain = serializeSaveData(*testsupport::randomSaveData(2, 0));
    const Bytes sealedBody = serializeSaveData(*testsupport::randomSaveData(3));
    ConfigData old;
    old.settingA = 9;
    old.lastSavedSlot = 4;
    old.endingsReached = 6;
    const Bytes body = old.serialize();
    const Bytes oldestSettings = testsupport::commonFile(13, body);

    // Plain, sealed and unreadable slots beside plain settings; slot 3 lives
    // in the file numbered 20.
    expectSeed("oldest_layout", {as(kSettings, oldestSettings),
                                 as(slotFile(0), plain),
                                 as(slotFile(3), otherPlain),
                                 sealedSlot(slotFile(1), sealedBody),
                                 as(slotFile(2), {7, 1, 2, 3}),
                                 as(kIndex, {'{', '}'})});
    expectSeed("saves_without_settings", {as(slotFile(5), plain), sealedSlot(slotFile(20), sealedBody)});
    expectSeed("cut_short_save",
               {as(kSettings, oldestSettings), as(slotFile(4), Bytes(plain.begin(), plain.begin() + 4000))});
    expectSeed("sealed_settings",
               {sealedSettings(14, body), sealedSlot(slotFile(0), sealedBody), as(slotFile(1), plain)});
    // Sealed settings whose body is shorter than the record.
    expectSeed("short_sealed_settings",
               {sealedSettings(14, Bytes(body.begin(), body.begin() + 9)), sealedSlot(slotFile(0), sealedBody)});
    expectSeed("current_settings", {sealedSettings(15, body), as(slotFile(0), plain)});
}

}  // namespace conversionseeds
