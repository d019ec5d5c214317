// The world event opcodes that act beyond the script: object creation and
// its bank codes, leaving for a field map, map cells and rectangles in the
// image and the map layer's copy, the transfer queue and its bound, sound
// requests and their refusal, the party script words, the event-table
// switch, and the shared position and velocity routines.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/map/Work20000.h"
#include "core/map/Work25000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "sound/game/SoundPort.h"
#include "tests/world/WorldScriptRunner.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldModes.h"
#include "world/WorldStart.h"
#include "world/WorldStartAddresses.h"
#include "world/map/WorldGraphics.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/script/WorldScriptAddresses.h"

namespace {

using worldobj::fieldAddress;
using worldobj::recordOffset;

using worldtest::kRunnerBank1;
using worldtest::kRunnerScriptStart;
// The scripts under test run in this slot, so an object that a script creates is looked for at
// kOpsSlot + 1, the next slot once SetUp has cleared the table.
constexpr int kOpsSlot = worldtest::kRunnerSlot;
constexpr uint8_t kOpsHalt = worldtest::kRunnerHalt;
constexpr uint32_t kOpsScriptRoutine = worldtest::kRunnerScriptRoutine;

// A map layer that keeps the layout copy and records the cells set.
class LayoutMap : public worldtest::FakeWorldMap {
public:
    // Outside the 2 x 64 x 96 layout the answer is -1, which no stored cell can equal because the
    // cells are unsigned bytes.
    int layoutCellAt(int layer, int row, int column) const override {
        return inside(layer, row, column) ? cells[layer][row][column] : -1;
    }
    // A cell outside the layout is dropped before it is recorded, so the size of set counts the
    // cells that really landed in the copy. The rectangle test relies on this for its column 96.
    void setLayoutCell(int layer, int row, int column, int chip) override {
        if (!inside(layer, row, column)) return;
        cells[layer][row][column] = static_cast<uint8_t>(chip);
        set.push_back({layer, row * 96 + column});
    }
    static bool inside(int layer, int row, int column) {
        return layer >= 0 && layer < 2 && row >= 0 && row < 64 && column >= 0 && column < 96;
    }
    uint8_t cells[2][64][96] = {};
    std::vector<std::pair<int, int>> set;  // layer, row * 96 + column
};

// The tests call SetUp again between cases to free the object slots, so that the next created
// object lands at kOpsSlot + 1 again. It leaves the image, map.cells and map.set as they were; a
// test that counts set clears it itself.
class WorldEventOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        worldobj::clearObjectSlots(w);
        w.worldMap = &map;
    }
    void load(std::initializer_list<uint8_t> bytes) { worldtest::loadScript(*t.image, bytes); }
    // The tests read the result as the number of bytes the script moved on from its start. With a
    // halt after a single opcode that is the opcode's length, and 0 means that the opcode is still
    // waiting.
    uint32_t run() { return worldtest::runScript(w, *t.image); }
    // Reads a 16-bit field of the script's own object; k is the field's offset within the record.
    uint32_t o16(uint32_t k) const { return t.image->read16(fieldAddress(recordOffset(kOpsSlot), k)); }
    void setO16(uint32_t k, uint32_t v) { t.image->write16(fieldAddress(recordOffset(kOpsSlot), k), v); }

    worldtest::WorldTestWork t;
    // Bound from t, so it has to stay declared after it: members are initialized in the order of
    // their declaration.
    WorldImpl& w = *t.world;
    LayoutMap map;
};

TEST_F(WorldEventOpsTest, LeavingForAFieldStoresTheReturnPoint) {
    struct Case {
        uint32_t column, row;        // tile column and row words of scroll layer 2
        // The return point is the scroll position plus 16 tiles on both axes, wrapped at 192
        // columns and 128 rows. Column 180 gives 196 - 192 = 4, and row 120 gives 136 - 128 = 8.
        uint32_t returnColumn, returnRow;
    };
    const Case cases[] = {{21, 120, 37, 8}, {180, 5, 4, 21}, {176, 111, 0, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        SetUp();
        MemoryImage& m = *t.image;
        // The number of the map being left. The opcode has to save it as the return map before the
        // destination replaces it in the same word.
        m.write16(worldimage::kMapNumber, 498);
        m.write16(worldstart::kLayer2TileColumn, c.column);
        m.write16(worldstart::kLayer2TileRow, c.row);
        // Four different values, so the facing read back shows which table entry was used: 0x42
        // can only come from entry 2.
        for (uint32_t i = 0; i < 4; ++i) m.write8(worldstart::kFacingTable + i, 0x40 + i);
        // Map 0x1C05 keeps 10 bits; facing 6 takes return facing 2.
        load({5, 0x05, 0x1C, 6, 33, 44, kOpsHalt});
        EXPECT_EQ(run(), 6u);
        EXPECT_EQ(m.read16(worldstart::kReturnMap), 498u);
        EXPECT_EQ(m.read16(worldstart::kWorldReturnMap), 498u);
        EXPECT_EQ(m.read8(worldstart::kReturnColumn), c.returnColumn);
        EXPECT_EQ(m.read8(worldstart::kReturnRow), c.returnRow);
        EXPECT_EQ(m.read8(worldstart::kWorldReturnColumn), c.returnColumn);
        EXPECT_EQ(m.read8(worldstart::kWorldReturnRow), c.returnRow);
        // The operand bytes 0x05, 0x1C form 0x1C05, and its low 10 bits are 0x005.
        EXPECT_EQ(m.read16(worldimage::kMapNumber), 0x005u);
        // The entry facing keeps the operand's full value 6; the reduction to 2 applies to the
        // return facing alone.
        EXPECT_EQ(m.read8(worldstart::kEntryFacing), 6u);
        EXPECT_EQ(m.read8(worldstart::kEntryColumn), 33u);
        EXPECT_EQ(m.read8(worldstart::kEntryRow), 44u);
        EXPECT_EQ(m.read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeDestination));
        EXPECT_EQ(t.work->playData.returnDir, 0x42);
        // The world state store on the way out keeps that facing.
        worldstart::storeWorldState(w);
        EXPECT_EQ(t.work->playData.returnDir, 0x42);
        EXPECT_EQ(t.work->playData.returnY, static_cast<int32_t>(c.returnRow));
    }
}

TEST_F(WorldEventOpsTest, MapCellsGoToTheImageAndTheMapsCopy) {
    struct Case {
        const char* name;
        uint8_t target, column, row;
        // The tables are 96 bytes wide, so a cell sits at base + row * 96 + column. Layout 1
        // starts 64 * 96 = 0x1800 bytes after layout 0, and its last cell is 63 * 96 + 95 = 6143.
        uint32_t imageAt;
        int layer;  // of the map's copy, -1 none
    };
    const Case cases[] = {
        {"layout 0", 1, 3, 2, 0x22000 + 2 * 96 + 3, 0},
        {"layout 1, last cell", 2, 95, 63, 0x23800 + 6143, 1},
        {"Id table", 3, 10, 1, 0x25000 + 96 + 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // SetUp does not empty the record of cells set, so without this the size check below would
        // also count the cells of earlier cases.
        map.set.clear();
        load({7, c.target, c.column, c.row, 0x5A, kOpsHalt});
        EXPECT_EQ(run(), 5u);
        EXPECT_EQ(t.image->read8(c.imageAt), 0x5Au);
        // The opcode leaves the 3-byte address of the cell at 0x2E010, low byte first. All three
        // tables lie in bank 2, so the byte at 0x2E012 is 2.
        EXPECT_EQ(t.image->read8(0x2E012), 2u);
        // The Id table has no counterpart in the map layer, so its write must reach the image and
        // nothing else.
        if (c.layer < 0) {
            EXPECT_TRUE(map.set.empty());
            continue;
        }
        ASSERT_EQ(map.set.size(), 1u);
        EXPECT_EQ(map.set[0], std::make_pair(c.layer, c.row * 96 + c.column));
        EXPECT_EQ(map.cells[c.layer][c.row][c.column], 0x5A);
    }
    // Layer code 0 names nothing: no cell anywhere changes.
    SetUp();
    map.set.clear();
    // A marker in the low byte of the address scratch: if it survives, the opcode did not even
    // form a cell address for layer code 0.
    t.image->write8(0x2E010, 0x77);
    load({7, 0, 1, 1, 0x5A, kOpsHalt});
    EXPECT_EQ(run(), 5u);
    EXPECT_TRUE(map.set.empty());
    EXPECT_EQ(t.image->read8(0x2E010), 0x77u);
}

TEST_F(WorldEventOpsTest, RectangleCopyRunsUpwardByteByByte) {
    // A 2 x 2 block at column 10, row 5 of layout 1, copied one cell right
    // onto itself: the first column is repeated in image and map alike.
    const uint32_t base = 0x23800 + 5 * 96 + 10;
    // One column wider than the block, to hold the overlap. In row 5 the copy puts 1 over the 2
    // and then reads that fresh 1 for the next cell, which turns 1 2 3 into 1 1 1. A copy through
    // a buffer, or one running downward, would give 1 1 2.
    const uint8_t first[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            t.image->write8(base + 96 * r + c, first[r][c]);
            map.cells[1][5 + r][10 + c] = first[r][c];
        }
    }
    // The operands are layer, column and row of the source, the same three for the destination,
    // then width and height.
    load({79, 2, 10, 5, 2, 11, 5, 2, 2, kOpsHalt});
    EXPECT_EQ(run(), 9u);
    const uint8_t expected[2][3] = {{1, 1, 1}, {4, 4, 4}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(t.image->read8(base + 96 * r + c), expected[r][c]) << r << "," << c;
            EXPECT_EQ(map.cells[1][5 + r][10 + c], expected[r][c]) << r << "," << c;
        }
    }
    // Four cells for a 2 x 2 block; the seeding above wrote to cells directly and so left no
    // record.
    EXPECT_EQ(map.set.size(), 4u);
    // The source address at 0x2E010 and the destination address at 0x2E013 still name the first
    // cell of their blocks after the copy; they are not left at its end.
    EXPECT_EQ(t.image->read16(0x2E010), (base + 0) & 0xFFFF);
    EXPECT_EQ(t.image->read16(0x2E013), (base + 1) & 0xFFFF);
    // Layout 0 to layout 1; cells past the map's 96 columns reach only the image.
    map.set.clear();
    t.image->write8(0x22000 + 95, 9);
    // The image is addressed linearly, so column 96 of row 0 is the byte of row 1, column 0. The
    // copy reads it there, while the map's copy has no such column and skips the cell.
    t.image->write8(0x22000 + 96, 8);
    map.cells[0][0][95] = 9;
    load({79, 1, 95, 0, 2, 0, 10, 2, 1, kOpsHalt});
    EXPECT_EQ(run(), 9u);
    EXPECT_EQ(t.image->read8(0x23800 + 10 * 96), 9u);
    EXPECT_EQ(t.image->read8(0x23800 + 10 * 96 + 1), 8u);
    EXPECT_EQ(map.cells[1][10][0], 9);
    // Two cells were copied in the image, but the map took just the one whose source column, 95,
    // exists.
    EXPECT_EQ(map.set.size(), 1u);
}

TEST_F(WorldEventOpsTest, CreationsKeepTheirOperandsAndTranslateBankCodes) {
    // Opcode 3 creates upload object 0x1CF5 and steps over its nine bytes;
    // the new object's script offset still names the opcode.
    load({3, 1, 2, 3, 4, 5, 6, 7, 8, 9, kOpsHalt});
    EXPECT_EQ(run(), 10u);
    const uint32_t made = recordOffset(kOpsSlot + 1);
    EXPECT_EQ(t.image->read16(fieldAddress(made, worldobj::kRoutine)), 0x1CF5u);
    EXPECT_EQ(t.image->read16(fieldAddress(made, worldobj::kScriptAddress)), kRunnerScriptStart);

    struct Case {
        uint8_t code;
        uint32_t pointer, bank;
    };
    // Opcode 4's data pointer.
    const Case dataBanks[] = {{0x7E, 0x0400, 2}, {0xC6, 0x2400, 4}, {0x7F, 0x2400, 1}, {0x33, 0x2400, 0x33}};
    // Code 0x7E means bank 2 with the pointer lowered by 0x2000, so 0x2400 becomes 0x0400. The
    // other codes keep the pointer: 0xC6 gives bank 4, 0x7F gives bank 1, and 0x33 passes through
    // as it is.
    for (const Case& c : dataBanks) {
        SCOPED_TRACE(c.code);
        SetUp();
        load({4, 0x00, 0x24, c.code, 0x11, 0x22, kOpsHalt});
        EXPECT_EQ(run(), 6u);
        const uint32_t x = recordOffset(kOpsSlot + 1);
        EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kRoutine)), 0x1DD4u);
        EXPECT_EQ(t.image->read16(fieldAddress(x, 0x35)), c.pointer);
        EXPECT_EQ(t.image->read8(fieldAddress(x, 0x37)), c.bank);
        EXPECT_EQ(t.image->read8(fieldAddress(x, 0x32)), 0x11u);
        EXPECT_EQ(t.image->read8(fieldAddress(x, 0x34)), 0x22u);
        // The creator's hand-over word is cleared once the opcode completes.
        EXPECT_EQ(o16(worldobj::kOpScratch), 0u);
    }
    // Opcode 9's script bank.
    const Case scriptBanks[] = {{0x7F, 0x0700, 1}, {0xF6, 0x0700, 5}, {0xC2, 0x0700, 3}, {0x04, 0x0700, 4}};
    // 0xC2 and 0xF6 become banks 3 and 5, 0x7F becomes bank 1, and 0x04 is taken as a bank already
    // translated. The script pointer is unchanged in all four cases.
    for (const Case& c : scriptBanks) {
        SCOPED_TRACE(c.code);
        SetUp();
        load({9, 0x00, 0x07, c.code, kOpsHalt});
        EXPECT_EQ(run(), 4u);
        const uint32_t x = recordOffset(kOpsSlot + 1);
        // The new object gets the same routine as its creator, so it is itself a script object
        // that starts at the given pointer and bank.
        EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kRoutine)), kOpsScriptRoutine);
        EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kScriptAddress)), c.pointer);
        EXPECT_EQ(t.image->read8(fieldAddress(x, worldobj::kScriptBank)), c.bank);
    }
}

TEST_F(WorldEventOpsTest, TransferQueueHoldsSixteenEntries) {
    using namespace worldstart;
    MemoryImage& m = *t.image;
    m.write8(kQueueLength, 0);
    // A marker value that shows whether the pointer is disturbed; it is read back after the entry
    // that has to wait.
    m.write16(kQueuePointer, 0xBEEF);
    // Opcode 51: bank, source, destination, count, mode 0x80.
    for (int i = 0; i < 16; ++i) {
        load({51, 0x7E, 0x00, 0x21, 0x00, 0x60, 0x40, 0x00, kOpsHalt});
        EXPECT_EQ(run(), 8u) << i;
    }
    // The length counts bytes, not entries: 16 entries of 8 bytes make 0x80, which is the bound.
    EXPECT_EQ(m.read8(kQueueLength), 0x80u);
    EXPECT_EQ(m.read8(kQueueBusy), 0u);
    // The entry's order differs from the operands': source word first, then its bank, destination,
    // count and the mode byte. Offset 0x78 is the sixteenth entry, 15 * 8.
    const uint8_t entry[8] = {0x00, 0x21, 0x7E, 0x00, 0x60, 0x40, 0x00, 0x80};
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(m.read8(kQueueEntries + 0x78 + i), entry[i]) << i;
    // The seventeenth waits on its opcode and leaves the scroll state alone.
    load({51, 0x7E, 0x00, 0x21, 0x00, 0x60, 0x40, 0x00, kOpsHalt});
    // The full queue stops the script on its opcode instead of dropping the request, so the
    // transfer is delayed and not lost.
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(m.read8(kQueueLength), 0x80u);
    EXPECT_EQ(m.read16(kQueuePointer), 0xBEEFu);
    // The frame's flush empties the queue and the opcode goes on.
    worldgfx::runTransferQueue(w);
    // No load before this run: the object still stands on the waiting opcode, and the same opcode
    // now completes and queues the first entry of the emptied queue.
    EXPECT_EQ(run(), 8u);
    EXPECT_EQ(m.read8(kQueueLength), 8u);

    // Opcode 80: chip 3 into column 17 (the right screen), row 2 as two
    // 4-byte entries; it needs room for both.
    m.write8(kQueueLength, 0x70);
    load({80, 1, 17, 2, 3, kOpsHalt});
    EXPECT_EQ(run(), 5u);
    EXPECT_EQ(m.read8(kQueueLength), 0x80u);
    // Chips are two tiles wide and high: row 2 starts at tile row 4, 32 * 4 words in, and column
    // 17 is column 1 of the right screen, 2 tiles in. With 0x400 for that screen the address is
    // 0x6482; the chip's lower half goes 0x20 words further.
    const uint32_t destination = 0x6000 + 32 * 4 + 2 + 0x400;
    // A chip has 8 bytes of tile words, so chip 3 starts at 0x1000 + 3 * 8 = 0x1018 and its lower
    // half 4 bytes later.
    EXPECT_EQ(m.read16(kQueueEntries + 0x70), 0x1018u);
    EXPECT_EQ(m.read16(kQueueEntries + 0x73), destination);
    EXPECT_EQ(m.read16(kQueueEntries + 0x75), 4u);
    EXPECT_EQ(m.read16(kQueueEntries + 0x78), 0x101Cu);
    EXPECT_EQ(m.read16(kQueueEntries + 0x7B), destination + 0x20);
    // Here one entry would still fit. The opcode must wait without queueing the upper half alone,
    // or running it again would queue that half twice.
    m.write8(kQueueLength, 0x78);
    load({80, 1, 17, 2, 3, kOpsHalt});
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(m.read8(kQueueLength), 0x78u);
}

TEST_F(WorldEventOpsTest, SoundRequestsAreSentOrRefused) {
    using namespace worldstart;
    MemoryImage& m = *t.image;
    struct Case {
        const char* name;
        std::vector<uint8_t> code;
        // Bit 7 decides: 1 still lets a new request through, while 0x81 here and 0x80 further down
        // refuse it.
        uint32_t busy;  // the sound-busy byte before
        bool sent;
        SoundPortCommand command;
        uint32_t length;
    };
    const Case cases[] = {
        {"effect 18", {59, 0x21, 0x80}, 0, true, {0x18, 0x21, 0x80, 0x44}, 3},
        {"effect 19 while one is out", {60, 0x05, 0x40}, 1, true, {0x19, 0x05, 0x40, 0x44}, 3},
        {"effect refused while handed on", {59, 0x21, 0x80}, 0x81, false, {}, 3},
        {"music", {74, 0x0C}, 0, true, {0x10, 0x0C, 0xFF, 0xFF}, 2},
        {"free command", {75, 0x81, 0x7F, 0x01, 0x02}, 0, true, {0x81, 0x7F, 0x01, 0x02}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The effect opcodes set the first three bytes of the request and leave this fourth one,
        // so 0x44 comes out as p3. Music fills its last two bytes with 0xFF, and the free command
        // brings all four.
        m.write8(kPendingSound + 3, 0x44);
        m.write8(kPendingState, c.busy);
        m.write8(kPendingThreshold, 9);
        m.write8(kPendingCounter, 0);
        // The port keeps its last command from case to case; emptied here, a command of 0
        // afterwards proves that nothing was sent.
        soundPort()->lastSoundPortCommand = SoundPortCommand{};
        std::vector<uint8_t> code = c.code;
        code.push_back(kOpsHalt);
        uint32_t at = kRunnerBank1 + kRunnerScriptStart;
        for (uint8_t b : code) m.write8(at++, b);
        // The code is a vector and load takes a braced list, so the bytes are written by hand and
        // the empty load just sets the object up to run them.
        load({});
        // The length is the same for a refused request: sound opcodes never hold the script,
        // unlike the transfer queue above.
        EXPECT_EQ(run(), c.length);
        EXPECT_EQ(m.read8(kPendingThreshold), 0u);
        if (c.sent) {
            EXPECT_EQ(soundPort()->lastSoundPortCommand.command, c.command.command);
            EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, c.command.p1);
            EXPECT_EQ(soundPort()->lastSoundPortCommand.p2, c.command.p2);
            EXPECT_EQ(soundPort()->lastSoundPortCommand.p3, c.command.p3);
            EXPECT_EQ(m.read8(kPendingState), 1u);
        } else {
            EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0);
            EXPECT_EQ(m.read8(kPendingState), c.busy);
        }
    }
    // Music is the world's music even when the port refuses it; opcode 61
    // plays none while play variable 493 holds the era's music.
    m.write8(kPendingState, 0x80);
    load({74, 0x0D, kOpsHalt});
    EXPECT_EQ(run(), 2u);
    EXPECT_EQ(m.read8(kWorldMusic), 0x0Du);
    m.write8(kPendingState, 0);
    t.work->playData.vars[493] = 1;
    soundPort()->lastSoundPortCommand = SoundPortCommand{};
    load({61, 0x0E, kOpsHalt});
    EXPECT_EQ(run(), 2u);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0);
    // The music 0x0D from the refused request stays recorded, since the skipped opcode 61 changes
    // neither the port nor the world's music.
    EXPECT_EQ(m.read8(kWorldMusic), 0x0Du);
    t.work->playData.vars[493] = 0;
    load({61, 0x0E, kOpsHalt});
    EXPECT_EQ(run(), 2u);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0x0E);
    EXPECT_EQ(m.read8(kWorldMusic), 0x0Eu);
}

TEST_F(WorldEventOpsTest, PartyScriptWordsAndEventTableSwitches) {
    using namespace worldstart;
    MemoryImage& m = *t.image;
    // The party order is characters 2, 7, 4. Character 4 stands at index 2, so its word is the one
    // at kEventControlWords + 2 * 2.
    m.write8(worldimage::kPartySpriteSlots, 2);
    m.write8(worldimage::kPartySpriteSlots + 1, 7);
    m.write8(worldimage::kPartySpriteSlots + 2, 4);
    // Character 7 takes its own word even while it stands in the party.
    load({8, 0x34, 0x12, 7, kOpsHalt});
    EXPECT_EQ(run(), 4u);
    EXPECT_EQ(m.read16(0x2FB41), 0x1234u);
    EXPECT_EQ(m.read16(kEventControlWords + 2), 0u);
    load({8, 0x78, 0x56, 4, kOpsHalt});
    EXPECT_EQ(run(), 4u);
    EXPECT_EQ(m.read16(kEventControlWords + 4), 0x5678u);
    EXPECT_EQ(m.read16(kSpawnRoutine), 0x5678u);
    load({8, 0x11, 0x11, 5, kOpsHalt});
    EXPECT_EQ(run(), 4u);
    // Character 5 is not in the party: the opcode is stepped over and no slot's word takes 0x1111.
    for (uint32_t k = 0; k < 3; ++k) EXPECT_NE(m.read16(kEventControlWords + 2 * k), 0x1111u) << k;

    struct Case {
        uint8_t table, record;
        // The records are 8 bytes long in the first table and 3 in the other two: record 2 lies at
        // 16, record 3 at 9 and record 1 at 3.
        uint32_t at;
    };
    const Case tables[] = {{0, 2, kEntranceRecords + 16}, {0x81, 3, kSection2Records + 9}, {2, 1, kSection3Records + 3}};
    for (const Case& c : tables) {
        SCOPED_TRACE(c.at);
        // Opcode 68 sets bit 7 of the record's first byte and 69 clears it. The low bits must
        // survive both: 0x15 becomes 0x95 and then 0x15 again.
        m.write8(c.at, 0x15);
        load({68, c.table, c.record, kOpsHalt});
        EXPECT_EQ(run(), 3u);
        EXPECT_EQ(m.read8(c.at), 0x95u);
        load({69, c.table, c.record, kOpsHalt});
        EXPECT_EQ(run(), 3u);
        EXPECT_EQ(m.read8(c.at), 0x15u);
        EXPECT_EQ(m.read8(worldimage::kScratch0), c.record);
    }
}

TEST_F(WorldEventOpsTest, WrapAndNegate) {
    struct WrapCase {
        // The world is 1536 by 1024. Y can be masked to 10 bits, but 1536 is no power of two, so X
        // needs whole widths added or taken off: 0xFFFF is -1 and gives 1535, and 0xFA00 is -1536
        // and gives 0.
        uint32_t x, y, wrappedX, wrappedY;
    };
    const WrapCase wraps[] = {{1536, 1024, 0, 0}, {0xFFFF, 5, 1535, 5}, {3071, 0x7FF, 1535, 0x3FF},
                              {0xFA00, 1023, 0, 1023}, {700, 0xFFFF, 700, 0x3FF}};
    // wrapObjectPosition finds its object through this word, whereas the negate routines below
    // take the record offset from argX.
    t.image->write16(worldimage::kCurrentObject, recordOffset(kOpsSlot));
    for (const WrapCase& c : wraps) {
        setO16(worldobj::kPosX, c.x);
        setO16(worldobj::kPosY, c.y);
        setO16(worldobj::kPosXFraction, 0x1234);
        worldmove::wrapObjectPosition(w);
        EXPECT_EQ(o16(worldobj::kPosX), c.wrappedX) << c.x;
        EXPECT_EQ(o16(worldobj::kPosY), c.wrappedY) << c.y;
        EXPECT_EQ(o16(worldobj::kPosXFraction), 0x1234u);
    }
    struct NegateCase {
        // Integer and fraction are negated as one 32-bit number: 1.5, or 0x0001.8000, becomes
        // 0xFFFE.8000. The borrow from the fraction matters, as 0xFFFF.0001 must give 0x0000.FFFF,
        // while a zero fraction leaves a plain negation of the integer.
        uint32_t fraction, integer, negatedFraction, negatedInteger;
    };
    const NegateCase negations[] = {{0x8000, 0x0001, 0x8000, 0xFFFE}, {0x0000, 0x0002, 0x0000, 0xFFFE},
                                    {0x0000, 0x0000, 0x0000, 0x0000}, {0x0001, 0xFFFF, 0xFFFF, 0x0000}};
    w.argX() = static_cast<int32_t>(recordOffset(kOpsSlot));
    for (const NegateCase& c : negations) {
        setO16(worldobj::kVelXFraction, c.fraction);
        setO16(worldobj::kVelX, c.integer);
        setO16(worldobj::kVelYFraction, c.fraction);
        setO16(worldobj::kVelY, c.integer);
        worldmove::negateObjectVelocityX(w);
        EXPECT_EQ(o16(worldobj::kVelXFraction), c.negatedFraction);
        EXPECT_EQ(o16(worldobj::kVelX), c.negatedInteger);
        worldmove::negateObjectVelocityY(w);
        EXPECT_EQ(o16(worldobj::kVelY), c.negatedInteger);
    }
}

}  // namespace
