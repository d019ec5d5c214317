// Native routines of the event script (WorldEventNatives.cpp,
// WorldEventWindows.cpp, WorldEventNativeMotion.cpp): object helpers,
// random placement and motion, scanline windows and line scrolls, the spots
// and bars of the overlays, the map palette restore.
#pragma once

#include <cstdint>

class WorldImpl;

namespace worldnative {

void setFacingAnimation(WorldImpl& w);
void shiftObjectX(WorldImpl& w);
void placeObjectRandomA(WorldImpl& w);
void placeObjectRandomB(WorldImpl& w);
void placeObjectRandomC(WorldImpl& w);
void placeObjectRandomD(WorldImpl& w);
void randomNudgeX(WorldImpl& w);
void randomObjectVelocity(WorldImpl& w);
void accelerateObjectDown(WorldImpl& w);
void testObjectInView(WorldImpl& w);
void startCircleWindow(WorldImpl& w);
void stepCircleWindow(WorldImpl& w);
void stepMirroredWindow(WorldImpl& w);
void startDoubleLineScroll(WorldImpl& w);
void advanceLineScroll(WorldImpl& w);

void publishSpot(WorldImpl& w);
void restoreMapPalette(WorldImpl& w);
void startScatterWindow(WorldImpl& w);
void startWindow1(WorldImpl& w);
void startWindow2(WorldImpl& w);
void growCircleWindow1(WorldImpl& w);
void growCircleWindow2(WorldImpl& w);

// Adds the 16.16 value (addFraction, addWhole) to the words at fraction and
// whole, the fraction's carry into the whole.
void add32(WorldImpl& w, uint32_t fraction, uint32_t whole, uint32_t addFraction, uint32_t addWhole);
void placeOnRandomRow(WorldImpl& w);
void scatterAroundMark(WorldImpl& w);
void jitterRandom(WorldImpl& w);
void applyFall(WorldImpl& w);
void addToWord22(WorldImpl& w);
void driftLayer3(WorldImpl& w);

}  // namespace worldnative
