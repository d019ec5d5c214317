// The store-platform stand-in: start-up and shutdown, queued callbacks,
// the language, and unlocked achievements kept in "achievements.txt" in the
// writable folder. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreInterfaces.h"

namespace platform::store {

class Store {
public:
    // An empty folder means the engine's writable folder.
    explicit Store(std::string writableFolder = {});
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Settings read by the next init().
    void setWritableFolder(std::string folder);
    void setLanguageOption(std::string name);
    // Makes ControllerInterface::init fail.
    void setControllerInitFails(bool fails) { controllerInitFails_ = fails; }
    // Makes findInterface return null for one version (tests).
    void setInterfaceAvailable(std::string_view version, bool available);

    // Reads the unlocked set and fixes the language; true.
    bool init();
    // Writes the unlocked set; afterwards every call fails harmlessly until
    // the next init().
    void shutdown();
    // Delivers the queued results to the handlers of their ids, in queue
    // order. Results queued meanwhile wait for the next call.
    void runCallbacks();

    // The interface of a version string; null for an unknown or disabled
    // version and while the store is not running.
    Interface* findInterface(std::string_view version);
    template <class T>
    T* find() {
        return static_cast<T*>(findInterface(T::kVersion));
    }

    // Registering works while the store runs; registering twice is once.
    // Unregistering what is not registered, and either call during a
    // dispatch or after shutdown, is safe. A handler removed during a
    // dispatch receives nothing more.
    void registerCallback(int id, Callback* handler);
    void unregisterCallback(int id, Callback* handler);

    bool running() const { return running_; }
    bool isUnlocked(std::string_view name) const;
    const char* language() const { return language_; }

private:
    friend class ControllerInterface;
    friend class Apps;
    friend class UserStats;

    struct Registration {
        int id;
        Callback* handler;
    };

    std::string filePath() const;
    bool writeUnlocked();
    void queue(int id, int result, std::string name = {});

    std::string folder_;
    std::string languageOption_;
    const char* language_ = "english";
    bool running_ = false;
    bool controllerInitFails_ = false;
    bool fileUnreadable_ = false;  // the file exists but could not be read: never overwritten
    std::vector<std::string> disabledVersions_;

    std::vector<std::string> unlocked_;
    std::vector<std::string> unlockedSinceStore_;

    std::vector<Registration> registrations_;
    std::vector<CallbackResult> pending_;
    std::vector<CallbackResult> delivering_;
    bool dispatching_ = false;

    ControllerInterface controller_{*this};
    Apps apps_{*this};
    User user_{*this};
    UserStats userStats_{*this};
};

// The process-wide store the game calls (never destroyed, so handlers
// unregistered at process exit find it).
Store& instance();
bool init();
void shutdown();
void runCallbacks();
Interface* findInterface(std::string_view version);
void registerCallback(int id, Callback* handler);
void unregisterCallback(int id, Callback* handler);

}  // namespace platform::store
