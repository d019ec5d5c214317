#pragma once

// What the people of Lantern Row and Cinder Ford say: the script groups name
// the lines, the field group writes them into the maps' message files, and
// the display tests look for them in the message window. A backslash breaks
// a line of the window; the button tags name the pad's buttons, or the keys
// bound to them for a keyboard player.

#include <cstdint>

namespace demofield {

// Lantern Row's message file: the script's message-file opcode with operand
// 1 selects it (text kind 28, "cmes1_pad", message slot 4).
constexpr uint8_t kRowMessageFile = 1;
constexpr int kRowMessageSlot = 4;
// Once the mite has fallen, Dov says he comes along, and the window says he
// has joined; a story byte remembers that it was said.
constexpr uint8_t kDovJoinsLine = 1;
constexpr const char* kDovJoins = "Dov: Neat work with that mite!\\I'm bound for the ford too. I'll come along.";
constexpr uint8_t kDovJoinedLine = 2;
constexpr const char* kDovJoined = "Dov joined the party.";
constexpr uint8_t kDovJoinToldStoryByte = 43;

// Cinder Ford's message file: operand 2, text kind 29 ("cmes2_pad", slot 5).
constexpr uint8_t kFordMessageFile = 2;
constexpr int kFordMessageSlot = 5;
// The ferryman, before the race: the challenge (which boat is the
// player's: Pell rows the blue one, in his own tunic) and how to steer.
constexpr uint8_t kRaceChallengeLine = 1;
constexpr const char* kRaceChallenge =
    "Ferryman: Race me down the river to the lamps!\\You row the blue boat, I row the red.";
constexpr uint8_t kRaceSteeringLine = 2;
constexpr const char* kRaceSteering =
    "<BTN_LEFT> and <BTN_RIGHT> steer the boat.\\<BTN_DASH> pulls hard: three bursts a race.";
// After the race, what he says to the result: the player first past the
// line, or the ferryman; each reads as well after the first race as after
// a later one. A story byte marks a race whose result is still to be told.
constexpr uint8_t kRaceWonLine = 3;
constexpr const char* kRaceWon = "Ferryman: You beat me to the lamps!\\Well rowed.";
constexpr uint8_t kRaceLostLine = 4;
constexpr const char* kRaceLost = "Ferryman: The ferry takes this one!\\Talk to me for another go.";
constexpr uint8_t kRaceResultDueStoryByte = 46;
// The bell's keeper asks before she rings it: the bell ends the game. No is
// the first choice, so that a decide pressed to read on past her words (the
// classic look's cursor starts on the first choice) leaves the game going:
// she waits, and the party stays at the ford. Yes is the second.
constexpr uint8_t kBellQuestionLine = 5;
constexpr const char* kBellAsks = "Keeper: Shall I ring the bell? The lamps will\\light, and the story ends.";
constexpr const char* kBellYes = "Yes";
constexpr const char* kBellNo = "No";
constexpr uint8_t kBellNotYetLine = 6;
constexpr const char* kBellNotYet = "Keeper: Then I'll wait.\\Come back when you're ready.";

}  // namespace demofield
