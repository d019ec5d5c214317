// A message store with the default names of the name entry: message file
// "player" of the current language holds the eight names (one of them longer
// than five units) and the nickname suffix.
#pragma once

#include <memory>
#include <string>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "tests/support/FileLayerSandbox.h"

namespace nameentrytest {

// One character that takes two UTF-16 units.
inline const std::string kPair = "\xF0\x9F\x98\x80";

inline const char* const kDefaultNames[8] = {"Arlo", "Bexa", "Corvin", "Dalia", "Eskel", "Fenna", "Gorrick", "Hob"};
inline constexpr const char* kNicknameSuffix = "-kun";

class DefaultNames {
public:
    explicit DefaultNames(int language = 1) {
        languageIndex = language;
        std::string player;
        for (int line = 0; line < 18; ++line) {
            player += line < 8 ? std::string(kDefaultNames[line]) : line == 17 ? kNicknameSuffix : "line";
            player += "\n";
        }
        sandbox.folder.write(getLocalizeFolder() + "msg/player.txt", player);
        store.load();
        saved = msgData;
        msgData = &store;
    }
    ~DefaultNames() { msgData = saved; }
    DefaultNames(const DefaultNames&) = delete;
    DefaultNames& operator=(const DefaultNames&) = delete;

    testsupport::FileLayerSandbox sandbox;
    MsgData store;
    MsgData* saved = nullptr;
};

}  // namespace nameentrytest
