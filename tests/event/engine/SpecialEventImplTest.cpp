// The special-event engine object: loading the engine data (placement, an
// oversized, a short and a missing file), the two routine lists with a full
// list and a missing id, the brightness of the fade layer, cel animation
// stepping, the random table and the clear when an event object goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/map/Work20000.h"
#include "core/map/Work21000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "engine/2d/LayerColor.h"
#include "event/engine/CelAnimationState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceState.h"
#include "field/objects/CharacterAnime.h"
#include "tests/event/EventTestWork.h"
#include "tests/ui/EngineScene.h"

namespace {

using namespace specialevent;

// On the recording engine: the fade layer and the characters are engine nodes.
class SpecialEventImplTest : public uitest::EngineScene {
protected:
    eventtest::EventTestWork state;
};

TEST_F(SpecialEventImplTest, LoadPlacesTheFileAndItsBankTwoPart) {
    const std::vector<uint8_t> file = eventtest::eventDataFile();
    state.writeEventData(file);
    SpecialEventImpl event;
    event.starFlag = 0;
    event.periodMask = 3;
    ASSERT_TRUE(event.load());
    EXPECT_EQ(event.starFlag, 1);
    EXPECT_EQ(event.periodMask, 15);
    EXPECT_EQ(event.raceState().playerLaneLimit, 0x2000);
    for (uint32_t offset : {0u, 255u, 0x600u, 0x1234u, static_cast<uint32_t>(file.size() - 1)}) {
        EXPECT_EQ(state.image->read8(kEventFileArea + offset), file[offset]) << offset;
    }
    for (uint32_t offset : {0u, 1u, kBankTwoSize - 1}) {
        EXPECT_EQ(state.image->read8(kBankTwoArea + offset), file[0x600 + offset]) << offset;
    }
    EXPECT_EQ(state.image->read8(kBankTwoArea + kBankTwoSize), 0u) << "nothing past the bank-2 part";
}

TEST_F(SpecialEventImplTest, OversizedShortAndMissingFiles) {
    // Larger than the area up to the end of the image: cut, nothing wraps.
    state.writeEventData(eventtest::eventDataFile(kEventFileAreaSize + 4096));
    SpecialEventImpl big;
    EXPECT_TRUE(big.load());
    EXPECT_EQ(state.image->read8(0x5FFFF), eventtest::eventDataFile(kEventFileAreaSize)[0x1FFFF]);

    // Too short for the command lists: reported, yet what it holds is used
    // and the bank-2 copy still runs.
    state.image->clear();
    const std::vector<uint8_t> cut = eventtest::eventDataFile(0x600 + kBankTwoSize - 1);
    state.writeEventData(cut);
    SpecialEventImpl shortFile;
    EXPECT_FALSE(shortFile.load()) << "too short for the command lists";
    EXPECT_EQ(state.image->read8(kEventFileArea + 5), cut[5]);
    EXPECT_EQ(state.image->read8(kBankTwoArea + 7), cut[0x600 + 7]);

    // Missing: nothing new at 0x40000, and bank 2 is copied from what is there.
    std::filesystem::remove(state.sandbox.folder.path() + "Game/special/SpecialEvent.bin");
    state.image->write8(kBankTwoSource + 3, 0x5A);
    SpecialEventImpl missing;
    EXPECT_FALSE(missing.load());
    EXPECT_EQ(state.image->read8(kEventFileArea + 5), cut[5]);
    EXPECT_EQ(state.image->read8(kBankTwoArea + 3), 0x5Au);
}

TEST_F(SpecialEventImplTest, RoutineListsIgnoreAFullListAndAMissingId) {
    SpecialEventImpl event;
    for (int i = 0; i < kObjectRoutineSlots + 1; ++i) {
        event.wordSlot() = 0x10000 + 0x100 + i;  // only the low 16 bits count
        event.appendToWordList1();
    }
    EXPECT_EQ(state.image->read16(kObjectRoutineList), 0x100u);
    EXPECT_EQ(state.image->read16(kObjectRoutineList + 30), 0x10Fu);
    EXPECT_EQ(state.image->read16(kFrameRoutineList), 0u) << "the frame list is untouched";

    event.wordSlot() = 0x999;
    event.removeFromWordList1();
    for (int i = 0; i < kObjectRoutineSlots; ++i) {
        EXPECT_EQ(state.image->read16(kObjectRoutineList + 2u * i), 0x100u + i);
    }
    event.wordSlot() = 0x105;
    event.removeFromWordList1();
    EXPECT_EQ(state.image->read16(kObjectRoutineList + 10), 0u);
    event.wordSlot() = 0x222;
    event.appendToWordList1();
    EXPECT_EQ(state.image->read16(kObjectRoutineList + 10), 0x222u) << "the first free slot";

    for (int i = 0; i < kFrameRoutineSlots + 1; ++i) {
        event.wordSlot() = 0x200 + i;
        event.appendToWordList2();
    }
    EXPECT_EQ(state.image->read16(kFrameRoutineList + 14), 0x207u);
    EXPECT_EQ(state.image->read16(kFrameRoutineList + 16), 0u) << "the snapshot after it is untouched";
    event.wordSlot() = 0x203;
    event.removeFromWordList2();
    EXPECT_EQ(state.image->read16(kFrameRoutineList + 6), 0u);
}

TEST_F(SpecialEventImplTest, BrightnessSetsTheFadeLayer) {
    SpecialEventImpl event;
    cocos2d::LayerColor* fade = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 255), 10, 10);
    ASSERT_NE(fade, nullptr);
    fade->retain();
    event.fadeLayer = fade;
    struct Case {
        uint8_t brightness;
        bool visible;
        int opacity;
    };
    for (const Case c : {Case{0, true, 255}, Case{8, true, 128}, Case{14, true, 32}, Case{15, false, -1},
                         Case{200, false, -1}}) {
        state.image->write8(kBrightnessByte, c.brightness);
        event.applyBrightness();
        EXPECT_EQ(fade->isVisible(), c.visible) << int(c.brightness);
        if (c.visible) {
            EXPECT_EQ(fade->getOpacity(), c.opacity) << int(c.brightness);
        }
    }
    fade->release();
}

TEST_F(SpecialEventImplTest, CelAnimationStepsAndHoldsItsLastFrame) {
    CharacterAnime character;
    // One animation, not looping, three frames of cels 4, 5, 6 held 2, 1, 3 frames.
    const int table[] = {1, 0, 3, 4, 2, 0, 0, 5, 1, 0, 0, 6, 3, 1, -1};
    character.setAnimations(table, sizeof(table) / sizeof(table[0]));
    ASSERT_EQ(character.animationCount, 1);
    CelAnimationState state;
    state.character = &character;
    state.visible = 1;
    state.offsetX = 10;
    state.celMode = 1;
    selectCelAnimation(state, 0);
    EXPECT_EQ(state.companion, CelAnimationState::kNoCompanion) << "a set mode forces the change";
    EXPECT_EQ(state.celMode, 0);
    EXPECT_EQ(state.delay, 2);
    std::vector<int> cels;
    for (int i = 0; i < 12; ++i) {
        drawCelAnimationStep(state, 255);
        cels.push_back(character.currentCel);
    }
    EXPECT_EQ(cels, (std::vector<int>{4, 4, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6}));
    EXPECT_EQ(state.frame, 2);
    EXPECT_EQ(character.x, 11) << "the frame offset plus the record's";
    EXPECT_EQ(character.y, -1);

    state.visible = 0;
    const int frame = state.frame;
    const int delay = state.delay;
    drawCelAnimationStep(state, 255);
    EXPECT_EQ(state.frame, frame);
    EXPECT_EQ(state.delay, delay);

    // A character whose pictures failed to load has no animations: skipped.
    CharacterAnime empty;
    CelAnimationState none;
    none.character = &empty;
    none.visible = 1;
    drawCelAnimationStep(none, 255);
    EXPECT_EQ(none.frame, 0);
}

TEST_F(SpecialEventImplTest, RandomWalksTheTableAndTheObjectClearsTheHostBytes) {
    state.image->write8(kRandomTable + 1, 0x11);
    state.image->write8(kRandomTable + 0, 0x22);
    state.image->write8(kRandomIndexByte, 0xFF);
    {
        SpecialEventImpl event;
        event.random();
        EXPECT_EQ(event.wordSlot(), 0x22) << "the index wraps to 0";
        event.random();
        EXPECT_EQ(event.wordSlot(), 0x11);
        state.image->fill(kHostClearStart, 0xAB, kHostClearLength + 1);
    }
    EXPECT_EQ(state.image->read8(kHostClearStart), 0u);
    EXPECT_EQ(state.image->read8(kHostClearStart + kHostClearLength - 1), 0u);
    EXPECT_EQ(state.image->read8(kHostClearStart + kHostClearLength), 0xABu);
}

}  // namespace
