/*
 * Drives the cloud save screen from start to finish against a scripted back end, a sandboxed save
 * folder and numbered message texts. A test prepares local files and cloud entries, attaches the
 * screen to the scene, steps frames and taps keys, then checks the labels, the request log, the
 * files on disk and the screen's own summary tables. Since every text is its file name plus a line
 * number, a label such as "cloud 16" tells which message the screen chose. Local and cloud state
 * must be in place before the screen is opened, because it reads the summaries in its first
 * frames.
 */
#include "app/extras/CloudSaveLoadScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/extras/CloudSaveSummaryList.h"
#include "core/save/CloudSave.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/save/SealedData.h"
#include "core/state/ConfigData.h"
#include "tests/app/ExtrasScenesFixture.h"
#include "tests/support/SaveFileBuilder.h"
#include "ui/input/PadButton.h"

namespace {

namespace PB = PadButton;

// A cloud whose requests end at once as scripted.
class ScriptedCloud : public CloudSave {
public:
    // Signing in settles at once, and is not logged in requests, so the logs the tests compare
    // hold loads and saves only.
    void requestSignIn() override { status = signInWorks ? 1 : -1; signedIn = signInWorks; }
    bool isSignedIn() override { return signedIn; }
    void requestLoad(const std::string& key) override {
        requests.push_back("load " + key);
        // Emptied before the outcome is known, so a load that fails cannot hand out the bytes of
        // the load before it.
        loaded.clear();
        // Scripted failures are tested before the lookup, so a key listed in failingLoads ends
        // with -1 even when entries holds it.
        if (failingLoads.count(key) != 0 || unreachable) {
            status = -1;
        } else if (auto it = entries.find(key); it != entries.end()) {
            loaded = it->second;
            status = 1;
        } else {
            // A missing key has its own status, apart from the -1 of a failed request. The screen
            // depends on the difference: -4 for the summaries means an empty cloud, -1 an
            // unavailable one.
            status = -4;
        }
    }
    void requestSave(const std::string& key, const void* data, size_t size) override {
        requests.push_back("save " + key);
        // The counter moves on for failed saves too, so failingSave is the zero-based position
        // among all saves so far. With failingSave = 1 the first save is stored and the second
        // fails, and -1 matches none.
        if (static_cast<int>(saves++) == failingSave) {
            status = -1;
            return;
        }
        const auto* bytes = static_cast<const uint8_t*>(data);
        entries[key].assign(bytes, bytes + size);
        status = 1;
    }
    // Nothing is left to do here, since requestSave has already put the bytes into entries.
    void commit() override {}
    int getRequestStatus() override {
        // Each poll uses up one pending count and reports 2, whichever request is running. With
        // pendingPolls = 30 the real status appears on the 31st poll.
        if (pendingPolls > 0) {
            --pendingPolls;
            return 2;
        }
        return status;
    }
    void getLoadedData(const uint8_t*& data, size_t& size) override {
        // The bytes are copied into a malloc block that this class keeps no pointer to, so
        // ownership passes to the caller. The extra byte keeps the allocation above zero size when
        // nothing was loaded.
        auto* copy = static_cast<uint8_t*>(std::malloc(loaded.size() + 1));
        if (!loaded.empty()) std::memcpy(copy, loaded.data(), loaded.size());
        data = copy;
        size = loaded.size();
    }

    bool signInWorks = true;
    bool signedIn = false;
    bool unreachable = false;
    int status = 1;
    // Position of the save that fails, counted from 0 over the life of the object.
    int failingSave = -1;
    int pendingPolls = 0;  // polls that still find the request running
    size_t saves = 0;
    // Keys whose load ends with -1. The other keys still load normally, unlike with unreachable,
    // which fails every load.
    std::set<std::string> failingLoads;
    std::map<std::string, std::vector<uint8_t>> entries;
    std::vector<uint8_t> loaded;
    std::vector<std::string> requests;
};

// Gives each test its own scripted cloud and the helpers that fill both sides, open the screen and
// press keys.
class CloudSaveLoadSceneTest : public extrastest::ExtrasSceneTest {
protected:
    void SetUp() override {
        ExtrasSceneTest::SetUp();
        resetFlow(kSceneCloudSave);
        // 22 lines give "cloud 0" to "cloud 21", and 21 is the highest line the tests look for.
        // The files have to be written before loadMessages reads them.
        writeNumberedMessages("cloud_save", "cloud", 22);
        writeNumberedMessages("start", "start", 20);
        loadMessages();
        for (const char* name : {"menu/GWin3", "menu/BackFrame", "menu/Return", "menu/ReturnPressed", "cloud/frame"}) {
            addFrame(name, 60, 34);
        }
        addFrame("menu/BigYajirushi", 54, 102);
    }

    // A local save in slot with a time in "meta.bin".
    void writeLocalSave(int slot, int64_t time, int playTime = 0) {
        auto record = std::make_unique<SaveData>();
        record->names.playTimeSeconds = playTime;
        files->folder.write(getSaveFileName(slot), testsupport::sealedSaveFile(*record));
        // The stored times are loaded first and written back with one slot changed, so several
        // calls in one test add up. Without the load, a second call would drop the time set by the
        // first.
        nsSaveLoadUtils::SaveMetaDataManager meta;
        meta.load();
        meta.savedTime[slot] = time;
        ASSERT_TRUE(meta.save());
    }
    // The cloud copy of the given slots: a save for each and the summaries.
    void fillCloud(const std::map<int, int64_t>& times) {
        SlotSummary table[kSlotSummaryCount];
        // Slots that are not listed keep the default summary, which is how the cloud says it has
        // no save there.
        for (const auto& [slot, time] : times) {
            table[slot].savedTime = time;
            auto record = std::make_unique<SaveData>();
            cloud.entries[getCloudSaveKey(slot)] = testsupport::sealedSaveFile(*record);
        }
        const std::string text = slotSummariesToJson(table);
        std::vector<uint8_t> sealed;
        ASSERT_TRUE(sealData(reinterpret_cast<const uint8_t*>(text.data()), text.size(), sealed));
        cloud.entries["key.meta"] = sealed;
        ConfigData config;
        // The settings entry starts with the version byte and a zero, so the vector handed to
        // sealData already holds those two bytes.
        std::vector<uint8_t> common = {static_cast<uint8_t>(ConfigData::kVersion), 0};
        const std::vector<uint8_t> body = config.serialize();
        ASSERT_TRUE(sealData(body.data(), body.size(), common));
        cloud.entries["key.common"] = common;
    }
    CloudSaveLoadScene* open(CloudSave* backEnd) {
        CloudSaveLoadScene* screen = CloudSaveLoadScene::create(backEnd);
        // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_NE(screen, nullptr);
        scene->addChild(screen);
        // Three frames are enough for sign-in and the summary request to finish when no polls are
        // pending, so most tests start with a settled screen.
        run(3);
        return screen;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) step();
    }
    void tap(uint32_t key) {
        press(key);
        release(key);
        // The frames after the release let the screen act on the key before the test looks at the
        // result.
        run(3);
    }
    // Confirms the transfer offered under column id: decide on it, then on
    // the dialog's first button.
    void transfer(int column) {
        // Focus starts on the upload button when both transfers are offered, so the download needs
        // one step to the right.
        if (column == 1) tap(PB::kRight);
        tap(PB::kDecide);
        // The dialog opens with its second button, the refusal, focused. Without this step the
        // next decide would cancel the transfer. After a failed transfer the first button has the
        // focus instead, so a retry taps decide directly.
        tap(PB::kUp);
        tap(PB::kDecide);
        // The entries travel one request after another, so the screen gets plenty of frames to
        // work through them.
        run(60);
    }
    // Returns a count rather than a yes or no, so expecting 1 also catches a text that appears in
    // both columns.
    int shown(CloudSaveLoadScene* screen, int line) { return countLabels(screen, "cloud " + std::to_string(line)); }

    // The screen works on a pointer to this object, so a test can alter the script while the
    // screen is open, for example by resetting failingSave before a retry.
    ScriptedCloud cloud;
};

TEST_F(CloudSaveLoadSceneTest, WithoutACloudServiceOnlyTheWayBackRemains) {
    InvaildCloudSave none;
    // Created by hand instead of through open, because the waiting label has to be seen before the
    // first frame runs.
    CloudSaveLoadScene* screen = CloudSaveLoadScene::create(&none);
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    EXPECT_EQ(shown(screen, 12), 1) << "the cloud column waits";
    step();
    EXPECT_EQ(shown(screen, 13), 1) << "the first frame ends the sign-in";
    EXPECT_EQ(screen->state, CloudScreenState::Unavailable);
    EXPECT_EQ(shown(screen, 3) + shown(screen, 4), 0) << "no transfer buttons";
    EXPECT_EQ(shown(screen, 15), 1) << "the no-data label under the local column only";
    run(2);
    for (uint32_t key : {PB::kDecide, PB::kCancel}) {
        // Resetting before each key makes each expected string the result of that key alone.
        resetFlow(kSceneCloudSave);
        tap(key);
        EXPECT_EQ(flowOps(), "replace 3") << key;
    }
}

TEST_F(CloudSaveLoadSceneTest, WithoutACloudServiceLocalSavesShowNoNoDataLabel) {
    // Slot 20 is the autosave, so this save fills the autosave panel and leaves the latest-save
    // panel empty.
    writeLocalSave(20, 1500000000, 3725);
    InvaildCloudSave none;
    CloudSaveLoadScene* screen = open(&none);
    EXPECT_EQ(shown(screen, 15), 0);
    EXPECT_EQ(shown(screen, 11), 1) << "the latest-save panel is empty, the autosave panel is not";
    EXPECT_NE(findLabel(screen->summaryLists[0], formatCloudPlayTime(3725, "")), nullptr);
}

TEST_F(CloudSaveLoadSceneTest, AnEmptyCloudOffersTheUploadAlone) {
    writeLocalSave(2, 1500000000);
    // With the user signed in beforehand, the screen goes straight to the summaries. No key.meta
    // exists, so the load ends with -4, which counts as an empty cloud and still leads to Ready.
    cloud.signedIn = true;
    CloudSaveLoadScene* screen = open(&cloud);
    EXPECT_EQ(screen->state, CloudScreenState::Ready);
    EXPECT_EQ(cloud.requests, std::vector<std::string>{"load key.meta"});
    EXPECT_EQ(shown(screen, 3), 1);
    EXPECT_EQ(shown(screen, 4), 0);
    EXPECT_EQ(shown(screen, 15), 1) << "no data under the cloud column";
    tap(PB::kDecide);
    EXPECT_EQ(screen->titleLabel->getString(), "cloud 1") << "the upload is offered first";
}

TEST_F(CloudSaveLoadSceneTest, ACloudCopyAloneOffersTheDownload) {
    fillCloud({{0, 1600000000}});
    CloudSaveLoadScene* screen = open(&cloud);
    EXPECT_EQ(shown(screen, 3), 0);
    EXPECT_EQ(shown(screen, 4), 1);
    EXPECT_EQ(shown(screen, 15), 1);
    // The upload is not offered, so the focus is on the download without a step to the right.
    tap(PB::kDecide);
    EXPECT_EQ(screen->titleLabel->getString(), "cloud 2");
    tap(PB::kCancel);
    EXPECT_EQ(screen->titleLabel->getString(), "cloud 0") << "cancel goes back to the buttons";
}

TEST_F(CloudSaveLoadSceneTest, AnUploadSendsEveryEntryAndLeavesBothSidesEqual) {
    writeLocalSave(0, 1500000000);
    writeLocalSave(20, 1500000100);
    CloudSaveLoadScene* screen = open(&cloud);
    transfer(0);
    const std::vector<std::string> sent = {"save key.save_00", "save key.save_20", "save key.meta"};
    // The first request is the load of key.meta made on opening, so the comparison starts at the
    // second. The summaries go last, after the saves they describe.
    EXPECT_EQ(std::vector<std::string>(cloud.requests.begin() + 1, cloud.requests.end()), sent);
    EXPECT_TRUE(haveSameSavedTimes(screen->localSummaries, screen->cloudSummaries));
    EXPECT_EQ(shown(screen, 16), 1) << "in sync";
    EXPECT_TRUE(screen->uploadQueue.empty());
    resetFlow(kSceneCloudSave);
    tap(PB::kDecide);
    EXPECT_EQ(flowOps(), "replace 3") << "with nothing to offer, decide leaves";
}

TEST_F(CloudSaveLoadSceneTest, AFailedUploadKeepsTheEntriesSentBeforeIt) {
    writeLocalSave(0, 1500000000);
    writeLocalSave(20, 1500000100);
    // Saves are counted from 0, so key.save_00 is stored, key.save_20 fails and key.meta is never
    // sent.
    cloud.failingSave = 1;
    CloudSaveLoadScene* screen = open(&cloud);
    transfer(0);
    EXPECT_EQ(cloud.entries.count("key.save_00"), 1u);
    EXPECT_EQ(cloud.entries.count("key.save_20"), 0u);
    EXPECT_EQ(cloud.entries.count("key.meta"), 0u) << "the old summaries still describe the cloud";
    EXPECT_EQ(shown(screen, 21), 1);
    EXPECT_TRUE(screen->uploadQueue.empty());
    // Default summaries have no saved times, so equality means the screen still regards the cloud
    // as empty although one save has arrived there.
    SlotSummary none[kSlotSummaryCount];
    EXPECT_TRUE(haveSameSavedTimes(screen->cloudSummaries, none));
    tap(PB::kDecide);
    EXPECT_EQ(screen->titleLabel->getString(), "cloud 1") << "the notice offers the upload again";
}

TEST_F(CloudSaveLoadSceneTest, TheConfirmationFocusesNoAndARetryFocusesYes) {
    writeLocalSave(0, 1500000000);
    cloud.failingSave = 0;
    CloudSaveLoadScene* screen = open(&cloud);
    tap(PB::kDecide);
    EXPECT_EQ(screen->titleLabel->getString(), "cloud 1");
    tap(PB::kDecide);  // the second button has the focus
    EXPECT_EQ(screen->titleLabel->getString(), "cloud 0") << "no: back to the buttons";
    // Refusing sends nothing, so the log still holds only the load from opening. The save counter
    // is also still 0, which is why the transfer below fails on its first entry.
    EXPECT_EQ(cloud.requests, std::vector<std::string>{"load key.meta"});

    transfer(0);
    EXPECT_EQ(shown(screen, 21), 1) << "the first entry failed";
    cloud.failingSave = -1;
    tap(PB::kDecide);
    EXPECT_EQ(screen->titleLabel->getString(), "cloud 1") << "the upload is offered again";
    tap(PB::kDecide);  // a retry focuses the first button
    run(60);
    EXPECT_EQ(cloud.entries.count("key.meta"), 1u);
    EXPECT_EQ(shown(screen, 16), 1) << "in sync after the retried upload";
}

TEST_F(CloudSaveLoadSceneTest, AFailedDownloadWritesNothing) {
    writeLocalSave(5, 1500000000);
    fillCloud({{0, 1600000000}, {1, 1600000100}});
    // key.save_00 loads before this key fails. The test therefore shows that arrived entries are
    // held back until the whole set is there, rather than written one by one.
    cloud.failingLoads = {"key.save_01"};
    const auto before = files->folder.read(getSaveFileName(5));
    const auto metaBefore = files->folder.read("meta.bin");
    CloudSaveLoadScene* screen = open(&cloud);
    transfer(1);
    EXPECT_EQ(shown(screen, 21), 1);
    EXPECT_EQ(files->folder.read(getSaveFileName(5)), before);
    EXPECT_EQ(files->folder.read("meta.bin"), metaBefore);
    EXPECT_FALSE(existsSaveFile(0));
    EXPECT_TRUE(screen->downloadedEntries.empty());
}

TEST_F(CloudSaveLoadSceneTest, ADownloadReplacesTheLocalSaves) {
    writeLocalSave(5, 1500000000);
    fillCloud({{0, 1600000000}});
    CloudSaveLoadScene* screen = open(&cloud);
    transfer(1);
    EXPECT_EQ(files->folder.read(getSaveFileName(0)), cloud.entries["key.save_00"]);
    // Slot 5 exists only locally. A download makes the local side match the cloud, so it also
    // removes saves the cloud does not have.
    EXPECT_FALSE(existsSaveFile(5));
    EXPECT_EQ(files->folder.read("common.bin"), cloud.entries["key.common"]);
    EXPECT_EQ(screen->localSummaries[0].savedTime, 1600000000);
    EXPECT_EQ(shown(screen, 16), 1);
}

TEST_F(CloudSaveLoadSceneTest, WhileTheSummariesLoadTheScreenTakesNoInput) {
    writeLocalSave(2, 1500000000);
    fillCloud({{0, 1600000000}});
    cloud.signedIn = true;
    // Thirty polls outlast the three frames of open and both taps below, so the keys arrive while
    // the request is still running.
    cloud.pendingPolls = 30;
    CloudSaveLoadScene* screen = open(&cloud);
    EXPECT_EQ(screen->state, CloudScreenState::LoadingMeta);
    EXPECT_EQ(shown(screen, 12), 1) << "the cloud column waits";
    EXPECT_EQ(shown(screen, 14), 1) << "the side text is up";
    tap(PB::kCancel);
    tap(PB::kDecide);
    EXPECT_EQ(flowOps(), "");
    // Enough further frames to use up the remaining polls. The same cancel key that was ignored
    // before now leaves the screen.
    run(30);
    EXPECT_EQ(screen->state, CloudScreenState::Ready);
    EXPECT_EQ(shown(screen, 3), 1);
    EXPECT_EQ(shown(screen, 4), 1);
    tap(PB::kCancel);
    EXPECT_EQ(flowOps(), "replace 3");
}

TEST_F(CloudSaveLoadSceneTest, ADownloadWhoseWriteFailsShowsTheFilesAsTheyAre) {
    writeLocalSave(5, 1500000000);
    // Slot 0's name is taken by a folder, so no file can be renamed onto it.
    files->folder.write(getSaveFileName(0) + "/kept", std::string("local"));
    // Slot 1 comes after the blocked slot 0, so its arrival on disk proves that one failed write
    // does not stop the rest. Slot 0 had no local time before, so it stays 0 instead of taking
    // 1600000000 from the cloud.
    fillCloud({{0, 1600000000}, {1, 1600000100}});
    CloudSaveLoadScene* screen = open(&cloud);
    transfer(1);
    EXPECT_EQ(shown(screen, 21), 1) << "the copy is reported incomplete";
    EXPECT_EQ(files->folder.read(getSaveFileName(0) + "/kept"), std::vector<uint8_t>({'l', 'o', 'c', 'a', 'l'}));
    EXPECT_EQ(files->folder.read(getSaveFileName(1)), cloud.entries["key.save_01"]);
    EXPECT_EQ(screen->localSummaries[0].savedTime, 0) << "the local column shows what loads";
    EXPECT_EQ(screen->localSummaries[1].savedTime, 1600000100);
    EXPECT_FALSE(haveSameSavedTimes(screen->localSummaries, screen->cloudSummaries));
}

TEST_F(CloudSaveLoadSceneTest, AnUnreadableCloudCopyCountsAsNoSaves) {
    writeLocalSave(2, 1500000000);
    // The load itself succeeds but the bytes do not open as summaries. The screen then treats the
    // cloud as empty and offers the upload only, unlike a failed request, which ends in
    // Unavailable.
    cloud.entries["key.meta"] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    CloudSaveLoadScene* screen = open(&cloud);
    EXPECT_EQ(screen->state, CloudScreenState::Ready);
    EXPECT_EQ(shown(screen, 3), 1);
    EXPECT_EQ(shown(screen, 4), 0);
}

TEST_F(CloudSaveLoadSceneTest, AFailedSummaryLoadMakesTheCloudUnavailable) {
    writeLocalSave(2, 1500000000);
    // Only loads fail, so the sign-in succeeds and the summary request is what ends with -1.
    cloud.unreachable = true;
    CloudSaveLoadScene* screen = open(&cloud);
    EXPECT_EQ(screen->state, CloudScreenState::Unavailable);
    EXPECT_EQ(shown(screen, 13), 1);
    EXPECT_EQ(shown(screen, 3), 0);
}

TEST_F(CloudSaveLoadSceneTest, SummaryPanelsShowTheLatestSaveAndTheAutosave) {
    struct Case {
        std::map<int, int64_t> times;
        int emptyPanels;
        bool grey;
    };
    // The latest-save panel looks at the slots other than 20, which has the autosave panel to
    // itself. Slot 20 alone leaves one panel empty, two equal times in slots 4 and 9 still fill
    // just one, and slots 4 and 20 fill both. Grey appears only when both panels are empty.
    const Case cases[] = {
        {{}, 2, true},
        {{{20, 1500000000}}, 1, false},
        {{{4, 1500000000}, {9, 1500000000}}, 1, false},
        {{{4, 1500000000}, {20, 1500000001}}, 0, false},
    };
    for (const Case& c : cases) {
        SlotSummary table[kSlotSummaryCount];
        for (const auto& [slot, time] : c.times) {
            table[slot].savedTime = time;
            table[slot].members[0] = {3, 99, "Hero"};
            table[slot].members[1] = {1, 42, "Friend"};
        }
        cocos2d::Node* frame = cocos2d::Node::create();
        frame->setContentSize(cocos2d::Size(170, 200));
        scene->addChild(frame);
        fillSlotSummaryList(frame, table);
        const int index = static_cast<int>(&c - cases);
        ASSERT_EQ(frame->getChildrenCount(), 2) << index;
        EXPECT_EQ(countLabels(frame, "cloud 11"), c.emptyPanels) << index;
        const int filled = 2 - c.emptyPanels;
        // Level 99 gets a special label where 42 appears as digits. Each filled panel shows every
        // member once, so the counts equal the number of filled panels.
        EXPECT_EQ(countLabels(frame, "\xE2\x98\x85\xE2\x98\x85"), filled) << "level 99, case " << index;
        EXPECT_EQ(countLabels(frame, "42"), filled) << index;
        EXPECT_EQ(countLabels(frame, "Friend"), filled) << index;
        for (cocos2d::Node* panel : frame->getChildren()) {
            const cocos2d::Color3B colour = panel->getColor();
            // Comparing the two truth values checks both directions: grey where it is expected,
            // and not grey elsewhere.
            EXPECT_EQ(colour.r == 128 && colour.g == 128 && colour.b == 128, c.grey) << index;
        }
        frame->removeFromParent();
    }
}

TEST(CloudSaveSummaryTextTest, PlayTimeAndLevels) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the seconds are dropped. 360000
    // seconds are 100 hours, so the hours are padded to two digits but may grow beyond them.
    EXPECT_EQ(formatCloudPlayTime(3725, ":"), "01:02");
    EXPECT_EQ(formatCloudPlayTime(0, "h"), "00h00");
    EXPECT_EQ(formatCloudPlayTime(360000, ":"), "100:00");
}

}  // namespace
