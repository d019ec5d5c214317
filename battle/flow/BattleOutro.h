// The end of a battle: what it writes back for the field (unit positions,
// the remembered command positions, the sprite colours), the characters
// left at 0 HP, and the frame-stepped outro with its screen requests, its
// events and its music.
#pragma once

class SceneBattle;

namespace bflow {

// The music the outro starts after the party escaped or fell; after a fall
// the field's game-over wait goes on to it.
constexpr int kEscapeMusic = 0x26;

void storeBattleEndState(SceneBattle& b);
void finishBattleEnd(SceneBattle& b);
void runBattleOutro(SceneBattle& b);
void playOutroEvents(SceneBattle& b);
void startOutroEvent(SceneBattle& b, int eventId);
void waitEventsIdle(SceneBattle& b);
void chooseOutroMusic(SceneBattle& b);
void playEscapeMusic(SceneBattle& b);
void releaseBattleTables(SceneBattle& b);

}  // namespace bflow
