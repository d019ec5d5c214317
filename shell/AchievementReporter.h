// Reporting achievements to the store platform, behind a small interface.
#pragma once

#include <string>
#include <vector>

class AchievementReporter {
public:
    virtual ~AchievementReporter() = default;
    virtual void unlockAll(const std::vector<std::string>& names) = 0;
    virtual void unlock(const std::string& name) = 0;
    virtual void commit() = 0;
    virtual void showAchievements() = 0;
    virtual bool isOverlayShown() const { return false; }
};

// Every operation does nothing.
class InvaildAchievementReporter : public AchievementReporter {
public:
    void unlockAll(const std::vector<std::string>&) override {}
    void unlock(const std::string&) override {}
    void commit() override {}
    void showAchievements() override {}
};

// The one reporter, made on first use: the platform's, or the do-nothing
// reporter when none can be made.
AchievementReporter* getAchievementReporter();
// Puts reporter in the platform's place from now on (not owned); null: the
// platform's is made again on next use.
void setAchievementReporter(AchievementReporter* reporter);

// The highest progress level reported in this run (0 at start).
extern int achievementLevel;
// Progress thresholds by level 0-25.
extern const int progressThresholds[26];

// Reports the progress achievements reached since the last call. Neither
// reports anything while the player's records are held
// (core/save/PlayerRecords.h).
void unlockProgressAchievements();
// Reports the achievement with record id n + 101.
void unlockAchievement(int n);
