// The menu tech list: CommonData::refreshTechList.
#include <utility>

#include "core/state/CommonData.h"
#include "core/state/TechListEntry.h"

namespace {

constexpr int kTechCount = 116;
constexpr int kLastSingleTech = 56;
// Doubles 57 to 101 fill words 14 to 28, three to a word; triples 102 to 116 take one word each,
// 29 to 43.
constexpr int kFirstDoubleTech = 57;
constexpr int kFirstTripleTech = 102;
constexpr int kSingleTechsPerCharacter = 8;
constexpr int kDoubleTechsPerWord = 3;
// startRecord words holding the learned bits of each tech group.
constexpr int kSingleLearnedWord = 7;
constexpr int kDoubleLearnedWord = 14;
constexpr int kTripleLearnedWord = 29;
// TechnicBase record bytes: member-table row, the participants' MP indices,
// and the single techs that make up a combination.
constexpr int kBaseMemberRow = 0;
constexpr int kBaseMpIndex = 5;
constexpr int kBaseParts = 11;
constexpr uint8_t kIndexMask = 0x7F;
// Accessories that cut every tech's MP cost to a half or a quarter
// (rounded up).
constexpr int32_t kHalfMpAccessoryA = 0x300E;
constexpr int32_t kHalfMpAccessoryB = 0x3029;
constexpr int32_t kQuarterMpAccessory = 0x300F;

// Tech numbers start at 1, and bits are taken from 0x80 downwards. Tech 10 gives k = 1 and word 7
// + 1 = 8, so its bit is 0x40 of word 8.
bool techLearned(const int32_t* startRecord, int t) {
    if (t <= kLastSingleTech) {
        const int k = (t - 1) % kSingleTechsPerCharacter;
        return (startRecord[kSingleLearnedWord + (t - 1) / kSingleTechsPerCharacter] & (0x80 >> k)) != 0;
    }
    if (t < kFirstTripleTech) {
        const int k = t - kFirstDoubleTech;
        // Tech 61 gives k = 4: word 14 + 1 = 15, bit 0x80 >> 1 = 0x40.
        return (startRecord[kDoubleLearnedWord + k / kDoubleTechsPerWord] & (0x80 >> (k % kDoubleTechsPerWord))) != 0;
    }
    return (startRecord[kTripleLearnedWord + (t - kFirstTripleTech)] & 0x80) != 0;
}

// Adding before the division rounds up: a cost of 5 becomes 3 or 2, and a cost of 1 never drops to
// 0. The sum is made in int, so 255 does not wrap.
uint8_t reducedMp(uint8_t mp, int32_t accessory) {
    if (accessory == kHalfMpAccessoryA || accessory == kHalfMpAccessoryB) return static_cast<uint8_t>((mp + 1) / 2);
    if (accessory == kQuarterMpAccessory) return static_cast<uint8_t>((mp + 3) / 4);
    return mp;
}

}  // namespace

void CommonData::refreshTechList() {
    // Runs before any learned bit is read, so a change it makes to startRecord shows in this same
    // pass.
    updateComboTechAvailability();
    const TechnicDataTables& t = technicTables;
    // Techs are visited in rising order, so the first unlearned single of a character is the next
    // one to learn; the flag makes the later ones unavailable.
    bool nextGiven[kCharacters] = {};
    for (int l = 1; l <= kTechCount; ++l) {
        TechListEntry e;
        e.tech = static_cast<uint8_t>(l);
        e.targetType = t.technicData1.row(static_cast<size_t>(l))[0] & kIndexMask;
        // Only meaningful for singles: from tech 57 on it is 7 or more, past the end of nextGiven,
        // so the check against kLastSingleTech must come before that lookup.
        const int c = (l - 1) / kSingleTechsPerCharacter;
        if (techLearned(startRecord, l)) {
            const auto& r = t.technicBase.row(static_cast<size_t>(l));
            e.kind = TechListEntry::kLearned;
            const auto& members = t.technicMembers[r[kBaseMemberRow] & kIndexMask];
            for (int g = 0; g < 3; ++g) {
                e.parts[g] = r[kBaseParts + g];
                e.mp[g] = static_cast<uint8_t>(t.mpOf(r[kBaseMpIndex + g] & kIndexMask));
                e.ids[g] = members[g];
            }
            // Sorts the participants by rising character id, moving cost and part along with each
            // id so the three arrays stay matched. Ids 4, 1, 3 become 1, 4, 3 and then 1, 3, 4.
            for (int i = 0; i < 2; ++i) {
                for (int j = i + 1; j < 3; ++j) {
                    if (e.ids[i] <= e.ids[j]) continue;
                    std::swap(e.ids[i], e.ids[j]);
                    std::swap(e.mp[i], e.mp[j]);
                    std::swap(e.parts[i], e.parts[j]);
                }
            }
            for (int g = 0; g < 3; ++g) {
                // An id outside the seven characters (a bad member table) has
                // no accessory to read.
                if (e.ids[g] < kCharacters) e.mp[g] = reducedMp(e.mp[g], characters[e.ids[g]].accessory());
            }
        } else if (l <= kLastSingleTech && !nextGiven[c]) {
            e.kind = TechListEntry::kNextToLearn;
            e.parts[0] = static_cast<uint8_t>(l);
            e.ids[0] = static_cast<uint8_t>(c);
            // A single's cost is looked up by its own tech number, and no accessory reduction is
            // applied here.
            e.mp[0] = static_cast<uint8_t>(t.mpOf(static_cast<size_t>(l)));
            nextGiven[c] = true;
        } else {
            e.kind = TechListEntry::kUnavailable;
        }
        e.toWords(techList[l - 1]);
    }
}
