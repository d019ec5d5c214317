/*
 * Hands achievement unlocks to the store's user-stats interface. Names are set one by one, but
 * only commit calls storeStats, so a batch of unlocks needs one commit at its end.
 */
#include "shell/SteamAchievementReporter.h"

#include "platform/store/Store.h"

namespace store = platform::store;

SteamAchievementReporter::SteamAchievementReporter() {
    // Registered before requestCurrentStats, so the callbacks are in place when its answer
    // arrives.
    store::registerCallback(store::kUserStatsReceived, &statsReceived_);
    store::registerCallback(store::kUserStatsStored, &statsStored_);
    store::registerCallback(store::kUserAchievementStored, &achievementStored_);
    user_ = store::instance().find<store::User>();
    userStats_ = store::instance().find<store::UserStats>();
    inactive_ = user_ == nullptr || userStats_ == nullptr;
    if (!inactive_) userStats_->requestCurrentStats();
}

SteamAchievementReporter::~SteamAchievementReporter() {
    // The store was given the addresses of members, so they are withdrawn before those members are
    // destroyed.
    store::unregisterCallback(store::kUserStatsReceived, &statsReceived_);
    store::unregisterCallback(store::kUserStatsStored, &statsStored_);
    store::unregisterCallback(store::kUserAchievementStored, &achievementStored_);
}

void SteamAchievementReporter::unlockAll(const std::vector<std::string>& names) {
    if (inactive_) return;
    for (const std::string& name : names) userStats_->setAchievement(name);
}

void SteamAchievementReporter::unlock(const std::string& name) {
    if (inactive_) return;
    userStats_->setAchievement(name);
}

void SteamAchievementReporter::commit() {
    if (inactive_) return;
    userStats_->storeStats();
}
