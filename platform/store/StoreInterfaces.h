// The interfaces the store stand-in hands out by version string, and the
// callback results it delivers. All main thread.
#pragma once

#include <string>

namespace platform::store {

class Store;

inline constexpr int kUserStatsReceived = 1101;
inline constexpr int kUserStatsStored = 1102;
inline constexpr int kUserAchievementStored = 1103;

inline constexpr int kResultOk = 1;
inline constexpr int kResultFail = 2;

struct CallbackResult {
    int id = 0;
    int result = kResultOk;
    std::string achievementName;  // kUserAchievementStored only
};

// A handler registered for one callback id.
class Callback {
public:
    virtual ~Callback() = default;
    virtual void run(const CallbackResult& result) = 0;
};

class Interface {
public:
    explicit Interface(Store& store) : store_(store) {}
    virtual ~Interface() = default;
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

protected:
    Store& store_;
};

class ControllerInterface : public Interface {
public:
    static constexpr const char* kVersion = "SteamController008";
    using Interface::Interface;
    // True unless the store is not running or a test or the command line
    // asked it to fail.
    bool init();
};

class Apps : public Interface {
public:
    static constexpr const char* kVersion = "STEAMAPPS_INTERFACE_VERSION008";
    using Interface::Interface;
    // A lower-case language name, valid for the whole run.
    const char* currentGameLanguage();
};

// Only its presence matters.
class User : public Interface {
public:
    static constexpr const char* kVersion = "SteamUser021";
    using Interface::Interface;
};

class UserStats : public Interface {
public:
    static constexpr const char* kVersion = "STEAMUSERSTATS_INTERFACE_VERSION012";
    using Interface::Interface;
    // Queues kUserStatsReceived; false when the store is not running.
    bool requestCurrentStats();
    // Marks a name unlocked in memory; false for a name that is empty or
    // cannot be kept (over 255 bytes or with control characters).
    bool setAchievement(const std::string& name);
    // Writes the unlocked set; queues kUserStatsStored and, when written,
    // one kUserAchievementStored per name newly unlocked since the last
    // store. False when the set could not be written.
    bool storeStats();
};

}  // namespace platform::store
