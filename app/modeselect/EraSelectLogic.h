// The rules of the era select: which era the party is in, where each era
// leads, the answer left in the memory image for the world map, and the
// dial's points and texts per era.
#pragma once

#include <cstdint>
#include <string>

#include "core/tables/StaticTables.h"
#include "engine/base/Types.h"

class MemoryImage;

// The answer word for the world map (kEraAnswerAddress) when no travel is asked.
inline constexpr uint32_t kNoTravel = 0xFFFF;
// Message slot of the era names and years.
inline constexpr int kEraMessageSlot = 35;

struct EraEntry {
    int yearLine;  // -1: none
    int nameLine;
    int targetMap;
    float leader[3][2];  // P0, P1, P2 in dial units before the dial shift
    float label[2];
};
extern const EraEntry eraTable[kEraCount];

// The era of a map id with PlayData variable 500.
int eraOfMap(int mapId, int storyFlags);
// The era of the party now (0 without a game-work object).
int getCurrentEra();
// The map an era leads to; era 5 leads to 502 instead of 500 when the story
// byte is 204 or more.
int eraTargetMap(int era, uint8_t storyByte);
// Writes the answer for era into image: the target map id and the travel
// flag that map clears. Returns the target.
int writeEraAnswer(MemoryImage& image, int era);
// The answer for leaving without travel.
void writeNoTravel(MemoryImage& image);

// The dial label of an era: era 0 the sign of eternity and its name, the
// others their year (classic interface: in full-width digits and letters,
// followed by the name).
std::string eraLabelText(int era, bool classic);
