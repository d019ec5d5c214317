// The field scene on a damaged copy of the demo data: each file the cottage
// (map 0) reads is cut short or has bytes flipped, and each demo map's layer
// table and tile sheet are cut in half, in both graphic modes; the scene
// enters the map twice. It never crashes or hangs, writes each line of its
// log once, names a file it refused, and takes no automatic save on a map
// whose files it refused (the last save stays where the game can go on
// from); a damaged picture only leaves the picture out. A whole map names
// no file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "tests/field/FieldTestWork.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"
#include "tools/demodata/DemoData.h"

namespace {

using testsupport::Damage;

// Frames the field runs on each entry of the map: the entry, its fade-in and
// a second of the map's objects.
constexpr int kMapEntryFrames = 120;
constexpr int kMapEntries = 2;
// The sound engine is left out: its banks are not what this test damages.
const char* const kCottageSoundConfig = "Sound/vona.config";

enum class CottageCut {
    kRefused,       // cut short, it is named in the log and the entry takes no autosave
    kShownWithout,  // a picture: cut short, it is named and the map goes on without it
    kUnnoticed,     // read as far as it goes
};

struct CottageCase {
    const char* file;
    CottageCut cut;
    // Script code: with bytes flipped it is another script, which may well
    // hand the field over to another scene before the map runs.
    bool code = false;
};

// The demo's maps and the number of the layer table and tile sheet of each.
constexpr int kCottage = 0;
struct DemoMap {
    int map;
    int files;
};
constexpr DemoMap kDemoMaps[] = {{kCottage, 1}, {1, 2}, {2, 3}};
// The two graphic modes a new game offers: the map's chips through the
// palette, or its full-colour chip pictures.
constexpr int kPalettedChips = 1;
constexpr int kChipPictures = 0;

// The cottage's files, one of each kind the field reads.
constexpr CottageCase kCottageCases[] = {
    {"Game/field/Mapinfo/mapinfo_0.dat", CottageCut::kRefused},
    {"Game/field/MapTable/MapTable_0001.dat", CottageCut::kRefused},
    {"Game/field/ChipTable/ChipTable_0001.dat", CottageCut::kRefused},
    {"Game/field/BGSetTable/bgsettable_1.dat", CottageCut::kRefused},
    {"Game/field/map_bin/cg1.bin", CottageCut::kRefused},
    {"Game/field/palette_bin/plt1.bin", CottageCut::kRefused},
    {"Game/field/PrioMap/PrioMap0.dat", CottageCut::kRefused},
    {"Game/field/atel/Atel_0000.dat", CottageCut::kRefused, true},
    {"Game/field/mapchip/mapchip_1_1_0.png", CottageCut::kShownWithout},
    {"Game/chara/cell/c000.cel", CottageCut::kShownWithout},
    {"Game/common/PalAnimaAdrs.dat", CottageCut::kUnnoticed},
    {"Game/common/PalAnimaData.dat", CottageCut::kUnnoticed},
    {"Game/chara/dat/c000.dat", CottageCut::kUnnoticed},
    {"Game/chara/png/c000_0.png", CottageCut::kUnnoticed},
    {"Game/chara/bmp/c000_0.bmp", CottageCut::kUnnoticed},
};

class FieldDamagedDataTest : public uitest::MenuToolkitTest {
protected:
    // One demo folder for the suite; each case damages a file and puts it
    // back afterwards.
    static void SetUpTestSuite() {
        data = new testsupport::ScratchFolder();
        std::string error;
        written = writeDemoData(data->path(), &error);
        std::filesystem::remove(data->path() + kCottageSoundConfig);
    }
    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
    }
    void SetUp() override {
        MenuToolkitTest::SetUp();
        ASSERT_TRUE(written);
        data->useAsSearchPath();
    }
    void TearDown() override {
        activeVirtualController = nullptr;
        MenuToolkitTest::TearDown();
    }

    // Enters the map of the folder kMapEntries times in the graphic
    // mode; the log of it all.
    std::string runField(int map = kCottage, int graphicMode = kPalettedChips) {
        testsupport::freshLogOnce();
        deleteSaveFile(kAutoSaveSlot);
        fieldtest::FieldTestWork state;
        state.work->playData.mapId = map;
        state.work->optionData.graphicMode = graphicMode;
        activeVirtualController = &pad;
        testing::internal::CaptureStderr();
        for (int entry = 0; entry < kMapEntries; ++entry) {
            FieldScene* field = FieldScene::create();
            if (field == nullptr) break;
            scene->addChild(field);
            frame(kMapEntryFrames);
            entered = entered && field->fieldContext != nullptr &&
                      field->fieldContext->mode == FieldContext::kModeRunning;
            field->removeFromParent();
            frame();
        }
        activeVirtualController = nullptr;
        return testing::internal::GetCapturedStderr();
    }

    static testsupport::ScratchFolder* data;
    static bool written;
    menutest::FakePad pad;
    bool entered = true;
};

testsupport::ScratchFolder* FieldDamagedDataTest::data = nullptr;
bool FieldDamagedDataTest::written = false;

// The cottage's files, each damaged two ways, start the field thirty
// times: a suite for each damage, so that ctest runs them beside each other
// and beside the rest.
class FieldCottageDamagedDataTest : public FieldDamagedDataTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(FieldCottageDamagedDataTest, EachCottageFileDamagedIsRefusedOnceAndNeverSaved) {
    const Damage damage = GetParam();
    for (const CottageCase& c : kCottageCases) {
        SCOPED_TRACE(std::string(c.file) + " " + testsupport::damageName(damage));
        const std::vector<uint8_t> whole = data->read(c.file);
        std::string error;
        ASSERT_TRUE(testsupport::damageFile(data->path(), c.file, damage, &error)) << error;
        entered = true;
        const std::string log = runField();
        data->write(c.file, whole);
        if (damage != Damage::kFlipBytes || !c.code) {
            EXPECT_TRUE(entered) << "the field entered the map and faded it in";
        }
        for (const auto& [line, count] : testsupport::repeatedLines(testsupport::logLines(log))) {
            ADD_FAILURE() << count << " times: " << line;
        }
        if (damage != Damage::kCutShort || c.cut == CottageCut::kUnnoticed) continue;
        EXPECT_NE(log.find(c.file), std::string::npos) << log;
        if (c.cut == CottageCut::kRefused) {
            EXPECT_FALSE(existsSaveFile(kAutoSaveSlot)) << "the damaged entry autosaved";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CutShort, FieldCottageDamagedDataTest, ::testing::Values(Damage::kCutShort));
INSTANTIATE_TEST_SUITE_P(FlipBytes, FieldCottageDamagedDataTest, ::testing::Values(Damage::kFlipBytes));

// The field's autosave is still taken on a whole map: the refusal above is
// the damage's doing, not the fixture's. A whole map names no file: the
// demo writes every table the field reads.
TEST_F(FieldDamagedDataTest, EachWholeDemoMapIsEnteredAndAutosavedAndNamesNoFile) {
    for (const DemoMap& m : kDemoMaps) {
        for (int mode : {kPalettedChips, kChipPictures}) {
            SCOPED_TRACE("map " + std::to_string(m.map) + " mode " + std::to_string(mode));
            entered = true;
            const std::string log = runField(m.map, mode);
            EXPECT_TRUE(entered);
            EXPECT_TRUE(existsSaveFile(kAutoSaveSlot)) << log;
            for (const std::string& line : testsupport::logLines(log)) {
                EXPECT_EQ(line.find("field:"), std::string::npos) << line;
            }
        }
    }
}

// The layer table and the tile sheet of every demo map, cut in half, are
// named once in either graphic mode, and the entry takes no autosave.
TEST_F(FieldDamagedDataTest, EachMapsTableAndSheetCutInHalfAreNamedInBothGraphicModes) {
    for (const DemoMap& m : kDemoMaps) {
        char table[64];
        char sheet[64];
        std::snprintf(table, sizeof table, "Game/field/MapTable/MapTable_%04d.dat", m.files);
        std::snprintf(sheet, sizeof sheet, "Game/field/map_bin/cg%d.bin", m.files);
        for (const char* file : {table, sheet}) {
            for (int mode : {kPalettedChips, kChipPictures}) {
                SCOPED_TRACE(std::string(file) + " mode " + std::to_string(mode));
                const std::vector<uint8_t> whole = data->read(file);
                std::string error;
                ASSERT_TRUE(testsupport::damageFile(data->path(), file, Damage::kCutShort, &error)) << error;
                entered = true;
                const std::string log = runField(m.map, mode);
                data->write(file, whole);
                EXPECT_TRUE(entered);
                int named = 0;
                for (const std::string& line : testsupport::logLines(log)) named += line.find(file) != std::string::npos;
                EXPECT_EQ(named, 1) << log;
                EXPECT_FALSE(existsSaveFile(kAutoSaveSlot)) << "the damaged entry autosaved";
            }
        }
    }
}

}  // namespace
