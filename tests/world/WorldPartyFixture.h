// A world for the party's tests: a tile map whose 32 x 32 tiles at the top
// left each have an attribute of their own (walls are attribute 1), every
// object animation ending at once, and helpers to place the leader, the
// followers and the extent tables of the box tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/party/WorldPartyAddresses.h"
#include "world/script/WorldScriptAddresses.h"

namespace partytest {

using worldobj::fieldAddress;
using worldobj::recordOffset;

// Tiles with an attribute of their own: columns and rows 0..31.
constexpr uint32_t kPtMapTiles = 32;
constexpr uint32_t kPtLayout = 0x23800;
constexpr uint32_t kPtAttributes = 0x25000;
constexpr uint32_t kPtLayoutRowBytes = 96;
constexpr uint32_t kPtWall = 0x01;
// Every animation points at an end command in bank 3.
constexpr uint32_t kPtAnimEndAt = 0x4000;
constexpr uint8_t kPtAnimEndCommand = 7;
// Box-test extents (below and above the position on each axis).
constexpr uint32_t kPtExtent = 8;

class PartyWorld : public ::testing::Test {
protected:
    PartyWorld() {
        worldobj::clearObjectSlots(w);
        for (uint32_t row = 0; row < kPtMapTiles / 2; ++row) {
            for (uint32_t column = 0; column < kPtMapTiles / 2; ++column) {
                m.write8(kPtLayout + row * kPtLayoutRowBytes + column, row * (kPtMapTiles / 2) + column);
            }
        }
        for (uint32_t n = 0; n < 256; ++n) m.write16(worldscript::kAnimationTable + 2 * n, kPtAnimEndAt);
        m.write8(0x30000 + kPtAnimEndAt, kPtAnimEndCommand);
        m.write8(worldimage::kWorldMode, 1);
        for (uint32_t table : {worldparty::kLeaderExtents, worldparty::kBoardCarrierExtents,
                               worldparty::kBoardSecondExtents, worldparty::kNearCarrierExtents,
                               worldparty::kNearSecondExtents, worldparty::kLandingExtents}) {
            for (uint32_t k = 0; k < 4; ++k) m.write16(0x30000 + table + 2 * k, kPtExtent);
        }
    }

    // Sets the attribute nibble of tile (column, row), both below 32.
    void setTile(uint32_t column, uint32_t row, uint32_t attribute) {
        const uint32_t chip = (row / 2) * (kPtMapTiles / 2) + column / 2;
        const uint32_t at = kPtAttributes + chip * 2 + (row & 1);
        const uint32_t old = m.read8(at);
        m.write8(at, (column & 1) != 0 ? (old & 0xF0) | attribute : (old & 0x0F) | (attribute << 4));
    }
    void wall(uint32_t column, uint32_t row) { setTile(column, row, kPtWall); }

    void setLeader(uint32_t x, uint32_t y) {
        m.write16(worldparty::kPartyX, x);
        m.write16(worldparty::kPartyY, y);
    }
    // Every trail entry at (x, y), the write index at index.
    void fillTrail(uint32_t x, uint32_t y, uint32_t index = 0) {
        for (uint32_t e = 0; e < 32; e += 2) setTrail(e, x, y);
        m.write8(worldparty::kTrailIndex, index);
    }
    void setTrail(uint32_t entry, uint32_t x, uint32_t y) {
        m.write16(worldparty::kTrailX + entry, x);
        m.write16(worldparty::kTrailY + entry, y);
    }

    // Record k as the current object with the routine, party slot and
    // position given.
    uint32_t place(int k, uint32_t routine, uint32_t slot, uint32_t x, uint32_t y) {
        const uint32_t o = recordOffset(k);
        m.write16(fieldAddress(o, worldobj::kRoutine), routine);
        m.write8(fieldAddress(o, worldobj::kMemberIndex), slot);
        m.write16(fieldAddress(o, worldobj::kPosX), x);
        m.write16(fieldAddress(o, worldobj::kPosY), y);
        select(o);
        return o;
    }
    void select(uint32_t o) { m.write16(worldimage::kCurrentObject, o); }
    uint32_t word(uint32_t o, uint32_t field) const { return m.read16(fieldAddress(o, field)); }
    uint32_t byte(uint32_t o, uint32_t field) const { return m.read8(fieldAddress(o, field)); }
    void setByte(uint32_t o, uint32_t field, uint32_t v) { m.write8(fieldAddress(o, field), v); }
    void setWord(uint32_t o, uint32_t field, uint32_t v) { m.write16(fieldAddress(o, field), v); }

    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
    MemoryImage& m = *t.image;
};

}  // namespace partytest
