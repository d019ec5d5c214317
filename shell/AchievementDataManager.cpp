#include "shell/AchievementDataManager.h"

#include <cstdlib>

#include "core/files/BinaryDeserializer.h"
#include "core/files/FileAccess.h"

AchievementDataManager* achievementDataManager = nullptr;

namespace {
constexpr const char* kAchievementFile = "Achievement/AchievementData.bin";
}  // namespace

void AchievementDataManager::load() {
    size_t size = 0;
    uint8_t* bytes = readFile(kAchievementFile, &size);
    loadFromBytes(bytes, bytes != nullptr ? size : 0);
    std::free(bytes);
}

void AchievementDataManager::loadFromBytes(const uint8_t* bytes, size_t size) {
    records_.clear();
    nsSerialize::BinaryDeserializer reader(bytes, size);
    while (reader.hasMore() && size - reader.position() >= kRecordSize) {
        AchievementRecord record;
        record.id = reader.readInt32();
        for (int text = 0; text < 3; ++text) reader.readString();
        record.apiName = reader.readString();
        records_[record.id] = std::move(record);
    }
}

const AchievementRecord* AchievementDataManager::find(int id) const {
    const auto it = records_.find(id);
    return it != records_.end() ? &it->second : nullptr;
}
