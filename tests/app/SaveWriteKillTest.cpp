// A game killed while it writes a save loses nothing. The write is stopped
// at each of its points (the temporary file just made, half written, whole
// but not yet renamed) in the slot file, the settings and the slot index;
// the child is killed there. Each file then holds either what it held
// before or what the write gave it, whole, and the next start clears the
// unfinished file, loads the settings and offers the save.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/StartupInit.h"
#include "app/title/TitleMenuMode.h"
#include "core/files/FileAccess.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/FileUtils.h"
#include "menu/saveload/SaveSlotSummary.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

enum class StopPoint { Opened, HalfWritten, BeforeRename };

// The system's own calls, except that the write of one file stops at a
// point: the child says it has come there and waits to be killed.
class StoppingFileOps final : public cocos2d::FileOps {
public:
    StoppingFileOps(std::string targetPath, StopPoint point, std::function<void()> reached)
        : targetPath_(std::move(targetPath)), point_(point), reached_(std::move(reached)) {}

    int createExclusive(const std::string& path, mode_t mode) override {
        const int fd = system().createExclusive(path, mode);
        if (fd >= 0 && path.rfind(targetPath_ + ".tmp", 0) == 0) {
            targetFd_ = fd;
            if (point_ == StopPoint::Opened) stop();
        }
        return fd;
    }
    ssize_t write(int fd, const void* bytes, size_t size) override {
        if (fd != targetFd_ || point_ != StopPoint::HalfWritten) return system().write(fd, bytes, size);
        const size_t half = size / 2;
        size_t done = 0;
        while (done < half) {
            const ssize_t n = system().write(fd, static_cast<const uint8_t*>(bytes) + done, half - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        stop();
        return -1;
    }
    int sync(int fd) override { return system().sync(fd); }
    int close(int fd) override { return system().close(fd); }
    int rename(const std::string& from, const std::string& to) override {
        if (to == targetPath_ && point_ == StopPoint::BeforeRename) stop();
        return system().rename(from, to);
    }
    int unlink(const std::string& path) override { return system().unlink(path); }
    void syncFolder(const std::string& folder) override { system().syncFolder(folder); }

private:
    static cocos2d::FileOps& system() { return cocos2d::systemFileOps(); }
    [[noreturn]] void stop() {
        reached_();
        for (;;) ::pause();
    }

    std::string targetPath_;
    StopPoint point_;
    std::function<void()> reached_;
    int targetFd_ = -1;
};

class SaveWriteKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = gameWork;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
    }
    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setFileOps(nullptr);
        gameWork = saved;
    }
    // The names in the save folder that are no finished file.
    std::vector<std::string> unfinishedFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(sandbox.folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    testsupport::FileLayerSandbox sandbox;
    std::unique_ptr<GameWork> work;
    GameWork* saved = nullptr;
};

constexpr int32_t kOldMoney = 1200;
constexpr int32_t kNewMoney = 3400;

TEST_F(SaveWriteKillTest, AKillAtAnyPointOfASaveLeavesTheOldOrTheNewSaveWhole) {
    struct Case {
        int slot;
        const char* file;  // the file whose write is stopped
    };
    const Case cases[] = {
        {5, "save_05.bin"}, {5, "common.bin"}, {5, "meta.bin"}, {kAutoSaveSlot, "save_03.bin"},
    };
    const struct {
        StopPoint point;
        const char* name;
    } points[] = {
        {StopPoint::Opened, "after the temporary file was made"},
        {StopPoint::HalfWritten, "half written"},
        {StopPoint::BeforeRename, "before the rename"},
    };
    for (const Case& c : cases) {
        for (const auto& at : points) {
            const std::string what = std::string(c.file) + ", " + at.name;
            SCOPED_TRACE(what);
            std::filesystem::remove_all(sandbox.folder.path());
            std::filesystem::create_directories(sandbox.folder.path());
            gameWork->commonData.configData = ConfigData();
            gameWork->commonData.names.money() = kOldMoney;
            ASSERT_EQ(saveGameToSlot(gameWork->commonData, c.slot), 0);
            nsSaveLoadUtils::SaveMetaDataManager before;
            ASSERT_TRUE(before.load());

            const std::string target = sandbox.folder.path() + c.file;
            testsupport::RunningChild game([&](const std::function<void()>& reached) {
                StoppingFileOps ops(target, at.point, reached);
                cocos2d::FileUtils::getInstance()->setFileOps(&ops);
                gameWork->commonData.names.money() = kNewMoney;
                saveGameToSlot(gameWork->commonData, c.slot);
                return 1;  // the write ran past the point
            });
            ASSERT_TRUE(game.waitUntilReached());
            const testsupport::ChildEnd end = game.kill();
            ASSERT_TRUE(end.ended);
            ASSERT_FALSE(end.exited);
            EXPECT_EQ(unfinishedFiles().size(), 1u);

            // The next start.
            gameWork->commonData.configData = ConfigData();
            testing::internal::CaptureStderr();
            loadSettings();
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find("removed 1 unfinished file"), std::string::npos) << log;
            EXPECT_TRUE(unfinishedFiles().empty());
            EXPECT_EQ(gameWork->commonData.configData.lastSavedSlot, c.slot);

            // The slot's file is replaced only by its rename: before it the
            // slot holds the old save, after it the new one.
            const bool slotWritten = std::string(c.file) != getSaveFileName(c.slot);
            ASSERT_EQ(inspectSaveSlot(c.slot), SaveSlotState::Loadable);
            auto record = std::make_unique<SaveData>();
            ASSERT_EQ(loadSaveSlot(c.slot, *record), 0);
            EXPECT_EQ(record->names.money(), slotWritten ? kNewMoney : kOldMoney);

            // The index loads and keeps a time for the slot.
            nsSaveLoadUtils::SaveMetaDataManager meta;
            ASSERT_TRUE(meta.load());
            EXPECT_GE(meta.savedTime[c.slot], before.savedTime[c.slot]);
            EXPECT_GT(meta.savedTime[c.slot], 0);

            // The title offers the save and the page shows it.
            const TitleMenuFacts facts = currentTitleMenuFacts();
            const bool autosave = c.slot == kAutoSaveSlot;
            EXPECT_EQ(titleFirstFocus(facts), autosave ? kTitleEntryResume : kTitleEntryLoad);
            EXPECT_TRUE(isTitleEntryShown(autosave ? kTitleEntryResume : kTitleEntryLoad, facts));
            const std::vector<nsMenu::SaveSlotSummary> shown = nsMenu::loadSlotSummaries(autosave);
            const nsMenu::SaveSlotSummary& summary = shown.at(autosave ? 0 : static_cast<size_t>(c.slot));
            EXPECT_TRUE(summary.valid);
            EXPECT_FALSE(summary.damaged);
            EXPECT_EQ(summary.names.money(), record->names.money());
        }
    }
}

}  // namespace
