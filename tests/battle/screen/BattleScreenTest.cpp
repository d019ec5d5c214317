/*
 * Tests the battle screen against recorded drawing calls, and the arithmetic behind it against
 * tables of worked values. Cases built on the fixture set bytes in the memory image w.image,
 * fields of the BattleScreen or files in the sandbox folder, then call the screen directly.
 * drawsOf runs a draw method and returns the draws it recorded, so that position, source row and
 * order can be compared. Characters and the strip picture are in place before anything is drawn,
 * and sheet files are written before the screen that reads them is made. The plain cases call free
 * functions and need no screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/screen/BattleScreen.h"
#include "battle/screen/BattleScreenMath.h"
#include "core/state/BattleState.h"
#include "core/state/CommonData.h"
#include "engine/2d/RenderTexture.h"
#include "field/objects/Character.h"
#include "tests/battle/BattleScreenFixture.h"
#include "tests/field/CelSheetBuilder.h"

using namespace battletest;
using battlescreen::ColourMath;

namespace {

// Adds nothing to the fixture; the type of its own gives these cases their own suite name.
class BattleScreenStateTest : public BattleScreenTest {};

// A character with a one-cell sheet of one part and a page, drawable.
void makeDrawable(Character& c) {
    const std::vector<uint8_t> cel = fieldtest::makeCelSheet(true, 256, {{{0, 0, 0, 0}}}, 1);
    // A fatal assertion in a helper returns from the helper only, so after a failed parse the
    // calling test goes on with a character that has no page and is not marked as loaded.
    ASSERT_EQ(c.sheet.parse(cel.data(), cel.size()), CelData::LoadResult::kLoaded);
    std::vector<unsigned char> px(64 * 64 * 4, 0x40);
    // A new texture starts with one reference and is not autoreleased here, so the character's
    // page list holds the only one.
    auto* page = new cocos2d::Texture2D();
    page->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, 64, 64,
                       cocos2d::Size(64.0f, 64.0f));
    c.pages.push_back(page);  // the character releases its pages
    c.unloaded = false;
}

TEST_F(BattleScreenStateTest, StripRowsStayOnTheSpecialPicture) {
    BattleScreen& s = *screen;
    s.specialTexture = blankTexture(256, 256);
    // The field is a plain pointer, so the picture needs a reference taken by hand to outlive the
    // autorelease pool.
    s.specialTexture->retain();
    s.bind(nullptr, nullptr, nullptr);
    // Block b's vertical offset: the byte at 0x2AD49 + 4b, signed when bit 0
    // of the next byte is set. Strip k of block b draws line b + 32k.
    struct Case {
        uint8_t offset;
        bool signedOffset;
        int block, strip;
        float row;
    };
    const Case cases[] = {
        {0xFE, true, 0, 0, 0.0f},     // -2 on line 0 would be row -1
        {0xFE, true, 1, 0, 0.0f},     // -2 on line 1: row 0 (truncated toward zero)
        {0xFE, true, 0, 1, 15.0f},    // line 32
        {0x80, true, 0, 3, 0.0f},     // -128 on line 96: row -16
        {0x80, true, 0, 7, 48.0f},    // line 224
        {0xFF, false, 31, 7, 255.0f}, // the last line with the largest offset
        {0x10, false, 2, 0, 9.0f},
    };
    for (const Case& c : cases) {
        const uint32_t at = 4 * static_cast<uint32_t>(c.block);
        w.image->write8(0x2AD49 + at, c.offset);
        w.image->write8(0x2AD4A + at, c.signedOffset ? 1 : 0);
        const auto strips = drawsOf([&] { s.drawScanlineStrips(nullptr); });
        ASSERT_EQ(strips.size(), 256u);
        // Strips come out block by block, eight to a block: 32 blocks give the 256 draws, and
        // block 31, strip 7 is draw 31 * 8 + 7 = 255. The count is asserted first because this
        // index relies on it.
        const cocos2d::RenderRecord& strip = strips[static_cast<size_t>(c.block * 8 + c.strip)];
        EXPECT_FLOAT_EQ(strip.sourceRect.origin.y, c.row) << int{c.offset} << " block " << c.block << " strip " << c.strip;
        EXPECT_FLOAT_EQ(strip.sourceRect.size.height, 1.0f);
        // Back to offset 0, so that each case shifts one block and the others stay at rest.
        w.image->write8(0x2AD49 + at, 0);
        w.image->write8(0x2AD4A + at, 0);
    }
}

}  // namespace

TEST(BattleScreenColour, Bgr555WidensEachComponent) {
    struct Case {
        uint16_t c;
        int r, g, b;
    };
    // Red is in the low five bits, green in the next five, blue above them, and bit 15 is ignored,
    // so 0x8000 is black. Each component is scaled by 255 / 31 and truncated: 16 * 255 / 31 =
    // 131.6 gives 131, where repeating the top bits would give 132.
    const Case cases[] = {{0x7FFF, 255, 255, 255}, {0x8000, 0, 0, 0}, {0x0010, 131, 0, 0}, {0x7C00, 0, 0, 255},
                          {0x03E0, 0, 255, 0}};
    for (const Case& c : cases) {
        // Starting from -1, which is no valid component, makes an output that was not written
        // fail.
        int r = -1, g = -1, b = -1;
        bgr555ToRgb(c.c, r, g, b);
        EXPECT_EQ(r, c.r) << c.c;
        EXPECT_EQ(g, c.g) << c.c;
        EXPECT_EQ(b, c.b) << c.c;
    }
}

TEST(BattleScreenMath, TilingPlacementsLineWrapAndStripOffsets) {
    struct Case {
        int mode, x0, y0, w, h;
        std::vector<std::pair<int, int>> want;
    };
    // Mode 0 places one tile. Mode 1 repeats by the height, starting above the screen: 100 - 2 *
    // 64 = -28, then steps of 64. Mode 2 repeats by the width. Mode 3 does both with x changing
    // fastest, and the order counts because whole vectors are compared. Mode 4 gives two tiles 160
    // apart, the first at 300 - 320 = -20. Mode 5 places none.
    const Case cases[] = {
        {0, 7, 9, 64, 64, {{7, 9}}},
        {1, 5, 100, 64, 64, {{5, -28}, {5, 36}, {5, 100}, {5, 164}, {5, 228}}},
        {2, 0, 3, 128, 64, {{0, 3}, {128, 3}, {256, 3}, {384, 3}}},
        {3, 0, 0, 256, 128, {{0, 0}, {256, 0}, {512, 0}, {0, 128}, {256, 128}, {512, 128}, {0, 256}, {256, 256}, {512, 256}}},
        {4, 300, 1, 64, 64, {{-20, 1}, {140, 1}}},
        {5, 0, 0, 64, 64, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        battlescreen::forEachTilePlacement(c.mode, c.x0, c.y0, c.w, c.h, [&](int x, int y) { got.emplace_back(x, y); });
        EXPECT_EQ(got, c.want) << "mode " << c.mode;
    }
    int calls = 0;
    // Mode 3 steps in both directions; with a width of 0 the x step would never reach its end.
    battlescreen::forEachTilePlacement(3, 0, 0, 0, 16, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0) << "an empty period places nothing (and does not loop)";

    // 512 is added until the value is no longer below -256: -300 + 512 = 212, and -1000 needs it
    // twice, giving 24. The limit -256 itself stays, and 400 is not brought down.
    EXPECT_EQ(battlescreen::wrapLineX(-300), 212);
    EXPECT_EQ(battlescreen::wrapLineX(-256), -256);
    EXPECT_EQ(battlescreen::wrapLineX(-1000), 24);
    EXPECT_EQ(battlescreen::wrapLineX(400), 400);
    // The same byte read both ways: 0xF0 is 240, or 240 - 256 = -16 when signed.
    EXPECT_EQ(battlescreen::stripOffset(0xF0, true), -16);
    EXPECT_EQ(battlescreen::stripOffset(0xF0, false), 240);
}

TEST(BattleScreenMath, ColourMathDecisionTable) {
    struct Case {
        int control, alt, event;
        ColourMath want;
    };
    // Several rows differ in one input only. At control 0x00, alt 0x02 turns opaque into additive;
    // event 0x21 turns the half of 0xC4 into invert; and adding 0x20 to 0x44 makes 0x64 opaque
    // instead of half.
    const Case cases[] = {
        {0x00, 0x02, 0, ColourMath::kAdditive}, {0x00, 0x00, 0, ColourMath::kOpaque},
        {0x84, 0, 0, ColourMath::kInvert},      {0xC4, 0, 0, ColourMath::kHalf},
        {0xC4, 0, 0x21, ColourMath::kInvert},   {0x24, 0, 0, ColourMath::kOpaque},
        {0x64, 0, 0, ColourMath::kOpaque},      {0x44, 0, 0, ColourMath::kHalf},
        {0x04, 0x02, 0, ColourMath::kAdditive},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(battlescreen::colourMathResult(c.control, c.alt, c.event), c.want) << c.control << " " << c.event;
    }
}

TEST_F(BattleScreenStateTest, ConstructionBindAndTheFrameBookkeeping) {
    BattleScreen& s = *screen;
    // -1 marks an empty entry, because 0 is a valid object number.
    EXPECT_EQ(s.drawList[29], -1);
    EXPECT_EQ(s.specialObject[3], -1);
    EXPECT_EQ(s.effectSlotCel[7], -1);
    EXPECT_EQ(s.maskClearLayers[3], 1);
    EXPECT_EQ(s.specialRequest, -1);
    EXPECT_EQ(s.maskTarget, nullptr) << "made by the first mask drawn";
    EXPECT_EQ(s.vanishTexture, nullptr) << "no vanish picture in the sandbox";

    Character party[3];
    Character monsters[8];
    Character* partySlots[3] = {&party[0], &party[1], &party[2]};
    Character* monsterSlots[8];
    for (int i = 0; i < 8; ++i) monsterSlots[i] = &monsters[i];
    Character own;
    // bind keeps the addresses it is given, as the pointer comparisons below show, so the
    // characters must live as long as the screen may still draw them.
    EXPECT_TRUE(s.bind(partySlots, monsterSlots, &own));
    // Objects 0-2 are the party and 3-10 the monsters, so 10 is monster 10 - 3 = 7. Number 11 is
    // the screen's own effect object, and 29 the extra character passed to bind.
    EXPECT_EQ(s.objectCharacter(2), &party[2]);
    EXPECT_EQ(s.objectCharacter(10), &monsters[7]);
    EXPECT_EQ(s.objectCharacter(11), &s.effectObj);
    EXPECT_EQ(s.objectCharacter(29), &own);
    EXPECT_EQ(s.objectCharacter(30), nullptr) << "no object record from 30 on";
    EXPECT_EQ(s.objectOriginX, 64);
    EXPECT_EQ(s.maskOriginX, 64);

    // A latched shape survives one sequence frame, then goes.
    s.shapeEnabled[1] = 1;
    s.lineWindowEnabled = 1;
    s.changeFlags[1] = 1;
    s.changeFlags[2] = 1;
    // Latching copies the live registers into the held ones where a change flag is raised, and
    // lowers the flag. The flags must therefore be raised again before another call can latch
    // anything.
    s.latchRegisters();
    EXPECT_EQ(s.heldShapeEnabled[1], 1);
    EXPECT_EQ(s.changeFlags[2], 0);
    s.backgroundLayerFlags = 1;
    s.windowEnabled[0] = 1;
    s.secondTriangleEnabled[0] = 1;
    s.tilingMode = 3;
    s.beginSequenceFrame();
    // Starting a frame uses up the latch: the shape stays on because its held copy was 1, and that
    // copy drops to 0. The second start finds 0 held and turns the shape off. Window, second
    // triangle and tiling mode were set without surviving even the first start.
    EXPECT_EQ(s.shapeEnabled[1], 1);
    EXPECT_EQ(s.lineWindowEnabled, 1);
    EXPECT_EQ(s.heldShapeEnabled[1], 0);
    // The layer flag moves up one bit per frame start and then drops out: 1, 2, 0.
    EXPECT_EQ(s.backgroundLayerFlags, 2);
    EXPECT_EQ(s.windowEnabled[0], 0);
    EXPECT_EQ(s.secondTriangleEnabled[0], 0);
    EXPECT_EQ(s.tilingMode, 0);
    EXPECT_EQ(s.effectLayer, 2);
    EXPECT_EQ(s.maskClearLayers[0], 0);
    s.latchRegisters();  // no change flag: nothing latched
    s.beginSequenceFrame();
    EXPECT_EQ(s.shapeEnabled[1], 0);
    EXPECT_EQ(s.backgroundLayerFlags, 0);

    s.drawList[0] = 4;
    s.drawListCount = 1;
    s.objectListedCount[4] = 2;
    s.specialCount = 1;
    s.specialObject[0] = 5;
    // The argument sets how far the clear goes. With false the draw list and its count are
    // emptied, while the listed counts and special objects stay; with true those go as well.
    s.clearObjectList(false);
    EXPECT_EQ(s.drawList[0], -1);
    EXPECT_EQ(s.drawListCount, 0);
    EXPECT_EQ(s.objectListedCount[4], 2);
    EXPECT_EQ(s.specialObject[0], 5);
    s.clearObjectList(true);
    EXPECT_EQ(s.objectListedCount[4], 0);
    EXPECT_EQ(s.specialCount, 0);
    EXPECT_EQ(s.specialObject[0], -1);

    s.effectSlotCel[2] = 9;
    EXPECT_TRUE(s.loadObjectEffect(7));
    EXPECT_EQ(s.objectEffectNumber, 7);
    EXPECT_EQ(s.effectSlotCel[2], -1);
}

TEST_F(BattleScreenStateTest, ObjectEffectsTakeTheSheetsThereWhenTheBattleOpened) {
    // Two sheets of different sizes and a short one, written before the
    // battle opens: each effect number takes its own, whatever came before.
    // The short one keeps its header and reads its missing bytes as 0.
    const std::vector<uint8_t> one = fieldtest::makeCelSheet(true, 64, {{{3, 1, 2, 0}}}, 1);
    // Cells of two, one and no parts, so that a wrong cell offset shows in the part counts.
    const std::vector<uint8_t> three =
        fieldtest::makeCelSheet(false, 128, {{{1, 0, 0, 0}, {2, 8, 0, 0}}, {{4, 0, 8, 0}}, {}}, 2);
    w.sandbox.folder.write("Game/battle/oef/ObjEffect_005.cel", one);
    w.sandbox.folder.write("Game/battle/oef/ObjEffect_255.cel", three);
    // Nine bytes are enough for the cell count 3, the page width 128 and the first cell's part
    // count 2, as the checks for effect 6 show; the page count and the second cell's part count
    // read as 0.
    w.sandbox.folder.write("Game/battle/oef/ObjEffect_006.cel", std::vector<uint8_t>(three.begin(), three.begin() + 9));
    // Sheets are taken while a BattleScreen is being made, so the fixture's screen is replaced now
    // that the files exist.
    screen = std::make_unique<BattleScreen>(w.image, w.work.get());
    // Bound after the replacement, because it refers to a member of the new screen. Later loads
    // change this same sheet in place.
    CelData& sheet = screen->effectObj.sheet;
    struct Case {
        int effect;
        int cells;
        int pageWidth;
    };
    // 255 comes before and after 5 to show that going back restores its own sheet. 7, 256 and -1
    // have no sheet and follow a loaded one, so cells left over from it would be noticed.
    const Case cases[] = {{255, 3, 128}, {5, 1, 64}, {255, 3, 128}, {6, 3, 128}, {7, 0, 0}, {256, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        screen->effectObj.x = 12;
        // A number without a sheet still returns true and is stored as given; the effect object
        // then has an empty sheet. Its position goes back to 0 in each case.
        EXPECT_TRUE(screen->loadObjectEffect(c.effect));
        EXPECT_EQ(sheet.cellCount, c.cells) << c.effect;
        EXPECT_EQ(sheet.pageWidth, c.pageWidth) << c.effect;
        EXPECT_EQ(screen->effectObj.x, 0);
        EXPECT_EQ(screen->objectEffectNumber, c.effect);
    }
    ASSERT_TRUE(screen->loadObjectEffect(5));
    CelPart part;
    ASSERT_TRUE(sheet.part(0, 0, false, part));
    EXPECT_EQ(part.chip, 3);
    EXPECT_EQ(part.x, 1);
    EXPECT_EQ(part.y, 2);
    ASSERT_TRUE(screen->loadObjectEffect(255));
    EXPECT_EQ(sheet.partCount(0), 2);
    EXPECT_EQ(sheet.partCount(2), 0);
    // Of the short sheet's first part only the chip's low byte is there.
    ASSERT_TRUE(screen->loadObjectEffect(6));
    EXPECT_EQ(sheet.pageCount, 0);
    EXPECT_EQ(sheet.partCount(0), 2);
    EXPECT_EQ(sheet.partCount(1), 0);
    ASSERT_TRUE(sheet.part(0, 0, false, part));
    EXPECT_EQ(part.chip, 1);
    EXPECT_EQ(part.attribute, 0);

    // A sheet written once the battle runs is not read.
    w.sandbox.folder.write("Game/battle/oef/ObjEffect_007.cel", one);
    ASSERT_TRUE(screen->loadObjectEffect(7));
    EXPECT_EQ(sheet.cellCount, 0);
}

TEST_F(BattleScreenStateTest, SpecialBackgroundDecodesTilesAndRefusesUnknownModes) {
    // Tile decode: page byte 0x12 holds pixels 1 and 2 of tile 0's top row.
    std::vector<uint8_t> pages(0x6000, 0);
    pages[0] = 0x12;
    std::vector<cocos2d::Color4B> picture(256 * 256);
    struct Case {
        uint16_t entry;
        int x, y;  // picture pixel holding the first nibble
    };
    // An entry holds the tile in its low ten bits and the palette in the three above: 0x0900 is
    // tile 0x100, palette 2. Bit 14 mirrors across, moving the first pixel from x 0 to 7, and bit
    // 15 mirrors down. Bit 13, set in 0x2900, changes nothing here.
    const Case cases[] = {{0x0900, 0, 0}, {0x4900, 7, 0}, {0x8900, 0, 7}, {0xC900, 7, 7}, {0x2900, 0, 0}};
    for (const Case& c : cases) {
        // Filled with 9 so that red 33 and alpha 0 can only come from the call.
        std::fill(picture.begin(), picture.end(), cocos2d::Color4B(9, 9, 9, 9));
        BattleScreen::blitSpecialTile(pages.data(), pages.size(), c.entry, 1, 2, picture.data());
        // The tile goes to column 1, row 2, whose corner is pixel (8, 16). Red holds a colour
        // number, palette * 16 + pixel value, and not a shade: 2 * 16 + 1 = 33.
        const cocos2d::Color4B got = picture[static_cast<size_t>((16 + c.y) * 256 + 8 + c.x)];
        EXPECT_EQ(got.r, 2 * 16 + 1) << std::hex << c.entry;
        EXPECT_EQ(got.a, 0);
    }
    // Tiles below 0x100 name rows past the six pages: transparent.
    std::fill(pages.begin(), pages.end(), 0xFF);
    // The pages are all 0xFF and this corner still holds the 9s of the last fill, so red 0 means
    // that the tile was cleared, neither read from a page nor left alone.
    BattleScreen::blitSpecialTile(pages.data(), pages.size(), 0x00F0, 0, 0, picture.data());
    EXPECT_EQ(picture[0].r, 0);
    EXPECT_EQ(picture[7 * 256 + 7].r, 0);

    BattleScreen& s = *screen;
    // 0 and 6 are the neighbours of requests 1 and 5, which are used below. A refused request is
    // also consumed: it goes back to -1 and is not tried again by the next call.
    for (int request : {0, 6, 99}) {
        s.specialRequest = request;
        s.buildLassScreen();
        EXPECT_EQ(s.specialActive, 0) << request;
        EXPECT_EQ(s.specialTexture, nullptr) << request;
        EXPECT_EQ(s.specialRequest, -1);
    }

    // Mode 5 takes mode 4's colours (set 4 at byte 384) and tile map.
    Bytes colours;
    // Five sets of 48 colours, two bytes each, with red only in the last: 4 * 48 * 2 = 384. Any
    // earlier set would give black.
    for (int i = 0; i < 5 * 48; ++i) colours.u16(i < 4 * 48 ? 0 : 0x001F);
    w.write("Game/lass/LassScreenColor.bin", colours);
    Bytes map;
    map.u16(0x0500);  // tile 0x100 row 0... as tile 0, palette 1
    w.write("Game/lass/LassScreenVec_0004.dat", map);
    Bytes cg;
    cg.u32(0).u8(0x30);
    w.write("Game/field/map_bin/cg74.bin", cg);
    s.specialRequest = 5;
    s.buildLassScreen();
    EXPECT_EQ(s.specialActive, 1);
    ASSERT_NE(s.specialTexture, nullptr);
    // The 48 colours fill entries 32 to 79; the first is checked in one bank and the last in the
    // other.
    EXPECT_EQ(w.work->commonData.paletteBanks[0][32], cocos2d::Color4B(255, 0, 0, 255));
    EXPECT_EQ(w.work->commonData.paletteBanks[1][79], cocos2d::Color4B(255, 0, 0, 255));

    // A colour file shorter than the offset gives black colours.
    w.write("Game/lass/LassScreenColor.bin", Bytes{});
    s.specialRequest = 1;
    s.buildLassScreen();
    // Entry 40 lies between the two entries found red above, so black here has been written over
    // the old colour.
    EXPECT_EQ(w.work->commonData.paletteBanks[0][40], cocos2d::Color4B(0, 0, 0, 255));
}

TEST_F(BattleScreenStateTest, RenderTargetStackEndsAndResumesInOrder) {
    cocos2d::RenderTexture* a = cocos2d::RenderTexture::create(8, 8);
    cocos2d::RenderTexture* b = cocos2d::RenderTexture::create(8, 8);
    // Drops whatever was recorded before the pushes, so that the list starts with the first
    // target.
    recorder()->clearRecords();
    screen->pushRenderTarget(a, false);
    screen->pushRenderTarget(b, true);
    screen->popRenderTarget();
    screen->popRenderTarget();
    EXPECT_TRUE(screen->renderTargets.empty());
    using T = cocos2d::RenderRecord::Type;
    std::vector<std::pair<T, int>> got;
    for (const cocos2d::RenderRecord& r : recorder()->records()) {
        // Blend changes are left out because only the order of targets and clears matters here.
        if (r.type == T::Blend) continue;
        // Records other than begin and end get 0 in place of a target, which lets the Clear entry
        // be written without one.
        got.emplace_back(r.type, r.type == T::TargetEnd || r.type == T::TargetBegin ? r.target : 0);
    }
    const int ia = a->getTargetId();
    const int ib = b->getTargetId();
    // The flag false clears the target after its begin, true keeps its contents. Pushing b ends a
    // first, and the pop begins a again without a clear, which would wipe what had been drawn on
    // it before.
    const std::vector<std::pair<T, int>> want = {{T::TargetBegin, ia}, {T::Clear, 0},       {T::TargetEnd, ia},
                                                 {T::TargetBegin, ib}, {T::TargetEnd, ib}, {T::TargetBegin, ia},
                                                 {T::TargetEnd, ia}};
    EXPECT_EQ(got, want);
}

TEST_F(BattleScreenStateTest, ObjectPlanesOrderGlowAndTheVanishDissolve) {
    BattleScreen& s = *screen;
    Character party[3];
    Character monsters[8];
    for (Character& c : party) makeDrawable(c);
    for (Character& c : monsters) makeDrawable(c);
    Character* partySlots[3] = {&party[0], &party[1], &party[2]};
    Character* monsterSlots[8];
    for (int i = 0; i < 8; ++i) monsterSlots[i] = &monsters[i];
    s.bind(partySlots, monsterSlots, nullptr);

    // Entry 0 (object 0, plane 0) is drawn after entry 1 (object 1, first in
    // plane 0); object 2 sits in plane 1; an entry of 30 is skipped.
    s.drawList[0] = 0;
    s.drawList[1] = 1;
    s.drawList[2] = 2;
    s.drawList[3] = 30;
    // These values are codes and not plane numbers: the plane 0 pass draws 1 before 0, and 2
    // belongs to the plane 1 pass.
    s.objectPlane[0] = 0;
    s.objectPlane[1] = 1;
    s.objectPlane[2] = 2;
    // Different x positions let the drawing order be read from the records.
    s.objectX[0] = 10;
    s.objectX[1] = 100;
    s.objectX[2] = 50;
    w.image->write8(0x2793C, 0xFE);  // palette number 127: only 0-7 name slots
    s.objectPaletteKind[0] = 2;
    auto plane0 = drawsOf([&] { s.drawObjectPlane0(nullptr, 224, false); });
    ASSERT_EQ(plane0.size(), 2u);
    EXPECT_GT(topLeft(plane0[0]).x, topLeft(plane0[1]).x) << "object 1 first, then object 0";
    EXPECT_EQ(drawsOf([&] { s.drawObjectPlane1(nullptr, 224, false); }).size(), 1u);

    // The persistent glow moves a kind-8 object of plane 0 to plane 1, once.
    w.work->commonData.battleGlow = 1;
    s.objectPaletteKind[0] = 8;
    // The plane 0 pass makes the move, so the plane 1 pass has to follow it for the object to
    // appear in the same frame. Object 1 is the one draw left here.
    EXPECT_EQ(drawsOf([&] { s.drawObjectPlane0(nullptr, 224, false); }).size(), 1u);
    EXPECT_EQ(s.objectPlane[0], 2);
    EXPECT_EQ(drawsOf([&] { s.drawObjectPlane1(nullptr, 224, false); }).size(), 2u);
    w.work->commonData.battleGlow = 0;

    // A fading monster with 10 logic frames a tick is gone after 7 draws.
    for (int& e : s.drawList) e = -1;
    s.drawList[0] = 4;
    s.objectPlane[4] = 0;
    s.objectPaletteKind[4] = 9;
    s.dissolveStep = 10;
    w.work->battleData.state.at(BattleState::kUnitDefeatState + 4) = 1;
    int drawn = 0;
    for (int frame = 0; frame < 10; ++frame) {
        if (!drawsOf([&] { s.drawObjectPlane0(nullptr, 224, false); }).empty()) ++drawn;
    }
    // Seven draws at 10 a draw bring overlayCell to 70; the three calls after that neither draw
    // nor move it on.
    EXPECT_EQ(drawn, 7);
    EXPECT_EQ(monsters[1].overlayCell, 70);
    // Back from the fade, the progress starts again at 0.
    w.work->battleData.state.at(BattleState::kUnitDefeatState + 4) = 0;
    EXPECT_EQ(drawsOf([&] { s.drawObjectPlane0(nullptr, 224, false); }).size(), 1u);
    EXPECT_EQ(monsters[1].overlayCell, 0);

    // The silhouette pass draws only the objects its filter names.
    s.silhouetteFilter = 3;
    EXPECT_TRUE(drawsOf([&] { s.drawObjectPlane0(nullptr, 256, true); }).empty());
    s.silhouetteFilter = 2;
    EXPECT_EQ(drawsOf([&] { s.drawObjectPlane0(nullptr, 256, true); }).size(), 1u);
}

TEST_F(BattleScreenStateTest, LayersDrawNothingWithoutTheirTargetsAndStripsTakeTheirOffsets) {
    BattleScreen& s = *screen;
    // No stage: nothing happens, nothing is left on the stack.
    s.maskEnabled = 1;
    s.drawWindowLayer0(nullptr);
    s.drawWindowLayer1(nullptr);
    s.drawWindowLayer2(nullptr);
    s.drawWindowLayer3(nullptr);
    EXPECT_TRUE(s.renderTargets.empty());

    // Strip block 0 with 0xF0 and its sign bit: 16 points left.
    s.specialTexture = blankTexture(256, 256);
    s.specialTexture->retain();
    s.bind(nullptr, nullptr, nullptr);
    // The horizontal offset takes the first two bytes of the block's four, value and then sign
    // bit; the vertical one takes the two after them.
    w.image->write8(0x2AD47, 0xF0);
    w.image->write8(0x2AD48, 1);
    auto strips = drawsOf([&] { s.drawScanlineStrips(nullptr); });
    ASSERT_EQ(strips.size(), 256u);
    // The strip's unshifted left edge is 64 + 24 = 88. Signed, 0xF0 moves it to 72; with the sign
    // bit clear the same byte moves it right to 328.
    EXPECT_FLOAT_EQ(topLeft(strips[0]).x, 64.0f + 24.0f - 16.0f);
    EXPECT_FLOAT_EQ(topLeft(strips[0]).y, 224.0f);
    w.image->write8(0x2AD48, 0);
    strips = drawsOf([&] { s.drawScanlineStrips(nullptr); });
    EXPECT_FLOAT_EQ(topLeft(strips[0]).x, 64.0f + 24.0f + 240.0f);
}
