/*
 * Checks the rules between a save record and the running game: where a loaded party stands, which
 * slot the cursor starts on, what applying a save changes, which page a scene opens, and how party
 * entries are read. The tests fill in plain records and compare the results, mostly through case
 * tables. The load test also needs a file sandbox, because applying a save stores the last used
 * slot on disk.
 */
#include "menu/saveload/SaveLoadRules.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/save/SaveData.h"
#include "core/state/ConfigData.h"
#include "menu/saveload/SaveLoadSceneRules.h"
#include "menu/saveload/SaveSlotSummary.h"
#include "shell/SceneFlow.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/GameStateParts.h"

namespace {

using namespace nsMenu;

TEST(SaveLoadRulesTest, EntryFixupsMoveOnlyTheThreeKnownPositions) {
    // A position is corrected only when map, x and y match together: (309, 13, 17) moves to x 14,
    // while y 18 or x 12 on the same map stays. The corrected heights 42 and 22 map to themselves,
    // so a second pass leaves them alone.
    const struct {
        int map, x, y, toX, toY;
    } cases[] = {
        {309, 13, 17, 14, 17}, {309, 13, 18, 13, 18}, {309, 12, 17, 12, 17}, {380, 5, 50, 5, 42},
        {380, 5, 42, 5, 42},   {464, 9, 30, 9, 22},   {464, 9, 22, 9, 22},   {10, 13, 50, 13, 50},
    };
    for (const auto& c : cases) {
        auto record = std::make_unique<SaveData>();
        record->location[0] = c.map;
        record->location[1] = c.x;
        record->location[2] = c.y;
        applyEntryFixups(*record);
        EXPECT_EQ(record->location[1], c.toX) << c.map;
        EXPECT_EQ(record->location[2], c.toY) << c.map;
    }
}

TEST(SaveLoadRulesTest, CursorStartsOnTheModesSlotOrOnZero) {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;
    // Save and clear-result modes start on currentSlot, plain loading on lastSavedSlot, and the
    // other two modes on 0. A slot outside the list (255, 20 or -1) also falls back to 0 instead
    // of becoming a cursor index.
    const struct {
        int mode, currentSlot, lastSaved, cursor;
    } cases[] = {
        {kModeSlotSave, 7, 3, 7},   {kModeSlotSave, 255, 3, 0}, {kModeClearResult, 19, 3, 19},
        {kModeSlotLoad, 7, 3, 3},   {kModeSlotLoad, 7, 20, 0},  {kModeSlotLoad, 7, -1, 0},
        {kModeSaveAndQuit, 7, 3, 0}, {kModeResume, 7, 3, 0},
    };
    for (const auto& c : cases) {
        common.currentSlot = c.currentSlot;
        common.configData.lastSavedSlot = c.lastSaved;
        EXPECT_EQ(initialCursorSlot(c.mode, common), c.cursor) << c.mode << " " << c.currentSlot << " " << c.lastSaved;
    }
}

TEST(SaveLoadRulesTest, ALoadRemembersItsSlotAndOnlyAResumeSetsTheResumeFlag) {
    testsupport::FileLayerSandbox files;
    for (bool fromAutosave : {false, true}) {
        auto parts = std::make_unique<testsupport::GameStateParts>();
        CommonData& common = parts->common;
        // Bit 0x10 is set on both sides, so a resume can be told only by the added low bit: 0x10
        // becomes 0x11.
        common.commonBlock[1] = 0x10;
        auto record = std::make_unique<SaveData>();
        record->location[0] = 380;
        record->location[2] = 50;
        record->menuSlot() = 255;
        record->commonBlock[1] = 0x10;
        record->names.money() = 77;
        applyLoadedSave(*record, fromAutosave ? 20 : 7, fromAutosave, common);
        EXPECT_EQ(common.names.money(), 77);
        EXPECT_EQ(parts->play.mapId, 380);
        EXPECT_EQ(parts->play.entryY, 42);  // fixed up before it reached the game
        EXPECT_EQ(parts->play.vars[97], 1);
        EXPECT_EQ(common.currentSlot, 255);
        EXPECT_EQ(common.commonBlock[1], fromAutosave ? 0x11 : 0x10);
        // The slot kept: the save's own menu slot for a resume.
        EXPECT_EQ(common.configData.lastSavedSlot, fromAutosave ? 255 : 7);
        // A fresh object read back from disk shows that applying the save wrote the config file,
        // not just the copy in memory.
        ConfigData written;
        ASSERT_EQ(written.load(), 0);
        EXPECT_EQ(written.lastSavedSlot, fromAutosave ? 255 : 7);
    }
}

TEST(SaveLoadRulesTest, SceneTypesMapToPageModesAndVariants) {
    const struct {
        int sceneId, argument, type, mode;
        bool standardWhenStandardUi;
    } cases[] = {
        {kSceneLoadFromTitle, 0, kSceneTypeLoad, kModeSlotLoad, false},
        {kSceneLoadFromTitle, 1, kSceneTypeNewGamePlus, kModeSlotLoad, false},
        {kSceneResumeFromTitle, 0, kSceneTypeResume, kModeResume, false},
        {kSceneSave, 0, kSceneTypeFieldSave, kModeSlotSave, true},
        {kSceneSave, 1, kSceneTypeClearResultSave, kModeClearResult, true},
    };
    for (const auto& c : cases) {
        const int type = saveLoadSceneTypeOf(c.sceneId, c.argument);
        EXPECT_EQ(type, c.type) << c.sceneId << " " << c.argument;
        EXPECT_EQ(pageModeOfSceneType(type), c.mode) << type;
        EXPECT_EQ(usesStandardSavePage(type, 0), c.standardWhenStandardUi) << type;
        EXPECT_FALSE(usesStandardSavePage(type, 1)) << type;
    }
    EXPECT_EQ(saveLoadSceneTypeOf(kSceneMenu, 0), -1);
}

TEST(SaveLoadRulesTest, SummaryValidatesPartyEntriesBeforeTheyIndexAnything) {
    SaveSlotSummary summary;
    // Usable entries come back unchanged and the rest read as -1. 0x102 is rejected although its
    // low byte is 2, so the whole word has to be checked, not one byte.
    const int32_t entries[9] = {2, 0x80, 6, 7, -1, 0x85, 3, 0x102, 1};
    for (int k = 0; k < 9; ++k) summary.names.w[k] = entries[k];
    const int expected[9] = {2, -1, 6, -1, -1, -1, 3, -1, 1};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(summary.memberAt(k), expected[k]) << k;
    EXPECT_EQ(summary.memberAt(9), -1);
    EXPECT_EQ(summary.memberAt(-1), -1);
    // The reserve follows only from story progress 73 on.
    summary.storyProgress = 72;
    // Rejected entries are dropped and the order is kept: 3 and 1, from positions 6 and 8, join
    // once progress goes from 72 to 73.
    EXPECT_EQ(summary.partyMembers(), (std::vector<int>{2, 6}));
    summary.storyProgress = 73;
    EXPECT_EQ(summary.partyMembers(), (std::vector<int>{2, 6, 3, 1}));
}

}  // namespace
