#include <new>

#include "core/save/PlayerRecords.h"
#include "core/state/GameWork.h"
#include "shell/AchievementDataManager.h"
#include "shell/AchievementReporter.h"
#include "shell/SteamAchievementReporter.h"

int achievementLevel = 0;

// Story progress needed for each level.
const int progressThresholds[26] = {0,   12,  16,  39,  45,  51,  60,  73,  78,  84,  93,  108, 120,
                                    126, 136, 141, 147, 159, 171, 177, 186, 189, 207, 211, 213, 214};

namespace {

AchievementReporter* achievementReporter = nullptr;
InvaildAchievementReporter silentReporter;

constexpr int kProgressVariable = 0;
constexpr int kMaxLevel = 25;
constexpr int kNumberedAchievementBase = 101;

}  // namespace

AchievementReporter* getAchievementReporter() {
    if (achievementReporter == nullptr) achievementReporter = new (std::nothrow) SteamAchievementReporter();
    return achievementReporter != nullptr ? achievementReporter : &silentReporter;
}

void setAchievementReporter(AchievementReporter* reporter) { achievementReporter = reporter; }

void unlockProgressAchievements() {
    // A game that is not the player's (an ending watched again) wins
    // nothing, and the level stays the player's.
    if (arePlayerRecordsHeld()) return;
    const int progress = gameWork != nullptr ? gameWork->playData.vars[kProgressVariable] : 0;
    int level = 0;
    for (int i = kMaxLevel; i >= 0; --i) {
        if (progressThresholds[i] <= progress) {
            level = i;
            break;
        }
    }
    if (level <= achievementLevel) return;
    std::vector<std::string> names;
    for (int id = achievementLevel + 1; id <= level; ++id) {
        const AchievementRecord* record = achievementDataManager ? achievementDataManager->find(id) : nullptr;
        if (record != nullptr) names.push_back(record->apiName);
    }
    AchievementReporter* reporter = getAchievementReporter();
    reporter->unlockAll(names);
    reporter->commit();
    achievementLevel = level;
}

void unlockAchievement(int n) {
    if (achievementDataManager == nullptr || arePlayerRecordsHeld()) return;
    const AchievementRecord* record = achievementDataManager->find(n + kNumberedAchievementBase);
    if (record == nullptr) return;
    AchievementReporter* reporter = getAchievementReporter();
    reporter->unlock(record->apiName);
    reporter->commit();
}
