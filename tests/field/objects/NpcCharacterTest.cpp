// An object's character sprite: a sheet without its first page is no
// sprite, and character 522 draws its chips in the linear layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/LogOnce.h"
#include "field/context/FieldContext.h"
#include "tests/field/CelSheetBuilder.h"
#include "tests/field/CharacterFixture.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/PngBuilder.h"
#include "field/objects/FieldObjectSprites.h"

namespace {

class NpcCharacterTest : public fieldtest::CharacterScene {};

TEST_F(NpcCharacterTest, SheetWithoutItsPageLeavesTheSlotEmpty) {
    FieldContext context(state->image, state->work.get());
    const std::vector<uint8_t> cel = fieldtest::makeCelSheet(true, 128, {{{0, 0, -16, 0}}}, 1);
    files->folder.write("Game/chara/cell/c522.cel", cel);
    files->folder.write("Game/chara/cell/c040.cel", cel);
    files->folder.write("Game/chara/png/c522_0.png",
                        testsupport::makeRgbaPng(16, 16, std::vector<uint8_t>(16 * 16 * 4, 200)));

    EXPECT_FALSE(objectsprite::createNpcCharacter(context, 5, 40));  // the sheet is there, its page is not
    EXPECT_EQ(context.npcCharacters[5], nullptr);
    ASSERT_TRUE(objectsprite::createNpcCharacter(context, 5, 522));
    ASSERT_NE(context.npcCharacters[5], nullptr);
    EXPECT_TRUE(context.npcCharacters[5]->linearChips);
    EXPECT_EQ(context.npcCharacters[5]->ownerTag, 5);
    // A failed replacement empties the slot it held.
    EXPECT_FALSE(objectsprite::createNpcCharacter(context, 5, 41));
    EXPECT_EQ(context.npcCharacters[5], nullptr);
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
