/*
 * Follows the save-slot overview from its sources to its uses: summaries are turned into JSON and
 * back, compared, searched for the newest slot, and built from save files plus the index of save
 * times. The JSON tests fill the target with other values beforehand, so that a cleared slot can
 * be told from an untouched one. The last tests cover the cloud side, where requests are started
 * and their status is polled: first the back end that getCloudSave returns, then a handler node
 * that polls once the scene runs frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/save/CloudRequestHandler.h"
#include "core/save/CloudSave.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/save/SlotSummary.h"
#include "engine/2d/Scene.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

using Table = SlotSummary[kSlotSummaryCount];

// Member k gets number k + 2, level 10 * (k + 1) and name "N" plus k, so member 1 is {3, 20,
// "N1"}. Places from members on keep their defaults. The count is not checked against the array,
// and the callers here pass 3 at most.
SlotSummary summary(int64_t time, int members) {
    SlotSummary s;
    s.savedTime = time;
    s.playTime = 3600;
    for (int k = 0; k < members; ++k) s.members[k] = {k + 2, 10 * (k + 1), "N" + std::to_string(k)};
    return s;
}

TEST(SlotSummaryTest, JsonOfOneSlot) {
    // A saved time of 0 marks an empty slot and is written as null, even when members are filled
    // in.
    EXPECT_TRUE(summary(0, 3).toJson().is_null());
    const nlohmann::json j = summary(-77, 2).toJson();
    // The time travels as a decimal string, while the play time is a plain number.
    EXPECT_EQ(j["savedTime"], "-77");
    EXPECT_EQ(j["playTime"], 3600);
    ASSERT_EQ(j["members"].size(), 2u);
    EXPECT_EQ(j["members"][1]["name"], "N1");
    SlotSummary noMembers = summary(5, 3);
    // A member number of -1 ends the list: places 1 and 2 are still filled, yet nothing is
    // written.
    noMembers.members[0].charaNo = -1;
    EXPECT_TRUE(noMembers.toJson()["members"].empty());

    SlotSummary back;
    ASSERT_TRUE(back.fromJson(j));
    EXPECT_EQ(back.savedTime, -77);
    EXPECT_EQ(back.members[1].level, 20);
    EXPECT_EQ(back.members[2].charaNo, -1);

    // A null or a complete object is accepted; a missing or wrongly typed member list is not. A
    // time given as a number is no error but reads as 0, and members beyond the places of the
    // array are dropped. The time and first columns count only in rows where ok is true.
    const struct { const char* text; bool ok; int64_t time; int first; } cases[] = {
        {"null", true, 0, -1},
        {"3", false, 0, -1},
        {R"({"savedTime": "10"})", false, 10, -1},
        {R"({"savedTime": "10", "members": 4})", false, 10, -1},
        {R"({"savedTime": 10, "members": []})", true, 0, -1},
        {R"({"savedTime": "10", "members": [{"charaNo": 1}, {"charaNo": 2}, {"charaNo": 3}, {"charaNo": 4}, {"charaNo": 5}]})",
         true, 10, 1},
    };
    for (const auto& c : cases) {
        // Starts out filled, so the null row proves that reading empties the summary: 99 must
        // become 0.
        SlotSummary s = summary(99, 3);
        EXPECT_EQ(s.fromJson(nlohmann::json::parse(c.text)), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(s.savedTime, c.time) << c.text;
            EXPECT_EQ(s.members[0].charaNo, c.first) << c.text;
        }
    }
}

TEST(SlotSummaryTest, DocumentsOfAllSlots) {
    Table table;
    table[4] = summary(400, 1);
    table[20] = summary(2000, 3);
    table[20].members[0].name = std::string("\xFF\xFE bad");  // not UTF-8: replaced, never thrown
    const std::string text = slotSummariesToJson(table);

    Table read;
    // Time 1 is the mark for "not written": slots that were empty in the document have to come
    // back as 0.
    for (SlotSummary& s : read) s = summary(1, 1);
    ASSERT_TRUE(slotSummariesFromJson(text, read));
    EXPECT_EQ(read[4].savedTime, 400);
    EXPECT_EQ(read[4].members[0].name, "N0");
    EXPECT_EQ(read[0].savedTime, 0);
    EXPECT_EQ(read[20].members[2].name, "N2");

    for (SlotSummary& s : read) s = summary(1, 1);
    ASSERT_TRUE(slotSummariesFromJson(R"({"slotInfos": [null, {"savedTime": "8", "members": []}, null]})", read));
    EXPECT_EQ(read[1].savedTime, 8);
    EXPECT_EQ(read[3].savedTime, 1);  // beyond the array: untouched

    for (SlotSummary& s : read) s = summary(1, 1);
    // Reading goes slot by slot and stops at the bad entry. Slot 0 has already been emptied by its
    // null, slot 2 still has its 1, so after a failure the table can be half replaced.
    EXPECT_FALSE(slotSummariesFromJson(R"({"slotInfos": [null, 5, null]})", read));
    EXPECT_EQ(read[0].savedTime, 0);
    EXPECT_EQ(read[2].savedTime, 1);
    EXPECT_FALSE(slotSummariesFromJson("not json", read));
    EXPECT_FALSE(slotSummariesFromJson(R"({"slotInfos": {}})", read));

    std::string many = R"({"slotInfos": [)";
    // Entry i gets time i + 1 and a comma goes before all but the first. Slot 20 must therefore
    // read 21, and the surplus entries must not make the call fail.
    for (int i = 0; i < 25; ++i) many += std::string(i ? "," : "") + R"({"savedTime": ")" + std::to_string(i + 1) + R"(", "members": []})";
    ASSERT_TRUE(slotSummariesFromJson(many + "]}", read));
    EXPECT_EQ(read[20].savedTime, 21);
}

TEST(SlotSummaryTest, LatestSlotAndComparisons) {
    Table a;
    // Slot 20 is left out of the search: even with the highest time it gives no result while the
    // others are empty.
    a[20] = summary(900, 0);
    EXPECT_EQ(findLatestSlotSummary(a), nullptr);
    a[9] = summary(50, 0);
    a[4] = summary(50, 0);
    a[7] = summary(-5, 0);
    // Slots 4 and 9 tie at 50 and the lower index wins.
    EXPECT_EQ(findLatestSlotSummary(a), &a[4]);

    Table b;
    copySlotSummaries(a, b);
    EXPECT_TRUE(haveSameSavedTimes(a, b));
    // Unlike the search, copying does take in slot 20.
    EXPECT_EQ(b[20].savedTime, 900);
    b[0].savedTime = 1;
    EXPECT_FALSE(haveSameSavedTimes(a, b));

    EXPECT_EQ(getCloudSaveKey(3), "key.save_03");
    EXPECT_EQ(getCloudSaveKey(20), "key.save_20");
    // An index past the last slot yields an empty key, so a caller has to test for that before
    // making a request.
    EXPECT_EQ(getCloudSaveKey(21), "");
}

TEST(SlotSummaryTest, LocalSummariesFromTheSaveFiles) {
    testsupport::FileLayerSandbox sandbox;
    auto record = std::make_unique<SaveData>();
    // 128 in these words means nobody: place 2 keeps it and comes out as member number -1 below.
    for (int k = 0; k < 9; ++k) record->names.w[k] = 128;
    // The word is an index into both names and characters, so the first member takes name 6 and
    // the level of character 6.
    record->names.w[0] = 6;
    record->names.w[1] = 2;
    record->names.names[6] = "Dovik";
    record->characters[6].level() = 44;
    record->names.playTimeSeconds = 7200;
    ASSERT_EQ(writeSaveSlot(2, *record), 0);
    ASSERT_EQ(writeSaveSlot(20, *record), 0);
    sandbox.folder.write("save_05.bin", std::string("broken"));
    // The index gets times for slots 2 and 5 but none for 20, so each source is missing once: slot
    // 5 has no usable file, slot 20 no time.
    nsSaveLoadUtils::SaveMetaDataManager meta;
    meta.savedTime[2] = 1600000000;
    meta.savedTime[5] = 1600000001;
    ASSERT_TRUE(meta.save());

    Table table;
    buildLocalSlotSummaries(table);
    EXPECT_EQ(table[2].savedTime, 1600000000);
    EXPECT_EQ(table[2].playTime, 7200);
    EXPECT_EQ(table[2].members[0].charaNo, 6);
    EXPECT_EQ(table[2].members[0].level, 44);
    EXPECT_EQ(table[2].members[0].name, "Dovik");
    EXPECT_EQ(table[2].members[1].charaNo, 2);
    EXPECT_EQ(table[2].members[2].charaNo, -1);
    // The fallback time is not 0, since 0 would make a loadable slot look empty.
    EXPECT_EQ(table[20].savedTime, 1483196400);  // loadable, but no time in the index
    EXPECT_EQ(table[5].savedTime, 0);            // the index knows it, the file does not load
    EXPECT_EQ(table[0].savedTime, 0);
}

TEST(CloudSaveTest, TheOnlyBackEndAnswersAtOnce) {
    CloudSave* cloud = getCloudSave();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(getCloudSave(), cloud);
    EXPECT_EQ(cloudSaveInstance, cloud) << "kept in the process-wide pointer";
    EXPECT_NE(dynamic_cast<InvaildCloudSave*>(cloud), nullptr);
    cloud->requestSignIn();
    EXPECT_FALSE(cloud->isSignedIn());
    const uint8_t bytes[3] = {1, 2, 3};
    cloud->requestSave("key.common", bytes, sizeof bytes);
    cloud->commit();
    // A request has already ended when it returns, with status -1, so code that waits for a result
    // does not hang.
    EXPECT_EQ(cloud->getRequestStatus(), -1);
    cloud->requestLoad("key.meta");
    EXPECT_EQ(cloud->getRequestStatus(), -1);
    // Only the size is reset and the pointer stays as it was, so callers must go by the size to
    // know whether data arrived.
    const uint8_t* data = bytes;
    size_t size = 99;
    cloud->getLoadedData(data, size);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(data, bytes);
}

// A back end whose status the test sets.
class ScriptedCloud : public InvaildCloudSave {
public:
    int getRequestStatus() override { return status; }
    // While the status is 2 the handler keeps waiting; the test ends the request by setting -1.
    int status = 2;
};

class CloudRequestHandlerTest : public enginetest::EngineTest {};

TEST_F(CloudRequestHandlerTest, CallsBackWhenTheRequestEndsAndLeaves) {
    cocos2d::Scene* scene = runScene();
    ScriptedCloud cloud;
    int calls = 0;
    CloudRequestHandler* handler = CloudRequestHandler::create(&cloud, [&calls] { ++calls; });
    ASSERT_NE(handler, nullptr);
    scene->addChild(handler);
    frame(3);
    EXPECT_EQ(calls, 0);  // pending
    EXPECT_EQ(handler->getParent(), scene);
    cloud.status = -1;
    frame();
    EXPECT_EQ(calls, 1);
    // More frames with the request still ended: the callback must not run a second time.
    frame(3);
    EXPECT_EQ(calls, 1);
    // The handler was the only child, so an empty list means that it removed itself.
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
