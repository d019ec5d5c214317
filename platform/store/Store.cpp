#include "platform/store/Store.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "platform/store/AchievementFile.h"
#include "platform/store/Language.h"

namespace platform::store {

namespace {

constexpr const char* kAchievementFileName = "achievements.txt";

}  // namespace

bool ControllerInterface::init() { return store_.running_ && !store_.controllerInitFails_; }

const char* Apps::currentGameLanguage() { return store_.language_; }

bool UserStats::requestCurrentStats() {
    if (!store_.running_) {
        return false;
    }
    store_.queue(kUserStatsReceived, kResultOk);
    return true;
}

bool UserStats::setAchievement(const std::string& name) {
    if (!store_.running_ || !isValidAchievementName(name)) {
        return false;
    }
    if (!store_.isUnlocked(name)) {
        store_.unlocked_.push_back(name);
        store_.unlockedSinceStore_.push_back(name);
    }
    return true;
}

bool UserStats::storeStats() {
    if (!store_.running_) {
        return false;
    }
    if (!store_.writeUnlocked()) {
        // The names stay pending, so a later store reports them.
        store_.queue(kUserStatsStored, kResultFail);
        return false;
    }
    store_.queue(kUserStatsStored, kResultOk);
    for (std::string& name : store_.unlockedSinceStore_) {
        store_.queue(kUserAchievementStored, kResultOk, std::move(name));
    }
    store_.unlockedSinceStore_.clear();
    return true;
}

Store::Store(std::string writableFolder) : folder_(std::move(writableFolder)) {}

Store::~Store() = default;

void Store::setWritableFolder(std::string folder) { folder_ = std::move(folder); }

void Store::setLanguageOption(std::string name) { languageOption_ = std::move(name); }

void Store::setInterfaceAvailable(std::string_view version, bool available) {
    auto found = std::find(disabledVersions_.begin(), disabledVersions_.end(), version);
    if (available && found != disabledVersions_.end()) {
        disabledVersions_.erase(found);
    } else if (!available && found == disabledVersions_.end()) {
        disabledVersions_.emplace_back(version);
    }
}

std::string Store::filePath() const {
    const std::string folder = folder_.empty() ? cocos2d::FileUtils::getInstance()->getWritablePath() : folder_;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) {
        absolute = folder;
    }
    return (absolute / kAchievementFileName).string();
}

bool Store::init() {
    if (running_) {
        return true;
    }
    language_ = selectLanguageFromEnvironment(languageOption_);
    unlocked_.clear();
    unlockedSinceStore_.clear();
    pending_.clear();
    fileUnreadable_ = false;
    const std::string path = filePath();
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    if (files->isFileExist(path)) {
        std::string text;
        const cocos2d::FileUtils::Status status = files->getContents(path, &text);
        if (status == cocos2d::FileUtils::Status::OpenFailed || status == cocos2d::FileUtils::Status::ReadFailed) {
            // Perhaps only for now: keep the file rather than replace what was never read.
            fileUnreadable_ = true;
            std::fprintf(stderr, "platform: cannot read %s, achievements are not kept this run\n", path.c_str());
        } else if (status != cocos2d::FileUtils::Status::OK || !parseAchievementFile(text, unlocked_)) {
            unlocked_.clear();
            std::fprintf(stderr, "platform: %s is damaged, starting with no achievements\n", path.c_str());
        }
    }
    running_ = true;
    return true;
}

void Store::shutdown() {
    if (!running_) {
        return;
    }
    writeUnlocked();
    running_ = false;
    registrations_.clear();
    pending_.clear();
    unlockedSinceStore_.clear();
}

bool Store::writeUnlocked() {
    if (fileUnreadable_) {
        return false;
    }
    const std::string path = filePath();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (!cocos2d::FileUtils::getInstance()->writeStringToFile(formatAchievementFile(unlocked_), path)) {
        std::fprintf(stderr, "platform: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

void Store::queue(int id, int result, std::string name) {
    pending_.push_back(CallbackResult{id, result, std::move(name)});
}

void Store::runCallbacks() {
    if (!running_ || dispatching_ || pending_.empty()) {
        return;
    }
    dispatching_ = true;
    delivering_.clear();
    std::swap(delivering_, pending_);
    for (const CallbackResult& result : delivering_) {
        // Handlers registered during this result's dispatch wait for the next.
        const size_t count = registrations_.size();
        for (size_t i = 0; i < count && i < registrations_.size() && running_; ++i) {
            const Registration registration = registrations_[i];
            if (registration.handler != nullptr && registration.id == result.id) {
                registration.handler->run(result);
            }
        }
    }
    delivering_.clear();
    dispatching_ = false;
    // Drop the entries unregistered during the dispatch.
    std::erase_if(registrations_, [](const Registration& r) { return r.handler == nullptr; });
}

Interface* Store::findInterface(std::string_view version) {
    if (!running_ ||
        std::find(disabledVersions_.begin(), disabledVersions_.end(), version) != disabledVersions_.end()) {
        return nullptr;
    }
    if (version == ControllerInterface::kVersion) {
        return &controller_;
    }
    if (version == Apps::kVersion) {
        return &apps_;
    }
    if (version == User::kVersion) {
        return &user_;
    }
    if (version == UserStats::kVersion) {
        return &userStats_;
    }
    return nullptr;
}

void Store::registerCallback(int id, Callback* handler) {
    if (handler == nullptr || !running_) {
        return;
    }
    for (const Registration& registration : registrations_) {
        if (registration.id == id && registration.handler == handler) {
            return;
        }
    }
    registrations_.push_back(Registration{id, handler});
}

void Store::unregisterCallback(int id, Callback* handler) {
    for (Registration& registration : registrations_) {
        if (registration.id == id && registration.handler == handler) {
            // Cleared rather than erased, so a running dispatch keeps its place.
            registration.handler = nullptr;
        }
    }
    if (!dispatching_) {
        std::erase_if(registrations_, [](const Registration& r) { return r.handler == nullptr; });
    }
}

bool Store::isUnlocked(std::string_view name) const {
    return std::find(unlocked_.begin(), unlocked_.end(), name) != unlocked_.end();
}

Store& instance() {
    static Store* store = new Store();
    return *store;
}

bool init() { return instance().init(); }

void shutdown() { instance().shutdown(); }

void runCallbacks() { instance().runCallbacks(); }

Interface* findInterface(std::string_view version) { return instance().findInterface(version); }

void registerCallback(int id, Callback* handler) { instance().registerCallback(id, handler); }

void unregisterCallback(int id, Callback* handler) { instance().unregisterCallback(id, handler); }

}  // namespace platform::store
