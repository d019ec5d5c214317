// The world start and loading: the EventTable unpack with its limits, the
// world state round trip through GameWork, the camera and entry maths, the
// late-story and vehicle rules, the file loads bounded to their areas and
// the bank images, and what initWorld leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/map/Work10000.h"
#include "core/map/Work20000.h"
#include "core/map/Work25000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/WorldDataWords.h"
#include "engine/base/LogOnce.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldBankImages.h"
#include "world/WorldExits.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldLoading.h"
#include "world/WorldStart.h"
#include "world/WorldStartAddresses.h"
#include "world/map/WorldGraphics.h"
#include "world/objects/WorldObject.h"

namespace {

using namespace worldstart;

// Each test gets a new fixture and so its own memory image. Tests that loop over cases build a
// fresh WorldTestWork for each case where state left by one case, such as a registration count or
// a moved vehicle, would spoil the next.
class WorldLoadingTest : public ::testing::Test {
protected:
    // The packed table is placed in the event script's area, where unpackEventTable reads it.
    // Table and script share this room, so the table has to be unpacked before the script is
    // loaded over it.
    void putTable(const std::vector<uint8_t>& bytes) { t.image->writeBytes(kEventScript, bytes.data(), bytes.size()); }
    // A header for map 496 at bank 4 offset 0x100 with the given bytes.
    void putHeader(const std::vector<std::pair<int, uint8_t>>& bytes) {
        // All eight pointers lead to the same header, so maps 496 to 503 find it alike; the
        // initWorld test relies on this with map 498.
        for (uint32_t i = 0; i < 8; ++i) t.image->write16(kHeaderTable + 2 * i, 0x0100);
        // The fill comes first so that the bytes passed in win; a field that is not listed reads
        // 0x80. Indexes must stay within 0 to 22.
        for (int i = 0; i < 23; ++i) t.image->write8(0x40100 + i, 0x80);
        for (const auto& b : bytes) t.image->write8(0x40100 + b.first, b.second);
    }

    worldtest::WorldTestWork t;
    // Bound to the world inside t, so t must be declared first: members are initialised in the
    // order of their declaration.
    WorldImpl& w = *t.world;
};

// A packed table is four sections, each a count byte followed by its records: 8 bytes each in
// section 1, 3 bytes in sections 2 and 3, and a 16-bit word in section 4. A clamp must limit what
// is copied, but the reader still has to step over every packed record to find the next section.
TEST_F(WorldLoadingTest, EventTableCountZeroIsEmptyAndCountsAreClampedToTheirRoom) {
    // Section 1: 0 records; section 2: 2 records; section 3: 130 records
    // (two beyond the room); section 4: 1 word.
    std::vector<uint8_t> table = {0, 2, 0x81, 0x02, 7, 0x83, 0x04, 9, 130};
    // Records 128 and 129 start with 0x80 and 0x81. If they were copied, they would replace the
    // 0x81 and 0x83 that start section 2's two records, so the checks on those bytes show a spill.
    for (int n = 0; n < 130; ++n) {
        table.push_back(static_cast<uint8_t>(0x80 | (n & 0x7F)));
        table.push_back(1);
        table.push_back(static_cast<uint8_t>(n));
    }
    // Section 4 holds one word, stored low byte first: 0x34, 0x12 reads back as 0x1234.
    table.push_back(1);
    table.push_back(0x34);
    table.push_back(0x12);
    putTable(table);
    t.image->write8(kEntranceRecords, 0xEE);           // section 1's first record stays
    worldload::unpackEventTable(w);
    EXPECT_EQ(t.image->read8(kSectionCounts), 0u);
    EXPECT_EQ(t.image->read8(kSectionCounts + 1), 2u);
    EXPECT_EQ(t.image->read8(kSectionCounts + 2), 128u);
    EXPECT_EQ(t.image->read8(kEntranceRecords), 0xEEu);
    EXPECT_EQ(t.image->read8(kSection2Records + 3), 0x83u);
    EXPECT_EQ(t.image->read8(kSection3Records + 3 * 127 + 2), 127u);
    // Section 3's room ends where section 2 begins: its extra records are
    // not copied over section 2.
    EXPECT_EQ(t.image->read8(kSection2Records), 0x81u);
    // Section 4 is found after all 130 records of section 3.
    EXPECT_EQ(t.image->read16(kEventOffsets), 0x1234u);

    // An all-zero area (no EventTable file) unpacks to nothing at all.
    worldtest::WorldTestWork fresh;
    // Record 200 lies 1600 bytes into section 1's records. A zero count taken as 256 would copy
    // 2048 bytes and run over this mark.
    fresh.image->write8(kEntranceRecords + 8 * 200, 0x5A);
    worldload::unpackEventTable(*fresh.world);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(fresh.image->read8(kSectionCounts + i), 0u);
    EXPECT_EQ(fresh.image->read8(kEntranceRecords + 8 * 200), 0x5Au);

    // Counts of 255 everywhere never write past the section-4 room.
    worldtest::WorldTestWork full;
    // 0x2400 bytes fill the script area from 0x10400 up to 0x12800, so every count and every
    // record byte the unpacker meets there is 0xFF.
    std::vector<uint8_t> all(0x2400, 0xFF);
    full.image->writeBytes(kEventScript, all.data(), all.size());
    // The first byte after section 4's room; it must survive even when section 4's count is 255.
    // Section 1's count is cut to 112 in the same run.
    full.image->write8(0x26600, 0x5A);
    worldload::unpackEventTable(*full.world);
    EXPECT_EQ(full.image->read8(kSectionCounts), 112u);
    EXPECT_EQ(full.image->read8(0x26600), 0x5Au);
}

TEST_F(WorldLoadingTest, WorldStateCrossesGameWorkBothWaysAndTheMenuRoundTripIsExact) {
    // Multiplying by an odd number gives 56 different bytes for the 56 addresses, so a byte
    // restored to the wrong place in this range shows up.
    for (uint32_t a = 0x2E27C; a <= 0x2E2B3; ++a) t.image->write8(a, (a * 7) & 0xFF);
    // State bytes outside the block above, some of them parts of wider values. For example 0x2E100
    // gets 0x00 and 0x2E101 gets 0x0D, so mapId must become 0x0D00, that is 3328.
    const uint32_t singles[] = {0x2E100, 0x2E101, 0x2E102, 0x2E103, 0x2E104, 0x2E105, 0x2E106, 0x2E107,
                                0x2E108, 0x2E109, 0x2E4FC, 0x2E4FD, 0x2E4FE, 0x2E4FF, 0x2E350, 0x2E351,
                                0x2E352, 0x2E353, 0x2E354, 0x2E355, 0x2E356, 0x2E357, 0x2E358, 0x2E01D};
    for (uint32_t a : singles) t.image->write8(a, (a * 13) & 0xFF);
    // Copy taken before the store, indexed by address minus 0x2E000; the bytes restored below are
    // compared with it.
    std::vector<uint8_t> before(0x600);
    t.image->readBytes(0x2E000, before.data(), before.size());
    const uint8_t stateBefore[3] = {t.image->read8(0x2E27C), t.image->read8(0x2E290), t.image->read8(0x2E4FF)};
    worldstart::storeWorldState(w);
    const PlayData& play = t.work->playData;
    EXPECT_EQ(play.mapId, static_cast<int32_t>(t.image->read16(0x2E100)));
    EXPECT_EQ(play.returnMapId, static_cast<int32_t>(t.image->read16(0x2E105)));
    EXPECT_EQ(play.returnDir, static_cast<int32_t>(t.image->read8(0x2E109)));
    EXPECT_EQ(play.worldReturnY, static_cast<int32_t>(t.image->read8(0x2E4FF)));
    EXPECT_EQ(play.followRing[0].floorFlags, static_cast<int32_t>(t.image->read24(0x2E356)));
    EXPECT_EQ(play.brightness, static_cast<int32_t>(t.image->read8(0x2E01D)));
    EXPECT_EQ(worldWord(t.work->worldData, 14), static_cast<int32_t>(t.image->read16(0x2E290)));
    EXPECT_EQ(worldWord(t.work->worldData, 92), static_cast<int32_t>(t.image->read8(0x2E2B3)));
    // Changed after the store, so the sprite slots can only get these values from GameWork on the
    // way back. A slot keeps the low byte: 0x102 arrives as 0x02.
    t.work->playData.partyOrder[0] = 0x102;
    t.work->playData.partyOrder[2] = 0x80;

    // Clears the whole range so that a correct byte afterwards must have come from GameWork and
    // not from what was still in the image.
    for (uint32_t a = 0x2E000; a < 0x2E600; ++a) t.image->write8(a, 0);
    worldstart::restoreWorldState(w);
    for (uint32_t a = 0x2E27C; a <= 0x2E2B3; ++a) EXPECT_EQ(t.image->read8(a), before[a - 0x2E000]) << std::hex << a;
    for (uint32_t a : singles) {
        EXPECT_EQ(t.image->read8(a), before[a - 0x2E000]) << std::hex << a;
    }
    EXPECT_EQ(t.image->read8(0x2E27C), stateBefore[0]);
    EXPECT_EQ(t.image->read8(0x2E290), stateBefore[1]);
    EXPECT_EQ(t.image->read8(0x2E4FF), stateBefore[2]);
    EXPECT_EQ(t.image->read8(worldimage::kPartySpriteSlots), 0x02u);
    EXPECT_EQ(t.image->read8(worldimage::kPartySpriteSlots + 2), 0x80u);

    // The six work areas come back exactly after the menu.
    for (uint32_t a : {0x2E000u, 0x2E700u, 0x2FDFFu, 0x29000u, 0x29507u, 0x22000u, 0x24FFFu, 0x25200u, 0x25E00u, 0x265FFu}) {
        t.image->write8(a, 0xA5);
    }
    std::vector<uint8_t> saved(0x10000);
    t.image->readBytes(0x20000, saved.data(), saved.size());
    worldexit::saveWorkAreas();
    // The value differs from the 0xA5 marks and covers the full 64 KB, so a mark that reads back
    // right must have come from the saved copy.
    std::vector<uint8_t> scribble(0x10000, 0x33);
    t.image->writeBytes(0x20000, scribble.data(), scribble.size());
    worldexit::restoreWorkAreas();
    for (uint32_t a : {0x2E000u, 0x2E0EFu, 0x2E700u, 0x2FDFFu, 0x29000u, 0x29507u, 0x22000u, 0x24FFFu, 0x25200u,
                       0x25DFFu, 0x25E00u, 0x265FFu}) {
        EXPECT_EQ(t.image->read8(a), saved[a - 0x20000]) << std::hex << a;
    }
}

TEST_F(WorldLoadingTest, EntryPixelsAndCameraWrapRoundTheMap) {
    struct Case {
        uint32_t column, row;
        uint32_t cameraColumn, cameraRow;
    };
    // The camera stands 16 columns left of and 14 rows above the entry, wrapping at 192 columns
    // and 128 rows. Entry 5, 3 gives 5 - 16 + 192 = 181 and 3 - 14 + 128 = 117; entry 16, 14 gives
    // exactly 0, 0.
    const Case cases[] = {{5, 3, 181, 117}, {16, 14, 0, 0}, {100, 60, 84, 46}, {0, 0, 176, 114}};
    for (const Case& c : cases) {
        t.image->write8(kEntryColumn, c.column);
        t.image->write8(kEntryRow, c.row);
        worldstart::setEntryPixelPosition(w);
        worldstart::setCameraFromEntry(w);
        EXPECT_EQ(t.image->read16(worldimage::kPlayerPixelX), c.column * 8);
        EXPECT_EQ(t.image->read16(worldimage::kPlayerPixelY), c.row * 8);
        for (uint32_t a : {kLayer1TileColumn, kLayer2TileColumn}) EXPECT_EQ(t.image->read16(a), c.cameraColumn) << c.column;
        for (uint32_t a : {kLayer1TileRow, kLayer2TileRow}) EXPECT_EQ(t.image->read16(a), c.cameraRow) << c.row;
    }
}

TEST_F(WorldLoadingTest, LateStoryTilesFromProgress212OnTheirFourMaps) {
    struct Case {
        int progress;
        uint32_t map;
        int registrations;
    };
    // 211 and 212 on map 496 are the two sides of the threshold. Maps 499 and 503 get nothing,
    // however high the progress is.
    const Case cases[] = {{211, 496, 0}, {212, 496, 1}, {212, 498, 1}, {212, 502, 1}, {212, 499, 0}, {255, 503, 0}};
    for (const Case& c : cases) {
        worldtest::WorldTestWork fresh;
        fresh.work->playData.vars[0] = c.progress;
        fresh.image->write16(worldimage::kMapNumber, c.map);
        // The bytes land from 0x2A600 on, so the second one, 2, is looked for at 0x2A601. When the
        // rule does not apply they stay in savedPaletteBytes.
        fresh.world->savedPaletteBytes = {1, 2, 3};
        worldgfx::applyLateStoryGraphics(*fresh.world);
        EXPECT_EQ(fresh.world->registrationCount, c.registrations) << c.progress << " " << c.map;
        // The worn palette bytes are copied once, with the tiles.
        EXPECT_EQ(fresh.image->read8(0x2A601), c.registrations != 0 ? 2u : 0u) << c.map;
        EXPECT_EQ(fresh.world->savedPaletteBytes.empty(), c.registrations != 0);
    }
}

TEST_F(WorldLoadingTest, VehicleParksOnMap499OnlyWhereItWasLeft) {
    struct Case {
        uint32_t map, flags, x, secondX, vehicleMap;
        uint32_t xAfter, columnAfter;
    };
    // The view shifts only when the vehicle is boarded: two columns back on map 499 (50 to 48) and
    // two forward on map 497 (50 to 52). That matches the 16 pixels between the two parking
    // places, 0x260 and 0x270. On map 499 the vehicle parks only if both stored x values agree;
    // the boarded case on 497 moves it although they differ.
    const Case cases[] = {
        {499, 0x00, 0x300, 0x300, 499, 0x260, 50},
        {499, 0x10, 0x300, 0x300, 499, 0x260, 48},  // boarded: the view follows
        {499, 0x00, 0x300, 0x310, 499, 0x300, 50},  // moved since: stays
        {499, 0x20, 0x300, 0x300, 499, 0x300, 50},  // away
        {497, 0x10, 0x300, 0x000, 499, 0x270, 52},
        {502, 0x00, 0x300, 0x000, 499, 0x300, 50},
        {497, 0x00, 0x270, 0x000, 499, 0x270, 50},
    };
    for (const Case& c : cases) {
        worldtest::WorldTestWork fresh;
        MemoryImage& m = *fresh.image;
        m.write16(worldimage::kMapNumber, c.map);
        m.write8(worldimage::kCarrierFlags, c.flags);
        m.write16(worldimage::kVehiclePixelX, c.x);
        m.write16(0x2E29A, c.secondX);
        m.write16(worldimage::kVehicleMapNumber, c.vehicleMap);
        m.write16(kLayer1TileColumn, 50);
        m.write16(kLayer2TileColumn, 50);
        worldload::loadWorld(*fresh.world);
        EXPECT_EQ(m.read16(worldimage::kVehiclePixelX), c.xAfter) << c.map << " " << c.flags;
        // refreshLayer turns the column into pixels; the column word stays.
        EXPECT_EQ(m.read16(kLayer1TileColumn), c.columnAfter) << c.map << " " << c.flags;
    }
}

TEST_F(WorldLoadingTest, MapIdsWithoutAFileSetKeepTheWorldLoadedBefore) {
    struct Case {
        uint32_t map;
        int indexAfter;
    };
    // The index is the map number minus 496, valid from 0 to 7. The start value 5 is chosen so
    // that a wrong result shows: keeping just the low three bits of 504 would give 0, and of 495
    // would give 7.
    const Case cases[] = {{496, 0}, {499, 3}, {503, 7}, {504, 5}, {506, 5}, {495, 5}, {0x10, 5}, {0xFFFF, 5}};
    for (const Case& c : cases) {
        worldtest::WorldTestWork fresh;
        fresh.world->worldIndex = 5;
        fresh.image->write16(worldimage::kMapNumber, c.map);
        worldload::loadWorld(*fresh.world);
        EXPECT_EQ(fresh.world->worldIndex, c.indexAfter) << c.map;
        // The load still happens exactly once for an id without a file set, using the index kept
        // from before.
        EXPECT_EQ(fresh.map.loadedWorlds, std::vector<int>{c.indexAfter}) << c.map;
    }
}

// Most files here are made longer than their room, and a mark or a zero byte just behind the room
// shows whether the copy stopped in time.
TEST_F(WorldLoadingTest, FilesLandInTheirAreasCutToTheirRoom) {
    testsupport::ScratchFolder folder;
    folder.write("Game/world/esl/Event_0007.dat", std::vector<uint8_t>(0x3000, 0x11));
    folder.write("Game/world/Id/Id_0002.dat", std::vector<uint8_t>(0x300, 0x22));
    folder.write("Game/world/SeId/SeId_0003.dat", std::vector<uint8_t>(0x10, 0x33));
    // One section 1 record of 8 bytes, then zero counts for the other three sections.
    folder.write("Game/world/EventTable/EventTable_0004.dat", std::vector<uint8_t>{1, 0x85, 0x06, 9, 0xF0, 0x01, 2, 3, 4, 0, 0, 0});
    folder.write("Game/common/bankc0.bin", std::vector<uint8_t>(0x7000, 0x44));
    folder.write("Game/common/Event_0008.bin", std::vector<uint8_t>(0x12000, 0x55));
    // Two header bytes are skipped, then come 15-bit colours, low byte first: 0x001F is red and
    // 0x03E0 is green. The odd last byte is half a colour and is dropped, which leaves two.
    folder.write("Game/common/excol.bin", std::vector<uint8_t>{0, 0, 0x1F, 0x00, 0xE0, 0x03, 0x7F});
    folder.useAsSearchPath(false);

    EXPECT_TRUE(worldbanks::loadBankImages(w));
    EXPECT_EQ(t.image->read8(0x38000), 0x44u);
    EXPECT_EQ(t.image->read8(0x3DFFF), 0x44u);
    EXPECT_EQ(t.image->read8(0x3E000), 0u);  // the rest of the file is cut
    EXPECT_EQ(t.image->read8(0x5FFFF), 0x55u);
    ASSERT_EQ(w.extraColours.size(), 2u);
    EXPECT_EQ(w.extraColours[0], 0xFF0000FFu);  // red
    EXPECT_EQ(w.extraColours[1], 0xFF00FF00u);  // green
    EXPECT_EQ(w.perspectiveOn, 0);

    // Header bytes 18, 19, 21 and 22 give the numbers of the Id, SeId, event table and event
    // script files, here 2, 3, 4 and 7 as in the names written above.
    putHeader({{18, 2}, {19, 3}, {21, 4}, {22, 7}});
    t.image->write16(worldimage::kMapNumber, 496);
    // Has to follow the write of the map number and come before the loads, which take their file
    // numbers from the selected header.
    worldload::selectWorldHeader(w);
    t.image->write8(0x12800, 0x99);
    t.image->write8(0x25200, 0x98);
    worldload::loadIdTable(w);
    EXPECT_EQ(t.image->read8(0x251FF), 0x22u);
    // Checked before loadSeIdTable, because the SeId bytes start at this very address and would
    // overwrite the mark.
    EXPECT_EQ(t.image->read8(0x25200), 0x98u);  // the Id file stops at its room
    worldload::loadSeIdTable(w);
    // Runs before the script load, which reuses the same area; the unpacked counts and records lie
    // elsewhere and stay.
    worldload::loadEventTable(w);
    EXPECT_EQ(t.image->read8(kSectionCounts), 1u);
    EXPECT_EQ(t.image->read8(kEntranceRecords + 1), 0x06u);
    worldload::loadWorldEventScript(w);
    // Uncut, the 0x3000 bytes from 0x10400 would reach 0x133FF; the room ends at 0x127FF.
    EXPECT_EQ(t.image->read8(0x127FF), 0x11u);
    EXPECT_EQ(t.image->read8(0x12800), 0x99u);  // the saved work areas are untouched
    EXPECT_EQ(t.image->read8(0x2520F), 0x33u);
    EXPECT_EQ(t.image->read8(0x25210), 0u);
}

// A header that names an event table and a script whose files are missing:
// the area keeps another world's bytes, which neither give places nor run
// as the script; each missing file is logged once.
TEST_F(WorldLoadingTest, ThePerspectiveViewRunsOnlyWithItsPicture) {
    enum class Picture { None, Whole, Damaged };
    struct Case {
        int32_t variable500;
        Picture picture;
        bool on;
    };
    // Bit 0 of variable 500 asks for the view: 0x05 turns it on as 0x01 does. The bit alone is not
    // enough, since the picture must also decode.
    const Case cases[] = {
        {0x01, Picture::Whole, true},   {0x01, Picture::None, false}, {0x01, Picture::Damaged, false},
        {0x00, Picture::Whole, false},  {0x05, Picture::Whole, true},
    };
    const std::vector<uint8_t> png = testsupport::makeRgbaPng(4, 2, std::vector<uint8_t>(4 * 2 * 4, 0x60));
    for (const Case& c : cases) {
        testsupport::ScratchFolder folder;
        if (c.picture == Picture::Whole) folder.write("Game/common/wb_mini.png", png);
        if (c.picture == Picture::Damaged) {
            // The first 20 bytes hold the PNG signature and the header chunk up to the width, so
            // the file is found and looks like a PNG but cannot be decoded.
            folder.write("Game/common/wb_mini.png", std::vector<uint8_t>(png.begin(), png.begin() + 20));
        }
        folder.useAsSearchPath(false);
        worldtest::WorldTestWork fresh;
        fresh.work->playData.mapId = 496;
        fresh.work->playData.vars[500] = c.variable500;
        fresh.image->write16(worldimage::kMapNumber, 496);
        // A missing or damaged picture does not make the load of the bank images fail; it only
        // leaves the view off.
        EXPECT_TRUE(worldbanks::loadBankImages(*fresh.world));
        const int label = static_cast<int>(c.picture);
        EXPECT_EQ(fresh.world->perspectiveOn != 0, c.on) << c.variable500 << " " << label;
        // The picture must also be absent when the file is good but variable 500 is 0, so the
        // pointer and the switch always agree.
        EXPECT_EQ(fresh.world->perspectivePicture != nullptr, c.on) << c.variable500 << " " << label;
        // The map layer draws the perspective variant only with the picture.
        worldload::loadWorld(*fresh.world);
        EXPECT_EQ(fresh.map.layerVariant == 7, c.on) << c.variable500 << " " << label;
    }
}

TEST_F(WorldLoadingTest, MissingEventTableAndScriptLeaveNoPlacesAndAnEndedScript) {
    testsupport::ScratchFolder folder;
    folder.useAsSearchPath(false);
    putHeader({{21, 4}, {22, 7}});
    t.image->write16(worldimage::kMapNumber, 496);
    worldload::selectWorldHeader(w);
    // Unpacked, these bytes would give section 1 two records and section 2 a count of 1, so zero
    // counts prove that the leftovers were not read as a table.
    const std::vector<uint8_t> stale = {2, 0x85, 0x06, 9, 0xF0, 0x01, 2, 3, 4, 0x87, 0x06, 9, 0xF0, 0x01, 2, 3, 4, 1};
    // Forgets which messages were already logged, since an earlier test in the same process could
    // have used up the single report.
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    // The second visit is what tests the logging once. The stale bytes are put back each time
    // because the first visit's script load changed the start of the area.
    for (int visit = 0; visit < 2; ++visit) {
        putTable(stale);
        worldload::loadEventTable(w);
        for (uint32_t section = 0; section < 3; ++section) EXPECT_EQ(t.image->read8(kSectionCounts + section), 0u);
        worldload::loadWorldEventScript(w);
        EXPECT_EQ(t.image->read8(kEventScript), 82u) << "the script object ends at once";
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string table = "no event table Game/world/EventTable/EventTable_0004.dat";
    const std::string script = "no event script Game/world/esl/Event_0007.dat";
    EXPECT_NE(log.find(table), std::string::npos) << log;
    // The first and the last match are at the same place, so the message occurs once.
    EXPECT_EQ(log.find(table), log.rfind(table)) << "logged once";
    EXPECT_NE(log.find(script), std::string::npos) << log;
    EXPECT_EQ(log.find(script), log.rfind(script)) << "logged once";
}

TEST_F(WorldLoadingTest, InitWorldStartsTheWorldOfTheSavedMapWithItsScript) {
    MemoryImage& m = *t.image;
    t.work->playData.mapId = 498;
    t.work->playData.entryX = 40;
    t.work->playData.entryY = 30;
    // Does not fit in a byte: the story bytes take the low part, so 0xC7 is expected for variable
    // 7.
    t.work->playData.vars[7] = 0x1C7;
    worldWord(t.work->worldData, 0) = 5;  // a mode left by the menu
    // Leftovers of the field in the object slots and the transfer queue.
    m.write16(worldobj::fieldAddress(worldobj::recordOffset(9), worldobj::kRoutine), 0x3404);
    m.write8(kQueueEntries + 5, 0x77);
    putHeader({{12, 3}, {13, 0x81}, {14, 20}});
    w.extraColours = {0xFF0000FFu, 0xFF00FF00u};  // as read with the bank images
    w.initWorld();
    // Map 498 is world 2, counted from 496.
    EXPECT_EQ(t.map.loadedWorlds, std::vector<int>{2});
    EXPECT_EQ(w.colours[256], 0xFF0000FFu) << "the extra colours are sprite palette 8";
    EXPECT_EQ(w.colours[257], 0xFF00FF00u);
    EXPECT_EQ(w.worldIndex, 2);
    EXPECT_EQ(m.read8(worldimage::kWorldMode), 0u);
    EXPECT_EQ(m.read16(worldimage::kPlayerPixelX), 320u);
    // Entry row 30 less the camera's 14 rows; the pixel x above is 40 * 8 = 320.
    EXPECT_EQ(m.read16(kLayer2TileRow), 16u);
    EXPECT_EQ(m.read8(kStoryBytes + 7), 0xC7u);
    EXPECT_EQ(m.read8(kQueueEntries + 5), 0u);
    EXPECT_EQ(m.read24(kQueuePointer), 0x02D000u);
    EXPECT_EQ(m.read8(kRegInterruptEnable), 0x81u);
    EXPECT_EQ(m.read8(0x105), 0x09u);
    EXPECT_EQ(m.read8(0x2E01C), 0x80u);
    EXPECT_EQ(m.read8(worldimage::kChangeFlags) & 3u, 3u);
    // The field's objects are gone; the world's script runs from image
    // 0x10400 in the first general slot.
    EXPECT_EQ(m.read16(worldobj::fieldAddress(worldobj::recordOffset(9), worldobj::kRoutine)), 0u);
    const uint32_t slot = worldobj::recordOffset(4);
    EXPECT_EQ(m.read16(worldobj::fieldAddress(slot, worldobj::kRoutine)), 0x0F63u);
    // Offset 0x0400 in bank 1 is image address 0x10400, the start of the script area.
    EXPECT_EQ(m.read16(worldobj::fieldAddress(slot, worldobj::kScriptAddress)), 0x0400u);
    EXPECT_EQ(m.read8(worldobj::fieldAddress(slot, worldobj::kScriptBank)), 1u);
    // Cg banks 3 (a picture type 2) and 0 (the party) and the shared picture
    // are registered; bank id 20 is outside the table and skipped.
    ASSERT_EQ(w.registrationCount, 3);
    EXPECT_EQ(w.registrations[0].offset, 0x19000);
    EXPECT_EQ(w.registrations[0].type, 2);
    EXPECT_EQ(w.registrations[2].offset, 0x2A800);
    EXPECT_EQ(m.read16(kActiveEntrance), 0xFFFFu);
}

}  // namespace
