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

// Where a new game's party stands in the cottage, mid-floor, and Aunt
// Hesk's script object, which stands a tile north of it; the object of the
// walker who paces the floor's lower row.
constexpr uint8_t kStartTileX = 7;
constexpr uint8_t kStartTileY = 9;
constexpr int kHeskObject = 3;
constexpr int kCottageWalkerObject = 2;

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

// The first time she is talked to, before her question, she teaches the
// hero Spark Ring (his third single tech: learned bit 0x20 of his word),
// remembered in a story byte so that she teaches it once.
constexpr uint8_t kLessonLine = 6;
// Two lines: a line of the message window holds what its window's width
// shows (a backslash breaks the line).
constexpr const char* kKeeperTeaches = "Hold out your hand.\\Your uncle's old trick: a ring of sparks.";
constexpr uint8_t kLearnedLine = 7;
constexpr const char* kHeroLearned = "<NAME_PT1> learned Spark Ring.";
constexpr const char* kPellLearned = "Pell learned Spark Ring.";
constexpr uint8_t kLessonStoryByte = 49;
constexpr uint8_t kSparkRingBit = 0x20;

// The chest in the cottage's north-east corner: it holds a Mint Tonic and
// opens once; a story byte remembers it open, so it stays open on the
// next visit. The leader opens it from the tile below, facing up.
constexpr uint8_t kChestTileX = 12;
constexpr uint8_t kChestTileY = 6;
constexpr uint8_t kChestStoryByte = 48;
// Its figure: NPC sprite 113, character file 120 (NPC sprites follow the
// seven party characters).
constexpr uint8_t kChestNpcSprite = 113;
constexpr int kChestCharaFile = 120;
constexpr uint16_t kMintTonic = 0x4001;
constexpr uint8_t kChestFoundLine = 8;
constexpr const char* kChestFound = "<NAME_PT1> found a <NAME_ITM>.";
constexpr const char* kPellFoundTonic = "Pell found a Mint Tonic.";
constexpr uint8_t kChestEmptyLine = 9;
constexpr const char* kChestEmpty = "The chest is empty.";

}  // namespace demofield
