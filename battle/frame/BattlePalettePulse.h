// The per-frame colour effects of the object update: the party members'
// colour pulse and the two sprite-palette rotations.
#pragma once

class SceneBattle;

namespace bframe {

void pulsePartyColours(SceneBattle& b);
void rotateSpritePalettes(SceneBattle& b);

}  // namespace bframe
