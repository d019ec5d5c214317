// Event ops that draw into the scanline table: copying and mirroring
// window columns between the two buffers, strips and bands that open
// about a point or the screen's middle, the line-shift tables, the squash
// ramp, the shift of the window edges by the line-shift tables, and the
// fills that open or close a window on every scanline. Every op here has
// one operand byte and leaves the script position on it.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bevent {

// The scanline buffer the screen draws this frame and the other one.
uint32_t currentScanlineBuffer(const SceneBattle& b);
uint32_t otherScanlineBuffer(const SceneBattle& b);
void shiftWindowLines(SceneBattle& b);
void fillWindow1Full(SceneBattle& b);
void fillWindow1Off(SceneBattle& b);
void fillWindow2Off(SceneBattle& b);
void fillWindowsOff(SceneBattle& b);
void eventOpCopyScanlineColumn(SceneBattle& b, int op);
void eventOpMirrorWindow(SceneBattle& b, int op);
void eventOpCopyWindowToSecond(SceneBattle& b, int op);
void eventOpSetLineShiftTables(SceneBattle& b, int op);
void eventOpGrowWindowBand(SceneBattle& b, int op);
void eventOpOpenWindowStrip(SceneBattle& b, int op);
void eventOpSquashLines(SceneBattle& b, int op);

}  // namespace bevent
