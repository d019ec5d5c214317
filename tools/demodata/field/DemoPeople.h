#pragma once

// The people of the demo's field maps and the colours each of them wears.
// Every person is a walker (the field sprites group draws them all alike)
// in colours of their own, so that a player tells Pell from the people he
// meets at a glance: Pell and Dov are party characters 0 and 1, everyone
// else an NPC sprite, whose character file follows the seven party
// characters. The scripts name the sprites, the field sprites group writes
// the figures and the display tests look for their colours. Pell and Dov
// wear the same colours wherever they show: on the field and in a fight,
// in the menus' portraits and party figures, in the world map's party
// picture and (Pell) rowing in the race; every picture of them takes its
// colours from here.

#include <cstdint>

#include "tools/demodata/field/DemoLanternRow.h"

namespace demofield {

// NPC sprite n is character file kNpcCharaFirst + n.
constexpr int kNpcCharaFirst = 7;

// A walker's own colours, 0xRRGGBB; the outline is every walker's.
struct WalkerColours {
    uint32_t skin;
    uint32_t hair;
    uint32_t tunic;  // the tunic, coat, apron or dress: the colour a player knows them by
    uint32_t trousers;
    uint32_t boots;
};
constexpr uint32_t kWalkerOutline = 0x1E1828;

// Pell: brown hair and a pale blue coat, paler than any of the river's
// blues, so that he stands out rowing in the race (and on the ford's bank
// from the bell's keeper in her bronze-orange).
constexpr WalkerColours kPellColours{0xECBC96, 0x784628, 0x96C8FF, 0x50463C, 0x32281E};
// Dov: darker hair and a green coat.
constexpr WalkerColours kDovColours{0xD8A47C, 0x2A2018, 0x3C8C46, 0x5A5046, 0x32281E};
// Vardy, the stallholder of Lantern Row: grey hair and a red apron.
constexpr WalkerColours kVardyColours{0xE8B48C, 0xB4B4BE, 0xB43C32, 0x46463C, 0x32281E};
// Aunt Hesk, Wick Cottage's keeper: white hair and a plum dress.
constexpr uint8_t kHeskNpcSprite = 1;
constexpr WalkerColours kHeskColours{0xE6B490, 0xE6E6F0, 0x8C3C82, 0x5A2850, 0x32281E};
// The walker who paces the cottage's lower row: black hair and a mustard
// smock.
constexpr uint8_t kCottageWalkerNpcSprite = 2;
constexpr WalkerColours kCottageWalkerColours{0xC8966E, 0x3A2A20, 0xC8A032, 0x6E5A3C, 0x3C2814};
// The keeper of Cinder Ford's bell: auburn hair and a bronze-orange coat,
// the colour of her bell.
constexpr uint8_t kBellKeeperNpcSprite = 3;
constexpr WalkerColours kBellKeeperColours{0xECBC96, 0xA03C1E, 0xD2782C, 0x5A463C, 0x32281E};
// The ferryman: bald, in the red his boat's rower wears in the race (the
// red of the rival's boat and of his marker on the course map).
constexpr uint8_t kFerrymanNpcSprite = 4;
constexpr uint32_t kFerrymanRed = 0xD23228;
constexpr WalkerColours kFerrymanColours{0xF0C8A0, 0xF0C8A0, kFerrymanRed, 0x3C3C46, 0x32281E};

struct DemoPerson {
    const char* who;
    int charaFile;
    WalkerColours colours;
};

// Every walker of the demo's field maps, the party first.
inline constexpr DemoPerson kDemoPeople[] = {
    {"Pell", kPellCharacter, kPellColours},
    {"Dov", kDovCharacter, kDovColours},
    {"Vardy", kNpcCharaFirst + kVardyNpcSprite, kVardyColours},
    {"Aunt Hesk", kNpcCharaFirst + kHeskNpcSprite, kHeskColours},
    {"the cottage's walker", kNpcCharaFirst + kCottageWalkerNpcSprite, kCottageWalkerColours},
    {"the bell's keeper", kNpcCharaFirst + kBellKeeperNpcSprite, kBellKeeperColours},
    {"the ferryman", kNpcCharaFirst + kFerrymanNpcSprite, kFerrymanColours},
};

}  // namespace demofield
