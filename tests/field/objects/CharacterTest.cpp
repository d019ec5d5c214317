// Characters: loading from the chara folders (and failing when the sheet is
// missing), drawing cels on the recording back end (positions, flips, the
// bitmap pass, clip, silhouette, overlay), the sprite palettes and the grid
// cel, and the animation table of CharacterAnime.
#include "field/objects/Character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/GameWork.h"
#include "engine/renderer/GLConstants.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "field/context/FieldContext.h"
#include "field/objects/CelDataLayout.h"
#include "field/objects/CharacterAnime.h"
#include "tests/field/CharacterFixture.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/PngBuilder.h"
#include "field/objects/FieldObjectSprites.h"

using fieldtest::CelSheetPart;
using fieldtest::makeCelSheet;

namespace {

constexpr int kSize16 = 0x10;  // attribute size code: 16 x 16

class CharacterTest : public fieldtest::CharacterScene {
protected:
    // The files of character n: sheet, one PNG page, one 4-bit bitmap and
    // an 11-byte parameters file.
    void writeChara(int n, const std::vector<uint8_t>& cel, bool page = true) {
        char name[8];
        std::snprintf(name, sizeof name, "c%03d", n);
        const std::string base(name);
        files->folder.write("Game/chara/cell/" + base + ".cel", cel);
        if (page) {
            files->folder.write("Game/chara/png/" + base + "_0.png",
                                testsupport::makeRgbaPng(16, 16, std::vector<uint8_t>(16 * 16 * 4, 200)));
        }
        std::vector<uint32_t> palette;
        for (uint32_t i = 0; i < 16; ++i) palette.push_back(0x010203u * i);
        files->folder.write("Game/chara/bmp/" + base + "_0.bmp",
                            testsupport::makePalettedBmp(8, 8, 4, palette, std::vector<uint8_t>(32, 0x12), 16));
        files->folder.write("Game/chara/dat/" + base + ".dat",
                            std::vector<uint8_t>{1, 2, 0x34, 0x12, 5, 6, 0xFF, 0xFE, 9, 10, 11});
    }
    std::vector<uint8_t> twoCels() {
        return makeCelSheet(true, 128,
                            {{{0, 0, -16, 0}},
                             {{0x10, -8, -32, 0x01}, {0x400 + 0x21, 8, -16, 0x02}}},
                            2);
    }
};

}  // namespace

TEST_F(CharacterTest, LoadCharaReadsSheetPagesBitmapAndParameters) {
    writeChara(7, twoCels());
    Character c;
    c.mode = kCelModeLongDat;
    EXPECT_NE(c.programState, nullptr);
    EXPECT_TRUE(c.loadChara(7));
    EXPECT_FALSE(c.unloaded);
    EXPECT_EQ(c.sheet.cellCount, 2);
    EXPECT_EQ(c.pages.size(), 1u);  // page 1 of the sheet is missing: the loop ends
    EXPECT_EQ(c.paletteBitmaps.size(), 1u);
    EXPECT_TRUE(c.hasPaletteBitmaps);
    EXPECT_EQ(c.ownPalette.size(), 16u);
    const int expected[Character::kParameters] = {1, 2, 0x1234, 5, 6, -1, -2, 9, 10, 11};
    for (int i = 0; i < Character::kParameters; ++i) EXPECT_EQ(c.parameters[i], expected[i]) << i;
    EXPECT_FALSE(c.usePreviousSlot);

    // The short parameters file stops after parameter 5; character 454
    // takes the palette of the slot before its own.
    writeChara(Character::kPreviousSlotNumber, twoCels());
    Character previous;
    previous.mode = kCelModeShortDat;
    EXPECT_TRUE(previous.loadChara(Character::kPreviousSlotNumber));
    EXPECT_TRUE(previous.usePreviousSlot);
    EXPECT_EQ(previous.parameters[4], 6);
    EXPECT_EQ(previous.parameters[5], 0);

    c.unload();
    EXPECT_TRUE(c.unloaded);
    EXPECT_TRUE(c.pages.empty());
    EXPECT_TRUE(c.paletteBitmaps.empty());
    EXPECT_TRUE(c.ownPalette.empty());
    EXPECT_FALSE(c.hasPaletteBitmaps);
}

TEST_F(CharacterTest, LoadersFailOnlyWhenTheSheetIsMissing) {
    Character missing;
    EXPECT_FALSE(missing.loadChara(8));
    EXPECT_TRUE(missing.unloaded);
    EXPECT_FALSE(missing.loadWithBase("Game/event/nothing", 3));
    EXPECT_EQ(missing.loadTag, 3);
    EXPECT_FALSE(missing.loadLocalized("nothing"));

    // A sheet cut before its page count loads with no pages: its cels and
    // parameters are there, and it draws nothing.
    auto cut = twoCels();
    cut.pop_back();
    writeChara(9, cut);
    Character shortSheet;
    shortSheet.mode = kCelModeShortDat;
    EXPECT_TRUE(shortSheet.loadChara(9));
    EXPECT_TRUE(shortSheet.unloaded);
    EXPECT_EQ(shortSheet.sheet.cellCount, 2);
    EXPECT_EQ(shortSheet.sheet.partCount(1), 2);
    EXPECT_EQ(shortSheet.parameters[0], 1);
    EXPECT_TRUE(drawsOf([&] { shortSheet.drawCel(0, 224, true, false, nullptr, 255, false); }).empty());

    // A sheet without its first page loads (true) but stays unloaded and
    // draws nothing.
    writeChara(10, twoCels(), false);
    Character pageless;
    EXPECT_TRUE(pageless.loadChara(10));
    EXPECT_TRUE(pageless.unloaded);
    EXPECT_TRUE(drawsOf([&] { pageless.drawCel(0, 224, true, false, nullptr, 255, false); }).empty());

    // The battle sheet never reads palette bitmaps.
    writeChara(Character::kBattleSheetNumber, twoCels());
    Character battle;
    EXPECT_TRUE(battle.loadChara(Character::kBattleSheetNumber));
    EXPECT_FALSE(battle.hasPaletteBitmaps);
}

TEST_F(CharacterTest, DrawCelPlacesPartsWithShiftFlipsAndTheBitmapPass) {
    Character c;
    fieldtest::giveSheet(c, twoCels(), true);
    c.x = 100;
    c.y = 120;
    c.currentCel = 7;  // past the last cel: the last cel, kept
    auto draws = drawsOf([&] { c.drawCel(3, 224, true, false, nullptr, 255, false); });
    EXPECT_EQ(c.currentCel, 1);
    // No palette texture yet: the bitmap pass waits for one.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(fieldtest::topLeft(draws[0]), cocos2d::Vec2(100 + 64 - 8, 224 - 120 + 32));
    EXPECT_EQ(draws[0].sourceRect, cocos2d::Rect(64, 0, 16, 16));
    EXPECT_TRUE(draws[0].flippedX);
    EXPECT_FALSE(draws[0].flippedY);
    EXPECT_EQ(fieldtest::topLeft(draws[1]), cocos2d::Vec2(100 + 64 + 8, 224 - 120 + 16));
    EXPECT_EQ(draws[1].sourceRect, cocos2d::Rect(128 + 8, 0, 16, 16));
    EXPECT_TRUE(draws[1].flippedY);
    EXPECT_NE(draws[1].textureId, draws[0].textureId);  // pages 0 and 1
    const int bounds[4] = {100 + 64 - 8, 120 - 32, 100 + 64 + 8 + 16, 120};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.bounds[i], bounds[i]) << i;

    // With a palette the bitmap sprite follows each page sprite: half the
    // rectangle at twice the scale, through the character's own program.
    state->work->optionData.graphicMode = 1;
    c.applyPaletteToSlot(5);
    c.setPaletteFromSlot(5);
    c.keepX = true;
    draws = drawsOf([&] { c.drawCel(3, 224, true, false, nullptr, 128, false); });
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].programId, 0u);
    EXPECT_EQ(draws[1].sourceRect, cocos2d::Rect(32, 0, 8, 8));
    EXPECT_EQ(fieldtest::quadSize(draws[1]), cocos2d::Size(16, 16));
    EXPECT_EQ(fieldtest::topLeft(draws[1]), cocos2d::Vec2(100 - 8, 224 - 120 + 32));  // keepX: no shift
    EXPECT_NE(draws[1].programId, 0u);
    EXPECT_EQ(draws[1].programId, c.programState->getGLProgram()->getSerial());
    EXPECT_TRUE(draws[1].flippedX);
    EXPECT_EQ(draws[1].colors()[0].a, 128);  // the opacity reaches both sprites
    EXPECT_EQ(draws[0].colors()[0].a, 128);
    EXPECT_EQ(draws[1].blend, cocos2d::BlendFunc::ALPHA_NON_PREMULTIPLIED);

    // A part on a page that is not loaded is skipped; it still counts in the bounds.
    c.pages.back()->release();
    c.pages.pop_back();
    c.paletteBitmaps.back()->release();
    c.paletteBitmaps.pop_back();
    draws = drawsOf([&] { c.drawCel(3, 224, true, false, nullptr, 255, false); });
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_EQ(c.bounds[2], 100 + 8 + 16);
    c.unload();
}

TEST_F(CharacterTest, SilhouetteClipAndOverlay) {
    Character c;
    fieldtest::giveSheet(c, makeCelSheet(true, 128, {{{0, 0, -20, 0}, {1, 16, -8, 0}}}, 1), true);
    state->work->optionData.graphicMode = 1;
    c.applyPaletteToSlot(0);
    c.setPaletteFromSlot(0);
    c.y = 100;

    // Silhouettes cut out with the page sprite only.
    auto draws = drawsOf([&] { c.drawCel(0, 224, true, true, nullptr, 255, true); });
    ASSERT_EQ(draws.size(), 2u);
    for (const auto& d : draws) EXPECT_EQ(d.blend, (cocos2d::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}));

    // Upper part: the part at -20 keeps its top 4 rows, the one at -8 goes.
    c.clipMode = kClipUpper;
    draws = drawsOf([&] { c.drawCel(0, 224, true, false, nullptr, 255, true); });
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].sourceRect, cocos2d::Rect(0, 0, 16, 4));
    EXPECT_EQ(draws[1].sourceRect, cocos2d::Rect(0, 0, 8, 2));
    EXPECT_EQ(fieldtest::topLeft(draws[0]), cocos2d::Vec2(0, 224 - 100 + 20));
    // Lower part: its bottom 12 rows, 4 rows lower; the other part whole.
    c.clipMode = kClipLower;
    draws = drawsOf([&] { c.drawCel(0, 224, true, false, nullptr, 255, true); });
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].sourceRect, cocos2d::Rect(0, 4, 16, 12));
    EXPECT_EQ(draws[1].sourceRect, cocos2d::Rect(0, 2, 8, 6));
    EXPECT_EQ(fieldtest::topLeft(draws[0]), cocos2d::Vec2(0, 224 - 100 + 16));
    EXPECT_EQ(draws[2].sourceRect, cocos2d::Rect(8, 0, 16, 16));
    const int clippedBounds[4] = {0, 80, 32, 108};  // the whole parts
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.bounds[i], clippedBounds[i]) << i;

    // Without parts only the overlay: 2 x 2 cells of 8 per 16-pixel part,
    // cut out, from the overlay cell's place in the pattern.
    cocos2d::Texture2D* pattern = fieldtest::makeTexture(64, 64);
    c.overlayCell = 9;  // column 1, row 8
    c.x = 50;
    draws = drawsOf([&] { c.drawCel(0, 224, false, false, pattern, 255, true); });
    ASSERT_EQ(draws.size(), 8u);
    for (const auto& d : draws) {
        EXPECT_EQ(d.sourceRect, cocos2d::Rect(8, 8, 8, 8));
        EXPECT_EQ(d.blend, (cocos2d::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}));
    }
    EXPECT_EQ(fieldtest::topLeft(draws[0]), cocos2d::Vec2(50, 224 - 100 + 20));
    EXPECT_EQ(fieldtest::topLeft(draws[1]), cocos2d::Vec2(58, 224 - 100 + 20));
    EXPECT_EQ(fieldtest::topLeft(draws[2]), cocos2d::Vec2(50, 224 - 100 + 20 - 8));
    EXPECT_EQ(c.bounds[0], 50);

    // Nothing at all while invisible.
    c.visible = false;
    EXPECT_TRUE(drawsOf([&] { c.drawCel(0, 224, true, false, pattern, 255, true); }).empty());
    c.unload();
}

TEST_F(CharacterTest, SpritePalettesFromTheBanks) {
    Character c;
    fieldtest::giveSheet(c, twoCels(), true);
    CommonData& common = state->work->commonData;
    c.applyPaletteToSlot(3);
    EXPECT_EQ(c.paletteSlot, 3);
    for (int bank = 0; bank < 3; ++bank) {
        EXPECT_EQ(common.paletteBanks[bank][256 + 48 + 7], c.ownPalette[7]) << bank;
    }
    // A palette effect changes colour 7 of the output bank.
    common.paletteBanks[2][256 + 48 + 7] = cocos2d::Color4B(255, 0, 0, 255);
    cocos2d::Color4B colours[Character::kPaletteColours];

    // Outside the whole-palette mode only the changed colour shows.
    state->work->optionData.graphicMode = 0;
    ASSERT_TRUE(c.slotPalette(3, colours));
    for (int i = 1; i < Character::kPaletteColours; ++i) {
        EXPECT_EQ(colours[i], i == 7 ? cocos2d::Color4B(255, 0, 0, 255) : cocos2d::Color4B(0, 0, 0, 0)) << i;
    }
    state->work->optionData.graphicMode = 1;
    ASSERT_TRUE(c.slotPalette(3, colours));
    EXPECT_EQ(colours[2], c.ownPalette[2]);
    EXPECT_EQ(colours[7], cocos2d::Color4B(255, 0, 0, 255));
    EXPECT_FALSE(c.slotPalette(64, colours));
    EXPECT_FALSE(c.slotPalette(-1, colours));

    // Colour 0 is always transparent in the uploaded palette.
    c.setPaletteFromSlot(3);
    const auto& uniforms = c.programState->getUniforms();
    bool hasPalette = false;
    for (const auto& u : uniforms) hasPalette = hasPalette || (u.name == "u_texture1" && u.texture != nullptr);
    EXPECT_TRUE(hasPalette);

    // Weapon colour set k goes to entries 13-15 of the slot in every bank.
    common.colorTables[1].assign(6, cocos2d::Color4B(1, 1, 1, 255));
    common.colorTables[1][3] = cocos2d::Color4B(9, 8, 7, 255);
    setSpritePaletteTriple(3, 1);
    for (int bank = 0; bank < 3; ++bank) EXPECT_EQ(common.paletteBanks[bank][256 + 48 + 13], cocos2d::Color4B(9, 8, 7, 255));
    const cocos2d::Color4B before = common.paletteBanks[0][256 + 48 + 13];
    setSpritePaletteTriple(3, 2);  // past the table
    setSpritePaletteTriple(64, 0);
    EXPECT_EQ(common.paletteBanks[0][256 + 48 + 13], before);
    c.unload();
}

TEST_F(CharacterTest, GridCelFollowsTheSheetsOwnParts) {
    std::vector<CelSheetPart> own;
    for (int j = 0; j < 27; ++j) own.push_back({j, j, 250, kSize16});
    Character c;
    fieldtest::giveSheet(c, makeCelSheet(true, 128, {own}, 1), false);
    c.buildGridCel();
    EXPECT_EQ(c.mode, kCelModeLinearScaled | kCelModeUnsignedXY);
    EXPECT_EQ(c.sheet.partBytes.size(), 336u);
    ASSERT_EQ(c.sheet.partCount(0), 67);
    CelPart p;
    ASSERT_TRUE(c.sheet.part(0, 0, true, p));
    EXPECT_EQ(p.x, 64);
    EXPECT_EQ(p.y, (250 + 48) % 256);
    // Column 0, row 0 shows picture cell 27; column 3, row 9 cell 39.
    ASSERT_TRUE(c.sheet.part(0, 27, true, p));
    EXPECT_EQ(p.chip, 2 * (16 * 3 + 2));
    EXPECT_EQ(p.attribute, kSize16);
    ASSERT_TRUE(c.sheet.part(0, 66, true, p));
    EXPECT_EQ(p.chip, 2 * (16 * 4 + 6));
    EXPECT_EQ(p.x, 48);
    EXPECT_EQ(p.y, 144);
    c.unload();
}

TEST_F(CharacterTest, AnimationTables) {
    CharacterAnime anime;
    fieldtest::giveSheet(anime, twoCels(), false);
    anime.setAnimations(nullptr, 0);
    ASSERT_EQ(anime.animationCount, 2);
    EXPECT_EQ(anime.animations[1].cel, std::vector<int>{1});
    EXPECT_EQ(anime.animations[1].holdFrames, std::vector<int>{1});

    const int table[] = {2, 1, 2, 4, 6, -1, 2, 5, 7, 0, 0, 0, 3, /* frames cut short: */ 9, 9};
    anime.setAnimations(table, sizeof table / sizeof table[0]);
    ASSERT_EQ(anime.animationCount, 2);
    EXPECT_EQ(anime.animations[0].loop, 1);
    EXPECT_EQ(anime.animations[0].frameCount, 2);
    EXPECT_EQ(anime.animations[0].cel, (std::vector<int>{4, 5}));
    EXPECT_EQ(anime.animations[0].holdFrames, (std::vector<int>{6, 7}));
    EXPECT_EQ(anime.animations[0].offsetX, (std::vector<int>{-1, 0}));
    EXPECT_EQ(anime.animations[0].offsetY, (std::vector<int>{2, 0}));
    EXPECT_EQ(anime.animations[1].loop, 0);
    EXPECT_EQ(anime.animations[1].frameCount, 0);  // three frames claimed, none left
    Character* base = &anime;
    base->unload();
    EXPECT_TRUE(anime.unloaded);
}

TEST_F(CharacterTest, FieldSlotsMakeAndReplaceCharacters) {
    FieldContext field(state->image, state->work.get());
    CommonData& common = state->work->commonData;
    writeChara(12, twoCels());
    writeChara(300, twoCels());
    writeChara(522, twoCels());

    // A missing sheet leaves the slot empty, also when it held a sprite.
    ASSERT_TRUE(objectsprite::createNpcCharacter(field, 4, 12));
    EXPECT_FALSE(objectsprite::createNpcCharacter(field, 4, 13));
    EXPECT_EQ(field.npcCharacters[4], nullptr);

    ASSERT_TRUE(objectsprite::createNpcCharacter(field, 4, 12));
    const Character& c = *field.npcCharacters[4];
    EXPECT_EQ(c.ownerTag, 4);
    EXPECT_EQ(c.mode, kCelModeShortDat);
    EXPECT_EQ(c.paletteSlot, 4);
    EXPECT_EQ(common.paletteBanks[1][256 + 64 + 5], c.ownPalette[5]);
    ASSERT_TRUE(objectsprite::createNpcCharacter(field, 5, 300));
    EXPECT_EQ(field.npcCharacters[5]->mode, kCelModeLongDat);
    EXPECT_FALSE(field.npcCharacters[5]->linearChips);
    ASSERT_TRUE(objectsprite::createNpcCharacter(field, 6, 522));
    EXPECT_TRUE(field.npcCharacters[6]->linearChips);
    EXPECT_FALSE(objectsprite::createNpcCharacter(field, 64, 12));

    // A party body takes its weapon's colour set and, linked, records its slot.
    writeChara(2, twoCels());
    common.characters[2].weapon() = 3;
    common.weaponColorNumbers = {0, 0, 0, 1};
    common.colorTables[1].assign(6, cocos2d::Color4B(1, 1, 1, 255));
    common.colorTables[1][4] = cocos2d::Color4B(40, 50, 60, 255);
    ASSERT_TRUE(objectsprite::createPartySprite(field, 2, 7, true));
    EXPECT_EQ(common.characters[2].v[71], 7);
    EXPECT_EQ(common.paletteBanks[2][256 + 112 + 14], cocos2d::Color4B(40, 50, 60, 255));
    EXPECT_FALSE(objectsprite::createPartySprite(field, 3, 8, true));
    EXPECT_EQ(field.npcCharacters[8], nullptr);
}
