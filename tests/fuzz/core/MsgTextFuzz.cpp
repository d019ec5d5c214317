// The message text files of a language folder as the store reads them: line
// splitting, then the item and technique texts with their space tags and
// icon tags, and the staff credit files read line by line. The input carries
// any of these files (tests/support/FuzzFileSet.h); every other file of the
// store is absent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "core/tables/ItemTexts.h"
#include "tests/support/FuzzFileSet.h"

namespace {

const std::vector<std::string> kFiles = {
    "Localize/English/msg/item.txt",     "Localize/English/msg/item_mes.txt", "Localize/English/msg/item_mes2.txt",
    "Localize/English/msg/item_sub.txt", "Localize/English/msg/tech.txt",     "Localize/English/msg/tec_mes.txt",
    "Localize/English/msg/staf.txt",     "Localize/English/msg/endroll1.txt", "Localize/English/msg/endroll2.txt",
};
// Store slots of the staff credit files (endroll1, endroll2, staf), and the
// text kinds that name the first two.
constexpr int kCreditSlots[] = {12, 13, 64};
constexpr int kCreditKinds[] = {65, 66};
// Lines looked at per file at most.
constexpr int kMaxLines = 64;

volatile size_t gSink;

// Every LF ends a line and text after the last LF is one more line; no
// line holds an LF, and only the CR before each line end may go missing.
void checkSplit(const std::string& text) {
    const std::vector<std::string> lines = MsgData::splitLines(text);
    size_t newlines = 0;
    for (char c : text) newlines += c == '\n' ? 1 : 0;
    if (lines.size() != newlines + (!text.empty() && text.back() != '\n' ? 1 : 0)) std::abort();
    size_t kept = 0;
    for (const std::string& line : lines) {
        if (line.find('\n') != std::string::npos) std::abort();
        kept += line.size();
    }
    if (kept + newlines > text.size() || text.size() - kept - newlines > lines.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("msg-fuzz");
    checkSplit(std::string(reinterpret_cast<const char*>(data), size));
    const auto files = fuzzfiles::decode(data, size, kFiles.size());
    folder.write(kFiles, files);

    MsgData store;
    store.load();
    MsgData* const saved = msgData;
    msgData = &store;
    size_t sum = 0;
    for (int id = -1; id < kMaxLines; ++id) {
        sum += getItemText(id).size() + getItemMesText(id).size() + getItemMes2Text(id).size();
        sum += getItemSubText(id).size() + getTechText(id).size();
        std::pair<std::string, std::string> iconAndName;
        getItemIconAndName(id, iconAndName);
        if (std::atoi(iconAndName.first.c_str()) < 0) std::abort();
        sum += iconAndName.second.size();
        for (int slot : kCreditSlots) sum += store.getText(slot, id).size() + store.getLine(slot, id).size();
        for (int kind : kCreditKinds) sum += store.getTextOfKind(kind, id).size();
    }
    for (const auto& [index, bytes] : files) {
        const std::string text(bytes.begin(), bytes.end());
        const std::string expanded = expandSpaceTags(text);
        if (expanded.size() > text.size()) std::abort();  // every tag is longer than its spaces
        sum += expanded.size();
    }
    msgData = saved;
    gSink = sum;
    return 0;
}
