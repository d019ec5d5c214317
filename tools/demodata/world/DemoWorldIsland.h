#pragma once

// What the demo world's island holds beside its road: the two places the
// label names and the field maps behind them, Lantern Row's cottages and
// the river Cinder Ford crosses, the waymark whose lantern an event lights
// (and the story flag that keeps it lit), the chip cells (16 x 16 pixels)
// they stand on, where the party arrives from Lantern Row's gate and from
// Cinder Ford's ways out, and the world's music. The world group draws them
// into the layout, the world player group marks their ground as event
// tiles, the world scripts group keys the event table to them, and the
// display tests walk there.

#include <cstdint>
#include <iterator>

#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"

namespace demoworld {

// The road runs along chip row 32 between the two places.
constexpr int kRoadRow = 32;
constexpr int kWestPlaceColumn = 36;
constexpr int kEastPlaceColumn = 60;

// The layer-1 chips under the places and the waymark: drawn as the shore
// under the land, their tiles carry the event-tile bit, so the leader's
// probe looks the cell up when he stands on it or next to it. The event
// ground under the places and the road is walked on; the waymark's lamp post
// and milestone stand on solid event ground, which blocks walking as well,
// so that the party passes beside them and never through them.
constexpr uint8_t kEventGroundChip = 3;
constexpr uint8_t kSolidEventGroundChip = 4;

// Lantern Row on the island: a row of cottages along the chip row above the
// road, the last one above the Lantern Row Gate place, with the street's
// cobbles and lamps in front of them west of the gate.
constexpr int kCottageRow = kRoadRow - 1;
constexpr int kCottages = 4;
constexpr int kFirstCottageColumn = kWestPlaceColumn - kCottages + 1;

// The river runs from the north shore to the south shore down Cinder
// Ford's column; the party crosses it only at the ford, the place on the
// road's row and the shallows on the row below it.
constexpr int kRiverColumn = kEastPlaceColumn;
constexpr int kFordShallowsRow = kRoadRow + 1;
// Cinder Ford's lamp, always lit, on the river's east bank above the road.
constexpr int kFordLampColumn = kRiverColumn + 1;
constexpr int kFordLampRow = kRoadRow - 1;

// The rows of the cells each place answers on, in its column (its name
// shows there and the decide button goes in). The leader's probe looks up
// the cell of his feet when his figure stands on event ground or a grid
// step beside it. Lantern Row Gate's event ground is its road chip, which
// the probe reaches from the road's cell or, his feet on the road's lower
// edge, the cell below it. Cinder Ford's is the stepping stones and the
// shallows below them, so it answers on the cell below the shallows as
// well: the one a party crossing on the shallows (walking the row it
// arrives on from Lantern Row's gate) has its feet on.
constexpr int kGateCellRows[] = {kRoadRow, kRoadRow + 1};
constexpr int kFordCellRows[] = {kRoadRow, kFordShallowsRow, kFordShallowsRow + 1};

// The waymark: a lamp post on the grass two rows below the road, with a
// milestone just below it (DemoWorldChips.h: the dark lantern the layout
// puts there, the lit one the waymark's event puts in its place). The row
// between the road and the post is the one Lantern Row's gate puts the
// party on: walking it east, the party passes just above the post, its
// feet at the post's top, and sees the lamp light beside it.
constexpr int kWaymarkColumn = 52;
constexpr int kLanternColumn = kWaymarkColumn;
constexpr int kLanternRow = kRoadRow + 2;
constexpr int kWaymarkRow = kLanternRow + 1;
// The cells whose record lights it, one record each, in this order. The
// leader's probe looks up the cell of his feet when his figure stands on
// event ground or a grid step beside it. The road's chip in its column is
// event ground, which the probe reaches from the road's cell or, his feet on
// the road's lower edge, the cell below it. The post and the milestone
// stand on solid event ground: a party on the row between the road and the
// post reaches the post's cell a grid step below its feet, and a party
// coming up to the milestone from below reaches the cell below it. So the
// party lights it walking the road east or west on whichever of its tile
// rows, walking the grass row just below the road (as it does from Lantern
// Row's gate), or coming up to the milestone.
constexpr int kWaymarkCellRows[] = {kRoadRow, kRoadRow + 1, kLanternRow, kWaymarkRow + 1};
constexpr int kWaymarkCells = static_cast<int>(std::size(kWaymarkCellRows));
// Once lit it stays lit: the waymark's event sets this bit of play
// variable 505, one of the world flags (play variables 496-510) the world
// reads when it starts and hands back to the game's story when the party
// leaves it or opens the menu (whose Save then keeps it), and the world's
// start-up puts the lit lantern in (and keeps the event from firing again)
// when it is set.
constexpr int kWaymarkLitFlag = 505;
constexpr uint8_t kWaymarkLitBit = 0x01;

// Place numbers: lines of the world's place-name file ("w_map", message
// slot 70).
constexpr uint8_t kWestPlaceNumber = 1;
constexpr uint8_t kEastPlaceNumber = 2;
constexpr const char* kWestPlaceName = "Lantern Row Gate";
constexpr const char* kEastPlaceName = "Cinder Ford";

// World 0's map number: a field map jump to it leaves for the world.
constexpr int kWorldMap = 496;

// Where Lantern Row's gate puts the party on the world, in 8-pixel tiles:
// two chip rows below the Lantern Row Gate place, facing down (the world's
// facing 1), so the label names the place once the leader steps up to it.
constexpr int kGateArrivalColumn = 2 * kWestPlaceColumn;
constexpr int kGateArrivalRow = 2 * (kRoadRow + 2);
constexpr int kGateArrivalFacing = 1;

// Where the way out of Cinder Ford's east hedge puts the party on the
// world, in 8-pixel tiles: on the road just east of the stepping stones,
// facing east (the world's facing 3), away from the ford, so the party
// walks on without going straight back in. The tile is a position's feet:
// on the road's lower edge the figure stands on the road, and a step west
// takes it onto the stones, where the label names the ford (at the road's
// upper edge the figure would stand on the grass above, and the river
// beside it would block the step).
constexpr int kFordArrivalColumn = 2 * (kEastPlaceColumn + 1);
constexpr int kFordArrivalRow = 2 * (kRoadRow + 1);
constexpr int kFordArrivalFacing = 3;
// Where the way out of its west hedge puts the party: the same on the road
// just west of the stones, facing west (the world's facing 2), back
// towards Lantern Row.
constexpr int kFordWestArrivalColumn = 2 * (kEastPlaceColumn - 1);
constexpr int kFordWestArrivalRow = kFordArrivalRow;
constexpr int kFordWestArrivalFacing = 2;

// The field maps behind the places and where the party stands there (tiles
// of 16 pixels, field facing 0 up, 1 down, 2 left, 3 right): the Lantern
// Row Gate place leads back to Lantern Row (map 1), just inside its gate;
// Cinder Ford is map 2, entered from its east end.
constexpr int kLanternRowMap = demofield::kLanternRowMap;
constexpr int kLanternRowEntryColumn = demofield::kGateInsideX;
constexpr int kLanternRowEntryRow = demofield::kGateInsideY;
constexpr int kLanternRowEntryFacing = demofield::kFacingLeft;
constexpr int kCinderFordMap = 2;
constexpr int kCinderFordEntryColumn = demoford::kEntryColumn;
constexpr int kCinderFordEntryRow = demoford::kEntryRow;
constexpr int kCinderFordEntryFacing = demoford::kEntryFacing;

// The world's music (a music bank of its own): it starts when the world
// script has faded the map in.
constexpr int kWorldMusic = 12;

// Dov, who joins after the first fight: party character 1, row 1 of the
// party figure picture.
constexpr int kFollowerCharacter = 1;

}  // namespace demoworld
