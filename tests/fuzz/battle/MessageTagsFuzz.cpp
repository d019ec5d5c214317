// The battle's message tags on any bytes: the battle, monster, tech and
// item message files come from the input (tests/support/FuzzFileSet.h)
// after 40 bytes: the message character, the four numbers, and ten pairs
// of a text kind and a line. The party's names are the first lines of the
// monster file, cut to a name's length. Each pair names the message name,
// then a message is expanded, as the battle shows them; every expansion
// ends, stays within what its tags may bring in (a name put in has its own
// tags expanded by the passes after it) and never passes the limit on a
// message's text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuText.h"
#include "core/MsgData.h"
#include "core/TextReplace.h"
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

size_t count(const std::string& text, char c) { return static_cast<size_t>(std::count(text.begin(), text.end(), c)); }

size_t saturatingProduct(size_t a, size_t b) {
    return (a != 0 && b > std::numeric_limits<size_t>::max() / a) ? std::numeric_limits<size_t>::max() : a * b;
}

size_t saturatingSum(size_t a, size_t b) {
    return b > std::numeric_limits<size_t>::max() - a ? std::numeric_limits<size_t>::max() : a + b;
}

// The most a text may grow to while its tags are expanded: every tag begins
// with "<", so a pass replaces at most as many tags as the text holds "<",
// and leaves behind at most those and the ones its replacements bring.
struct Growth {
    size_t size;
    size_t opens;  // the "<" the text holds

    void pass(size_t replacementSize, size_t replacementOpens) {
        size = saturatingSum(size, saturatingProduct(opens, replacementSize));
        opens = saturatingSum(opens, saturatingProduct(opens, replacementOpens));
    }
};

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
    size_t mostNameOpens = 0;
    for (int n = 0; n < kNames; ++n) {
        std::string name = store.getLine(monsterSlot, n);
        name.resize(std::min(name.size(), kNameBytes));
        longestName = std::max(longestName, name.size());
        mostNameOpens = std::max(mostNameOpens, count(name, '<'));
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
        // The character's name, the message name three times, four
        // numbers and the magic name, each pass over what the last left.
        Growth growth{source.size(), count(source, '<')};
        growth.pass(longestName, mostNameOpens);
        for (int tag = 0; tag < 3; ++tag) growth.pass(m.messageName.size(), count(m.messageName, '<'));
        growth.size = saturatingSum(growth.size, static_cast<size_t>(BattleMenu::kMessageNumbers) * kNumberChars);
        growth.pass(longestName, mostNameOpens);
        const size_t bound = std::min(growth.size, kMessageTextLimit);
        if (shown.size() > bound) std::abort();
    }
    msgData = savedStore;
    gameWork = savedWork;
    return 0;
}
