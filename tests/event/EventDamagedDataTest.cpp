// The demo's special events on damaged data: the special-event file and the
// race's pictures are cut short or have bytes flipped, and the race and the
// high-speed ending each run twice for four seconds. They never crash or
// hang, name the file they refused, and write each line of their log once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/LogOnce.h"
#include "event/engine/SpecialEventTypes.h"
#include "tests/event/EventHostRun.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoData.h"

namespace {

using testsupport::Damage;

constexpr int kDamagedEventFrames = 240;
constexpr int kDamagedEventRuns = 2;
// The sound engine is left out: its banks are not what this test damages.
const char* const kEventSoundConfig = "Sound/vona.config";
const char* const kSpecialEventFile = "Game/special/SpecialEvent.bin";

struct EventFileCase {
    const char* file;
    int type;
};

constexpr EventFileCase kEventFileCases[] = {
    {kSpecialEventFile, specialevent::kRaceType},
    {kSpecialEventFile, specialevent::kHighSpeedEndingType},
    {"Game/special/race/course.png", specialevent::kRaceType},
    {"Game/special/race/race_bg0.png", specialevent::kRaceType},
    {"Game/special/race/scr2.png", specialevent::kRaceType},
};

class EventDamagedDataTest : public eventtest::EventHostRun {
protected:
    // Runs the event of type kDamagedEventRuns times; the log of it all.
    std::string runEvent(int type) {
        cocos2d::resetLogOnceForTest();
        testing::internal::CaptureStderr();
        for (int i = 0; i < kDamagedEventRuns; ++i) {
            if (host != nullptr) host->removeFromParent();
            host = nullptr;
            shown = show(type) && shown;
            if (host != nullptr) run(kDamagedEventFrames);
        }
        return testing::internal::GetCapturedStderr();
    }
    bool shown = true;
};

TEST_F(EventDamagedDataTest, EachEventFileDamagedRunsTheEventAndLogsOnce) {
    testsupport::ScratchFolder& data = state.sandbox.folder;
    std::string error;
    ASSERT_TRUE(writeDemoData(data.path(), &error)) << error;
    ASSERT_TRUE(testsupport::damageFile(data.path(), kEventSoundConfig, Damage::kRemove, &error)) << error;
    for (const Damage damage : {Damage::kCutShort, Damage::kFlipBytes}) {
        for (const EventFileCase& c : kEventFileCases) {
            SCOPED_TRACE(std::string(c.file) + " " + testsupport::damageName(damage) + " type " +
                         std::to_string(c.type));
            const std::vector<uint8_t> whole = data.read(c.file);
            ASSERT_TRUE(testsupport::damageFile(data.path(), c.file, damage, &error)) << error;
            shown = true;
            const std::string log = runEvent(c.type);
            data.write(c.file, whole);
            EXPECT_TRUE(shown) << "the event was built";
            for (const auto& [line, count] : testsupport::repeatedLines(testsupport::logLines(log))) {
                ADD_FAILURE() << count << " times: " << line;
            }
            if (damage == Damage::kCutShort && std::string(c.file) == kSpecialEventFile) {
                EXPECT_NE(log.find(c.file), std::string::npos) << log;
            }
        }
    }
}

}  // namespace
