// The three dispatch tables keyed by console routine address: every key
// does what its routine does when called directly, and something at all;
// the short routines done in the dispatchers change exactly their cells;
// keys without an effect change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/map/Work20000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldAreaMusic.h"
#include "world/WorldBankImages.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldModes.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/effects/WorldPerspectiveView.h"
#include "world/map/WorldGraphics.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectDraw.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/party/WorldCarrier.h"
#include "world/party/WorldFollower.h"
#include "world/party/WorldFormation.h"
#include "world/party/WorldPartyAddresses.h"
#include "world/party/WorldPlayerMoves.h"
#include "world/party/WorldSelector.h"
#include "world/script/WorldEventNatives.h"
#include "world/script/WorldScriptRun.h"

namespace {

using namespace worldimage;

// The behaviour table takes its key as an argument; the two native tables read theirs from the
// kNativeKey cell of the image.
enum Table { kBehaviour, kNative, kNative2 };

// One row ties a key to the call that serves as its expected result. The routine name is used only
// in failure messages, so the check rests on the direct function.
struct Routed {
    Table table;
    int key;
    const char* routine;
    std::function<void(WorldImpl&)> direct;
    // The party on foot instead of aboard the carrier (the player and its
    // followers do nothing for a party aboard).
    bool onFoot = false;
};

// The record the routines run on, and the picture source the native calls
// register.
const uint32_t kRecord = worldobj::recordOffset(5);
// The registration's offset is part of the compared outcome, so the direct calls must pass the
// same source that the dispatcher passes for these keys.
constexpr uint32_t kCharaSource = 0x19000;
// The riding byte of a party aboard the carrier; the probe flag that keeps
// the place label.
constexpr uint32_t kRidingCarrier = 2;
constexpr uint32_t kKeepPlaceLabel = 0x02;

// Every key that names a routine, with that routine called directly.
const std::vector<Routed>& routedKeys() {
    // Row order is free, since every run gets a new world. Several keys may share one routine and
    // differ only in its arguments, as the registerCharaImage rows do with 3, 2 and 13.
    static const std::vector<Routed> keys = {
        {kBehaviour, 0x0F63, "runObjectScript", [](WorldImpl& w) { worldscript::runObjectScript(w); }},
        {kBehaviour, 0x1CF5, "vramUploadTask", [](WorldImpl& w) { worldsprite::vramUploadTask(w); }},
        {kBehaviour, 0x1DD4, "paletteLoadTask", [](WorldImpl& w) { worldfx::paletteLoadTask(w); }},
        {kBehaviour, 0x1E38, "paletteFadeTask", [](WorldImpl& w) { worldfx::paletteFadeTask(w); }},
        {kBehaviour, 0x20A2, "fadeToBlackTask", [](WorldImpl& w) { worldfx::fadeToBlackTask(w); }},
        {kBehaviour, 0x2105, "fadeFromBlackTask", [](WorldImpl& w) { worldfx::fadeFromBlackTask(w); }},
        {kBehaviour, 0x2F94, "areaMusicTask", [](WorldImpl& w) { worldmusic::areaMusicTask(w); }},
        {kBehaviour, 0x309E, "playerCommandTask", [](WorldImpl& w) { worldplayer::playerCommandTask(w); }},
        {kBehaviour, 0x3404, "playerBehaviour", [](WorldImpl& w) { worldplayer::playerBehaviour(w); }, true},
        {kBehaviour, 0x3AE2, "partyFollower", [](WorldImpl& w) { worldfollow::partyFollower(w); }, true},
        {kBehaviour, 0x42DD, "carrierControl", [](WorldImpl& w) { worldcarrier::carrierControl(w); }},
        {kBehaviour, 0x495E, "parkedCarrierTask", [](WorldImpl& w) { worldcarrier::parkedCarrierTask(w); }},
        {kBehaviour, 0x49CF, "carrierLandingTask", [](WorldImpl& w) { worldcarrier::carrierLandingTask(w); }},
        {kBehaviour, 0x4CC5, "formationLeader", [](WorldImpl& w) { worldformation::formationLeader(w); }},
        {kBehaviour, 0x504B, "leaderExtraSprite", [](WorldImpl& w) { worldformation::leaderExtraSprite(w); }},
        {kBehaviour, 0x5097, "formationMember", [](WorldImpl& w) { worldformation::formationMember(w); }},
        {kBehaviour, 0x5494, "memberExtraSprite", [](WorldImpl& w) { worldformation::memberExtraSprite(w); }},
        {kBehaviour, 0x6A1C, "destinationSelectTask", [](WorldImpl& w) { worldselect::destinationSelectTask(w); }},
        {kBehaviour, 0x7097, "destinationMarkerTask", [](WorldImpl& w) { worldselect::destinationMarkerTask(w); }},
        {kBehaviour, 0x7517, "driftTask", [](WorldImpl& w) { worldfx::driftTask(w); }},
        {kBehaviour, 0x7551, "boundedDriftTask", [](WorldImpl& w) { worldfx::boundedDriftTask(w); }},
        {kBehaviour, 0x7656, "cameraPanSlowTask", [](WorldImpl& w) { worldfx::cameraPanSlowTask(w); }},
        {kBehaviour, 0x76AD, "lineScrollTask", [](WorldImpl& w) { worldfx::lineScrollTask(w); }},
        {kBehaviour, 0x7746, "cameraPanFastTask", [](WorldImpl& w) { worldfx::cameraPanFastTask(w); }},
        {kNative, 0x0F38, "moveObject", [](WorldImpl& w) { worldmove::moveObject(w, 0, 1, 3); }},
        {kNative, 0x2F0F, "playAreaMusic", [](WorldImpl& w) { worldmusic::playAreaMusic(w); }},
        {kNative, 0x48A9, "setFacingAnimation", [](WorldImpl& w) { worldnative::setFacingAnimation(w); }},
        {kNative, 0x48CD, "shiftObjectX", [](WorldImpl& w) { worldnative::shiftObjectX(w); }},
        {kNative, 0x74A1, "placeObjectRandomA", [](WorldImpl& w) { worldnative::placeObjectRandomA(w); }},
        {kNative, 0x74C9, "placeObjectRandomB", [](WorldImpl& w) { worldnative::placeObjectRandomB(w); }},
        {kNative, 0x74EC, "randomObjectVelocity", [](WorldImpl& w) { worldnative::randomObjectVelocity(w); }},
        {kNative, 0x77F5, "testObjectInView", [](WorldImpl& w) { worldnative::testObjectInView(w); }},
        {kNative, 0x7837, "startCircleWindow", [](WorldImpl& w) { worldnative::startCircleWindow(w); }},
        {kNative, 0x7865, "stepCircleWindow", [](WorldImpl& w) { worldnative::stepCircleWindow(w); }},
        {kNative, 0x78D5, "stepMirroredWindow", [](WorldImpl& w) { worldnative::stepMirroredWindow(w); }},
        {kNative, 0x791C, "accelerateObjectDown", [](WorldImpl& w) { worldnative::accelerateObjectDown(w); }},
        {kNative, 0x7934, "randomNudgeX", [](WorldImpl& w) { worldnative::randomNudgeX(w); }},
        {kNative, 0x7960, "placeObjectRandomC", [](WorldImpl& w) { worldnative::placeObjectRandomC(w); }},
        {kNative, 0x7985, "placeObjectRandomD", [](WorldImpl& w) { worldnative::placeObjectRandomD(w); }},
        {kNative, 0x79AA, "startDoubleLineScroll", [](WorldImpl& w) { worldnative::startDoubleLineScroll(w); }},
        {kNative, 0x7A03, "advanceLineScroll", [](WorldImpl& w) { worldnative::advanceLineScroll(w); }},
        {kNative, 0x7AAE, "registerCharaImage", [](WorldImpl& w) { worldgfx::registerCharaImage(w, kCharaSource, 3); }},
        {kNative, 0x7AF3, "restoreSavedPaletteBytes", [](WorldImpl& w) { worldbanks::restoreSavedPaletteBytes(w); }},
        {kNative2, 0xE028, "registerCharaImage", [](WorldImpl& w) { worldgfx::registerCharaImage(w, kCharaSource, 2); }},
        {kNative2, 0xE04D, "restoreMapPalette", [](WorldImpl& w) { worldnative::restoreMapPalette(w); }},
        {kNative2, 0xE101, "placeOnRandomRow", [](WorldImpl& w) { worldnative::placeOnRandomRow(w); }},
        {kNative2, 0xE241, "startScatterWindow", [](WorldImpl& w) { worldnative::startScatterWindow(w); }},
        {kNative2, 0xE2B5, "driftLayer3", [](WorldImpl& w) { worldnative::driftLayer3(w); }},
        {kNative2, 0xE318, "startWindow1", [](WorldImpl& w) { worldnative::startWindow1(w); }},
        {kNative2, 0xE340, "startWindow2", [](WorldImpl& w) { worldnative::startWindow2(w); }},
        {kNative2, 0xE368, "growCircleWindow1", [](WorldImpl& w) { worldnative::growCircleWindow1(w); }},
        {kNative2, 0xE391, "growCircleWindow2", [](WorldImpl& w) { worldnative::growCircleWindow2(w); }},
        {kNative2, 0xE498, "publishSpot",
         [](WorldImpl& w) {
             // The X register and the bar index are inputs of the routine that the key sets up
             // itself. The direct call has to set them by hand, and both are compared afterwards.
             w.argX() = static_cast<int32_t>(kRecord);
             w.overlay.barIndex = 0;
             worldnative::publishSpot(w);
         }},
        {kNative2, 0xE4BE, "publishSpot",
         [](WorldImpl& w) {
             w.argX() = static_cast<int32_t>(kRecord);
             // The same routine as the row above, but for the second bar; the index alone
             // separates the two keys.
             w.overlay.barIndex = 1;
             worldnative::publishSpot(w);
         }},
        {kNative2, 0xE64A, "registerCharaImage", [](WorldImpl& w) { worldgfx::registerCharaImage(w, kCharaSource, 13); }},
        {kNative2, 0xE694, "scatterAroundMark", [](WorldImpl& w) { worldnative::scatterAroundMark(w); }},
        {kNative2, 0xE6D0, "jitterRandom", [](WorldImpl& w) { worldnative::jitterRandom(w); }},
        {kNative2, 0xE77F, "applyFall", [](WorldImpl& w) { worldnative::applyFall(w); }},
        {kNative2, 0xE7FA, "buildOverviewImage", [](WorldImpl& w) { worldview::buildOverviewImage(w); }},
        {kNative2, 0xE90F, "startPerspectiveView", [](WorldImpl& w) { worldview::startPerspectiveView(w); }},
        {kNative2, 0xE9F5, "updatePerspectiveView", [](WorldImpl& w) { worldview::updatePerspectiveView(w); }},
        {kNative2, 0xEE23, "addToWord22", [](WorldImpl& w) { worldnative::addToWord22(w); }},
    };
    return keys;
}

// What a routine leaves that a caller can see: the image, the registers,
// the picture registrations, the overlay's shapes and bars, the perspective
// lines and what reached the map layer.
struct Outcome {
    // Holds copies rather than pointers, because the world that produced them is gone by the time
    // two outcomes are compared.
    std::vector<uint8_t> image;
    std::vector<int32_t> registers;
    std::vector<int32_t> world;

    // Compares the vectors by length as well as content, so one additional picture registration is
    // enough to make two outcomes differ.
    bool operator==(const Outcome&) const = default;
};

// The state every run starts from: record 5 is the current object, moving
// right and down with a fall to add, the party walks (aboard the carrier
// unless the row asks otherwise) with the place label kept, the point word and the two kept palette lists
// hold something, and the native key is in place.
void seed(worldtest::WorldTestWork& t, const Routed& r) {
    MemoryImage& m = *t.image;
    m.write16(kCurrentObject, kRecord);
    m.write16(worldobj::fieldAddress(kRecord, worldobj::kPosX), 0x0120);
    m.write16(worldobj::fieldAddress(kRecord, worldobj::kPosY), 0x0090);
    // Position and velocity are non-zero so that a routine which moves the record leaves a visible
    // change: one step right and two down.
    m.write16(worldobj::fieldAddress(kRecord, worldobj::kVelX), 0x0001);
    m.write16(worldobj::fieldAddress(kRecord, worldobj::kVelY), 0x0002);
    m.write16(worldobj::fieldAddress(kRecord, worldobj::kTileAttr), 0x0100);
    m.write16(worldobj::fieldAddress(kRecord, worldobj::kMemberIndex), 0x0001);
    m.write8(kWorldMode, kWorldModeWalk);
    // Rows for the player and the follower need 0 here. With the carrier's 2 they would do nothing
    // and fail the check that a key has an effect.
    m.write8(worldparty::kRidingByte, r.onFoot ? 0 : kRidingCarrier);
    m.write8(worldparty::kProbeFlags, kKeepPlaceLabel);
    m.write16(kPointX, 3);
    // Written for the direct and idle runs too, although only the native dispatchers read it. The
    // whole image is compared, so a key present in one run alone would make the outcomes differ.
    m.write16(kNativeKey, static_cast<uint32_t>(r.key));
    // The two lists hold different bytes, so a mix-up between them can show in the outcome.
    t.world->savedPaletteBytes = {1, 2, 3};
    t.world->altPaletteBytes = {4, 5, 6};
}

// Flattens everything into three vectors in a fixed order. A new piece of state that routines
// change must be added here, or the comparison cannot see it.
Outcome outcomeOf(worldtest::WorldTestWork& t) {
    const WorldImpl& w = *t.world;
    Outcome o;
    const uint8_t* bytes = t.image->span(0, MemoryImage::kSize);
    o.image.assign(bytes, bytes + MemoryImage::kSize);
    o.registers.assign(std::begin(w.scratch), std::end(w.scratch));
    o.registers.insert(o.registers.end(), {w.a, w.x, w.y, w.aux, w.p});
    o.world = {w.registrationCount, w.overlay.shapeOn, w.overlay.shapeKind, w.overlay.shapeX, w.overlay.shapeY,
               w.overlay.shapeSize, w.overlay.barIndex, w.perspective.perspectiveTiltLatch, t.map.cloud ? 1 : 0};
    // Only registrations below the count are read; entries past it are not part of the outcome.
    for (int i = 0; i < w.registrationCount; ++i) {
        o.world.insert(o.world.end(), {w.registrations[i].offset, w.registrations[i].type});
    }
    for (const WorldOverlayState::Bar& bar : w.overlay.bars) {
        o.world.insert(o.world.end(), {bar.x, bar.y, bar.width, bar.length, bar.mode});
    }
    for (const WorldPerspectiveState::PerspectiveLine& line : w.perspective.perspectiveLines) {
        o.world.insert(o.world.end(), std::begin(line.v), std::end(line.v));
    }
    // The map layer enters the comparison as its sprite count, palette entry 1 and the cloud flag
    // added above.
    o.world.push_back(static_cast<int32_t>(t.map.sprites.size()));
    o.world.push_back(t.map.palette[1]);
    return o;
}

// The outcome of one action on a fresh world seeded for the routed key.
Outcome run(const Routed& r, const std::function<void(WorldImpl&)>& action) {
    // A world per run keeps one routine's leftovers out of the next, so the dispatched, direct and
    // idle outcomes all begin from the same seeding.
    worldtest::WorldTestWork t;
    seed(t, r);
    action(*t.world);
    return outcomeOf(t);
}

// The key argument matters only for the behaviour table. For the native tables the caller must
// already have put it in kNativeKey, which seed does.
void dispatch(WorldImpl& w, Table table, int key) {
    if (table == kBehaviour) w.objectBehaviour(key);
    if (table == kNative) w.eventNativeCall();
    if (table == kNative2) w.eventNativeCall2();
}

// Runs each row three times: through the dispatcher, directly, and with no action at all. Equality
// with the direct run shows that the key reaches the right routine.
TEST(WorldDispatchKeys, EveryRoutedKeyDoesWhatItsRoutineDoes) {
    for (const Routed& r : routedKeys()) {
        const Outcome dispatched = run(r, [&r](WorldImpl& w) { dispatch(w, r.table, r.key); });
        const Outcome direct = run(r, r.direct);
        EXPECT_TRUE(dispatched == direct) << std::hex << r.key << " does not run " << r.routine;
        // Without this third run a key missing from the dispatcher would pass whenever its routine
        // also had no effect on the seeded state, since two unchanged worlds are equal.
        const Outcome idle = run(r, [](WorldImpl&) {});
        EXPECT_FALSE(dispatched == idle) << std::hex << r.key << " (" << r.routine << ") changed nothing";
    }
}

// Unlike run, this fixture keeps one world for a whole test, so the effects of successive calls
// add up and their order matters.
class WorldDispatchTest : public ::testing::Test {
protected:
    // Goes through the image as the native dispatcher expects, which means the call itself changes
    // the kNativeKey cell even when the key has no effect.
    void callB(int key) {
        t.image->write16(kNativeKey, static_cast<uint32_t>(key));
        w.eventNativeCall();
    }
    void callC(int key) {
        t.image->write16(kNativeKey, static_cast<uint32_t>(key));
        w.eventNativeCall2();
    }
    // Takes a copy because the span points at the live image, which later calls go on changing.
    std::vector<uint8_t> snapshot() {
        const uint8_t* bytes = t.image->span(0, MemoryImage::kSize);
        return std::vector<uint8_t>(bytes, bytes + MemoryImage::kSize);
    }

    worldtest::WorldTestWork t;
    // Bound from t, so it must stay declared after it: members are initialised in declaration
    // order.
    WorldImpl& w = *t.world;
};

TEST_F(WorldDispatchTest, EmptyAndUnknownKeysChangeNothing) {
    // Carry is set beforehand so that a dispatcher which cleared the flags for an unknown key
    // would be noticed.
    w.p = Asm::kCarry;
    const std::vector<uint8_t> before = snapshot();
    for (int key : {0x6ED9, 0x0000, 0x1234, 0xFFFF}) w.objectBehaviour(key);
    for (int key : {0x27DE, 0x68B9, 0x7BEB, 0x5555}) {
        callB(key);
        // The snapshot was taken before any key was written, so the cell has to return to 0 or the
        // test's own write would count as a change.
        t.image->write16(kNativeKey, 0);
    }
    for (int key : {0xE27E, 0xE5C5, 0xE001}) {
        callC(key);
        t.image->write16(kNativeKey, 0);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(w.p, Asm::kCarry);
}

TEST_F(WorldDispatchTest, ShortRoutinesOfTableB) {
    MemoryImage& m = *t.image;
    m.write8(kPartySpriteSlots, 1);
    m.write8(kPartySpriteSlots + 1, 2);
    m.write8(kPartySpriteSlots + 2, 3);
    // Saving has to come before the slots are emptied with 0x80; the third call can then bring
    // back 1, 2 and 3 from the saved copy.
    callB(0x77C3);  // save the party sprite characters
    callB(0x77B4);  // no character in the slots
    EXPECT_EQ(m.read8(kPartySpriteSlots + 1), 0x80u);
    callB(0x77DC);  // restore them
    EXPECT_EQ(m.read8(kPartySpriteSlots), 1u);
    EXPECT_EQ(m.read8(kPartySpriteSlots + 2), 3u);
    // Each of these two keys writes a pair of words 0xE0 apart: 0x6B56 + 0xE0 = 0x6C36, and 0x6DF6
    // + 0xE0 = 0x6ED6. The second call must replace both words of the first.
    callB(0x7A2E);
    EXPECT_EQ(m.read16(kLineScrollWords), 0x6B56u);
    EXPECT_EQ(m.read16(kLineScrollWords + 2), 0x6C36u);
    callB(0x7A3F);
    EXPECT_EQ(m.read16(kLineScrollWords), 0x6DF6u);
    EXPECT_EQ(m.read16(kLineScrollWords + 2), 0x6ED6u);
    // Starting from 0x10 shows that the higher bit survives: the result is 0x11, not 1.
    m.write8(0x100AA, 0x10);
    callB(0x7A98);
    EXPECT_EQ(m.read8(0x100AA), 0x11u);
    callB(0x7AA3);
    EXPECT_EQ(m.read8(0x1019A), 0x08u);
    // 0x7B18: bit 0x02 of 0x100F7 into the scratch byte and the zero flag.
    m.write8(0x100F7, 0x02);
    callB(0x7B18);
    EXPECT_EQ(m.read8(kScratch0), 1u);
    EXPECT_EQ(w.p & Asm::kZero, 0);
    // 0xFD has every bit set except 0x02, so a result of 0 with the zero flag raised proves that
    // the other bits are ignored.
    m.write8(0x100F7, 0xFD);
    callB(0x7B18);
    EXPECT_EQ(m.read8(kScratch0), 0u);
    EXPECT_NE(w.p & Asm::kZero, 0);
    // The scratch byte is written once for three calls, so each of them must leave it intact for
    // the next. The cells are checked after the last one.
    m.write8(kScratch0, 0x5C);
    callB(0x7B25);
    callB(0x7B9C);
    callB(0x7BA3);
    EXPECT_EQ(m.read8(0x209AE), 0x5Cu);
    EXPECT_EQ(m.read8(0x100CE), 0x5Cu);
    EXPECT_EQ(m.read8(0x100DA), 0x5Cu);
    callB(0x78AB);
    EXPECT_EQ(w.overlay.shapeOn, 1);
    EXPECT_EQ(w.overlay.shapeKind, 1);
    // A counter of 9 makes the reset visible; left at 0 it would pass even if the key never
    // touched it.
    w.overlay.silhouetteCounter = 9;
    callB(0x7BAA);
    EXPECT_EQ(w.overlay.silhouetteState, 1);
    EXPECT_EQ(w.overlay.silhouetteCounter, 0);
    EXPECT_EQ(w.overlay.silhouetteStarted, 1);
}

TEST_F(WorldDispatchTest, ShortRoutinesOfTableC) {
    MemoryImage& m = *t.image;
    // Turns the shape on with kind 0, where key 0x78AB of the other table uses kind 1.
    callC(0xE000);
    EXPECT_EQ(w.overlay.barAnimation, 1);
    EXPECT_EQ(w.overlay.shapeOn, 1);
    EXPECT_EQ(w.overlay.shapeKind, 0);
    // Only four bits of the 0xFF arrive in the scratch byte, giving 0x0F.
    m.write8(0x2FBA9, 0xFF);
    callC(0xE237);
    EXPECT_EQ(m.read8(kScratch0), 0x0Fu);
    // The value is wider than a byte on purpose: of 0x1A7 only the low byte 0xA7 is stored.
    w.directPage() = 0x1A7;
    callC(0xE2AF);
    EXPECT_EQ(m.read8(0x10062), 0xA7u);
    // Both fields start non-zero so that their return to 0 must come from the key that switches
    // the bars on.
    w.overlay.barIndex = 1;
    w.overlay.barStep = 4;
    callC(0xE470);
    EXPECT_EQ(w.overlay.barsOn, 1);
    EXPECT_EQ(w.overlay.barIndex, 0);
    EXPECT_EQ(w.overlay.barStep, 0);
    // The key takes the record from kCurrentObject, loads it into X and selects bar 1. These are
    // the inputs that the direct call in the routed table sets by hand.
    m.write16(kCurrentObject, worldobj::recordOffset(5));
    callC(0xE4BE);
    EXPECT_EQ(w.overlay.barIndex, 1);
    EXPECT_EQ(static_cast<uint32_t>(w.argX()), worldobj::recordOffset(5));
    // 0xE583 bobs the layer-2 Y byte by two, wrapping in one byte.
    m.write8(kLayer2ScrollY, 0x01);
    // The 0x77 guards the high byte. Taking two from 0x01 gives 0xFF, and a 16-bit subtraction
    // would have borrowed and left 0x76 here.
    m.write8(kLayer2ScrollY + 1, 0x77);
    m.write8(worldobj::fieldAddress(worldobj::recordOffset(5), worldobj::kTileAttr), 0x01);
    callC(0xE583);
    EXPECT_EQ(m.read8(kLayer2ScrollY), 0xFFu);
    EXPECT_EQ(m.read8(kLayer2ScrollY + 1), 0x77u);
    // With the attribute at 0 the step goes the other way: 0xFF + 2 wraps back to 0x01, again
    // without a carry into the high byte.
    m.write8(worldobj::fieldAddress(worldobj::recordOffset(5), worldobj::kTileAttr), 0x00);
    callC(0xE583);
    EXPECT_EQ(m.read8(kLayer2ScrollY), 0x01u);
    callC(0xE595);
    EXPECT_TRUE(t.map.cloud);
    EXPECT_EQ(w.overlay.barAnimation, 2);
    // The flag lives in two places that must agree: 493 is 0x1ED, so play variable 493 and image
    // byte 0x101ED change together.
    callC(0xE63D);
    EXPECT_EQ(t.work->playData.vars[493], 1);
    EXPECT_EQ(m.read8(0x101ED), 1u);
    // Replaces the 0x1A7 set earlier in this test before the key that clears the variable and its
    // image byte.
    w.directPage() = 0;
    callC(0xE644);
    EXPECT_EQ(t.work->playData.vars[493], 0);
    EXPECT_EQ(m.read8(0x101ED), 0u);
    m.write8(kScratch0, 0x33);
    callC(0xEE31);
    EXPECT_EQ(m.read8(0x100CD), 0x33u);
    // Only the lowest bit may go; starting from 0xFF shows that the seven above it are kept.
    m.write8(0x101F5, 0xFF);
    callC(0xEE38);
    EXPECT_EQ(m.read8(0x101F5), 0xFEu);
}

TEST_F(WorldDispatchTest, ShortBehavioursOfTableA) {
    MemoryImage& m = *t.image;
    // The location probe: request 0 probes (without a probe request it
    // clears the results), request 1 clears them once the event is over,
    // bit 7 is the carry, the request is kept as the last one.
    struct Probe {
        uint32_t request;
        bool cleared;
        bool carry;
    };
    // In 0x81 bit 7 becomes the carry and the remaining 1 clears the results. 0x85 also sets the
    // carry, but its remaining 5 leaves the 0x0010 in place.
    const Probe probes[] = {{0x00, true, false}, {0x81, true, true}, {0x85, false, true}};
    m.write8(0x2FB43, 1);  // the event is over
    for (const Probe& probe : probes) {
        // Refilled for every request, since an earlier one may have cleared it to 0xFFFF and would
        // hide what this one does.
        m.write16(0x2FB32, 0x0010);
        m.write8(kProbeRequest, probe.request);
        w.objectBehaviour(0x3264);
        EXPECT_EQ(m.read8(kProbeLast), probe.request);
        EXPECT_EQ(m.read16(0x2FB32), probe.cleared ? 0xFFFFu : 0x0010u) << probe.request;
        EXPECT_EQ(w.carry(), probe.carry) << probe.request;
    }
    w.weatherVisible = 0;
    w.objectBehaviour(0x75A6);
    EXPECT_EQ(w.weatherVisible, 1);
    // The slow layer scroll moves layer 1 one pixel right on every fourth
    // call only.
    m.write16(kCurrentObject, worldobj::recordOffset(7));
    // Eight calls should scroll twice, at calls 4 and 8. The final count is needed because the
    // checks inside the loop would also pass if nothing ever moved.
    int scrolls = 0;
    for (int call = 1; call <= 8; ++call) {
        const uint32_t before = m.read16(kLayer1ScrollX);
        // Set before each call so that a clear carry afterwards is the routine's doing, on the
        // calls that scroll and on those that do not.
        w.p = Asm::kCarry;
        w.objectBehaviour(0x779D);
        EXPECT_FALSE(w.carry());
        if (m.read16(kLayer1ScrollX) != before) {
            ++scrolls;
            EXPECT_EQ(call % 4, 0) << call;
            EXPECT_EQ(m.read16(kLayer1ScrollX), before + 1);
        }
    }
    EXPECT_EQ(scrolls, 2);
}

TEST_F(WorldDispatchTest, TileQuerySetsTheLookupPointersAndPoint) {
    // A non-zero A beforehand keeps a leftover register value from passing as the expected result
    // of 0.
    w.argA() = 7;
    // The column is cut to a byte and then halved: 0x1FF becomes 0xFF, then 0x7F. Without the cut,
    // halving would give 0xFF. Row 0x83 fits a byte and halves to 0x41.
    EXPECT_EQ(w.tileAttributeAt(0x1FF, 0x83), 0);
    EXPECT_EQ(t.image->read24(kLayoutPointer), 0x023800u);
    EXPECT_EQ(t.image->read24(kAttributePointer), 0x025000u);
    // The point goes in as a byte each; the lookup leaves the chip there.
    EXPECT_EQ(t.image->read8(kScratch0), 0x7Fu);
    EXPECT_EQ(t.image->read8(kScratch1), 0x41u);
}

}  // namespace
