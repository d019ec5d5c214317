// An object's character sprite: a sheet without its picture is still the
// object's sprite (it draws nothing but gives its parameters), and a
// missing sheet leaves the slot empty and is logged once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/LogOnce.h"
#include "field/context/FieldContext.h"
#include "field/objects/CelDataLayout.h"
#include "tests/field/CelSheetBuilder.h"
#include "tests/field/CharacterFixture.h"
#include "tests/support/FreshLogOnce.h"
#include "field/objects/FieldObjectSprites.h"

namespace {

class NpcCharacterTest : public fieldtest::CharacterScene {
protected:
    // Character `number`'s sheet and parameters file (11 bytes, 1 to 11),
    // without its picture.
    void writeWithoutPicture(int number) {
        char name[16];
        std::snprintf(name, sizeof name, "c%03d", number);
        files->folder.write(std::string("Game/chara/cell/") + name + ".cel",
                            fieldtest::makeCelSheet(true, 128, {{{0, 0, -16, 0}}}, 1));
        files->folder.write(std::string("Game/chara/dat/") + name + ".dat",
                            std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0xF9, 8, 9, 10, 11});
    }
};

TEST_F(NpcCharacterTest, ASheetWithoutItsPictureIsStillTheObjectsSprite) {
    FieldContext context(state->image, state->work.get());
    struct Case {
        int number;
        int mode;        // the parameters file it reads: 6 bytes below 263, 11 from 263
        int parameter6;  // read only from the long file, signed
    };
    const Case cases[] = {
        {40, kCelModeShortDat, 0},
        {300, kCelModeLongDat, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        writeWithoutPicture(c.number);
        ASSERT_TRUE(objectsprite::createNpcCharacter(context, 5, c.number));
        const Character* sprite = context.npcCharacters[5];
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->unloaded);  // it draws nothing
        EXPECT_EQ(sprite->mode, c.mode);
        EXPECT_EQ(sprite->ownerTag, 5);
        EXPECT_EQ(sprite->parameters[3], 5);  // the object's animation table index
        EXPECT_EQ(sprite->parameters[5], c.parameter6);
    }

    // The party's body links its character to the slot with or without its
    // picture; a missing sheet leaves the slot empty and the link alone.
    CharaData& member = state->work->commonData.characters[2];
    member.v[71] = -1;
    writeWithoutPicture(2);
    ASSERT_TRUE(objectsprite::createPartySprite(context, 2, 9, true));
    ASSERT_NE(context.npcCharacters[9], nullptr);
    EXPECT_TRUE(context.npcCharacters[9]->unloaded);
    EXPECT_EQ(member.v[71], 9);
    CharaData& other = state->work->commonData.characters[3];
    other.v[71] = -1;
    EXPECT_FALSE(objectsprite::createPartySprite(context, 3, 9, true));
    EXPECT_EQ(context.npcCharacters[9], nullptr);
    EXPECT_EQ(other.v[71], -1);
}

// A missing character file leaves its objects without a figure and says
// so once, however often a script asks for it.
TEST_F(NpcCharacterTest, MissingCharacterFileIsLoggedOnce) {
    FieldContext context(state->image, state->work.get());
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(objectsprite::createNpcCharacter(context, 5, 100));
    EXPECT_FALSE(objectsprite::createNpcCharacter(context, 6, 100));
    EXPECT_FALSE(objectsprite::createPartySprite(context, 1, 7, false));
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string line = "character file c100 is missing";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged more than once:\n" << log;
    EXPECT_NE(log.find("character file c001 is missing"), std::string::npos) << log;
    EXPECT_EQ(context.npcCharacters[5], nullptr);
    EXPECT_EQ(context.npcCharacters[7], nullptr);
}

}  // namespace
