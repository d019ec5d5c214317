// The demo's special events run on their own data without a word in the
// log: the race (rowed with no key, the boats bumping along) and the
// high-speed ending (its stars, its roll and its card) find every list and
// table they read, each ended where it should be.
#include <gtest/gtest.h>

#include <string>

#include "event/engine/SpecialEventTypes.h"
#include "tests/event/EventHostRun.h"
#include "tests/support/FreshLogOnce.h"
#include "tools/demodata/DemoData.h"

namespace {

// Frames each event runs: the race's start and a good stretch of rowing,
// the ending's roll up to its card.
constexpr int kLogFrames = 900;

class DemoDataEventsLogTest : public eventtest::EventHostRun {
protected:
    void SetUp() override {
        EventHostRun::SetUp();
        std::string error;
        ASSERT_TRUE(writeDemoData(state.sandbox.folder.path(), &error)) << error;
    }
};

TEST_F(DemoDataEventsLogTest, TheRaceAndTheEndingRunWithoutAWordInTheLog) {
    for (const int type : {specialevent::kRaceType, specialevent::kHighSpeedEndingType}) {
        SCOPED_TRACE(type);
        testsupport::freshLogOnce();
        if (host != nullptr) host->removeFromParent();
        host = nullptr;
        testing::internal::CaptureStderr();
        const bool shown = show(type);
        if (shown) run(kLogFrames);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(shown);
        EXPECT_EQ(log.find("special event:"), std::string::npos) << log;
    }
}

}  // namespace
