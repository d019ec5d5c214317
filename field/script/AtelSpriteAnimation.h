// The sprite words an object takes with its character sprite: draw word,
// walk pattern cleared, palette row = the object's index, and the animation
// rate and table span of the sprite loaded into slot `index`.
#pragma once

struct AtelObject;
class FieldContext;

void atelSetSpriteAnimation(FieldContext& field, AtelObject& o, int index);
