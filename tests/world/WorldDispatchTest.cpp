// The three dispatch tables keyed by console routine address: every key
// reaches its routine, the short routines done in the dispatchers change
// exactly their cells, and keys without an effect change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/objects/WorldObject.h"

namespace {

using namespace worldimage;

struct Routed {
    int key;
    const char* routine;
};

// Keys whose routines are built with their behaviours.
const Routed kTableA[] = {
    {0x2F94, "areaMusicTask"},       {0x309E, "playerCommandTask"},   {0x3AE2, "partyFollower"},       {0x42DD, "carrierControl"},      {0x495E, "parkedCarrierTask"},
    {0x49CF, "carrierLandingTask"},  {0x4CC5, "formationLeader"},     {0x504B, "leaderExtraSprite"},
    {0x5097, "formationMember"},     {0x5494, "memberExtraSprite"},   {0x6A1C, "destinationSelectTask"},
    {0x7097, "destinationMarkerTask"},
};
const Routed kTableB[] = {
    {0x2F0F, "playAreaMusic"},       {0x48A9, "setFacingAnimation"},
    {0x48CD, "shiftObjectX"},        {0x74A1, "placeObjectRandomA"},  {0x74C9, "placeObjectRandomB"},
    {0x74EC, "randomObjectVelocity"}, {0x77F5, "testObjectInView"},   {0x7837, "startCircleWindow"},
    {0x7865, "stepCircleWindow"},    {0x78D5, "stepMirroredWindow"},  {0x791C, "accelerateObjectDown"},
    {0x7934, "randomNudgeX"},        {0x7960, "placeObjectRandomC"},  {0x7985, "placeObjectRandomD"},
    {0x79AA, "startDoubleLineScroll"}, {0x7A03, "advanceLineScroll"}, {0x7AAE, "registerCharaImage"},
    {0x7AF3, "restoreSavedPaletteBytes"},
};
const Routed kTableC[] = {
    {0xE028, "registerCharaImage"},  {0xE04D, "restoreMapPalette"},   {0xE101, "placeOnRandomRow"},
    {0xE241, "startScatterWindow"},  {0xE2B5, "driftLayer3"},         {0xE318, "startWindow1"},
    {0xE340, "startWindow2"},        {0xE368, "growCircleWindow1"},   {0xE391, "growCircleWindow2"},
    {0xE498, "publishSpot"},         {0xE4BE, "publishSpot"},         {0xE64A, "registerCharaImage"},
    {0xE694, "scatterAroundMark"},   {0xE6D0, "jitterRandom"},        {0xE77F, "applyFall"},
    {0xE7FA, "buildOverviewImage"},  {0xE90F, "startPerspectiveView"}, {0xE9F5, "updatePerspectiveView"},
    {0xEE23, "addToWord22"},
};

// Native routines of the event script built already (their own tests are
// WorldEventNativesTest).
bool builtNativeRoutine(const std::string& routine) {
    static const char* const kBuilt[] = {
        "setFacingAnimation", "shiftObjectX", "placeObjectRandomA", "placeObjectRandomB", "randomObjectVelocity",
        "testObjectInView", "startCircleWindow", "stepCircleWindow", "stepMirroredWindow", "accelerateObjectDown",
        "randomNudgeX", "placeObjectRandomC", "placeObjectRandomD", "startDoubleLineScroll", "advanceLineScroll",
        "restoreMapPalette", "placeOnRandomRow", "startScatterWindow", "driftLayer3", "startWindow1",
        "startWindow2", "growCircleWindow1", "growCircleWindow2", "publishSpot", "scatterAroundMark",
        "jitterRandom", "applyFall", "addToWord22",
    };
    return std::find(std::begin(kBuilt), std::end(kBuilt), routine) != std::end(kBuilt);
}

class WorldDispatchTest : public ::testing::Test {
protected:
    void callB(int key) {
        t.image->write16(kNativeKey, static_cast<uint32_t>(key));
        w.eventNativeCall();
    }
    void callC(int key) {
        t.image->write16(kNativeKey, static_cast<uint32_t>(key));
        w.eventNativeCall2();
    }
    std::vector<uint8_t> snapshot() {
        const uint8_t* bytes = t.image->span(0, MemoryImage::kSize);
        return std::vector<uint8_t>(bytes, bytes + MemoryImage::kSize);
    }

    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldDispatchTest, EveryRoutedKeyReachesItsRoutine) {
    const struct {
        const Routed* rows;
        size_t count;
        int table;
    } tables[] = {{kTableA, std::size(kTableA), 0}, {kTableB, std::size(kTableB), 1}, {kTableC, std::size(kTableC), 2}};
    for (const auto& table : tables) {
        for (size_t i = 0; i < table.count; ++i) {
            const Routed& r = table.rows[i];
            w.lastStandIn = nullptr;
            if (table.table == 0) w.objectBehaviour(r.key);
            if (table.table == 1) callB(r.key);
            if (table.table == 2) callC(r.key);
            // Routines already built leave no stand-in behind; a picture
            // registration shows in the registrations instead.
            const std::string routine = r.routine;
            if (routine == "registerCharaImage") {
                EXPECT_GT(w.registrationCount, 0) << std::hex << r.key;
                continue;
            }
            const bool viewRoutine = routine == "buildOverviewImage" || routine == "startPerspectiveView" ||
                                     routine == "updatePerspectiveView";
            if (routine == "destinationSelectTask" || routine == "destinationMarkerTask" || viewRoutine) {
                EXPECT_EQ(w.lastStandIn, nullptr) << std::hex << r.key;
                continue;
            }
            const bool partyRoutine = routine == "playerCommandTask" || routine == "partyFollower" ||
                                      routine == "parkedCarrierTask" || routine == "carrierLandingTask";
            const bool flightRoutine = routine == "carrierControl" || routine == "formationLeader" ||
                                       routine == "leaderExtraSprite" || routine == "formationMember" ||
                                       routine == "memberExtraSprite";
            if (routine == "areaMusicTask" || routine == "playAreaMusic" || routine == "restoreSavedPaletteBytes" ||
                partyRoutine || flightRoutine || builtNativeRoutine(routine)) {
                EXPECT_EQ(w.lastStandIn, nullptr) << std::hex << r.key;
                continue;
            }
            ASSERT_NE(w.lastStandIn, nullptr) << std::hex << r.key;
            EXPECT_EQ(std::string(w.lastStandIn), r.routine) << std::hex << r.key;
        }
    }
    // With the tables' short routines and empty keys, 28 + 35 + 32 keys;
    // 12 behaviours of table A (the script, upload, palette, fade, drift and
    // pan objects, the player) and the object step of table B have tests of
    // their own.
    EXPECT_EQ(std::size(kTableA) + 4 + 12, 28u);
    EXPECT_EQ(std::size(kTableB) + 16 + 1, 35u);
    EXPECT_EQ(std::size(kTableC) + 13, 32u);
}

TEST_F(WorldDispatchTest, EmptyAndUnknownKeysChangeNothing) {
    w.p = Asm::kCarry;
    const std::vector<uint8_t> before = snapshot();
    for (int key : {0x6ED9, 0x0000, 0x1234, 0xFFFF}) w.objectBehaviour(key);
    for (int key : {0x27DE, 0x68B9, 0x7BEB, 0x5555}) {
        callB(key);
        t.image->write16(kNativeKey, 0);
    }
    for (int key : {0xE27E, 0xE5C5, 0xE001}) {
        callC(key);
        t.image->write16(kNativeKey, 0);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(w.p, Asm::kCarry);
    EXPECT_EQ(w.lastStandIn, nullptr);
}

TEST_F(WorldDispatchTest, ShortRoutinesOfTableB) {
    MemoryImage& m = *t.image;
    m.write8(kPartySpriteSlots, 1);
    m.write8(kPartySpriteSlots + 1, 2);
    m.write8(kPartySpriteSlots + 2, 3);
    callB(0x77C3);  // save the party sprite characters
    callB(0x77B4);  // no character in the slots
    EXPECT_EQ(m.read8(kPartySpriteSlots + 1), 0x80u);
    callB(0x77DC);  // restore them
    EXPECT_EQ(m.read8(kPartySpriteSlots), 1u);
    EXPECT_EQ(m.read8(kPartySpriteSlots + 2), 3u);
    callB(0x7A2E);
    EXPECT_EQ(m.read16(kLineScrollWords), 0x6B56u);
    EXPECT_EQ(m.read16(kLineScrollWords + 2), 0x6C36u);
    callB(0x7A3F);
    EXPECT_EQ(m.read16(kLineScrollWords), 0x6DF6u);
    EXPECT_EQ(m.read16(kLineScrollWords + 2), 0x6ED6u);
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
    m.write8(0x100F7, 0xFD);
    callB(0x7B18);
    EXPECT_EQ(m.read8(kScratch0), 0u);
    EXPECT_NE(w.p & Asm::kZero, 0);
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
    w.overlay.silhouetteCounter = 9;
    callB(0x7BAA);
    EXPECT_EQ(w.overlay.silhouetteState, 1);
    EXPECT_EQ(w.overlay.silhouetteCounter, 0);
    EXPECT_EQ(w.overlay.silhouetteStarted, 1);
}

TEST_F(WorldDispatchTest, ShortRoutinesOfTableC) {
    MemoryImage& m = *t.image;
    callC(0xE000);
    EXPECT_EQ(w.overlay.barAnimation, 1);
    EXPECT_EQ(w.overlay.shapeOn, 1);
    EXPECT_EQ(w.overlay.shapeKind, 0);
    m.write8(0x2FBA9, 0xFF);
    callC(0xE237);
    EXPECT_EQ(m.read8(kScratch0), 0x0Fu);
    w.directPage() = 0x1A7;
    callC(0xE2AF);
    EXPECT_EQ(m.read8(0x10062), 0xA7u);
    w.overlay.barIndex = 1;
    w.overlay.barStep = 4;
    callC(0xE470);
    EXPECT_EQ(w.overlay.barsOn, 1);
    EXPECT_EQ(w.overlay.barIndex, 0);
    EXPECT_EQ(w.overlay.barStep, 0);
    m.write16(kCurrentObject, worldobj::recordOffset(5));
    callC(0xE4BE);
    EXPECT_EQ(w.overlay.barIndex, 1);
    EXPECT_EQ(static_cast<uint32_t>(w.argX()), worldobj::recordOffset(5));
    // 0xE583 bobs the layer-2 Y byte by two, wrapping in one byte.
    m.write8(kLayer2ScrollY, 0x01);
    m.write8(kLayer2ScrollY + 1, 0x77);
    m.write8(worldobj::fieldAddress(worldobj::recordOffset(5), worldobj::kTileAttr), 0x01);
    callC(0xE583);
    EXPECT_EQ(m.read8(kLayer2ScrollY), 0xFFu);
    EXPECT_EQ(m.read8(kLayer2ScrollY + 1), 0x77u);
    m.write8(worldobj::fieldAddress(worldobj::recordOffset(5), worldobj::kTileAttr), 0x00);
    callC(0xE583);
    EXPECT_EQ(m.read8(kLayer2ScrollY), 0x01u);
    callC(0xE595);
    EXPECT_TRUE(t.map.cloud);
    EXPECT_EQ(w.overlay.barAnimation, 2);
    callC(0xE63D);
    EXPECT_EQ(t.work->playData.vars[493], 1);
    EXPECT_EQ(m.read8(0x101ED), 1u);
    w.directPage() = 0;
    callC(0xE644);
    EXPECT_EQ(t.work->playData.vars[493], 0);
    EXPECT_EQ(m.read8(0x101ED), 0u);
    m.write8(kScratch0, 0x33);
    callC(0xEE31);
    EXPECT_EQ(m.read8(0x100CD), 0x33u);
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
    const Probe probes[] = {{0x00, true, false}, {0x81, true, true}, {0x85, false, true}};
    m.write8(0x2FB43, 1);  // the event is over
    for (const Probe& probe : probes) {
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
    int scrolls = 0;
    for (int call = 1; call <= 8; ++call) {
        const uint32_t before = m.read16(kLayer1ScrollX);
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
    w.argA() = 7;
    EXPECT_EQ(w.tileAttributeAt(0x1FF, 0x83), 0);
    EXPECT_EQ(t.image->read24(kLayoutPointer), 0x023800u);
    EXPECT_EQ(t.image->read24(kAttributePointer), 0x025000u);
    // The point goes in as a byte each; the lookup leaves the chip there.
    EXPECT_EQ(t.image->read8(kScratch0), 0x7Fu);
    EXPECT_EQ(t.image->read8(kScratch1), 0x41u);
}

}  // namespace
