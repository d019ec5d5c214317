// The whirlpool on its host: map 172's palette reaches the banks padded to
// 256 colours, figures whose sheets are missing are left out, every drawing
// path (rotating copy, circle view, figures inside and outside it) runs on
// a map without files, and the event ends back on the field.
#include <gtest/gtest.h>

#include <vector>

#include "core/state/GameWork.h"
#include "event/scenes/whirlpool/SceneSpecialUzu.h"
#include "tests/event/EventHostRun.h"
#include "tests/event/EventTestWork.h"

namespace {

class SceneSpecialUzuRun : public eventtest::EventHostRun {
protected:
    void start(const std::vector<uint8_t>& palette) {
        std::vector<uint8_t> file = eventtest::eventDataFile();
        eventtest::putListBytes(file, 0x50E7, {0xAD, 0xE7, 0x70});  // both lists wait for ever
        eventtest::putListBytes(file, 0x5135, {0xAD, 0x35, 0x71});
        state.writeEventData(file);
        // Map 172 has no description: its palette is number 0.
        if (!palette.empty()) state.sandbox.folder.write("Game/field/palette_bin/plt0.bin", palette);
        ASSERT_TRUE(show(5));
        uzu = dynamic_cast<SceneSpecialUzu*>(host->event.get());
        ASSERT_NE(uzu, nullptr);
    }
    SceneSpecialUzu* uzu = nullptr;
};

TEST_F(SceneSpecialUzuRun, ShortPaletteIsPaddedAndMissingFiguresAreLeftOut) {
    state.work->playData.partyObjects[0] = 2 * 5;  // member 0 is object 5
    state.work->playData.partyObjects[1] = PlayData::kEmptySlot;
    state.work->commonData.fieldObjects[5].v[17] = 1;  // its character sheet, not in the data
    // Four colours announced, two held: black (transparent) and pure red;
    // the two past the end read as opaque black.
    start({4, 0, 0x00, 0x00, 0x1F, 0x00});
    const cocos2d::Color4B* output = state.work->commonData.paletteBanks[2];
    EXPECT_EQ(output[1].r, 255);
    EXPECT_EQ(output[1].g, 0);
    EXPECT_EQ(output[1].a, 255);
    EXPECT_EQ(output[0].a, 0) << "colour 0 is transparent";
    EXPECT_EQ(output[3].a, 255) << "an announced colour past the end reads as 0";
    EXPECT_EQ(output[3].r, 0);
    EXPECT_EQ(output[4].a, 0) << "the palette is padded with transparent black";
    EXPECT_EQ(uzu->figureRecord(0), SceneSpecialUzu::kExtraRecord);
    EXPECT_EQ(uzu->figureRecord(1), 5);
    EXPECT_EQ(uzu->figureRecord(2), -1) << "an empty member has no figure";
    for (bool loaded : uzu->characterLoaded) EXPECT_FALSE(loaded) << "no sheet, no figure";
}

TEST_F(SceneSpecialUzuRun, EveryDrawingPathRunsAndTheEventEndsOnTheField) {
    start({});
    struct Frame {
        int radius, direction, inside;
    };
    for (const Frame f : {Frame{0, 0, 0}, Frame{40, 1, 0}, Frame{90, 3, 1}, Frame{-5, 2, 1}}) {
        uzu->uzu.uzuValue = f.radius;
        uzu->uzu.uzuDirection = f.direction;
        uzu->uzu.uzuFlags[0] = static_cast<uint8_t>(f.inside);
        for (int k = 0; k < UzuState::kLineHistory; ++k) uzu->uzu.lineHistory[k] = (k % 7) - 3;
        run(2);
        EXPECT_TRUE(state.results.empty());
    }
    state.image->write16(0x2E000, 1);  // the lists' countdown has ended
    run(2);
    EXPECT_EQ(state.results, std::vector<int>{0});
}

}  // namespace
