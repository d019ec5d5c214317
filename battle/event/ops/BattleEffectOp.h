// Op 0x80 of the battle event scripts: a bundle of small fixed screen
// effects picked by one operand byte: gradients for the fixed-colour
// tables, preset triangle shapes, the scanline clear, the 16-piece sprite,
// the layer bob, the sine line-shift table, falling particles and palette
// helpers.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bevent {

void eventOpEffect(SceneBattle& b, int op);
void effectGradient(SceneBattle& b, uint32_t lines);
void effectSpritePieces(SceneBattle& b);
void effectBob(SceneBattle& b, bool down);
void effectSineLineShifts(SceneBattle& b);
void countUpRandomParticle(SceneBattle& b);
void effectParticles(SceneBattle& b);

}  // namespace bevent
