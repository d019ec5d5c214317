#include "menu/nameentry/NameEntryRules.h"

#include "core/MsgData.h"
#include "core/NameShortForm.h"
#include "core/Utf16Text.h"
#include "core/state/NameData.h"

namespace nsNameEntry {

namespace {

constexpr int kNameRulePlayerSlot = 56;  // message file "player": the default names by slot
// Maps on which the entry keeps the name already stored (the story renames a
// character that already has a name there).
constexpr int kNameRuleKeepNameMapSlot7 = 241;
constexpr int kNameRuleKeepNameMapOthers = 292;
constexpr int kNameRuleLastCharacterSlot = 7;
// Name slots of the short forms of names 0 and 1.
constexpr int kNameRuleShortFormSlot0 = 8;
constexpr int kNameRuleShortFormSlot1 = 9;
// Extra mask bits set when slot 0 or slot 1 is opened.
constexpr int kNameRuleMaskSlot0Opened = 0x100;
constexpr int kNameRuleMaskSlot1Opened = 0x200;

bool nameRuleIsSlot(int slot) { return slot >= 0 && slot < kNameSlots; }

}  // namespace

std::string getDefaultName(int slot) {
    if (msgData == nullptr || !nameRuleIsSlot(slot)) return {};
    return msgData->getLineAt(kNameRulePlayerSlot, slot);
}

bool isDefaultName(const std::string& text) {
    for (int slot = 0; slot < kNameSlots; ++slot) {
        if (text == getDefaultName(slot)) return true;
    }
    return false;
}

std::string cleanNameText(const std::string& text) {
    // Line breaks go first, so that a tag split by one cannot survive as
    // "<" ... ">" once the break is gone.
    std::string joined;
    joined.reserve(text.size());
    for (const char c : text) {
        if (c != '\r' && c != '\n') joined.push_back(c);
    }
    std::string out;
    out.reserve(joined.size());
    for (size_t at = 0; at < joined.size();) {
        const char c = joined[at];
        if (c == '\\') {
            ++at;
            continue;
        }
        if (c == '<') {
            const size_t end = joined.find('>', at + 1);
            if (end != std::string::npos) {
                at = end + 1;
                continue;
            }
        }
        out.push_back(c);
        ++at;
    }
    // A "<" kept here has no ">" after it, so no tag is left.
    return out;
}

std::string completeName(int slot, const std::string& text) {
    const std::string defaultName = getDefaultName(slot);
    std::string name = cleanNameText(text);
    if (name.empty()) return defaultName;
    if (name == defaultName) return name;
    name = utf16Substr(name, 0, kMaxNameUnits);
    return name.empty() ? defaultName : name;
}

void storeName(NameData& names, int slot, const std::string& name) {
    if (!nameRuleIsSlot(slot)) return;
    names.names[slot] = name;
    if (slot == 0) names.names[kNameRuleShortFormSlot0] = makeNameShortForm(0, name);
    if (slot == 1) names.names[kNameRuleShortFormSlot1] = makeNameShortForm(1, name);
}

void resetNameForEntry(NameData& names, int slot, int mapId) {
    if (!nameRuleIsSlot(slot)) return;
    const int keepMap = slot == kNameRuleLastCharacterSlot ? kNameRuleKeepNameMapSlot7 : kNameRuleKeepNameMapOthers;
    if (mapId != keepMap) names.names[slot] = getDefaultName(slot);
    names.nameEntryMask |= 1 << slot;
    if (slot == 0) names.nameEntryMask |= kNameRuleMaskSlot0Opened;
    if (slot == 1) names.nameEntryMask |= kNameRuleMaskSlot1Opened;
}

}  // namespace nsNameEntry
