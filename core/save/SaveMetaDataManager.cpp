/*
 * Converts the array of slot times to sealed JSON text and back. Stamping one slot rewrites the
 * whole index: load() fills the times, one of them is replaced, and save() writes them all again.
 * Times are stored as decimal strings, and text without a usable number reads as 0, the value for
 * never saved.
 */
#include "core/save/SaveMetaDataManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/files/FileAccess.h"
#include "core/save/PlayerRecords.h"

namespace nsSaveLoadUtils {

bool SaveMetaDataManager::load() {
    for (int64_t& t : savedTime) t = 0;
    std::vector<uint8_t> text;
    if (!readSealedFile(getMetaFileName(), text)) return false;
    return parse(std::string(text.begin(), text.end()));
}

// Parses without exceptions: broken text gives a discarded value, not a throw. A list of 5 items
// sets only slots 0-4 and leaves the others as they were, so load() sets every time to 0 first.
bool SaveMetaDataManager::parse(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    const auto infos = root.find("slotInfos");
    if (infos == root.end() || !infos->is_array()) return false;
    const size_t count = std::min<size_t>(infos->size(), kSlots);
    for (size_t i = 0; i < count; ++i) {
        const nlohmann::json& item = (*infos)[i];
        std::string value;
        if (item.is_object()) {
            const auto member = item.find("savedTime");
            if (member != item.end() && member->is_string()) value = member->get<std::string>();
        }
        savedTime[i] = decimalStringToInt64(value);
    }
    return true;
}

bool SaveMetaDataManager::save() const {
    if (arePlayerRecordsHeld()) return false;
    // The index's own spacing: a comma and a space between items, a colon
    // and a space after each key.
    std::string text = "{\"slotInfos\": [";
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slot > 0) text += ", ";
        text += makeSlotTimeJson(savedTime[slot]);
    }
    text += "]}";
    return writeSealedFile(getMetaFileName(), reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace nsSaveLoadUtils

std::string makeSlotTimeJson(int64_t time) {
    return "{\"savedTime\": " + nlohmann::json(int64ToDecimalString(time)).dump() + "}";
}

std::string int64ToDecimalString(int64_t value) { return std::to_string(value); }

int64_t decimalStringToInt64(const std::string& text) {
    // strtoll leaves errno alone on success and returns a clamped value on overflow, so only a
    // cleared errno tells a real limit value from a number that did not fit.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE) return 0;
    return static_cast<int64_t>(value);
}

bool stampSlotSavedTime(int slot) {
    if (slot < 0 || slot >= nsSaveLoadUtils::SaveMetaDataManager::kSlots) return false;
    nsSaveLoadUtils::SaveMetaDataManager meta;
    meta.load();
    meta.savedTime[slot] = static_cast<int64_t>(std::time(nullptr));
    return meta.save();
}

std::string getMetaFileName() { return "meta.bin"; }
