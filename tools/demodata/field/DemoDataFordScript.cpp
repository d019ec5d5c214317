// Cinder Ford's event script (map 2, script 2) in the demo data. The party's
// bodies stand where the world's road set the party down; the bell's keeper
// stands by the bell post and the ferryman at the landing, each in a figure
// of their own (DemoPeople.h), his in his boat's red. Talked to, the keeper
// asks whether to ring the bell, which ends the game; on yes she rings it and
// the lamps along the river take light from the ferry's lamp one by one, west
// to east; then she sets the ending word and starts the high-speed ending
// (DemoEnding.h). Talked to, the ferryman says how the race is steered and
// opens it (special event 0); back at the ford he tells its result. Each talk
// holds the party still from its first window to its end (a rung bell on to
// the ending) and gives it back then.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoFieldLines.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoFordBell.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoPeople.h"
#include "tools/demodata/field/DemoScript.h"

namespace {

using namespace demoford;

// The answer of the bell's question that rings it: the second choice (no,
// the first, is where a stray decide lands).
constexpr uint8_t kBellAnswerYes = 1;
// The race's result, read after it through script memory window 38 (byte
// 0: 1 when the player crossed the line first, 2 when the ferryman did, 0
// none; every event's set-up clears it) into a script variable.
constexpr uint8_t kEventResultWindow = 38;
constexpr uint8_t kNoResult = 0;
constexpr uint8_t kPlayerWon = 1;
constexpr uint8_t kRaceVariable = 17;

// A person in NPC sprite `sprite` standing on its tile, in reach of a
// leader on the tile below or beside it; each turn it only stands.
void standingFigure(demoscript::DemoScript& script, int object, uint8_t sprite, int column, int row) {
    script.setFunction(object, demoscript::kStartUp, script.here());
    script.wearNpcSprite(sprite);
    script.placeOnTileAt(static_cast<uint8_t>(column), static_cast<uint8_t>(row), demoscript::kInReachFeetRow);
    script.end();
    const demoscript::Label stand = script.here();
    script.yield();
    script.jump(stand);
}

// The ferryman at the landing. Talked to, he says how the race is steered
// and opens it (special event 0), marking a result to tell; back at the ford
// his turn tells it. The party is held still while he speaks, and given back
// before the race starts (the field leaves for it at its next step, before
// the leader could move).
void ferryman(demoscript::DemoScript& script) {
    using demoscript::Compare;
    script.setFunction(kFerrymanObject, demoscript::kStartUp, script.here());
    script.wearNpcSprite(demofield::kFerrymanNpcSprite);
    script.placeOnTileAt(static_cast<uint8_t>(kFerrymanColumn), static_cast<uint8_t>(kFerrymanRow),
                         demoscript::kInReachFeetRow);
    script.end();
    const demoscript::Label turn = script.here();
    const demoscript::Label quiet = script.label();
    script.ifStoryByte(demofield::kRaceResultDueStoryByte, 0, Compare::kNotEqual, quiet);
    script.setVariable(kRaceVariable, 0);
    script.playFromVariable(kRaceVariable, demofield::kRaceResultDueStoryByte);
    // No result (a game saved on the way back and loaded later): nothing to
    // tell. A result told is cleared, so that it is told once.
    script.variableFromWindowByte(kRaceVariable, kEventResultWindow, 0);
    script.ifVariable(kRaceVariable, kNoResult, Compare::kNotEqual, quiet);
    script.windowByte(kEventResultWindow, 0, kNoResult);
    script.playerControl(false);
    script.messageFile(demofield::kFordMessageFile);
    const demoscript::Label lost = script.label();
    const demoscript::Label told = script.label();
    script.ifVariable(kRaceVariable, kPlayerWon, Compare::kEqual, lost);
    script.message(demofield::kRaceWonLine);
    script.jump(told);
    script.bind(lost);
    script.message(demofield::kRaceLostLine);
    script.bind(told);
    script.playerControl(true);
    script.bind(quiet);
    script.yield();
    script.jump(turn);

    script.setFunction(kFerrymanObject, demoscript::kTalk, script.here());
    script.playerControl(false);
    script.messageFile(demofield::kFordMessageFile);
    script.message(demofield::kRaceChallengeLine);
    script.message(demofield::kRaceSteeringLine);
    script.setStoryBit(demofield::kRaceResultDueStoryByte, 0);
    script.playerControl(true);
    script.specialEvent(kRaceKind);
    script.end();
}

std::vector<uint8_t> fordScript(std::string* error) {
    demoscript::DemoScript script(kFordObjects);

    // The party's bodies, on the tile the world's road enters by.
    partyBodiesOnTile(script, static_cast<uint8_t>(kEntryColumn), static_cast<uint8_t>(kEntryRow));

    standingFigure(script, kKeeperObject, demofield::kBellKeeperNpcSprite, kKeeperColumn, kKeeperRow);
    script.setFunction(kKeeperObject, demoscript::kTalk, script.here());
    // She asks first: the bell ends the game. No leaves the party at the ford,
    // given back to the player once she has said so; yes keeps it still
    // while the bell rings and the lamps light, on into the ending.
    script.playerControl(false);
    script.messageFile(demofield::kFordMessageFile);
    script.choice(demofield::kBellQuestionLine);
    const auto notYet = script.label();
    script.ifAnswer(kBellAnswerYes, notYet);
    ringBellAndLightLamps(script);
    script.end();
    script.bind(notYet);
    script.message(demofield::kBellNotYetLine);
    script.playerControl(true);
    script.end();

    ferryman(script);
    return script.assemble(error);
}

}  // namespace

bool writeFordScriptDemoData(const std::filesystem::path& root, std::string* error) {
    const std::vector<uint8_t> file = fordScript(error);
    if (file.empty()) return false;
    char name[32];
    std::snprintf(name, sizeof name, "Atel_%04d.dat", kFordMap);
    return writeDemoBytes(root / "Game/field/atel" / name, file, error);
}
