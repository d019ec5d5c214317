#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

// What the cloud-save screen shows of one save slot: when it was saved, the
// play time and the first three party members.
struct SlotSummaryMember {
    int charaNo = -1;  // -1: no member
    int level = -1;
    std::string name;
};

struct SlotSummary {
    static constexpr int kMembers = 3;

    int64_t savedTime = 0;  // seconds since 1970 UTC; 0 marks an empty slot
    int playTime = 0;       // seconds
    SlotSummaryMember members[kMembers];

    void clear() { *this = SlotSummary(); }
    // JSON null for an empty slot, else {"savedTime": "<decimal>",
    // "playTime": n, "members": [{"charaNo", "level", "name"} ...]} up to the
    // first member without a character.
    nlohmann::json toJson() const;
    // From a cleared record; false when the value is neither null nor an
    // object with a "members" array.
    bool fromJson(const nlohmann::json& value);
};

constexpr int kSlotSummaryCount = 21;  // one per save slot 0-20

// {"slotInfos": [21 slot values]} as text.
std::string slotSummariesToJson(const SlotSummary (&table)[kSlotSummaryCount]);
// Reads the first 21 items of "slotInfos" in order; false for text that is
// no JSON, a "slotInfos" that is no array, or an item that does not read
// (the items before it keep their new values, the rest their old ones).
bool slotSummariesFromJson(const std::string& text, SlotSummary (&table)[kSlotSummaryCount]);
// The summaries of the local save files, with the times of "meta.bin"
// (1483196400 for a loadable slot the index does not know).
void buildLocalSlotSummaries(SlotSummary (&table)[kSlotSummaryCount]);
// The slot 0-19 saved last (the lower slot on equal times); null when none
// has a time.
const SlotSummary* findLatestSlotSummary(const SlotSummary (&table)[kSlotSummaryCount]);
bool haveSameSavedTimes(const SlotSummary (&a)[kSlotSummaryCount], const SlotSummary (&b)[kSlotSummaryCount]);
void copySlotSummaries(const SlotSummary (&from)[kSlotSummaryCount], SlotSummary (&to)[kSlotSummaryCount]);
// "key.save_%02d" of the slot number itself; "" outside 0-20.
std::string getCloudSaveKey(int slot);
