// The player object on foot and at its vehicles: set-up, the buttons in
// their order, walking one grid step at a time in eight directions on an
// 8 x 8-tile attribute map with walls (straight and diagonal blocking), the
// event-tile bits, the idle animation after 240 still steps, the trail,
// event control, and the walk up to a vehicle and off it again.
#include <gtest/gtest.h>

#include <string>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/ui/MenuFixture.h"
#include "tests/world/WorldTestWork.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldModes.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/party/WorldPlayerAddresses.h"
#include "world/party/WorldPlayerMoves.h"
#include "world/script/WorldScriptAddresses.h"

namespace {

using namespace worldobj;
using namespace worldimage;

constexpr uint32_t kPtPlayer = 0xB30;  // record 0
// The attribute map: 8 x 8 tiles from tile (16, 16); '#' blocks (bit 0),
// 'E' is an event tile (bit 2).
constexpr int kPtOrigin = 16;
const char* const kPtMap[8] = {
    "########",
    "#......#",
    "#......#",
    "#...#..#",
    "#......#",
    "#.EE...#",
    "#......#",
    "########",
};
// The layout holds one chip number per 2 x 2 tiles, 96 chips to a row. A chip has two attribute
// bytes, one for each of its tile rows, with the left tile in the high nibble and the right tile
// in the low one.
constexpr uint32_t kPtLayout = 0x23800;
constexpr uint32_t kPtAttributes = 0x25000;
constexpr uint32_t kPtLayoutRow = 96;
// Animation n starts at bank 3 offset 0x1000 + 16 n, which holds an end
// command; the walk and stand tables give numbers 0x10.. and 0x20...
constexpr uint32_t kPtAnimationBase = 0x1000;
constexpr uint32_t kPtAnimationEnd = 7;
constexpr uint32_t kPtWalkFirst = 0x10;
constexpr uint32_t kPtStandFirst = 0x20;
constexpr uint32_t kPtIdleAnimation = 0xA2;

// Pixel position of the grid point (a, b) of the map: its upper footprint
// is tiles (a - 1, b - 1) and (a, b - 1).
constexpr uint32_t px(int a) { return 8u * static_cast<uint32_t>(kPtOrigin + a); }

// Drives playerBehaviour directly on record 0, one call per step, with the pad, the work memory
// and the world under the test's control. Tests write the state they need into memory and read the
// results from the same fields. The reference w is bound to t.world, so t has to stay declared
// before it.
class WorldPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        activeVirtualController = &pad;
        t.image->write16(kCurrentObject, kPtPlayer);
        t.image->write16(fieldAddress(kPtPlayer, kRoutine), 0x3404);
        t.image->write8(kWorldMode, kWorldModeWalk);
        t.image->write16(worldstart::kActiveEntrance, 0xFFFF);
        // Animations lie 16 bytes apart, so a pointer tells which one is running: number 0x10
        // starts at 0x1100 and 0xA2 at 0x1A20. animation() turns the pointer back into the number,
        // also when it stands a few bytes past the start.
        for (uint32_t n = 0; n < 256; ++n) {
            t.image->write16(worldscript::kAnimationTable + 2 * n, kPtAnimationBase + 16 * n);
            t.image->write8(0x30000 + kPtAnimationBase + 16 * n, kPtAnimationEnd);
        }
        for (uint32_t i = 0; i < 8; ++i) t.image->write8(worldplayer::kWalkAnimations + i, kPtWalkFirst + i);
        for (uint32_t i = 0; i < 4; ++i) t.image->write8(worldplayer::kStandAnimations + i, kPtStandFirst + i);
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                // The 64 tiles become 16 chips numbered 1 to 16. The single wall tile in row 3,
                // column 4 belongs to chip 1 + 4 + 2 = 7, placed at chip column 10, row 9. Its row
                // is odd and its column even, so it sets the high nibble of that chip's second
                // byte.
                const uint32_t chip = 1 + static_cast<uint32_t>(r / 2 * 4 + c / 2);
                const uint32_t col = static_cast<uint32_t>(kPtOrigin + c) / 2;
                const uint32_t row = static_cast<uint32_t>(kPtOrigin + r) / 2;
                t.image->write8(kPtLayout + row * kPtLayoutRow + col, chip);
                const uint32_t attr = kPtMap[r][c] == '#' ? 0x1 : kPtMap[r][c] == 'E' ? 0x4 : 0;
                const uint32_t at = kPtAttributes + chip * 2 + static_cast<uint32_t>(r & 1);
                const uint32_t old = t.image->read8(at);
                // Four tiles share a chip and two share a byte, so the neighbour's nibble has to
                // be kept. Writing the whole byte would erase the wall or event bit set by the
                // tile to the left.
                t.image->write8(at, (c & 1) != 0 ? (old & 0xF0) | attr : (old & 0x0F) | (attr << 4));
            }
        }
    }
    void TearDown() override { activeVirtualController = nullptr; }

    // Places the player to be set up at grid point (a, b) facing down.
    void startAt(int a, int b, uint32_t facing = 1) {
        // State 0 makes the next step run the set-up, which reads the pixel position and the entry
        // facing. In walking mode that same step also reads the pad, so a test begins with one
        // still step already counted.
        t.image->write16(kPlayerPixelX, px(a));
        t.image->write16(kPlayerPixelY, px(b));
        t.image->write8(worldstart::kEntryFacing, facing);
        t.image->write8(fieldAddress(kPtPlayer, kState), 0);
        step(0);
    }
    void step(uint32_t held, uint32_t pressed = 0) {
        pad.held = held;
        pad.pressed = pressed;
        // Carry is set beforehand so that the check after the call shows the routine cleared it,
        // not that it happened to be clear.
        w.setCarry(true);
        worldplayer::playerBehaviour(w);
        EXPECT_FALSE(w.carry());
    }
    void steps(int n, uint32_t held) {
        for (int i = 0; i < n; ++i) step(held);
    }
    uint32_t field8(uint32_t f) const { return t.image->read8(fieldAddress(kPtPlayer, f)); }
    uint32_t field16(uint32_t f) const { return t.image->read16(fieldAddress(kPtPlayer, f)); }
    uint32_t animation() const { return (field16(kAnimPointer) - kPtAnimationBase) / 16; }
    std::string at() const { return std::to_string(field16(kPosX)) + "," + std::to_string(field16(kPosY)); }
    static std::string at(int a, int b) { return std::to_string(px(a)) + "," + std::to_string(px(b)); }

    menutest::FakePad pad;
    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

// Junk is put into the velocity, the sprite word and the trail index first, so that their clearing
// can be seen. Facing 6 keeps its low two bits and becomes 2, which selects stand animation 0x22.
// Grid point (2, 3) is pixel (144, 152), giving entry column 18 and row 19.
TEST_F(WorldPlayerTest, SetUpTakesThePixelPositionAndStands) {
    t.image->write16(kPlayerPixelX, px(2));
    t.image->write16(kPlayerPixelY, px(3));
    t.image->write8(worldstart::kEntryFacing, 0x06);  // only the low two bits count
    t.image->write16(fieldAddress(kPtPlayer, kVelX), 5);
    t.image->write16(fieldAddress(kPtPlayer, kSpriteWord), 0x1234);
    t.image->write8(worldplayer::kTrailIndex, 12);
    step(0);
    EXPECT_EQ(field8(kState), 1u);
    EXPECT_EQ(at(), at(2, 3));
    EXPECT_EQ(field16(kVelX), 0u);
    EXPECT_EQ(field16(kSpriteWord), 0u);
    EXPECT_EQ(field8(kSpriteAttr), 0xA8u);
    EXPECT_EQ(field8(kFacing), 2u);
    EXPECT_EQ(t.image->read8(worldstart::kEntryColumn), px(2) / 8);
    EXPECT_EQ(t.image->read8(worldstart::kEntryRow), px(3) / 8);
    EXPECT_EQ(t.image->read8(worldplayer::kTrailIndex), 0u);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(t.image->read16(worldplayer::kTrailY + 2 * i), px(3));
    EXPECT_EQ(animation(), kPtStandFirst + 2);
    EXPECT_EQ(t.image->read8(worldplayer::kIdleCounter), 1u);  // the input step idled
    // The map whose figures stand above its foreground.
    t.image->write16(kMapNumber, 501);
    startAt(2, 3);
    EXPECT_EQ(field8(kSpriteAttr), 0xB8u);
}

// The low bits of the facing are 0 up, 1 down, 2 left and 3 right, and 0x80 is added while
// walking, so a step right gives 0x83. The first call already moves one pixel, from 144 to 145,
// and seven more reach 152. Only then do the state return to 1 and the trail take the point.
TEST_F(WorldPlayerTest, WalksOneGridStepAtAPixelAStepAndTheLayersFollow) {
    startAt(2, 3);
    step(PadButton::kRight);
    EXPECT_EQ(field8(kState), 2u);
    EXPECT_EQ(field8(kFacing), 0x83u);
    EXPECT_EQ(animation(), kPtWalkFirst + 6);
    EXPECT_EQ(field16(kTargetX), px(3));
    EXPECT_EQ(field16(kPosX), px(2) + 1);
    // The step goes on to the grid point whatever the pad does.
    steps(7, 0);
    EXPECT_EQ(at(), at(3, 3));
    EXPECT_EQ(field8(kState), 1u);
    EXPECT_EQ(t.image->read16(kPlayerPixelX), px(3));
    EXPECT_EQ(t.image->read8(worldstart::kEntryColumn), px(3) / 8);
    EXPECT_EQ(t.image->read16(kLayer1ScrollX), 8u);
    EXPECT_EQ(t.image->read16(kLayer2ScrollX), 8u);
    EXPECT_EQ(t.image->read16(worldplayer::kLastStepX), 1u);
    // The trail got the grid point.
    EXPECT_EQ(t.image->read8(worldplayer::kTrailIndex), 2u);
    EXPECT_EQ(t.image->read16(worldplayer::kTrailX), px(3));
    // Walking on in the same direction keeps the facing and its animation.
    t.image->write16(fieldAddress(kPtPlayer, kAnimPointer), kPtAnimationBase + 16 * 0x55);
    step(PadButton::kRight);
    EXPECT_EQ(animation(), 0x55u);
    steps(7, PadButton::kRight);
    step(PadButton::kUp);
    steps(7, 0);
    EXPECT_EQ(at(), at(4, 2));
    // One step up scrolls by -8, which is stored in 10 bits as 0x3F8.
    EXPECT_EQ(t.image->read16(kLayer1ScrollY), 0xFFF8u & 0x3FF);
}

// A blocked diagonal is tried again along each axis alone. From (2, 4) up and left the target (1,
// 3) touches wall column 0, and so does X alone, but Y alone is free and the player goes to (2,
// 3). From (3, 3) down and right just the tile in row 3, column 4 blocks, so both axes are free
// and the facing decides: 0x83 keeps X, 0x03 keeps Y.
TEST_F(WorldPlayerTest, WallsStopStraightAndDiagonalSteps) {
    struct Case {
        const char* what;
        int a, b;
        uint32_t facing;  // before the step
        uint32_t held;
        std::string end;
        bool stopped;
    };
    const uint32_t up = PadButton::kUp, down = PadButton::kDown, left = PadButton::kLeft, right = PadButton::kRight;
    const Case cases[] = {
        {"straight into the wall", 2, 2, 0x80, up, at(2, 2), true},
        {"straight along the wall", 2, 2, 0x80, right, at(3, 2), false},
        {"diagonal into a corner", 2, 2, 0x80, up | left, at(2, 2), true},
        {"wall blocks only X: straight up", 2, 4, 0x01, up | left, at(2, 3), false},
        {"wall blocks only Y: straight right", 3, 2, 0x01, up | right, at(4, 2), false},
        {"only the corner blocked, walking right: Y dropped", 3, 3, 0x83, down | right, at(4, 3), false},
        {"only the corner blocked, standing: X dropped", 3, 3, 0x03, down | right, at(3, 4), false},
        {"free diagonal", 3, 5, 0x01, up | left, at(2, 4), false},
    };
    for (const Case& c : cases) {
        startAt(c.a, c.b);
        // Written after startAt, because the set-up takes the facing from the entry facing and
        // would overwrite it.
        t.image->write8(fieldAddress(kPtPlayer, kFacing), c.facing);
        step(c.held);
        if (c.stopped) {
            EXPECT_EQ(field8(kState), 1u) << c.what;
            EXPECT_EQ(field8(kFacing) & 0x80, 0u) << c.what;
            EXPECT_EQ(field16(kVelX) | field16(kVelY) | field16(kVelXFraction) | field16(kVelYFraction), 0u) << c.what;
            // Masked to the table's high digit: the check is that some stand animation runs,
            // whichever direction it faces.
            EXPECT_EQ(animation() & 0xF0, kPtStandFirst) << c.what;
        }
        steps(7, 0);
        EXPECT_EQ(at(), c.end) << c.what;
        EXPECT_EQ(field8(kState), 1u) << c.what;
    }
}

// Each case pits a button against a held direction or a second button, so the mode that results
// shows which was read first. Decide without an entrance falls through to the direction, whereas Y
// and R win over it. A step that opens something still counts as a still one: the idle counter
// goes from 1 to 2, and it returns to 0 when the player walks.
TEST_F(WorldPlayerTest, ButtonsAreReadInTheirOrder) {
    struct Case {
        const char* what;
        uint32_t pressed, held, menu, entrance;
        int mode;
        bool walks;
    };
    const uint32_t right = PadButton::kRight;
    const Case cases[] = {
        {"decide at an entrance", PadButton::kDecide, right, 0, 0x0010, kWorldModeEntrance, false},
        {"decide with no entrance walks", PadButton::kDecide, right, 0, 0xFFFF, kWorldModeWalk, true},
        {"Y opens the menu over a direction", PadButton::kY, right, 0, 0xFFFF, kWorldModeMenu, false},
        {"the menu button of the world menu", 0, right, PadButton::kY, 0xFFFF, kWorldModeMenu, false},
        {"R opens the minimap", PadButton::kR, right, 0, 0xFFFF, kWorldModeMinimap, false},
        {"decide comes before L", PadButton::kL | PadButton::kDecide, 0, 0, 0x0010, kWorldModeEntrance, false},
        {"Y comes before L", PadButton::kL | PadButton::kY, 0, 0, 0x0010, kWorldModeMenu, false},
        {"X alone is still", PadButton::kX, 0, 0, 0xFFFF, kWorldModeWalk, false},
        {"a direction only pressed walks", right, 0, 0, 0xFFFF, kWorldModeWalk, true},
    };
    for (const Case& c : cases) {
        // Put back before startAt, since the case before may have left another mode, and outside
        // walking the idle counter would not start at 1.
        t.image->write8(kWorldMode, kWorldModeWalk);
        startAt(2, 3);
        t.image->write16(worldstart::kActiveEntrance, c.entrance);
        w.menuButtons = static_cast<int32_t>(c.menu);
        const uint32_t idle = t.image->read8(worldplayer::kIdleCounter);
        step(c.held, c.pressed);
        w.menuButtons = 0;
        EXPECT_EQ(t.image->read8(kWorldMode), static_cast<uint32_t>(c.mode)) << c.what;
        EXPECT_EQ(field8(kState), c.walks ? 2u : 1u) << c.what;
        EXPECT_EQ(t.image->read8(worldplayer::kIdleCounter), c.walks ? 0u : idle + 1) << c.what;
    }
}

TEST_F(WorldPlayerTest, TheIdleAnimationStartsOnceAfter240StillSteps) {
    startAt(2, 3);  // the first still step
    // startAt counted 1 and these make it 239. The next step is the 240th: it starts the animation
    // and parks the counter at 0xFE, a value that later still steps leave alone.
    steps(238, 0);
    EXPECT_EQ(t.image->read8(worldplayer::kIdleCounter), 239u);
    EXPECT_EQ(animation(), kPtStandFirst + 1);
    step(0);
    EXPECT_EQ(t.image->read8(worldplayer::kIdleCounter), 0xFEu);
    EXPECT_EQ(animation(), kPtIdleAnimation);
    // Held there: no animation is started again.
    steps(30, 0);
    EXPECT_EQ(t.image->read8(worldplayer::kIdleCounter), 0xFEu);
    EXPECT_EQ(animation(), kPtIdleAnimation);
    // Walking resets the count.
    step(PadButton::kRight);
    EXPECT_EQ(t.image->read8(worldplayer::kIdleCounter), 0u);
    steps(7, 0);
    step(0);
    EXPECT_EQ(t.image->read8(worldplayer::kIdleCounter), 1u);
}

// The set-up still runs in the loaded mode, so the state reaches 1, but the held direction is
// ignored. In the menu mode the player is also put into the stand animation and the idle count is
// dropped from 40 to 0, so time spent there does not count towards the idle animation.
TEST_F(WorldPlayerTest, WorldModesOtherThanWalkingHoldThePlayer) {
    t.image->write8(kWorldMode, kWorldModeLoaded);
    startAt(2, 3);
    EXPECT_EQ(field8(kState), 1u);
    step(PadButton::kRight);
    EXPECT_EQ(at(), at(2, 3));
    EXPECT_EQ(t.image->read8(worldplayer::kIdleCounter), 0u);
    t.image->write8(kWorldMode, kWorldModeMenu);
    t.image->write8(worldplayer::kIdleCounter, 40);
    // The stand animation takes its character number from this byte. A wrong number is left in it
    // to show that the player's code loads the party member's own, 0, before the call.
    t.image->write8(kScratch0, 0x33);
    step(PadButton::kRight);
    EXPECT_EQ(at(), at(2, 3));
    EXPECT_EQ(t.image->read8(worldplayer::kIdleCounter), 0u);
    EXPECT_EQ(animation(), kPtStandFirst + 1);
    // The stand animation is the first party member's.
    EXPECT_EQ(t.image->read8(kScratch0), 0u);
}

// Event tiles lie in row 5, columns 2 and 3. Stepping down to (3, 6) puts the upper footprint on
// both, which sets the bits without a probe. Stepping left to (3, 5) leaves the footprint on plain
// tiles in row 4, but the probe one grid step lower, at pixel (152, 176), finds them and is left
// pending.
TEST_F(WorldPlayerTest, EventTileBitsAfterEachGridStep) {
    const uint32_t check = worldstart::kEntranceCheck;
    // Onto the event tiles.
    startAt(3, 5);
    step(PadButton::kDown);
    steps(7, 0);
    EXPECT_EQ(t.image->read8(check), 3u);
    EXPECT_EQ(w.probePending, 0u);
    // Next to them: the probe below finds them.
    t.image->write8(check, 0);
    startAt(4, 5);
    step(PadButton::kLeft);
    steps(7, 0);
    EXPECT_EQ(t.image->read8(check), 3u);
    EXPECT_EQ(w.probePending, 1u);
    EXPECT_EQ(w.probeX, static_cast<int32_t>(px(3)));
    EXPECT_EQ(w.probeY, static_cast<int32_t>(px(6)));
    // Away from them: bit 1 goes, bit 0 stays for the entrance check.
    startAt(5, 2);
    step(PadButton::kRight);
    steps(7, 0);
    EXPECT_EQ(t.image->read8(check), 1u);
    EXPECT_EQ(w.probePending, 0u);
}

// Pixel 480 is tile column 60, so after the step down to y 248 the footprint covers tiles 59 and
// 60 of row 30. These are event tiles in both cases, yet the result follows the row below, probed
// at y 256. Without event tiles there, the check byte drops from 2 to 0 although the player stands
// on some.
TEST_F(WorldPlayerTest, WorldZeroLooksOneTileLowerAtItsDeepEventPoint) {
    // Tiles (59, 30) and (60, 30) are event tiles (chip 30, 15 of the layout
    // as chip 40, its even row); the tiles below them (row 31, the odd row)
    // are event tiles in the first case only.
    const uint32_t check = worldstart::kEntranceCheck;
    t.image->write8(kPtLayout + 15 * kPtLayoutRow + 29, 40);
    t.image->write8(kPtLayout + 15 * kPtLayoutRow + 30, 41);
    for (const bool lower : {true, false}) {
        t.image->write8(kPtAttributes + 2 * 40, 0x04);  // (59, 30): the odd column, low nibble
        t.image->write8(kPtAttributes + 2 * 41, 0x40);  // (60, 30)
        t.image->write8(kPtAttributes + 2 * 40 + 1, lower ? 0x04 : 0);
        t.image->write8(kPtAttributes + 2 * 41 + 1, lower ? 0x40 : 0);
        // Bit 1 is set beforehand, so the second case shows it being cleared rather than never
        // set.
        t.image->write8(check, 2);
        w.probePending = 0;
        t.image->write16(kPlayerPixelX, 480);
        t.image->write16(kPlayerPixelY, 240);
        t.image->write8(fieldAddress(kPtPlayer, kState), 0);
        step(0);
        step(PadButton::kDown);
        steps(7, 0);
        EXPECT_EQ(field16(kPosY), 248u);
        EXPECT_EQ(w.probeX, 480);
        EXPECT_EQ(w.probeY, 256);
        EXPECT_EQ(w.probePending, lower ? 1u : 0u);
        EXPECT_EQ(t.image->read8(check), lower ? 3u : 0u);
    }
}

TEST_F(WorldPlayerTest, EventControlRunsTheScriptTheEventHandsOver) {
    // Under event control (selector 1) the set-up never runs: the player
    // waits for a script word, runs it, and is done.
    t.image->write8(kProbeRequest, 1);
    // Set equal to the selector so that the step sees no change of control. The position goes
    // straight into the object's fields, because no set-up will copy it there.
    t.image->write8(worldplayer::kLastControl, 1);
    t.image->write16(fieldAddress(kPtPlayer, kPosX), px(4));
    t.image->write16(fieldAddress(kPtPlayer, kPosY), px(4));
    const uint8_t script[] = {11, 0x30, 56, 2, 82};  // o[0x30] + 1, wait 2, end
    t.image->writeBytes(0x10500, script, sizeof script);
    steps(3, 0);
    EXPECT_EQ(field8(kState), 0u);
    // The word 0x0500 is an offset in bank 1, where the script was written at 0x10500. The state
    // counts the progress: 0 waits for a word, 1 runs the script, 2 is done.
    t.image->write16(worldstart::kEventControlWords, 0x0500);
    step(0);
    EXPECT_EQ(field8(kState), 1u);
    EXPECT_EQ(field8(0x30), 1u);
    EXPECT_EQ(field8(kScriptBank), 1u);
    steps(4, 0);
    EXPECT_EQ(field8(kState), 2u);
    EXPECT_EQ(t.image->read16(kPlayerPixelX), px(4));
    // Further steps must not run the script a second time: the byte at 0x30 would then be 2.
    steps(4, 0);
    EXPECT_EQ(field8(kState), 2u);
    EXPECT_EQ(field8(0x30), 1u);
    // Back to normal control: set up again where the script left it.
    t.image->write8(kProbeRequest, 0);
    step(0);
    t.image->write8(worldplayer::kLastControl, 0);
    EXPECT_EQ(field8(kState), 1u);
    EXPECT_EQ(at(), at(4, 4));
}

// Starting at (190, 200) with the vehicle at (200, 180), the player needs 20 steps up and then 10
// to the right. The turn happens in the step that reaches the row, so x is still 190 when the
// velocity becomes 1. Arrival sets state 3 and adds the leader to the vehicle's count, once.
TEST_F(WorldPlayerTest, WalksUpToTheVehicleRowFirstThenAlongIt) {
    startAt(2, 3);
    t.image->write8(kRidingState, 4);
    // The last mode is kept equal to the riding state, here and in the later changes, so that the
    // step does not take it for a change of mode and set the player up again.
    t.image->write8(worldplayer::kLastTransportMode, 4);
    t.image->write8(worldplayer::kVehicleChoice, 2);
    t.image->write16(kVehiclePixelX, 200);
    t.image->write16(kVehiclePixelY, 180);
    t.image->write16(fieldAddress(kPtPlayer, kPosX), 190);
    t.image->write16(fieldAddress(kPtPlayer, kPosY), 200);
    t.image->write8(fieldAddress(kPtPlayer, kState), 0);
    step(0);
    EXPECT_EQ(field8(kFacing), 0x80u);
    EXPECT_EQ(field16(kVelY), 0xFFFFu);
    EXPECT_EQ(field16(kPosY), 199u);
    EXPECT_EQ(t.image->read16(kPlayerPixelY), 199u);
    steps(19, 0);
    EXPECT_EQ(field16(kPosY), 180u);
    EXPECT_EQ(field8(kState), 2u);
    EXPECT_EQ(field8(kFacing), 0x83u);
    EXPECT_EQ(field16(kVelX), 1u);
    steps(9, 0);
    EXPECT_EQ(field8(kState), 2u);
    step(0);
    EXPECT_EQ(field16(kPosX), 200u);
    EXPECT_EQ(field8(kState), 3u);
    EXPECT_EQ(t.image->read8(kCarrierFlags), 1u);
    // Aboard: nothing moves any more.
    steps(5, PadButton::kLeft);
    EXPECT_EQ(field16(kPosX), 200u);
    EXPECT_EQ(t.image->read8(kCarrierFlags), 1u);
    // Riding vehicle A: the player's pixel position is the vehicle's.
    t.image->write8(kRidingState, 2);
    t.image->write8(worldplayer::kLastTransportMode, 2);
    t.image->write16(kVehiclePixelX, 640);
    step(0);
    EXPECT_EQ(t.image->read16(kPlayerPixelX), 640u);
}

// The player takes the position of the vehicle chosen by 3, and the count in its status falls from
// 2 to 1. The entry fields are written as well, so the later set-up starts from the same place:
// 300 / 8 gives column 37, rounded down, and 400 / 8 row 50.
TEST_F(WorldPlayerTest, SteppingOffTheVehicleSetsThePlayerUpBesideIt) {
    startAt(2, 3);
    t.image->write8(kRidingState, 5);
    t.image->write8(worldplayer::kLastTransportMode, 5);
    t.image->write8(worldplayer::kVehicleChoice, 3);
    t.image->write16(worldplayer::kVehicleCX, 300);
    t.image->write16(worldplayer::kVehicleCY, 400);
    t.image->write8(worldplayer::kVehicleCStatus, 2);
    t.image->write8(fieldAddress(kPtPlayer, kStepParity), 1);
    t.image->write8(fieldAddress(kPtPlayer, kState), 3);
    step(0);
    EXPECT_EQ(field8(kState), 0u);
    EXPECT_EQ(field16(kPosX), 300u);
    EXPECT_EQ(t.image->read16(kPlayerPixelY), 400u);
    EXPECT_EQ(t.image->read8(worldplayer::kVehicleCStatus), 1u);
    EXPECT_EQ(field8(kStepParity), 0u);
    EXPECT_EQ(t.image->read8(worldstart::kEntryFacing), 1u);
    EXPECT_EQ(t.image->read8(worldstart::kEntryColumn), 37u);
    EXPECT_EQ(t.image->read8(worldstart::kEntryRow), 50u);
    // The riding state stays 5 until every member is off: the leader is
    // counted off once.
    steps(3, 0);
    EXPECT_EQ(t.image->read8(worldplayer::kVehicleCStatus), 1u);
    EXPECT_EQ(field16(kPosX), 300u);
    // Back on foot (the mode changed): set up there, facing down.
    t.image->write8(kRidingState, 0);
    step(0);
    EXPECT_EQ(field8(kFacing), 1u);
    EXPECT_EQ(field16(kPosY), 400u);
    // The next leaving counts the leader off again, never below 0.
    for (uint32_t count : {1u, 0u}) {
        t.image->write8(kRidingState, 5);
        step(0);
        EXPECT_EQ(t.image->read8(worldplayer::kVehicleCStatus), 0u) << "from " << count;
        t.image->write8(kRidingState, 3);
        step(0);
    }
}

TEST_F(WorldPlayerTest, NoPartyNoPlayer) {
    startAt(2, 3);
    // Written after startAt, so the player is already set up. The set high bit marks the first
    // slot as empty, and the held direction then moves nothing.
    t.image->write8(kPartySpriteSlots, 0x80);
    step(PadButton::kRight);
    EXPECT_EQ(field8(kState), 1u);
    EXPECT_EQ(at(), at(2, 3));
}

// A walk animation is entry 2 * direction + parity: facing 0x83 with parity 1 gives 6 + 1 = 7, and
// facing 2 with parity 3 gives 4 + 1 = 5. A stand animation is the entry for the direction alone.
// The tables have no entries for character 6: 12 is added to the number read from them.
TEST_F(WorldPlayerTest, WalkAndStandAnimationsByFacingParityAndCharacter) {
    struct Case {
        uint32_t character, facing, parity;
        uint32_t walk, stand;
    };
    const Case cases[] = {
        {0, 0x83, 1, kPtWalkFirst + 7, kPtStandFirst + 3},
        {0, 0x80, 0, kPtWalkFirst + 0, kPtStandFirst + 0},
        {6, 0x83, 1, kPtWalkFirst + 7 + 12, kPtStandFirst + 3 + 12},  // character 6's own figures
        {3, 0x02, 3, kPtWalkFirst + 5, kPtStandFirst + 2},            // only bit 0 of the parity
    };
    for (const Case& c : cases) {
        t.image->write8(fieldAddress(kPtPlayer, kFacing), c.facing);
        t.image->write8(fieldAddress(kPtPlayer, kStepParity), c.parity);
        t.image->write8(kScratch0, c.character);
        worldplayer::startWalkAnimation(w);
        EXPECT_EQ(animation(), c.walk) << c.character << " " << c.facing;
        // This byte keeps the number as read from the table, before the 12 for character 6 is
        // added.
        EXPECT_EQ(t.image->read8(kScratch1), c.walk - (c.character == 6 ? 12 : 0));
        t.image->write8(kScratch0, c.character);
        worldplayer::startStandAnimation(w);
        EXPECT_EQ(animation(), c.stand) << c.character << " " << c.facing;
    }
}

TEST_F(WorldPlayerTest, TrailKeepsSixteenPointsInARing) {
    t.image->write16(kPlayerPixelX, 77);
    t.image->write16(kPlayerPixelY, 88);
    worldplayer::resetTrail(w);
    for (uint32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(t.image->read16(worldplayer::kTrailX + 2 * i), 77u);
        EXPECT_EQ(t.image->read16(worldplayer::kTrailY + 2 * i), 88u);
    }
    // The index is a byte offset that advances by 2, so 30 is the last of the sixteen words and
    // the next value wraps to 0.
    t.image->write8(worldplayer::kTrailIndex, 30);
    t.image->write16(fieldAddress(0xBB0, kPosX), 5);
    t.image->write16(fieldAddress(0xBB0, kPosY), 6);
    // The point comes from the record named in argX, here a different one from the player's, so a
    // routine that read the player's position would fail.
    w.argX() = 0xBB0;
    worldplayer::pushTrail(w);
    EXPECT_EQ(t.image->read16(worldplayer::kTrailX + 30), 5u);
    EXPECT_EQ(t.image->read16(worldplayer::kTrailY + 30), 6u);
    EXPECT_EQ(t.image->read8(worldplayer::kTrailIndex), 0u);
    EXPECT_EQ(t.image->read16(0x2FB9B), 0u);  // nothing past the Y words
}

// The world is 1536 x 1024 pixels. One step back from 0 gives -8, which wraps to 1528 and 1016,
// and one step on from there returns to 0. A velocity of 0 leaves its coordinate as it is. The
// target is computed first and wrapped by a second call, so both are needed.
TEST_F(WorldPlayerTest, GridTargetAndFootprintWrapAtTheWorldEdges) {
    struct Case {
        uint32_t x, y, vx, vy;
        uint32_t tx, ty;
    };
    const Case cases[] = {
        {0, 0, 0xFFFF, 0xFFFF, 1528, 1016}, {1528, 1016, 1, 1, 0, 0}, {100, 100, 0, 1, 100, 108}, {100, 100, 0, 0, 100, 100},
    };
    for (const Case& c : cases) {
        t.image->write16(fieldAddress(kPtPlayer, kPosX), c.x);
        t.image->write16(fieldAddress(kPtPlayer, kPosY), c.y);
        t.image->write16(fieldAddress(kPtPlayer, kVelX), c.vx);
        t.image->write16(fieldAddress(kPtPlayer, kVelY), c.vy);
        worldplayer::setNextGridTarget(w);
        worldmove::wrapGridTarget(w);
        EXPECT_EQ(field16(kTargetX), c.tx) << c.x;
        EXPECT_EQ(field16(kTargetY), c.ty) << c.y;
    }
    // At the top-left corner the footprint reads column 191 and row 127.
    t.image->write8(kPtAttributes + 2 * 9 + 1, 0x04);  // chip 9, odd row, odd column: the low nibble
    // Column 191 and row 127 fall in the last chip of the layout, column 95 of row 63. Both are
    // odd, so the tile is the low nibble of the chip's second byte.
    t.image->write8(kPtLayout + 63 * kPtLayoutRow + 95, 9);
    t.image->write16(kPointX, 0);
    t.image->write16(kPointY, 0);
    worldplayer::readFootprintAttributes(w);
    EXPECT_EQ(field8(kTileAttr), 4u);
    EXPECT_EQ(field8(kFootprintLowerRight), 0u);
}

}  // namespace
