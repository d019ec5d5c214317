// The achievement table "Achievement/AchievementData.bin": records of 516
// bytes (id, three texts that are not kept, the platform's achievement
// name), mapped by id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct AchievementRecord {
    int id = 0;
    std::string apiName;
};

class AchievementDataManager {
public:
    static constexpr size_t kRecordSize = 516;

    // Reads the table (archive first, then disk); a missing file gives an
    // empty table.
    void load();
    // Replaces the records with those of bytes; a record cut short by the
    // end of the data is dropped.
    void loadFromBytes(const uint8_t* bytes, size_t size);

    const AchievementRecord* find(int id) const;
    size_t size() const { return records_.size(); }

private:
    std::unordered_map<int, AchievementRecord> records_;
};

// Made by the start-up; null before.
extern AchievementDataManager* achievementDataManager;
