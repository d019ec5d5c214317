#include "core/tables/ItemTexts.h"

#include <string_view>

#include "core/MsgData.h"
#include "core/TextReplace.h"
#include "core/tables/StaticTables.h"

namespace {

constexpr int kItemSlot = 27;
constexpr int kItemMes2Slot = 28;
constexpr int kItemMesSlot = 29;
constexpr int kItemSubSlot = 30;
constexpr int kTechSlot = 68;

struct SpaceTag {
    const char* tag;
    const char* spaces;
};

// In replacement order; "<S1>" cannot match inside "<S10>" since tags end in ">".
constexpr SpaceTag kSpaceTags[] = {
    {"<S1>", " "}, {"<S2>", " "}, {"<S3>", " "}, {"<S4>", " "}, {"<S5>", " "},
    {"<S6>", "  "}, {"<S7>", "  "}, {"<S8>", "  "}, {"<S9>", "   "}, {"<S10>", "   "},
};

std::string lineOf(int slot, int id) { return msgData ? msgData->getLine(slot, id) : std::string(); }

// An item line starts with the tag of its icon; the name is what follows it.
// Only that leading tag goes: a line without one is all name, so a space tag
// inside the name is expanded rather than taken for the end of a tag.
std::string withoutLeadingIconTag(const std::string& line) {
    for (const char* tag : iconTagTable) {
        const std::string_view t(tag);
        if (line.compare(0, t.size(), t) == 0) return line.substr(t.size());
    }
    return line;
}

}  // namespace

std::string expandSpaceTags(const std::string& text) {
    std::string out = text;
    for (const SpaceTag& t : kSpaceTags) replaceAll(out, t.tag, t.spaces);
    return out;
}

std::string getItemText(int id) { return expandSpaceTags(lineOf(kItemSlot, id)); }
std::string getItemMesText(int id) { return expandSpaceTags(lineOf(kItemMesSlot, id)); }
std::string getItemMes2Text(int id) { return expandSpaceTags(lineOf(kItemMes2Slot, id)); }
std::string getItemSubText(int id) { return expandSpaceTags(lineOf(kItemSubSlot, id)); }
std::string getTechText(int id) { return expandSpaceTags(lineOf(kTechSlot, id)); }

bool getItemIconAndName(int id, std::pair<std::string, std::string>& out) {
    const std::string line = lineOf(kItemSlot, id);
    out.first = std::to_string(findIconTag(line));
    out.second = expandSpaceTags(withoutLeadingIconTag(line));
    return true;
}
