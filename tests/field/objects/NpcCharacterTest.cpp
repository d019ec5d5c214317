// An object's character sprite: a sheet without its first page is no
// sprite, and character 522 draws its chips in the linear layout.
#include <gtest/gtest.h>

#include <vector>

#include "field/logic/FieldContext.h"
#include "tests/field/CelSheetBuilder.h"
#include "tests/field/CharacterFixture.h"
#include "tests/support/PngBuilder.h"

namespace {

class NpcCharacterTest : public fieldtest::CharacterScene {};

TEST_F(NpcCharacterTest, SheetWithoutItsPageLeavesTheSlotEmpty) {
    FieldContext context(state->image, state->work.get());
    const std::vector<uint8_t> cel = fieldtest::makeCelSheet(true, 128, {{{0, 0, -16, 0}}}, 1);
    files->folder.write("Game/chara/cell/c522.cel", cel);
    files->folder.write("Game/chara/cell/c040.cel", cel);
    files->folder.write("Game/chara/png/c522_0.png",
                        testsupport::makeRgbaPng(16, 16, std::vector<uint8_t>(16 * 16 * 4, 200)));

    EXPECT_FALSE(context.createNpcCharacter(5, 40));  // the sheet is there, its page is not
    EXPECT_EQ(context.npcCharacters[5], nullptr);
    ASSERT_TRUE(context.createNpcCharacter(5, 522));
    ASSERT_NE(context.npcCharacters[5], nullptr);
    EXPECT_TRUE(context.npcCharacters[5]->linearChips);
    EXPECT_EQ(context.npcCharacters[5]->ownerTag, 5);
    // A failed replacement empties the slot it held.
    EXPECT_FALSE(context.createNpcCharacter(5, 41));
    EXPECT_EQ(context.npcCharacters[5], nullptr);
}

}  // namespace
