// The battle's object-effect sprite: a Character whose eight palette
// bitmaps ("ObjEffect_%d.bmp") are loaded once; each effect brings its own
// cel sheet (BattleScreen::loadObjectEffect).
#pragma once

#include "field/objects/Character.h"

class EffectObj : public Character {
public:
    static constexpr int kPaletteBitmaps = 8;
    static constexpr int kEffectMode = 4;  // layout bits of the effect sheets

    EffectObj();
};
