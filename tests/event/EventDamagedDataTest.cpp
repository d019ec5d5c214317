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
    {"Game/special/race/race_p.cel", specialevent::kRaceType},
    {"Game/special/ending/star.cel", specialevent::kHighSpeedEndingType},
};

// Pictures and characters whose absence the event names in its log.
constexpr EventFileCase kMissingFileCases[] = {
    {"Game/special/race/race_p.cel", specialevent::kRaceType},
    {"Game/special/race/scr2.png", specialevent::kRaceType},
    {"Game/special/ending/star.cel", specialevent::kHighSpeedEndingType},
    {"Localize/en/cell/the_end.cel", specialevent::kHighSpeedEndingType},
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

// A missing picture or character: the event still runs, and the missing
// file is named once however often the event runs.
TEST_F(EventDamagedDataTest, EachMissingPictureIsNamedOnceAndTheEventRuns) {
    testsupport::ScratchFolder& data = state.sandbox.folder;
    std::string error;
    ASSERT_TRUE(writeDemoData(data.path(), &error)) << error;
    ASSERT_TRUE(testsupport::damageFile(data.path(), kEventSoundConfig, Damage::kRemove, &error)) << error;
    for (const EventFileCase& c : kMissingFileCases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> whole = data.read(c.file);
        ASSERT_TRUE(testsupport::damageFile(data.path(), c.file, Damage::kRemove, &error)) << error;
        shown = true;
        const std::string log = runEvent(c.type);
        data.write(c.file, whole);
        EXPECT_TRUE(shown) << "the event was built";
        // Named by its path without the ending the loader adds.
        const std::string name = std::string(c.file).substr(0, std::string(c.file).rfind('.'));
        const std::string shortName = name.substr(name.rfind('/') + 1);
        EXPECT_NE(log.find(shortName), std::string::npos) << log;
        for (const auto& [line, count] : testsupport::repeatedLines(testsupport::logLines(log))) {
            ADD_FAILURE() << count << " times: " << line;
        }
    }
}

}  // namespace
