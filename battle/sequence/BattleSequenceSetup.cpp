// Sequence set-up: the slot-unit list the early slots act for, the action's
// header, colour table and animation data found through the effect tables,
// the slots the header starts, and the start of the presentation.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTableAccess.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventScript.h"
#include "battle/sequence/BattleGridPath.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/BattleSequenceSetup.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "core/map/Work23000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bseqsetup {

constexpr int kActionAttack = 1;
constexpr int kActionTech = 2;
constexpr int kActionItem = 3;
// Tested with a bit mask instead of a sign check, so both 0xFF and -1 count as a missing unit.
constexpr uint32_t kMissingUnitBit = 0x80;
constexpr uint32_t kFirstUnitBit = 0x8000;  // unit u is bit 0x8000 >> u of a target mask
constexpr int kMaskUnits = 16;

constexpr uint32_t kHeaderBank = 4;        // headers and scripts of party actions
// Kept in byte 3 of a slot record: mode 0 goes with a script in the memory image, mode 1 with one
// in the monster sequence data.
constexpr uint32_t kModeImage = 0;
constexpr uint32_t kModeMonSeqData = 1;
constexpr int kMaskBits = 32;
constexpr int kHalfMaskBits = 16;

constexpr int kWeaponRecordBytes = 9;      // three variants of (object effect, colour, animation)
constexpr int kWeaponVariantBytes = 3;
constexpr uint32_t kWeaponNumberMask = 0xFFF;
constexpr int kMonsterAttackRecordBytes = 8;  // two variants of (sequence, object effect, colour, animation)
constexpr int kMonsterAttackVariantBytes = 4;
constexpr int kEffectRecordBytes = 5;      // sequence, object effect, colour, animation, background
constexpr int kNoBackground = 255;
constexpr int32_t kThirdVariantFlag = 0x80;
constexpr int kCharacters = 7;

// Sequence index of a party attack, by variant and character id.
constexpr uint8_t kPartyAttackSequence[3][kCharacters] = {
    {14, 2, 4, 17, 14, 14, 18},
    {0, 3, 5, 6, 8, 10, 12},
    {1, 15, 16, 7, 9, 11, 13},
};

// Monster attack numbers 260-296 use these records.
constexpr int kFirstMappedAttack = 260;
// Indexed by attack number minus 260, so attack 264 reads entry 4 and uses record 132. The values
// are record numbers, not byte offsets.
constexpr uint8_t kMappedAttackRecord[] = {1,   12,  12,  95,  132, 69,  116, 113, 116, 77,  135, 81, 170,
                                           129, 32,  140, 25,  124, 45,  35,  59,  200, 133, 247, 139, 66,
                                           150, 116, 0,   0,   142, 142, 143, 49,  161, 217, 236};
constexpr int kMappedAttacks = static_cast<int>(sizeof kMappedAttackRecord);
// Monster attack numbers that carry a weapon's sounds.
constexpr int kWeaponAttackFirst = 252;
// Indexed by attack number minus 252: 252 gives weapon 85, 253 gives 26 and 254 gives 39.
constexpr int32_t kWeaponOfAttack[3] = {85, 26, 39};
constexpr int kAttackAlwaysFirstVariant = 264;  // keeps variant 0 whatever the request asks
constexpr int kFlaggedAttackSequence = 71;

// Actions that set the action flag.
constexpr int kFlaggedPartyTechs[] = {68, 73, 82, 116};
// Matched against the sequence index read from the effect record, as the item list below is, while
// the party list above holds tech numbers.
constexpr int kFlaggedMonsterTechSequences[] = {14, 168};
constexpr int kFlaggedItemSequences[] = {1, 2, 3, 7, 9, 14};
// This tech selects its background even while the request has options.
constexpr int kTechAlwaysBackground = 55;

// The list length is deduced from the array, so entries can be added to a flag list without
// keeping a count.
template <size_t N>
bool listed(const int (&list)[N], int v) {
    for (int x : list) {
        if (x == v) return true;
    }
    return false;
}

}  // namespace bseqsetup

// Fills the performer and target lists from the request and notes where the performers stand on
// screen. The performers must be complete before the last loop, which stops at the first missing
// one.
void bseq::setupSequenceUnits(SceneBattle& b) {
    using namespace bseqsetup;
    BattleWork& w = *b.work;
    const int32_t actor = b.state->at(BattleState::kRequestActor);
    int32_t* performers = w.performers();
    performers[0] = actor;
    performers[1] = b.state->at(BattleState::kRequestPartner1);
    performers[2] = b.state->at(BattleState::kRequestPartner2);
    if (actor >= 0 && actor < SceneBattle::kPartySlots) {
        // A party actor without partners is drawn with the others beside it.
        for (int k = 1; k < BattleWork::kPerformers; ++k) {
            // Counts on from the actor and wraps within the party: with actor 1 and no partners, k
            // = 1 gives member 2 and k = 2 gives member 0.
            if ((static_cast<uint32_t>(performers[k]) & kMissingUnitBit) != 0) performers[k] = (actor + k) % SceneBattle::kPartySlots;
        }
    }
    const uint32_t mask = static_cast<uint32_t>(b.state->at(BattleState::kRequestTargetMask));
    // The lowest unit number in the mask wins, because unit 0 has the highest bit; mask 0x1800
    // gives unit 3. An empty mask leaves unit 0.
    int32_t first = 0;
    for (int u = 0; u < kMaskUnits; ++u) {
        if ((mask & (kFirstUnitBit >> u)) != 0) {
            first = u;
            break;
        }
    }
    w.firstTarget() = first;
    w.targetListCopy[0] = first;
    // The other targets in ascending order, always ended by the end mark.
    const uint32_t others = static_cast<uint32_t>(b.state->at(BattleState::kRequestOtherTargets));
    int32_t* list = w.otherTargets();
    int n = 0;
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        if ((others & (kFirstUnitBit >> u)) != 0) list[n++] = u;
    }
    for (int k = n; k < BattleWork::kOtherTargets; ++k) list[k] = BattleWork::kNoUnit;
    // The copy holds the first target at index 0, so the others sit one place further on than in
    // the list itself.
    for (int k = 0; k < BattleWork::kOtherTargets; ++k) w.targetListCopy[1 + k] = list[k];
    for (int k = 0; k < BattleWork::kPerformers; ++k) {
        const int32_t u = performers[k];
        // Ends the loop instead of skipping one entry, so start positions from here on keep their
        // earlier values. A party actor never gets here with a gap, since the loop above filled
        // it.
        if ((static_cast<uint32_t>(u) & kMissingUnitBit) != 0) break;
        w.performerStartX[k] = bseq::unitScreenX(b, u);
        w.performerStartY[k] = bseq::unitScreenY(b, u);
    }
}

// Clears the three data offsets, then hands over to the set-up for the action kind. With an
// unknown kind the offsets stay 0, no slot is started and no presentation runs.
void bseq::setupSequence(SceneBattle& b) {
    b.events.pathTriangleStep = 0;
    b.work->sequenceOffset = 0;
    b.work->colourOffset = 0;
    b.work->animOffset = 0;
    switch (b.state->at(BattleState::kRequestKind)) {
    case bseqsetup::kActionAttack: bseq::setupAttackSequence(b); break;
    case bseqsetup::kActionTech: bseq::setupTechSequence(b); break;
    case bseqsetup::kActionItem: bseq::setupItemSequence(b); break;
    default: break;
    }
}

// Party and monster attacks take separate paths. Both turn an effect record into the sequence,
// colour and animation offsets, start the slots from the header, and only then begin the
// presentation. Neither passes a background.
void bseq::setupAttackSequence(SceneBattle& b) {
    using namespace bseqsetup;
    BattleWork& w = *b.work;
    const BattleEffectTables& t = b.effectTables;
    const int actor = b.state->at(BattleState::kRequestActor);
    const int actionLow = b.state->at(BattleState::kRequestNumber) & 0xFF;
    w.actionTechNumber = 0;
    if (actor >= 0 && actor < SceneBattle::kPartySlots) {
        // The grid is built before the actor's path is prepared, and both calls come before
        // actorNear is read to choose the variant.
        bseq::buildPathGrid(b);
        bseq::prepareActorPath(b);
        const int32_t character = b.state->at(BattleState::kUnitIds + actor);
        // An id outside 0-6 must not index the character array or the sequence table; it falls
        // back to weapon 0 and sequence index 0.
        const bool known = character >= 0 && character < kCharacters;
        w.weaponId = known ? b.gameWork->commonData.characters[character].weapon() : 0;
        int variant = 0;
        // The request flag takes precedence over actorNear, so variant 2 is used at either
        // distance.
        if ((b.state->at(BattleState::kRequestFlags) & kThirdVariantFlag) != 0) {
            variant = 2;
        } else if (w.actorNear != 0) {
            variant = 1;
        }
        // Only the low 12 bits of the weapon id select the record. Weapon 26 with variant 2 gives
        // 9 * 26 + 3 * 2 = 240, so bytes 240, 241 and 242 are the object effect, colour and
        // animation.
        const int64_t record = kWeaponRecordBytes * static_cast<int64_t>(static_cast<uint32_t>(w.weaponId) & kWeaponNumberMask) +
                               kWeaponVariantBytes * variant;
        const int sequenceIndex = known ? kPartyAttackSequence[variant][character] : 0;
        const PlayerBattleTables& p = b.gameWork->battleData.playerTables;
        w.sequenceOffset = tableEntry(p.attackSequence, sequenceIndex);
        w.colourOffset = tableEntry(p.attackColour, tableByte(t.weaponEffect, record + 1));
        w.animOffset = tableEntry(p.attackAnimation, tableByte(t.weaponEffect, record + 2));
        bseq::startSequenceSlots(b, static_cast<uint32_t>(w.sequenceOffset), false);
        bseq::beginSequencePresentation(b, tableByte(t.weaponEffect, record), kNoBackground, actionLow);
        return;
    }
    // A monster's attack number comes from unitNumber; the low byte of the request number only
    // chooses between the two variants.
    const int attack = w.unitNumber;
    int n = attack;
    // Other attack numbers leave weaponId as it was.
    if (n >= kWeaponAttackFirst && n < kWeaponAttackFirst + 3) w.weaponId = kWeaponOfAttack[n - kWeaponAttackFirst];
    // Attacks 260-296 are replaced by their mapped record, and anything above falls back to record
    // 0. From here on n is a record number, while attack keeps the original number.
    if (n >= kFirstMappedAttack) n = n - kFirstMappedAttack < kMappedAttacks ? kMappedAttackRecord[n - kFirstMappedAttack] : 0;
    // Compares attack and not n, because 264 has already been mapped to 132 in n.
    const int variant = actionLow != 0 && attack != kAttackAlwaysFirstVariant ? 1 : 0;
    // Attack 262 maps to record 12; with variant 1 the offset is 8 * 12 + 4 = 100, so bytes
    // 100-103 are sequence, object effect, colour and animation.
    const int64_t record = kMonsterAttackRecordBytes * static_cast<int64_t>(n) + kMonsterAttackVariantBytes * variant;
    const int sequenceIndex = tableByte(t.monsterAttackEffect, record);
    // Sequence 71 raises the flag only when it was reached through the second variant.
    if (variant == 1 && sequenceIndex == kFlaggedAttackSequence) w.actionFlag = 1;
    const MonsterBattleTables& m = b.gameWork->battleData.monsterTables;
    w.sequenceOffset = tableEntry(m.attackSequence, sequenceIndex);
    w.colourOffset = tableEntry(m.attackColour, tableByte(t.monsterAttackEffect, record + 2));
    w.animOffset = tableEntry(m.attackAnimation, tableByte(t.monsterAttackEffect, record + 3));
    bseq::startSequenceSlots(b, static_cast<uint32_t>(w.sequenceOffset), true);
    bseq::beginSequencePresentation(b, tableByte(t.monsterAttackEffect, record + 1), kNoBackground, actionLow);
}

// Works like the attack set-up but with five-byte records, whose last byte names a background.
// Party and monster techs differ in where the tech number comes from, which tables they use and
// what actionTechNumber then holds.
void bseq::setupTechSequence(SceneBattle& b) {
    using namespace bseqsetup;
    BattleWork& w = *b.work;
    const int actor = b.state->at(BattleState::kRequestActor);
    if (actor >= 0 && actor < SceneBattle::kPartySlots) {
        const int tech = b.state->at(BattleState::kRequestNumber);
        w.actionTechNumber = tech;
        const std::vector<uint8_t>& table = b.effectTables.playerTechEffect;
        // Tech 68 starts at 5 * 68 = 340: byte 340 is the sequence, 341 the object effect, 342 the
        // colour, 343 the animation and 344 the background.
        const int64_t record = kEffectRecordBytes * static_cast<int64_t>(tech);
        if (listed(kFlaggedPartyTechs, tech)) w.actionFlag = 1;
        const PlayerBattleTables& p = b.gameWork->battleData.playerTables;
        w.sequenceOffset = tableEntry(p.techSequence, tableByte(table, record));
        w.colourOffset = tableEntry(p.techColour, tableByte(table, record + 2));
        w.animOffset = tableEntry(p.techAnimation, tableByte(table, record + 3));
        bseq::startSequenceSlots(b, static_cast<uint32_t>(w.sequenceOffset), false);
        bseq::beginSequencePresentation(b, tableByte(table, record + 1), tableByte(table, record + 4), tech);
        return;
    }
    const int tech = b.state->at(BattleState::kActionTechNumber);
    const std::vector<uint8_t>& table = b.effectTables.monsterTechEffect;
    const int64_t record = kEffectRecordBytes * static_cast<int64_t>(tech);
    const int sequenceIndex = tableByte(table, record);
    // For a monster this holds the sequence index, not the tech number as on the party path, so
    // readers of actionTechNumber must know which side is acting.
    w.actionTechNumber = sequenceIndex;
    if (listed(kFlaggedMonsterTechSequences, sequenceIndex)) w.actionFlag = 1;
    const MonsterBattleTables& m = b.gameWork->battleData.monsterTables;
    w.sequenceOffset = tableEntry(m.techSequence, sequenceIndex);
    // Monster techs share the colour and animation tables of monster attacks; only the sequence
    // table is their own.
    w.colourOffset = tableEntry(m.attackColour, tableByte(table, record + 2));
    w.animOffset = tableEntry(m.attackAnimation, tableByte(table, record + 3));
    bseq::startSequenceSlots(b, static_cast<uint32_t>(w.sequenceOffset), true);
    bseq::beginSequencePresentation(b, tableByte(table, record + 1), tableByte(table, record + 4), tech);
}

// Does not look at the actor: every item uses the player tables and a header in the image bank.
// actionTechNumber is left untouched.
void bseq::setupItemSequence(SceneBattle& b) {
    using namespace bseqsetup;
    BattleWork& w = *b.work;
    const int item = b.state->at(BattleState::kRequestNumber);
    const std::vector<uint8_t>& table = b.effectTables.itemEffect;
    const int64_t record = kEffectRecordBytes * static_cast<int64_t>(item);
    const int sequenceIndex = tableByte(table, record);
    if (listed(kFlaggedItemSequences, sequenceIndex)) w.actionFlag = 1;
    const PlayerBattleTables& p = b.gameWork->battleData.playerTables;
    w.sequenceOffset = tableEntry(p.itemSequence, sequenceIndex);
    w.colourOffset = tableEntry(p.itemColour, tableByte(table, record + 2));
    // Items have no animation table of their own here and index the one for party techs.
    w.animOffset = tableEntry(p.techAnimation, tableByte(table, record + 3));
    bseq::startSequenceSlots(b, static_cast<uint32_t>(w.sequenceOffset), false);
    // Only the low byte of the item number is passed on, although the record above was found with
    // the full number.
    bseq::beginSequencePresentation(b, tableByte(table, record + 1), tableByte(table, record + 4), item & 0xFF);
}

// The header: a 32-bit slot mask, most significant byte first, then one
// address per set bit. Bits 31-16 start slots 0-15, or with the second slot
// set chosen only move the cursor past their addresses, and bits 15-0 start
// slots 0-15 instead.
void bseq::startSequenceSlots(SceneBattle& b, uint32_t header, bool monSeqData) {
    using namespace bseqsetup;
    // Reads header byte i from either source, so the parsing below is the same for both. The image
    // address wraps inside its 64 KB bank: header 0xFFFE with i = 3 reads offset 0x0001.
    auto headerByte = [&b, header, monSeqData](uint32_t i) -> uint32_t {
        if (monSeqData) return tableByte(b.work->monSeqData, static_cast<int64_t>(header) + i);
        return b.rd8(Asm::bankBase(kHeaderBank) + ((header + i) & 0xFFFF));
    };
    uint32_t mask = 0;
    for (uint32_t i = 0; i < 4; ++i) mask = mask << 8 | headerByte(i);
    // The addresses begin right after the four mask bytes.
    uint32_t cursor = 4;
    int j = 0;
    for (int bit = kMaskBits - 1; bit >= 0; --bit) {
        if ((mask >> bit & 1) != 0) {
            // With the second set chosen, the upper bits start nothing but still consume their
            // addresses. For mask 0xC0008000, bits 31 and 30 move the cursor from 4 to 8, and bit
            // 15 then starts slot 0 from bytes 8 and 9.
            if (b.work->useSecondSlotSet == 0) {
                const uint32_t pc = headerByte(cursor) | headerByte(cursor + 1) << 8;
                const uint32_t record = seqimage::kSlotRecords + seqimage::kSlotRecordBytes * static_cast<uint32_t>(j);
                // The flags are one byte apart but a word is written, so the next slot's flag is
                // cleared too. Slots must therefore be started in ascending order; going down
                // would switch off the slot started just before.
                b.wr16(seqimage::kSlotActive + static_cast<uint32_t>(j), 1);
                b.wr16(record, pc);
                // The bank is 0 for monster sequence data, where the mode byte tells the source.
                b.wr8(record + 2, monSeqData ? 0 : kHeaderBank);
                b.wr8(record + 3, monSeqData ? kModeMonSeqData : kModeImage);
            }
            cursor += 2;
        }
        // Counts every bit, set or not, so the bit position alone fixes the slot number: bit 29 is
        // slot 2 even if bits 31 and 30 are clear.
        ++j;
        // The upper half is done. Normally the lower half is ignored; otherwise the choice is
        // cleared, which lets bits 15-0 start slots from 0 again and makes the next header use its
        // first set.
        if (bit == kHalfMaskBits) {
            if (b.work->useSecondSlotSet == 0) return;
            b.work->useSecondSlotSet = 0;
            j = 0;
        }
    }
}

// Runs after the offsets are set and the slots started. It starts the background and its event
// scripts where allowed, then makes three frame steps, each followed by a wait, before loading the
// object effect.
void bseq::beginSequencePresentation(SceneBattle& b, int objectEffect, int backgroundEffect, int actionNumber) {
    // The exception looks at the number alone, whatever kind of action passed it.
    const bool allowed = actionNumber == bseqsetup::kTechAlwaysBackground || b.state->at(BattleState::kRequestOptions) == 0;
    if (allowed && backgroundEffect != bseqsetup::kNoBackground) {
        b.screen.selectBackground(backgroundEffect);
        // This byte is also sequence variable 27, so that variable starts at 0 as well when a
        // background is selected.
        b.wr8(battleimage::kEventBusyCount, 0);
        b.setBattleEvent(backgroundEffect);
        bevent::startEventScripts(b);
        b.events.eventOpValue = 0;
    }
    b.sequenceFrameStep();
    bseq::sequenceWaitFrame(b);
    // Comes between the first and second frame step, and needs the caller to have chosen the
    // action's animation data already.
    b.parseAnimationIndex();
    b.sequenceFrameStep();
    bseq::sequenceWaitFrame(b);
    b.sequenceFrameStep();
    bseq::sequenceWaitFrame(b);
    b.screen.loadObjectEffect(objectEffect);
}
