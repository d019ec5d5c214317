// The falling-star event: the star records from the sprite table, the
// planet shown by its routine, the meteor's zoom guard, and the whole event
// run end to end on a generated data file.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/map/Work2E000.h"
#include "event/engine/SpecialEventFactory.h"
#include "event/scenes/fall/SceneSpecialEventColossusFall.h"
#include "tests/event/EventTestWork.h"
#include "tests/event/RaceEventFixture.h"

namespace {

using namespace specialevent;

TEST(ColossusFallTest, StarRecordsFollowTheSpriteTable) {
    eventtest::EventTestWork state;
    SceneSpecialEventColossusFall fall;
    struct Entry {
        uint32_t offset, tile, attributes;
        bool shown;
        int group;
    };
    const Entry entries[] = {{4, 0x6F, 0x00, true, 2}, {8, 0x60, 0x10, true, 0}, {12, 0x50, 0x00, false, 0},
                             {508, 0x63, 0x20, true, 0}};
    for (const Entry& e : entries) {
        state.image->write8(kSpriteTable + e.offset + 1, 20);
        state.image->write8(kSpriteTable + e.offset + 2, e.tile);
        state.image->write8(kSpriteTable + e.offset + 3, e.attributes);
        fall.starValues[2][e.offset] = 77;
    }
    fall.updateFromImage();
    for (const Entry& e : entries) {
        const CelAnimationState& s = fall.starRecord(static_cast<int>(e.offset / 4));
        EXPECT_EQ(s.visible != 0, e.shown) << e.offset;
        if (!e.shown) continue;
        EXPECT_EQ(s.offsetX, 77);
        EXPECT_EQ(s.offsetY, 4) << "16 lines up";
        EXPECT_EQ(s.drawGroup, e.group);
    }
    EXPECT_EQ(fall.planetRecord().visible, 0);
    fall.objectRoutine(0x56EB);
    fall.updateFromImage();
    EXPECT_EQ(fall.planetRecord().visible, 1) << "the planet shows from the step after its routine";
}

TEST(ColossusFallTest, StarsComeFromTheSpriteTableOnly) {
    // The routine lists right after the 128 entries hold words that look
    // like star entries; none of them may become a star.
    eventtest::EventTestWork state;
    SceneSpecialEventColossusFall fall;
    for (uint32_t offset = 512; offset < 2048; offset += 4) {
        state.image->write8(kSpriteTable + offset + 1, 20);
        state.image->write8(kSpriteTable + offset + 2, 0x61);
    }
    state.image->write8(kSpriteTable + 508 + 2, 0x61);  // the last entry is a star
    fall.updateFromImage();
    int shown = 0;
    for (int n = 0; n < SceneSpecialEventColossusFall::kStarRecords; ++n) shown += fall.starRecord(n).visible;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(fall.starRecord(127).visible, 1);
}

TEST(ColossusFallTest, ZoomOfZeroLeavesTheMeteorOut) {
    float scale = 0.0f;
    EXPECT_FALSE(SceneSpecialEventColossusFall::meteorScale(0, scale));
    ASSERT_TRUE(SceneSpecialEventColossusFall::meteorScale(128, scale));
    EXPECT_FLOAT_EQ(scale, 2.0f);
}

TEST(ColossusFallTest, EventRunsToItsResultOnAGeneratedDataFile) {
    eventtest::EventTestWork state;
    std::vector<uint8_t> data = eventtest::eventDataFile();
    // The first list (bank-2 address 0x352A lies at file offset 0x2B2A):
    // show the planet, then a 120-frame countdown that ends the event.
    const std::vector<uint8_t> list = eventtest::joined({eventtest::storeWord(0x399, 120),
                                                         eventtest::addObjectRoutine(0x56EB),
                                                         eventtest::addObjectRoutine(0x6385),
                                                         {0xAD, 0x35, 0x55}});
    std::copy(list.begin(), list.end(), data.begin() + 0x2B2A);
    const std::vector<uint8_t> idle = {0xAD, 0x68, 0x55};  // the second list waits in place
    std::copy(idle.begin(), idle.end(), data.begin() + 0x2B68);
    state.writeEventData(data);
    state.setEventType(4);
    std::unique_ptr<SpecialEventImpl> event = createSpecialEvent(4);
    ASSERT_NE(event, nullptr) << "type 4 has its class";
    ASSERT_TRUE(event->load()) << "missing pictures leave the event running";
    bool ended = false;
    int steps = 0;
    for (; steps < 500 && !ended; ++steps) ended = event->step();
    EXPECT_TRUE(ended);
    EXPECT_EQ(state.results, std::vector<int>{0});
    EXPECT_EQ(static_cast<SceneSpecialEventColossusFall&>(*event).colossusFlag, 1);
}

}  // namespace
