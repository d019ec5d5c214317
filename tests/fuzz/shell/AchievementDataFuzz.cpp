// The achievement table from arbitrary bytes: records are read only while a
// whole one remains, names stop at their first NUL within the field.
#include <cstddef>
#include <cstdint>

#include "shell/AchievementDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AchievementDataManager manager;
    manager.loadFromBytes(data, size);
    if (manager.size() > size / AchievementDataManager::kRecordSize) __builtin_trap();
    for (int id : {0, 1, 25, 101, -1}) {
        if (const AchievementRecord* record = manager.find(id)) {
            if (record->apiName.size() > 128) __builtin_trap();
        }
    }
    return 0;
}
