/*
 * Ties the settings rows to the data they change: option words, volumes and input bindings. An
 * accessor is a get and set pair made for one setting from a group of target pointers, and the
 * page builders take the same targets. reloadOptionValues then brings the stored values into each
 * row's current, clamped to its list. The last group resets everything to defaults and reads the
 * config file back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/state/ConfigData.h"
#include "engine/platform/FileUtils.h"
#include "menu/settings/ConfigAccessors.h"
#include "menu/settings/ConfigOptionLists.h"
#include "menu/settings/ConfigReset.h"
#include "sound/game/SoundController.h"
#include "tests/support/GameStateParts.h"
#include "tests/support/ScratchFolder.h"

namespace {

using nsMenu::ConfigSetting;
using nsMenu::RowKind;

class ConfigOptionsTest : public ::testing::Test {
protected:
    std::unique_ptr<testsupport::GameStateParts> state = std::make_unique<testsupport::GameStateParts>();
    SoundController sound;
    // Built from pointers into state and sound, so both must stay declared above it: members are
    // initialised in that order and destroyed in reverse.
    nsMenu::ConfigTargets targets{&state->options, &state->common, &sound};
    OptionData& options() { return state->options; }
};

TEST_F(ConfigOptionsTest, PlainOptionsStoreTheIndexInTheirWord) {
    // Member pointers name the word expected for each setting, so one wired to the wrong word
    // shows up. An accessor stores the index without limiting it: 3 goes into classicUi although
    // its row offers two values.
    const struct {
        ConfigSetting setting;
        int32_t OptionData::*word;
    } cases[] = {
        {ConfigSetting::BattleMode, &OptionData::battleMode},
        {ConfigSetting::BattleSpeed, &OptionData::battleSpeed},
        {ConfigSetting::MessageSpeed, &OptionData::messageSpeed},
        {ConfigSetting::CursorMemory, &OptionData::cursorMemory},
        {ConfigSetting::GaugeOption, &OptionData::gaugeOption},
        {ConfigSetting::GraphicMode, &OptionData::graphicMode},
        {ConfigSetting::InterfaceStyle, &OptionData::classicUi},
        {ConfigSetting::MoveMode, &OptionData::moveMode},
    };
    for (const auto& c : cases) {
        options().clear();
        nsMenu::ConfigAccessor accessor = nsMenu::makeConfigAccessor(c.setting, targets);
        accessor.set(3);
        EXPECT_EQ(options().*c.word, 3) << static_cast<int>(c.setting);
        options().*c.word = 2;
        EXPECT_EQ(accessor.get(), 2) << static_cast<int>(c.setting);
    }
}

TEST_F(ConfigOptionsTest, CursorMemorySetsItsTwoBitWords) {
    const struct {
        int index, bit0, bit1;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}};
    auto accessor = nsMenu::makeConfigAccessor(ConfigSetting::CursorMemory, targets);
    for (const auto& c : cases) {
        // 7 is neither 0 nor 1, so a bit word that set leaves untouched fails. The index is split
        // into its binary digits: 2 gives bit0 0 and bit1 1.
        options().cursorMemoryBit0 = options().cursorMemoryBit1 = 7;
        accessor.set(c.index);
        EXPECT_EQ(options().cursorMemory, c.index);
        EXPECT_EQ(options().cursorMemoryBit0, c.bit0) << c.index;
        EXPECT_EQ(options().cursorMemoryBit1, c.bit1) << c.index;
    }
}

TEST_F(ConfigOptionsTest, MoveModeClearsTheMovementStateAndOthersLeaveIt) {
    // Setting the move mode also has to clear moveModeState. The battle mode call comes first to
    // show that another setting leaves the 5 in place.
    options().moveModeState = 5;
    nsMenu::makeConfigAccessor(ConfigSetting::BattleMode, targets).set(1);
    EXPECT_EQ(options().moveModeState, 5);
    nsMenu::makeConfigAccessor(ConfigSetting::MoveMode, targets).set(1);
    EXPECT_EQ(options().moveMode, 1);
    EXPECT_EQ(options().moveModeState, 0);
}

TEST_F(ConfigOptionsTest, VolumesStepByTenPercentIntoRecordAndSound) {
    for (bool bgm : {true, false}) {
        // The references pick one pair per round: the percentage kept in the record and the one
        // held by the sound controller. Both must follow a set, or the stored and the applied
        // volume would differ.
        int32_t& stored = bgm ? state->common.bgmVolume : state->common.seVolume;
        const int32_t& applied = bgm ? sound.bgmVolume : sound.seVolume;
        stored = 55;
        auto accessor = nsMenu::makeConfigAccessor(bgm ? ConfigSetting::BgmVolume : ConfigSetting::SeVolume, targets);
        // Steps are whole tens and the read rounds down, 55 / 10 = 5, so one step up stores 60
        // rather than 65.
        EXPECT_EQ(accessor.get(), 5);
        accessor.set(accessor.get() + 1);
        EXPECT_EQ(stored, 60);
        EXPECT_EQ(applied, 60);
    }
    // The volume row shows the clamped step: 55 % reads as "50%".
    auto list = nsMenu::buildClassicInGameConfigList(nullptr, targets);
    state->common.bgmVolume = 55;
    nsMenu::reloadOptionValues(list.pages);
    const ConfigOptionEntry& bgmRow = list.pages[1][0];
    EXPECT_EQ(bgmRow.values[static_cast<size_t>(bgmRow.current)], "50%");
}

TEST_F(ConfigOptionsTest, AccessorsWithoutTargetsReadZeroAndStoreNothing) {
    // With default targets there is no record or sound to reach, so get must fall back to 0 and
    // set must return without storing.
    const nsMenu::ConfigTargets none;
    for (ConfigSetting s : {ConfigSetting::BattleSpeed, ConfigSetting::CursorMemory, ConfigSetting::MoveMode,
                            ConfigSetting::BgmVolume, ConfigSetting::SeVolume}) {
        auto accessor = nsMenu::makeConfigAccessor(s, none);
        EXPECT_EQ(accessor.get(), 0);
        accessor.set(4);
    }
}

TEST(ConfigReloadTest, StoredValuesOutsideTheListAreShownClamped) {
    // The shown index is held within 0 to count - 1, so 5 of 2 reads as 1 and -3 as 0. With no
    // values there is no valid index and current becomes -1.
    const struct {
        int stored;
        size_t valueCount;
        int shown;
    } cases[] = {{1, 2, 1}, {-3, 2, 0}, {5, 2, 1}, {7, 11, 7}, {0, 0, -1}, {3, 0, -1}};
    for (const auto& c : cases) {
        std::vector<std::vector<nsMenu::ConfigOptionRow>> pages(1);
        pages[0].resize(1);
        pages[0][0].values.assign(c.valueCount, "v");
        pages[0][0].getValue = [&c]() { return c.stored; };
        std::vector<std::vector<ConfigOptionEntry>> entries(1, std::vector<ConfigOptionEntry>(1));
        entries[0][0].values = pages[0][0].values;
        entries[0][0].getValue = pages[0][0].getValue;
        nsMenu::reloadOptionValues(pages);
        nsMenu::reloadOptionValues(entries);
        EXPECT_EQ(pages[0][0].current, c.shown) << c.stored << " of " << c.valueCount;
        EXPECT_EQ(entries[0][0].current, c.shown) << c.stored << " of " << c.valueCount;
    }
}

TEST_F(ConfigOptionsTest, StandardPagesHoldTheirRowsInOrder) {
    auto pages = nsMenu::buildStandardConfigPages(nullptr, targets);
    const struct {
        size_t page, row;
        RowKind kind;
        size_t values;
    } rows[] = {
        {0, 0, RowKind::Buttons, 2}, {0, 1, RowKind::Stepper, 8},  {0, 2, RowKind::Stepper, 8},
        {1, 0, RowKind::Stepper, 4}, {1, 1, RowKind::Buttons, 2},  {2, 0, RowKind::Stepper, 11},
        {2, 1, RowKind::Stepper, 11}, {2, 2, RowKind::Buttons, 2}, {3, 0, RowKind::Stepper, 2},
        {3, 1, RowKind::Stepper, 2}, {3, 2, RowKind::SubPage, 2},
    };
    ASSERT_EQ(pages.size(), 4u);
    // The total catches rows that the table does not list; the loop alone would miss an extra one.
    EXPECT_EQ(pages[0].size() + pages[1].size() + pages[2].size() + pages[3].size(), std::size(rows));
    for (const auto& r : rows) {
        ASSERT_LT(r.row, pages[r.page].size());
        const auto& row = pages[r.page][r.row];
        EXPECT_EQ(row.kind, r.kind) << r.page << "/" << r.row;
        EXPECT_EQ(row.values.size(), r.values) << r.page << "/" << r.row;
        // Building the pages leaves current at 0; stored values arrive only with a reload.
        EXPECT_EQ(row.current, 0);
    }
    EXPECT_EQ(pages[2][0].label, "BGM");
    EXPECT_EQ(pages[2][1].values.back(), "100%");

    // The sub-page row keeps its value in the row only, starting on the pad page.
    auto& subPage = pages[3][2];
    EXPECT_EQ(subPage.getValue(), 0);
    // A copy taken before the set shows that choosing the sub-page writes into no option word.
    const OptionData before = options();
    subPage.setValue(1);
    EXPECT_EQ(subPage.getValue(), 1);
    EXPECT_EQ(std::memcmp(&before, &options(), sizeof(OptionData)), 0);

    // Interface style reads the classic-interface word.
    options().classicUi = 0;
    nsMenu::reloadOptionValues(pages);
    EXPECT_EQ(pages[3][0].current, 0);
}

TEST_F(ConfigOptionsTest, ClassicInGameListHasSixCategories) {
    auto list = nsMenu::buildClassicInGameConfigList(nullptr, targets);
    ASSERT_EQ(list.categories.size(), 6u);
    // One page per category with rows: reset and quit are actions without one.
    const size_t rowCounts[] = {5, 2, 1, 4};
    ASSERT_EQ(list.pages.size(), std::size(rowCounts));
    for (size_t i = 0; i < std::size(rowCounts); ++i) EXPECT_EQ(list.pages[i].size(), rowCounts[i]) << i;
    // The controls have the same index as category and as page only because the categories without
    // a page come after them; the lookup below relies on this.
    EXPECT_EQ(list.controlsCategory, 3);
    const auto& controls = list.pages[static_cast<size_t>(list.controlsCategory)];
    for (int row : {nsMenu::kClassicPadRow, nsMenu::kClassicKeyboardRow}) {
        const ConfigOptionEntry& action = controls[static_cast<size_t>(row)];
        EXPECT_TRUE(action.values.empty());
        EXPECT_EQ(action.getValue(), 0);
        // An action row has nothing to store, but its callbacks must still be callable.
        action.setValue(1);
    }
    // Rows with one help text per value: battle mode, graphic mode, interface style.
    EXPECT_EQ(list.pages[0][0].descriptions.size(), 2u);
    EXPECT_EQ(list.pages[2][0].descriptions.size(), 2u);
    EXPECT_EQ(controls[0].descriptions.size(), 2u);
    EXPECT_EQ(list.pages[0][1].descriptions.size(), 1u);
    nsMenu::reloadOptionValues(list.pages);
    EXPECT_EQ(controls[nsMenu::kClassicPadRow].current, -1);
}

// Adds a scratch folder for the config file and protects the global language index: it is copied
// when the fixture is constructed and put back in TearDown, so a test that changes it does not
// affect later ones.
class ConfigResetTest : public ConfigOptionsTest {
protected:
    testsupport::ScratchFolder folder;
    int savedLanguage = languageIndex;
    void SetUp() override { folder.useAsSearchPath(); }
    void TearDown() override { languageIndex = savedLanguage; }

    // The options and volumes set here differ from the defaults checked later (speed 7 against 4,
    // volumes 30 and 0 against 100), so a field that the reset skips cannot pass by chance.
    void scramble() {
        options().battleSpeed = 7;
        options().classicUi = 0;
        options().cursorMemory = 3;
        state->common.bgmVolume = 30;
        state->common.seVolume = 0;
        ConfigData& config = state->common.configData;
        for (auto& v : config.padAssignments) v = 99;
        for (auto& v : config.keyBindings) v = 99;
        for (auto& v : config.mouseBindings) v = 99;
    }
};

TEST_F(ConfigResetTest, ResetRestoresDefaultsAndWritesTheBindings) {
    for (int language : {0, 1}) {
        languageIndex = language;
        scramble();
        EXPECT_EQ(nsMenu::resetConfigToDefaults(targets), 0);
        EXPECT_EQ(options().battleSpeed, 4);
        EXPECT_EQ(options().classicUi, 1);
        EXPECT_EQ(options().cursorMemory, 1);
        // Follows from cursorMemory 1, whose low bit is set; the reset has to update the bit words
        // too, not just the index.
        EXPECT_EQ(options().cursorMemoryBit0, 1);
        EXPECT_EQ(state->common.bgmVolume, 100);
        EXPECT_EQ(state->common.seVolume, 100);
        EXPECT_EQ(sound.bgmVolume, 100);
        EXPECT_EQ(sound.seVolume, 100);
        // The reset derives this flag from the current language: index 0 gives 1 and index 1 gives
        // 0.
        EXPECT_EQ(state->common.japaneseFlag, language == 0 ? 1 : 0);

        // The file itself is read into a new object, so bindings changed only in memory would
        // fail.
        ConfigData onDisk;
        ASSERT_EQ(onDisk.load(), ConfigData::kLoaded);
        EXPECT_EQ(std::vector<int>(onDisk.padAssignments, onDisk.padAssignments + 4), makeDefaultPadAssignments());
        EXPECT_EQ(std::vector<int>(onDisk.keyBindings, onDisk.keyBindings + 11), makeDefaultKeyBindings());
        EXPECT_EQ(std::vector<int>(onDisk.mouseBindings, onDisk.mouseBindings + 2), makeDefaultMouseBindings());
    }
}

TEST_F(ConfigResetTest, AFailedWriteIsReportedAndTheDefaultsStillHold) {
    folder.write("blocker", std::string("a file, not a folder"));
    // blocker is a plain file, so nothing can be created below it and the write fails.
    cocos2d::FileUtils::getInstance()->setWritablePath(folder.path() + "blocker/");
    scramble();
    EXPECT_EQ(nsMenu::resetConfigToDefaults(targets), 2);
    cocos2d::FileUtils::getInstance()->setWritablePath(folder.path());
    // The failure code undoes nothing: options, volumes and bindings in memory hold the defaults
    // even though no file was written.
    EXPECT_EQ(options().battleSpeed, 4);
    EXPECT_EQ(state->common.bgmVolume, 100);
    EXPECT_EQ(std::vector<int>(state->common.configData.keyBindings, state->common.configData.keyBindings + 11),
              makeDefaultKeyBindings());
    // Without targets there is nothing to reset, which has its own result apart from a failed
    // write.
    EXPECT_EQ(nsMenu::resetConfigToDefaults({}), nsMenu::kConfigResetNoRecord);
}

}  // namespace
