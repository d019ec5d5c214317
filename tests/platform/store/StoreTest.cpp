/*
 * Checks a platform store that hands out interfaces by version string, keeps unlocked achievements
 * in a text file, and holds results in a queue until callbacks are run. The fixture gives each of
 * its tests a new temporary folder, so a second Store opened on the same folder plays the part of
 * the program's next run. Recorder objects turn delivered results into lines of a log, and
 * comparing the whole log checks order and count along with content. The last test takes the
 * file's parser and formatter alone, without a Store.
 */
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "platform/store/AchievementFile.h"
#include "tests/support/ReadFailure.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::store;

// Logs a result as "id:result", with ":name" added when the result carries an achievement name,
// for example 1103:1:ACH_FIRST. Several recorders can share one log, which lets a test see the
// order of delivery across different callback ids.
class Recorder : public Callback {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void run(const CallbackResult& result) override {
        log_.push_back(std::to_string(result.id) + ":" + std::to_string(result.result) +
                       (result.achievementName.empty() ? "" : ":" + result.achievementName));
        // Runs after the line is logged, so a hook that unregisters this recorder or shuts the
        // store down still leaves its entry. The check matters because calling an empty
        // std::function throws.
        if (onRun) onRun();
    }
    std::function<void()> onRun;

private:
    // Held by reference: the vector has to outlive the recorder, so the tests declare the log
    // first.
    std::vector<std::string>& log_;
};

class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "meridian-store-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and the string holds
        // the real folder name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code error;
        // The error_code form keeps a failed clean-up from throwing out of TearDown.
        fs::remove_all(folder, error);
    }
    // Reads in binary so that line ends are compared byte for byte. A file that is missing or
    // cannot be opened gives an empty string, not an error.
    std::string readFile(const std::string& name) const {
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFile(const std::string& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a Store opens the file.
        std::ofstream(fs::path(folder) / name, std::ios::binary) << text;
    }

    std::string folder;
};

TEST_F(StoreTest, InterfacesByVersion) {
    Store store(folder);
    EXPECT_EQ(store.findInterface(UserStats::kVersion), nullptr) << "nothing before init";
    ASSERT_TRUE(store.init());
    EXPECT_NE(store.find<ControllerInterface>(), nullptr);
    EXPECT_NE(store.find<Apps>(), nullptr);
    EXPECT_NE(store.find<User>(), nullptr);
    EXPECT_NE(store.find<UserStats>(), nullptr);
    EXPECT_EQ(store.findInterface("SteamController007"), nullptr);
    EXPECT_EQ(store.findInterface(""), nullptr);

    // Switches one version off and on while the other three stay available. The change must take
    // effect on a running store, without another init.
    for (const char* version : {ControllerInterface::kVersion, Apps::kVersion, User::kVersion, UserStats::kVersion}) {
        store.setInterfaceAvailable(version, false);
        EXPECT_EQ(store.findInterface(version), nullptr) << version;
        store.setInterfaceAvailable(version, true);
        EXPECT_NE(store.findInterface(version), nullptr) << version;
    }
}

TEST_F(StoreTest, ControllerInitAndLanguage) {
    Store store(folder);
    store.setLanguageOption("schinese");
    store.init();
    ControllerInterface* controller = store.find<ControllerInterface>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->init());
    // The switch reaches an interface already handed out: the same pointer that just succeeded now
    // fails.
    store.setControllerInitFails(true);
    EXPECT_FALSE(controller->init());
    EXPECT_STREQ(store.find<Apps>()->currentGameLanguage(), "schinese");
}

TEST_F(StoreTest, AchievementsSurviveARestart) {
    std::vector<std::string> log;
    // Declared outside the inner block because the achievement recorder is registered again with
    // the second store.
    Recorder stats(log), stored(log), achievement(log);
    {
        Store first(folder);
        first.init();
        first.registerCallback(kUserStatsReceived, &stats);
        first.registerCallback(kUserStatsStored, &stored);
        first.registerCallback(kUserAchievementStored, &achievement);
        UserStats* userStats = first.find<UserStats>();
        ASSERT_NE(userStats, nullptr);
        EXPECT_TRUE(userStats->requestCurrentStats());
        EXPECT_TRUE(userStats->setAchievement("ACH_FIRST"));
        EXPECT_TRUE(userStats->setAchievement("ACH_SECOND"));
        EXPECT_TRUE(userStats->setAchievement("ACH_FIRST"));  // twice is harmless
        EXPECT_FALSE(userStats->setAchievement(""));
        EXPECT_FALSE(userStats->setAchievement("TWO\nLINES"));
        EXPECT_TRUE(log.empty()) << "callbacks wait for runCallbacks";
        EXPECT_TRUE(userStats->storeStats());
        first.runCallbacks();
        // Delivery follows the calls: 1101 for the request, then 1102 for the store, then one 1103
        // for each new name. Setting ACH_FIRST twice gives one entry, and the two refused names
        // give none.
        EXPECT_EQ(log, (std::vector<std::string>{"1101:1", "1102:1", "1103:1:ACH_FIRST", "1103:1:ACH_SECOND"}));
        EXPECT_EQ(readFile("achievements.txt"), "ACH_FIRST\nACH_SECOND\n");
        // The distance from a folder iterator to the default one, which marks the end, is the
        // number of entries: achievements.txt and nothing else.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << "no temporary file left behind";

        // Only names new since the last store are reported again.
        log.clear();
        // Setting a name that is already stored succeeds, but it is not new, so the log below has
        // a 1103 for ACH_THIRD alone.
        EXPECT_TRUE(userStats->setAchievement("ACH_SECOND"));
        EXPECT_TRUE(userStats->setAchievement("ACH_THIRD"));
        EXPECT_TRUE(userStats->storeStats());
        first.runCallbacks();
        EXPECT_EQ(log, (std::vector<std::string>{"1102:1", "1103:1:ACH_THIRD"}));
        first.runCallbacks();
        EXPECT_EQ(log.size(), 2u) << "each result is delivered once";

        // Unlocked and never stored: shutdown writes it.
        EXPECT_TRUE(userStats->setAchievement("ACH_FOURTH"));
        // No storeStats came after ACH_FOURTH, so the second store below can know the name only if
        // shutdown wrote it.
        first.shutdown();
    }
    Store second(folder);
    // Constructing a Store does not load the file, so even a stored name is unknown until init.
    EXPECT_FALSE(second.isUnlocked("ACH_FIRST")) << "read at init";
    second.init();
    for (const char* name : {"ACH_FIRST", "ACH_SECOND", "ACH_THIRD", "ACH_FOURTH"}) {
        EXPECT_TRUE(second.isUnlocked(name)) << name;
    }
    EXPECT_FALSE(second.isUnlocked("ACH_FIFTH"));
    // Already unlocked in an earlier run: storing reports no achievement again.
    log.clear();
    // Only the 1103 id has a handler here. The 1102 of a successful store would go unheard, so an
    // empty log says just that no achievement was reported.
    second.registerCallback(kUserAchievementStored, &achievement);
    second.find<UserStats>()->setAchievement("ACH_FIRST");
    second.find<UserStats>()->storeStats();
    second.runCallbacks();
    EXPECT_TRUE(log.empty());
}

TEST_F(StoreTest, DamagedFileReadsAsEmptyAndIsReplaced) {
    // One control byte spoils the whole file, not just its own line: ACH_ONE stands on a sound
    // line and is still not taken.
    writeFile("achievements.txt", std::string("ACH_ONE\nBROKEN\x01NAME\n", 21));
    Store store(folder);
    store.init();
    EXPECT_FALSE(store.isUnlocked("ACH_ONE"));
    store.find<UserStats>()->setAchievement("ACH_TWO");
    EXPECT_TRUE(store.find<UserStats>()->storeStats());
    // Damaged contents may be written over, unlike a file that could not be read at all, as the
    // next two tests show.
    EXPECT_EQ(readFile("achievements.txt"), "ACH_TWO\n");
}

TEST_F(StoreTest, UnreadableFileIsNeverReplaced) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "every file is readable for root";
    }
    writeFile("achievements.txt", "ACH_KEPT\n");
    fs::permissions(fs::path(folder) / "achievements.txt", fs::perms::none);
    Store store(folder);
    store.init();
    UserStats* userStats = store.find<UserStats>();
    // The unlock is accepted in memory although the file could not be read; it is the write that
    // gets refused. What the file holds is unknown, so writing would lose the player's earlier
    // names.
    EXPECT_TRUE(userStats->setAchievement("ACH_NEW"));
    EXPECT_FALSE(userStats->storeStats());
    store.shutdown();
    // Access has to be given back before readFile, which would otherwise return an empty string.
    fs::permissions(fs::path(folder) / "achievements.txt", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile("achievements.txt"), "ACH_KEPT\n");
}

// The same rule when root runs the tests (root reads every file): the read
// fails as an I/O error makes it fail.
TEST_F(StoreTest, FileThatFailsToReadIsNeverReplaced) {
    writeFile("achievements.txt", "ACH_KEPT\n");
    // Has to be in place before init, since that is when the store reads the file.
    testsupport::failReadsOf((fs::path(folder) / "achievements.txt").string());
    Store store(folder);
    store.init();
    testsupport::failReadsOf("");
    UserStats* userStats = store.find<UserStats>();
    EXPECT_TRUE(userStats->setAchievement("ACH_NEW"));
    EXPECT_FALSE(userStats->storeStats());
    // Shutdown writes names not yet stored, so it is a second occasion on which the file could be
    // overwritten.
    store.shutdown();
    EXPECT_EQ(readFile("achievements.txt"), "ACH_KEPT\n");
}

TEST_F(StoreTest, FailedWriteIsReported) {
    // The writable folder is a file: nothing can be written under it.
    writeFile("occupied", "x");
    Store store((fs::path(folder) / "occupied").string());
    store.init();
    std::vector<std::string> log;
    Recorder stored(log), achievement(log);
    store.registerCallback(kUserStatsStored, &stored);
    store.registerCallback(kUserAchievementStored, &achievement);
    UserStats* userStats = store.find<UserStats>();
    EXPECT_TRUE(userStats->setAchievement("ACH_LOST"));
    EXPECT_FALSE(userStats->storeStats());
    store.runCallbacks();
    // A failed write still queues a stored result, with 2 in place of 1, and no 1103 follows
    // because nothing reached the disk.
    EXPECT_EQ(log, (std::vector<std::string>{"1102:2"}));
    EXPECT_TRUE(store.isUnlocked("ACH_LOST")) << "still unlocked for this run";
}

TEST_F(StoreTest, CallbacksSafeInAnyOrder) {
    Store store(folder);
    store.init();
    std::vector<std::string> log;
    Recorder a(log), b(log), c(log);
    store.unregisterCallback(kUserStatsReceived, &a);  // never registered
    store.registerCallback(kUserStatsReceived, &a);
    store.registerCallback(kUserStatsReceived, &a);  // once only
    store.registerCallback(kUserStatsReceived, &b);
    store.registerCallback(kUserStatsReceived, nullptr);
    // a removes b and itself and adds c during the dispatch: b hears nothing,
    // c starts with the next result.
    a.onRun = [&] {
        store.unregisterCallback(kUserStatsReceived, &b);
        store.unregisterCallback(kUserStatsReceived, &a);
        store.registerCallback(kUserStatsReceived, &c);
        store.runCallbacks();  // a nested pump does nothing
    };
    UserStats* userStats = store.find<UserStats>();
    userStats->requestCurrentStats();
    // Two results are queued so that the changes a makes while handling the first can be seen in
    // the second.
    userStats->requestCurrentStats();
    store.runCallbacks();
    // The first result reaches a, which logs once despite being registered twice; b is gone by
    // then, the null was ignored and c is too new. The second result finds only c, which makes two
    // lines.
    EXPECT_EQ(log, (std::vector<std::string>{"1101:1", "1101:1"})) << "a once, then c once";

    // Shut down from inside a handler: the rest of the queue is dropped.
    log.clear();
    // c is still registered. It logs the first result and then shuts down, so the second queued
    // result is never logged.
    c.onRun = [&] { store.shutdown(); };
    userStats->requestCurrentStats();
    userStats->requestCurrentStats();
    store.runCallbacks();
    EXPECT_EQ(log.size(), 1u);

    // After shutdown every call fails harmlessly.
    EXPECT_FALSE(store.running());
    // This pointer was fetched before shutdown. The interface object has to stay valid as long as
    // the Store does, and answer false instead of crashing.
    EXPECT_FALSE(userStats->requestCurrentStats());
    EXPECT_FALSE(userStats->setAchievement("ACH_LATE"));
    EXPECT_FALSE(userStats->storeStats());
    EXPECT_FALSE(store.find<ControllerInterface>() != nullptr);
    store.unregisterCallback(kUserStatsReceived, &c);
    // Registering on a stopped store is accepted without effect, and a second shutdown does
    // nothing more.
    store.registerCallback(kUserStatsReceived, &c);
    store.runCallbacks();
    store.shutdown();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(StoreTest, ProcessWideStore) {
    // The free functions work on this same Store. The folder has to be set before init, which
    // reads the file from it.
    Store& store = instance();
    store.setWritableFolder(folder);
    ASSERT_TRUE(init());
    Interface* found = findInterface(UserStats::kVersion);
    ASSERT_NE(found, nullptr);
    // The version string decides which type comes back, so the downcast is right only for the
    // version asked for above.
    auto* userStats = static_cast<UserStats*>(found);
    std::vector<std::string> log;
    Recorder stored(log);
    registerCallback(kUserStatsStored, &stored);
    EXPECT_TRUE(userStats->setAchievement("ACH_MEMORY"));
    EXPECT_TRUE(userStats->storeStats());
    runCallbacks();
    EXPECT_EQ(log, (std::vector<std::string>{"1102:1"}));
    EXPECT_EQ(readFile("achievements.txt"), "ACH_MEMORY\n");
    // The process-wide store outlives this test, so the local recorder must be taken out before it
    // goes out of scope.
    unregisterCallback(kUserStatsStored, &stored);
    shutdown();
    EXPECT_EQ(findInterface(UserStats::kVersion), nullptr);
    unregisterCallback(kUserStatsStored, &stored);
}

TEST(AchievementFileTest, ParsesLinesAndRejectsDamage) {
    struct Case {
        std::string text;
        bool ok;
        std::vector<std::string> names;
    };
    // Blank lines and repeats are dropped, a CR just before LF belongs to the line end, and the
    // last line needs no LF. A name may have 255 characters but not 256. A tab, a zero byte or a
    // CR inside a line rejects the whole text, as does a length of 1,048,577, one byte past 1 <<
    // 20. The explicit length 5 is needed to carry the zero byte into the string.
    const Case cases[] = {
        {"", true, {}},
        {"A\nB\n", true, {"A", "B"}},
        {"A\r\nB", true, {"A", "B"}},
        {"\n\nA\n\nA\n", true, {"A"}},
        {"name with spaces\n", true, {"name with spaces"}},
        {std::string(255, 'x') + "\n", true, {std::string(255, 'x')}},
        {std::string(256, 'x') + "\n", false, {}},
        {"A\nB\tC\n", false, {}},
        {std::string("A\n\0B\n", 5), false, {}},
        {"A\rB\n", false, {}},
        {std::string((1 << 20) + 1, '\n'), false, {}},
    };
    for (const Case& c : cases) {
        // Starts with an old entry to show that parsing clears the output list, on failure as well
        // as on success.
        std::vector<std::string> names{"stale"};
        // The label is cut to 20 characters so that a failure in the megabyte case does not flood
        // the output.
        EXPECT_EQ(parseAchievementFile(c.text, names), c.ok) << c.text.substr(0, 20);
        EXPECT_EQ(names, c.names) << c.text.substr(0, 20);
    }
    const std::vector<std::string> names{"ONE", "TWO"};
    std::vector<std::string> back;
    ASSERT_TRUE(parseAchievementFile(formatAchievementFile(names), back));
    EXPECT_EQ(back, names);
}

}  // namespace
