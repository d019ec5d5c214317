#pragma once

// Lantern Row, the demo game's second map, and the doors between it and
// Wick Cottage: the map writer lays the door chips, the map-jump tables
// join them, the scripts place the leader, and the display tests walk
// through them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/field/DemoFieldMap.h"

namespace demofield {

constexpr int kCottageMap = 0;
constexpr int kLanternRowMap = 1;
// Lantern Row's music, a tune of its own.
constexpr int kLanternRowMusic = 3;

// The cottage's door, in the middle of its west wall, its top row (it is
// kDoorwayRows tall): a step on it leads out to Lantern Row, in front of the
// cottage's door there.
constexpr uint8_t kCottageDoorX = 0;
constexpr uint8_t kCottageDoorY = 9;
// Back in the cottage the leader stands just inside the door, facing in.
constexpr uint8_t kCottageArrivalX = 1;
constexpr uint8_t kCottageArrivalY = 9;

// Lantern Row: 32 x 16 chips, house fronts along the top, the street below
// them, a hedge along the bottom. The cottage's door is in the fronts.
constexpr int kLanternRowWidth = 32;
constexpr int kLanternRowHeight = 16;
constexpr int kStreetTop = 4;      // first street row
constexpr int kStreetBottom = 11;  // last street row
constexpr uint8_t kRowDoorX = 3;
constexpr uint8_t kRowDoorY = kStreetTop - 1;
// The door leads in from its own chip and from the street chip in front of
// it: a leader who stops where his figure fills the doorway stands with his
// feet on that street chip. Coming out, the leader stands on the row below
// the two, so that the door does not take him straight back in.
constexpr uint8_t kRowDoorRows = 2;
constexpr uint8_t kRowArrivalX = kRowDoorX;
constexpr uint8_t kRowArrivalY = kRowDoorY + kRowDoorRows;

// Hedge closes the street's west end in its first column, in sight in
// every window shape when the view stands at that end.
constexpr int kWestHedgeX = 0;

// Facings a jump leaves the leader in.
constexpr uint8_t kFacingDown = 1;
constexpr uint8_t kFacingLeft = 2;
constexpr uint8_t kFacingRight = 3;

// The gate at the street's east end, its top row: it stands in the hedge
// that closes the street there and is kDoorwayRows tall. A step on it leads
// out to the world map (the world's own tables say where the party stands
// there). Coming back from the world the party stands just inside it,
// facing west.
constexpr uint8_t kGateX = kLanternRowWidth - 1;
constexpr uint8_t kGateY = 7;
constexpr uint8_t kGateInsideX = kGateX - 1;
constexpr uint8_t kGateInsideY = kGateY;

// Lantern Row's script objects: the map's own, the leader's body, Dov,
// Vardy and the bramble mite.
enum LanternRowObject : uint8_t { kRowMapObject, kRowLeaderObject, kRowDovObject, kRowVardyObject, kRowMiteObject,
                                  kRowObjects };

// The bramble mite walks to and fro along one street row near the
// cottage's door, where the street is seen unscrolled, and starts its
// battle when the leader stands beside it (diagonals too).
constexpr uint8_t kMiteRow = 6;
constexpr uint8_t kMiteWest = 6;
constexpr uint8_t kMiteEast = 9;
// Its battle record code and the monster it is (NPC sprite 93: character
// file 100, NPC sprites following the seven party characters).
constexpr uint8_t kMiteNpcSprite = 93;
constexpr uint8_t kMiteRecordCode = 0x40;
// Its look: a dome of bramble brown in a darker outline (the field sprites
// group paints it so; the display tests find the mite by these colours).
constexpr uint32_t kMiteBody = 0x6A4020;
constexpr uint32_t kMiteOutline = 0x2A1808;
// Story byte 40, bit 0: the mite has been fought (set as its battle starts;
// it is gone from then on).
constexpr uint8_t kMiteFoughtStoryByte = 40;

// Pell, the hero, is party character 0. Every map gives each of the two
// a body, so that whichever the party order puts first leads.
constexpr uint8_t kPellCharacter = 0;

// Dov waits by the hedge at the street's west end; once the mite has
// fallen he joins the party as character 1 and follows the leader. Story
// byte 41, bit 0: he has joined.
constexpr uint8_t kDovCharacter = 1;
constexpr uint8_t kDovX = 2;
constexpr uint8_t kDovY = 10;
constexpr uint8_t kDovJoinedStoryByte = 41;

// Vardy's stall: an awning in the house fronts with Vardy on the street
// below it; talked to, Vardy opens shop 0.
constexpr uint8_t kStallX = 20;
constexpr uint8_t kStallWidth = 3;
constexpr uint8_t kVardyX = kStallX + 1;
constexpr uint8_t kVardyY = kStreetTop;
constexpr uint8_t kVardyShop = 0;
// Her figure: NPC sprite 0, character file 7.
constexpr uint8_t kVardyNpcSprite = 0;

// Story byte 34, bit 0: the party has been out on Lantern Row (the cottage
// then leaves the leader where the door puts it).
constexpr uint8_t kBeenOutStoryByte = 34;

// Lantern Row as a map table (DemoLanternRowMap.cpp).
DemoFieldMap lanternRowMap();
// Lantern Row's event script, "Atel_0001.dat" (DemoLanternRowScript.cpp);
// empty, with error set, when it cannot be assembled.
std::vector<uint8_t> lanternRowScript(std::string* error);
// The map-jump tables of the two doors (DemoMapJumps.cpp).
bool writeDemoMapJumps(const std::filesystem::path& root, std::string* error);

}  // namespace demofield
