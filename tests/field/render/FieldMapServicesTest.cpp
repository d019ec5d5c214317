// The field's map services: the map music and the story byte that keeps a
// script's music, the map entry's sound rules (effect 68 made once), the
// common data block with its size bound, tile patches with their target bits
// and rectangles, and the load fix-ups that re-apply a saved place's patches
// once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "field/render/effects/StaffFontGlyphs.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "tests/field/FieldTestWork.h"
#include "tests/support/FileLayerSandbox.h"
#include "field/objects/FieldObjectSprites.h"
#include "field/map/FieldMapRoutines.h"
#include "field/logic/FieldEntry.h"

namespace {

class FieldMapServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<fieldtest::FieldTestWork>();
        context = std::make_unique<FieldContext>(state->image, state->work.get());
        resetSoundPort();
    }
    void TearDown() override {
        freeAllSoundFiles();
        resetSoundFileTables();
        resetSoundPort();
        context.reset();
        state.reset();
    }
    PlayData& play() { return state->work->playData; }
    CommonData& common() { return state->work->commonData; }

    // A layer of w x h cells numbered 1, 2, 3 ... row by row.
    template <typename Grid>
    static void fillGrid(Grid& grid, int w, int h, int base) {
        grid.resize(w, h);
        for (int i = 0; i < w * h; ++i) grid.cells()[static_cast<size_t>(i)] = static_cast<uint8_t>(base + i);
    }
    void setPatch(int c0, int r0, int c1, int r1, int toC, int toR, int targets) {
        const int bytes[] = {c0, r0, c1, r1, toC, toR, targets};
        for (int k = 0; k < 7; ++k) state->image->write8(0x2E13E + k, static_cast<uint8_t>(bytes[k]));
    }

    testsupport::FileLayerSandbox sandbox;
    std::unique_ptr<fieldtest::FieldTestWork> state;
    std::unique_ptr<FieldContext> context;
};

TEST_F(FieldMapServicesTest, MapMusicFollowsTheScriptChosenMusicRule) {
    struct Case {
        const char* name;
        int32_t chosen;
        int music;
        int sent;
        int lastCommand, lastP1;
        int current;
    };
    const Case cases[] = {
        {"the map's music after a fade", 0, 12, 2, 0x10, 12, 12},
        {"a silent map fades and keeps the number", 0, 0x85, 1, 0x81, 0, 7},
        {"a script's music restarts without a fade", 1, 12, 1, 0x10, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->image->write8(0x209AE, 7);
        play().vars[493] = c.chosen;
        const int before = soundPort()->soundPortState.commandCount;
        context->playMapMusic(c.music);
        EXPECT_EQ(soundPort()->soundPortState.commandCount - before, c.sent);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, c.lastCommand);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, c.lastP1);
        EXPECT_EQ(state->image->read8(0x209AE), c.current);
    }
}

TEST_F(FieldMapServicesTest, MapEntryMakesEffect68AndSetsTheBattleSoundFlag) {
    play().mapId = 1;
    fieldentry::enterMap(*context);
    EXPECT_EQ(soundPort()->seSoundFiles[68], nullptr);
    play().mapId = 223;
    fieldentry::enterMap(*context);
    ASSERT_NE(soundPort()->seSoundFiles[68], nullptr);
    EXPECT_EQ(soundPort()->seSoundFiles[68]->data, nullptr);  // no bank: kept anyway, plays nothing
    // It is made once: the purges of later map entries and of a battle spare
    // it, so a bank that turns up afterwards is never read into it.
    sandbox.folder.write(SoundFile::bankPath(68, SoundFile::kEffect), std::vector<uint8_t>(64, 0x5A));
    for (int map : {1, 225}) {
        play().mapId = map;
        fieldentry::enterMap(*context);
        purgeSoundFiles();
        ASSERT_NE(soundPort()->seSoundFiles[68], nullptr) << map;
        EXPECT_EQ(soundPort()->seSoundFiles[68]->number, 68);
        EXPECT_EQ(soundPort()->seSoundFiles[68]->data, nullptr) << map;
    }
    std::unique_ptr<SoundFile> fresh(SoundFile::create(68, SoundFile::kEffect));
    EXPECT_NE(fresh->data, nullptr) << "the bank itself can be read";

    struct Case {
        int32_t phase, ending, map, flag;
    };
    for (const Case& c : {Case{1, 9, 460, 1}, Case{1, 9, 461, 0}, Case{0, 9, 460, 0}, Case{1, 0x49, 460, 1},
                          Case{1, 8, 460, 0}}) {
        soundPort()->battleOnFieldFlag = 1;
        common().flagEntry(4) = c.phase;
        common().flagEntry(66) = c.ending;
        play().mapId = c.map;
        fieldentry::enterMap(*context);
        EXPECT_EQ(soundPort()->battleOnFieldFlag, c.flag) << c.map << " " << c.ending;
    }
}

TEST_F(FieldMapServicesTest, CommonDataBlockStopsAtTheImageEnd) {
    std::vector<uint8_t> block(0x2D000 + 0x400, 0xAB);
    block[0] = 0x11;
    sandbox.folder.write("Game/common/K_NEW3.BIN", block);
    state->image->write8(0x32FFF, 0x5A);
    EXPECT_TRUE(maproutine::loadCommonFiles(*context));  // without the staff font too
    EXPECT_EQ(state->image->read8(0x33000), 0x11);
    EXPECT_EQ(state->image->read8(0x5FFFF), 0xAB);
    EXPECT_EQ(state->image->read8(0x32FFF), 0x5A);
    EXPECT_EQ(state->image->read8(0x11CC8), 0x80);  // the opened doors are free
    EXPECT_STREQ(context->warpPictures[1].path, "Game/common/warp_obj.bmp");
}

TEST_F(FieldMapServicesTest, PatchCopiesTheTargetsItNames) {
    play().mapId = 71;
    for (int l = 0; l < 3; ++l) fillGrid(common().mapLayers[l], 8, 8, 1);
    for (int g = 0; g < 3; ++g) fillGrid(common().attributeGrids[g], 8, 8, 100);
    common().mapLayers[1].resize(4, 4);  // a smaller layer: cells outside are skipped
    fillGrid(common().mapLayers[1], 4, 4, 1);
    // Columns 5-6 of rows 5-6 onto (1, 2): target bits 0x3B.
    setPatch(5, 5, 6, 6, 1, 2, 0x3B);
    maproutine::applyTilePatch(*context);
    const auto& l0 = common().mapLayers[0];
    EXPECT_EQ(*l0.chipAt(1, 2), 1 + 5 * 8 + 5);
    EXPECT_EQ(*l0.chipAt(2, 3), 1 + 6 * 8 + 6);
    EXPECT_EQ(*common().mapLayers[1].chipAt(1, 2), 1 + 2 * 4 + 1);  // its source lies outside
    EXPECT_EQ(*common().mapLayers[2].chipAt(1, 2), 1 + 2 * 8 + 1);  // layer 2 untouched
    for (int g = 0; g < 3; ++g) EXPECT_EQ(*common().attributeGrids[g].chipAt(1, 2), 100 + 5 * 8 + 5) << g;

    // A reversed rectangle copies nothing; a destination past the grid is skipped.
    setPatch(6, 6, 5, 5, 0, 0, 0x01);
    maproutine::applyTilePatch(*context);
    EXPECT_EQ(*l0.chipAt(0, 0), 1);
    setPatch(0, 0, 3, 0, 6, 0, 0x01);
    maproutine::applyTilePatch(*context);
    EXPECT_EQ(*l0.chipAt(6, 0), 1);
    EXPECT_EQ(*l0.chipAt(7, 0), 2);
}

TEST_F(FieldMapServicesTest, PageBitsOnMap436AndThePageOnlyTargets) {
    auto& a = common().attributeGrids[0];
    a.resize(4, 1);
    a.cells() = {0xF0, 0x00, 0x03, 0x02};
    play().mapId = 436;
    setPatch(0, 0, 0, 0, 2, 0, 0x08);
    maproutine::applyTilePatch(*context);
    EXPECT_EQ(*a.chipAt(2, 0), 0xF3);  // the page bits stay
    play().mapId = 1;
    a.cells() = {0x01, 0xF2, 0x00, 0x02};
    setPatch(0, 0, 0, 0, 3, 0, 0x40);
    maproutine::applyTilePatch(*context);
    EXPECT_EQ(*a.chipAt(3, 0), 0x03);
    setPatch(2, 0, 2, 0, 1, 0, 0x80);
    maproutine::applyTilePatch(*context);
    EXPECT_EQ(*a.chipAt(1, 0), 0xF0);
}

TEST_F(FieldMapServicesTest, Map435LayerPatchRewritesExtensionGridZero) {
    play().mapId = 435;
    fillGrid(common().mapLayers[0], 4, 4, 1);
    auto& grid = common().tileLayers[0];
    grid.resize(30, 15);
    for (uint16_t& cell : grid.cells()) cell = 999;
    setPatch(0, 0, 0, 0, 1, 1, 0x01);
    maproutine::applyTilePatch(*context);
    // Read with the grid's own width (30) as the table's stride of 28.
    EXPECT_EQ(*grid.chipAt(0, 0), 100);
    EXPECT_EQ(*grid.chipAt(5, 0), 101);
    EXPECT_EQ(*grid.chipAt(6, 0), 0);
    EXPECT_EQ(*grid.chipAt(28, 0), 116);  // index 28: row 1, column 0 of the table
    EXPECT_EQ(*grid.chipAt(29, 12), 0);
    EXPECT_EQ(*grid.chipAt(1, 13), 0);    // index 391: the table's last cell
    EXPECT_EQ(*grid.chipAt(2, 13), 999);  // past the table: unchanged
}

TEST_F(FieldMapServicesTest, LoadFixupsApplyTheSavedPlacesPatchesOnce) {
    fillGrid(common().mapLayers[0], 64, 64, 0);
    common().flagEntry(1) = 1;  // restoring a save
    common().fieldMarks[0] = 40 * 256 + 0x80;
    common().fieldMarks[1] = 5 * 256 + 0x80;
    play().vars[401] = 0;
    play().vars[0] = 46;
    maproutine::applyLoadFixups(*context, 72, 0);
    EXPECT_EQ(play().vars[401], 0xC0);
    // (60..63, 26..28) went to (40, 14) and to (38, 2); (62, 29) to (38, 15) and (43, 3).
    const auto& l0 = common().mapLayers[0];
    EXPECT_EQ(*l0.chipAt(40, 14), static_cast<uint8_t>(26 * 64 + 60));
    EXPECT_EQ(*l0.chipAt(38, 15), static_cast<uint8_t>(29 * 64 + 62));
    EXPECT_EQ(*l0.chipAt(41, 2), static_cast<uint8_t>(26 * 64 + 63));
    EXPECT_EQ(*l0.chipAt(43, 3), static_cast<uint8_t>(29 * 64 + 62));
    EXPECT_EQ(play().vars[493], 1);
    EXPECT_EQ(state->image->read8(0x209AE), 22);

    // A second load there finds the bits set and patches nothing.
    fillGrid(common().mapLayers[0], 64, 64, 0);
    maproutine::applyLoadFixups(*context, 72, 0);
    EXPECT_EQ(*l0.chipAt(40, 14), static_cast<uint8_t>(14 * 64 + 40));

    // Outside a load nothing runs; map 412 acts only before its load.
    common().flagEntry(1) = 0;
    play().vars[401] = 0;
    maproutine::applyLoadFixups(*context, 72, 0);
    EXPECT_EQ(play().vars[401], 0);
    common().flagEntry(1) = 1;
    maproutine::applyLoadFixups(*context, 412, 0);
    EXPECT_EQ(play().vars[346], 0);
    maproutine::applyLoadFixups(*context, 412, 1);
    EXPECT_EQ(play().vars[346], 0x08);
}

TEST_F(FieldMapServicesTest, MissingCharacterLeavesTheSlotEmpty) {
    EXPECT_FALSE(objectsprite::createNpcCharacter(*context, 3, 40));
    EXPECT_EQ(context->npcCharacters[3], nullptr);
    EXPECT_FALSE(objectsprite::createNpcCharacter(*context, 64, 40));
}

}  // namespace

namespace {

TEST(StaffFontGlyphs, TheEndTakesSevenCellsAndTheSpaceIsGlyphZero) {
    const char* text = "THE END";
    const int expected[] = {20, 8, 5, 0, 5, 14, 4};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(stafffont::glyph(text[i]), expected[i]) << i;
    EXPECT_EQ(stafffont::characterLeft(100, 7) - 100, 56);
    EXPECT_EQ(stafffont::glyph('.'), 27);
    EXPECT_EQ(stafffont::glyph('a'), -1);
    // Glyph 20 (T) sits in column 4 of the second row.
    EXPECT_EQ(stafffont::glyphLeft(20), 32);
    EXPECT_EQ(stafffont::glyphTop(20), 8);
}

}  // namespace
