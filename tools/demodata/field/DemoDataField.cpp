// The field group of the demo data: what the field scene shows before the
// map files are read, the label of its menu button, and the cottage
// keeper's (Aunt Hesk's) line in the field's first message file.
#include <string>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoCottage.h"

namespace fs = std::filesystem;

namespace {

// The field menu button's label: message slot 35 ("menu"), line 174.
constexpr int kFieldMenuSlot = 35;
constexpr size_t kFieldMenuLine = 174;
constexpr int kFieldLanguageCount = 9;
// The field's first message file: message slot 3 ("cmes0_pad"), which a
// script's message-file opcode with operand 0 selects (text kind 27).
constexpr int kCottageMessageSlot = 3;

}  // namespace

bool writeFieldDemoData(const fs::path& root, std::string* error) {
    const int savedLanguage = languageIndex;
    bool ok = true;
    for (int language = 0; language < kFieldLanguageCount && ok; ++language) {
        languageIndex = language;
        const fs::path folder = root / getLocalizeFolder();
        ok = setDemoMessageLines(folder / MsgData::fileNameOfSlot(kFieldMenuSlot), {{kFieldMenuLine, "Menu"}}, error) &&
             setDemoMessageLines(folder / MsgData::fileNameOfSlot(kCottageMessageSlot),
                                 {{demofield::kKeeperLine, std::to_string(demofield::kKeeperLine) + "," +
                                                               demofield::kKeeperSays}},
                                 error);
    }
    languageIndex = savedLanguage;
    return ok;
}
