// The battle's message tags on any bytes: the battle, monster, tech and
// item message files come from the input (tests/support/FuzzFileSet.h)
// after 40 bytes: the message character, the four numbers, and ten pairs
// of a text kind and a line. The party's names are the first lines of the
// monster file, cut to a name's length. Each pair names the message name,
// then a message is expanded, as the battle shows them; every expansion
// ends and stays within what its tags may bring in.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuText.h"
#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/state/GameWork.h"
#include "tests/support/FuzzFileSet.h"

namespace {

constexpr size_t kHeaderBytes = 40;
constexpr int kPairs = 10;
constexpr int kNames = 10;
constexpr size_t kNameBytes = 24;  // the longest name entry gives, with room to spare
constexpr size_t kNumberChars = 11;  // "-2147483648"

std::vector<std::string> messageFiles() {
    std::vector<std::string> names;
    for (const char* file : {"battle", "monster", "tech", "item"}) names.push_back(getLocalizeFolder() + "msg/" + file + ".txt");
    return names;
}

int32_t word(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

size_t count(const std::string& text, const std::string& tag) {
    size_t n = 0;
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + tag.size())) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("messagetags-fuzz");
    static const std::vector<std::string> files = messageFiles();
    static const std::unique_ptr<GameWork> work = std::make_unique<GameWork>();
    static const std::unique_ptr<BattleMenu> menu = std::make_unique<BattleMenu>();
    if (size < kHeaderBytes) return 0;
    folder.write(files, fuzzfiles::decode(data + kHeaderBytes, size - kHeaderBytes, files.size()));
    MsgData store;
    store.load();
    MsgData* const savedStore = msgData;
    GameWork* const savedWork = gameWork;
    msgData = &store;
    gameWork = work.get();
    static const int monsterSlot = [] {
        for (int slot = 0; slot < MsgData::kSlotCount; ++slot) {
            if (MsgData::fileNameOfSlot(slot) == "msg/monster.txt") return slot;
        }
        return -1;
    }();
    size_t longestName = 0;
    for (int n = 0; n < kNames; ++n) {
        std::string name = store.getLine(monsterSlot, n);
        name.resize(std::min(name.size(), kNameBytes));
        longestName = std::max(longestName, name.size());
        work->commonData.names.names[n] = name;
    }

    BattleMenu& m = *menu;
    m.messageCharacter = word(data) % 12 - 1;
    for (int k = 0; k < BattleMenu::kMessageNumbers; ++k) m.messageNumbers[k] = word(data + 4 + 4 * k);
    for (int pair = 0; pair < kPairs; ++pair) {
        const int kind = data[20 + 2 * pair];
        const int line = data[21 + 2 * pair];
        m.setMessageName(kind, line);
        const std::string source = battleMessageText(kind ^ 1, line);
        const std::string shown = m.messageText(kind ^ 1, line);
        // A tag brings in a number or a name, and a name's own tags (one
        // each eight bytes at most) the message name, whose tags bring in
        // numbers and names.
        const size_t widest = std::max(longestName, kNumberChars);
        const size_t nameTagsEach = longestName / 8 + 1;
        const size_t messageNameShown = m.messageName.size() + (count(m.messageName, "<") + 1) * widest;
        const size_t bound = source.size() + (count(source, "<") + 1) * (nameTagsEach * messageNameShown + widest);
        if (shown.size() > bound) std::abort();
    }
    msgData = savedStore;
    gameWork = savedWork;
    return 0;
}
