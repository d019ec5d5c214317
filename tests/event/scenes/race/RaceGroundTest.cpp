// The race ground kept between frames: only the lines whose registers, the
// course or the horizon changed are sampled again and uploaded, in runs of
// changed lines; the picture always equals one drawn afresh.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "event/scenes/race/RaceGround.h"
#include "tests/support/TextureUploadLog.h"
#include "tests/ui/EngineScene.h"

namespace {

// Tall enough for the start strip (rows 176..327).
constexpr int kCourseWidth = 64;
// The strip ends at row 327, so one row fewer would not hold it.
constexpr int kCourseHeight = 328;

// Holds a patterned course and one set of line registers. The test changes both between refreshes
// of a single ground, and compares its picture with one from a ground that has nothing kept.
class RaceGroundTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        log = testsupport::TextureUploadLog::install();
        std::vector<uint8_t> rgb(static_cast<size_t>(kCourseWidth * kCourseHeight * 3));
        // A row is 192 bytes, so i / 192 adds the row number. Without it the pattern would repeat
        // every four rows, as 4 * 192 * 7 is a multiple of 256, and a wrong row could go
        // unnoticed.
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 + i / 192);
        ASSERT_TRUE(course.setFromRgb(rgb, kCourseWidth, kCourseHeight));
        for (int y = 0; y < RaceGround::kLines; ++y) lines[y] = {y * 3 * 256, y * 256, 256 + y, 64};
    }

    // The picture a ground that never drew before makes of the same lines.
    std::vector<uint8_t> afresh(int horizon) {
        // A new ground has no earlier frame to reuse, so it must draw every line. The pixels are
        // returned as a copy because the ground ends with this call.
        RaceGround fresh;
        fresh.refresh(course, horizon, lines);
        return fresh.pixels();
    }

    testsupport::TextureUploadLog* log = nullptr;
    RaceCourse course;
    RaceGround::LineRegisters lines[RaceGround::kLines];
};

TEST_F(RaceGroundTest, OnlyChangedLinesAreSampledAndUploaded) {
    // One ground serves all the steps, since what it kept from the step before decides what is
    // uploaded next.
    RaceGround ground;
    std::vector<uint8_t> pattern(8 * 8 * 3, 0xEE);
    struct Upload {
        bool whole;
        int y, h;
    };
    // Changes add up from step to step, so the order of the table matters and an expected upload
    // is relative to the entry before it.
    struct Step {
        const char* name;
        int horizon;
        std::function<void()> change;
        std::vector<Upload> uploads;
    };
    const Step steps[] = {
        {"the first frame uploads the whole picture", 100, [] {}, {{true, 0, RaceGround::kLines}}},
        {"nothing changed: nothing uploaded", 100, [] {}, {}},
        {"one line's step", 100, [&] { lines[150].du += 1; }, {{false, 150, 1}}},
        {"two runs of lines", 100,
         [&] {
             for (int y : {120, 121, 122, 170}) lines[y].u += 256;
         },
         {{false, 120, 3}, {false, 170, 1}}},
        {"the horizon rises: the lines it uncovers", 90, [] {}, {{false, 90, 10}}},
        {"the horizon sinks: the lines it covers turn black", 110, [] {}, {{false, 90, 20}}},
        {"a line above the horizon changes unseen", 110, [&] { lines[50].v += 256; }, {}},
        {"the strip painted on the course: every line below the horizon", 110,
         [&] { course.paintStrip(0, pattern); }, {{false, 110, RaceGround::kLines - 110}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Also drops what the comparison ground uploaded at the end of the previous step.
        log->uploads.clear();
        ASSERT_TRUE(ground.refresh(course, step.horizon, lines));
        // Stops the test on a different count, so the loop below cannot index past the log.
        ASSERT_EQ(log->uploads.size(), step.uploads.size());
        for (size_t i = 0; i < step.uploads.size(); ++i) {
            EXPECT_EQ(log->uploads[i].whole, step.uploads[i].whole) << i;
            EXPECT_EQ(log->uploads[i].y, step.uploads[i].y) << i;
            EXPECT_EQ(log->uploads[i].h, step.uploads[i].h) << i;
            EXPECT_EQ(log->uploads[i].w, RaceGround::kWidth) << i;
        }
        // Comes after the log checks, because the fresh ground makes uploads too. It would reveal
        // a changed line that was skipped.
        EXPECT_EQ(ground.pixels(), afresh(step.horizon));
    }
}

}  // namespace
