/*
 * Reads save slots into summaries that the pages can show without keeping the full records. Each
 * read tries the slot's file and sorts it into one of three cases: usable, absent, or present but
 * unreadable, in which case the file is moved aside at once. The same read serves the page lists
 * and the sweep over all slots, so both can rename files on disk.
 */
#include "menu/saveload/SaveSlotSummary.h"

#include <cstdio>
#include <memory>

#include "core/files/FileAccess.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "menu/pages/MenuStatusTexts.h"

namespace nsMenu {

namespace {

// Party entries with this bit in their low byte are empty.
constexpr int32_t kEmptyEntryBit = 0x80;
// Where play variables 0 and 502 sit in a save record's variable words.
constexpr int kStoryProgressWord = 512;
// Variable v sits at word (v + 512) mod 1024, so 502 gives 1014 and 507 gives 1019.
constexpr int kEraFlagsWord = 1014;
// Play variable 507 (saved at entry (507 + 512) mod 1024) and the bits a
// clear result sets in it.
constexpr int kClearMarkWord = (507 + 512) % 1024;
// Bits 0, 2 and 6, which must all be set together; one or two of them do not count as a clear.
constexpr int32_t kClearMarkBits = 0x45;
constexpr int kNumberedSlots = 20;

}  // namespace

SaveSlotSummary::SaveSlotSummary() {
    names.clear();
    for (CharaData& chara : charas) chara.clear();
}

void SaveSlotSummary::loadFromSlot(int slot) {
    auto record = std::make_unique<SaveData>();
    valid = loadSaveSlot(slot, *record) == 0;
    // An empty slot leaves both flags false; damaged needs a file that exists and still fails to
    // load.
    damaged = !valid && existsSaveFile(slot);
    if (valid) fillFrom(*record);
    if (!damaged) return;
    const std::string name = getSaveFileName(slot);
    // After a successful move the slot has no file, so a later read finds it empty: only the read
    // that moved the file reports the damage.
    keptAs = setAsideDamagedFile(name);
    if (!keptAs.empty()) std::fprintf(stderr, "saves: %s could not be read; kept as %s\n", name.c_str(), keptAs.c_str());
}

void SaveSlotSummary::fillFrom(const SaveData& record) {
    valid = true;
    mapId = record.location[0];
    names = record.names;
    for (int c = 0; c < kCharacters; ++c) record.characters[c].copyTo(charas[c]);
    storyProgress = record.vars[kStoryProgressWord];
    eraFlags = record.vars[kEraFlagsWord];
    clearMark = record.vars[kClearMarkWord];
}

bool SaveSlotSummary::isFreshClearResult() const {
    // The mark alone is not enough, as a game played on from a clear can still carry it; map 0 and
    // zero play time show that it has not been started.
    return valid && (clearMark & kClearMarkBits) == kClearMarkBits && mapId == 0 && playTimeSeconds() == 0;
}

int SaveSlotSummary::memberAt(int k) const {
    if (k < 0 || k >= kPartySlots) return -1;
    const int32_t entry = names.w[k];
    // The empty bit is tested before the number: 0x83 is an empty entry, not character 3. An entry
    // of 7 passes here and is refused by the range check below.
    if (entry & kEmptyEntryBit) return -1;
    return entry >= 0 && entry < kCharacters ? entry : -1;
}

std::vector<int> SaveSlotSummary::partyMembers() const {
    std::vector<int> members;
    // Progress 72 looks at entries 0-2 only, 73 at all nine.
    const int last = storyProgress >= kReserveShownProgress ? kPartySlots : kActiveSlots;
    for (int k = 0; k < last; ++k) {
        if (memberAt(k) >= 0) members.push_back(memberAt(k));
    }
    return members;
}

int SaveSlotSummary::eraIndex(const MenuDataTables& tables, int32_t runningOverrideFlags) const {
    return eraIndexOf(tables, EraInputs{mapId, eraFlags, storyProgress, runningOverrideFlags});
}

std::vector<SaveSlotSummary> loadSlotSummaries(bool autosaveOnly) {
    std::vector<SaveSlotSummary> summaries(autosaveOnly ? 1 : kNumberedSlots);
    if (autosaveOnly) {
        summaries[0].loadFromSlot(kAutoSaveSlot);
    } else {
        for (int slot = 0; slot < kNumberedSlots; ++slot) summaries[static_cast<size_t>(slot)].loadFromSlot(slot);
    }
    return summaries;
}

std::vector<KeptAsideSlot> keepDamagedSlotsAside() {
    std::vector<KeptAsideSlot> kept;
    // The bound is inclusive, so the autosave slot is checked along with the numbered ones.
    for (int slot = 0; slot <= kAutoSaveSlot; ++slot) {
        SaveSlotSummary summary;
        summary.loadFromSlot(slot);
        if (summary.damaged) kept.push_back({slot, summary.keptAs});
    }
    return kept;
}

}  // namespace nsMenu
