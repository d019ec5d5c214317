// One running game per save folder, across processes: a second process is
// refused while the first holds the folder, gets it once the first lets
// go, and a holder that is killed leaves nothing that blocks the next one.
#include "core/save/SaveFolderLock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

// What a child's try on the folder gives, as its exit code.
int tryInChild(const std::string& folder) {
    const testsupport::ChildEnd end = testsupport::runInChildProcess([&folder] {
        SaveFolderLock lock;
        std::_Exit(static_cast<int>(lock.acquire(folder)));
    });
    return end.exited ? end.exitCode : -1;
}

constexpr int kTaken = static_cast<int>(SaveFolderLock::Result::Taken);
constexpr int kInUse = static_cast<int>(SaveFolderLock::Result::InUse);

TEST(SaveFolderLockTest, ASecondProcessIsRefusedWhileTheFirstHoldsTheFolder) {
    testsupport::ScratchFolder folder;
    testsupport::ScratchFolder other;
    {
        SaveFolderLock first;
        ASSERT_EQ(first.acquire(folder.path()), SaveFolderLock::Result::Taken);
        EXPECT_TRUE(first.isHeld());
        EXPECT_EQ(tryInChild(folder.path()), kInUse);
        // Another folder is another game's.
        EXPECT_EQ(tryInChild(other.path()), kTaken);
        // A second holder in the same process is refused too.
        SaveFolderLock second;
        EXPECT_EQ(second.acquire(folder.path()), SaveFolderLock::Result::InUse);
        EXPECT_FALSE(second.isHeld());
    }
    // The first game has ended: the folder is free, its lock file stays.
    EXPECT_EQ(tryInChild(folder.path()), kTaken);
    struct stat info;
    EXPECT_EQ(::stat((folder.path() + SaveFolderLock::fileName()).c_str(), &info), 0);
}

TEST(SaveFolderLockTest, AKilledHolderDoesNotBlockTheNextStart) {
    testsupport::ScratchFolder folder;
    testsupport::RunningChild holder([&folder](const std::function<void()>& reached) {
        SaveFolderLock lock;
        if (lock.acquire(folder.path()) != SaveFolderLock::Result::Taken) return 1;
        reached();
        for (;;) ::pause();
    });
    ASSERT_TRUE(holder.waitUntilReached());
    SaveFolderLock next;
    EXPECT_EQ(next.acquire(folder.path()), SaveFolderLock::Result::InUse);
    const testsupport::ChildEnd end = holder.kill();
    ASSERT_TRUE(end.ended);
    EXPECT_FALSE(end.exited);
    EXPECT_EQ(next.acquire(folder.path()), SaveFolderLock::Result::Taken);
    EXPECT_EQ(tryInChild(folder.path()), kInUse);
}

TEST(SaveFolderLockTest, AFolderWhereNoLockCanBeMadeIsSaidAndNotTaken) {
    testsupport::ScratchFolder folder;
    testing::internal::CaptureStderr();
    SaveFolderLock lock;
    const SaveFolderLock::Result result = lock.acquire(folder.path() + "missing/");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, SaveFolderLock::Result::Unavailable);
    EXPECT_FALSE(lock.isHeld());
    EXPECT_NE(log.find(folder.path() + "missing/instance.lock"), std::string::npos) << log;
}

}  // namespace
