#pragma once

// What Aunt Hesk, the demo cottage's keeper, says: the script group names the line,
// the field group writes it into the cottage's message file, and the
// display tests look for it in the message window.

#include <cstdint>

namespace demofield {

// The opening of a new game, run by the cottage's script: the five pages of
// the opening credits (one page each time the field hands over to them,
// counted in a story byte), then the hero's name (the name entry, slot 0),
// remembered in another story byte so that it is asked once.
constexpr uint8_t kCreditPages = 5;
constexpr uint8_t kCreditsShownStoryByte = 32;
constexpr uint8_t kHeroNamedStoryByte = 33;
constexpr uint8_t kHeroNameSlot = 0;

// Aunt Hesk's talk, lines of the field's first message file (text kind 27,
// "cmes0_pad"): her two lines, a question with a yes and a no, and what she
// says to each answer.
constexpr uint8_t kKeeperLine = 1;
constexpr const char* kKeeperSays = "Mind the lamps, traveller. They burn all night.";
constexpr uint8_t kKeeperSecondLine = 2;
constexpr const char* kKeeperSaysNext = "Your uncle went down to the ford at dawn.";
constexpr uint8_t kKeeperQuestionLine = 3;
constexpr const char* kKeeperAsks = "Will you take him the spare wick?";
constexpr const char* kKeeperYes = "Yes";
constexpr const char* kKeeperNo = "No";
constexpr uint8_t kKeeperYesLine = 4;
constexpr const char* kKeeperThanks = "Bless you. The gate is at the end of Lantern Row.";
constexpr uint8_t kKeeperNoLine = 5;
constexpr const char* kKeeperSighs = "Then sit by the fire a while, and think again.";

}  // namespace demofield
