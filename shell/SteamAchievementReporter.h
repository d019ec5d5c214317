// The platform's reporter: the user-stats interface of the store, silent when
// the user or user-stats interface is missing.
#pragma once

#include "platform/store/StoreInterfaces.h"
#include "shell/AchievementReporter.h"

class SteamAchievementReporter : public AchievementReporter {
public:
    // Registers the three stats callbacks, takes the interfaces and asks for
    // the current stats.
    SteamAchievementReporter();
    ~SteamAchievementReporter() override;

    void unlockAll(const std::vector<std::string>& names) override;
    void unlock(const std::string& name) override;
    void commit() override;
    void showAchievements() override {}

    bool isInactive() const { return inactive_; }

private:
    class IgnoredCallback : public platform::store::Callback {
    public:
        void run(const platform::store::CallbackResult&) override {}
    };

    IgnoredCallback statsReceived_;
    IgnoredCallback statsStored_;
    IgnoredCallback achievementStored_;
    platform::store::User* user_ = nullptr;
    platform::store::UserStats* userStats_ = nullptr;
    bool inactive_ = true;
};
