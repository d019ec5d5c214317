// The circle window ops: set, shift and place a circle window, and draw it
// into the scanline table by its kind (circle, squashed circle, column,
// tall or wide ellipse), plus the box window. A draw runs the midpoint
// circle into a list of half-widths, a fill routine turns the list into the
// relative line table, and a copy routine puts the table's rows into the
// window's byte pair of the current scanline buffer and records the shape
// for the screen, which also draws it as a smooth shape.
//
// Radii and centres from scripts are clipped, never written past the tables:
// the copies and the box draw at most the line table's 128 rows each side of
// the centre, and no copy writes a scanline from 222 on (the column of kind
// 2 included), whatever the radius byte or the centre y.
#pragma once

class SceneBattle;

namespace bevent {

void eventOpShiftCircleWindow(SceneBattle& b, int op);
void eventOpSetCircleWindow(SceneBattle& b, int op);
void eventOpDrawCircleWindow(SceneBattle& b, int op);
void eventOpPlaceCircleWindow(SceneBattle& b, int op);
void eventOpDrawBoxWindow(SceneBattle& b, int op);
bool computeCircleHalfWidths(SceneBattle& b);  // false: radius & 0x7F is 0, no shape
void fillCircleLines(SceneBattle& b);
void fillCircleLinesHalfMirror(SceneBattle& b);
void fillCircleLinesWide(SceneBattle& b);
void copyCircleWindow(SceneBattle& b);
void copyCircleWindowTall(SceneBattle& b);
void copyCircleWindowShortBottom(SceneBattle& b);
void copyCircleWindowColumn(SceneBattle& b);
// Relative entries first..end-1 to the drawn window's pair of the
// current buffer from row `top`, each on `rowsPerEntry` rows, clipped
// to scanlines 0..221.
void copyWindowLines(SceneBattle& b, int first, int end, int top, int rowsPerEntry);

}  // namespace bevent
