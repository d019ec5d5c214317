// The battle event colour, palette and screen ops: colour copy, the flip
// and swap of the units' sprite palettes, the circle window kind, the
// screen shake, the decoding of the sequences' screen-effect block, and the
// whitening and cycle-colour routines the effect op hands over to.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bevent {

uint16_t effectColourWord(const SceneBattle& b, uint32_t entry, int word);
void eventOpCopyColor(SceneBattle& b, int op);
void eventOpSetCircleKind(SceneBattle& b, int op);
void eventOpScreenShake(SceneBattle& b, int op);
void eventOpToggleUnitPalettes(SceneBattle& b, int op);
void eventOpSwapSpritePalettes(SceneBattle& b, int op);
void whitenRowsDarkenSprites(SceneBattle& b);
void whitenSpritePalettes(SceneBattle& b);
void parkCycleColors(SceneBattle& b);
void loadCycleColors(SceneBattle& b);
void setScreenEffectParams(SceneBattle& b);

}  // namespace bevent
