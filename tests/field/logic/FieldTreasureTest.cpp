// Chests and map jumps on tiny tables built here: the counted-table reader
// on short and damaged files, the chest grid with taken bits and
// redirections, opening a chest, the jump strips and the early stop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/map/Work11000.h"
#include "core/map/Work2E000.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/map/ChestAndJumpTables.h"
#include "field/script/AtelObjectFields.h"
#include "tests/field/FieldTestWork.h"
#include "tests/support/FileLayerSandbox.h"
#include "field/map/FieldMapRoutines.h"
#include "field/logic/FieldDoors.h"
#include "field/logic/FieldTreasure.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
Bytes offsetFile(const std::vector<uint16_t>& offsets, uint32_t count) {
    Bytes b;
    put32(b, count);
    for (uint16_t o : offsets) {
        b.push_back(static_cast<uint8_t>(o));
        b.push_back(static_cast<uint8_t>(o >> 8));
    }
    return b;
}
Bytes offsetFile(const std::vector<uint16_t>& offsets) {
    return offsetFile(offsets, static_cast<uint32_t>(offsets.size()));
}

constexpr int kSize = 16;
constexpr int kTakenChestChip = 254;

class FieldTreasureTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<fieldtest::FieldTestWork>();
        work = state->work.get();
        context = std::make_unique<FieldContext>(state->image, work);
        CommonData& common = work->commonData;
        common.mapLayers[0].resize(kSize, kSize);
        common.attributeGrids[0].resize(kSize, kSize);
        play().partyObjects[0] = 2;
        leader().v[atelword::kTileX] = 5;
        leader().v[atelword::kTileY] = 5;
        // Map 1: chests 0-1; map 2: redirected to map 1; map 3: chest 2.
        TreasureTables& t = context->treasureTables;
        t.offsets = {0, 0, 2, 3, 4};
        t.records = {{5, 3, 0x8005}, {6, 5, 0x0001}, {0, 0, 1}, {2, 40, 0x0002}};
        t.loaded = true;
    }
    PlayData& play() { return work->playData; }
    AtelObject& leader() { return work->commonData.fieldObjects[1]; }
    uint8_t& chip(int x, int y) { return *work->commonData.mapLayers[0].chipAt(x, y); }

    std::unique_ptr<fieldtest::FieldTestWork> state;
    GameWork* work = nullptr;
    std::unique_ptr<FieldContext> context;
};

TEST(ChestAndJumpTablesTest, CountedRecordsKeepOnlyWhatTheFileHolds) {
    struct Case {
        const char* what;
        Bytes bytes;
        size_t records;
    };
    Bytes shortFile = offsetFile({1, 2, 3}, 5);
    Bytes torn = offsetFile({1, 2});
    torn.push_back(7);  // half a record past the count is never read
    const Case cases[] = {
        {"whole", offsetFile({1, 2, 3}), 3},
        {"count beyond the file", shortFile, 3},
        {"negative count", offsetFile({1, 2}, 0xFFFFFFFEu), 0},
        {"no count", Bytes{1, 0}, 0},
        {"trailing bytes", torn, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chesttables::parseOffsets(c.bytes.data(), c.bytes.size(), "t").size(), c.records) << c.what;
    }
    // A last chest cut after three of its six bytes: the missing bytes read 0.
    const Bytes cut = {2, 0, 0, 0, 1, 2, 0x78, 0x56, 0x34, 0x12, 9, 8, 0x34};
    const std::vector<TreasureRecord> chests = chesttables::parseTreasureRecords(cut.data(), cut.size(), "t");
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0].contents, 0x12345678u);
    EXPECT_EQ(chests[1].x, 9);
    EXPECT_EQ(chests[1].y, 8);
    EXPECT_EQ(chests[1].contents, 0x34u);
}

TEST(ChestAndJumpTablesTest, MapRangesAreCheckedAgainstBothTables) {
    const std::vector<uint16_t> offsets = {0, 2, 5, 9};
    struct Case {
        int map;
        size_t records;
        int first, end;
    };
    const Case cases[] = {
        {1, 9, 2, 5},
        {2, 9, 5, 9},
        {3, 9, 0, 0},       // the last entry has no end
        {1000, 9, 0, 0},    // beyond the offset table
        {1024 + 1, 9, 2, 5},  // map ids use ten bits
        {2, 7, 5, 7},       // a data table shorter than the offsets say
    };
    for (const Case& c : cases) {
        const RecordRange r = chesttables::rangeOfMap(offsets, c.map, c.records);
        EXPECT_EQ(r.empty() ? 0 : r.first, c.first) << c.map;
        EXPECT_EQ(r.empty() ? 0 : r.end, c.end) << c.map;
    }
}

TEST(ChestAndJumpTablesTest, FilesAreReadOnceWithTheirRecords) {
    testsupport::FileLayerSandbox sandbox;
    Bytes data;
    put32(data, 2);
    for (uint8_t b : {3, 4, 0x05, 0x80, 0, 0, 7, 8, 0x10, 0, 0, 0}) data.push_back(b);
    sandbox.folder.write(chesttables::kTreasureOffsetPath, offsetFile({0, 0, 2}));
    sandbox.folder.write(chesttables::kTreasureDataPath, data);
    TreasureTables tables;
    chesttables::loadTreasureTables(tables);
    ASSERT_EQ(tables.records.size(), 2u);
    EXPECT_EQ(tables.records[0].x, 3);
    EXPECT_EQ(tables.records[0].contents, 0x8005u);
    EXPECT_EQ(tables.records[1].contents, 0x10u);
    EXPECT_EQ(tables.offsets.size(), 3u);

    MapJumpTables jumps;
    chesttables::loadMapJumpTables(jumps);  // no files: empty, loaded
    EXPECT_TRUE(jumps.loaded);
    EXPECT_TRUE(jumps.records.empty());
}

TEST_F(FieldTreasureTest, GridMarksChestsAndOpensTakenOnesOnPageOne) {
    play().mapId = 1;
    chip(5, 3) = kTakenChestChip;
    chip(6, 5) = kTakenChestChip;
    *work->commonData.attributeGrids[0].chipAt(5, 3) = 1;
    work->commonData.wordTable[0] = 0x03;  // chests 0 and 1 taken; chest 1 is on page 0
    context->setupTreasures();
    EXPECT_TRUE(fieldtreasure::treasureAt(*context, 5, 3));
    EXPECT_EQ(context->a, 0);
    EXPECT_TRUE(fieldtreasure::treasureAt(*context, 6, 5));
    EXPECT_EQ(context->a, 1);
    EXPECT_FALSE(fieldtreasure::treasureAt(*context, 7, 7));
    EXPECT_FALSE(fieldtreasure::treasureAt(*context, -1, 99));
    EXPECT_EQ(context->a, 128);
    EXPECT_EQ(chip(5, 3), kTakenChestChip + 1);
    EXPECT_EQ(chip(6, 5), kTakenChestChip);
    EXPECT_EQ(play().chestFirst, 0);
    EXPECT_EQ(play().chestEnd, 2);
}

TEST_F(FieldTreasureTest, RedirectionUsesTheNamedMapsChestsAndOutsideChestsAreIgnored) {
    play().mapId = 2;
    context->setupTreasures();
    EXPECT_TRUE(fieldtreasure::treasureAt(*context, 5, 3));
    EXPECT_EQ(play().chestFirst, 0);
    play().mapId = 3;  // its chest lies below layer 0
    context->setupTreasures();
    for (uint8_t cell : context->treasureGrid.cells()) EXPECT_EQ(cell, 128);
    // A list that names itself stops instead of looping.
    context->treasureTables.records[2] = {0, 0, 2};
    play().mapId = 2;
    context->setupTreasures();
    for (uint8_t cell : context->treasureGrid.cells()) EXPECT_EQ(cell, 128);
}

TEST_F(FieldTreasureTest, RedirectionIsFollowedOnceToAMapThatHoldsChests) {
    // Map 0 holds a chest at (9, 9), map 1 chests at (5, 3) and (6, 5); map
    // 2's list names another map; map 4's list names map 1.
    TreasureTables& t = context->treasureTables;
    t.offsets = {0, 1, 3, 4, 5, 6};
    t.records = {{9, 9, 0x8001}, {5, 3, 0x8005}, {6, 5, 0x0001}, {0, 0, 0}, {2, 2, 0x0002}, {0, 0, 1}};
    struct Case {
        const char* what;
        uint32_t named;
        bool chests;
    };
    const Case cases[] = {
        {"a map with chests", 1, true},
        {"a map that names another in turn", 4, false},
        {"itself", 2, false},
        {"map 0, which never holds chests", 0, false},
        {"a map beyond the table", 6, false},
        {"a map beyond the table whose low ten bits name one", 1024 + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.records[3].contents = c.named;
        play().mapId = 2;
        play().chestFirst = play().chestEnd = 0;
        context->setupTreasures();
        EXPECT_EQ(fieldtreasure::treasureAt(*context, 5, 3), c.chests);
        EXPECT_EQ(fieldtreasure::treasureAt(*context, 6, 5), c.chests);
        EXPECT_FALSE(fieldtreasure::treasureAt(*context, 9, 9));
        EXPECT_EQ(play().chestEnd, c.chests ? 3 : 0);
    }
}

TEST_F(FieldTreasureTest, AnItemThatCannotBeTakenStaysInItsClosedChest) {
    struct Case {
        const char* what;
        uint32_t contents;
        int held;
    };
    const Case cases[] = {
        {"already held 99 times", 0x0001, 99},
        {"no contents", 0, 0},
    };
    play().mapId = 1;
    *work->commonData.attributeGrids[0].chipAt(6, 5) = 1;
    leader().v[atelword::kDirection] = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        context->treasureTables.records[1].contents = c.contents;
        chip(6, 5) = kTakenChestChip;
        context->setupTreasures();
        work->commonData.setItemCount(1, c.held);
        fieldtreasure::openTreasure(*context);
        EXPECT_EQ(work->commonData.getItemCount(1), c.held);
        EXPECT_EQ(work->commonData.wordTable[0] & 0x02, 0);  // not taken
        EXPECT_EQ(chip(6, 5), kTakenChestChip);
        EXPECT_EQ(play().msgRequestState, 0);
        EXPECT_EQ(play().fieldRequest & kRequestSound, 0);
    }
    // With room for one more, the same chest gives its item.
    context->treasureTables.records[1].contents = 0x0001;
    work->commonData.setItemCount(1, 98);
    fieldtreasure::openTreasure(*context);
    EXPECT_EQ(work->commonData.getItemCount(1), 99);
    EXPECT_EQ(work->commonData.wordTable[0] & 0x02, 0x02);
    EXPECT_EQ(chip(6, 5), kTakenChestChip + 1);
    EXPECT_EQ(play().msgRequestLine, 3);
}

TEST_F(FieldTreasureTest, OpeningGivesGoldOnceThenReportsEmpty) {
    play().mapId = 1;
    *work->commonData.attributeGrids[0].chipAt(5, 3) = 1;
    chip(5, 3) = kTakenChestChip;
    context->setupTreasures();
    // Two rows up: the row directly above holds nothing.
    leader().v[atelword::kDirection] = 0;
    ASSERT_TRUE(fieldtreasure::probeTreasureAhead(*context));
    fieldtreasure::openTreasure(*context);
    EXPECT_EQ(work->commonData.names.money(), 10);
    EXPECT_EQ(state->image->read16(0x2E200), 10);
    EXPECT_EQ(play().msgRequestLine, 5);
    EXPECT_EQ(play().msgRequestState, 1);
    EXPECT_EQ(play().fieldRequest & kRequestSound, kRequestSound);
    EXPECT_EQ(chip(5, 3), kTakenChestChip + 1);
    EXPECT_EQ(state->image->read8(fieldimage::kSpeakerTileX), 5);
    // While the message is up nothing opens; afterwards the chest is empty.
    fieldtreasure::openTreasure(*context);
    EXPECT_EQ(work->commonData.names.money(), 10);
    play().msgRequestState = 0;
    fieldtreasure::openTreasure(*context);
    EXPECT_EQ(play().msgRequestLine, 4);
    EXPECT_EQ(work->commonData.names.money(), 10);
}

TEST_F(FieldTreasureTest, OpeningAnItemChestOnPageZeroKeepsItsPicture) {
    play().mapId = 1;
    chip(6, 5) = kTakenChestChip;
    context->setupTreasures();
    leader().v[atelword::kDirection] = 3;
    fieldtreasure::openTreasure(*context);
    EXPECT_EQ(work->commonData.getItemCount(1), 1);
    EXPECT_EQ(play().vars[512], 1);
    EXPECT_EQ(play().msgRequestLine, 3);
    EXPECT_EQ(chip(6, 5), kTakenChestChip);
    EXPECT_EQ(work->commonData.wordTable[0] & 0x02, 0x02);
}

TEST_F(FieldTreasureTest, JumpStripsAndTheEarlyStop) {
    MapJumpTables& j = context->mapJumpTables;
    j.offsets = {0, 0, 4, 4};
    // A horizontal strip of 4 at (10, 5), a vertical one of 3 at (2, 1), one
    // beyond the grid and one after it that is never placed.
    j.records = {{10, 5, 3, 0x21, 7, 1, 2}, {2, 1, 0x82, 0x03, 8, 3, 4}, {40, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}};
    j.loaded = true;
    play().mapId = 1;
    maproutine::setupMapJumps(*context, kSize, kSize);
    for (int x = 10; x <= 13; ++x) EXPECT_EQ(maproutine::mapJumpAt(*context, x, 5), 0) << x;
    EXPECT_EQ(maproutine::mapJumpAt(*context, 14, 5), 128);
    for (int y = 1; y <= 3; ++y) EXPECT_EQ(maproutine::mapJumpAt(*context, 2, y), 1) << y;
    EXPECT_EQ(maproutine::mapJumpAt(*context, 0, 0), 128);  // the record after the early stop
    EXPECT_EQ(maproutine::mapJumpAt(*context, 99, 0), 128);
    // Stepping onto the strip asks for the jump with the record's arrival.
    maproutine::takeMapJumpAt(*context, 5 << 8 | 12);
    EXPECT_EQ(play().fieldRequest & kRequestMapJump, kRequestMapJump);
    EXPECT_EQ(play().jumpMapId, 7);
    EXPECT_EQ(play().jumpX, 1);
    EXPECT_EQ(play().jumpY, 2);
    EXPECT_EQ(play().jumpDir, 1);
    EXPECT_EQ(context->fieldScrollData->jumpKind, 0x21);
    // A map id beyond the offset table has no jumps.
    play().mapId = 1000;
    maproutine::setupMapJumps(*context, kSize, kSize);
    for (uint8_t cell : context->mapJumpGrid.cells()) EXPECT_EQ(cell, 128);
}

TEST_F(FieldTreasureTest, WrappedJumpColumnsAreTakenUnsigned) {
    // The map that takes its jump columns modulo 16: a column byte of 130
    // lands in column 2; one of 254 with a strip of 4 covers 14 and 15 and
    // nothing at the left edge.
    constexpr int kWrappedMap = 308;
    MapJumpTables& j = context->mapJumpTables;
    j.offsets.assign(kWrappedMap + 2, 0);
    j.offsets[kWrappedMap + 1] = 2;
    j.records = {{130, 4, 0, 0, 0, 0, 0}, {254, 6, 3, 0, 0, 0, 0}};
    j.loaded = true;
    play().mapId = kWrappedMap;
    maproutine::setupMapJumps(*context, kSize, kSize);
    EXPECT_EQ(maproutine::mapJumpAt(*context, 2, 4), 0);
    EXPECT_EQ(maproutine::mapJumpAt(*context, 14, 6), 1);
    EXPECT_EQ(maproutine::mapJumpAt(*context, 15, 6), 1);
    EXPECT_EQ(maproutine::mapJumpAt(*context, 0, 6), 128);
    EXPECT_EQ(maproutine::mapJumpAt(*context, 1, 6), 128);
}

TEST_F(FieldTreasureTest, SeventeenthDoorIsNotRemembered) {
    context->clearOpenedDoors();
    for (int door = 0; door < 17; ++door) {
        state->image->write8(fieldimage::kDoorTileX, static_cast<uint8_t>(door));
        state->image->write8(fieldimage::kDoorTileY, 1);
        fielddoor::recordOpenedDoor(*context);
    }
    EXPECT_EQ(state->image->read8(fieldimage::kOpenedDoors + 30), 15);
    for (int pair = 0; pair < 16; ++pair) EXPECT_NE(state->image->read8(fieldimage::kOpenedDoors + 2 * pair), 16);
}

}  // namespace
