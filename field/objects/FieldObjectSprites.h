// What the object sprite sync and the sprite passes share: the object
// record words they read and the scroll terms that turn object positions
// into sprite positions.
#pragma once

#include <cstdint>

#include "field/script/AtelMotionWords.h"

class FieldContext;
struct AtelObject;
struct FieldScrollData;

namespace objectsprite {

// Object record words (each one console byte or word).
// The cel the sprite draws (255 keeps the character's) and the pass 0-2
// chosen by the object's draw priority: the motion code's words.
constexpr int kCelShown = atelmotion::kCelShown;
constexpr int kSpritePass = atelmotion::kSpritePass;
constexpr int kKeepCel = 255;

// Draw priorities (object word 10) with rules of their own.
constexpr int kKindNone = 0;
constexpr int kKindHidden = 4;      // never drawn by the passes
constexpr int kKindCutOut = 8;      // drawn as a silhouette
constexpr int kKindNoOverlap = 59;  // drawn without the overlap test

// Console sprite priorities of the two halves of an object (draw word: low
// byte the lower half, high byte the upper half).
constexpr int kPriorityLow = 0x20;
constexpr int kPriorityHigh = 0x30;
constexpr int32_t kDrawWordUpperLow = 0x2030;  // upper half low, lower half high
constexpr int32_t kDrawWordUpperHigh = 0x3020;
constexpr int32_t kDrawWordAllHigh = 0x3030;

// The top of the field's drawing area in the engine's upward y.
constexpr int kFieldOriginY = 224;

// Object sprites sit 64 pixels right of the layer-0 scroll (the drawing
// shifts them back) and at the scroll's rows.
int spriteScrollX(const FieldScrollData& scroll);
int spriteScrollY(const FieldScrollData& scroll);
// Shown: visible non-zero with bit 7 (removed) clear.
bool objectShown(const AtelObject& object);
// The kinds that never take part in silhouettes and overlaps.
bool isSpecialKind(int drawPriority);

void syncObjectSprites(FieldContext& c);
// Unloads and deletes every object sprite (the destructor's step).
void releaseNpcCharacters(FieldContext& c);
// The character sprite of object slot `slot` (CharacterSlots.cpp):
// replaces what the slot held with character `number` bound to the
// slot's sprite palette; false, with the slot left empty, when the
// character's cel file is missing. A character whose picture is missing
// is kept: it draws nothing, and its parameters still serve the object.
bool createNpcCharacter(FieldContext& c, int slot, int number);
// The same for party character `characterId`, which takes the colours of
// its weapon; with link the character records the slot.
bool createPartySprite(FieldContext& c, int characterId, int slot, bool link);

}  // namespace objectsprite
