// The flying carrier's behaviour and the carrier helpers the party shares:
// the parked carrier and the landing watch, the proximity tests against the
// parked carrier and the second object, the landing-spot test, the
// carrier's music and the tile probe under an object's feet. Each works on
// the current object (the record at word 0x2E04E) of the world context.
#pragma once

class WorldImpl;

namespace worldcarrier {

// The carrier's object behaviour: landed, taking off, flying, landing and
// the destination selection with the departure that follows; the object
// never ends (carry clear).
void carrierControl(WorldImpl& w);
// Carry set when the carrier's tile lies in the current world's no-landing
// rectangle.
bool landingAreaBlocked(WorldImpl& w);
// Object behaviours: the carrier parked on its map, and the watch that marks
// the scripted landing point while the party flies.
void parkedCarrierTask(WorldImpl& w);
void carrierLandingTask(WorldImpl& w);
// Carry set when point A (words 0x2E008/0x2E00A) lies in the box around
// point B (0x2E00C/0x2E00E) with the extent tables at 0x2E010/0x2E013.
bool boxTest(WorldImpl& w);
// Carry set when point A is next to the boardable parked carrier, or to the
// boardable second object on its map.
void testNearParkedCarrier(WorldImpl& w);
void testNearSecondObject(WorldImpl& w);
// Carry set when the point one of the eight directions (0..7) from the
// carrier lies on the landing point.
void testLandingSpot(WorldImpl& w, int direction);
// Starts the carrier's music through the pending sound.
void playCarrierMusic(WorldImpl& w);
// The attributes of the two tiles under the feet at the tile point (words
// 0x2E008/0x2E00A) into the current object's bytes +0x2E and +0x2F.
void probeFeetTiles(WorldImpl& w);

}  // namespace worldcarrier
