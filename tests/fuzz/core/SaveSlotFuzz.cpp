// A whole slot load on any save body: the first byte picks the slot (low
// seven bits, modulo the slot count) and, with bit 7, writes the body as it
// is instead of sealed (a damaged or old file); the rest is the body. The
// slot file is written into the writable folder and loaded with the game
// work's item and map tables (SaveRangeTables.h) in place, as the load page
// loads it. The load succeeds exactly when the file opens, its body parses
// and its values lie in range, and then gives the parsed record; otherwise
// the record it was given is left as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SealedData.h"
#include "core/state/GameWork.h"
#include "engine/platform/FileUtils.h"
#include "tests/fuzz/core/SaveRangeTables.h"
#include "tests/support/FuzzFileSet.h"

namespace saveslotfuzz {

constexpr uint8_t kPlainFile = 0x80;
constexpr uint8_t kSlotBits = 0x7F;

std::vector<std::string> slotFiles() {
    std::vector<std::string> names;
    for (int slot = 0; slot < kSaveSlotCount; ++slot) names.push_back(getSaveFileName(slot));
    return names;
}

// The record a load is given: what a failed load must leave.
std::unique_ptr<SaveData> givenRecord() {
    auto record = std::make_unique<SaveData>();
    record->names.money() = 4321;
    record->names.names[0] = "Untouched";
    record->location[0] = 12;
    return record;
}

// What the load should give: the parsed record, or null when the file
// does not load.
std::unique_ptr<SaveData> expectedLoad(const std::vector<uint8_t>& file, const CommonData& tables) {
    std::vector<uint8_t> body;
    if (!openSealedData(file.data(), file.size(), body)) return nullptr;
    auto parsed = givenRecord();
    if (parseSaveData(body.data(), body.size(), *parsed) != 0) return nullptr;
    if (!checkSaveDataRanges(*parsed, &tables)) return nullptr;
    return parsed;
}

}  // namespace saveslotfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace saveslotfuzz;
    static fuzzfiles::SearchFolder folder("saveslot-fuzz");
    static const std::vector<std::string> names = slotFiles();
    static GameWork* const work = [] {
        static const std::unique_ptr<GameWork> made = std::make_unique<GameWork>();
        savefuzz::fillRangeTables(made->commonData);
        cocos2d::FileUtils::getInstance()->setWritablePath(folder.path().string() + "/");
        return made.get();
    }();
    if (size < 1) return 0;
    const int slot = (data[0] & kSlotBits) % kSaveSlotCount;
    std::vector<uint8_t> file;
    if ((data[0] & kPlainFile) != 0) {
        file.assign(data + 1, data + size);
    } else if (!sealData(data + 1, size - 1, file)) {
        std::abort();
    }
    folder.write(names, {{static_cast<size_t>(slot), file}});

    GameWork* const saved = gameWork;
    gameWork = work;
    auto record = givenRecord();
    const int result = loadSaveSlot(slot, *record);
    gameWork = saved;

    const std::unique_ptr<SaveData> expected = expectedLoad(file, work->commonData);
    if (result != (expected != nullptr ? 0 : 1)) std::abort();
    const std::vector<uint8_t> loaded = serializeSaveData(*record);
    if (loaded != serializeSaveData(expected != nullptr ? *expected : *givenRecord())) std::abort();
    return 0;
}
