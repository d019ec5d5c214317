// Corrections of single opcodes of single map scripts: the wide screen
// shows more of a map than the console did, so a few scripted placements
// and walks are shifted, and a few sequences are mended. Keyed by the map's
// script number, the opcode and its script position.
#pragma once

class AtelInterpreter;

// Before the opcode at in.position: true when a correction has run in its
// place (and set the next position and the continue flag itself). A
// correction that returns false may have changed the opcode's operands in
// the loaded script.
bool atelPatchBefore(AtelInterpreter& in);
// After the opcode, whether it ran or was handled.
void atelPatchAfter(AtelInterpreter& in);

// The wide shift in pixels for a field view whose content starts
// `leftMargin` points from the window's left edge: 0, 16, 32, 48 or 64.
int atelWideShift(float leftMargin);
