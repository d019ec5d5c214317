#pragma once

#include <string>

// One running game per save folder: an advisory lock (flock) on
// "instance.lock" in the folder, held while the object holds it. The system
// lets go of it when the process ends in any way, a kill included, so a
// lock left by a game that was killed never stops the next start; the file
// itself stays (it holds nothing).
class SaveFolderLock {
public:
    enum class Result {
        Taken,        // this object holds the folder now
        InUse,        // another running game (or another holder) has it
        Unavailable,  // the lock file cannot be made or locked here (logged)
    };

    SaveFolderLock() = default;
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // Takes the lock of folder (ending in "/") without waiting. An object
    // that holds a lock lets it go first.
    Result acquire(const std::string& folder);
    void release();
    bool isHeld() const { return fd_ >= 0; }

    // "instance.lock".
    static const char* fileName();

private:
    int fd_ = -1;
};
