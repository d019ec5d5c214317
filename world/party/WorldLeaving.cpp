// A party member leaving the carrier or the second object takes itself off
// the count of members aboard once per leaving.
#include "world/party/WorldLeaving.h"

#include "world/WorldImpl.h"

namespace {

constexpr uint32_t kLvMembersAboard = 0x03;  // status bits 0-1: members aboard
constexpr uint32_t kLvPartySlots = 3;

uint8_t slotBit(uint32_t slot) { return slot < kLvPartySlots ? static_cast<uint8_t>(1u << slot) : 0; }

}  // namespace

void worldleave::countOff(WorldImpl& w, uint32_t slot, uint32_t status) {
    const uint8_t bit = slotBit(slot);
    if ((w.ride.countedOff & bit) != 0) return;
    w.ride.countedOff = static_cast<uint8_t>(w.ride.countedOff | bit);
    const uint32_t flags = w.rd8(status);
    if ((flags & kLvMembersAboard) != 0) w.wr8(status, flags - 1);
}

void worldleave::clearCountOff(WorldImpl& w, uint32_t slot) { w.ride.countedOff = static_cast<uint8_t>(w.ride.countedOff & ~slotBit(slot)); }
