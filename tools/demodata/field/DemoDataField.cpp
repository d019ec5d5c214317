// The field group of the demo data: what the field scene shows before the
// map files are read, the label of its menu button, and the cottage's
// lines in the field's first message file: the keeper's (Aunt Hesk's) talk
// and lesson, and what its chest says; Lantern Row's and Cinder Ford's
// lines in the next two.
#include <string>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoFieldLines.h"

namespace fs = std::filesystem;

namespace {

// The field menu button's label: message slot 35 ("menu"), line 174.
constexpr int kFieldMenuSlot = 35;
constexpr size_t kFieldMenuLine = 174;
constexpr int kFieldLanguageCount = 9;
// The field's first message file: message slot 3 ("cmes0_pad"), which a
// script's message-file opcode with operand 0 selects (text kind 27).
constexpr int kCottageMessageSlot = 3;

// A message file line: its number, a comma, the text.
std::pair<size_t, std::string> numbered(uint8_t line, const std::string& text) {
    return {line, std::to_string(line) + "," + text};
}

// The cottage's lines; a line of the message window ends at a backslash,
// and a choice line is marked by its number (yes is the first choice).
std::vector<std::pair<size_t, std::string>> cottageLines() {
    using namespace demofield;
    const std::string question = std::string(kKeeperAsks) + "\\<C1>" + kKeeperYes + "</C1>\\<C2>" + kKeeperNo + "</C2>";
    return {numbered(kKeeperLine, kKeeperSays), numbered(kKeeperSecondLine, kKeeperSaysNext),
            numbered(kKeeperQuestionLine, question), numbered(kKeeperYesLine, kKeeperThanks),
            numbered(kKeeperNoLine, kKeeperSighs), numbered(kLessonLine, kKeeperTeaches),
            numbered(kLearnedLine, kHeroLearned), numbered(kChestFoundLine, kChestFound),
            numbered(kChestEmptyLine, kChestEmpty)};
}

// Lantern Row's lines (Dov's joining) and Cinder Ford's (the ferryman's
// race and the bell's question).
std::vector<std::pair<size_t, std::string>> rowLines() {
    using namespace demofield;
    return {numbered(kDovJoinsLine, kDovJoins), numbered(kDovJoinedLine, kDovJoined)};
}

std::vector<std::pair<size_t, std::string>> fordLines() {
    using namespace demofield;
    // No first: where the cursor starts in the classic look, and the choice
    // the first move reaches in the standard one.
    const std::string question = std::string(kBellAsks) + "\\<C1>" + kBellNo + "</C1>\\<C2>" + kBellYes + "</C2>";
    return {numbered(kRaceChallengeLine, kRaceChallenge), numbered(kRaceSteeringLine, kRaceSteering),
            numbered(kRaceWonLine, kRaceWon),             numbered(kRaceLostLine, kRaceLost),
            numbered(kBellQuestionLine, question),        numbered(kBellNotYetLine, kBellNotYet)};
}

}  // namespace

bool writeFieldDemoData(const fs::path& root, std::string* error) {
    const int savedLanguage = languageIndex;
    bool ok = true;
    for (int language = 0; language < kFieldLanguageCount && ok; ++language) {
        languageIndex = language;
        const fs::path folder = root / getLocalizeFolder();
        ok = setDemoMessageLines(folder / MsgData::fileNameOfSlot(kFieldMenuSlot), {{kFieldMenuLine, "Menu"}}, error) &&
             setDemoMessageLines(folder / MsgData::fileNameOfSlot(kCottageMessageSlot), cottageLines(), error) &&
             setDemoMessageLines(folder / MsgData::fileNameOfSlot(demofield::kRowMessageSlot), rowLines(), error) &&
             setDemoMessageLines(folder / MsgData::fileNameOfSlot(demofield::kFordMessageSlot), fordLines(), error);
    }
    languageIndex = savedLanguage;
    return ok;
}
