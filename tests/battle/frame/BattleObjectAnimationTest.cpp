#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/frame/BattleObjectAnimation.h"
#include "core/state/BattleWork.h"
#include "engine/base/LogOnce.h"
#include "tests/battle/BattleHarness.h"
#include "tests/support/LogLines.h"

namespace {

using battletest::BattleHarness;

constexpr uint32_t kAnimData = 0x40000;

class BattleObjectAnimationTest : public ::testing::Test {
protected:
    // Writes 4-byte records (cel, x, y, duration) at image 0x40000 + offset.
    void records(uint32_t offset, const std::vector<std::vector<uint8_t>>& list) const {
        for (const auto& r : list) {
            h.image().writeBytes(kAnimData + offset, r.data(), r.size());
            offset += 4;
        }
    }
    BattleWork& work() const { return *h.battle->work; }
    BattleHarness h;
};

TEST_F(BattleObjectAnimationTest, IndexSplitsAnimationsAtSeparatorsAndClosingFrames) {
    work().animOffset = 0x100;
    // Two frames closed by a closing frame, a separator and a frame taken
    // unseen, one frame, an empty-entry separator, then a long run of
    // separators that ends the index at sixteen entries.
    records(0x100, {{1, 0, 0, 2}, {2, 0, 0, 2}, {0x41, 0, 0, 2}, {0x80, 0, 0, 0}, {0xFF, 0, 0, 0}, {3, 0, 0, 1},
                    {0x61, 0, 0, 1}, {0x20, 0, 0, 0}});
    std::vector<std::vector<uint8_t>> separators(40, std::vector<uint8_t>{0x90, 0, 0, 0});
    records(0x120, separators);
    h.battle->parseAnimationIndex();
    EXPECT_EQ(work().animEntryOffset[0], 0x100);
    EXPECT_EQ(work().animEntryLength[0], 3);
    EXPECT_EQ(work().animEntryOffset[1], 0x110);
    EXPECT_EQ(work().animEntryLength[1], 0) << "emptied by the 0x20 separator";
    EXPECT_EQ(work().animEntryOffset[2], 0x120);
    EXPECT_EQ(work().animEntryOffset[15], 0x120 + 8 * 13);

    // Records with no separator at all: the scan ends after 64 KiB and says
    // so once in the log.
    BattleHarness other;
    other.battle->work->animOffset = 0;
    cocos2d::resetLogOnceForTest();
    testing::internal::CaptureStderr();
    other.battle->parseAnimationIndex();
    other.battle->parseAnimationIndex();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(other.battle->work->animEntryLength[0], 0);
    const std::vector<std::string> lines = testsupport::logLines(log);
    ASSERT_EQ(lines.size(), 1u) << log;
    EXPECT_NE(lines[0].find("no 16th separator within 64 KiB"), std::string::npos) << lines[0];
}

TEST_F(BattleObjectAnimationTest, ObjectStepsPlayOnceOrLoopByFacing) {
    work().animEntryOffset[0] = 0;
    // Facing 0: two frames; facing 1 starts two records later.
    records(0x200, {{5, 0xFE, 3, 2}, {0x26, 1, 1, 0x83}, {7, 0, 0, 1}, {0x28, 0, 0, 1}});
    work().objAnimOffset[1] = 0x200;
    work().objAnimLength[1] = 2;
    work().objAnimMode[1] = 1;
    work().objAnimFrame[1] = 255;
    bframe::stepObjectAnimations(*h.battle);
    EXPECT_EQ(work().objCel[1], 5);
    EXPECT_EQ(work().objOffsetX[1], -2);
    EXPECT_EQ(work().objAnimDelay[1], 2);
    bframe::stepObjectAnimations(*h.battle);
    EXPECT_EQ(work().objAnimDelay[1], 1) << "waits out its delay";
    bframe::stepObjectAnimations(*h.battle);
    bframe::stepObjectAnimations(*h.battle);
    EXPECT_EQ(work().objAnimMode[1], 0);
    EXPECT_EQ(work().objCel[1], 0x06 | 0x80 | 0x20) << "last record: stopped, with the frame flag";

    // Looping on facing 1: the last record sends it back to frame 0.
    work().lateObjectFacing[1] = 1;
    work().objAnimMode[1] = 2;
    work().objAnimFrame[1] = 255;
    work().objAnimDelay[1] = 0;
    const int cels[] = {7, 8, 7, 8};
    for (int cel : cels) {
        bframe::stepObjectAnimations(*h.battle);
        EXPECT_EQ(work().objCel[1], cel);
    }
    EXPECT_EQ(work().objAnimMode[1], 2);
}

}  // namespace
