// The world scene on a damaged copy of the demo data: each file the island
// (world 0) reads is cut short or has bytes flipped, and the scene starts
// the world where Lantern Row's gate leaves the party and runs it for a few
// seconds, twice. It never crashes or hangs and writes each line of its log
// once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"
#include "tests/world/WorldTestWork.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/WorldScene.h"

namespace {

using testsupport::Damage;

// Frames the world runs on each visit: its fade-in, its event script's start
// and a few seconds of walking.
constexpr int kIslandFrames = 200;
constexpr int kIslandVisits = 2;

// The island's files, one of each kind the world reads.
constexpr const char* kIslandFiles[] = {
    "Game/world/EventTable/EventTable_0000.dat",
    "Game/world/esl/Event_0000.dat",
    "Game/world/Map/Map_0000.dat",
    "Game/world/Chip/Chip_0000.dat",
    "Game/world/Id/Id_0000.dat",
    "Game/world/map_bin/cg0.bin",
    "Game/world/plt_bin/plt4.bin",
    "Game/world/colanim_bin/0_colanim.bin",
    "Game/world/worldchip_0_4_0.png",
    "Game/world/worldchipScr3_0_2.png",
    "Game/common/bankc2_half.bin",
    "Game/common/shapeSeqTbl.bin",
    "Game/common/worldChara.png",
};

// The sound engine is left out: its banks are not what this test damages.
const char* const kIslandSoundConfig = "Sound/vona.config";

class WorldDamagedDataTest : public uitest::MenuToolkitTest {
protected:
    // One demo folder for the suite; each case damages a file and puts it
    // back afterwards.
    static void SetUpTestSuite() {
        data = new testsupport::ScratchFolder();
        std::string error;
        written = writeDemoData(data->path(), &error) &&
                  testsupport::damageFile(data->path(), kIslandSoundConfig, Damage::kRemove, &error);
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

    // Runs world 0 of the folder kIslandVisits times; the world's mode at
    // the end (-1: no world) and the log of it all.
    int runWorld(std::string& log) {
        testsupport::freshLogOnce();
        worldtest::WorldTestWork state;
        gameWork->playData.mapId = demoworld::kWorldMap;
        gameWork->playData.entryX = demoworld::kGateArrivalColumn;
        gameWork->playData.entryY = demoworld::kGateArrivalRow;
        gameWork->playData.entryDirection = demoworld::kGateArrivalFacing;
        activeVirtualController = &pad;
        testing::internal::CaptureStderr();
        int mode = -1;
        for (int visit = 0; visit < kIslandVisits; ++visit) {
            WorldScene* world = WorldScene::create();
            if (world == nullptr) {
                mode = -1;
                break;
            }
            scene->addChild(world);
            frame(kIslandFrames);
            mode = static_cast<int>(world->impl->rd8(worldimage::kWorldMode));
            world->removeFromParent();
            frame();
        }
        activeVirtualController = nullptr;
        log = testing::internal::GetCapturedStderr();
        return mode;
    }

    static testsupport::ScratchFolder* data;
    static bool written;
    menutest::FakePad pad;
};

testsupport::ScratchFolder* WorldDamagedDataTest::data = nullptr;
bool WorldDamagedDataTest::written = false;

TEST_F(WorldDamagedDataTest, EachIslandFileDamagedRunsTheWorldAndLogsOnce) {
    for (const Damage damage : {Damage::kCutShort, Damage::kFlipBytes}) {
        for (const char* file : kIslandFiles) {
            SCOPED_TRACE(std::string(file) + " " + testsupport::damageName(damage));
            const std::vector<uint8_t> whole = data->read(file);
            std::string error;
            ASSERT_TRUE(testsupport::damageFile(data->path(), file, damage, &error)) << error;
            std::string log;
            EXPECT_NE(runWorld(log), -1) << "the world scene was built";
            data->write(file, whole);
            for (const auto& [line, count] : testsupport::repeatedLines(testsupport::logLines(log))) {
                ADD_FAILURE() << count << " times: " << line;
            }
        }
    }
}

// The same fixture on whole files walks the island: what the damage does
// above is the damage's, not the fixture's.
TEST_F(WorldDamagedDataTest, AWholeIslandIsWalked) {
    std::string log;
    EXPECT_EQ(runWorld(log), kWorldModeWalk) << log;
}

}  // namespace
