// The set-up's per-unit steps: the members' command lists and remembered
// cursor positions, the units' screen positions and animation bases, the
// boss codes and the monster kinds with the met-monster record.
#include <algorithm>
#include <cstdint>

#include "battle/BattleEffectTables.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleSetupUnits.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "core/state/SharedStateData.h"
#include "field/objects/Character.h"

namespace bunits {

// Turns the records handed over from the field into per-unit battle data. The tech lists are built
// in three passes over the same 20-pair block per member, each pass appending where the last
// stopped and storing the length of its section. placeBattleUnits then fills the positions, sizes
// and animation bases, and stores the monster ids, presence and hidden flags. applyBossCodes and
// countMonsterKinds work from those stored values, so they must run after it. The pairs must hold
// 0xFF and the combo flags must be set before the first list pass.
constexpr int32_t kNoUnit = 0xFFFF;
constexpr int32_t kEmpty = 0xFF;
constexpr int kListEntries = 20;        // pairs of a member's command list
constexpr int kSingleEntries = 8;       // tech list entries 0-7: single techs
constexpr int kDoubleFirst = 10;        // entries 10-15: double techs
constexpr int kDoubleEnd = 16;
constexpr int kTripleEntry = 18;
// Classic-look command list fillers: an odd section gets a blank, and the
// next section is announced by its header and a separator.
constexpr int32_t kFiller = 0xFB;
constexpr int32_t kDoubleHeader = 0xFC;
constexpr int32_t kTripleHeader = 0xFD;
constexpr int32_t kSeparator = 0xFE;
constexpr int kCommandCursorResetWord = 10;  // OptionData
constexpr int kListCursorResetWord = 11;
constexpr int kVisibleRows = 4;              // rows of the tech list on screen
constexpr int kScrollSteps = 2;
// Placement.
constexpr uint8_t kMemberAttribute = 0x0F;
constexpr int32_t kNoRecord = 0x8000;        // monster record id bit: empty record
constexpr int32_t kLockMask = 7;
// Indexed by the low three bits of a monster record's flags, so the eight entries cover each
// possible index.
constexpr uint8_t kLockAttributes[8] = {0x0F, 0x1F, 0x2F, 0x5F, 0x7F, 5, 6, 7};
constexpr int32_t kNarrowMap = 174;          // a map whose battle places its monsters closer
constexpr int kNarrowShiftFirst = 4;         // slots 4-6 move 20 pixels left, slot 7 three
constexpr int kNarrowShiftLast = 6;
constexpr int kNarrowShiftX = 20;
constexpr int kNarrowLastSlot = 7;
constexpr int kNarrowLastShiftX = 3;
constexpr int kNarrowShiftY = 15;            // slots 1-7 move down
constexpr int32_t kFacingMonster = 0x120;    // the one monster that keeps its field facing
constexpr int32_t kHiddenFlag = 0x80;
constexpr int kPaletteScale = 2;
constexpr int kPoseTableStride = 4;          // pose-table entries per facing, four facings
constexpr uint8_t kSpritePassable = 0x80;    // sprite flag bit 7: other units pass through
constexpr uint8_t kSpriteGroup = 0x08;       // bit 3: the monster moves with a group
constexpr uint8_t kSpriteCounted = 0x20;     // bit 5
constexpr uint8_t kSpriteDepartPath = 0x04;
// Size values by (rows >> 1, size >> 1); 2 from index 16 on.
constexpr uint8_t kSizeValues[16] = {8, 4, 2, 2, 16, 8, 4, 4, 32, 16, 8, 8, 32, 16, 8, 8};
constexpr uint8_t kSizeBeyond = 2;
// Boss codes.
constexpr int32_t kBossEnd = 0x8000;
constexpr int32_t kBossCommandLock = 3;
constexpr int32_t kBossValueCode = 4;
// Monster kinds.
constexpr int kKinds = 3;

// Returns 0 for an index outside the table, including a negative one. Callers can therefore look
// up a parameter or the entry after it without checking the size first.
int32_t tableValue(const std::vector<int32_t>& table, int i) {
    return i >= 0 && static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)] : 0;
}

// Member m's command list and its fill position.
struct CommandList {
    // Points into b.work->pairs and owns nothing, so an append changes the battle's list at once.
    int32_t (*pairs)[2];
    // Counts up to the first pair whose id is 0xFF, so that id can't be used inside a list.
    // Blanks, headers and separators count as entries too. The bound of 20 keeps a full list from
    // running into the next member's block.
    int length() const {
        int n = 0;
        while (n < kListEntries && pairs[n][0] != kEmpty) ++n;
        return n;
    }
    void append(int32_t id, int32_t source) {
        const int n = length();
        // A full list drops the new entry without a sign to the caller.
        if (n >= kListEntries) return;
        pairs[n][0] = id;
        pairs[n][1] = source;
    }
};

// The members' lists lie one after the other: member 1 owns pairs 20 to 39.
CommandList listOf(SceneBattle& b, int m) { return CommandList{&b.work->pairs[m * kListEntries]}; }

bool classic(const SceneBattle& b) { return b.gameWork->optionData.classicUi != 0; }

// Adds one range of tech entries to a member's list, skipping empty ones and closing the gaps.
// Each pair keeps the tech's id and its entry number, so the source can still be found after the
// gaps are gone. In the classic look, three techs with a following section give three ids, then
// 0xFB, 0xFC and 0xFE, six pairs in all.
void appendSection(SceneBattle& b, int m, int first, int end, bool nextFlag, int32_t header) {
    CommandList list = listOf(b, m);
    BattleData& data = b.gameWork->battleData;
    int appended = 0;
    for (int e = first; e < end; ++e) {
        const int32_t id = data.techEntry(m, e)[0];
        if (id == BattleData::kEmptyTechEntry) continue;
        list.append(id, e);
        ++appended;
    }
    // Without the classic look, a list holds techs alone and the section lengths are plain tech
    // counts.
    if (!classic(b)) return;
    // The blank brings the section to an even length, and the header with its separator adds two
    // more, so the next section again starts at an even index.
    if ((appended & 1) != 0) list.append(kFiller, kEmpty);
    if (nextFlag) {
        list.append(header, kEmpty);
        list.append(kSeparator, kEmpty);
    }
}

}  // namespace bunits

void bflow::buildCommandLists(SceneBattle& b) {
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        bunits::appendSection(b, m, 0, bunits::kSingleEntries, b.work->doubleTechFlag[m] != 0, bunits::kDoubleHeader);
        // Nothing else is in the list yet, so its whole length is the first section, including a
        // blank and the header of the double techs.
        b.work->commandSections[m][0] = bunits::listOf(b, m).length();
    }
}

void bflow::appendComboCommands(SceneBattle& b) {
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        bunits::appendSection(b, m, bunits::kDoubleFirst, bunits::kDoubleEnd, b.work->tripleTechFlag[m] != 0, bunits::kTripleHeader);
        // The list now holds two sections, so the second is the length less the first. This needs
        // buildCommandLists to have run for the same member.
        b.work->commandSections[m][1] = bunits::listOf(b, m).length() - b.work->commandSections[m][0];
    }
}

void bflow::finishCommandLists(SceneBattle& b) {
    BattleData& data = b.gameWork->battleData;
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        bunits::CommandList list = bunits::listOf(b, m);
        if (b.work->tripleTechFlag[m] != 0) {
            const int n = list.length();
            const int32_t id = data.techEntry(m, bunits::kTripleEntry)[0];
            // The triple tech goes in directly, with no blank after it. The fullest classic list
            // has 8 single techs, 2 header pairs, 6 double techs, 2 more header pairs and this
            // one, 19 of the 20 pairs.
            if (n < bunits::kListEntries && id != bunits::kEmpty) {
                list.pairs[n][0] = id;
                list.pairs[n][1] = bunits::kTripleEntry;
            }
        }
        b.work->commandTotal[m] = list.length();
        // What remains after the first two sections: 1 if a triple tech was added, otherwise 0.
        b.work->commandSections[m][2] = b.work->commandTotal[m] - b.work->commandSections[m][0] - b.work->commandSections[m][1];
    }
    // The cursor positions the field kept for each character.
    const OptionData& options = b.gameWork->optionData;
    // A zero option word means that the position is kept; any other value leaves the battle's
    // cursor fields as they were.
    const bool keepCommand = options.word(bunits::kCommandCursorResetWord) == 0;
    const bool keepList = options.word(bunits::kListCursorResetWord) == 0;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        const int32_t c = b.play->partyOrder[s];
        if (c < 0 || c >= CommonData::kCharacters) continue;
        // The four values are used as the command cursor, the top row of the tech list, the cursor
        // within the visible rows, and the tech id that stood there. They are stored per
        // character, not per slot, so they follow a character who changes place in the party.
        const int32_t* kept = b.shared->rememberedCommands[c];
        if (keepCommand) b.work->savedCommandCursor[s] = kept[0];
        if (!keepList) continue;
        // These are references, so the corrections below change the stored top row and cursor
        // themselves.
        int32_t& scroll = b.work->techTopRow[s];
        int32_t& cursor = b.work->techCursor[s];
        scroll = kept[1];
        cursor = kept[2];
        b.work->rememberedListEntry[s] = kept[3];
        // Added in 64 bits so that extreme remembered values can't overflow before the range
        // check.
        const int64_t row = static_cast<int64_t>(scroll) + cursor;
        const bool same = row >= 0 && row < bunits::kListEntries && b.work->pairs[s * bunits::kListEntries + row][0] == kept[3];
        // If the tech at the remembered row is no longer the same, because the list has changed
        // since, the position returns to the top.
        if (!same) scroll = cursor = 0;
        for (int i = 0; i < bunits::kScrollSteps; ++i) {
            // Pulls the window up when its four rows reach past the end of the list. Each step
            // moves the cursor down by one, so the selected row stays the same: with 6 entries,
            // top row 4 and cursor 0 become 3 and 1, then 2 and 2, still row 4. It stops at the
            // top of the list or once the cursor is past 1.
            if (scroll == 0 || cursor > 1 || scroll + bunits::kVisibleRows <= b.work->commandTotal[s]) break;
            --scroll;
            ++cursor;
        }
        // The command input restores the list position from these whenever
        // the member is admitted.
        b.work->techTopRowMemory[s] = scroll;
        b.work->techCursorMemory[s] = cursor;
    }
    if (keepList) {
        b.work->rememberedExtra[0] = b.shared->rememberedExtra[0];
        b.work->rememberedExtra[1] = b.shared->rememberedExtra[1];
    }
}

void bflow::placeBattleUnits(SceneBattle& b) {
    BattleData& data = b.gameWork->battleData;
    const TechnicDataTables& tables = b.gameWork->commonData.technicTables;
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        const SnapshotPartyRecord& r = b.shared->partyRecords[m];
        const int32_t words[7] = {r.offsetX, r.offsetY, r.subTileX, r.subTileY, r.cel, r.screenX, r.screenY};
        // The order of the seven words is the layout of the copy, so new fields can't be put
        // between them freely.
        std::copy(words, words + 7, data.partyRecordsCopy[m]);
        const uint32_t u = static_cast<uint32_t>(m);
        b.wr8(flowimage::kUnitScreenX + u, static_cast<uint32_t>(r.screenX));
        b.wr8(flowimage::kUnitScreenY + u, static_cast<uint32_t>(r.screenY));
        b.wr8(flowimage::kUnitSpriteAttribute + u, bunits::kMemberAttribute);
        b.wr8(flowimage::kUnitStoredPose + u, static_cast<uint32_t>(r.cel));
        const int32_t c = b.state->at(BattleState::kUnitIds + m);
        // The copy and the screen position above are written for each slot; the animation data
        // below needs a valid character number to index the tables.
        if (c < 0 || c >= CommonData::kCharacters) continue;
        // The bases lie three bytes apart, but two bytes are written, so the third byte of each is
        // left alone.
        b.wr16(flowimage::kMemberPoseBase + 3 * u, static_cast<uint32_t>(bunits::tableValue(tables.slotAddresses, c)));
        b.wr16(flowimage::kMemberDelayBase + 3 * u, static_cast<uint32_t>(bunits::tableValue(tables.intervalAddresses, c)));
        // The size of a character's pose table is the distance to the next start address, divided
        // over four facings. Starts of 0x100 and 0x120, for instance, give 0x20 / 4 = 8 frames per
        // facing. The table therefore needs an entry after the last one in use.
        b.work->framesPerFacing[m] =
            (bunits::tableValue(tables.slotAddresses, c + 1) - bunits::tableValue(tables.slotAddresses, c)) / bunits::kPoseTableStride;
    }
    const bool narrowMap = b.play->mapId == bunits::kNarrowMap;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        const SnapshotMonsterRecord& r = b.shared->monsterRecords[k];
        // A skipped slot gets no id, no presence and no position here, and later steps tell it
        // apart by unitPresent.
        if ((r.monsterId & bunits::kNoRecord) != 0) continue;
        // Two numberings run side by side: k counts monster slots from 0, while u counts units and
        // starts after the party. Arrays for all units take u, those for monsters alone take k.
        const int u = k + SceneBattle::kPartySlots;
        const uint32_t uu = static_cast<uint32_t>(u);
        const uint32_t kk = static_cast<uint32_t>(k);
        const Character* chara = b.monsterCharacters != nullptr ? b.monsterCharacters[k] : nullptr;
        // Parameters are numbered from 1, so param(4) reads index 3. Without a character each
        // parameter reads as 0, and the monster is still placed, with zero sizes and the first
        // pose table.
        auto param = [chara](int n) { return chara != nullptr ? chara->parameters[n - 1] : 0; };
        const int32_t lock = r.flags & bunits::kLockMask;
        b.wr8(flowimage::kUnitPoseLock + uu, static_cast<uint32_t>(lock));
        b.wr8(flowimage::kUnitSpriteAttribute + uu, bunits::kLockAttributes[lock]);
        int32_t x = r.screenX;
        int32_t y = r.screenY;
        if (narrowMap) {
            // Slot 0 stays where it is. On this map a monster in slot 5 at (100, 80) moves to (80,
            // 95), and one in slot 7 at the same place to (97, 95).
            if (k >= bunits::kNarrowShiftFirst && k <= bunits::kNarrowShiftLast) x -= bunits::kNarrowShiftX;
            if (k == bunits::kNarrowLastSlot) x -= bunits::kNarrowLastShiftX;
            if (k >= 1) y += bunits::kNarrowShiftY;
        }
        b.wr8(flowimage::kUnitScreenX + uu, static_cast<uint32_t>(x));
        b.wr8(flowimage::kUnitScreenY + uu, static_cast<uint32_t>(y));
        b.wr8(flowimage::kUnitStoredPose + uu, static_cast<uint32_t>(r.cel));
        // Other monsters start with facing 0, whatever direction their record holds.
        const int32_t facing = r.monsterId == bunits::kFacingMonster ? r.direction : 0;
        b.work->facingWords[0][u] = b.work->facingWords[1][u] = facing;
        // The record's eighth word holds the monster's palette number.
        const uint32_t palette = static_cast<uint32_t>(r.inFight * bunits::kPaletteScale);
        b.wr8(flowimage::kUnitPalette + uu, palette);
        b.wr8(flowimage::kUnitPaletteCopy + uu, palette);
        b.work->unitHidden[u] = r.flags & bunits::kHiddenFlag;
        const int p4 = param(4);
        b.wr16(flowimage::kMonsterPoseBase + 3 * kk, static_cast<uint32_t>(bunits::tableValue(tables.slotAddresses, p4)));
        b.wr16(flowimage::kMonsterDelayBase + 3 * kk, static_cast<uint32_t>(bunits::tableValue(tables.intervalAddresses, p4)));
        b.work->framesPerFacing[u] =
            (bunits::tableValue(tables.slotAddresses, p4 + 1) - bunits::tableValue(tables.slotAddresses, p4)) / bunits::kPoseTableStride;
        const uint8_t p5 = static_cast<uint8_t>(param(5));
        b.wr8(flowimage::kSlotSpriteFlags + kk, p5);
        if ((p5 & bunits::kSpritePassable) != 0) {
            // Replaces the default 0xC0, leaving bit 6 clear, and sets the matching flag in b.work
            // so that both places agree.
            b.wr8(flowimage::kUnitCollisionByte + uu, bunits::kSpritePassable);
            b.work->collisionOff[u] = bunits::kSpritePassable;
        }
        if ((p5 & bunits::kSpriteGroup) != 0) {
            b.wr8(flowimage::kGroupMonsters, b.rd8(flowimage::kGroupMonsters) + 1);
            // Overwritten by each later group monster, so the highest slot in the group ends up as
            // leader. The offsets must wait until the loop is done.
            b.wr8(flowimage::kGroupLeader, kk);
        }
        if ((p5 & bunits::kSpriteCounted) != 0) b.work->slotCounters[k] += 1;
        b.wr8(flowimage::kUnitDepartPath + uu, p5 & bunits::kSpriteDepartPath);
        b.work->unitSpareWord[u] = 0;
        b.work->unitBaseX[u] = param(6);
        b.work->unitBaseY[u] = param(7);
        const int p10 = param(10);
        b.wr8(flowimage::kUnitHalfWidth + uu, static_cast<uint32_t>(param(8)));
        b.wr8(flowimage::kUnitHeight + uu, static_cast<uint32_t>(param(9)));
        // One parameter packs two values: bits 0 to 2 are the size and bits 4 to 11 the rows. A
        // value of 0x42 means size 2 and 4 rows.
        b.wr8(flowimage::kUnitSpriteSize + uu, static_cast<uint32_t>(p10 & 7));
        b.wr8(flowimage::kUnitSpriteRows + uu, static_cast<uint32_t>((p10 >> 4) & 0xFF));
        b.wr8(flowimage::kUnitSpriteRowsCopy + uu, static_cast<uint32_t>((p10 >> 4) & 0xFF));
        // Halved rows choose a group of four and the halved size the place within it. For size 2
        // and 4 rows this is 4 * 2 + 1 = 9, which gives 16. From 8 rows on the index passes the
        // table and the value is 2.
        const int sizeIndex = 4 * (((p10 >> 4) & 0xFF) >> 1) + ((p10 & 7) >> 1);
        const uint8_t v = sizeIndex >= 0 && sizeIndex < 16 ? bunits::kSizeValues[sizeIndex] : bunits::kSizeBeyond;
        b.wr8(flowimage::kSlotSizeValue + kk, v);
        // Adds the slot number to the size value, so slots of equal size still differ: value 16 in
        // slot 3 gives 19.
        b.wr8(flowimage::kSlotSizeOffset + kk, static_cast<uint32_t>(v + k));
        b.work->unitMonsterIds[u] = r.monsterId;
        b.work->unitPresent[u] += 1;
    }
    // With no group monster there is no leader to measure from, and the offsets keep their earlier
    // contents.
    if (b.rd8(flowimage::kGroupMonsters) == 0) return;
    const uint32_t leader = b.rd8(flowimage::kGroupLeader) & 7;
    const uint32_t leaderUnit = leader + SceneBattle::kPartySlots;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        if (b.work->unitPresent[k + SceneBattle::kPartySlots] == 0) continue;
        const uint32_t uu = static_cast<uint32_t>(k + SceneBattle::kPartySlots);
        const uint32_t kk = static_cast<uint32_t>(k);
        // Distances from the leader, taken after the map's shifts have been applied. They are
        // written for each monster present, whether or not it belongs to the group, and the
        // leader's own come out as 0.
        b.wr8(flowimage::kGroupOffsetX + kk, b.rd8(flowimage::kUnitScreenX + uu) - b.rd8(flowimage::kUnitScreenX + leaderUnit));
        b.wr8(flowimage::kGroupOffsetY + kk, b.rd8(flowimage::kUnitScreenY + uu) - b.rd8(flowimage::kUnitScreenY + leaderUnit));
    }
}

void bflow::applyBossCodes(SceneBattle& b) {
    // Cleared first so that a lock or value from an earlier battle can't carry over when no
    // monster here has a code.
    b.wr16(flowimage::kBossLock, 0);
    b.wr16(flowimage::kBossValue, 0);
    const std::vector<int32_t>& table = b.effectTables.bossData;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        const int32_t id = b.work->unitMonsterIds[k + SceneBattle::kPartySlots];
        // The table is a flat run of id and code pairs. Testing i + 1 keeps a trailing half pair
        // from being read.
        for (size_t i = 0; i + 1 < table.size(); i += 2) {
            if ((table[i] & bunits::kBossEnd) != 0) break;
            // The search goes on after a match, so one monster can have several codes. Where two
            // codes write the same place, the later one stands.
            if (table[i] != id) continue;
            const int32_t code = table[i + 1];
            if (code == bunits::kBossCommandLock) {
                b.wr16(flowimage::kBossLock, 1);
            } else if (code == bunits::kBossValueCode) {
                b.wr8(flowimage::kBossValue, static_cast<uint32_t>(bunits::kBossValueCode));
            } else {
                b.wr16(flowimage::kEventDisplayStyle, static_cast<uint32_t>(code));
            }
        }
    }
    // Joined with OR, so locks that are already set for other reasons survive.
    b.work->commandLocks |= static_cast<int32_t>(b.rd8(flowimage::kBossLock));
    b.wr8(flowimage::kBossValueCopy, b.rd8(flowimage::kBossValue));
}

void bflow::countMonsterKinds(SceneBattle& b) {
    for (int i = 0; i < bunits::kKinds; ++i) {
        b.work->monsterKinds[i] = bunits::kNoUnit;
        b.work->monsterKindCounts[i] = 0;
    }
    int known = 0;
    for (int u = SceneBattle::kPartySlots; u < SceneBattle::kUnits; ++u) {
        // Hidden monsters are left out of the counts and are not recorded as met on their account.
        if (b.work->unitPresent[u] == 0 || (b.work->unitHidden[u] & bunits::kHiddenFlag) != 0) continue;
        const int32_t id = b.work->unitMonsterIds[u];
        int kind = 0;
        while (kind < known && b.work->monsterKinds[kind] != id) ++kind;
        // Kinds are kept in order of first appearance. Monsters 5, 7 and 5 give kinds 5 and 7 with
        // counts 2 and 1, and the third place stays at 0xFFFF. Once three kinds are known, a
        // fourth is neither counted nor recorded as met.
        if (kind < known) {
            b.work->monsterKindCounts[kind] += 1;
        } else if (known < bunits::kKinds) {
            b.work->monsterKinds[known] = id;
            b.work->monsterKindCounts[known] = 1;
            ++known;
            // Reached at the first sight of a kind, so a monster id is recorded once per call even
            // when several of it are present.
            b.gameWork->commonData.markMonsterMet(id);
        }
    }
}
