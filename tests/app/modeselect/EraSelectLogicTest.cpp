/*
 * Checks the rules behind the era choice without building a scene: which era a map belongs to,
 * what an answer writes into the memory image, and how an era's label is put together from message
 * lines. The answer is both returned and written to a fixed address, and for two eras a travel
 * flag is cleared on the way.
 */
#include "app/modeselect/EraSelectLogic.h"

#include <gtest/gtest.h>

#include "core/MsgData.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

// The flags count for maps 473 and 503 alone. There 0x08 means era 2 unless 0x02 is set too, so
// 0x0A gives era 0. A map outside the table, such as 12, gives era 0 whatever its flags are.
TEST(EraSelectLogicTest, CurrentEraFollowsTheMapAndTheStoryFlags) {
    struct Case {
        int map;
        int flags;
        int era;
    };
    const Case cases[] = {
        {473, 0x00, 0}, {473, 0x08, 2}, {473, 0x0A, 0}, {503, 0x08, 2}, {503, 0x02, 0}, {498, 0, 1},
        {496, 0, 3},    {497, 0, 4},    {500, 0, 5},    {502, 0, 5},    {499, 0, 6},    {12, 0x08, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(eraOfMap(c.map, c.flags), c.era) << "map " << c.map << " flags " << c.flags;
}

// Era 5 has two targets: a story byte up to 203 leads to map 500, and from 204 on to 502.
TEST(EraSelectLogicTest, TheAnswerNamesTheTargetAndClearsItsTravelFlag) {
    struct Case {
        int era;
        uint8_t storyByte;
        int target;
        uint8_t flagsAfter;
    };
    const Case cases[] = {
        {0, 0, 473, 0xFD}, {1, 0, 498, 0xFF}, {2, 0, 503, 0x7F}, {3, 0, 496, 0xFF},
        {4, 0, 497, 0xFF}, {5, 203, 500, 0xFF}, {5, 204, 502, 0xFF}, {5, 255, 502, 0xFF}, {6, 0, 499, 0xFF},
    };
    MemoryImage& image = *createMemoryImage();
    for (const Case& c : cases) {
        image.write8(kEraFiveStoryByte, c.storyByte);
        // With all bits set beforehand, a cleared one shows in the result: era 0 takes away 0x02
        // (0xFD), era 2 takes away 0x80 (0x7F).
        image.write8(kEraTravelFlags, 0xFF);
        EXPECT_EQ(writeEraAnswer(image, c.era), c.target) << "era " << c.era;
        EXPECT_EQ(image.read16(kEraAnswerAddress), static_cast<uint32_t>(c.target)) << "era " << c.era;
        EXPECT_EQ(image.read8(kEraTravelFlags), c.flagsAfter) << "era " << c.era;
    }
    writeNoTravel(image);
    EXPECT_EQ(image.read16(kEraAnswerAddress), kNoTravel);
    image.write8(kEraFiveStoryByte, 0);
}

TEST(EraSelectLogicTest, LabelsShowTheYearAndInClassicModeWideDigitsAndTheName) {
    testsupport::FileLayerSandbox files;
    std::string menu;
    // The other lines hold their own number, so a label built from a wrong line shows which one it
    // was.
    for (int line = 0; line < 174; ++line) {
        if (line == 162) menu += "B.C. 1234567890";
        else if (line == 168) menu += "Fifth";
        else if (line == 173) menu += "End";
        else menu += std::to_string(line);
        menu += "\n";
    }
    files.folder.write("Localize/en/" + MsgData::fileNameOfSlot(kEraMessageSlot), menu);
    MsgData store;
    store.load();
    MsgData* saved = msgData;
    msgData = &store;
    EXPECT_EQ(eraLabelText(5, false), "B.C. 1234567890");
    // The literal is cut after some escapes because \x takes in every hex digit that follows;
    // without the cut, "78" would become part of the escape before it.
    EXPECT_EQ(eraLabelText(5, true),
              "\xEF\xBC\xA2\xEF\xBC\x8E\xEF\xBC\xA3\xEF\xBC\x8E \xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93"
              "4\xEF\xBC\x95\xEF\xBC\x96" "78\xEF\xBC\x99\xEF\xBC\x90 Fifth");
    EXPECT_EQ(eraLabelText(0, false), "\xE2\x88\x9E End");
    EXPECT_EQ(eraLabelText(0, true), "\xE2\x88\x9E End");
    EXPECT_EQ(eraLabelText(7, false), "");
    // The global must stop pointing at the local store before that store goes out of scope.
    msgData = saved;
}

}  // namespace
