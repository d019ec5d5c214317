#pragma once

#include <string>

#include "core/state/BattleData.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/OptionData.h"
#include "core/state/PlayData.h"
#include "core/state/SharedStateData.h"
#include "core/state/WorldBlocks.h"
#include "sound/game/SoundController.h"

// The whole running game state, one per process: its eight parts by value,
// the sound control first (built first, which starts the sound engine;
// destroyed last, which shuts it down; it holds the sound port). Every
// field is reached by name.
class GameWork {
public:
    GameWork();
    GameWork(const GameWork&) = delete;
    GameWork& operator=(const GameWork&) = delete;

    // The display name of the current map's location, with the party names
    // put in; line-break marks ("\") removed unless keepLineBreaks. Empty
    // when the map has no location (a value of 255 or 0 in the map-message
    // table, or a map the table does not reach).
    std::string getLocationName(bool keepLineBreaks) const;

    SoundController soundController;
    CommonData commonData;
    PlayData playData;
    FieldScrollData fieldScrollData;
    SharedStateData sharedStateData;
    OptionData optionData;
    BattleData battleData;
    WorldData worldData;
};

// The process-wide game-work object; null until the start-up builds it.
extern GameWork* gameWork;
