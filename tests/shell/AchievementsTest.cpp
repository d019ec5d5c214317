/*
 * Checks how a progress value in the game state becomes achievement reports: the value gives a
 * level, newly reached levels are looked up in a table of ids and names, and the names go to a
 * reporter. The fixture puts its own game state, table and reporter behind the globals the shell
 * code uses. Two further tests take the table loader alone and the reporter that passes names on
 * to the platform store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/PlayerRecords.h"
#include "core/state/GameWork.h"
#include "platform/store/Store.h"
#include "shell/AchievementDataManager.h"
#include "shell/AchievementReporter.h"
#include "shell/SteamAchievementReporter.h"
#include "tests/support/FileLayerSandbox.h"
#include "tools/demodata/DemoData.h"

namespace {

// Keeps each unlock or commit as one line of text, such as "all A1 A2", "one A104" or "commit", so
// a test can check that the commit comes after the names.
class RecordingReporter : public AchievementReporter {
public:
    void unlockAll(const std::vector<std::string>& names) override {
        std::string line = "all";
        for (const std::string& n : names) line += " " + n;
        calls.push_back(line);
    }
    void unlock(const std::string& name) override { calls.push_back("one " + name); }
    void commit() override { calls.push_back("commit"); }
    void showAchievements() override {}
    std::vector<std::string> calls;
};

// Records of 516 bytes with the name "A<id>".
std::vector<uint8_t> table(const std::vector<int>& ids) {
    std::vector<uint8_t> bytes;
    for (int id : ids) {
        const size_t at = bytes.size();
        bytes.resize(at + AchievementDataManager::kRecordSize, 0);
        // The id goes in little-endian, so 104 becomes the bytes 68 00 00 00 in hex. The rest of
        // the record is already zero, which also ends the name written at offset 388.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(id >> (8 * i));
        const std::string name = "A" + std::to_string(id);
        std::copy(name.begin(), name.end(), bytes.begin() + static_cast<long>(at + 388));
    }
    return bytes;
}

// The shell code works through globals, so SetUp saves the game state and manager pointers and
// TearDown puts them back before the fixture's own objects die.
class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWork = gameWork;
        savedManager = achievementDataManager;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        std::vector<int> ids;
        for (int id = 1; id <= 25; ++id) {
            if (id != 3) ids.push_back(id);  // a level without a record is skipped
        }
        ids.push_back(104);
        // Both calls build the same table, and the temporaries live until the end of the
        // statement, so pointer and size agree during the call.
        manager.loadFromBytes(table(ids).data(), table(ids).size());
        achievementDataManager = &manager;
        setAchievementReporter(&reporter);
        // The level reached is remembered between calls; left over from another test, it would
        // suppress reports here.
        achievementLevel = 0;
    }
    void TearDown() override {
        setAchievementReporter(nullptr);
        achievementDataManager = savedManager;
        gameWork = savedWork;
        achievementLevel = 0;
    }
    void progress(int value) { gameWork->playData.vars[0] = value; }

    std::unique_ptr<GameWork> work;
    GameWork* savedWork = nullptr;
    AchievementDataManager* savedManager = nullptr;
    AchievementDataManager manager;
    RecordingReporter reporter;
};

TEST_F(AchievementsTest, ProgressReportsEachLevelOnce) {
    progress(0);
    unlockProgressAchievements();
    EXPECT_TRUE(reporter.calls.empty());

    progress(50);
    unlockProgressAchievements();
    // Progress 50 is level 4. Level 3 has no record, so its name is left out, but the level still
    // moves on to 4.
    EXPECT_EQ(reporter.calls, (std::vector<std::string>{"all A1 A2 A4", "commit"}));
    EXPECT_EQ(achievementLevel, 4);
    // The level is already 4, so the same progress adds nothing, not even a commit.
    unlockProgressAchievements();
    EXPECT_EQ(reporter.calls.size(), 2u);

    struct Case {
        int progress;
        int level;
    };
    // Near the top a single step of progress is a level: 212 gives 23, 213 gives 24 and 214 gives
    // 25. Level 25 is the ceiling, even at 255.
    for (const Case c : {Case{212, 23}, Case{213, 24}, Case{214, 25}, Case{255, 25}}) {
        progress(c.progress);
        unlockProgressAchievements();
        EXPECT_EQ(achievementLevel, c.level) << c.progress;
    }
}

TEST_F(AchievementsTest, NumberedAchievement) {
    // Number 3 is reported under id 104. Number 4 reports nothing although the table has a record
    // with id 4, so these numbers are not level ids.
    unlockAchievement(3);
    EXPECT_EQ(reporter.calls, (std::vector<std::string>{"one A104", "commit"}));
    unlockAchievement(4);  // no record
    EXPECT_EQ(reporter.calls.size(), 2u);
}

// A game played while the player's records are held (an ending watched
// again) reports nothing and leaves the level as it was, so the player's
// own progress is reported afterwards.
TEST_F(AchievementsTest, NothingIsReportedWhileThePlayersRecordsAreHeld) {
    progress(0);
    holdPlayerRecords(gameWork->commonData);
    progress(212);
    unlockProgressAchievements();
    unlockAchievement(3);
    // Without the hold, 212 would report levels up to 23 and number 3 would report A104, so an
    // empty list shows that both functions respect it.
    EXPECT_TRUE(reporter.calls.empty());
    EXPECT_EQ(achievementLevel, 0);
    releasePlayerRecords(&gameWork->commonData);

    progress(16);
    unlockProgressAchievements();
    EXPECT_EQ(reporter.calls, (std::vector<std::string>{"all A1 A2", "commit"}));
}

TEST(AchievementTableTest, RecordsAndCutRecords) {
    AchievementDataManager manager;
    std::vector<uint8_t> bytes = table({7, 9});
    // Two records of 516 bytes and 100 more make 1132 bytes. The tail is shorter than a record and
    // must not be counted.
    bytes.resize(bytes.size() + 100, 0xFF);  // a record cut short
    manager.loadFromBytes(bytes.data(), bytes.size());
    EXPECT_EQ(manager.size(), 2u);
    ASSERT_NE(manager.find(9), nullptr);
    EXPECT_EQ(manager.find(9)->apiName, "A9");
    // Loading replaces the earlier table, so a null pointer with size 0 leaves it empty.
    manager.loadFromBytes(nullptr, 0);
    EXPECT_EQ(manager.size(), 0u);

    // The demo data's table loads through the file layer.
    testsupport::FileLayerSandbox sandbox;
    ASSERT_TRUE(writeDemoData(sandbox.folder.path()));
    manager.load();
    EXPECT_EQ(manager.size(), 35u);
    ASSERT_NE(manager.find(101), nullptr);
    EXPECT_EQ(manager.find(101)->apiName, "DEMO_ACHIEVEMENT_101");
}

TEST(SteamAchievementReporterTest, SilentWithoutTheStatsInterface) {
    testsupport::FileLayerSandbox sandbox;
    platform::store::Store& store = platform::store::instance();
    ASSERT_TRUE(store.init());
    {
        SteamAchievementReporter reporter;
        EXPECT_FALSE(reporter.isInactive());
        reporter.unlockAll({"FIRST", "SECOND"});
        reporter.commit();
        EXPECT_TRUE(store.isUnlocked("FIRST"));
        EXPECT_TRUE(store.isUnlocked("SECOND"));
    }
    store.setInterfaceAvailable(platform::store::UserStats::kVersion, false);
    {
        // Built after the interface was withdrawn, so it finds none and its unlock is dropped
        // without an error.
        SteamAchievementReporter reporter;
        EXPECT_TRUE(reporter.isInactive());
        reporter.unlock("THIRD");
        EXPECT_FALSE(store.isUnlocked("THIRD"));
    }
    // The store is shared by the whole process: availability is put back and the queue emptied, so
    // that later tests do not inherit either.
    store.setInterfaceAvailable(platform::store::UserStats::kVersion, true);
    store.runCallbacks();
    store.shutdown();
}

}  // namespace
