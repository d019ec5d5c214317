// The battle's display set-up at its start (the field's display taken over,
// the resets the frame services, event scripts and screen effects rely on,
// the window line tables, the saved colours and the music) and the
// selection of a battle event (its scripts, parameters, display registers,
// tile maps and effect colours).
#pragma once

class SceneBattle;

namespace bevent {

// The music a battle starts when nothing chose one for it: the ordinary
// fight's piece.
constexpr int kOrdinaryBattleMusic = 10;

void copyFieldDisplayState(SceneBattle& b);
void playBattleMusic(SceneBattle& b);
void findCyclePosition(SceneBattle& b);
void loadEventPalAnima(SceneBattle& b);
void fillEventTileMap(SceneBattle& b, int start);
void loadEventParameters(SceneBattle& b, int eventId);
void applyEffectColors(SceneBattle& b);
void battleStartInit(SceneBattle& b);

}  // namespace bevent
