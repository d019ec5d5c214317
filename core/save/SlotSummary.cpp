/*
 * Builds a table with one summary per save slot and converts it to JSON and back.
 * buildLocalSlotSummaries joins two sources: the index gives the times, and each slot's save gives
 * play time and party. A savedTime of 0 marks an empty slot throughout: it is written as null and
 * passed over in the search for the latest save.
 */
#include "core/save/SlotSummary.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/state/CommonData.h"

namespace {

constexpr int64_t kDefaultSavedTime = 1483196400;  // 2017-01-01 00:00 at UTC+9
constexpr int kPlayerSlots = 20;

// Members of an object; anything else reads as having none.
int intOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return 0;
    // The range is tested before the cast because converting a double that int cannot hold is
    // undefined; NaN fails both comparisons and gives 0. A fraction is cut off, so 2.9 reads as 2.
    if (it->is_number_float()) {
        const double v = it->get<double>();
        return v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<int>(v) : 0;
    }
    // Unsigned values are handled before the signed read below, where one above the int64_t range
    // would change its value and might pass as a small number.
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        return v <= 2147483647u ? static_cast<int>(v) : 0;
    }
    const int64_t v = it->get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
}

std::string stringOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

nlohmann::json SlotSummary::toJson() const {
    if (savedTime == 0) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    // The first negative charaNo ends the party, so the list may be shorter than the array and
    // nothing after a gap is written.
    for (const SlotSummaryMember& m : members) {
        if (m.charaNo < 0) break;
        list.push_back({{"charaNo", m.charaNo}, {"level", m.level}, {"name", m.name}});
    }
    return {{"savedTime", int64ToDecimalString(savedTime)}, {"playTime", playTime}, {"members", std::move(list)}};
}

// Null is a valid empty slot, matching toJson. When only the member list is missing or wrong, the
// result is false although savedTime and playTime are already set, so a caller should not use the
// object then.
bool SlotSummary::fromJson(const nlohmann::json& value) {
    clear();
    if (value.is_null()) return true;
    if (!value.is_object()) return false;
    savedTime = decimalStringToInt64(stringOf(value, "savedTime"));
    playTime = intOf(value, "playTime");
    const auto list = value.find("members");
    if (list == value.end() || !list->is_array()) return false;
    const size_t count = std::min<size_t>(list->size(), kMembers);
    for (size_t i = 0; i < count; ++i) {
        const nlohmann::json& item = (*list)[i];
        members[i].charaNo = intOf(item, "charaNo");
        members[i].level = intOf(item, "level");
        members[i].name = stringOf(item, "name");
    }
    return true;
}

// Empty slots are written as null rather than left out, so an item's position in the list is its
// slot number.
std::string slotSummariesToJson(const SlotSummary (&table)[kSlotSummaryCount]) {
    nlohmann::json infos = nlohmann::json::array();
    for (const SlotSummary& s : table) infos.push_back(s.toJson());
    nlohmann::json root = nlohmann::json::object();
    root["slotInfos"] = std::move(infos);
    // Names come from save files: bytes that are no UTF-8 are replaced.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool slotSummariesFromJson(const std::string& text, SlotSummary (&table)[kSlotSummaryCount]) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    const auto infos = root.find("slotInfos");
    if (infos == root.end() || !infos->is_array()) return false;
    const size_t count = std::min<size_t>(infos->size(), kSlotSummaryCount);
    // Each item is read into a temporary, so a bad one never reaches the table. Slots before it
    // are already replaced by then, and slots beyond a short list keep their former content.
    for (size_t i = 0; i < count; ++i) {
        SlotSummary read;
        if (!read.fromJson((*infos)[i])) return false;
        table[i] = std::move(read);
    }
    return true;
}

void buildLocalSlotSummaries(SlotSummary (&table)[kSlotSummaryCount]) {
    for (SlotSummary& s : table) s.clear();
    nsSaveLoadUtils::SaveMetaDataManager meta;
    meta.load();
    auto record = std::make_unique<SaveData>();
    for (int slot = 0; slot < kSlotSummaryCount; ++slot) {
        // loadSaveSlot parses over a copy of the record it is given, so the previous slot's values
        // are cleared first.
        record->clear();
        if (loadSaveSlot(slot, *record) != 0) continue;
        SlotSummary& s = table[slot];
        // A save that loads but has no time in the index gets the default time; with 0 it would
        // count as an empty slot.
        s.savedTime = meta.savedTime[slot] != 0 ? meta.savedTime[slot] : kDefaultSavedTime;
        s.playTime = static_cast<int>(record->names.playTimeSeconds);
        for (int k = 0; k < SlotSummary::kMembers; ++k) {
            const int32_t member = record->names.w[k];
            // Stops at the first empty place, leaving the later members cleared. The bounds also
            // protect the index into characters below.
            if ((member & 0x80) || member < 0 || member >= CommonData::kCharacters) break;
            s.members[k].charaNo = member;
            s.members[k].level = record->characters[member].v[16];
            s.members[k].name = record->names.getName(member);
        }
    }
}

// Looks at slots 0-19 only, so the autosave never wins. On equal times the lower slot stays; the
// result points into table, or is null when those slots are all empty.
const SlotSummary* findLatestSlotSummary(const SlotSummary (&table)[kSlotSummaryCount]) {
    const SlotSummary* best = nullptr;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        const SlotSummary& s = table[slot];
        if (s.savedTime == 0) continue;
        if (!best || s.savedTime > best->savedTime) best = &s;
    }
    return best;
}

// Compares the times alone; a difference in play time or party goes unnoticed.
bool haveSameSavedTimes(const SlotSummary (&a)[kSlotSummaryCount], const SlotSummary (&b)[kSlotSummaryCount]) {
    for (int slot = 0; slot < kSlotSummaryCount; ++slot) {
        if (a[slot].savedTime != b[slot].savedTime) return false;
    }
    return true;
}

void copySlotSummaries(const SlotSummary (&from)[kSlotSummaryCount], SlotSummary (&to)[kSlotSummaryCount]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

// Uses the slot number as it is, without the swap getSaveFileName makes: slot 3 has the key
// "key.save_03" but the local file "save_20.bin".
std::string getCloudSaveKey(int slot) {
    if (slot < 0 || slot >= kSlotSummaryCount) return {};
    char key[24];
    std::snprintf(key, sizeof key, "key.save_%02d", slot);
    return key;
}
