// The battle sequence group of the demo data: the action sequences the demo
// fight plays and the tables that lead each action to its sequence and its
// animation index. The demo's effect records are absent (they read as
// zero), so every action reads entry 0 of the tables it takes; a table the
// demo leaves absent reads 0 at every entry.
//
// The party's sequences and the animation index lie in bank 4 of the battle
// data image (demoPartySequenceBank, laid there by the battle event group).
// Pell's blow plays the first sequence (the attack sequence table is absent
// and reads 0): it plays the blow's thump, shows the blow's damage and
// finishes. Spark Ring plays the second (entry 0 of the tech sequence
// table) and the Mint Tonic the third (entry 0 of the item sequence
// table): their effect record (absent too) starts battle event 0, and the
// sequence keeps tracked point 0 on the action's first target (where the
// event centres its light) and marks the event as running, so that it
// plays to its end (which gives the street its colours back) while the
// sequence plays the action's sound, shows the damage or the healing and
// waits for the event before it finishes. The mite's bite plays sequence 0
// of the monster sequence file, which does the same with its snap. A sound
// op takes no frame: the sequences keep their timing.
//
// No action of the demo animates an effect object, yet every sequence's
// set-up reads an animation index of sixteen animations from the offset
// its animation table gives: the index here holds sixteen empty ones.
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/sequence/ops/BattleSeqOpTable.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/battle/DemoBattleSequences.h"

namespace fs = std::filesystem;

namespace {

using SequenceBytes = std::vector<uint8_t>;

// A header is a slot mask (most significant byte first; bit 31 starts slot
// 0) and the slot's address; the slot's script follows right after it.
constexpr uint8_t kSeqSlotZero = 0x80;
constexpr uint32_t kSeqHeaderBytes = 6;
constexpr uint8_t kSeqSetVariable = 0x30;  // variable, value
constexpr uint8_t kSeqTrackPoint0 = 0x81;  // target kind: point slot 0 follows its point every frame
constexpr uint8_t kSeqFirstTarget = 3;     // target kind 3: where the action's first target stands
constexpr uint8_t kSeqEventRunning = 27;   // image 0x23D80 + 27: the battle event runs while it is set
constexpr uint8_t kSeqShowResults = 0x50;  // the action's first result line, over the units it reached
constexpr uint8_t kSeqPlaySound = kPlaySoundOp;  // effect: played centred on the first effect channel
constexpr uint8_t kSeqFinish = 0x01;

SequenceBytes seqHeader(uint32_t at) {
    const uint32_t script = at + kSeqHeaderBytes;
    return {kSeqSlotZero, 0, 0, 0, static_cast<uint8_t>(script & 0xFF), static_cast<uint8_t>(script >> 8)};
}

// A sequence of one slot at `at`: the script after its header.
SequenceBytes seqOneSlot(uint32_t at, const SequenceBytes& script) {
    SequenceBytes out = seqHeader(at);
    out.insert(out.end(), script.begin(), script.end());
    return out;
}

SequenceBytes seqBlowScript() {
    return {kSeqPlaySound, static_cast<uint8_t>(demobattle::kBlowSound), kSeqShowResults, kSeqFinish};
}

// An action with battle event 0 and its sound.
SequenceBytes seqEventScript(int sound) {
    return {kSeqTrackPoint0, kSeqFirstTarget,       kSeqSetVariable, kSeqEventRunning, 1,
            kSeqPlaySound,   static_cast<uint8_t>(sound), kSeqShowResults, kSeqFinish};
}

// Animation records are four bytes (cel, x, y, duration). A cel byte of 32
// to 63 is an empty animation: played, it ends at once; read by the index,
// it closes its entry with no frame and separates the next entry, whose
// first record the index takes as a frame unread. So the first entry is one
// empty record, and each later one the record after the separator (empty
// too, so that playing the entry shows nothing) and its closing empty
// record: the sixteenth closing record ends the index.
constexpr uint8_t kSeqEmptyAnimation = 0x20;
constexpr size_t kSeqAnimationRecordBytes = 4;

SequenceBytes seqAnimationIndex() {
    const size_t records = 1 + 2 * (demobattle::kAnimationEntries - 1);
    SequenceBytes out(records * kSeqAnimationRecordBytes, 0);
    for (size_t r = 0; r < records; ++r) out[r * kSeqAnimationRecordBytes] = kSeqEmptyAnimation;
    return out;
}

// A table of one 16-bit offset, as the battle's sequence and animation
// tables are stored (count first).
SequenceBytes seqOffsetTable(uint32_t offset) {
    return demoCountedRows(1, 2, {{0, {static_cast<uint8_t>(offset & 0xFF), static_cast<uint8_t>(offset >> 8)}}});
}

}  // namespace

std::vector<uint8_t> demobattle::demoPartySequenceBank() {
    SequenceBytes bank;
    demoPutBytes(bank, kPartyBlowSequence, seqOneSlot(kPartyBlowSequence, seqBlowScript()));
    demoPutBytes(bank, kPartyTechSequence, seqOneSlot(kPartyTechSequence, seqEventScript(kSparkRingSound)));
    demoPutBytes(bank, kPartyItemSequence, seqOneSlot(kPartyItemSequence, seqEventScript(kTonicSound)));
    demoPutBytes(bank, kAnimationIndex, seqAnimationIndex());
    return bank;
}

bool writeBattleSequenceDemoData(const fs::path& root, std::string* error) {
    using namespace demobattle;
    const fs::path battle = root / "Game/battle";
    const fs::path tables = battle / "tblb";
    // The mite's sequence 0, at the start of the monster sequence file.
    constexpr uint32_t kMiteSequence = 0;
    return writeDemoBytes(battle / "MonSeqDat.bin", seqOneSlot(kMiteSequence, seqEventScript(kBiteSound)), error) &&
           writeDemoBytes(tables / "PlyTecSeqTbl.dat", seqOffsetTable(kPartyTechSequence), error) &&
           writeDemoBytes(tables / "ItemSeqTbl.dat", seqOffsetTable(kPartyItemSequence), error) &&
           writeDemoBytes(tables / "PlyAtkAnimTbl.dat", seqOffsetTable(kAnimationIndex), error) &&
           writeDemoBytes(tables / "PlyTecAnimTbl.dat", seqOffsetTable(kAnimationIndex), error) &&
           writeDemoBytes(tables / "MonAtkAnimTbl.dat", seqOffsetTable(kAnimationIndex), error);
}
