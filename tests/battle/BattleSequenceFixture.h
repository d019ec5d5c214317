// Action-sequence tests: the battle harness with helpers that start a slot
// on a script in the image or in the monster sequence bytes, fill the
// sequence request and read back variables, registers and slot records.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "core/map/Work23000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace battletest {

class SequenceTest : public ::testing::Test {
protected:
    static constexpr uint32_t kScriptBank = 4;
    static constexpr uint32_t kModeImage = 0;
    static constexpr uint32_t kModeMonSeqData = 1;

    SequenceTest() : b(*h.battle), w(*h.battle->work), img(h.image()) {
        h.battle->calls = nullptr;
        bseq::resetSequenceWork(b);
    }

    // Script bytes at a console address of bank 4.
    void script(uint32_t address, const std::vector<uint8_t>& bytes) const { h.poke(kScriptBank, address, bytes); }

    void startSlot(int s, uint32_t pc, uint32_t bank = kScriptBank, uint32_t mode = kModeImage) const {
        img.write8(seqimage::kSlotActive + static_cast<uint32_t>(s), 1);
        const uint32_t record = seqimage::kSlotRecords + 4 * static_cast<uint32_t>(s);
        img.write16(record, pc);
        img.write8(record + 2, bank);
        img.write8(record + 3, mode);
    }
    uint32_t slotPc(int s) const { return img.read16(seqimage::kSlotRecords + 4 * static_cast<uint32_t>(s)); }
    uint32_t slotBank(int s) const { return img.read8(seqimage::kSlotRecords + 4 * static_cast<uint32_t>(s) + 2); }
    uint32_t slotMode(int s) const { return img.read8(seqimage::kSlotRecords + 4 * static_cast<uint32_t>(s) + 3); }
    bool slotActive(int s) const { return img.read8(seqimage::kSlotActive + static_cast<uint32_t>(s)) != 0; }
    uint32_t variable(int x) const { return img.read8(seqimage::kVariables + static_cast<uint32_t>(x)); }
    uint32_t registerA() const { return img.read8(seqimage::kRegisterA); }
    uint32_t registerB() const { return img.read8(seqimage::kRegisterB); }

    void placeUnit(int u, int x, int y) const {
        img.write8(battleimage::kUnitScreenX + static_cast<uint32_t>(u), static_cast<uint32_t>(x));
        img.write8(battleimage::kUnitScreenY + static_cast<uint32_t>(u), static_cast<uint32_t>(y));
    }

    // The sequence request the battle flow fills.
    void request(int actor, int kind, int number, uint32_t targetMask = 0, uint32_t others = 0, int partner1 = 0xFF,
                 int partner2 = 0xFF) const {
        BattleState& st = *b.state;
        st.at(BattleState::kRequestActor) = actor;
        st.at(BattleState::kRequestKind) = kind;
        st.at(BattleState::kRequestNumber) = number;
        st.at(BattleState::kRequestTargetMask) = static_cast<int32_t>(targetMask);
        st.at(BattleState::kRequestOtherTargets) = static_cast<int32_t>(others);
        st.at(BattleState::kRequestPartner1) = partner1;
        st.at(BattleState::kRequestPartner2) = partner2;
    }

    // Runs the driver until it reports the end; the number of calls, or -1
    // when it has not ended after `limit` calls.
    int playSequence(int limit = 200) const {
        b.actionSequenceState = 0;
        for (int call = 1; call <= limit; ++call) {
            if (bseq::runActionSequence(b)) return call;
        }
        return -1;
    }

    BattleHarness h;
    HarnessBattle& b;
    BattleWork& w;
    MemoryImage& img;
};

}  // namespace battletest
