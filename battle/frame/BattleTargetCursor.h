// The markers of the command input: the acting-member marker, the main
// target marker and the three extra target markers, placed on the units in
// battle-screen pixels for the menu to draw.
#pragma once

class SceneBattle;

namespace bframe {

void updateTargetCursor(SceneBattle& b);
void showActingMemberMarker(SceneBattle& b);
void hideCursors(SceneBattle& b);
void showTechCursors(SceneBattle& b);
void trackItemCursor(SceneBattle& b);
void showTargetCursors(SceneBattle& b);
void placeUnitCursor(SceneBattle& b, int marker, int unit);

}  // namespace bframe
